#pragma once
// A connected IRC test client for channel events; every remote event
// offered is recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/client.h"
#include "irc/nick_list.h"
#include "irc/parser.h"
#include "remote/events.h"
#include "support/test_client.h"

namespace orlo::test {

class ChannelTest : public ::testing::Test {
protected:
    ChannelTest() {
        EXPECT_TRUE(t.connect());
        c.settings.lfe = 1;
        c.events.run = [this](Client&, const ParsedLine&, std::string_view event, int) {
            events.emplace_back(event);
            return halt == event ? kEventHalted : kEventAllowed;
        };
    }

    void feed(const std::string& line) { t.feed(line); }

    // Joins the user to the channel and takes members as NAMES words.
    WindowRecord& joined(const std::string& channel, const std::string& names = "") {
        feed(":me!u@h JOIN :" + channel);
        WindowRecord* w = c.windows.exists(channel);
        EXPECT_NE(w, nullptr);
        add_nicks(c, *w, names);
        sent();
        clear();
        return *w;
    }

    // Rows as the list box shows them.
    std::vector<std::string> rows(const std::string& channel) {
        std::vector<std::string> out;
        if (WindowRecord* w = c.windows.exists(channel))
            for (const DisplayLine& row : w->items) out.push_back(nick_row_text(row));
        return out;
    }

    // Lines the client sent since the last call, without line ends.
    std::vector<std::string> sent() {
        std::vector<std::string> lines;
        std::string got = t.link->received();
        std::size_t at = 0;
        while (at < got.size()) {
            std::size_t end = got.find('\n', at);
            if (end == std::string::npos) end = got.size();
            lines.push_back(got.substr(at, end - at));
            at = end + 1;
        }
        return lines;
    }

    // Texts shown, separators left out.
    std::vector<std::pair<std::string, std::string>> shown() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const Shown& s : t.ui.shown)
            if (s.text != kSeparator) out.emplace_back(s.window, s.text);
        return out;
    }

    void clear() {
        t.ui.shown.clear();
        events.clear();
    }

    IrcTestClient t;
    Client& c = t.c;
    std::vector<std::string> events;
    std::string halt; // an event name the scripts halt
};

} // namespace orlo::test
