// Throughput of the server line parser on a realistic mix of server lines:
// parsing alone, parse and dispatch with the text going nowhere, and parse
// and dispatch printing into the status window.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/client.h"
#include "irc/parsed_line.h"
#include "irc/parser.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "ui/host.h"

namespace {

// Channel talk dominates real traffic; the rest is the usual company.
const std::vector<std::string>& line_mix() {
    static const std::vector<std::string> lines = {
        ":alice!~alice@host-1.example.org PRIVMSG #orlo :\x03" "4,1hello\x03 there, \x02" "bold\x02 and \x1funderline\x1f",
        ":bob!bob@203.0.113.7 PRIVMSG #orlo :did anyone try the new build on the laptop yet?",
        ":carol!c@user/carol PRIVMSG #orlo :\x03" "12yes\x03, works fine \x03" "3,8here\x03 too",
        ":dave!dave@198.51.100.22 JOIN :#orlo",
        ":ChanServ!ChanServ@services.example.net MODE #orlo +o dave",
        ":irc.example.net 001 me :Welcome to the Example IRC Network me!me@192.0.2.1",
        ":irc.example.net 353 me = #orlo :@ChanServ +alice bob carol dave eve frank grace heidi ivan judy",
        ":irc.example.net 372 me :- This server is run by volunteers. Be nice and have fun.",
        "PING :irc.example.net",
        ":erin!erin@host-2.example.org PRIVMSG #orlo :\x03" "7,2colour\x03 \x03" "9mixed\x03 text line",
    };
    return lines;
}

struct BenchClient {
    BenchClient() {
        c.settings.szNickName = {"me", "me_"};
        c.server.szCHN = "irc.example.net";
        c.server.target.szHostName = "irc.example.net";
    }
    orlo::ManualClock clock;
    orlo::EventLoop loop{clock};
    orlo::UiHost ui; // draws nothing
    orlo::Client c{loop, ui, ""};
};

void BM_ParseOnly(benchmark::State& state) {
    const auto& lines = line_mix();
    orlo::ParsedLine parsed;
    std::size_t i = 0;
    for (auto _ : state) {
        orlo::tokenise(parsed, lines[i]);
        benchmark::DoNotOptimize(parsed.tk.data());
        if (++i == lines.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseOnly);

// Without a status window every print is dropped at once: this is parseline,
// the dispatch and the handlers' text building, with no display cost.
void BM_ParseDispatchNoDisplay(benchmark::State& state) {
    const auto& lines = line_mix();
    BenchClient bench;
    bench.c.windows.statwin = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        orlo::parseline(bench.c, lines[i]);
        if (++i == lines.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseDispatchNoDisplay);

// Everything, including storing the printed lines in the status window; the
// window is emptied every few hundred lines so it stays a realistic size.
void BM_ParseDispatchPrint(benchmark::State& state) {
    const auto& lines = line_mix();
    BenchClient bench;
    orlo::WindowRecord* status = bench.c.status_window();
    std::size_t i = 0;
    std::size_t fed = 0;
    for (auto _ : state) {
        orlo::parseline(bench.c, lines[i]);
        if (++i == lines.size()) i = 0;
        if (++fed % 500 == 0) status->lines.freelines();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseDispatchPrint);

} // namespace
