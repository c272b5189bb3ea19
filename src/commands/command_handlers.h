#pragma once
// The built-in command handlers, one group per file.
#include <string>

#include "commands/command_args.h"

namespace orlo {

struct UhlEntry;

// Plain text to the window's channel, query or chat (plain_text.cpp).
int donormalmessage(Client& c, WindowHandle hwnd, const std::string& text, int flood);
int dosaycommand(CommandArgs& a);

// Messages to nicks and channels (message_commands.cpp).
int domsgcommand(CommandArgs& a); // msg, query
int donoticecommand(CommandArgs& a);
int domecommand(CommandArgs& a);  // me, action
int dodescribecommand(CommandArgs& a);
int doctcpcommand(CommandArgs& a);
int doctcpreplycommand(CommandArgs& a);

// Messages to many targets at once (multi_target.cpp).
int doamecommand(CommandArgs& a);  // ame, amsg
int doomsgcommand(CommandArgs& a); // omsg, onotice, WALLCHOPS

// Channels, nick, quit and raw lines (channel_commands.cpp, raw_command.cpp).
int dojoincommand(CommandArgs& a);
int dopartcommand(CommandArgs& a); // part, leave
int dopartallcommand(CommandArgs& a);
int donickcommand(CommandArgs& a);
int doquitcommand(CommandArgs& a);
int dorawcommand(CommandArgs& a); // raw, quote

// Text into windows (echo_command.cpp).
int doechocommand(CommandArgs& a);
int doeditboxcommand(CommandArgs& a);

// Windows and display (window_commands.cpp).
int doclosecommand(CommandArgs& a);
int doclosemsgcommand(CommandArgs& a);
int doclearcommand(CommandArgs& a); // clear, clearall
int dodqwindowcommand(CommandArgs& a);
int dotimestampcommand(CommandArgs& a);
int dotitlebarcommand(CommandArgs& a);
int dostripcommand(CommandArgs& a);

// Custom windows (custom_window_command.cpp, custom_lines.cpp).
int dowindowcommand(CommandArgs& a);
int dolinecommand(CommandArgs& a); // aline, dline, iline, rline, sline, cline

// Beeps, closing the program, flushing the address list, the clipboard
// (utility_commands.cpp).
int dobeepcommand(CommandArgs& a);
int doexitcommand(CommandArgs& a);
int doflushcommand(CommandArgs& a);
int doclipboardcommand(CommandArgs& a);

// The channel dialog (channel_dialog.cpp), the channels list with its
// options (list_command.cpp), user info (user_info_command.cpp).
int dochannelcommand(CommandArgs& a);
int dolistcommand(CommandArgs& a);
int douwhocommand(CommandArgs& a); // uwho, abook

// Help files (help_command.cpp).
int dohelpcommand(CommandArgs& a); // help, winhelp
// The program's HTML help; empty when it is not installed.
std::string help_file_path();

// Script timers (timer_command.cpp): every word beginning with "timer".
int dotimercommand(CommandArgs& a);

// Scripts' settings files (ini_commands.cpp).
int dowriteinicommand(CommandArgs& a); // writeini, remini
int doflushinicommand(CommandArgs& a);

// The ignore, auto-op and protect lists (protection_words.cpp); bans and
// delayed ops (ban_commands.cpp).
int doignorecommand(CommandArgs& a);
int doautocommand(CommandArgs& a);
int doprotectcommand(CommandArgs& a);
int dobancommand(CommandArgs& a);
int dopopcommand(CommandArgs& a);
// Sets the ban a queued look-up was waiting for, once the address came.
void complete_ban_lookup(Client& c, const UhlEntry& e, const std::string& address);

// Feature switches (switch_commands.cpp).
int dodebugcommand(CommandArgs& a);
int dofloodcommand(CommandArgs& a);
int doebeepscommand(CommandArgs& a);
int doeventscommand(CommandArgs& a);
int doctcpscommand(CommandArgs& a);
int doperformcommand(CommandArgs& a);
int doialcommand(CommandArgs& a);
int doremotecommand(CommandArgs& a);

// Connecting and disconnecting (server_commands.cpp).
int doservercommand(CommandArgs& a);
int dodisconnectcommand(CommandArgs& a);

// Command words of features this program does not have: a clear message
// instead of a raw line to the server (unavailable_commands.cpp).
int dounavailablecommand(CommandArgs& a);

// Files (file_commands.cpp).
int dologcommand(CommandArgs& a);
int doremovecommand(CommandArgs& a);
int doloadcommand(CommandArgs& a);
int dosavecommand(CommandArgs& a);
int dounloadcommand(CommandArgs& a);
int doruncommand(CommandArgs& a);

// A window's buffer to and from a file (buffer_commands.cpp).
int doloadbufcommand(CommandArgs& a);
int dosavebufcommand(CommandArgs& a);

// Script flow (flow_commands.cpp).
int dohaltcommand(CommandArgs& a);
int doreturncommand(CommandArgs& a);
int dogotocommand(CommandArgs& a);

} // namespace orlo
