// Command words of features this program does not have. They answer with
// a message naming the feature instead of reaching the server as raw text
// (where "/dcc send bob f" would become a DCC line to the server).
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "commands/command_handlers.h"
#include "commands/command_output.h"
#include "core/text.h"

namespace orlo {

namespace {

// Pairs a command word with the feature named in the reply.
struct Unavailable {
    std::string_view word;
    std::string_view feature;
};

// Searched from start to end with case ignored, so the order of entries does not affect the
// result.
constexpr std::array kUnavailable = {
    Unavailable{"auser", "the user list"},      Unavailable{"creq", "DCC"},
    Unavailable{"dcc", "DCC"},                  Unavailable{"dccserver", "DCC"},
    Unavailable{"dde", "DDE"},                  Unavailable{"ddeserver", "DDE"},
    Unavailable{"disable", "remote groups"},    Unavailable{"dlevel", "the user list"},
    Unavailable{"dns", "DNS look-up"},          Unavailable{"enable", "remote groups"},
    Unavailable{"finger", "finger"},            Unavailable{"font", "setting a font by command"},
    Unavailable{"fsend", "DCC"},                Unavailable{"fserve", "the file server"},
    Unavailable{"groups", "remote groups"},     Unavailable{"guser", "the user list"},
    Unavailable{"identd", "the ident server"},  Unavailable{"notify", "the notify list"},
    Unavailable{"pdcc", "DCC"},                 Unavailable{"play", "playing text files"},
    Unavailable{"rlevel", "the user list"},     Unavailable{"ruser", "the user list"},
    Unavailable{"sound", "sound requests"},     Unavailable{"speak", "speech"},
    Unavailable{"splay", "playing sounds"},     Unavailable{"sreq", "DCC"},
    Unavailable{"ulist", "the user list"},
    Unavailable{"url", "the URL catcher"},      Unavailable{"wavplay", "playing sounds"},
    Unavailable{"write", "writing text files"},
};

// A word missing from the table gets "this feature", so a command word routed here without an
// entry still gets an answer.
std::string_view feature_of(std::string_view word) {
    const auto it = std::find_if(kUnavailable.begin(), kUnavailable.end(),
                                 [&](const Unavailable& u) { return equals_nocase(u.word, word); });
    return it != kUnavailable.end() ? it->feature : "this feature";
}

} // namespace

int dounavailablecommand(CommandArgs& a) {
    const std::string_view feature = feature_of(a.name());
    // The reply names the command word as called and its feature; for "play", the feature given is
    // playing text files.
    return command_error(a, "* /" + std::string(a.name()) + ": not supported in Orlo (" + std::string(feature) + ")");
}

} // namespace orlo
