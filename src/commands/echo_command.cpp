// Text into a window: `echo` prints it, `editbox` puts it in the edit line.
#include <cstdlib>

#include "commands/command_handlers.h"
#include "commands/command_output.h"
#include "core/client.h"
#include "display/colours.h"
#include "display/print.h"

namespace orlo {

namespace {

bool is_number(std::string_view w) {
    if (!w.empty() && w.front() == '-') w.remove_prefix(1);
    if (w.empty()) return false;
    for (char ch : w)
        if (ch < '0' || ch > '9') return false;
    return true;
}

struct WindowChoice {
    WindowRecord* window = nullptr;
    std::size_t text_from = 0; // the word the text begins at
    std::string error;         // why no window could be chosen
};

// The window word at `i`: -s status, -a active, =nick a DCC chat, or an open
// window's name; any other word begins the text and keeps the current window.
WindowChoice choose_window(CommandArgs& a, std::size_t i, std::string_view command) {
    Client& c = a.c;
    const std::string_view w = a.word(i);
    if (w == "-s") return {c.status_window(), i + 1, {}};
    if (w == "-a") {
        WindowRecord* active = c.windows.findhwnd(c.windows.CActive);
        return {active != nullptr ? active : c.status_window(), i + 1, {}};
    }
    if (!w.empty() && w.front() == '=') {
        // No DCC chat is ever open: every chat nick is unknown.
        const std::string why = w.size() == 1 ? "no nick specified" : "no such nick";
        return {nullptr, i, "* /" + std::string(command) + ": " + why};
    }
    if (WindowRecord* named = c.windows.exists(w)) return {named, i + 1, {}};
    return {a.window(), i, {}};
}

} // namespace

int doechocommand(CommandArgs& a) {
    Client& c = a.c;
    if (a.words.size() < 2) return kRunDone;
    int colour = c.colours.NORMAL;
    std::size_t i = 1;
    if (is_number(a.word(1))) {
        const long n = std::strtol(a.words[1].c_str(), nullptr, 10);
        colour = n < 0 ? 0 : static_cast<int>(n % numcolors);
        i = 2;
    }
    const WindowChoice choice = choose_window(a, i, "echo");
    if (!choice.error.empty()) return command_error(a, choice.error);
    const std::string text = a.from(choice.text_from);
    if (text.empty()) return command_error(a, "* /echo: insufficient parameters");
    WindowRecord* w = choice.window;
    if (w == nullptr || !is_text_window(*w)) w = c.status_window();
    Print(c, w, text, colour, {.mw = 0});
    return kRunDone;
}

int doeditboxcommand(CommandArgs& a) {
    const WindowChoice choice = choose_window(a, 1, "editbox");
    if (!choice.error.empty()) return command_error(a, choice.error);
    const std::string text = a.from(choice.text_from);
    if (text.empty()) return command_error(a, "* /editbox: insufficient parameters");
    if (choice.window == nullptr || !choice.window->has_edit)
        return command_error(a, "* /editbox: invalid window specified");
    a.c.ui.edit_text_changed(*choice.window, text);
    return kRunDone;
}

} // namespace orlo
