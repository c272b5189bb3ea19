/*
 * Finds text in a window's scroll-back and shows where it is. FindBar holds the query field, the
 * buttons and the count label, and Marks, a see-through child of the TextView, paints a box over
 * each match in view. The bar stores no list of matches: matches() searches the window record
 * again on every call, and the current match is kept only as a line pointer and start column that
 * current_index() looks for in the fresh list. A text change goes through search_changed(), a
 * button or Enter through step(), and both end in show_current(), which scrolls the core's window,
 * sets the count and repaints the marks.
 */
#include "find_bar.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <algorithm>
#include <iterator>

#include "core/client.h"
#include "display/window_events.h"
#include "qt_text.h"
#include "text_view.h"

namespace orlo::qt {

// Paints the matches in view over the text area.
class FindBar::Marks : public QWidget {
public:
    Marks(FindBar& bar, TextView* view) : QWidget(view), bar(bar), view(view) {
        // Clicks and wheel turns pass through to the text view underneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        // Covers the whole text area; eventFilter keeps it the view's size when the view is
        // resized.
        setGeometry(view->rect());
        // Stays hidden until open() shows it.
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const WindowRecord* w = bar.record();
        const std::string needle = to_bytes(bar.edit->text());
        if (w == nullptr || needle.empty() || w->lines.empty()) return;
        QPainter painter(this);
        const QColor all(255, 200, 0, 90);
        const QColor current(255, 120, 0, 160);
        const int lh = std::max(w->lineheight, 1);
        // The extra row covers a partly shown line at the top.
        const int rows = height() / lh + 1;
        // Lines below the bottom of the view. For example, with scrollmax 40 and scrollpos 37 this
        // is 3, so the bottom row shows the fourth line from the end and each row up goes one line
        // older.
        int from_bottom = w->scrollmax - w->scrollpos;
        // A position outside the record's lines leaves nothing to paint.
        if (from_bottom < 0 || from_bottom >= static_cast<int>(w->lines.size())) return;
        auto it = std::prev(w->lines.end(), from_bottom + 1);
        for (int row = 0; row < rows; ++row, ++from_bottom) {
            for (const ColumnRange& r : find_in_line(it->text, needle)) {
                // The current match is found by the line's address and start column, so the same
                // text in another line, or a second match in the same line, gets the weaker
                // colour.
                const bool is_current = &*it == bar.current_line && r.start == bar.current_start;
                painter.fillRect(view->column_rect(*it, from_bottom, r.start, r.end), is_current ? current : all);
            }
            // Stops at the oldest line when the view reaches above it.
            if (it == w->lines.begin()) break;
            --it;
        }
    }

private:
    FindBar& bar;
    TextView* view;
};

FindBar::FindBar(Client& c, WindowHandle hwnd, TextView* view, QWidget* parent)
    : QWidget(parent), c(c), hwnd(hwnd), view(view), edit(new QLineEdit(this)), count(new QLabel(this)),
      marks(new Marks(*this, view)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(4);
    edit->setPlaceholderText(tr("Find in this window"));
    edit->setClearButtonEnabled(true);
    auto* previous = new QToolButton(this);
    previous->setText(tr("Previous"));
    previous->setToolTip(tr("Older match (Enter)"));
    auto* next = new QToolButton(this);
    next->setText(tr("Next"));
    next->setToolTip(tr("Newer match (Shift+Enter)"));
    auto* close = new QToolButton(this);
    close->setText(tr("Close"));
    close->setToolTip(tr("Close (Esc)"));
    row->addWidget(edit, 1);
    row->addWidget(previous);
    row->addWidget(next);
    row->addWidget(count);
    row->addWidget(close);
    // Every edit of the query starts over from the newest match.
    connect(edit, &QLineEdit::textChanged, this, [this] { search_changed(); });
    connect(previous, &QToolButton::clicked, this, [this] { step(true); });
    connect(next, &QToolButton::clicked, this, [this] { step(false); });
    connect(close, &QToolButton::clicked, this, [this] { close_bar(); });
    // Enter and Escape in the field, and resizes of the view, come to eventFilter.
    edit->installEventFilter(this);
    view->installEventFilter(this);
    hide();
}

// Looked up by handle each time; null once the window is gone.
WindowRecord* FindBar::record() const { return c.windows.findhwnd(hwnd); }

void FindBar::open() {
    show();
    marks->show();
    marks->raise();
    edit->setFocus();
    edit->selectAll();
    // Searches again, because the scroll-back may have changed while the bar was hidden.
    search_changed();
}

void FindBar::close_bar() {
    hide();
    marks->hide();
    // Forgets the current match, so no pointer to a possibly trimmed line is kept while the bar is
    // closed.
    current_line = nullptr;
    emit closed();
}

std::vector<TextMatch> FindBar::matches() const {
    const WindowRecord* w = record();
    // No record gives no matches.
    return w == nullptr ? std::vector<TextMatch>{} : find_text(*w, to_bytes(edit->text()));
}

// Returns -1 when the remembered line or column is no longer among the matches, for example after
// the line was trimmed or the query changed.
int FindBar::current_index() const {
    const std::vector<TextMatch> all = matches();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].line == current_line && all[i].columns.start == current_start) return static_cast<int>(i);
    return -1;
}

void FindBar::search_changed() {
    const std::vector<TextMatch> all = matches();
    // matches() lists the oldest first, so back() is the newest.
    current_line = all.empty() ? nullptr : all.back().line; // the newest first
    current_start = all.empty() ? 0 : all.back().columns.start;
    show_current();
}

void FindBar::step(bool backwards) {
    const std::vector<TextMatch> all = matches();
    if (all.empty()) return;
    const int n = static_cast<int>(all.size());
    // With no current match the newest is taken. Otherwise it wraps: with 5 matches, going older
    // from index 0 gives (0 + 4) % 5 = 4, and going newer from 4 gives 0.
    int i = current_index();
    if (i < 0)
        i = n - 1;
    else
        i = backwards ? (i + n - 1) % n : (i + 1) % n;
    current_line = all[static_cast<std::size_t>(i)].line;
    current_start = all[static_cast<std::size_t>(i)].columns.start;
    show_current();
}

void FindBar::show_current() {
    const std::vector<TextMatch> all = matches();
    const int i = current_index();
    WindowRecord* w = record();
    if (i >= 0 && w != nullptr && view != nullptr) {
        // The number of whole rows the view shows, at least 1, so scroll_to_show always has a
        // window to place the match in.
        const int rows = std::max(view->height() / std::max(w->lineheight, 1), 1);
        const int pos = scroll_to_show(*w, all[static_cast<std::size_t>(i)].from_bottom, rows);
        // The core is told only when the position really changes, as if the scroll thumb had been
        // dragged.
        if (pos != w->scrollpos) window_scrolled(c, *w, ScrollRequest::Thumb, pos);
    }
    // An empty query shows no count at all.
    if (edit->text().isEmpty())
        count->clear();
    else if (all.empty())
        count->setText(tr("No match"));
    else
        count->setText(tr("%1 of %2").arg(i + 1).arg(all.size()));
    // Repaints the highlights for the new current match or scroll position.
    marks->update();
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view && event->type() == QEvent::Resize) marks->setGeometry(view->rect());
    if (watched == edit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter without Shift goes older, which is step(true).
            step((key->modifiers() & Qt::ShiftModifier) == 0);
            // Returning true keeps the key from the line edit.
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            close_bar();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orlo::qt
