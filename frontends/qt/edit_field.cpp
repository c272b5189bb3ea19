#include "edit_field.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <algorithm>

#include "core/client.h"
#include "qt_text.h"

namespace orlo::qt {

EditField::EditField(Client& c, WindowHandle hwnd, QWidget* parent) : QLineEdit(parent), c(c), hwnd(hwnd) {
    setMaxLength(static_cast<int>(kEditTypingMax));
    setFrame(true);
}

WindowRecord* EditField::record() const { return c.windows.findhwnd(hwnd); }

EditBuffer EditField::buffer() const {
    EditBuffer edit;
    const QString t = text();
    edit.text = to_bytes(t);
    int start = cursorPosition();
    int end = start;
    if (hasSelectedText()) {
        start = selectionStart();
        end = selectionEnd();
        // The caret sits at sel_end: keep the side the caret is on.
        if (cursorPosition() == start) std::swap(start, end);
    }
    edit.sel_start = byte_offset(t, start);
    edit.sel_end = byte_offset(t, end);
    return edit;
}

void EditField::show_buffer(const EditBuffer& edit) {
    setText(to_qstring(edit.text));
    const int start = char_position(edit.text, edit.sel_start);
    const int end = char_position(edit.text, edit.sel_end);
    if (start == end)
        setCursorPosition(end);
    else
        setSelection(start, end - start); // caret at the end of the range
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

void EditField::paste() {
    const QString pasted = QApplication::clipboard()->text();
    if (!pasted.contains('\n')) {
        insert(pasted);
        return;
    }
    // Several lines are taken as they are, each running as typed.
    edit_with([&](WindowRecord& w, EditBuffer& edit) {
        const std::string bytes = to_bytes(pasted);
        const std::size_t start = std::min(edit.sel_start, edit.sel_end);
        const std::size_t end = std::max(edit.sel_start, edit.sel_end);
        edit.text.replace(start, end - start, bytes);
        edit.sel_start = edit.sel_end = start + bytes.size();
        ProcessEditbox(c, w, edit, false);
    });
}

void EditField::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers m = event->modifiers();
    KeyModifiers mods;
    mods.shift = (m & Qt::ShiftModifier) != 0;
    mods.ctrl = (m & Qt::ControlModifier) != 0;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        edit_with([&](WindowRecord& w, EditBuffer& edit) { ProcessEditbox(c, w, edit, true, mods); });
        return;
    case Qt::Key_Up:
        edit_with([&](WindowRecord& w, EditBuffer& edit) { history_up(c, w, edit); });
        return;
    case Qt::Key_Down:
        edit_with([&](WindowRecord& w, EditBuffer& edit) { history_down(c, w, edit); });
        return;
    case Qt::Key_PageUp: emit scroll_request(ScrollRequest::PageUp); return;
    case Qt::Key_PageDown: emit scroll_request(ScrollRequest::PageDown); return;
    default: break;
    }
    if (event->matches(QKeySequence::Paste)) {
        paste();
        return;
    }
    if (mods.ctrl && !(m & Qt::AltModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) {
        const char letter = static_cast<char>('a' + (event->key() - Qt::Key_A));
        if (const auto code = control_code_for_key(letter)) {
            edit_with([&](WindowRecord&, EditBuffer& edit) { DoControlChar(c, &edit, true, *code, mods); });
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void EditField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit activated();
}

} // namespace orlo::qt
