#pragma once
// A window's edit line: Enter takes the line, Up/Down recall the history,
// Ctrl+B/K/O/R/U insert control codes, a paste of several lines is taken
// whole; the core does the work on an EditBuffer copied in and out. One
// line scrolling sideways, or with the multi-line edit box option in
// channel and query windows two wrapping lines, where Enter before the end
// breaks the line and Up/Down move the caret. Tab completes nicks.
#include <QPlainTextEdit>

#include "display/window_events.h"
#include "display/window_record.h"
#include "input/edit_line.h"
#include "input/nick_completion.h"

namespace orlo {
struct Client;
}

namespace orlo::qt {

class EditField : public QPlainTextEdit {
    Q_OBJECT
public:
    EditField(Client& c, WindowHandle hwnd, QWidget* parent = nullptr);

    // The control's text and selection as the core sees them, and back.
    EditBuffer buffer() const;
    void show_buffer(const EditBuffer& edit);

    // The text (line breaks as '\n'), and replacing it with the caret at
    // the end.
    QString text() const;
    void setText(const QString& text);
    int cursorPosition() const { return textCursor().position(); }
    void setCursorPosition(int pos);

    // Takes the one- or two-line form the options ask for now.
    void follow_options();
    bool multi_line() const { return lines == 2; }

signals:
    void activated();
    // Page Up/Down and Ctrl+Home/End scroll the text area.
    void scroll_request(ScrollRequest request);

protected:
    // Tab completes the nick before the caret, Shift+Tab goes back; with
    // nothing to complete Shift+Tab still moves the focus.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Pastes and drops: several lines are taken and run, one is inserted.
    void insertFromMimeData(const QMimeData* source) override;

private:
    WindowRecord* record() const;
    // Runs fn on the buffer and shows the result; false without a record.
    template <typename Fn>
    bool edit_with(Fn fn);
    void enter(bool ctrl);
    // Room for another typed character.
    bool full() const;
    void fit_height();

    Client& c;
    WindowHandle hwnd;
    int lines = 1;
    CompletionCycle completion;
};

} // namespace orlo::qt
