// Small utilities: beeps and closing the program (through the frame),
// flushing the address list, and the clipboard.
#include <cstdlib>
#include <string>

#include "commands/command_handlers.h"
#include "core/client.h"
#include "core/frame.h"
#include "display/print.h"
#include "irc/address_list.h"

namespace orlo {

// beep [count [delay]]: count beeps, delay milliseconds apart (the
// configured count and delay by default), paced by the frame's beep timer.
int dobeepcommand(CommandArgs& a) {
    Client& c = a.c;
    int count = a.has(1) ? std::atoi(a.words[1].c_str()) : c.settings.times;
    int delay = a.has(2) ? std::atoi(a.words[2].c_str()) : c.settings.delay;
    if (count < 0) count = 1;
    if (delay < 1) delay = 1;
    if (count == 0) return kRunDone;
    c.ui.beep();
    c.frame.nbeeps = count - 1;
    if (c.frame.nbeeps > 0) {
        c.print.beep_timer_running = true;
        SetTimer(c, kTimerBeep, delay);
    }
    return kRunDone;
}

// exit: the frame's close request, once the running command has finished.
int doexitcommand(CommandArgs& a) {
    post_command(a.c, kCmdExit);
    return kRunError;
}

// flush: drops the addresses of nicks that are on none of the open channels.
int doflushcommand(CommandArgs& a) {
    Client& c = a.c;
    const std::size_t before = c.chan.ial.adl.size();
    cleanlist(c);
    const std::size_t flushed = before - c.chan.ial.adl.size();
    if (a.quiet) return kRunDone;
    Pp(c, a.window(),
       flushed == 0 ? std::string("*** No nicks needed to be flushed")
                    : "*** Flushed " + std::to_string(flushed) + " nicks",
       c.colours.INFO);
    return kRunDone;
}

// clipboard text: the words from 1 become the clipboard's text (none empties it).
int doclipboardcommand(CommandArgs& a) {
    a.c.ui.set_clipboard(a.from(1));
    return kRunDone;
}

} // namespace orlo
