#pragma once
// The built-in command handlers, one group per file.
#include <string>

#include "commands/command_args.h"

namespace orlo {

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

// Beeps, closing the program, flushing the address list (utility_commands.cpp).
int dobeepcommand(CommandArgs& a);
int doexitcommand(CommandArgs& a);
int doflushcommand(CommandArgs& a);

// The ignore, auto-op and protect lists (protection_words.cpp); bans and
// delayed ops (ban_commands.cpp).
int doignorecommand(CommandArgs& a);
int doautocommand(CommandArgs& a);
int doprotectcommand(CommandArgs& a);
int dobancommand(CommandArgs& a);
int dopopcommand(CommandArgs& a);
// Sets the ban a queued look-up was waiting for (installed with the interpreter).
void install_ban_lookup(Client& c);

// Feature switches (switch_commands.cpp).
int dodebugcommand(CommandArgs& a);
int dofloodcommand(CommandArgs& a);
int doebeepscommand(CommandArgs& a);
int doeventscommand(CommandArgs& a);
int doctcpscommand(CommandArgs& a);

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
