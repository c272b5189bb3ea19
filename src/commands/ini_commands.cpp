// writeini, remini and flushini: scripts' own settings files, through the
// same cached documents as the settings file; changes reach the disk when
// flushed (flushini, or the store's next flush of that file).
#include <string>

#include "commands/command_handlers.h"
#include "commands/command_output.h"
#include "config/file_paths.h"
#include "core/client.h"
#include "core/text.h"
#include "display/print.h"

namespace orlo {

namespace {

std::string ini_path(const Client& c, const std::string& name) { return fullpath(c.paths, name); }

int report_write(CommandArgs& a, const std::string& path, const WriteResult& r) {
    if (r.ok()) return kRunDone;
    return command_error(a, "* /" + std::string(a.name()) + ": unable to write \"" + path + "\" (" + r.error + ")");
}

} // namespace

int dowriteinicommand(CommandArgs& a) {
    Client& c = a.c;
    const bool remove = equals_nocase(a.name(), "remini");
    if (remove ? !a.has(2) : !a.has(4))
        return command_error(a, "* /" + std::string(a.name()) + ": insufficient parameters");
    const std::string path = ini_path(c, a.words[1]);
    std::optional<std::string_view> key;
    if (a.has(3)) key = a.words[3];
    std::string value;
    if (!remove) value = a.from(4);
    const bool written = remove ? c.profile.wpps(a.words[2], key, std::nullopt, path)
                                : c.profile.wpps(a.words[2], key, std::string_view(value), path);
    if (!written) return command_error(a, "* /" + std::string(a.name()) + ": unable to write \"" + path + "\"");
    return report_write(a, path, c.profile.flush(path));
}

int doflushinicommand(CommandArgs& a) {
    if (!a.has(1)) return command_error(a, "* /flushini: insufficient parameters");
    const std::string path = ini_path(a.c, a.words[1]);
    return report_write(a, path, a.c.profile.flush(path));
}

} // namespace orlo
