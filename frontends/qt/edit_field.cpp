/*
 * A plain text edit line bound to one window record by its handle. buffer() turns the text and
 * selection into bytes and byte offsets, the core works on that EditBuffer, and show_buffer()
 * writes the result back. edit_with wraps this round trip and looks the record up again
 * afterwards, because a command can close the window. Enter, history keys, control letters and
 * multi-line pastes all go through it. The height is fixed to one or two lines of the current
 * font, chosen from the record's options in follow_options().
 */
#include "edit_field.h"

#include <QKeyEvent>
#include <QMimeData>
#include <algorithm>
#include <cmath>

#include "core/client.h"
#include "input/window_keys.h"
#include "qt_text.h"

namespace orlo::qt {

namespace {

constexpr qreal kTextMargin = 2;

} // namespace

EditField::EditField(Client& c, WindowHandle hwnd, QWidget* parent) : QPlainTextEdit(parent), c(c), hwnd(hwnd) {
    // Plain Tab is handled by event() for nick completion. A Shift+Tab that completes nothing
    // falls through and moves focus back.
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A fixed vertical policy, so the height comes from fit_height and not from the layout.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    document()->setDocumentMargin(kTextMargin);
    follow_options();
}

// The record is looked up on each use and is null once it is gone.
WindowRecord* EditField::record() const { return c.windows.findhwnd(hwnd); }

QString EditField::text() const {
    // The raw text keeps no-break spaces; block and line separators are the
    // line breaks the core splits a take at.
    QString t = document()->toRawText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return t;
}

void EditField::setText(const QString& t) {
    setPlainText(t);
    moveCursor(QTextCursor::End);
}

void EditField::setCursorPosition(int pos) {
    QTextCursor cursor = textCursor();
    // The position is clamped to the text length, so -1 becomes 0 and a position past the end
    // becomes the end.
    cursor.setPosition(std::clamp(pos, 0, static_cast<int>(text().size())));
    setTextCursor(cursor);
}

EditBuffer EditField::buffer() const {
    EditBuffer edit;
    const QString t = text();
    edit.text = to_bytes(t);
    // The caret sits at sel_end: the anchor is the other side.
    const QTextCursor cursor = textCursor();
    edit.sel_start = byte_offset(t, cursor.anchor());
    edit.sel_end = byte_offset(t, cursor.position());
    return edit;
}

void EditField::show_buffer(const EditBuffer& edit) {
    setPlainText(to_qstring(edit.text));
    QTextCursor cursor = textCursor();
    // The anchor is set first, then the caret with KeepAnchor, so the selection keeps the
    // direction buffer() read it in.
    cursor.setPosition(char_position(edit.text, edit.sel_start));
    cursor.setPosition(char_position(edit.text, edit.sel_end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void EditField::follow_options() {
    const WindowRecord* w = record();
    // With no record, the field has one line.
    lines = w != nullptr && multi_line_edit(c, *w) ? 2 : 1;
    setLineWrapMode(lines == 2 ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    fit_height();
}

void EditField::fit_height() {
    // The window font's line height per text line, plus the border.
    const int margin = static_cast<int>(std::ceil(document()->documentMargin()));
    // For example, with line spacing 16, margin 2 and frame 1 on two lines: 2*16 + 4 + 2 = 38
    // pixels.
    setFixedHeight(lines * fontMetrics().lineSpacing() + 2 * margin + 2 * frameWidth());
}

template <typename Fn>
bool EditField::edit_with(Fn fn) {
    WindowRecord* w = record();
    if (w == nullptr) return false;
    EditBuffer edit = buffer();
    fn(*w, edit);
    // The take may have closed the window (and this field with it later).
    if (c.windows.findhwnd(hwnd) != nullptr) show_buffer(edit);
    return true;
}

bool EditField::full() const {
    const QTextCursor cursor = textCursor();
    const int selected = std::abs(cursor.position() - cursor.anchor());
    // The selection is subtracted because typing replaces it. With the text at the limit and 3
    // characters selected, typing is still allowed.
    return text().size() - selected >= static_cast<qsizetype>(kEditTypingMax);
}

void EditField::enter(bool ctrl) {
    WindowRecord* w = record();
    if (w == nullptr) return;
    // When Enter does not take the line, it inserts a line break unless the typing limit has been
    // reached.
    if (!enter_takes_line(c, *w, buffer())) {
        if (!full()) insertPlainText(QStringLiteral("\n"));
        return;
    }
    KeyModifiers mods;
    mods.ctrl = ctrl;
    // Ctrl reaches ProcessEditbox inside the modifiers.
    edit_with([&](WindowRecord& win, EditBuffer& edit) { ProcessEditbox(c, win, edit, true, mods); });
}

void EditField::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr || !source->hasText()) return;
    const QString pasted = source->text();
    // A single line pastes like ordinary typing.
    if (!pasted.contains(QLatin1Char('\n'))) {
        insertPlainText(pasted);
        return;
    }
    // Several lines are taken as they are, each running as typed.
    edit_with([&](WindowRecord& w, EditBuffer& edit) {
        const std::string bytes = to_bytes(pasted);
        // The selection may run either way, so its lower end is taken. The caret lands right after
        // the pasted bytes.
        const std::size_t start = std::min(edit.sel_start, edit.sel_end);
        const std::size_t end = std::max(edit.sel_start, edit.sel_end);
        edit.text.replace(start, end - start, bytes);
        edit.sel_start = edit.sel_end = start + bytes.size();
        ProcessEditbox(c, w, edit, false);
    });
}

bool EditField::event(QEvent* event) {
    // Tab is caught here because the base event handling would otherwise move focus before
    // keyPressEvent sees the key.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift alone still counts as plain, so Shift+Tab arrives here as back.
        const bool plain = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
        const bool back = key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (plain && (key->key() == Qt::Key_Tab || back)) {
            EditBuffer edit = buffer();
            // The completion state is kept in the field and passed on each press.
            if (WindowRecord* w = record(); w != nullptr && complete_nick(c, *w, edit, completion, back)) {
                show_buffer(edit);
                return true;
            }
            // A Tab that completes nothing beeps and is swallowed so focus stays put. A Shift+Tab
            // falls through to the base class.
            if (!back) {
                c.ui.beep();
                return true;
            }
        }
    }
    return QPlainTextEdit::event(event);
}

void EditField::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers m = event->modifiers();
    KeyModifiers mods;
    mods.shift = (m & Qt::ShiftModifier) != 0;
    mods.ctrl = (m & Qt::ControlModifier) != 0;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: enter(mods.ctrl); return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Up and Down walk the history only when history_keys allows it. Otherwise they move the
        // caret as usual.
        if (const WindowRecord* w = record(); w != nullptr && history_keys(c, *w)) {
            if (event->key() == Qt::Key_Up)
                edit_with([&](WindowRecord& win, EditBuffer& edit) { history_up(c, win, edit); });
            else
                edit_with([&](WindowRecord& win, EditBuffer& edit) { history_down(c, win, edit); });
            return;
        }
        break;
    // Paging goes to the owner through scroll_request and not into the text.
    case Qt::Key_PageUp: emit scroll_request(ScrollRequest::PageUp); return;
    case Qt::Key_PageDown: emit scroll_request(ScrollRequest::PageDown); return;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (mods.ctrl) {
            emit scroll_request(event->key() == Qt::Key_Home ? ScrollRequest::Top : ScrollRequest::Bottom);
            return;
        }
        break;
    default: break;
    }
    // Paste goes through paste(), so insertFromMimeData can treat multi-line text separately.
    if (event->matches(QKeySequence::Paste)) {
        paste();
        return;
    }
    // Ctrl with a letter and without Alt may insert a control code; Ctrl+B, for example, gives the
    // letter 'b'. Letters that have no code fall through.
    if (mods.ctrl && !(m & Qt::AltModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) {
        const char letter = static_cast<char>('a' + (event->key() - Qt::Key_A));
        if (const auto code = control_code_for_key(letter)) {
            edit_with([&](WindowRecord&, EditBuffer& edit) { DoControlChar(c, &edit, true, *code, mods); });
            return;
        }
    }
    // Only printable text typed without Ctrl counts against the limit.
    const bool typed = !event->text().isEmpty() && event->text().front().isPrint() && !mods.ctrl;
    if (typed && full()) return; // the typing limit: the key is dropped
    QPlainTextEdit::keyPressEvent(event);
    if (typed) {
        // A single line this long warns while it is being typed.
        const QString t = text();
        // Text that holds a line break never warns.
        if (!t.contains(QLatin1Char('\n')) && t.size() > static_cast<qsizetype>(kEditWarnLength)) c.ui.beep();
    }
}

void EditField::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    // Gaining focus tells the owner that this window became active.
    emit activated();
}

void EditField::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    // A font change refits the height to the new line spacing.
    if (event->type() == QEvent::FontChange) fit_height();
}

} // namespace orlo::qt
