/*
 * Maps a typed command word to its handler. A constexpr array of word and handler pairs is checked
 * at compile time to be in strictly ascending order, and find_builtin searches it by binary
 * search, ignoring ASCII case. Words beginning with "timer" are caught before the search and all
 * go to one separate timer entry. Callers get a pointer into static storage that lives as long as
 * the program, or null.
 */
#include "commands/builtin_table.h"

#include <algorithm>
#include <array>

#include "commands/command_handlers.h"
#include "core/text.h"
#include "script/alias_command.h"
#include "script/var_commands.h"

namespace orlo {

namespace {

// Every built-in word, in alphabetical order. Words of features this
// program lacks answer with a message rather than go to the server.
constexpr std::array kBuiltins = {
    BuiltinCommand{"abook", douwhocommand},
    BuiltinCommand{"action", domecommand},
    BuiltinCommand{"alias", doaliascommand},
    BuiltinCommand{"aline", dolinecommand},
    BuiltinCommand{"ame", doamecommand},
    BuiltinCommand{"amsg", doamecommand},
    BuiltinCommand{"auser", dounavailablecommand},
    BuiltinCommand{"auto", doautocommand},
    BuiltinCommand{"ban", dobancommand},
    BuiltinCommand{"beep", dobeepcommand},
    BuiltinCommand{"channel", dochannelcommand},
    BuiltinCommand{"clear", doclearcommand},
    BuiltinCommand{"clearall", doclearcommand},
    BuiltinCommand{"cline", dolinecommand},
    BuiltinCommand{"clipboard", doclipboardcommand},
    BuiltinCommand{"close", doclosecommand},
    BuiltinCommand{"closemsg", doclosemsgcommand},
    BuiltinCommand{"creq", dounavailablecommand},
    BuiltinCommand{"ctcp", doctcpcommand},
    BuiltinCommand{"ctcpreply", doctcpreplycommand},
    BuiltinCommand{"ctcps", doctcpscommand},
    BuiltinCommand{"dcc", dounavailablecommand},
    BuiltinCommand{"dccserver", dounavailablecommand},
    BuiltinCommand{"dde", dounavailablecommand},
    BuiltinCommand{"ddeserver", dounavailablecommand},
    BuiltinCommand{"debug", dodebugcommand},
    BuiltinCommand{"dec", dodeccommand},
    BuiltinCommand{"describe", dodescribecommand},
    BuiltinCommand{"disable", dounavailablecommand},
    BuiltinCommand{"disconnect", dodisconnectcommand},
    BuiltinCommand{"dlevel", dounavailablecommand},
    BuiltinCommand{"dline", dolinecommand},
    BuiltinCommand{"dns", dounavailablecommand},
    BuiltinCommand{"dqwindow", dodqwindowcommand},
    BuiltinCommand{"ebeeps", doebeepscommand},
    BuiltinCommand{"echo", doechocommand},
    BuiltinCommand{"editbox", doeditboxcommand},
    BuiltinCommand{"enable", dounavailablecommand},
    BuiltinCommand{"events", doeventscommand},
    BuiltinCommand{"exit", doexitcommand},
    BuiltinCommand{"finger", dounavailablecommand},
    BuiltinCommand{"flood", dofloodcommand},
    BuiltinCommand{"flush", doflushcommand},
    BuiltinCommand{"flushini", doflushinicommand},
    BuiltinCommand{"font", dounavailablecommand},
    BuiltinCommand{"fsend", dounavailablecommand},
    BuiltinCommand{"fserve", dounavailablecommand},
    BuiltinCommand{"goto", dogotocommand},
    BuiltinCommand{"groups", dounavailablecommand},
    BuiltinCommand{"guser", dounavailablecommand},
    BuiltinCommand{"halt", dohaltcommand},
    BuiltinCommand{"help", dohelpcommand},
    BuiltinCommand{"ial", doialcommand},
    BuiltinCommand{"identd", dounavailablecommand},
    BuiltinCommand{"ignore", doignorecommand},
    BuiltinCommand{"iline", dolinecommand},
    BuiltinCommand{"inc", doinccommand},
    BuiltinCommand{"join", dojoincommand},
    BuiltinCommand{"leave", dopartcommand},
    BuiltinCommand{"list", dolistcommand},
    BuiltinCommand{"load", doloadcommand},
    BuiltinCommand{"loadbuf", doloadbufcommand},
    BuiltinCommand{"log", dologcommand},
    BuiltinCommand{"me", domecommand},
    BuiltinCommand{"msg", domsgcommand},
    BuiltinCommand{"nick", donickcommand},
    BuiltinCommand{"notice", donoticecommand},
    BuiltinCommand{"notify", dounavailablecommand},
    BuiltinCommand{"omsg", doomsgcommand},
    BuiltinCommand{"onotice", doomsgcommand},
    BuiltinCommand{"part", dopartcommand},
    BuiltinCommand{"partall", dopartallcommand},
    BuiltinCommand{"pdcc", dounavailablecommand},
    BuiltinCommand{"perform", doperformcommand},
    BuiltinCommand{"play", dounavailablecommand},
    BuiltinCommand{"pop", dopopcommand},
    BuiltinCommand{"protect", doprotectcommand},
    BuiltinCommand{"query", domsgcommand},
    BuiltinCommand{"quit", doquitcommand},
    BuiltinCommand{"quote", dorawcommand},
    BuiltinCommand{"raw", dorawcommand},
    BuiltinCommand{"remini", dowriteinicommand},
    BuiltinCommand{"remote", doremotecommand},
    BuiltinCommand{"remove", doremovecommand},
    BuiltinCommand{"return", doreturncommand},
    BuiltinCommand{"rlevel", dounavailablecommand},
    BuiltinCommand{"rline", dolinecommand},
    BuiltinCommand{"run", doruncommand},
    BuiltinCommand{"ruser", dounavailablecommand},
    BuiltinCommand{"save", dosavecommand},
    BuiltinCommand{"savebuf", dosavebufcommand},
    BuiltinCommand{"say", dosaycommand},
    BuiltinCommand{"server", doservercommand},
    BuiltinCommand{"set", dosetcommand},
    BuiltinCommand{"sline", dolinecommand},
    BuiltinCommand{"sound", dounavailablecommand},
    BuiltinCommand{"speak", dounavailablecommand},
    BuiltinCommand{"splay", dounavailablecommand},
    BuiltinCommand{"sreq", dounavailablecommand},
    BuiltinCommand{"strip", dostripcommand},
    BuiltinCommand{"timestamp", dotimestampcommand},
    BuiltinCommand{"titlebar", dotitlebarcommand},
    BuiltinCommand{"ulist", dounavailablecommand},
    BuiltinCommand{"unload", dounloadcommand},
    BuiltinCommand{"unset", dounsetcommand},
    BuiltinCommand{"unsetall", dounsetallcommand},
    BuiltinCommand{"url", dounavailablecommand},
    BuiltinCommand{"uwho", douwhocommand},
    BuiltinCommand{"wavplay", dounavailablecommand},
    BuiltinCommand{"window", dowindowcommand},
    BuiltinCommand{"winhelp", dohelpcommand},
    BuiltinCommand{"write", dounavailablecommand},
    BuiltinCommand{"writeini", dowriteinicommand},
};

// Compares neighbours with string_view's plain byte-wise <, so a duplicate word fails the strict
// order too. This order only agrees with the case-blind search while every word is lower case. A
// prefix sorts first, so "clear" comes before "clearall".
constexpr bool sorted_table() {
    for (std::size_t i = 1; i < kBuiltins.size(); ++i)
        if (!(kBuiltins[i - 1].word < kBuiltins[i].word)) return false;
    return true;
}
// Without this check, an entry added out of place would make lower_bound miss words with no error.
static_assert(sorted_table(), "built-in words must stay in alphabetical order");

// Every word beginning with "timer" (timer1, timers) is the timer command.
constexpr BuiltinCommand kTimerCommand{"timer", dotimercommand};
// Keeping the timer entry outside the array means the timer word needs no place in the sorted
// table. find_builtin returns this address for every word with the timer prefix.
constexpr const BuiltinCommand* kTimer = &kTimerCommand;

} // namespace

const BuiltinCommand* find_builtin(std::string_view word) {
    // An empty word returns null before front() is read.
    if (word.empty()) return nullptr;
    const char first = to_lower_ascii(word.front());
    // Every word in the table, and "timer", starts with a letter from 'a' to 'w'. A word starting
    // with a digit or 'x' is therefore rejected without a search. The letter is folded first, so
    // "JOIN" passes.
    if (first < 'a' || first > 'w') return nullptr;
    // The prefix test runs before the search, so "timer1", "TIMERS" and "timeroff" all return
    // kTimer. "time" is too short and "timestamp" starts with "times", so both go on to the table.
    if (word.size() >= 5 && equals_nocase(word.substr(0, 5), "timer")) return kTimer;
    // The comparator takes an entry and the searched word, so lower_bound returns the first entry
    // not less than the word when case is ignored.
    const auto it = std::lower_bound(kBuiltins.begin(), kBuiltins.end(), word, [](const BuiltinCommand& b, std::string_view w) {
        return compare_nocase(b.word, w) < 0;
    });
    // lower_bound only gives a position, so an exact match must still be checked. For example,
    // "clea" lands on "clear" and is rejected here.
    if (it == kBuiltins.end() || !equals_nocase(it->word, word)) return nullptr;
    return &*it;
}

} // namespace orlo
