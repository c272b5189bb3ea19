/*
 * Turns a topic's attribute codes into nested HTML spans and shows the result in a selectable
 * label. styled_html walks the text byte by byte, gathering shown bytes into a piece that is
 * escaped and appended whenever a code byte arrives; the style then changes and the inner span is
 * closed and opened again. TopicLine keeps the raw topic, so follow_colours can render it again in
 * new colours, and set_topic puts the stripped text in the tool tip.
 */
#include "topic_line.h"

#include "core/client.h"
#include "display/control_codes.h"
#include "qt_text.h"

namespace orlo::qt {

namespace {

struct Style {
    bool bold = false, underline = false, reverse = false;
    int fg = 0, bg = -1; // bg -1: the background
};

// Reverse swaps the two colours, and a background is written only when it differs from the plain
// one or reverse is on; for fg 4, bg -1, plain_bg 1 with reverse, the span gets colour 1 on
// background 4.
QString span_start(const Style& s, const Palette& palette, int plain_bg) {
    int fg = s.fg, bg = s.bg < 0 ? plain_bg : s.bg;
    if (s.reverse) {
        fg = bg;
        bg = s.fg;
    }
    QString css = QStringLiteral("color:%1;").arg(palette_colour(palette, fg).name());
    if (bg != plain_bg || s.reverse) css += QStringLiteral("background-color:%1;").arg(palette_colour(palette, bg).name());
    if (s.bold) css += QStringLiteral("font-weight:bold;");
    if (s.underline) css += QStringLiteral("text-decoration:underline;");
    return QStringLiteral("<span style=\"%1\">").arg(css);
}

} // namespace

QString styled_html(std::string_view text, const Palette& palette, int fg, int bg) {
    Style style;
    style.fg = fg;
    // The outer span keeps runs of spaces; each style change closes only the inner span, so
    // exactly two spans are closed at the end.
    QString html = QStringLiteral("<span style=\"white-space:pre\">") + span_start(style, palette, bg);
    std::string piece;
    const auto flush = [&] {
        html += to_qstring(piece).toHtmlEscaped();
        piece.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const bool code = ch == boldchar || ch == ulinechar || ch == revchar || ch == resetchar || ch == colchar;
        if (!code) {
            // Other control bytes are dropped, while bytes of 0x80 and above pass, so multibyte
            // UTF-8 characters stay whole.
            if (static_cast<unsigned char>(ch) >= 0x20) piece += ch;
            continue;
        }
        // The text before a code is written in the old style.
        flush();
        switch (ch) {
        case boldchar: style.bold = !style.bold; break;
        case ulinechar: style.underline = !style.underline; break;
        case revchar: style.reverse = !style.reverse; break;
        // A reset goes back to plain colour on the default background.
        case resetchar: style = Style{.fg = fg}; break;
        // The loop skips the bytes excol reports as used after the colour code, so its digits are
        // not shown.
        default: i += excol(text.substr(i + 1), style.fg, style.bg, fg); break;
        }
        // Even a code that changes nothing closes and reopens the inner span.
        html += QStringLiteral("</span>") + span_start(style, palette, bg);
    }
    flush();
    return html + QStringLiteral("</span></span>");
}

TopicLine::TopicLine(Client& c, QWidget* parent) : QLabel(parent), c(c) {
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setWordWrap(false);
    // The line never widens the window: a long topic is cut.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setAutoFillBackground(true);
    setContentsMargins(3, 1, 3, 1);
    setFrameShape(QFrame::StyledPanel); // set off from the text under it
    setFocusPolicy(Qt::ClickFocus);
    follow_colours();
}

void TopicLine::set_topic(std::string_view text) {
    topic = text;
    setText(styled_html(topic, c.palette, c.colours.NORMAL, c.colours.BACKGROUND));
    std::string stripped(topic);
    stripchars(stripped, kStripAll);
    setToolTip(to_qstring(stripped));
}

void TopicLine::follow_colours() {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, palette_colour(c.palette, c.colours.BACKGROUND));
    pal.setColor(QPalette::WindowText, palette_colour(c.palette, c.colours.NORMAL));
    setPalette(pal);
    // A copy is passed, since set_topic assigns its argument to topic.
    set_topic(std::string(topic));
}

} // namespace orlo::qt
