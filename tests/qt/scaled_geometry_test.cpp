// With QT_SCALE_FACTOR=2 child-window geometry stays in device-independent
// pixels: a placement is stored as the window's own coordinates (not the
// doubled device pixels), and one stored for a larger frame or a smaller
// scale is brought inside the frame's area.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include "display/window_choices.h"
#include "gui_fixture.h"

using namespace orlo;

class ScaledGeometryTest : public QObject {
    Q_OBJECT
private slots:
    void stored_geometry_is_device_independent();
    void stored_geometry_too_large_for_the_frame_fits();
    void windows_placed_before_the_frame_shows_fit_it();
};

namespace {

QString outside(const QRect& got, const QRect& area) {
    return QStringLiteral("%1,%2 %3x%4 outside %5x%6")
        .arg(got.x())
        .arg(got.y())
        .arg(got.width())
        .arg(got.height())
        .arg(area.width())
        .arg(area.height());
}

} // namespace

void ScaledGeometryTest::stored_geometry_is_device_independent() {
    ManualClock clock;
    test::GuiClient g(clock);
    QCOMPARE(g.frame.devicePixelRatio(), 2.0);
    WindowRecord& chan = g.open("#small", WindowKind::Channel);
    QMdiSubWindow* sub = g.frame.child_frame(chan.hwnd);
    sub->setGeometry(12, 8, 260, 180);
    test::GuiClient::settle();
    QCOMPARE(chan.placement.left, 12);
    QCOMPARE(chan.placement.width, 260);
    QCOMPARE(chan.placement.height, 180);
    savepos(g.c, chan, {});
    QVERIFY(g.c.profile.gpps("windows", "#small", "", g.c.paths.szINI).rfind("12,260,8,180,", 0) == 0);
}

void ScaledGeometryTest::stored_geometry_too_large_for_the_frame_fits() {
    ManualClock clock;
    test::GuiClient g(clock);
    g.frame.resize(420, 320);
    test::GuiClient::settle();
    // Saved by a session at scale 1 on a large frame.
    QVERIFY(g.c.profile.wpps("windows", "#big", "300,900,200,700,0,1,0", g.c.paths.szINI));
    WindowRecord& chan = g.open("#big", WindowKind::Channel);
    test::GuiClient::settle();
    const QRect area = g.frame.area()->viewport()->rect();
    const QRect got = g.frame.child_frame(chan.hwnd)->geometry();
    QVERIFY2(area.contains(got), qPrintable(outside(got, area)));
    // The record follows what is shown.
    QCOMPARE(chan.placement.width, got.width());
}

// Windows made at start-up are placed before the frame shows, for the
// frame's size then; the frame then comes up smaller (its saved size, or a
// larger scale factor): once it shows, every child lies inside its area.
void ScaledGeometryTest::windows_placed_before_the_frame_shows_fit_it() {
    ManualClock clock;
    test::GuiClient g(clock);
    g.frame.hide();
    g.frame.resize(1000, 800);
    test::GuiClient::settle();
    QVERIFY(g.c.profile.wpps("windows", "#wide", "150,760,120,560,0,1,0", g.c.paths.szINI));
    WindowRecord& chan = g.open("#wide", WindowKind::Channel);
    g.frame.resize(480, 360);
    g.frame.show();
    test::GuiClient::settle();
    const QRect area = g.frame.area()->viewport()->rect();
    for (QMdiSubWindow* sub : g.frame.area()->subWindowList())
        QVERIFY2(sub->isMinimized() || area.contains(sub->geometry()), qPrintable(outside(sub->geometry(), area)));
    QCOMPARE(chan.placement.width, g.frame.child_frame(chan.hwnd)->geometry().width());
}

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ScaledGeometryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "scaled_geometry_test.moc"
