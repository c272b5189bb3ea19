#pragma once
// Channel and user state of the protocol handlers: the server's feature
// words, the nick-list indexes, the internal address list, the MODE
// handler's change list and the timed unban and auto-op queues.
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/line_list.h"
#include "display/window_record.h"
#include "irc/address_list.h"
#include "irc/nick_list.h"

namespace orlo {

struct WindowRecord;

// What the server's 005 reply says about nick prefixes and channel modes.
// The defaults are those of servers that send neither word.
struct ServerFeatures {
    // PREFIX "(ov)@+": mode letters and their prefix characters, highest
    // status first; prefix_modes[i] goes with prefix_chars[i].
    std::string prefix_modes = "ov";
    std::string prefix_chars = "@+";
    // CHANMODES "b,k,l,imnpst": list modes (always an argument), modes with
    // an argument both ways, modes with an argument when set, flag modes.
    std::string list_modes = "b";
    std::string key_modes = "k";
    std::string limit_modes = "l";
    std::string flag_modes = "imnpst";
    // STATUSMSG "~&@%+": prefixes that address a message to the members of a
    // channel holding that status ("%#chan").
    std::string statusmsg = "@";

    // Takes "(qaohv)~&@%+" and "beI,k,l,imnpst"; false (and no change) for
    // a malformed value.
    bool set_prefix(std::string_view value);
    bool set_chanmodes(std::string_view value);
};

// The status a prefix character gives: 3 for '~' '&' '@', 2 for '%' '+',
// 0 for a character that is not one of the server's prefixes. Other prefix
// characters of the server count as 3 when they rank above '@' or at its
// place, else 2.
int prefix_status(const ServerFeatures& f, char prefix);

// Kinds of a `modenick` node.
enum : int { kModeOpGiven = 0, kModeOpTaken = 1, kModeBanSet = 2, kModeBanRemoved = 3,
             kModeVoiceGiven = 4, kModeVoiceTaken = 5 };

struct ChannelState {
    ServerFeatures features;

    // Nick-list indexes by channel window handle; an index whose rows
    // changed behind its back is rebuilt.
    std::unordered_map<WindowHandle, NickIndex> nick_indexes;
    NickChannels nick_channels; // in step with nick_indexes
    bool nickchange = false; // a remove and re-add of the same member
    KeptRow kept;
    // During a NAMES reply: the statuses members held (nick, any case ->
    // prefixes) when they held more than one.
    std::unordered_map<std::string, std::string, NocaseHash, NocaseEqual> names_held;

    AddressList ial;

    LineList modenick;  // the changes of the last MODE line, for the MODE event
    bool ismode = false; // it changed modes other than o, v, b
    LineList popln;     // pending auto-ops: "channel nick", value = seconds
    LineList unbanln;   // pending unbans: "channel mask", value = seconds
    std::string myuserhost;
};

} // namespace orlo
