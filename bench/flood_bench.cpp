// A flood of 200,000 server lines over 20 channels of 2,000 nicks each:
// coloured channel messages with joins, parts, quits, nick and mode changes
// mixed in, cut into 700-byte reads, framed and parsed as the receiver
// does, and shown in the windows. Reports CPU time per line and the peak
// resident memory; memory must stay bounded by the scroll-back size.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <string>
#include <vector>

#include "core/client.h"
#include "display/window_events.h"
#include "display/window_maker.h"
#include "irc/parser.h"
#include "net/receiver.h"
#include "platform/clock.h"
#include "platform/event_loop.h"

namespace orlo {
namespace {

constexpr int kChannels = 20;
constexpr int kNicksPerChannel = 2000;
constexpr int kFloodLines = 200'000;

// Derives from UiHost and overrides nothing.
struct QuietHost : UiHost {};

// A linear congruential generator with a fixed seed, so the flood is the same on every run;
// unsigned arithmetic wraps by definition, and the low 8 bits are dropped before the modulo.
struct Rng {
    unsigned state = 12345;
    unsigned next(unsigned bound) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % bound;
    }
};

std::string nick_of(int channel, int i) { return "n" + std::to_string(channel) + "_" + std::to_string(i); }

std::string flood_bytes() {
    // Each hex escape is closed off as a separate literal before a following hex digit or letter,
    // since a \x escape takes every hex digit after it.
    const char* texts[] = {"hello \x03" "4there\x03 how are you", "\x02" "bold\x02 and \x1funderline\x1f",
                           "\x03" "12,1blue on black\x0f then plain text that runs on for a while longer",
                           "a short one", "https://example.org/some/path?x=1 look at this",
                           "\x03" "3green\x03 \x03" "7orange\x03 \x03" "9lime\x03 words words words words"};
    Rng rng;
    std::string bytes;
    for (int i = 0; i < kFloodLines; ++i) {
        const int ch = static_cast<int>(rng.next(kChannels));
        const std::string chan = "#chan" + std::to_string(ch);
        // The sender is drawn from the same nick names that join_channels listed for that channel.
        const std::string nick = nick_of(ch, static_cast<int>(rng.next(kNicksPerChannel)));
        const std::string prefix = ":" + nick + "!user@host" + std::to_string(rng.next(500)) + ".example.net ";
        // A kind from 0 to 99 sets the mix: 70% PRIVMSG, 8% JOIN, 8% PART, 5% QUIT, 5% NICK and 4%
        // MODE.
        const unsigned kind = rng.next(100);
        if (kind < 70)
            bytes += prefix + "PRIVMSG " + chan + " :" + texts[rng.next(std::size(texts))];
        else if (kind < 78)
            bytes += prefix + "JOIN :" + chan;
        else if (kind < 86)
            bytes += prefix + "PART " + chan + " :bye";
        else if (kind < 91)
            bytes += prefix + "QUIT :Quit: gone";
        else if (kind < 96)
            bytes += prefix + "NICK :" + nick + "x";
        else
            bytes += prefix + "MODE " + chan + " +o " + nick;
        bytes += "\r\n";
    }
    return bytes;
}

// ru_maxrss is a high-water mark (in kilobytes on Linux), so the growth counter is zero when the
// flood never exceeds the peak reached during setup.
long peak_rss_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // User and system time are summed; the microsecond sum may pass one million, which the
    // division still handles.
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Channel windows filled through NAMES replies, as after joining.
void join_channels(Client& c) {
    for (int ch = 0; ch < kChannels; ++ch) {
        const std::string chan = "#chan" + std::to_string(ch);
        // A window that cannot be made is skipped, along with its NAMES replies.
        WindowRecord* w = c.windows.findhwnd(MakeNewWindow(c, chan, WindowKind::Channel, 0));
        if (w == nullptr) continue;
        // The window gets a size before any text arrives.
        window_sized(c, *w, ShowState::Normal, 800, 400);
        // Each 353 reply carries fifty nicks, so there are forty replies per channel, and every
        // tenth nick is an operator. The k bound stops a short last batch.
        for (int i = 0; i < kNicksPerChannel; i += 50) {
            std::string line = ":irc.x.net 353 me = " + chan + " :";
            for (int k = i; k < i + 50 && k < kNicksPerChannel; ++k) line += (k % 10 == 0 ? "@" : "") + nick_of(ch, k) + " ";
            parseline(c, line);
        }
        // The 366 reply closes the NAMES list for the channel.
        parseline(c, ":irc.x.net 366 me " + chan + " :End of NAMES");
    }
}

void BM_FloodToWindows(benchmark::State& state) {
    // Built once, outside the loop, and sliced again in each iteration.
    const std::string bytes = flood_bytes();
    for (auto _ : state) {
        state.PauseTiming();
        ManualClock clock;
        EventLoop loop(clock);
        QuietHost host;
        auto c = std::make_unique<Client>(loop, host, "/nonexistent-orlo-bench");
        c->settings.szNickName = {"me", "me_"};
        join_channels(*c);
        // The baselines are taken after setup, so the counters cover only the flood.
        const long rss_before = peak_rss_kb();
        const double cpu_before = cpu_seconds();
        state.ResumeTiming();

        std::string line_buf;
        int lines = 0;
        // line_buf lives outside the slice loop and goes to every frame_lines call, so a line cut
        // by a slice boundary can wait there for the next slice.
        for (std::size_t at = 0; at < bytes.size(); at += kReadChunk) {
            const std::string_view chunk = std::string_view(bytes).substr(at, kReadChunk);
            frame_lines(line_buf, chunk, [&](std::string line) {
                parseline(*c, std::move(line));
                ++lines;
                return true;
            });
        }

        state.PauseTiming();
        const double cpu = cpu_seconds() - cpu_before;
        std::size_t stored = 0;
        // Sums the display lines stored across all windows, to compare with the scroll-back size.
        for (const WindowRecord& w : c->windows.szch) stored += w.lines.size();
        state.counters["lines"] = lines;
        // The CPU time comes from getrusage, not from the benchmark timer, and is divided by the
        // number of lines framed.
        state.counters["cpu_us_per_line"] = cpu * 1e6 / lines;
        state.counters["peak_rss_kb"] = static_cast<double>(peak_rss_kb());
        state.counters["rss_growth_kb"] = static_cast<double>(peak_rss_kb() - rss_before);
        state.counters["display_lines_kept"] = static_cast<double>(stored);
        c.reset();
        state.ResumeTiming();
    }
}

// One iteration only: peak RSS never falls, so later iterations would not show their own memory
// use.
BENCHMARK(BM_FloodToWindows)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace orlo
