/*
 * Completes the word before the caret against nicks gathered for the window, and cycles through
 * the matches on repeated calls. complete_nick either continues the cycle recorded in
 * CompletionCycle, when the window, text and caret are exactly as the last completion left them,
 * or starts a new one: it scans back from the caret to a blank or line end and keeps the
 * candidates that have that word as a case-insensitive prefix. show_match writes the chosen nick
 * and its separator over the word, then records the resulting text and caret so the next call can
 * recognise the cycle. completion_candidates leaves out the user's own nick, sorts ignoring case
 * and keeps one of each case-insensitive duplicate.
 */
#include "input/nick_completion.h"

#include <algorithm>
#include <string_view>

#include "core/client.h"
#include "core/text.h"
#include "net/connection.h"

namespace orlo {

namespace {

// Only blanks, tabs and line ends end a word, so punctuation such as "bob," stays part of the
// matched word.
bool word_break(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; }

bool is_partner_window(const WindowRecord& w) {
    return w.kind == WindowKind::Query && (w.subkind == kSubQuery || w.subkind == kSubChat);
}

std::string_view partner_nick(const WindowRecord& w) {
    // A chat window's partner is what follows the last blank ("Chat bob" gives "bob"); a name
    // without a blank is returned whole.
    if (w.subkind == kSubChat) {
        // "Chat nick"
        const auto blank = w.name.rfind(' ');
        return blank == std::string::npos ? std::string_view(w.name) : std::string_view(w.name).substr(blank + 1);
    }
    return w.name;
}

bool continues_cycle(const CompletionCycle& s, const WindowRecord& w, const EditBuffer& edit) {
    // Any selection, caret move, edit or change of window breaks the cycle, and the next call
    // starts a new one from the word before the caret.
    return !s.matches.empty() && s.hwnd == w.hwnd && edit.sel_start == edit.sel_end && edit.sel_end == s.caret &&
           edit.text == s.text;
}

// Puts the shown match in place of [word_start, end), its separator after it.
void show_match(CompletionCycle& s, EditBuffer& edit, std::size_t end) {
    const std::string& nick = s.matches[s.shown];
    // The ": " form is used for a word at the very start of the text or just after a line break in
    // a multi-line edit line.
    const bool line_start = s.word_start == 0 || edit.text[s.word_start - 1] == '\n';
    std::string insert = nick + (line_start ? ": " : " ");
    // A blank already after the caret serves as the separator's blank.
    if (end < edit.text.size() && edit.text[end] == ' ') insert.pop_back();
    // When a cycle continues, end is the caret the last completion left, so the whole previous
    // nick and its separator are replaced.
    edit.text.replace(s.word_start, end - s.word_start, insert);
    edit.sel_start = edit.sel_end = s.word_start + insert.size();
    // The text and caret are saved so that continues_cycle can tell whether the buffer has been
    // touched since.
    s.text = edit.text;
    s.caret = edit.sel_end;
}

} // namespace

std::vector<std::string> completion_candidates(const Client& c, const WindowRecord& w) {
    std::vector<std::string> out;
    const auto add_members = [&](const WindowRecord& chan) {
        // Each member row's text is taken as it stands.
        for (const DisplayLine& row : chan.items) out.push_back(row.text);
    };
    if (w.kind == WindowKind::Channel) {
        add_members(w);
    } else if (is_partner_window(w)) {
        out.emplace_back(partner_nick(w));
    } else {
        for (const WindowRecord& other : c.windows.szch) {
            // Records with handle 0 are skipped.
            if (other.hwnd == 0) continue;
            if (other.kind == WindowKind::Channel) add_members(other);
            if (is_partner_window(other)) out.emplace_back(partner_nick(other));
        }
    }
    const std::string& own = current_nick(c);
    std::erase_if(out, [&](const std::string& nick) { return equals_nocase(nick, own); });
    // The sort is stable, so nicks that are equal ignoring case keep the order in which they were
    // gathered, and unique then keeps the first of each run. For example, "Bob" from a channel
    // followed by "bob" from a query leaves only "Bob".
    std::stable_sort(out.begin(), out.end(),
                     [](const std::string& a, const std::string& b) { return compare_nocase(a, b) < 0; });
    out.erase(std::unique(out.begin(), out.end(),
                          [](const std::string& a, const std::string& b) { return equals_nocase(a, b); }),
              out.end());
    return out;
}

bool complete_nick(const Client& c, const WindowRecord& w, EditBuffer& edit, CompletionCycle& s, bool backwards) {
    if (continues_cycle(s, w, edit)) {
        const std::size_t n = s.matches.size();
        // Adding n-1 instead of subtracting 1 avoids unsigned wrap-around: with 3 matches, going
        // backwards from 0 gives 2.
        s.shown = backwards ? (s.shown + n - 1) % n : (s.shown + 1) % n;
        show_match(s, edit, s.caret);
        return true;
    }
    // The caret is clamped so that a stale sel_end beyond the text cannot index past its end.
    const std::size_t caret = std::min(edit.sel_end, edit.text.size());
    std::size_t start = caret;
    while (start > 0 && !word_break(edit.text[start - 1])) --start;
    const std::string_view word = std::string_view(edit.text).substr(start, caret - start);
    // With no word before the caret, neither the buffer nor the cycle is touched.
    if (word.empty()) return false;
    std::vector<std::string> matches;
    for (std::string& nick : completion_candidates(c, w))
        if (has_prefix_nocase(nick, word)) matches.push_back(std::move(nick));
    if (matches.empty()) return false;
    s.hwnd = w.hwnd;
    s.word_start = start;
    s.matches = std::move(matches);
    // A new cycle started backwards shows the last match first.
    s.shown = backwards ? s.matches.size() - 1 : 0;
    // Any selection collapses to the caret, so selected text after the caret is kept and not
    // replaced.
    edit.sel_start = edit.sel_end = caret;
    show_match(s, edit, caret);
    return true;
}

} // namespace orlo
