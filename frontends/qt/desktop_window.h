#pragma once
// A window moved out of the frame onto the desktop: a top-level window
// holding the view. Closing, moving and sizing it go to the core as for a
// frame child; "on top" keeps it above other windows.
#include <QWidget>

namespace orlo {
struct Client;
}

namespace orlo::qt {

class ChildWindow;

class DesktopWindow : public QWidget {
    Q_OBJECT
public:
    DesktopWindow(Client& c, ChildWindow* view);
    ChildWindow* view() const { return child; }
    // Takes the view back out (it is re-parented by its next holder).
    ChildWindow* release();
    void set_on_top(bool on);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Client& c;
    ChildWindow* child;
};

} // namespace orlo::qt
