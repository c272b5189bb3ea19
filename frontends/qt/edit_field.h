#pragma once
// A window's edit line: Enter takes the line, Up/Down recall the history,
// Ctrl+B/K/O/R/U insert control codes, a paste of several lines is taken
// whole; the core does the work on an EditBuffer copied in and out.
#include <QLineEdit>

#include "display/edit_line.h"
#include "display/window_events.h"
#include "display/window_record.h"

namespace orlo {
struct Client;
}

namespace orlo::qt {

class EditField : public QLineEdit {
    Q_OBJECT
public:
    EditField(Client& c, WindowHandle hwnd, QWidget* parent = nullptr);

    // The control's text and selection as the core sees them, and back.
    EditBuffer buffer() const;
    void show_buffer(const EditBuffer& edit);

signals:
    void activated();
    // Page Up/Down and Ctrl+Home/End scroll the text area.
    void scroll_request(ScrollRequest request);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    WindowRecord* record() const;
    // Runs fn on the buffer and shows the result; false without a record.
    template <typename Fn>
    bool edit_with(Fn fn);
    void paste();

    Client& c;
    WindowHandle hwnd;
};

} // namespace orlo::qt
