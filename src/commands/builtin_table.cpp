#include "commands/builtin_table.h"

#include <algorithm>
#include <array>

#include "commands/command_handlers.h"
#include "core/text.h"
#include "script/alias_command.h"
#include "script/var_commands.h"

namespace orlo {

namespace {

// Every built-in word, in alphabetical order. Words of subsystems that are
// not built yet are absent and go to the server like any unknown word.
constexpr std::array kBuiltins = {
    BuiltinCommand{"action", domecommand},
    BuiltinCommand{"alias", doaliascommand},
    BuiltinCommand{"aline", dolinecommand},
    BuiltinCommand{"ame", doamecommand},
    BuiltinCommand{"amsg", doamecommand},
    BuiltinCommand{"auto", doautocommand},
    BuiltinCommand{"ban", dobancommand},
    BuiltinCommand{"beep", dobeepcommand},
    BuiltinCommand{"clear", doclearcommand},
    BuiltinCommand{"clearall", doclearcommand},
    BuiltinCommand{"cline", dolinecommand},
    BuiltinCommand{"close", doclosecommand},
    BuiltinCommand{"closemsg", doclosemsgcommand},
    BuiltinCommand{"ctcp", doctcpcommand},
    BuiltinCommand{"ctcpreply", doctcpreplycommand},
    BuiltinCommand{"ctcps", doctcpscommand},
    BuiltinCommand{"debug", dodebugcommand},
    BuiltinCommand{"dec", dodeccommand},
    BuiltinCommand{"describe", dodescribecommand},
    BuiltinCommand{"dline", dolinecommand},
    BuiltinCommand{"dqwindow", dodqwindowcommand},
    BuiltinCommand{"ebeeps", doebeepscommand},
    BuiltinCommand{"echo", doechocommand},
    BuiltinCommand{"editbox", doeditboxcommand},
    BuiltinCommand{"events", doeventscommand},
    BuiltinCommand{"exit", doexitcommand},
    BuiltinCommand{"flood", dofloodcommand},
    BuiltinCommand{"flush", doflushcommand},
    BuiltinCommand{"goto", dogotocommand},
    BuiltinCommand{"halt", dohaltcommand},
    BuiltinCommand{"ignore", doignorecommand},
    BuiltinCommand{"iline", dolinecommand},
    BuiltinCommand{"inc", doinccommand},
    BuiltinCommand{"join", dojoincommand},
    BuiltinCommand{"leave", dopartcommand},
    BuiltinCommand{"load", doloadcommand},
    BuiltinCommand{"loadbuf", doloadbufcommand},
    BuiltinCommand{"log", dologcommand},
    BuiltinCommand{"me", domecommand},
    BuiltinCommand{"msg", domsgcommand},
    BuiltinCommand{"nick", donickcommand},
    BuiltinCommand{"notice", donoticecommand},
    BuiltinCommand{"omsg", doomsgcommand},
    BuiltinCommand{"onotice", doomsgcommand},
    BuiltinCommand{"part", dopartcommand},
    BuiltinCommand{"partall", dopartallcommand},
    BuiltinCommand{"pop", dopopcommand},
    BuiltinCommand{"protect", doprotectcommand},
    BuiltinCommand{"query", domsgcommand},
    BuiltinCommand{"quit", doquitcommand},
    BuiltinCommand{"quote", dorawcommand},
    BuiltinCommand{"raw", dorawcommand},
    BuiltinCommand{"remove", doremovecommand},
    BuiltinCommand{"return", doreturncommand},
    BuiltinCommand{"rline", dolinecommand},
    BuiltinCommand{"run", doruncommand},
    BuiltinCommand{"save", dosavecommand},
    BuiltinCommand{"savebuf", dosavebufcommand},
    BuiltinCommand{"say", dosaycommand},
    BuiltinCommand{"set", dosetcommand},
    BuiltinCommand{"sline", dolinecommand},
    BuiltinCommand{"strip", dostripcommand},
    BuiltinCommand{"timestamp", dotimestampcommand},
    BuiltinCommand{"titlebar", dotitlebarcommand},
    BuiltinCommand{"unload", dounloadcommand},
    BuiltinCommand{"unset", dounsetcommand},
    BuiltinCommand{"unsetall", dounsetallcommand},
    BuiltinCommand{"window", dowindowcommand},
};

constexpr bool sorted_table() {
    for (std::size_t i = 1; i < kBuiltins.size(); ++i)
        if (!(kBuiltins[i - 1].word < kBuiltins[i].word)) return false;
    return true;
}
static_assert(sorted_table(), "built-in words must stay in alphabetical order");

// Every word beginning with "timer" (timer1, timerx) is the timer command;
// the timers code puts its entry here.
constexpr const BuiltinCommand* kTimer = nullptr;

} // namespace

const BuiltinCommand* find_builtin(std::string_view word) {
    if (word.empty()) return nullptr;
    const char first = to_lower_ascii(word.front());
    if (first < 'a' || first > 'w') return nullptr;
    if (kTimer != nullptr && word.size() >= 5 && equals_nocase(word.substr(0, 5), "timer")) return kTimer;
    const auto it = std::lower_bound(kBuiltins.begin(), kBuiltins.end(), word, [](const BuiltinCommand& b, std::string_view w) {
        return compare_nocase(b.word, w) < 0;
    });
    if (it == kBuiltins.end() || !equals_nocase(it->word, word)) return nullptr;
    return &*it;
}

} // namespace orlo
