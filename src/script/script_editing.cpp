/*
 * Converts between the editor's plain text and the stored lines of an alias file or of the
 * variables remote file. Each setter first normalises the text with text_lines and compares its
 * newline-joined form with the current text, so an unchanged edit leaves the modified flag alone.
 * Variables are not copied line by line: the file is cleared and each valid line goes through
 * setvar, so keys and the line length cut apply as they do for /set.
 */
#include "script/script_editing.h"

#include <vector>

#include "core/client.h"
#include "core/line_list.h"
#include "core/text.h"
#include "remote/remote_file.h"
#include "script/alias_files.h"
#include "script/variables.h"

namespace orlo {

namespace {

// The lines of edited text, trailing blank lines dropped.
std::vector<std::string> text_lines(std::string_view text) {
    std::vector<std::string> lines = split_lines(text, line_text_max);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

} // namespace

std::string alias_text(const AliasFile& file) {
    std::string out;
    for (const auto& line : file.lines) out += line->text + "\n";
    return out;
}

void set_alias_text(AliasFile& file, std::string_view text) {
    std::vector<std::string> lines = text_lines(text);
    // Both sides end every line with "\n", so trailing blank lines or a missing final newline
    // never count as a change.
    if (joined(lines) == alias_text(file)) return;
    set_alias_lines(file, std::move(lines));
    file.modified = true;
}

std::string variables_text(const Client& c) {
    const RemoteFile* file = getrid(c.remote, kRemoteVariables);
    if (file == nullptr) return {};
    std::string out;
    for (const auto& line : file->lines) out += line.text + "\n";
    return out;
}

bool set_variables_text(Client& c, std::string_view text) {
    RemoteFile* file = getrid(c.remote, kRemoteVariables);
    if (file == nullptr) return false;
    // An unchanged text still reports success, and nothing is cleared.
    if (joined(text_lines(text)) == variables_text(c)) return true;
    file->lines.freelines();
    file->modified = true;
    for (const std::string& line : text_lines(text)) {
        const std::string_view rest = skip_blanks(line);
        const std::size_t blank = rest.find(' ');
        // A line needs "%" plus at least one more character and a blank; "%x" alone or "hello
        // world" is skipped.
        if (rest.size() < 2 || rest.front() != '%' || blank == std::string_view::npos) continue;
        const std::string_view name = rest.substr(0, blank);
        const std::string_view value = skip_blanks(rest.substr(blank));
        // After clearing, getvar only finds names added earlier in this loop, so the first line of
        // a name wins: "%a 1" then "%a 2" keeps 1.
        if (value.empty() || getvar(c, name)) continue;
        (void)setvar(c, nullptr, name, value, false, kSetModeSet, false);
    }
    return true;
}

} // namespace orlo
