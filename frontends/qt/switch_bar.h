#pragma once
// The window switch bar: one tab per open window in creation order (DCC
// windows as the options say), the
// active window's tab current, tabs of windows with new text coloured.
// With the fixed-width option (fwb) every tab is as wide as a dozen average
// characters of the bar's font, longer names elided; without it each tab is
// as wide as its name.
#include <QTabBar>

#include "display/window_record.h"

namespace orlo {
struct Client;
}

namespace orlo::qt {

class SwitchBar : public QTabBar {
    Q_OBJECT
public:
    explicit SwitchBar(QWidget* parent = nullptr);

    // Makes the tabs match the client's windows and the fwb option.
    void sync(Client& c);
    void set_fixed_width(bool on);
    bool fixed_width() const { return fixed; }
    WindowHandle handle_at(int index) const;
    int index_of(WindowHandle hwnd) const;

signals:
    void window_chosen(WindowHandle hwnd);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;

private:
    bool syncing = false;
    bool fixed = true;
};

// Whether the window has a tab: DCC chats, file-server connections and
// transfers only with the option to include DCC windows (tabdccs).
bool has_tab(const Client& c, const WindowRecord& w);
// The tab text of a window: the status window shows "Status".
QString tab_text(const WindowRecord& w);
// The tab colour of an activity level (0: the bar's own text colour).
QColor activity_colour(Client& c, int activity, const QColor& plain);

} // namespace orlo::qt
