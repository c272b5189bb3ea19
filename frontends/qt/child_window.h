#pragma once
// The view of one window record: text area with its scroll bar, the nick
// list of a channel (or the list of a list window) and the edit line, laid
// out as the record's kind asks. ChildFrame is its frame inside the
// multiple-document area; closing it asks the core first.
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSplitter>
#include <QWidget>
#include <optional>
#include <utility>

#include "display/window_events.h"
#include "display/window_record.h"

namespace orlo {
struct Client;
}

namespace orlo::qt {

class EditField;
class FindBar;
class FontCache;
class MemberCount;
class NickListView;
class TextView;
class TopicLine;

class ChildWindow : public QWidget {
    Q_OBJECT
public:
    ChildWindow(Client& c, const WindowRecord& w, FontCache& fonts, QWidget* parent = nullptr);

    WindowHandle handle() const { return hwnd; }
    TextView* text() const { return text_view; }
    EditField* edit() const { return edit_field; }
    NickListView* list() const { return list_view; }
    QScrollBar* scroll_bar() const { return scroller; }
    FindBar* find_bar() const { return finder; }
    // A channel's topic line, the member count above its list and the
    // splitter between text and list (null in other windows).
    TopicLine* topic_line() const { return topic; }
    MemberCount* member_count() const { return count_label; }
    QSplitter* list_splitter() const { return splitter; }

    // The record's scroll state changed: range and position of the bar.
    void scroll_changed();
    // The record's list rows changed wholesale: taken now, or with the next
    // frame. Single row changes go to list() directly.
    void items_changed();
    void items_changed_later();
    // The title changed: a channel's topic line shows the record's topic.
    void topic_changed();
    // Tells the core the text area's size and show state.
    void report_size();
    void set_edit_text(std::string_view text);
    // Keyboard focus to the edit line, else the list, else the view itself.
    void focus_input();
    // The record's font changed: every part takes it and lays out again.
    void apply_font();
    // The window's own menu at a screen position (also Alt+-).
    void show_window_menu(const QPoint& at);

    // The frame child or desktop window showing the view (null while it
    // changes holder): its show state is the view's.
    void set_holder(QWidget* holder) { holder_widget = holder; }
    // The holder moved or was resized: the core gets its restored rectangle
    // (not while minimised or maximised).
    void holder_moved();

signals:
    void activated(WindowHandle hwnd);

private:
    WindowRecord* record() const;
    void scroll(ScrollRequest request, int thumb = 0);
    void update_count();
    // The nick list's width: the one the user chose, else the font's.
    int list_width() const;

    Client& c;
    WindowHandle hwnd;
    FontCache& fonts;
    QWidget* holder_widget = nullptr;
    TextView* text_view = nullptr;
    QScrollBar* scroller = nullptr;
    NickListView* list_view = nullptr;
    EditField* edit_field = nullptr;
    FindBar* finder = nullptr;
    TopicLine* topic = nullptr;
    MemberCount* count_label = nullptr;
    QSplitter* splitter = nullptr;
    std::pair<int, int> shown_count{-1, -1}; // operators and rows the label shows
    bool syncing = false;
};

// What the holder of a view (a frame child or a desktop window) reports:
// a close request (the core decides; a refusal beeps) and the restored
// rectangle after a move or resize.
void request_close(Client& c, WindowHandle hwnd);
void report_restored_placement(Client& c, WindowHandle hwnd, const QRect& rect);

class ChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    ChildFrame(Client& c, ChildWindow* view, QWidget* parent = nullptr);
    ChildWindow* view() const { return child; }
    // Takes the view back out (it is re-parented by its next holder).
    ChildWindow* release();

protected:
    // The core decides: a refused close keeps the window; an accepted one
    // frees the record, and the frame drops the view from there.
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh_system_menu();
    // Whether the view's size constraints or the frame's title, state or
    // font differ from those of the last layout request the frame took on
    // that path (0: its own, 1: the view's, seen through its filter).
    bool layout_inputs_changed(int path);

    struct LayoutInputs {
        QSize hint, min, max;
        QSizePolicy policy;
        QString title;
        Qt::WindowStates state;
        QFont font;
        bool operator==(const LayoutInputs&) const = default;
    };
    std::optional<LayoutInputs> laid_out[2];

    Client& c;
    ChildWindow* child;
    QList<QAction*> own_items; // the window's items in the system menu
};

} // namespace orlo::qt
