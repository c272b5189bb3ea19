#include "display/window_geometry.h"

#include <algorithm>

#include "core/client.h"

namespace orlo {

TextArea GetRect(const WindowRecord& w) {
    TextArea area{w.text_width, w.text_height};
    if (w.minimised() || w.text_width <= 0) area.width = w.restorewidth;
    return area;
}

void SetupScroll(Client& c, WindowRecord& w, int mode) {
    int max = w.numlines - 1;
    if (w.kind == WindowKind::LinksList && w.lineheight > 0) max = w.numlines - GetRect(w).height / w.lineheight;
    w.scrollmax = std::max(max, 0);
    if (mode == 1 || w.scrollpos > w.scrollmax) w.scrollpos = w.scrollmax;
    w.scrollpos = std::max(w.scrollpos, lowest_scrollpos(w));
    c.ui.scroll_changed(w);
}

int lowest_scrollpos(const WindowRecord& w) {
    const int height = GetRect(w).height;
    if (w.kind == WindowKind::LinksList || height <= 0) return 0;
    const int lh = std::max(w.lineheight, 1);
    if (static_cast<long long>(w.numlines) * lh <= height) return w.scrollmax;
    // The painting walk fills `rows` rows from the top when scrolled back to
    // the oldest line (the last one cut by the area's edge); at scrollmax it
    // fills them from the bottom, so a text one partial row too long still
    // has a position for each.
    const int rows = (height + lh - 1) / lh;
    return std::clamp(std::min(rows - 1, w.scrollmax - 1), 0, w.scrollmax);
}

void setlbW(Client& c, WindowRecord& w) {
    w.lbwidth = w.kind == WindowKind::Channel ? c.ui.text_width(w, "WIWIWIWIWW", false) + c.ui.scrollbar_width() + 3 : 0;
}

WindowPlacement fit_placement(const WindowPlacement& p, int area_width, int area_height) {
    WindowPlacement out = p;
    const auto fit = [](int& pos, int& size, int area) {
        if (pos == kUnsetPos || size == kUnsetPos || area <= 0) return;
        size = std::min(size, area);
        pos = std::clamp(pos, 0, area - size);
    };
    fit(out.left, out.width, area_width);
    fit(out.top, out.height, area_height);
    return out;
}

void load_font_metrics(Client& c, WindowRecord& w) {
    const FontMetrics m = c.ui.font_metrics(w);
    w.charwidth = m.charwidth;
    w.lineheight = m.lineheight;
    w.overhang = m.overhang;
    setlbW(c, w);
}

} // namespace orlo
