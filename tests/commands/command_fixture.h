/*
 * Fixture for command tests. CommandTest owns an IrcTestClient and forwards its helpers to it. The
 * constructor zeroes pflood and then connects unless told not to. c and shown_from are references
 * into that client.
 */
#pragma once
// Command tests: an IRC test client connected over loopback (unless the
// test is offline), with the session helpers at hand.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "commands/dispatcher.h"
#include "display/window_maker.h"
#include "net/send_path.h"
#include "support/test_client.h"

namespace orlo::test {

class CommandTest : public ::testing::Test {
protected:
    explicit CommandTest(bool connect = true) {
        c.settings.pflood = 0;
        if (connect) {
            // A failed connection is recorded as a failure, but the test body still runs.
            EXPECT_TRUE(t.connect());
        }
    }

    WindowRecord& open(std::string_view name, WindowKind kind) { return t.open(name, kind); }
    WindowRecord& status() { return t.status(); }
    int run(std::string_view text, WindowRecord* w = nullptr, int mode = 0) { return t.run(text, w, mode); }
    std::vector<std::string> sent() { return t.sent(); }
    std::vector<Shown> shown() const { return t.shown(); }
    std::vector<std::string> texts() const { return t.texts(); }

    IrcTestClient t;
    // These references bind to t's members, so they must be declared after t, since members are
    // initialised in declaration order.
    Client& c = t.c;
    std::size_t& shown_from = t.shown_from;
};

class OfflineCommandTest : public CommandTest {
protected:
    // The same fixture without a connection, for commands that never reach a server.
    OfflineCommandTest() : CommandTest(false) {}
};

} // namespace orlo::test
