/*
 * Implements the alias command and helpers that load, unload and call alias files. doaliascommand
 * finds existing definitions of the name one at a time through findalias and removes them, then
 * appends the new definition to the chosen file. Each edit calls markalias and sets the file's
 * modified flag. The load and unload helpers call savealiases afterwards.
 */
#include "script/alias_command.h"

#include "commands/command_output.h"
#include "commands/dispatcher.h"
#include "config/file_paths.h"
#include "config/text_file.h"
#include "core/client.h"
#include "display/print.h"
#include "script/alias_lookup.h"
#include "script/script_hooks.h"

namespace orlo {

namespace {

// A definition whose body opens a block over several lines.
bool is_block_definition(const AliasFile& file, std::size_t line) {
    // Leading spaces and slashes are skipped, and the body starts at the first blank: "/greet {
    // echo hi" gives " { echo hi", which is a block when countbrackets of it is positive.
    std::string_view text = file.lines[line]->text;
    const auto start = text.find_first_not_of(" /");
    text.remove_prefix(start == std::string_view::npos ? text.size() : start);
    const auto blank = text.find(' ');
    return blank != std::string_view::npos && countbrackets(text.substr(blank), 0) > 0;
}

} // namespace

int doaliascommand(CommandArgs& a) {
    Client& c = a.c;
    if (!a.has(1)) return command_error(a, "* /alias: insufficient parameters");
    std::size_t i = 1;
    AliasFile* target = nullptr;
    // A first word containing a dot names the file, as in "alias my.als greet echo hi", and the
    // definition name moves to the second word.
    const bool named = a.word(1).find('.') != std::string_view::npos;
    if (named) {
        target = getaaddr(c, a.word(1));
        if (target == nullptr) return command_error(a, "* /alias: no such file \"" + std::string(a.word(1)) + "\"");
        i = 2;
        if (!a.has(i)) return command_error(a, "* /alias: insufficient parameters");
    }
    std::string name(a.word(i));
    if (!name.empty() && name.front() == '/') name.erase(0, 1);
    if (name.empty()) return command_error(a, "* /alias: insufficient parameters");

    bool removed = false;
    bool blocked = false;
    // The search restarts after every erase because erasing shifts later line indexes. It ends
    // when no definition is left or a block definition is met; block definitions are never
    // removed.
    for (;;) {
        AliasFile* in = nullptr;
        std::string found;
        const auto match = findalias(c, name, found, &in);
        if (!match) break;
        if (is_block_definition(*match->file, match->line)) {
            blocked = true;
            break;
        }
        // With no named file, a replacement goes to the file of the first definition removed.
        if (!removed && !named) target = match->file;
        match->file->lines.erase(match->file->lines.begin() + static_cast<std::ptrdiff_t>(match->line));
        markalias(*match->file);
        match->file->modified = true;
        removed = true;
    }

    const std::string commands = a.from(i + 1);
    const std::string quoted = "\"" + name + "\"";
    // With no commands the call is a removal, and its message depends on whether anything was
    // removed or a block definition stopped it.
    if (commands.empty()) {
        if (blocked) return command_error(a, "* /alias: unable to remove " + quoted + " alias");
        if (!removed) return command_error(a, "* /alias: " + quoted + " alias doesn't exist");
        if (!a.quiet) Pp(c, a.window(), "* Removed " + quoted + " alias", c.colours.INFO);
        return kRunDone;
    }
    // A new alias with no named file and no removed definition goes to the first loaded alias
    // file.
    if (target == nullptr && !c.aliases.files.empty()) target = &c.aliases.files.front();
    if (target == nullptr) return command_error(a, "* /alias: error adding " + quoted + " alias");
    target->lines.push_back(std::make_unique<AliasLine>(AliasLine{name + " " + commands}));
    markalias(*target);
    target->modified = true;
    if (!a.quiet) Pp(c, a.window(), std::string(removed ? "* Replaced " : "* Added ") + quoted + " alias", c.colours.INFO);
    return kRunDone;
}

int load_alias_file(CommandArgs& a, std::string_view file) {
    Client& c = a.c;
    const std::string path = fullpath(c.paths, file);
    if (!file_exists(path) || loadalias(c, path) == nullptr)
        return command_error(a, "* /load: unable to open \"" + std::string(file) + "\"");
    (void)savealiases(c, false);
    if (!a.quiet) Pp(c, a.window(), "*** Loaded aliases \"" + path + "\"", c.colours.INFO);
    return kRunDone;
}

int unload_alias_file(CommandArgs& a, std::string_view file) {
    Client& c = a.c;
    AliasFile* f = getaaddr(c, file);
    // The name is tried as given, then as a full path.
    if (f == nullptr) f = getaaddr(c, fullpath(c.paths, file));
    if (f == nullptr) return command_error(a, "* /unload: no such file \"" + std::string(file) + "\"");
    // The path is copied first so the message does not read f after unloadalias.
    const std::string path = f->path;
    (void)unloadalias(c, *f);
    (void)savealiases(c, false);
    if (!a.quiet) Pp(c, a.window(), "*** Unloaded alias file \"" + path + "\"", c.colours.INFO);
    return kRunDone;
}

int call(Client& c, WindowHandle hwnd, const AliasFile& file, std::size_t line, std::string_view params) {
    const std::vector<std::string> body = alias_body_lines(file, line);
    // An empty body runs nothing and counts as done.
    if (body.empty()) return kRunDone;
    return ndocommand(c, hwnd, body, params, 1, 0);
}

} // namespace orlo
