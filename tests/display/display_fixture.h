#pragma once
// A client with a manual clock and a front end that records what the
// display code tells it; text is measured one cell per character unless a
// test sets other widths.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/client.h"
#include "display/window_maker.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "support/temp_dir.h"
#include "ui/host.h"

namespace orlo::test {

struct RecordingHost : UiHost {
    struct Printed {
        std::string window;
        std::string text;
        int colour;
    };
    std::vector<Printed> printed_texts;
    std::vector<std::string> opened, closed;
    int beeps = 0;
    int paints = 0;
    int invalidations = 0;
    std::map<char32_t, int> widths; // per character; others 1
    int bold_extra = 0;             // added to every bold character

    void window_opened(const WindowRecord& w) override { opened.push_back(w.name); }
    void window_closed(const WindowRecord& w) override { closed.push_back(w.name); }
    void printed(const WindowRecord& w, std::string_view text, int colour) override {
        printed_texts.push_back({w.name, std::string(text), colour});
    }
    void paint(const WindowRecord&) override { ++paints; }
    void invalidate(const WindowRecord&) override { ++invalidations; }
    void beep() override { ++beeps; }
    int char_width(const WindowRecord&, char32_t ch, bool bold) override {
        const auto it = widths.find(ch);
        return (it == widths.end() ? 1 : it->second) + (bold ? bold_extra : 0);
    }
};

class DisplayTest : public ::testing::Test {
protected:
    TempDir dir;
    ManualClock clock;
    EventLoop loop{clock};
    RecordingHost host;
    Client c{loop, host, dir.path()};

    WindowRecord& status() { return *c.status_window(); }
    WindowRecord& open(std::string_view name, WindowKind kind) {
        return *c.windows.findhwnd(MakeNewWindow(c, name, kind, 0));
    }
    std::vector<std::string> lines(const WindowRecord& w) const {
        std::vector<std::string> out;
        for (const auto& l : w.lines) out.push_back(l.text);
        return out;
    }
};

} // namespace orlo::test
