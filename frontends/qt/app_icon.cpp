/*
 * Draws the program icon at four sizes on transparent pixmaps, as a blue rounded square with a
 * white ring, and puts all four into one icon.
 */
#include "app_icon.h"

#include <QPainter>
#include <QPixmap>

namespace orlo::qt {

QIcon app_icon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0x2a, 0x5d, 0xa8));
        p.setPen(Qt::NoPen);
        // Corners and pen scale with the size: at 32 pixels the corner radius is 6.4 and the ring
        // is 4 pixels wide.
        p.drawRoundedRect(QRectF(0, 0, size, size), size / 5.0, size / 5.0);
        p.setPen(QPen(Qt::white, size / 8.0));
        p.setBrush(Qt::NoBrush);
        const double inset = size * 0.25;
        p.drawEllipse(QRectF(inset, inset, size - 2 * inset, size - 2 * inset));
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace orlo::qt
