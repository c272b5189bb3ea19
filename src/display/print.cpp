#include "display/print.h"

#include "core/client.h"
#include "core/text.h"

namespace orlo {

namespace {

bool last_line_is_separator(const Client& c, const WindowRecord& w) {
    return !c.print.SP.empty() && !w.lines.empty() && equals_nocase(w.lines.back().text, c.print.SP);
}

void reset_print_settings(PrintState& p) {
    p.beep = 0;
    p.tab = 0;
    p.mw = kDefaultWrapChars;
    p.DoHL = 0;
    p.stamp = 0;
}

} // namespace

// The text goes in as one display line; wrapping, timestamps, highlighting,
// logging and activity are layered on here as the window code grows.
void Print(Client& c, WindowRecord* window, std::string_view text, int colour) {
    if (window == nullptr || text.empty()) {
        reset_print_settings(c.print);
        return;
    }
    if (!c.print.SP.empty() && equals_nocase(text, c.print.SP) && last_line_is_separator(c, *window)) {
        reset_print_settings(c.print);
        return;
    }
    c.print.lmn = c.print.lmn >= 5000 ? 1 : c.print.lmn + 1;
    window->lines.aline(std::string(text), false, static_cast<std::uint32_t>(colour));
    window->numlines = static_cast<int>(window->lines.numlines());
    if (c.receive.lpsa) ++c.receive.bpsa;
    c.ui.printed(*window, text, colour);
    reset_print_settings(c.print);
}

void PrintSP(Client& c, WindowRecord* window, int colour) {
    if (window == nullptr || c.print.SP.empty() || last_line_is_separator(c, *window)) return;
    const std::string sp = c.print.SP;
    Print(c, window, sp, colour);
}

void Pp(Client& c, WindowRecord* window, std::string_view text, int colour) {
    if (window != nullptr && window->kind == WindowKind::Status) {
        PrintSP(c, window, c.colours.INFO);
        Print(c, window, text, colour);
        PrintSP(c, window, c.colours.INFO);
        return;
    }
    Print(c, window, text, colour);
}

} // namespace orlo
