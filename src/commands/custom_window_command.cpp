// window [-switches] @name [x y [w h]] [/popupfile] [font words [size]]:
// creates a custom text or list window, or changes an open one.
#include <cstdlib>
#include <optional>
#include <string>

#include "commands/command_handlers.h"
#include "commands/command_output.h"
#include "core/client.h"
#include "core/text.h"
#include "display/window_events.h"
#include "display/window_fonts.h"
#include "display/window_geometry.h"
#include "display/window_maker.h"

namespace orlo {

namespace {

bool is_integer(std::string_view w) {
    if (!w.empty() && (w.front() == '-' || w.front() == '+')) w.remove_prefix(1);
    if (w.empty() || w.size() > 6) return false;
    for (char ch : w)
        if (ch < '0' || ch > '9') return false;
    return true;
}

struct WindowRequest {
    CustomWindowParams params;
    int numbers = 0;       // how many of left, top, width, height were given
    std::string popupfile; // the "/file" word, without its "/"
    std::string font_face;
    std::optional<int> font_size;
};

// Switch letters into the request; false for an unknown letter.
bool take_switches(std::string_view sw, CustomWindowParams& p) {
    if (sw.size() < 2) return false;
    for (char ch : sw.substr(1)) {
        switch (to_lower_ascii(ch)) {
        case 'd': p.desktop = true; break;
        case 'e': p.edit = true; break;
        case 'l': p.list = true; break;
        case 'n': p.minimised = true; break;
        case 'o': p.ontop = true; break;
        case 's': p.sorted = true; break;
        case 'x': p.maximised = true; break;
        default: return false;
        }
    }
    return true;
}

// The words after the name; false when they do not fit the pattern.
bool take_rest(const CommandArgs& a, std::size_t i, WindowRequest& r) {
    int values[4] = {};
    while (r.numbers < 4 && is_integer(a.word(i))) values[r.numbers++] = std::atoi(a.words[i++].c_str());
    if (r.numbers == 1 || r.numbers == 3) return false;
    if (r.numbers >= 2) {
        r.params.placement.left = values[0];
        r.params.placement.top = values[1];
    }
    if (r.numbers == 4) {
        r.params.placement.width = values[2];
        r.params.placement.height = values[3];
    }
    if (!a.word(i).empty() && a.word(i).front() == '/') r.popupfile = a.words[i++].substr(1);
    std::size_t end = a.words.size();
    if (end > i && is_integer(a.word(end - 1))) r.font_size = std::atoi(a.words[--end].c_str());
    for (; i < end; ++i) r.font_face += (r.font_face.empty() ? "" : " ") + a.words[i];
    // A size alone names no font.
    return !(r.font_size && r.font_face.empty());
}

// The font goes to the window and, as the custom windows' font, to the
// settings file.
void apply_font(Client& c, WindowRecord& w, const WindowRequest& r) {
    if (r.font_face.empty()) return;
    const FontChoice font{r.font_face, r.font_size.value_or(w.fontsize)};
    set_window_font(c, w, font);
    store_font(c, font_key(w), font);
}

// An open custom window takes the new place, frame, on-top and show state;
// its kind, edit line and sorting stay as they were made.
void change_window(Client& c, WindowRecord& w, const WindowRequest& r) {
    if (r.params.desktop) setmdi(c, w, 0);
    if (r.numbers >= 2) {
        WindowPlacement p = w.placement;
        p.left = r.params.placement.left;
        p.top = r.params.placement.top;
        if (r.numbers == 4) {
            p.width = r.params.placement.width;
            p.height = r.params.placement.height;
        }
        w.placement = p;
        c.ui.placement_changed(w);
    }
    if (r.params.ontop && !w.ontop) {
        w.ontop = true;
        c.ui.frame_changed(w);
    }
    if (r.params.minimised) c.ui.show(w, ShowState::Minimised, false);
    else if (r.params.maximised) c.ui.show(w, ShowState::Maximised, true);
}

} // namespace

int dowindowcommand(CommandArgs& a) {
    Client& c = a.c;
    WindowRequest r;
    std::size_t i = 1;
    if (!a.word(i).empty() && a.word(i).front() == '-') {
        if (!take_switches(a.word(i), r.params)) return command_error(a, "* /window: invalid parameters");
        ++i;
    }
    if (!a.has(i)) return command_error(a, "* /window: insufficient parameters");
    const std::string name = a.words[i++];
    if (name.size() < 2 || name.front() != '@' || !take_rest(a, i, r))
        return command_error(a, "* /window: invalid parameters");

    if (WindowRecord* open = c.windows.exists(name)) {
        change_window(c, *open, r);
        apply_font(c, *open, r);
        return kRunDone;
    }
    c.windows.custom = r.params;
    const WindowHandle h =
        MakeNewWindow(c, name, r.params.list ? WindowKind::CustomList : WindowKind::CustomText, 0);
    c.windows.custom = {};
    // MakeNewWindow reported a failure already.
    if (h == 0) return kRunError;
    if (WindowRecord* made = c.windows.findhwnd(h)) apply_font(c, *made, r);
    return kRunDone;
}

} // namespace orlo
