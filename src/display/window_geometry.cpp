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
    w.scrollpos = std::max(w.scrollpos, 0);
    c.ui.scroll_changed(w);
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
