// The operators of a comparison.
#include <array>

#include "commands/command_output.h"
#include "core/client.h"
#include "core/text.h"
#include "irc/masks.h"
#include "irc/nick_list.h"
#include "irc/protection_lists.h"
#include "script/calc_number.h"
#include "script/conditions.h"

namespace orlo {

namespace {

std::string lower(std::string_view text) {
    // ASCII-only lower-casing, so the list lookups and "isin" ignore case.
    std::string out(text);
    for (char& ch : out) ch = to_lower_ascii(ch);
    return out;
}

bool is_letter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// Whether the value counts as false on its own.
bool is_false_value(std::string_view value) {
    // Only these exact forms are false: "0.0" or "00" count as true.
    return equals_nocase(value, "$null") || equals_nocase(value, "$false") || value == "0";
}

WindowRecord* channel_window(Client& c, std::string_view name) {
    WindowRecord* w = c.windows.exists(name);
    // A window of that name that is not a channel counts as no channel.
    return w != nullptr && w->kind == WindowKind::Channel ? w : nullptr;
}

int status_in(Client& c, std::string_view nick, std::string_view channel) {
    WindowRecord* w = channel_window(c, channel);
    // With no such channel window, the nick counts as not on the channel.
    return w != nullptr ? member_status(c, *w, nick) : kNotOnChannel;
}

bool ignored(Client& c, std::string_view who, std::string_view type) {
    const std::string address = lower(who);
    if (!type.empty()) return doignore(c, address, type) != nullptr;
    // The loop reads the list as entries that each begin with a comma. Each round drops the comma,
    // takes the text up to the next comma as a type, and stops at the first type under which the
    // address is ignored.
    std::string_view types = kAllIgnoreTypes;
    while (!types.empty()) {
        types.remove_prefix(1); // the ","
        const std::string_view t = types.substr(0, types.find(','));
        if (doignore(c, address, t) != nullptr) return true;
        types.remove_prefix(t.size());
    }
    return false;
}

// L isnum N, N-M, N- or -M; an empty bound stands for L itself.
bool in_range(std::string_view left, std::string_view range) {
    // A non-numeric left operand is never in range.
    if (!isfloat(left)) return false;
    const double value = read_number(left);
    const auto dash = range.find('-');
    if (dash == std::string_view::npos) return value == read_number(range);
    const std::string_view low = range.substr(0, dash);
    const std::string_view high = range.substr(dash + 1);
    // Traced with 5: range "3-" gives 3 <= 5 <= 5, true; "-4" gives 5 <= 5 and 5 <= 4, false;
    // "3-7" is true; "5" alone is an exact match.
    return (low.empty() ? value : read_number(low)) <= value && value <= (high.empty() ? value : read_number(high));
}

bool divides(std::string_view left, std::string_view right) {
    // The zero check comes before compare, so "0 // x" is false rather than reaching fmod with a
    // zero divisor. For "4 // 12", fmod(12, 4) = 0, so it is true.
    return isfloat(left) && read_number(left) != 0 && compare(left, right, 1) == 1;
}

// The operators that test the left operand alone when there is no right
// one; a "$null" left operand is false for them before anything else.
constexpr std::array kOneOperand = {"isauto", "ischan", "isignore", "isletter", "isnum", "isnotify", "isprotect"};

bool one_operand(std::string_view op) {
    for (std::string_view o : kOneOperand)
        if (equals_nocase(op, o)) return true;
    return false;
}

// The one-operand operators, with the right operand when given (ischan and
// isnotify never read it).
bool one_operand_test(Client& c, std::string_view op, std::string_view l, const std::string* r) {
    // A channel as the right operand switches isauto and isprotect to that channel's list instead
    // of the general one.
    const bool channel = r != nullptr && is_channel_name(*r);
    if (equals_nocase(op, "ischan")) return channel_window(c, l) != nullptr;
    // No notify list is kept: nobody is on it.
    if (equals_nocase(op, "isnotify")) return false;
    if (equals_nocase(op, "isauto")) return (channel ? doopnick(c, lower(l), *r) : findop(c, lower(l))) != nullptr;
    if (equals_nocase(op, "isprotect")) return (channel ? doprotectnick(c, l, *r) : findprotect(c, l)) != nullptr;
    if (equals_nocase(op, "isignore")) return ignored(c, l, r != nullptr ? std::string_view(*r) : "");
    if (equals_nocase(op, "isletter"))
        return !l.empty() && is_letter(l.front()) && (r == nullptr || r->find(l.front()) != std::string::npos);
    return r == nullptr ? isfloat(l) : in_range(l, *r); // isnum
}

} // namespace

// Reads "left op right" from the front of the tokens and sets `consumed` to the number of tokens
// the comparison used (0 to 3), so the caller can go on after them. A single token is true unless
// it is a false value.
int evaluateif(Client& c, const std::vector<std::string>& tokens, std::size_t& consumed, std::string& op) {
    consumed = 0;
    op.clear();
    if (tokens.empty()) return kIfInvalid;
    const std::string& l = tokens[0];
    consumed = 1;
    if (tokens.size() == 1) return is_false_value(l) ? kIfFalse : kIfTrue;
    op = tokens[1];
    consumed = 2;
    std::string_view o = op;
    // A leading "!" inverts the result, but only where `result` is used; a "!" with nothing after
    // it is invalid.
    const bool negate = o.front() == '!';
    if (negate) o.remove_prefix(1);
    if (o.empty()) return kIfInvalid;
    const auto result = [negate](bool value) { return value != negate ? kIfTrue : kIfFalse; };
    const std::string* r = tokens.size() > 2 ? &tokens[2] : nullptr;

    if (one_operand(o)) {
        // ischan and isnotify do not take a third token, so they leave it for the caller.
        if (r != nullptr && !equals_nocase(o, "ischan") && !equals_nocase(o, "isnotify")) consumed = 3;
        if (equals_nocase(l, "$null")) return result(false);
        return result(one_operand_test(c, o, l, r));
    }
    if (r == nullptr) return kIfInvalid;
    consumed = 3;
    // The relational and divisibility operators ignore a "!".
    if (o.front() == '=') return result(compare(l, *r, 0) == 1);
    if (o == ">") return compare(l, *r, 0) == 2 ? kIfTrue : kIfFalse;
    if (o == ">=") return compare(l, *r, 0) != 0 ? kIfTrue : kIfFalse;
    // "<" holds when compare returns 0, meaning left is less than right.
    if (o == "<") return compare(l, *r, 0) == 0 ? kIfTrue : kIfFalse;
    if (o == "<=") return compare(l, *r, 0) != 2 ? kIfTrue : kIfFalse;
    if (o == "//") return divides(l, *r) ? kIfTrue : kIfFalse;
    // The source literal is two backslashes: it is true when left does not divide right.
    if (o == "\\\\") return divides(l, *r) ? kIfFalse : kIfTrue;
    // Case-insensitive substring test: "# isin #&" is true.
    if (equals_nocase(o, "isin")) return result(lower(*r).find(lower(l)) != std::string::npos);
    if (equals_nocase(o, "iswm")) return result(findmatch(l, *r));
    if (equals_nocase(o, "ison")) return result(status_in(c, l, *r) != kNotOnChannel);
    if (equals_nocase(o, "isop")) return result(status_in(c, l, *r) == kOperator);
    if (equals_nocase(o, "isvo")) return result(status_in(c, l, *r) == kVoiced);
    // An identifier that stood as the operator and gave nothing.
    if (o.front() == '$' && equals_nocase(l, "$null")) return result(false);
    return kIfUnknown;
}

} // namespace orlo
