#pragma once
// PRIVMSG and NOTICE: what other users say, where it is shown, and the hand-
// offs to CTCP, sound requests and nick completion.
#include <functional>
#include <string>
#include <string_view>

namespace orlo {

struct Client;
struct ParsedLine;
struct WindowRecord;

struct MessageHooks {
    // A CTCP request inside a PRIVMSG line (text begins with 0x01, ignore
    // list already applied); window is the query or channel it belongs to,
    // or null. Unset: the request is dropped.
    std::function<void(Client&, const ParsedLine& line, WindowRecord* window)> doctcp;
    // A "!nick file" sound request; true when it was taken.
    std::function<bool(Client&, WindowRecord* window, std::string_view nick, std::string_view text)> dolfwmg;
    // A nick that messaged the user: offered to the edit line's nick
    // completion.
    std::function<void(Client&, std::string_view nick)> add_completion_nick;
    // The address book's hold on a CTCP reply (fillabctcp): true when it
    // took the text.
    std::function<bool(Client&, std::string_view text)> fillabctcp;

    // Every seam by name, for the check that the wiring left none empty.
    template <class Visit>
    void visit_seams(Visit&& visit) const {
        visit("doctcp", bool(doctcp));
        visit("dolfwmg", bool(dolfwmg));
        visit("add_completion_nick", bool(add_completion_nick));
        visit("fillabctcp", bool(fillabctcp));
    }
};
static_assert(sizeof(MessageHooks) == 4 * sizeof(std::function<void()>), "name each seam in visit_seams");

// The handlers of the command words.
void privmsg(Client& c, const ParsedLine& line);
void notice(Client& c, const ParsedLine& line);

} // namespace orlo
