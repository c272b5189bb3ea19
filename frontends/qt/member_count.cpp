/*
 * Draws one line of text, centred in the window-text colour, and repaints only when the text
 * really changes.
 */
#include "member_count.h"

#include <QPainter>

namespace orlo::qt {

MemberCount::MemberCount(QWidget* parent) : QWidget(parent) {
    // The width follows the layout rather than the text, and the height stays one line.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void MemberCount::set_text(const QString& text) {
    if (text == shown) return;
    shown = text;
    update();
}

QSize MemberCount::sizeHint() const { return {fontMetrics().horizontalAdvance(shown), fontMetrics().height()}; }

void MemberCount::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, shown);
}

} // namespace orlo::qt
