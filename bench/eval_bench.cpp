// Script evaluation speed: a 100,000-iteration goto loop that increments a
// variable and tests it through $calc, and single $gettok evaluations (run
// 1,000,000 times).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "commands/dispatcher.h"
#include "core/client.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "remote/remote_file.h"
#include "script/alias_files.h"
#include "script/evaluator.h"
#include "script/variables.h"
#include "ui/host.h"

namespace {

struct BenchClient {
    BenchClient() {
        c.settings.szNickName = {"me", "me_"};
        orlo::RemoteFile vars;
        vars.file = "bench-variables.ini";
        vars.section = "[variables]";
        vars.kind = orlo::kRemoteVariables;
        vars.lines.aline("%i 0", false, 0);
        orlo::markvars(vars.lines);
        c.remote.szrem.push_back(std::move(vars));
    }
    void add_alias(const char* line) {
        // All alias lines go into the first alias file, created on the first call; markalias runs
        // again after every added line, so the file is re-marked as it grows.
        if (c.aliases.files.empty()) c.aliases.files.emplace_back();
        orlo::AliasFile& f = c.aliases.files.front();
        f.lines.push_back(std::make_unique<orlo::AliasLine>(orlo::AliasLine{line}));
        orlo::markalias(f);
    }

    // Declared after the constructor but still built in declaration order, so the clock, loop and
    // ui exist before the client takes them.
    orlo::ManualClock clock;
    orlo::EventLoop loop{clock};
    orlo::UiHost ui;
    orlo::Client c{loop, ui, ""};
};

// The loop jumps back to l0 until %i reaches 100000, then forward to l1.
void BM_GotoLoop100k(benchmark::State& state) {
    BenchClient b;
    b.add_alias("count {");
    // $int($calc(%i / 100000)) is 0 while %i is below 100000, so the jump target is l0; at %i =
    // 100000 it is 1 and the loop leaves through l1. For example, %i = 99999 gives 0.99999, which
    // $int turns into 0.
    b.add_alias("  :l0 | inc %i | goto l $+ $int($calc(%i / 100000))");
    b.add_alias("  :l1");
    b.add_alias("}");
    for (auto _ : state) {
        (void)orlo::setvar(b.c, nullptr, "%i", "0", false, orlo::kSetModeSet, false);
        // Each pass starts from %i = 0, set just above, so every timed run counts the full 100,000
        // increments before count returns.
        const int result = orlo::docommand(b.c, b.c.status_window()->hwnd, "count", {}, 1);
        if (result != 1 || orlo::getvar(b.c, "%i") != "100000") state.SkipWithError("the loop did not finish");
    }
    // kIsRate divides by the elapsed time, so this reports loop increments per second across all
    // runs.
    state.counters["iterations_per_s"] =
        benchmark::Counter(100000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GotoLoop100k)->Unit(benchmark::kMillisecond);

void BM_Gettok(benchmark::State& state) {
    BenchClient b;
    const orlo::WindowHandle hwnd = b.c.status_window()->hwnd;
    std::string line;
    for (auto _ : state) {
        // Refilled on each pass because evalline replaces the line with its result: "delta", token
        // 4 with separator 46 ('.'), which is checked after the loop.
        line = "$gettok(alpha.beta.gamma.delta.epsilon,4,46)";
        (void)orlo::evalline(b.c, hwnd, line);
        benchmark::DoNotOptimize(line);
    }
    if (line != "delta") state.SkipWithError("unexpected $gettok value");
}
BENCHMARK(BM_Gettok)->Iterations(1'000'000);

} // namespace
