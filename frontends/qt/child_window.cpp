/*
 * Builds the Qt view of one client window and passes events between it and the core. ChildWindow
 * lays out its parts by window kind: a topic line, a text view with its own scroll bar, a nick or
 * item list, a find bar and an edit field. For channels the list sits beside the text in a
 * splitter. It forwards scrolling, sizing, placement and focus to the core by window handle,
 * looking up the record again on every call. ChildFrame is the MDI sub-window holding a
 * ChildWindow: closing it asks the core instead of destroying the view, and it drops layout
 * requests whose inputs have not changed.
 */
#include "child_window.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QMenu>
#include <QShortcut>
#include <QTimer>
#include <algorithm>

#include "core/client.h"
#include "display/window_choices.h"
#include "display/window_close.h"
#include "display/window_events.h"
#include "display/window_geometry.h"
#include "edit_field.h"
#include "find_bar.h"
#include "font_cache.h"
#include "irc/nick_list.h"
#include "member_count.h"
#include "nick_list_view.h"
#include "qt_text.h"
#include "switch_bar.h"
#include "text_view.h"
#include "topic_line.h"
#include "window_menu_items.h"
#include "window_key_filter.h"

namespace orlo::qt {

namespace {

// The list side of a channel's splitter: it asks for the list's width.
class ListPane : public QWidget {
public:
    using QWidget::QWidget;
    // Width comes from wanted and height from the default hint, so the splitter's first split
    // gives the list its chosen width.
    QSize sizeHint() const override { return {wanted, QWidget::sizeHint().height()}; }
    int wanted = 100;
};

// Windows of these kinds show only a list, with no text view, scroll bar or find bar.
bool is_list_kind(WindowKind kind) {
    return kind == WindowKind::ChannelsList || kind == WindowKind::UrlList || kind == WindowKind::NotifyList ||
           kind == WindowKind::LinksList || kind == WindowKind::CustomList;
}

} // namespace

ChildWindow::ChildWindow(Client& c, const WindowRecord& w, FontCache& fonts, QWidget* parent)
    : QWidget(parent), c(c), hwnd(w.hwnd), fonts(fonts) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const bool channel = w.kind == WindowKind::Channel;
    if (channel) {
        topic = new TopicLine(c, this);
        column->addWidget(topic);
    }
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (channel) {
        // Text and list share a splitter; the list keeps its width when the
        // window is resized, and a width the user drags to is remembered.
        splitter = new QSplitter(Qt::Horizontal, this);
        // Neither pane can be dragged down to nothing.
        splitter->setChildrenCollapsible(false);
        column->addWidget(splitter, 1);
        auto* text_pane = new QWidget(splitter);
        // The text view and scroll bar, added to row below, end up in the splitter's left pane.
        text_pane->setLayout(row);
    } else {
        column->addLayout(row, 1);
    }

    if (!is_list_kind(w.kind)) {
        text_view = new TextView(c, hwnd, fonts, this);
        scroller = new QScrollBar(Qt::Vertical, this);
        row->addWidget(text_view, 1);
        row->addWidget(scroller);
        connect(text_view, &TextView::size_changed, this, [this] { report_size(); });
        connect(text_view, &TextView::activated, this, [this] { emit activated(hwnd); });
        // Each wheel line becomes one request: -3 sends three LineUp requests.
        connect(text_view, &TextView::scrolled_by_wheel, this, [this](int lines) {
            for (int i = 0; i < std::abs(lines); ++i)
                scroll(lines < 0 ? ScrollRequest::LineUp : ScrollRequest::LineDown);
        });
        connect(scroller, &QScrollBar::valueChanged, this, [this](int value) {
            // syncing is set while scroll_changed copies the core's position into the bar, so
            // those changes are not sent back as Thumb requests.
            if (!syncing) scroll(ScrollRequest::Thumb, value);
        });
    }
    if (channel) {
        auto* list_pane = new ListPane(splitter);
        auto* list_column = new QVBoxLayout(list_pane);
        list_column->setContentsMargins(0, 0, 0, 0);
        list_column->setSpacing(0);
        count_label = new MemberCount(list_pane);
        count_label->setObjectName(QStringLiteral("membercount"));
        list_column->addWidget(count_label);
        list_view = new NickListView(c, hwnd, fonts, list_pane);
        list_column->addWidget(list_view, 1);
        list_pane->wanted = list_width();
        // Only the text pane takes extra width when the window is resized.
        splitter->setStretchFactor(0, 1);
        splitter->setStretchFactor(1, 0);
        // Saved once the drag has rested, not at every step of it.
        auto* save_width = new QTimer(this);
        save_width->setSingleShot(true);
        save_width->setInterval(300);
        connect(save_width, &QTimer::timeout, this, [this] {
            // Each splitterMoved restarts the single-shot timer, so the list pane's width is saved
            // once, 300 ms after the last move.
            if (QWidget* pane = splitter->widget(1)) save_nick_list_width(this->c, pane->width());
        });
        connect(splitter, &QSplitter::splitterMoved, save_width, qOverload<>(&QTimer::start));
        connect(list_view, &NickListView::activated_window, this, [this] { emit activated(hwnd); });
        connect(list_view, &NickListView::rows_taken, this, [this] { update_count(); });
        list_view->reload();
        topic_changed();
    } else if (is_list_kind(w.kind)) {
        list_view = new NickListView(c, hwnd, fonts, this);
        row->addWidget(list_view, 1);
        connect(list_view, &NickListView::activated_window, this, [this] { emit activated(hwnd); });
        list_view->reload();
    }
    if (text_view != nullptr) {
        finder = new FindBar(c, hwnd, text_view, this);
        column->addWidget(finder);
        connect(finder, &FindBar::closed, this, [this] { focus_input(); });
        auto* find_key = new QShortcut(QKeySequence::Find, this);
        find_key->setContext(Qt::WidgetWithChildrenShortcut);
        connect(find_key, &QShortcut::activated, finder, &FindBar::open);
    }
    if (w.has_edit) {
        edit_field = new EditField(c, hwnd, this);
        // The edit field uses the window's font, not bold; apply_font repeats this when the font
        // changes.
        edit_field->setFont(fonts.font(w.fontname, w.fontsize, false));
        column->addWidget(edit_field);
        set_edit_text(w.editpreset);
        connect(edit_field, &EditField::activated, this, [this] { emit activated(hwnd); });
        connect(edit_field, &EditField::scroll_request, this, [this](ScrollRequest r) { scroll(r); });
        // Focus goes to the edit field, else the list, else the window itself.
        setFocusProxy(edit_field);
    } else if (list_view != nullptr) {
        setFocusProxy(list_view);
    } else {
        setFocusPolicy(Qt::StrongFocus); // the window keys need the focus here
    }
    auto* keys = new WindowKeyFilter(c, hwnd, this);
    for (QWidget* part : {static_cast<QWidget*>(this), static_cast<QWidget*>(text_view),
                          static_cast<QWidget*>(list_view), static_cast<QWidget*>(edit_field)})
        keys->watch(part);
    auto* menu_key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Minus), this);
    menu_key->setContext(Qt::WidgetWithChildrenShortcut);
    connect(menu_key, &QShortcut::activated, this, [this] { show_window_menu(mapToGlobal(QPoint(0, 0))); });
    // Brings the new scroll bar in line with the record before the first paint.
    scroll_changed();
}

// Every method goes through this lookup and checks for null, because the core may already have
// freed the record while the view still exists.
WindowRecord* ChildWindow::record() const { return c.windows.findhwnd(hwnd); }

void ChildWindow::scroll(ScrollRequest request, int thumb) {
    if (WindowRecord* w = record()) window_scrolled(c, *w, request, thumb);
}

void ChildWindow::scroll_changed() {
    const WindowRecord* w = record();
    if (w == nullptr || scroller == nullptr) return;
    syncing = true;
    scroller->setRange(lowest_scrollpos(*w), w->scrollmax);
    // The page step is the number of whole lines the view holds, at least 1: a view 300 pixels
    // high with 15-pixel lines gives 20. The max with 1 keeps a zero line height from dividing by
    // zero.
    scroller->setPageStep(std::max(text_view->height() / std::max(w->lineheight, 1), 1));
    scroller->setValue(w->scrollpos);
    syncing = false;
}

void ChildWindow::items_changed() {
    if (list_view != nullptr) list_view->reload();
}

// The list keeps its operator count as rows come and go.
void ChildWindow::update_count() {
    if (count_label == nullptr) return;
    const int ops = list_view->rows().operators(), total = list_view->rows().rowCount();
    // Skips relabelling when neither count changed, which saves the layout requests a label change
    // would cause.
    if (ops == shown_count.first && total == shown_count.second) return;
    shown_count = {ops, total};
    // For example, 1 operator among 12 members reads "1 op, 12 total".
    count_label->set_text(QStringLiteral("%1 %2, %3 total")
                             .arg(ops)
                             .arg(ops == 1 ? QStringLiteral("op") : QStringLiteral("ops"))
                             .arg(total));
}

void ChildWindow::topic_changed() {
    if (const WindowRecord* w = record(); w != nullptr && topic != nullptr) topic->set_topic(w->topic);
}

int ChildWindow::list_width() const {
    const int saved = saved_nick_list_width(c);
    // A saved width wins. Otherwise the width is the record's lbwidth plus 2, or 100 with no
    // record.
    if (saved > 0) return saved;
    const WindowRecord* w = record();
    return w != nullptr ? w->lbwidth + 2 : 100;
}

void ChildWindow::items_changed_later() {
    if (list_view != nullptr) list_view->reload_later();
}

void ChildWindow::report_size() {
    WindowRecord* w = record();
    if (w == nullptr) return;
    // The state is read from the holding frame; with no frame it counts as Normal.
    const ShowState state = holder_widget == nullptr ? ShowState::Normal
                            : holder_widget->isMinimized() ? ShowState::Minimised
                            : holder_widget->isMaximized() ? ShowState::Maximised
                                                           : ShowState::Normal;
    // The size reported is that of the text view, or the list for list-only windows. With neither,
    // nothing is reported.
    QWidget* area = text_view != nullptr ? static_cast<QWidget*>(text_view) : list_view;
    if (area == nullptr) return;
    window_sized(c, *w, state, area->width(), area->height());
    // Sizing can change the page size, so the scroll bar is synced again.
    scroll_changed();
    if (text_view != nullptr) text_view->update();
}

void ChildWindow::set_edit_text(std::string_view text) {
    if (edit_field == nullptr) return;
    edit_field->setText(to_qstring(text));
}

void ChildWindow::holder_moved() {
    // Only geometry in the normal state is reported, so a minimised or maximised frame does not
    // overwrite the restored placement.
    if (holder_widget == nullptr || holder_widget->isMinimized() || holder_widget->isMaximized()) return;
    report_restored_placement(c, hwnd, holder_widget->geometry());
}

void ChildWindow::apply_font() {
    const WindowRecord* w = record();
    if (w == nullptr) return;
    if (edit_field != nullptr) edit_field->setFont(fonts.font(w->fontname, w->fontsize, false));
    if (list_view != nullptr) list_view->follow_font();
    if (splitter != nullptr && saved_nick_list_width(c) == 0) {
        // The list's width follows the font until the user chose one.
        const int want = list_width();
        // The text pane gets the rest of the width, at least 1. For example, a splitter 800 wide
        // with a 5-pixel handle and a wanted width of 120 gives {675, 120}.
        splitter->setSizes({std::max(splitter->width() - splitter->handleWidth() - want, 1), want});
    }
    report_size();
}

void ChildWindow::show_window_menu(const QPoint& at) {
    QMenu menu(this);
    add_window_menu_items(&menu, c, hwnd);
    menu.exec(at);
}

void ChildWindow::focus_input() {
    if (edit_field != nullptr)
        edit_field->setFocus();
    else if (list_view != nullptr)
        list_view->setFocus();
    else
        setFocus();
}

void request_close(Client& c, WindowHandle hwnd) {
    // Beeps when closewindow returns zero.
    if (closewindow(c, hwnd) == 0) c.ui.beep();
}

void report_restored_placement(Client& c, WindowHandle hwnd, const QRect& rect) {
    if (WindowRecord* w = c.windows.findhwnd(hwnd))
        window_moved(*w, WindowPlacement{rect.x(), rect.y(), rect.width(), rect.height()});
}

ChildFrame::ChildFrame(Client& c, ChildWindow* view, QWidget* parent) : QMdiSubWindow(parent), c(c), child(view) {
    setWidget(view);
    // The frame is not deleted when closed; closeEvent below leaves the closing to the core.
    setAttribute(Qt::WA_DeleteOnClose, false);
    view->set_holder(this);
    connect(systemMenu(), &QMenu::aboutToShow, this, [this] { refresh_system_menu(); });
}

// Hands the view back with no parent and no holder, and leaves the frame empty; later calls that
// check child then do nothing.
ChildWindow* ChildFrame::release() {
    ChildWindow* view = child;
    setWidget(nullptr); // re-parents the view to no parent
    view->set_holder(nullptr);
    child = nullptr;
    return view;
}

void ChildFrame::refresh_system_menu() {
    QMenu* menu = systemMenu();
    // Entries added the last time the menu opened are removed and deleted before fresh ones are
    // added, so they do not pile up.
    for (QAction* a : own_items) {
        menu->removeAction(a);
        a->deleteLater();
    }
    own_items = child != nullptr ? add_window_menu_items(menu, c, child->handle()) : QList<QAction*>{};
}

void ChildFrame::closeEvent(QCloseEvent* event) {
    // The view goes when the core frees the record (window_closed).
    event->ignore();
    if (child != nullptr) request_close(c, child->handle());
}

void ChildFrame::changeEvent(QEvent* event) {
    QMdiSubWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || child == nullptr) return;
    child->report_size();
    // With the switch bar shown a minimised window lives on as its tab only
    // (the tab restores it).
    const WindowRecord* w = c.windows.findhwnd(child->handle());
    if (isMinimized() && c.settings.showtabs != 0 && w != nullptr && has_tab(c, *w))
        QTimer::singleShot(0, this, [this] {
            if (isMinimized()) hide();
        });
}

void ChildFrame::moveEvent(QMoveEvent* event) {
    QMdiSubWindow::moveEvent(event);
    if (child != nullptr) child->holder_moved();
}

void ChildFrame::resizeEvent(QResizeEvent* event) {
    QMdiSubWindow::resizeEvent(event);
    if (child != nullptr) child->holder_moved();
}

// path picks the slot in laid_out: 0 for the frame's own requests, 1 for requests seen on the
// child. The child's size limits and policy, together with the title, state and font, are compared
// with the last values stored for that path; if any differ they are stored and the result is true.
bool ChildFrame::layout_inputs_changed(int path) {
    LayoutInputs now{child->minimumSizeHint(), child->minimumSize(), child->maximumSize(), child->sizePolicy(),
                     windowTitle(), windowState(), font()};
    if (laid_out[path] == now) return false;
    laid_out[path] = std::move(now);
    return true;
}

// Every text change of a label in the view (a busy channel's counts change
// each frame) asks the frame for a new layout, and the frame answers by
// measuring and eliding its title again. Requests that change none of what
// the frame's geometry depends on are taken here; the view's own layout has
// already run by then.
bool ChildFrame::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest && child != nullptr && !layout_inputs_changed(0)) return true;
    return QMdiSubWindow::event(event);
}

bool ChildFrame::eventFilter(QObject* watched, QEvent* event) {
    // The child's own layout requests are dropped here on the same test, kept separate from the
    // frame's own.
    if (watched == child && child != nullptr && event->type() == QEvent::LayoutRequest &&
        !layout_inputs_changed(1))
        return true;
    return QMdiSubWindow::eventFilter(watched, event);
}

} // namespace orlo::qt
