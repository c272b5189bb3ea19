// A window's buffer to and from a file. Names without a folder are taken in
// the Orlo directory. Only regular files are read: the read is non-blocking
// and refuses directories, FIFOs and devices.
#include <cstdint>
#include <string>
#include <string_view>

#include "commands/command_handlers.h"
#include "commands/command_output.h"
#include "config/text_file.h"
#include "core/client.h"
#include "display/log.h"
#include "display/print.h"
#include "platform/paths.h"

namespace orlo {

namespace {

// Windows with a buffer: the text windows and custom list windows.
WindowRecord* buffer_window(CommandArgs& a) {
    WindowRecord* w = a.c.windows.exists(a.word(1));
    if (w == nullptr || !(is_text_window(*w) || w->kind == WindowKind::CustomList)) return nullptr;
    return w;
}

void add_line(Client& c, WindowRecord& w, std::string_view line) {
    if (w.kind == WindowKind::CustomList) {
        w.items.aline(line, w.sorted != 0, static_cast<std::uint32_t>(c.colours.NORMAL));
        return;
    }
    Print(c, &w, line, c.colours.NORMAL, {.mw = 0});
}

} // namespace

// loadbuf window file: every line of the file is added to the window.
int doloadbufcommand(CommandArgs& a) {
    Client& c = a.c;
    if (!a.has(1) || !a.has(2)) return command_error(a, "* /loadbuf: insufficient parameters");
    WindowRecord* w = buffer_window(a);
    if (w == nullptr) return command_error(a, "* /loadbuf: invalid window");
    const std::string file = a.from(2);
    const FileRead read = read_text_file(join_path(c.paths.szPATH, file));
    if (!read.exists || !read.error.empty()) return command_error(a, "* /loadbuf: unable to open \"" + file + "\"");

    const WindowHandle hwnd = w->hwnd;
    std::string_view rest = read.content;
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Printing may run hooks that close windows: stop if this one went.
        w = c.windows.findhwnd(hwnd);
        if (w == nullptr) return kRunDone;
        add_line(c, *w, line);
    }
    if (w->kind == WindowKind::CustomList) c.ui.items_changed(*w);
    return kRunDone;
}

// savebuf window file: the buffer is appended to the file.
int dosavebufcommand(CommandArgs& a) {
    Client& c = a.c;
    if (!a.has(1) || !a.has(2)) return command_error(a, "* /savebuf: insufficient parameters");
    WindowRecord* w = buffer_window(a);
    if (w == nullptr) return command_error(a, "* /savebuf: invalid window specified");
    const std::string file = a.from(2);
    const std::string path = join_path(c.paths.szPATH, file);
    if (!write_buffer(c, *w, path)) return command_error(a, "* /savebuf: error opening file " + file);
    if (!a.quiet) Pp(c, a.window(), "*** " + w->name + " buffer saved to file [" + path + "]", c.colours.INFO);
    return kRunDone;
}

} // namespace orlo
