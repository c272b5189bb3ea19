#pragma once
// A channel's topic in one read-only line above its text: drawn with the
// topic's bold, underline, reverse and colour codes in the window's colours,
// selectable with the mouse and keyboard and copied as plain text. Long
// topics are cut at the right edge (the tool tip shows them whole).
#include <QLabel>
#include <string_view>

namespace orlo {
struct Client;
struct Palette;
}

namespace orlo::qt {

// The text as rich text: attribute codes become styles (`fg` and `bg` are
// the palette entries of plain text), other control bytes are dropped.
QString styled_html(std::string_view text, const Palette& palette, int fg, int bg);

class TopicLine : public QLabel {
    Q_OBJECT
public:
    TopicLine(Client& c, QWidget* parent = nullptr);
    void set_topic(std::string_view topic);
    // Takes the current colours of plain text and background.
    void follow_colours();

private:
    Client& c;
    std::string topic;
};

} // namespace orlo::qt
