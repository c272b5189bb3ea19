// Print of 100,000 typical channel lines (nick, colour and bold codes,
// lengths from short to several display lines) into one window with the
// default scroll-back of 500 lines, wrapped at 100 columns: by characters
// (mw 100) and by measured width (one cell per character, 100 cells).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/client.h"
#include "display/print.h"
#include "display/window_events.h"
#include "platform/clock.h"
#include "platform/event_loop.h"

namespace orlo {
namespace {

constexpr int kLines = 100'000;

struct QuietHost : UiHost {};

std::vector<std::string> typical_lines() {
    const char* words[] = {"the", "server", "said", "hello", "\x03" "4red\x03", "\x02" "bold\x02", "channel",
                           "https://example.org/a/path", "\x03" "12,1blue on black\x0F", "ok", "tomorrow",
                           "\xC3\xA9t\xC3\xA9", "release", "build", "works"};
    std::vector<std::string> out;
    unsigned seed = 12345;
    for (int i = 0; i < 64; ++i) {
        std::string line = "<\x03" "3nick" + std::to_string(i % 7) + "\x0F> ";
        seed = seed * 1103515245u + 12345u;
        const unsigned count = 3 + (seed >> 16) % 45; // 3 to 47 words
        for (unsigned k = 0; k < count; ++k) {
            seed = seed * 1103515245u + 12345u;
            line += words[(seed >> 16) % std::size(words)];
            line += ' ';
        }
        out.push_back(line);
    }
    return out;
}

void print_lines(benchmark::State& state, int mw, int width) {
    const std::vector<std::string> lines = typical_lines();
    std::size_t bytes = 0;
    for (const auto& l : lines) bytes += l.size();
    for (auto _ : state) {
        state.PauseTiming();
        ManualClock clock;
        EventLoop loop(clock);
        QuietHost host;
        auto c = std::make_unique<Client>(loop, host, "/nonexistent-orlo-bench");
        WindowRecord& w = *c->status_window();
        window_sized(*c, w, ShowState::Normal, width, 400);
        state.ResumeTiming();
        const PrintStyle style{.mw = mw, .stamp = true};
        for (int i = 0; i < kLines; ++i) {
            w.stamp = (i & 1) ? 1 : 0;
            Print(*c, &w, lines[static_cast<std::size_t>(i) % lines.size()], 1, style);
        }
        benchmark::DoNotOptimize(w.numlines);
        state.counters["display_lines_kept"] = w.numlines;
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kLines * (bytes / lines.size())));
}

void BM_PrintWrapByCharacters(benchmark::State& state) { print_lines(state, 100, 1000); }
// From x = 2 the character at index 101 reaches 104; the limit is 100.
void BM_PrintWrapByWidth(benchmark::State& state) { print_lines(state, 0, 104); }

BENCHMARK(BM_PrintWrapByCharacters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintWrapByWidth)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orlo
