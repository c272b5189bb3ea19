#pragma once
// Every setting of the client, as loaded from the settings file. One
// Settings object belongs to one client; nothing here is global.
#include <array>
#include <cstdint>
#include <string>

#include "core/line_list.h"

namespace orlo {

struct WavesSettings {      // [Waves]: sound files, absolute paths
    std::string query, notice, invite, disconnect, send;
};

struct ClicksSettings {     // [Clicks]: double-click commands
    std::string status, query, channel, nicklist, notify;
};

struct Settings {
    // Every [Options] field at its default (the defaults live in the option
    // table of options.cpp).
    Settings();

    // The packed [Options] lines, field by field in packed order. Each
    // comment is the field's meaning in the option table (options.cpp),
    // which also holds its default and range; a test keeps the two equal.
    // [Options] n0
    int cosu{};         // Connect to the server at start-up
    int sua{};          // Join, part and invite lines show the user's address
    int bom{};          // Every channel window beeps at new text while it is not active (as its own Beeping does)
    int idisplay{};     // The status window shows each ident request and reply
    int highlight{};    // Messages holding a word of [Text] highlight are highlighted, as those naming you always are
    int notify{};       // The notify list is polled once logged on
    int ddedelay{};     // Milliseconds between two queued IPC requests to other programs
    int rcwk{};         // Rejoin a channel at once when someone else kicks you from it
    int caok{};         // Saying something in a channel or query while away sends AWAY (ends the away status)
    int ignore{};       // The ignore list ([Ignore]) is in force; adding an entry turns it on
    int fwb{};          // Switch-bar tabs share one width
    int lastafile{};    // Index in [afiles] of the alias file last open in the editor
    int doop{};         // The auto-op list ([AutoOp]) is in force; adding an entry turns it on
    int protect{};      // The protect list ([Protect]) is in force; adding an entry turns it on
    int sad{};          // An incoming DCC send offer: 0 show the get dialog, 1 get the file automatically, 2 ignore it
    int gfsrm{};        // A file got automatically has its transfer window minimised
    int bsc{};          // Beep when a DCC send completes
    int das{};          // An incoming DCC chat offer: 0 show the chat dialog, 1 accept it automatically, 2 ignore it
    int perform{};      // Run the [Perform] commands after logon; an empty list turns this off on load
    int accrm{};        // A chat accepted automatically has its window minimised
    int psize{};        // Bytes of one DCC send packet
    int udmw{};         // A private message from a nick without a query window goes to the one message window
    int pom{};          // Your own messages are echoed as <nick> text (off: > text)
    int lastpfile{};    // Kind of popup menu last open in the popup editor
    int bgc{};          // Beep when a DCC get completes
    int bcc{};          // Beep when a DCC chat closes
    // [Options] n1
    int times{};        // Beeps of a beep sequence (disconnect and invite sounds, /beep without a count)
    int delay{};        // Milliseconds between the beeps of a sequence
    int olt{};          // The online timer counts the time connected (status title, $online)
    int oltc{};         // The online timer at a new connection: 0 starts again from 0, 1 keeps counting
    int olth{};         // Online timer: hours counted
    int oltm{};         // Online timer: minutes counted; 60 or more on load resets hours, minutes and seconds
    int olts{};         // Online timer: seconds counted; 60 or more on load resets hours, minutes and seconds
    int mleb{};         // Channel and query windows have a two-line edit box; Enter sends only at its end
    int lastrfile{};    // Index in [rfiles] of the remote file last open in the editor
    int bod{};          // Sound when the connection is lost (with eeb): 0 none, 1 a beep sequence, 2 the [Waves] disconnect sound
    int smotd{};        // Leave the message of the day out at logon
    int aglh{};         // Look the local host name up again at every connect; turns agip on
    int autolc{};       // Log a channel window from when it opens, unless its [logging] entry says off
    int autolqc{};      // Log a query or chat window from when it opens, unless its [logging] entry says off
    int boq{};          // Sound for a new query or a DCC chat offer (with eeb): 0 none, 1 a beep, 2 the [Waves] query sound
    int bon{};          // Sound for a notice (with eeb): 0 none, 1 a beep, 2 the [Waves] notice sound
    int sqoc{};         // A quit shows in each channel window the user was in
    int iqw{};          // A query window opened by someone's message starts minimised
    int woq{};          // Send WHOIS for the sender when a message opens a query window
    int lfwmg{};        // Answer "!nick file" sound-file requests for your nick by DCC send
    int bmwb{};         // Beep when text arrives in a window scrolled back from its newest line
    int boi{};          // Sound for an invitation (with eeb): 0 none, 1 a beep sequence, 2 the [Waves] invite sound
    int nfpm{};         // "!nick file.wav" (or .mid) typed in a channel where nick is goes to nick privately
    int aarrange{};     // Minimised windows line up along the bottom of the frame by themselves
    int mgets{};        // Most DCC gets from one user at once
    // [Options] n2
    int accw{};         // A DCC chat window closes by itself when the chat ends
    int pusd{};         // Open the setup dialog at start-up when not connecting then
    int minget{};       // The DCC get dialog's Minimise choice, kept for the next offer
    int bos{};          // Sound for an incoming DCC send offer (with eeb): 0 none, 1 a beep, 2 the [Waves] send sound
    int ipmethod{};     // Where the local address comes from: 0 the local host name's look-up, 1 the server connection
    int lfr{};          // Raw (numeric) event lines of remote files run (/raw on|off, /remote)
    int lfc{};          // CTCP event lines of remote files run (/ctcps on|off, /remote)
    int rdl{};          // User level of an address that matches no entry of the user list ($dlevel)
    int acascade{};     // Cascade the frame's windows whenever one opens inside it
    int tod{};          // Seconds before an unanswered DCC get or chat offer dialog counts as Cancel
    int tod2{};         // Seconds without progress before a DCC send or get times out
    int acgw{};         // A DCC get window closes by itself when the transfer ends
    int acsw{};         // A DCC send window closes by itself when the transfer ends
    int lfe{};          // Event lines of remote files run (on JOIN, on TEXT...; /events on|off, /remote)
    int linksbox{};     // The links window lists the servers in a list box instead of as text
    int osnnw{};        // Notify messages show only in the notify window
    int bohw{};         // Beep at once when a line is highlighted
    int fshow{};        // The status window shows each finger server query
    int ajpf{};         // Short join, part and quit lines ("*** Joins: nick")
    int tod3{};         // Idle seconds before a file-server connection is closed (warned 30 seconds before)
    int msgs{};         // Most DCC sends started by scripts at once; more requests from others are refused
    int mfs{};          // Most file-server connections at once
    // [Options] n3
    int sbbs{};         // Lines a window keeps in its scroll-back (at least 200)
    int ekmw{};         // Escape minimises the active window
    int anqu{};         // URL list: entries marked "?" go to the top
    int dopttab{};      // Page last shown in the DCC options dialog
    int rcod{};         // Keep connecting again, with growing waits, when a logged-on connection is lost, then rejoin the open channels
    int minsend{};      // DCC send windows open minimised
    int raod{};         // An auto-op waits a random 4 to 10 seconds instead of going out at once
    int tbar{};         // Show the toolbar
    int ttips{};        // Show the toolbar's tooltips
    int fsend{};        // DCC sends let one packet go ahead of the acknowledgements (fast send)
    int ajcoi{};        // Join a channel when invited to it
    int agip{};         // Look the local address up again at every connect (forced on by aglh)
    int eeml{};         // Catch the e-mail addresses in messages into the URL list
    int eurl{};         // Catch the URLs in printed text into the URL list
    int unw{};          // A URL opens in a new browser window
    int anw{};          // Bring the browser to the front when it opens a URL
    int sutwa{};        // What the URL list sends for an entry: 1 its address, 2 its description, 3 both (others read as 1)
    int daqu{};         // URL list: entries marked "?" are deleted on exit
    int esounds{};      // Play the sounds other users request (CTCP SOUND)
    int insr{};         // A requested sound is skipped while another sound plays
    int dwse{};         // Say so (or fire NOSOUND) when a requested sound file is missing
    int uedit{};        // A double-click in the address book list: 0 edits the entry, 1 views it
    int mil{};          // Keep the internal address list of users seen (IAL; /ial on|off)
    int snaw{};         // Notify messages show in the active window too
    int sjpc{};         // Join and part lines go to the channel window (off: the status window)
    int siaw{};         // Invitations show in the active channel or query window (off: the status window)
    int aref{};         // A file got automatically that exists already: 0 ask, 1 resume it, 2 overwrite it
    int optiontab{};    // Page last shown in the options dialog
    int fident{};       // Start the finger server at start-up
    // [Options] n4
    int timdelay{};     // Milliseconds before a toolbar tooltip shows
    int boqm{};         // Every query window beeps at new text while it is not active (as its own Beeping does)
    int fillspaces{};   // Spaces in an offered DCC file name become "_" (off: the name is quoted)
    int smic{};         // A channel's mode changes show in its window (off: the status window)
    int sqaw{};         // A message from a nick without a query window shows in the active channel window
    int listmin{};      // Channels list: fewest users of a channel listed
    int listmax{};      // Channels list: most users of a channel listed
    int matchtext{};    // Channels list: the words are looked for in the topics too
    int exclude{};      // Channels list: hide the channels that match the criteria
    int invmode{};      // Set invisible mode (+i) at the end of logon
    int hnanc{};        // Channels list: leave out channels whose name starts with a symbol after its prefix
    int tse{};          // Timestamp the lines of every window (/timestamp on|off)
    int bp{};           // Menu bar popup in use; always 1 after loading
    int totop{};        // Move the server to the top of the server list on connect
    int rtc{};          // Retry a connection attempt that fails or times out
    int rtct{};         // Retries after a failed attempt, each with the next server of the group
    int rtod{};         // Seconds before a connection attempt is abandoned and retried (with rtc)
    int pnoc{};         // Open the notify window at the end of logon
    int dscl{};         // Channels list: keep the server's order (do not sort)
    int pfoc{};         // Open the channels folder on connect
    int tabtop{};       // The switch bar is at the top of the frame (off: at the bottom)
    int tabah{};        // A tab marks new text in every window but the active one (off: minimised ones only)
    int tabdccs{};      // DCC windows have switch-bar tabs too
    // [Options] n5
    int smdi{};         // The status window is inside the frame (off: on the desktop)
    int chmdi{};        // Channel windows open inside the frame (off: on the desktop)
    int qmdi{};         // Query windows and the message window open inside the frame (off: on the desktop)
    int dccmdi{};       // DCC send and get windows open inside the frame (off: on the desktop)
    int fmdi{};         // The finger window opens inside the frame (off: on the desktop)
    int nmdi{};         // The notify list window opens inside the frame (off: on the desktop)
    int umdi{};         // The URL list window opens inside the frame (off: on the desktop)
    int clmdi{};        // The channels list window opens inside the frame (off: on the desktop)
    int llmdi{};        // The links window opens inside the frame (off: on the desktop)
    int fsmdi{};        // File-server connection windows open inside the frame (off: on the desktop)
    int defport{};      // Server port when a server entry or -s names none
    int pdcc{};         // DCC sends go on while fewer bytes than this are unacknowledged (0: off)
    int snotaw{};       // A notice shows in the active channel or query window too
    int fupdate{};      // Fast screen update: a window at its newest line repaints at every 6th text only
    int eeb{};          // Event sounds play (messages, notices, invitations, offers, disconnection; /ebeeps)
    int lmethod{};      // A log file is opened and closed for every line instead of kept open
    int cmdi{};         // DCC chat windows open inside the frame (off: on the desktop)
    int pflood{};       // Flood protection: automatic replies are paced and queued (/flood)
    int maxbytes{};     // Flood protection: bytes sent before waiting for the server's PONG
    int maxfq{};        // Flood protection: most lines the send queue keeps
    int maxqm{};        // Flood protection: most queued automatic replies to one host
    int fqit{};         // Flood protection: seconds a host whose replies overflow is ignored (0: not ignored)
    int showtabs{};     // Show the switch bar
    int tabheight{};    // Height of the switch bar in pixels
    int stripmask{};    // Codes removed from others' text: the sum of 1 bold, 2 underline, 4 reverse, 8 colour
    int lsc{};          // Logged lines lose their control codes
    int siw{};          // Ask before running the initialisation commands of scripts loaded

    // [Orlo]
    std::string szUser, szEmail;
    std::array<std::string, 2> szNickName;  // nick, alternate nick
    std::string host;                       // the current server entry

    // [Local]
    std::string szLocalHost, szsip;
    std::uint32_t sip = 0;                  // [Local] longip

    // [Ident]
    bool identserver = false;
    std::string szUID;
    std::string szSYSTEM = "UNIX";
    int iport = 113;

    // [Files]
    std::string szServersFile;              // resolved server list file
    std::string urls_file;                  // resolved URL list file
    std::string addrbk_file;
    std::string browser;
    std::string finger_file;

    // [Text]
    std::string highlight_words;            // comma-separated
    std::string lastreset;
    std::string szAptitle;
    char commandchar = '/';
    std::string linesep = "-";              // empty: no separator line
    std::string szFingerMsg;
    std::string szQuitMsg;

    // [fileserver]
    std::string homedir, welcome;
    bool fserve_warning = true;

    int wizard = 0;                         // [wizard] warning bits

    // [Dirs]: each ends in '/'
    std::string senddir, szLBF, waves, midis, getdir;

    WavesSettings wave_files;
    ClicksSettings clicks;

    // [dccserver] n0
    int mserver = 0, mport = 59, msend = 0, mchat = 0, mfserve = 0, mlookup = 0;

    // [Socks]
    bool ufw = false;
    std::string szSOCKShn, szSOCKSuid, szSOCKSpw;
    int socks_port = 1080;

    std::string colours;                    // [colours] n0, kept as written
    std::array<int, 7> main_window{};       // [windows] main

    // Numbered-key lists, values as stored.
    LineList afiles, pfiles, rfiles;        // alias, popup and remote script files
    LineList szurl;                         // URL list (from the URL list file)
    LineList dccnicks;                      // [DCCNicks]
    LineList channels, channels_list;       // [Channels], [ChannelsList]
    LineList sznotify;                      // [Notify]
    LineList szperform;                     // [Perform]
    LineList dragdrop, dragdrop_shift;      // [Dragdrop] n and s keys
    LineList extensions;                    // [extensions]
    LineList szignore, szop, szprotect;     // [Ignore], [AutoOp], [Protect]
    LineList szfinger;                      // [Finger]
};

} // namespace orlo
