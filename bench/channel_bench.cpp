// A big channel: NAMES of 20,000 nicks into one channel window, then 2,000
// JOINs into it, each a server line through the parser and the JOIN handler.
#include <benchmark/benchmark.h>

#include <string>

#include "core/client.h"
#include "display/window_maker.h"
#include "irc/nick_list.h"
#include "irc/parser.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "ui/host.h"

namespace {

constexpr int kNames = 20000;
constexpr int kJoins = 2000;

// Nicks in no particular order, some operators and voiced.
std::string names_word(int i) {
    // The '@' test comes first, so i = 350, a multiple of both 50 and 7, gets '@'; i = 7 gets '+',
    // and i = 1 gets no prefix.
    const char* prefix = i % 50 == 0 ? "@" : i % 7 == 0 ? "+" : "";
    // The 'x' plus index suffix keeps every nick distinct even where (i * 7919) % 100003 repeats;
    // i = 7 gives "+n55433x7". The largest product, 19999 * 7919, still fits in int.
    return prefix + std::string("n") + std::to_string((i * 7919) % 100003) + "x" + std::to_string(i);
}

// Members are built in declaration order, so the clock, loop and ui exist before the client takes
// them; w is the channel window found from the handle that MakeNewWindow returns.
struct BigChannel {
    orlo::ManualClock clock;
    orlo::EventLoop loop{clock};
    orlo::UiHost ui;
    orlo::Client c{loop, ui, ""};
    orlo::WindowRecord* w = nullptr;

    BigChannel() {
        c.settings.szNickName = {"me", "me_"};
        c.settings.sjpc = 1;
        w = c.windows.findhwnd(orlo::MakeNewWindow(c, "#big", orlo::WindowKind::Channel, 0));
    }

    // NAMES arrives in replies of a few hundred bytes: one add_nicks each.
    void names() {
        std::string line;
        for (int i = 0; i < kNames; ++i) {
            line += names_word(i);
            line += ' ';
            // Words gather until the batch passes 400 bytes and then go in as one call, so each
            // batch is just over 400 bytes.
            if (line.size() > 400) {
                orlo::add_nicks(c, *w, line);
                line.clear();
            }
        }
        // Adds the remainder after the last full batch; it is empty when the final word itself
        // triggered a flush.
        orlo::add_nicks(c, *w, line);
    }
};

void BM_Names20000(benchmark::State& state) {
    for (auto _ : state) {
        // Building and destroying the client stay outside the timed span, so only names() is
        // measured.
        state.PauseTiming();
        auto big = std::make_unique<BigChannel>();
        state.ResumeTiming();
        big->names();
        benchmark::DoNotOptimize(big->w->items.size());
        state.PauseTiming();
        big.reset();
        state.ResumeTiming();
    }
    state.counters["nicks"] = kNames;
}
BENCHMARK(BM_Names20000)->Unit(benchmark::kMillisecond);

void BM_Joins2000IntoNames20000(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto big = std::make_unique<BigChannel>();
        big->names();
        std::vector<std::string> lines;
        // Join nicks start with 'j', which names never do, and the 'y' plus index suffix makes
        // each one new, so every JOIN should add exactly one row.
        for (int i = 0; i < kJoins; ++i)
            lines.push_back(":j" + std::to_string((i * 104729) % 9973) + "y" + std::to_string(i) + "!u@host" +
                            std::to_string(i) + ".example.net JOIN :#big");
        state.ResumeTiming();
        // Each line is moved into the parser, which empties the vector's strings; the vector is
        // rebuilt in the next iteration.
        for (std::string& line : lines) orlo::parseline(big->c, std::move(line));
        benchmark::DoNotOptimize(big->w->items.size());
        state.PauseTiming();
        // 20,000 names plus 2,000 distinct joins should leave 22,000 rows; any other count marks
        // the run as failed.
        if (big->w->items.size() != kNames + kJoins) state.SkipWithError("members missing");
        big.reset();
        state.ResumeTiming();
    }
    state.counters["joins"] = kJoins;
}
BENCHMARK(BM_Joins2000IntoNames20000)->Unit(benchmark::kMillisecond);

} // namespace
