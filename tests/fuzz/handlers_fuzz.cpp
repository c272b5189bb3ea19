// Arbitrary server lines into a client that is on a few channels with
// members, every automatic reaction switched on: the channel and user event
// handlers (and whatever else the lines reach) must never crash or store a
// nick the lists refuse.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_client.h"
#include "core/client.h"
#include "display/window_maker.h"
#include "irc/channel_events.h"
#include "irc/nick_list.h"
#include "irc/parser.h"
#include "irc/protection_lists.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "ui/host.h"

namespace {

void check(orlo::Client& c) {
    for (orlo::WindowRecord& w : c.windows.szch) {
        if (w.kind != orlo::WindowKind::Channel) continue;
        for (const orlo::DisplayLine& row : w.items)
            if (row.text.empty() || row.text.size() >= orlo::kNickLimit) std::abort();
        if (orlo::nick_index(c, w).by_nick.size() != w.items.size()) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orlo::fuzz::FuzzClient fc;
    orlo::Client& c = fc.c;
    c.settings.mil = 1;
    c.settings.lfe = 1;
    c.settings.doop = 1;
    c.settings.protect = 1;
    c.settings.rcwk = 1;
    c.settings.ignore = 1;
    std::string mask = "*!*@*";
    orlo::arauto(c, 1, mask, "", false);
    std::string nick = "bob";
    orlo::arprotect(c, 1, nick, "", false);
    // The first byte picks display switches.
    if (size > 0) {
        c.settings.sjpc = data[0] & 1;
        c.settings.ajpf = (data[0] >> 1) & 1;
        c.settings.smic = (data[0] >> 2) & 1;
        c.settings.raod = (data[0] >> 3) & 1;
        if ((data[0] >> 4) & 1) c.chan.features.set_prefix("(qaohv)~&@%+");
        ++data;
        --size;
    }
    for (const char* name : {"#a", "#b", "&c"}) {
        orlo::WindowRecord* w = c.windows.findhwnd(orlo::MakeNewWindow(c, name, orlo::WindowKind::Channel, 0));
        if (w != nullptr) orlo::add_nicks(c, *w, "@me bob +carol dave");
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    while (at <= bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) end = bytes.size();
        std::string line(bytes.substr(at, end - at));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 680) line.resize(680);
        orlo::parseline(c, std::move(line));
        check(c);
        at = end + 1;
    }
    orlo::auto_op_tick(c);
    orlo::unban_tick(c);
    orlo::timed_ignore_tick(c);
    check(c);
    return 0;
}
