// The desktop program's text area under load, offscreen: printing 10,000
// coloured lines into a visible channel window, painted after every line
// (each line arriving on its own) or after every 100 (lines arriving in
// bursts); and paging through 30,000 lines of scroll-back from the newest
// to the oldest, painting every page.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "child_window.h"
#include "config/file_paths.h"
#include "core/client.h"
#include "display/print.h"
#include "display/window_events.h"
#include "display/window_maker.h"
#include "frame_window.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "font_cache.h"
#include "qt_host.h"
#include "run_glyphs.h"
#include "text_view.h"

namespace {

using namespace orlo;

struct Bench {
    Bench() : loop(clock), c(loop, host, "/nonexistent-orlo-bench"), frame(host) {
        host.ask_user = false;
        frame.attach(c);
        frame.resize(1000, 700);
        frame.show();
        hwnd = MakeNewWindow(c, "#bench", WindowKind::Channel, 0);
        frame.child_frame(hwnd)->showMaximized();
        QApplication::processEvents();
    }
    WindowRecord& w() { return *c.windows.findhwnd(hwnd); }
    qt::TextView& view() { return *frame.view(hwnd)->text(); }
    void print(int i) {
        Print(c, &w(),
              "<nick" + std::to_string(i % 50) + "> line " + std::to_string(i) +
                  " with \x02" "bold\x02, \x03" "4,1colour\x03 and enough plain words to wrap now and then in a "
                  "window of ordinary width",
              c.colours.NORMAL, {.mw = 0});
    }

    ManualClock clock;
    EventLoop loop;
    qt::QtHost host;
    Client c;
    qt::FrameWindow frame;
    WindowHandle hwnd = 0;
};

// Prints 10,000 lines, letting Qt paint after every `burst` of them.
void BM_AppendAndPaint10k(benchmark::State& state) {
    const int burst = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Bench b;
        b.c.settings.sbbs = 30000;
        state.ResumeTiming();
        for (int i = 0; i < 10000; ++i) {
            b.print(i);
            if ((i + 1) % burst == 0) b.view().repaint();
        }
        state.counters["display_lines"] = static_cast<double>(b.w().lines.size());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_AppendAndPaint10k)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ScrollBack30k(benchmark::State& state) {
    Bench b;
    b.c.settings.sbbs = 30000;
    for (int i = 0; b.w().lines.size() < 30000; ++i) b.print(i);
    long pages = 0;
    for (auto _ : state) {
        window_scrolled(b.c, b.w(), ScrollRequest::Bottom);
        while (b.w().scrollpos > 0) {
            window_scrolled(b.c, b.w(), ScrollRequest::PageUp);
            b.view().repaint();
            ++pages;
        }
    }
    state.counters["pages"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kAvgIterations);
    state.counters["display_lines"] = static_cast<double>(b.w().lines.size());
    state.SetItemsProcessed(pages);
}
BENCHMARK(BM_ScrollBack30k)->Unit(benchmark::kMillisecond)->Iterations(3);

// Shaping one run the text area has not drawn before, in the window font:
// plain words, words with combining marks, Hebrew among Latin words.
void BM_PrepareRun(benchmark::State& state) {
    static const char* const kinds[] = {
        "line %d with enough plain words to wrap now and then in a window of ordinary width",
        "line %d cafe\xcc\x81 nai\xcc\x88ve re\xcc\x81sume\xcc\x81 with marks over some of the letters",
        "line %d \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd7\xa2\xd7\x95\xd7\x9c\xd7\x9d and Hebrew among the words",
    };
    const char* kind = kinds[state.range(0)];
    qt::FontCache fonts;
    qt::RunGlyphs glyphs(fonts);
    char text[256];
    int i = 0;
    for (auto _ : state) {
        std::snprintf(text, sizeof text, kind, i++);
        benchmark::DoNotOptimize(glyphs.prepare("DejaVu Sans Mono", -13, 0, false, text));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrepareRun)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
