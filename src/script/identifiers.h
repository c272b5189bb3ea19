#pragma once
// The built-in identifiers: the names the evaluator tries, in their matching
// order, and the handlers behind them. A name without a handler is still
// recognised (so it never falls through to a custom identifier) and yields
// nothing.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "display/window_record.h"

namespace orlo {

struct Client;
struct CommandRun;

// How an identifier takes its arguments.
enum class IdArgs : std::uint8_t {
    None,           // "$me": no arguments
    Fixed,          // "$left(": exactly `count` arguments in parentheses
    Any,            // any number of at least one, in parentheses
    FollowingWords, // "$read": the words that follow it in the command
};

struct IdentifierCall {
    Client& c;
    CommandRun* run = nullptr;  // null when evaluating outside a command run
    WindowHandle hwnd = 0;      // the window the command runs in
    bool remote_event = false;  // a remote event script is running
    // Evaluated arguments as their tokens read: an empty value reads "$null".
    std::vector<std::string> args{};
    // For argument identifiers: what follows the closing ")" when it begins
    // with "." (without the dot), e.g. "topic" in "$chan(1).topic".
    std::string_view property{};
    // For identifiers without arguments: the token's text after the name
    // ("1-" in "$parm1-"). An entry with drop_rest reads it itself.
    std::string_view rest{};
};

struct IdentifierResult {
    bool error = false;    // stop the command; `text` is the message ("* ..."), if any
    std::string text;      // the value (empty = no value)
    std::size_t consumed = 0; // FollowingWords: how many following words were used
};

using IdentifierHandler = IdentifierResult (*)(IdentifierCall&);

struct IdentifierEntry {
    std::string_view name; // without "$" and "(": "left", "me"
    IdArgs args = IdArgs::None;
    int count = 0;         // for IdArgs::Fixed
    bool alone = false;    // must stand alone in its token ("$lf", "$port")
    bool drop_rest = false; // text after the name is dropped ("$null", "$true")
    IdentifierHandler handler = nullptr; // null: the name yields nothing
};

// The first catalogue entry that `text` (a token after its "$") begins with,
// case ignored, in the catalogue's order for the first letter; an entry
// taking parentheses matches only when "(" follows its name. Null for a
// custom identifier (an alias).
const IdentifierEntry* match_identifier(std::string_view text);

// True for an argument that stands for an empty value.
inline bool is_null_arg(std::string_view arg) { return arg.empty() || arg == "$null"; }

} // namespace orlo
