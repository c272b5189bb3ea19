// Text identifiers: lengths, slices, searching and replacing, case,
// control codes and character codes.
#include <algorithm>
#include <string>
#include <utility>

#include "core/text.h"
#include "display/control_codes.h"
#include "script/identifier_handlers.h"
#include "script/identifier_support.h"

namespace orlo {

namespace {

// $left, $right and $str accept the number first: with a second argument
// that is not a number the two change places.
void number_second(IdentifierCall& call) {
    // Only the second argument is tested, so when both are numbers nothing moves: "$left(3,hello)"
    // becomes ("hello","3"), but "$left(12,34)" keeps "12" as the text.
    if (!is_number(call.args[1])) std::swap(call.args[0], call.args[1]);
}

// The part of `text` before, between and after each case-blind occurrence
// of `sub`, handed to `piece` (false stops) with `true` for an occurrence.
template <typename Piece>
void each_occurrence(std::string_view text, std::string_view sub, Piece piece) {
    std::size_t at = 0;
    // Searching resumes just past each occurrence, so occurrences never overlap: in "aaa" with
    // "aa" the pieces are "", "aa" and "a".
    for (std::size_t hit; (hit = find_nocase(text, sub, at)) != std::string_view::npos; at = hit + sub.size()) {
        // A piece before an occurrence at the start, or between two adjacent ones, is empty but is
        // still handed over.
        if (!piece(text.substr(at, hit - at), false)) return;
        if (!piece(text.substr(hit, sub.size()), true)) return;
    }
    (void)piece(text.substr(at), false);
}

} // namespace

// The length counts the bytes of the evaluated first argument, written in decimal.
IdentifierResult dolenid(IdentifierCall& call) {
    if (!args_present(call, 1)) return id_nothing();
    return id_value(std::to_string(call.args[0].size()));
}

namespace {

// The first (or last) N characters; nothing for N of 0 or less.
IdentifierResult slice(IdentifierCall& call, bool from_end) {
    if (!args_present(call, 2)) return id_nothing();
    number_second(call);
    const long long n = read_integer(call.args[1]);
    if (n <= 0) return id_nothing();
    const std::string& text = call.args[0];
    // The count is clamped to the text length so both substr calls stay in range: "hello" with 3
    // starts from the end at 5 - 3 = 2, giving "llo"; with 10 the whole text is kept.
    const auto keep = static_cast<std::size_t>(std::min<long long>(n, static_cast<long long>(text.size())));
    return id_value(text.substr(from_end ? text.size() - keep : 0, keep));
}

} // namespace

IdentifierResult doleftid(IdentifierCall& call) { return slice(call, false); }
IdentifierResult dorightid(IdentifierCall& call) { return slice(call, true); }

IdentifierResult domidid(IdentifierCall& call) {
    if (!args_present(call, 3)) return id_nothing();
    // The text written second: rotate it to the front.
    if (!is_number(call.args[1])) std::rotate(call.args.begin(), call.args.begin() + 1, call.args.end());
    const std::string& text = call.args[0];
    const long long start = read_integer(call.args[1]);
    const long long n = read_integer(call.args[2]);
    // The start is 1-based, and a start past the last character gives nothing rather than an empty
    // slice.
    if (start <= 0 || n <= 0 || start > static_cast<long long>(text.size())) return id_nothing();
    // substr also clamps the length at the end of the text, so "hello" from 2 for 10 gives "ello".
    return id_value(text.substr(static_cast<std::size_t>(start - 1),
                                static_cast<std::size_t>(std::min<long long>(n, static_cast<long long>(text.size())))));
}

IdentifierResult doposid(IdentifierCall& call) {
    if (!args_present(call, 2)) return id_nothing();
    // The first case-blind occurrence is reported 1-based, so a match at the very start gives 1.
    const std::size_t at = find_nocase(call.args[0], call.args[1]);
    if (at == std::string_view::npos) return id_nothing();
    return id_value(std::to_string(at + 1));
}

IdentifierResult doreplaceid(IdentifierCall& call) {
    if (!args_present(call, 3)) return id_nothing();
    const std::string& with = call.args[2];
    std::string out;
    each_occurrence(call.args[0], call.args[1], [&](std::string_view piece, bool hit) {
        if (hit) {
            // A replacement that would not fit whole ends the result there, and the text after it
            // is dropped.
            if (out.size() + with.size() > kIdValueMax) return false;
            out += with;
            return true;
        }
        // out never exceeds kIdValueMax, since replacements are added only when they fit and
        // pieces are cut to the room left, so this subtraction cannot wrap.
        const std::size_t room = kIdValueMax - out.size();
        out += cut_to(piece, room);
        // A piece that had to be cut stops the search, since nothing more fits.
        return piece.size() <= room;
    });
    return id_value(std::move(out));
}

IdentifierResult doremoveid(IdentifierCall& call) {
    if (!args_present(call, 2)) return id_nothing();
    std::string out;
    // No limit check is needed here, because the result is never longer than the argument.
    each_occurrence(call.args[0], call.args[1], [&](std::string_view piece, bool hit) {
        if (!hit) out += piece;
        return true;
    });
    return id_value(std::move(out));
}

IdentifierResult docountid(IdentifierCall& call) {
    if (!args_present(call, 2)) return id_nothing();
    std::size_t count = 0;
    each_occurrence(call.args[0], call.args[1], [&](std::string_view, bool hit) {
        // Only non-overlapping occurrences count, so "aaaa" holds "aa" twice.
        count += hit ? 1 : 0;
        return true;
    });
    return id_value(std::to_string(count));
}

IdentifierResult dostrid(IdentifierCall& call) {
    if (!args_present(call, 2)) return id_nothing();
    number_second(call);
    const std::string& text = call.args[0];
    const long long n = read_integer(call.args[1]);
    std::string out;
    // Only whole copies are added, and only while they still fit within kIdStrMax; a count of 0 or
    // less gives an empty value.
    for (long long i = 0; i < n && out.size() + text.size() <= kIdStrMax; ++i) out += text;
    return id_value(std::move(out));
}

IdentifierResult doupperid(IdentifierCall& call) {
    if (!args_present(call, 1)) return id_nothing();
    std::string text = call.args[0];
    // Only ASCII a-z change, so every other byte, including those above 127, stays as it is.
    for (char& ch : text)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return id_value(std::move(text));
}

IdentifierResult dolowerid(IdentifierCall& call) {
    if (!args_present(call, 1)) return id_nothing();
    std::string text = call.args[0];
    for (char& ch : text) ch = to_lower_ascii(ch);
    return id_value(std::move(text));
}

IdentifierResult dostripid(IdentifierCall& call) {
    if (!args_present(call, 1)) return id_nothing();
    std::string text = call.args[0];
    stripchars(text, kStripAll);
    return id_value(std::move(text));
}

IdentifierResult doascid(IdentifierCall& call) {
    if (!args_present(call, 1)) return id_nothing();
    // The first byte is read as unsigned, so bytes above 127 give 128 to 255 rather than a
    // negative code.
    return id_value(std::to_string(static_cast<unsigned char>(call.args[0].front())));
}

IdentifierResult dochrid(IdentifierCall& call) {
    if (!args_present(call, 1)) return id_nothing();
    // Codes wrap at a byte; byte 0 would end the text, so it gives nothing.
    const auto number = read_digits_held(call.args[0]);
    if (!number) return id_nothing();
    // For example, 321 gives 321 % 256 = 65, while 256 gives code 0 and so nothing.
    const auto code = static_cast<unsigned char>(*number % 256);
    if (code == 0) return id_nothing();
    return id_value(std::string(1, static_cast<char>(code)));
}

} // namespace orlo
