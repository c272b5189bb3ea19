/*
 * Runs the window menu from a typed line: after ESC and a space, the first word picks the item and
 * the rest, blanks trimmed, is its argument.
 */
#include "menu_line.h"

#include "core/text.h"
#include "display/window_menu.h"
#include "display/window_record.h"

namespace orlo::cli {

bool run_menu_line(Client& c, WindowRecord& w, std::string_view line, std::FILE* err) {
    if (line.size() < 2 || line[0] != '\x1b' || line[1] != ' ') return false;
    const std::string_view rest = skip_blanks(line.substr(2));
    const std::size_t blank = rest.find(' ');
    const std::string_view word = rest.substr(0, blank);
    const std::string_view arg = blank == std::string_view::npos ? std::string_view() : skip_blanks(rest.substr(blank));
    const auto id = window_menu_item(word);
    // An unknown word and a refused command get the same message; the line counts as handled
    // either way.
    if (!id || !window_menu_command(c, w, *id, arg))
        std::fprintf(err, "orlo-cli: no menu item '%.*s' in %s\n", static_cast<int>(word.size()), word.data(),
                     w.name.c_str());
    return true;
}

} // namespace orlo::cli
