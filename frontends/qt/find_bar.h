#pragma once
// Ctrl+F in a window: a bar under the text area that finds text in the
// window's scroll-back. Every match in view is highlighted and the current
// one marked more strongly; Enter or "Previous" goes to the next older
// match, Shift+Enter or "Next" to the next newer one (both wrap), and the
// text scrolls to show it. Escape closes the bar.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include "display/text_search.h"
#include "display/window_record.h"

namespace orlo {
struct Client;
}

namespace orlo::qt {

class TextView;

class FindBar : public QWidget {
    Q_OBJECT
public:
    FindBar(Client& c, WindowHandle hwnd, TextView* view, QWidget* parent = nullptr);

    // Shows the bar with the field focused and its text selected.
    void open();
    void close_bar();
    QLineEdit* field() const { return edit; }
    // The matches of the field's text, oldest first, and the current one
    // (-1 when there is none).
    std::vector<TextMatch> matches() const;
    int current_index() const;

    // Moves to the next older (backwards) or newer match.
    void step(bool backwards);

signals:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Marks;
    WindowRecord* record() const;
    void search_changed();
    void show_current();
    void update_count();

    Client& c;
    WindowHandle hwnd;
    QPointer<TextView> view;
    QLineEdit* edit;
    QLabel* count;
    Marks* marks;
    // The current match: its line (stable until the line is trimmed) and
    // where it starts.
    const DisplayLine* current_line = nullptr;
    int current_start = 0;
};

} // namespace orlo::qt
