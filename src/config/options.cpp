/*
 * Describes every field of the six packed [Options] lines in one table, and drives defaults,
 * parsing, formatting and value names from it. Each OptionField binds a key name to a Settings
 * member through a pointer to member. Its place in its array is its position in the packed line,
 * so the same loops fill, read and write every field. Loading pulls n0..n5 from a ProfileStore
 * with gpps, parses each line with parse_option_line, then lets apply_option_rules settle fields
 * that depend on each other. Saving formats the lines, stores them with wpps and flushes the file.
 */
#include "config/options.h"

#include <algorithm>
#include <array>
#include <limits>

#include "config/packed_line.h"
#include "config/profile.h"
#include "core/text.h"

namespace orlo {

namespace {

// Where a control shows it, a field's label is that control's text; its
// meaning says what the client does with the value.
constexpr OptionField n0_fields[] = {
    {"cosu", &Settings::cosu, 0, "Connect to the server at start-up", "Connect on start-up"},
    {"sua", &Settings::sua, 1, "Join, part and invite lines show the user's address"},
    {"bom", &Settings::bom, 0, "Every channel window beeps at new text while it is not active (as its own Beeping does)",
     "Beep on channel messages"},
    {"idisplay", &Settings::idisplay, 0, "The status window shows each ident request and reply"},
    {"highlight", &Settings::highlight, 0, "Messages holding a word of [Text] highlight are highlighted, as those naming you always are"},
    {"notify", &Settings::notify, 0, "The notify list is polled once logged on"},
    {"ddedelay", &Settings::ddedelay, 200, "Milliseconds between two queued IPC requests to other programs", nullptr,
     nullptr, 0, INT_MAX},
    {"rcwk", &Settings::rcwk, 0, "Rejoin a channel at once when someone else kicks you from it"},
    {"caok", &Settings::caok, 0, "Saying something in a channel or query while away sends AWAY (ends the away status)"},
    {"ignore", &Settings::ignore, 0, "The ignore list ([Ignore]) is in force; adding an entry turns it on"},
    {"fwb", &Settings::fwb, 1, "Switch-bar tabs share one width", "Switch bar buttons of one width"},
    {"lastafile", &Settings::lastafile, 0, "Index in [afiles] of the alias file last open in the editor"},
    {"doop", &Settings::doop, 0, "The auto-op list ([AutoOp]) is in force; adding an entry turns it on"},
    {"protect", &Settings::protect, 0, "The protect list ([Protect]) is in force; adding an entry turns it on"},
    {"sad", &Settings::sad, 0, "An incoming DCC send offer", "Incoming file",
     "show the get dialog|get the file automatically|ignore it"},
    {"gfsrm", &Settings::gfsrm, 0, "A file got automatically has its transfer window minimised",
     "Minimise the transfer window when getting automatically"},
    {"bsc", &Settings::bsc, 1, "Beep when a DCC send completes", "Beep when a send completes"},
    {"das", &Settings::das, 0, "An incoming DCC chat offer", "Incoming chat",
     "show the chat dialog|accept it automatically|ignore it"},
    {"perform", &Settings::perform, 0, "Run the [Perform] commands after logon; an empty list turns this off on load"},
    {"accrm", &Settings::accrm, 0, "A chat accepted automatically has its window minimised",
     "Minimise the chat window when accepting automatically"},
    {"psize", &Settings::psize, 512, "Bytes of one DCC send packet", "Send packet size (bytes)", nullptr, 512, 4096},
    {"udmw", &Settings::udmw, 0, "A private message from a nick without a query window goes to the one message window"},
    {"pom", &Settings::pom, 1, "Your own messages are echoed as <nick> text (off: > text)"},
    {"lastpfile", &Settings::lastpfile, 0, "Kind of popup menu last open in the popup editor"},
    {"bgc", &Settings::bgc, 0, "Beep when a DCC get completes", "Beep when a get completes"},
    {"bcc", &Settings::bcc, 0, "Beep when a DCC chat closes", "Beep when a chat closes"},
};

// The order of these entries is the order of the fields in n1, so moving, inserting or removing
// one shifts every later value read from existing files. Bounds clamp on load: delay is held to
// 0..5000, so a stored 9000 reads back as 5000 and a stored -3 as 0.
constexpr OptionField n1_fields[] = {
    {"times", &Settings::times, 5, "Beeps of a beep sequence (disconnect and invite sounds, /beep without a count)",
     "Beeps per sequence", nullptr, 0, INT_MAX},
    {"delay", &Settings::delay, 50, "Milliseconds between the beeps of a sequence", "Delay between beeps (ms)", nullptr, 0,
     5000},
    {"olt", &Settings::olt, 0, "The online timer counts the time connected (status title, $online)"},
    {"oltc", &Settings::oltc, 0, "The online timer at a new connection", nullptr,
     "starts again from 0|keeps counting"},
    {"olth", &Settings::olth, 0, "Online timer: hours counted"},
    {"oltm", &Settings::oltm, 0, "Online timer: minutes counted; 60 or more on load resets hours, minutes and seconds"},
    {"olts", &Settings::olts, 0, "Online timer: seconds counted; 60 or more on load resets hours, minutes and seconds"},
    {"mleb", &Settings::mleb, 0, "Channel and query windows have a two-line edit box; Enter sends only at its end",
     "Multi-line edit box"},
    {"lastrfile", &Settings::lastrfile, 0, "Index in [rfiles] of the remote file last open in the editor"},
    {"bod", &Settings::bod, 1, "Sound when the connection is lost (with eeb)", nullptr,
     "none|a beep sequence|the [Waves] disconnect sound"},
    {"smotd", &Settings::smotd, 0, "Leave the message of the day out at logon", "Skip the message of the day"},
    {"aglh", &Settings::aglh, 1, "Look the local host name up again at every connect; turns agip on",
     "Look up the local host name"},
    {"autolc", &Settings::autolc, 0, "Log a channel window from when it opens, unless its [logging] entry says off",
     "Log channel windows"},
    {"autolqc", &Settings::autolqc, 0, "Log a query or chat window from when it opens, unless its [logging] entry says off",
     "Log query and chat windows"},
    {"boq", &Settings::boq, 1, "Sound for a new query or a DCC chat offer (with eeb)", nullptr,
     "none|a beep|the [Waves] query sound"},
    {"bon", &Settings::bon, 1, "Sound for a notice (with eeb)", nullptr, "none|a beep|the [Waves] notice sound"},
    {"sqoc", &Settings::sqoc, 1, "A quit shows in each channel window the user was in", "Show quits in channels"},
    {"iqw", &Settings::iqw, 1, "A query window opened by someone's message starts minimised",
     "Open query windows minimised"},
    {"woq", &Settings::woq, 0, "Send WHOIS for the sender when a message opens a query window",
     "Whois when a query opens"},
    {"lfwmg", &Settings::lfwmg, 0, "Answer \"!nick file\" sound-file requests for your nick by DCC send"},
    {"bmwb", &Settings::bmwb, 1, "Beep when text arrives in a window scrolled back from its newest line",
     "Beep on messages while scrolled back"},
    {"boi", &Settings::boi, 1, "Sound for an invitation (with eeb)", nullptr,
     "none|a beep sequence|the [Waves] invite sound"},
    {"nfpm", &Settings::nfpm, 1, "\"!nick file.wav\" (or .mid) typed in a channel where nick is goes to nick privately"},
    {"aarrange", &Settings::aarrange, 0, "Minimised windows line up along the bottom of the frame by themselves",
     "Auto-a&rrange minimised windows"},
    {"mgets", &Settings::mgets, 5, "Most DCC gets from one user at once"},
};

// Fields of n2 in packed order. tod2, tod3, msgs and mfs carry lower bounds only: a stored tod2 of
// 3 loads as 5 and a msgs of 0 loads as 1. Entries that give no bounds keep INT_MIN..INT_MAX and
// take any int unchanged.
constexpr OptionField n2_fields[] = {
    {"accw", &Settings::accw, 0, "A DCC chat window closes by itself when the chat ends"},
    {"pusd", &Settings::pusd, 1, "Open the setup dialog at start-up when not connecting then",
     "&Show the setup dialog at start-up"},
    {"minget", &Settings::minget, 0, "The DCC get dialog's Minimise choice, kept for the next offer"},
    {"bos", &Settings::bos, 1, "Sound for an incoming DCC send offer (with eeb)", nullptr,
     "none|a beep|the [Waves] send sound"},
    {"ipmethod", &Settings::ipmethod, 0, "Where the local address comes from", "Find the local address from the server",
     "the local host name's look-up|the server connection"},
    {"lfr", &Settings::lfr, 1, "Raw (numeric) event lines of remote files run (/raw on|off, /remote)"},
    {"lfc", &Settings::lfc, 1, "CTCP event lines of remote files run (/ctcps on|off, /remote)"},
    {"rdl", &Settings::rdl, 1, "User level of an address that matches no entry of the user list ($dlevel)"},
    {"acascade", &Settings::acascade, 0, "Cascade the frame's windows whenever one opens inside it",
     "Auto-ca&scade new windows"},
    {"tod", &Settings::tod, 60, "Seconds before an unanswered DCC get or chat offer dialog counts as Cancel",
     "Get and chat offers (seconds)"},
    {"tod2", &Settings::tod2, 120, "Seconds without progress before a DCC send or get times out",
     "Stalled transfers (seconds)", nullptr, 5, INT_MAX},
    {"acgw", &Settings::acgw, 0, "A DCC get window closes by itself when the transfer ends"},
    {"acsw", &Settings::acsw, 0, "A DCC send window closes by itself when the transfer ends"},
    {"lfe", &Settings::lfe, 1, "Event lines of remote files run (on JOIN, on TEXT...; /events on|off, /remote)"},
    {"linksbox", &Settings::linksbox, 1, "The links window lists the servers in a list box instead of as text"},
    {"osnnw", &Settings::osnnw, 0, "Notify messages show only in the notify window"},
    {"bohw", &Settings::bohw, 0, "Beep at once when a line is highlighted", "Beep on highlighted lines"},
    {"fshow", &Settings::fshow, 1, "The status window shows each finger server query"},
    {"ajpf", &Settings::ajpf, 0, "Short join, part and quit lines (\"*** Joins: nick\")", "Short join, part and quit lines"},
    {"tod3", &Settings::tod3, 120, "Idle seconds before a file-server connection is closed (warned 30 seconds before)",
     "Idle file-server connections (seconds)", nullptr, 5, INT_MAX},
    {"msgs", &Settings::msgs, 20, "Most DCC sends started by scripts at once; more requests from others are refused",
     nullptr, nullptr, 1, INT_MAX},
    {"mfs", &Settings::mfs, 10, "Most file-server connections at once", nullptr, nullptr, 1, INT_MAX},
};

// Fields of n3 in packed order. sutwa replaces rather than clamps: a stored 9 loads as its
// fallback 1, where clamping would give 3; a stored 2 stays 2.
constexpr OptionField n3_fields[] = {
    {"sbbs", &Settings::sbbs, 500, "Lines a window keeps in its scroll-back (at least 200)", "Scroll-back buffer (lines)"},
    {"ekmw", &Settings::ekmw, 0, "Escape minimises the active window"},
    {"anqu", &Settings::anqu, 0, "URL list: entries marked \"?\" go to the top"},
    {"dopttab", &Settings::dopttab, 0, "Page last shown in the DCC options dialog"},
    {"rcod", &Settings::rcod, 0,
     "Keep connecting again, with growing waits, when a logged-on connection is lost, then rejoin the open channels",
     "Reconnect and rejoin the channels when the connection is lost"},
    {"minsend", &Settings::minsend, 0, "DCC send windows open minimised"},
    {"raod", &Settings::raod, 1, "An auto-op waits a random 4 to 10 seconds instead of going out at once"},
    {"tbar", &Settings::tbar, 1, "Show the toolbar"},
    {"ttips", &Settings::ttips, 1, "Show the toolbar's tooltips"},
    {"fsend", &Settings::fsend, 0, "DCC sends let one packet go ahead of the acknowledgements (fast send)"},
    {"ajcoi", &Settings::ajcoi, 0, "Join a channel when invited to it", "Join a channel when invited"},
    {"agip", &Settings::agip, 1, "Look the local address up again at every connect (forced on by aglh)"},
    {"eeml", &Settings::eeml, 0, "Catch the e-mail addresses in messages into the URL list"},
    {"eurl", &Settings::eurl, 0, "Catch the URLs in printed text into the URL list"},
    {"unw", &Settings::unw, 0, "A URL opens in a new browser window"},
    {"anw", &Settings::anw, 0, "Bring the browser to the front when it opens a URL"},
    {"sutwa", &Settings::sutwa, 3,
     "What the URL list sends for an entry: 1 its address, 2 its description, 3 both (others read as 1)", nullptr,
     nullptr, 1, 3, true, 1},
    {"daqu", &Settings::daqu, 1, "URL list: entries marked \"?\" are deleted on exit"},
    {"esounds", &Settings::esounds, 0, "Play the sounds other users request (CTCP SOUND)"},
    {"insr", &Settings::insr, 1, "A requested sound is skipped while another sound plays"},
    {"dwse", &Settings::dwse, 0, "Say so (or fire NOSOUND) when a requested sound file is missing"},
    {"uedit", &Settings::uedit, 0, "A double-click in the address book list", nullptr, "edits the entry|views it"},
    {"mil", &Settings::mil, 0, "Keep the internal address list of users seen (IAL; /ial on|off)"},
    {"snaw", &Settings::snaw, 0, "Notify messages show in the active window too"},
    {"sjpc", &Settings::sjpc, 1, "Join and part lines go to the channel window (off: the status window)",
     "Show joins and parts in channels"},
    {"siaw", &Settings::siaw, 1, "Invitations show in the active channel or query window (off: the status window)",
     "Show invites in the active window"},
    {"aref", &Settings::aref, 0, "A file got automatically that exists already", nullptr, "ask|resume it|overwrite it"},
    {"optiontab", &Settings::optiontab, 0, "Page last shown in the options dialog"},
    {"fident", &Settings::fident, 0, "Start the finger server at start-up"},
};

// Fields of n4 in packed order. None here carries bounds, so held_in_range returns each stored
// value as it is; bp still ends up 1, as apply_option_rules sets it after the lines are read.
constexpr OptionField n4_fields[] = {
    {"timdelay", &Settings::timdelay, 800, "Milliseconds before a toolbar tooltip shows"},
    {"boqm", &Settings::boqm, 0, "Every query window beeps at new text while it is not active (as its own Beeping does)",
     "Beep on query messages"},
    {"fillspaces", &Settings::fillspaces, 1, "Spaces in an offered DCC file name become \"_\" (off: the name is quoted)"},
    {"smic", &Settings::smic, 1, "A channel's mode changes show in its window (off: the status window)",
     "Show mode changes in channels"},
    {"sqaw", &Settings::sqaw, 0, "A message from a nick without a query window shows in the active channel window",
     "Show queries in the active window"},
    {"listmin", &Settings::listmin, 3, "Channels list: fewest users of a channel listed", "Mi&nimum users"},
    {"listmax", &Settings::listmax, 999, "Channels list: most users of a channel listed", "Ma&ximum users"},
    {"matchtext", &Settings::matchtext, 0, "Channels list: the words are looked for in the topics too",
     "Search the &topics for the words too"},
    {"exclude", &Settings::exclude, 0, "Channels list: hide the channels that match the criteria"},
    {"invmode", &Settings::invmode, 0, "Set invisible mode (+i) at the end of logon", "Set invisible mode on connect"},
    {"hnanc", &Settings::hnanc, 1, "Channels list: leave out channels whose name starts with a symbol after its prefix",
     "&Hide channels whose name starts with a symbol"},
    {"tse", &Settings::tse, 0, "Timestamp the lines of every window (/timestamp on|off)", "Timestamp events"},
    {"bp", &Settings::bp, 1, "Menu bar popup in use; always 1 after loading"},
    {"totop", &Settings::totop, 0, "Move the server to the top of the server list on connect"},
    {"rtc", &Settings::rtc, 0, "Retry a connection attempt that fails or times out", "Retry a failed connection"},
    {"rtct", &Settings::rtct, 0, "Retries after a failed attempt, each with the next server of the group", "Retries"},
    {"rtod", &Settings::rtod, 10, "Seconds before a connection attempt is abandoned and retried (with rtc)",
     "Abandon an attempt after (seconds)"},
    {"pnoc", &Settings::pnoc, 0, "Open the notify window at the end of logon"},
    {"dscl", &Settings::dscl, 0, "Channels list: keep the server's order (do not sort)",
     "Keep the &server's order (do not sort)"},
    {"pfoc", &Settings::pfoc, 1, "Open the channels folder on connect"},
    {"tabtop", &Settings::tabtop, 0, "The switch bar is at the top of the frame (off: at the bottom)",
     "Switch bar at the top"},
    {"tabah", &Settings::tabah, 1, "A tab marks new text in every window but the active one (off: minimised ones only)",
     "Switch bar: always highlight activity"},
    {"tabdccs", &Settings::tabdccs, 0, "DCC windows have switch-bar tabs too", "Include DCC windows in the switch bar"},
};

// Fields of n5 in packed order. defport replaces out-of-range values with 6667, so both 70000 and
// 5 load as 6667. tabheight clamps, so 40 loads as 30 and 10 as 22; maxbytes has only a floor, so
// 50 loads as 100.
constexpr OptionField n5_fields[] = {
    {"smdi", &Settings::smdi, 1, "The status window is inside the frame (off: on the desktop)", "Status window"},
    {"chmdi", &Settings::chmdi, 1, "Channel windows open inside the frame (off: on the desktop)", "Channels"},
    {"qmdi", &Settings::qmdi, 1, "Query windows and the message window open inside the frame (off: on the desktop)",
     "Queries and the message window"},
    {"dccmdi", &Settings::dccmdi, 1, "DCC send and get windows open inside the frame (off: on the desktop)",
     "DCC transfers"},
    {"fmdi", &Settings::fmdi, 1, "The finger window opens inside the frame (off: on the desktop)", "Finger"},
    {"nmdi", &Settings::nmdi, 1, "The notify list window opens inside the frame (off: on the desktop)", "Notify list"},
    {"umdi", &Settings::umdi, 1, "The URL list window opens inside the frame (off: on the desktop)", "URL list"},
    {"clmdi", &Settings::clmdi, 1, "The channels list window opens inside the frame (off: on the desktop)",
     "Channels list"},
    {"llmdi", &Settings::llmdi, 1, "The links window opens inside the frame (off: on the desktop)", "Links"},
    {"fsmdi", &Settings::fsmdi, 1, "File-server connection windows open inside the frame (off: on the desktop)",
     "File server connections"},
    {"defport", &Settings::defport, 6667, "Server port when a server entry or -s names none", nullptr, nullptr, 10, 65535,
     true, 6667},
    {"pdcc", &Settings::pdcc, 0, "DCC sends go on while fewer bytes than this are unacknowledged (0: off)"},
    {"snotaw", &Settings::snotaw, 0, "A notice shows in the active channel or query window too",
     "Show notices in the active window"},
    {"fupdate", &Settings::fupdate, 0, "Fast screen update: a window at its newest line repaints at every 6th text only"},
    {"eeb", &Settings::eeb, 1, "Event sounds play (messages, notices, invitations, offers, disconnection; /ebeeps)",
     "Event beeps"},
    {"lmethod", &Settings::lmethod, 0, "A log file is opened and closed for every line instead of kept open",
     "Close the log file after every line"},
    {"cmdi", &Settings::cmdi, 1, "DCC chat windows open inside the frame (off: on the desktop)", "DCC chats"},
    {"pflood", &Settings::pflood, 0, "Flood protection: automatic replies are paced and queued (/flood)",
     "Flood protection"},
    {"maxbytes", &Settings::maxbytes, 300, "Flood protection: bytes sent before waiting for the server's PONG",
     "Byte limit", nullptr, 100, INT_MAX},
    {"maxfq", &Settings::maxfq, 10, "Flood protection: most lines the send queue keeps", "Most queued lines"},
    {"maxqm", &Settings::maxqm, 4, "Flood protection: most queued automatic replies to one host",
     "Most queued lines per target"},
    {"fqit", &Settings::fqit, 0, "Flood protection: seconds a host whose replies overflow is ignored (0: not ignored)",
     nullptr, nullptr, 0, INT_MAX},
    {"showtabs", &Settings::showtabs, 1, "Show the switch bar", "Show the switch bar"},
    {"tabheight", &Settings::tabheight, 22, "Height of the switch bar in pixels", nullptr, nullptr, 22, 30},
    {"stripmask", &Settings::stripmask, 0, "Codes removed from others' text: the sum of 1 bold, 2 underline, 4 reverse, 8 colour",
     "Strip codes from incoming text (1 bold, 2 underline, 4 reverse, 8 colour)"},
    {"lsc", &Settings::lsc, 0, "Logged lines lose their control codes", "Strip control codes from logged lines"},
    {"siw", &Settings::siw, 1, "Ask before running the initialisation commands of scripts loaded"},
};

// Index i is line n<i>; load_options and saveoptions build the key "n" + i from it. The spans view
// the static arrays above, so the spans handed out by option_line_fields stay valid for the whole
// program.
constexpr std::array<std::span<const OptionField>, option_line_count> option_lines{
    n0_fields, n1_fields, n2_fields, n3_fields, n4_fields, n5_fields};

// nextval yields a long long, saturated at that type's bounds for huge text. Clamping here keeps
// the narrowing cast from wrapping, so a stored 5000000000 becomes INT_MAX before held_in_range
// applies the field's own range.
int to_int(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// Returns v when it lies in [lo, hi]; otherwise a field with replace set takes its fallback and
// any other field the nearer bound. Example psize (512..4096): 100 gives 512, 9000 gives 4096,
// 1024 stays. Fields without bounds keep INT_MIN..INT_MAX, so every int passes unchanged.
int held_in_range(const OptionField& f, int v) {
    if (v >= f.lo && v <= f.hi) return v;
    if (f.replace) return f.fallback;
    return v < f.lo ? f.lo : f.hi;
}

} // namespace

// Every table field starts at its default, so a Settings that is never loaded from a file still
// holds the values the table documents.
Settings::Settings() { set_option_defaults(*this); }

// A line number outside 0..option_line_count-1 gives an empty span, so parse_option_line then
// changes nothing and format_option_line returns an empty string.
std::span<const OptionField> option_line_fields(int line) {
    if (line < 0 || line >= option_line_count) return {};
    return option_lines[static_cast<std::size_t>(line)];
}

// Linear search through the lines in table order, comparing names with equals_nocase, so "COSU"
// finds cosu. The pointer is into the static table and stays valid; an unknown name gives nullptr.
const OptionField* find_option(std::string_view name) {
    for (const auto& line : option_lines)
        for (const auto& f : line)
            if (equals_nocase(f.name, name)) return &f;
    return nullptr;
}

// With no value names the result is empty; otherwise position i holds the name of the value i.
std::vector<std::string> option_values(const OptionField& f) {
    std::vector<std::string> names;
    if (f.values == nullptr) return names;
    std::string_view rest = f.values;
    // Each pass keeps the text before the next '|' and then drops that text together with the bar,
    // so "ask|resume it|overwrite it" yields "ask" and "resume it" here.
    for (std::size_t bar; (bar = rest.find('|')) != std::string_view::npos; rest.remove_prefix(bar + 1))
        names.emplace_back(rest.substr(0, bar));
    // The text after the last bar, or the whole string when there is none, is the final name, so
    // the example ends with "overwrite it"; a string ending in '|' would add an empty name.
    names.emplace_back(rest);
    return names;
}

// Appends each value's number and name to the meaning: aref gives "A file got automatically that
// exists already: 0 ask, 1 resume it, 2 overwrite it". A field without value names gets its
// meaning alone.
std::string option_description(const OptionField& f) {
    std::string text = f.meaning;
    const std::vector<std::string> names = option_values(f);
    for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? ": " : ", ") + std::to_string(i) + " " + names[i];
    return text;
}

// Writes each field's def through its member pointer. The Settings constructor relies on this;
// load_options needs no call to it, because parse_option_line already gives every unread field its
// default.
void set_option_defaults(Settings& s) {
    for (const auto& line : option_lines)
        for (const auto& f : line) s.*f.field = f.def;
}

// Each field in packed order takes the next number of the line, or its default when the line has
// run out or the field is empty; the result is narrowed to int and then held to the field's range.
// For n4, "900,1" sets timdelay 900 and boqm 1, and every later field its default. For n1, "5,,7"
// sets times 5 and delay, olt and all later fields to their defaults, since nextval does not step
// past an empty field. Numbers beyond the table's last field are ignored.
void parse_option_line(Settings& s, int line, std::string_view text) {
    PackedCursor cursor(text);
    // The default also passes through held_in_range; every default in the tables lies within its
    // own range, so this leaves defaults as they are.
    for (const auto& f : option_line_fields(line)) s.*f.field = held_in_range(f, to_int(nextval(cursor, f.def)));
}

// Runs after all six lines are read, because its rules join fields that the lines set separately.
// The online timer is reset as a whole when minutes or seconds reach 60, so hours 2, minutes 61,
// seconds 5 become 0, 0, 0.
void apply_option_rules(Settings& s) {
    // The online timer is only trusted when minutes and seconds are sane.
    if (s.oltm >= 60 || s.olts >= 60) s.olth = s.oltm = s.olts = 0;
    // agip is not cleared when aglh is off, so it then keeps the value its line stored.
    if (s.aglh) s.agip = 1;
    // Whatever n4 stored for bp is overwritten, so a saved 0 never survives a load.
    s.bp = 1;
}

// Writes every field of the line as a plain decimal, joined by commas without spaces and in table
// order, so parse_option_line reads it back field for field. Values are written as held, without
// range checks. With all defaults, n1 begins "5,50,0,0".
std::string format_option_line(const Settings& s, int line) {
    std::string out;
    for (const auto& f : option_line_fields(line)) {
        if (!out.empty()) out += ',';
        out += std::to_string(s.*f.field);
    }
    return out;
}

// Reads keys n0 to n5 of [Options]; a missing key yields the empty default, so every field of that
// line takes its default.
void load_options(Settings& s, ProfileStore& store, const std::string& ini) {
    for (int line = 0; line < option_line_count; ++line)
        parse_option_line(s, line, store.gpps("Options", "n" + std::to_string(line), "", ini));
    // Only after every line, since the rules read fields of more than one line.
    apply_option_rules(s);
}

// Every line has fields, so each formatted text is non-empty and wpps stores it rather than
// skipping it as it does empty values. flush then writes the file only when the cached document is
// marked modified, and its WriteResult carries any error.
WriteResult saveoptions(const Settings& s, ProfileStore& store, const std::string& ini) {
    for (int line = 0; line < option_line_count; ++line)
        store.wpps("Options", "n" + std::to_string(line), format_option_line(s, line), ini);
    return store.flush(ini);
}

} // namespace orlo
