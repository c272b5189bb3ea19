// MODE: channel modes (letters, key, limit), member status and bans with
// the `modenick` list for the MODE event, and the user's own modes.
#include <cstdlib>

#include "core/client.h"
#include "core/text.h"
#include "display/print.h"
#include "irc/channel_events.h"
#include "irc/event_support.h"
#include "irc/nick_list.h"
#include "irc/parser.h"
#include "irc/protection_lists.h"
#include "net/send_path.h"
#include "remote/events.h"
#include "net/connection.h"

namespace orlo {

namespace {

// Upper bound on the channel mode letters kept for one window, so a long or repeated mode string
// cannot grow it without limit.
constexpr std::size_t kMaxModeLetters = 256;
// Order of the plain letters in the shown mode string; makemode drops any letter outside this set
// other than l and k.
constexpr std::string_view kModeOrder = "spmtinaqr";

bool in(std::string_view set, char ch) { return ch != 0 && set.find(ch) != std::string_view::npos; }

// Changes are queued for the MODE event only when the lfe setting is on, with the change kind
// stored as the queued line's value.
void queue_change(Client& c, const std::string& text, int kind) {
    if (c.settings.lfe != 0) c.chan.modenick.aline(text, false, static_cast<std::uint32_t>(kind));
}

// The prefix character of a status mode letter, 0 for other letters.
char status_prefix(const ServerFeatures& f, char letter) {
    // Same position in both feature strings: with prefix_modes "ov" and prefix_chars "@+", 'v'
    // gives '+'.
    const std::size_t at = f.prefix_modes.find(letter);
    if (at != std::string::npos && at < f.prefix_chars.size()) return f.prefix_chars[at];
    // Servers that do not announce them still use these three.
    return letter == 'o' ? '@' : letter == 'v' ? '+' : letter == 'h' ? '%' : 0;
}

bool list_mode(const ServerFeatures& f, char ch) { return ch == 'b' || ch == 'e' || ch == 'I' || in(f.list_modes, ch); }

// A mode set on the channel itself: the letter joins `letters`; a key or
// limit takes its argument.
template <class NextArg>
void set_channel_mode(const ServerFeatures& f, WindowRecord& w, std::string& letters, char ch, NextArg next_arg) {
    if (letters.size() < kMaxModeLetters) letters += ch;
    // Only key and limit letters take an argument when set. An argument that is not a number gives
    // a limit of 0, which makemode then hides.
    const char* value = in(f.key_modes, ch) || in(f.limit_modes, ch) ? next_arg() : nullptr;
    if (ch == 'k') w.key = value != nullptr ? value : "";
    if (ch == 'l') w.limit = value != nullptr ? std::atoi(value) : 0;
}

// Walks a channel mode string; false when nothing needs the MODE event.
bool channel_modes(Client& c, WindowRecord& w, const ParsedLine& line) {
    const ServerFeatures& f = c.chan.features;
    const std::string channel = w.name;
    // The shown string "[+tnlk 5 pw]" yields "[+tnlk". Its bracket and plus never match a letter
    // in kModeOrder, so they do no harm.
    std::string letters = w.modes.substr(0, w.modes.find(' '));
    if (letters.size() > kMaxModeLetters) letters.resize(kMaxModeLetters);
    const std::string_view modestr = line.param(1);
    std::size_t arg = 2;
    // Each letter that needs an argument takes the next parameter in order, starting at the third.
    const auto next_arg = [&]() -> const char* {
        const char* word = line.param_at(arg);
        if (word != nullptr) ++arg;
        return word;
    };
    char sign = 0;
    for (const char ch : modestr) {
        if (ch == '+' || ch == '-') {
            sign = ch;
            continue;
        }
        if (const char prefix = status_prefix(f, ch); prefix != 0) {
            const char* nick = next_arg();
            // A letter whose argument is missing ends the walk.
            if (nick == nullptr) break;
            // The argument is still used up, so later letters keep their own arguments.
            if (sign == 0 || member_status(c, w, nick) == kNotOnChannel) continue;
            const bool op_like = prefix_status(f, prefix) == kOperator;
            (void)set_member_prefix(c, w, nick, prefix, sign == '+');
            if (sign == '+') {
                queue_change(c, nick, op_like ? kModeOpGiven : kModeVoiceGiven);
                continue;
            }
            queue_change(c, nick, op_like ? kModeOpTaken : kModeVoiceTaken);
            // Protect: when someone else removes an op-like status, the user is an operator there
            // and doprotectnick returns non-null for that nick, the remover is deopped.
            if (op_like && c.settings.protect != 0 && !irc::is_own(c, line.sender()) &&
                member_status(c, w, irc::own_nick(c)) == kOperator && doprotectnick(c, nick, channel) != nullptr)
                (void)Sendline(c, "MODE " + channel + " -o " + std::string(line.sender()) + "\n", 0);
            continue;
        }
        if (list_mode(f, ch)) {
            const char* mask = next_arg();
            if (mask == nullptr) break;
            // Other list letters only use up their mask.
            if (ch != 'b' || sign == 0) continue; // other lists leave the ban list alone
            if (sign == '-') checkunban(c, channel, mask);
            queue_change(c, mask, sign == '+' ? kModeBanSet : kModeBanRemoved);
            continue;
        }
        if (sign == 0) continue;
        if (sign == '+') {
            set_channel_mode(f, w, letters, ch, next_arg);
        } else {
            // Marking the letter '*' instead of erasing it keeps the later finds in this loop
            // simple, and makemode skips '*'. Unsetting a key uses up its argument, but unsetting
            // a limit takes none.
            if (const std::size_t at = letters.find(ch); at != std::string::npos) letters[at] = '*';
            if (in(f.key_modes, ch)) (void)next_arg();
        }
        c.chan.ismode = true;
    }
    if (c.chan.ismode) {
        makemode(w, letters);
        settitle(c, w);
    }
    // The MODE event also fires when only member or ban changes were queued.
    return c.chan.ismode || !c.chan.modenick.empty();
}

void user_modes(Client& c, std::string_view modestr) {
    std::string letters = c.server.szUmode;
    char sign = 0;
    for (const char ch : modestr) {
        if (ch == '+' || ch == '-') {
            sign = ch;
        } else if (sign == '+') {
            letters += ch;
        } else if (sign == '-') {
            if (const std::size_t at = letters.find(ch); at != std::string::npos) letters[at] = '*';
        }
    }
    std::string kept;
    for (const char ch : letters)
        if (ch != '[' && ch != ']' && ch != '+' && ch != '-' && ch != '*' && ch != ' ' && kept.find(ch) == std::string::npos)
            kept += ch;
    // Trace: "[+iw]" with "-w+x" becomes "[+i*]x" and then "[+ix]". Brackets, signs, '*', blanks
    // and repeats are all dropped.
    c.server.szUmode = "[+" + kept + "]";
    refresh_status_info(c);
}

} // namespace

void makemode(WindowRecord& w, std::string_view letters) {
    std::string set;
    for (const char ch : kModeOrder)
        if (in(letters, ch)) set += ch;
    // A limit of 0 or an empty key hides its letter.
    const bool limit = in(letters, 'l') && w.limit != 0;
    const bool key = in(letters, 'k') && !w.key.empty();
    if (limit) set += 'l';
    if (key) set += 'k';
    if (set.empty()) {
        w.modes.clear();
        return;
    }
    // Letters "tnlk" with limit 5 and key "pw" give "[+tnlk 5 pw]".
    w.modes = "[+" + set;
    if (limit) w.modes += " " + std::to_string(w.limit);
    if (key) w.modes += " " + w.key;
    w.modes += "]";
}

void store_channel_modes(Client& c, WindowRecord& w, const std::vector<std::string>& words) {
    const ServerFeatures& f = c.chan.features;
    std::string letters;
    // Cleared first, so a key or limit missing from the reply does not linger.
    w.key.clear();
    w.limit = 0;
    std::size_t arg = 1;
    const auto next_arg = [&]() -> const char* { return arg < words.size() ? words[arg++].c_str() : nullptr; };
    // Signs are skipped here, so every remaining letter is stored as set. Status and list letters
    // only use up their argument.
    for (const char ch : words.empty() ? std::string() : words.front()) {
        if (ch == '+' || ch == '-') continue;
        if (status_prefix(f, ch) != 0 || list_mode(f, ch))
            (void)next_arg();
        else
            set_channel_mode(f, w, letters, ch, next_arg);
    }
    makemode(w, letters);
    settitle(c, w);
}

void irc::mode(Client& c, const ParsedLine& line) {
    const std::string sender(line.sender());
    const std::string target(line.param(0));
    // Reset before any early return, so the state left by a previous line is never reused.
    c.chan.ismode = false;
    c.chan.modenick.freelines();
    if (target.empty() || sender.empty()) return;
    const char* event = nullptr;
    WindowRecord* out = c.status_window();
    if (chanprefix(target) != 0) {
        WindowRecord* w = find_channel(c, target);
        // A mode on a channel without an open window is neither shown nor passed to an event.
        if (w == nullptr) return;
        out = w;
        if (channel_modes(c, *w, line)) event = "MODE";
    } else if (is_own(c, target) && !line.param(1).empty()) {
        user_modes(c, line.param(1));
        event = "USERMODE";
    }
    std::string text = "*** " + sender + " sets ";
    // With smic off, every mode line goes to the status window and names its target, unless the
    // sender is that target.
    if (c.settings.smic == 0) {
        out = c.status_window();
        if (!equals_nocase(sender, target)) text += target + " ";
    }
    text += "mode:";
    // The parameters are joined up to the first empty one.
    for (std::size_t i = 1; !line.param(i).empty(); ++i) {
        text += ' ';
        text += line.param(i);
    }
    show(c, out, text, class_colour(c, "Mode text"));
    if (line.has_address()) ial_add(c, sender, line.address());
    if (event != nullptr) (void)fire_event(c, line, event);
}

} // namespace orlo
