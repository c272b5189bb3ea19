#include "switch_bar.h"

#include <QStyle>

#include "core/client.h"
#include "qt_text.h"

namespace orlo::qt {

namespace {

// Palette entries of the tab colours: red for new text, blue for
// highlighted text.
constexpr int kNewTextColour = 4;
constexpr int kHighlightColour = 12;
// Fixed-width tabs hold this many average characters: most channel and
// nick names fit whole.
constexpr int kFixedTabChars = 12;

} // namespace

QString tab_text(const WindowRecord& w) {
    if (w.kind == WindowKind::Status) return QStringLiteral("Status");
    return to_qstring(w.name);
}

bool has_tab(const Client& c, const WindowRecord& w) {
    const bool dcc = w.kind == WindowKind::Transfer ||
                     (w.kind == WindowKind::Query && (w.subkind == kSubChat || w.subkind == kSubFserve));
    return !dcc || c.settings.tabdccs != 0;
}

QColor activity_colour(Client& c, int activity, const QColor& plain) {
    if (activity == 1) return palette_colour(c.palette, kNewTextColour);
    if (activity >= 2) return palette_colour(c.palette, kHighlightColour);
    return plain;
}

SwitchBar::SwitchBar(QWidget* parent) : QTabBar(parent) {
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideRight);
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        if (!syncing && index >= 0) emit window_chosen(handle_at(index));
    });
}

WindowHandle SwitchBar::handle_at(int index) const { return tabData(index).value<WindowHandle>(); }

int SwitchBar::index_of(WindowHandle hwnd) const {
    for (int i = 0; i < count(); ++i)
        if (handle_at(i) == hwnd) return i;
    return -1;
}

void SwitchBar::set_fixed_width(bool on) {
    if (on == fixed) return;
    fixed = on;
    setElideMode(elideMode()); // lays the tabs out again with the new sizes
}

QSize SwitchBar::tabSizeHint(int index) const {
    const QSize text_sized = QTabBar::tabSizeHint(index);
    if (!fixed) return text_sized;
    const int padding = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, this);
    return {fontMetrics().averageCharWidth() * kFixedTabChars + padding, text_sized.height()};
}

// Fixed tabs do not shrink when the bar is full; the scroll buttons show.
QSize SwitchBar::minimumTabSizeHint(int index) const {
    return fixed ? tabSizeHint(index) : QTabBar::minimumTabSizeHint(index);
}

void SwitchBar::sync(Client& c) {
    set_fixed_width(c.settings.fwb != 0);
    syncing = true;
    int index = 0;
    const QColor plain = palette().color(QPalette::WindowText);
    for (const WindowRecord& w : c.windows.szch) {
        if (w.hwnd == 0 || !has_tab(c, w)) continue;
        // Tabs of closed windows before this one go.
        while (index < count() && c.windows.findhwnd(handle_at(index)) == nullptr) removeTab(index);
        if (index >= count() || handle_at(index) != w.hwnd) {
            const int at = index_of(w.hwnd);
            if (at >= 0)
                moveTab(at, index);
            else
                insertTab(index, tab_text(w)), setTabData(index, QVariant::fromValue<WindowHandle>(w.hwnd));
        }
        // Setting a tab's text lays the bar out and elides every tab again:
        // only for a text or colour that changed.
        if (const QString text = tab_text(w); tabText(index) != text) setTabText(index, text);
        if (const QColor colour = activity_colour(c, w.activity, plain); tabTextColor(index) != colour)
            setTabTextColor(index, colour);
        ++index;
    }
    while (count() > index) removeTab(count() - 1);
    const int active = index_of(c.windows.CActive);
    if (active >= 0) setCurrentIndex(active);
    syncing = false;
}

} // namespace orlo::qt
