/*
 * Recognises comment lines and counts the depth of word-level braces, which markalias uses to find
 * multi-line alias bodies.
 */
#include "script/script_hooks.h"

#include "core/text.h"

namespace orlo {

bool is_comment_line(std::string_view line) {
    const auto start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) return false;
    line.remove_prefix(start);
    if (line.front() == ';') return true;
    // "rem" counts as a comment only as a whole word, in any case: "REM x" is a comment, "remark"
    // is not.
    return line.size() >= 3 && equals_nocase(line.substr(0, 3), "rem") && (line.size() == 3 || line[3] == ' ');
}

// A brace counts only when a blank or the end of the line follows it. "{" also needs a blank, ':'
// or the line start before it, and "}" needs a blank or the line start: "a { b }" nets 0, "x:{"
// adds 1, "{x" adds nothing.
int countbrackets(std::string_view line, int depth) {
    if (is_comment_line(line)) return depth;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (ch != '{' && ch != '}') continue;
        const bool ends_word = i + 1 == line.size() || line[i + 1] == ' ';
        if (!ends_word) continue;
        const char before = i == 0 ? ' ' : line[i - 1];
        if (ch == '{' && (before == ' ' || before == ':')) ++depth;
        if (ch == '}' && before == ' ') --depth;
    }
    return depth;
}

} // namespace orlo
