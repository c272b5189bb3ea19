/*
 * Tests the window registry and window life: lookup by name and handle, the subkind and edit box a
 * maker chooses from the name, when new windows start minimised, reading and writing stored
 * positions, each kind's rules for closing, shared beep, stamp and on-top settings, cascade
 * placement, moving between frame and desktop, clearing activity, and loading and saving colours.
 * store asserts that each write to the settings file succeeds, and stored reads a value back with
 * "" when the key is absent.
 */
#include <gtest/gtest.h>

#include "display/colour_settings.h"
#include "display/print.h"
#include "display/window_choices.h"
#include "display/window_close.h"
#include "display/window_events.h"
#include "display/window_geometry.h"
#include "display_fixture.h"

namespace orlo::test {
namespace {

class WindowTest : public DisplayTest {
protected:
    void store(std::string_view section, std::string_view key, std::string_view value) {
        ASSERT_TRUE(c.profile.wpps(section, key, value, c.paths.szINI));
    }
    std::string stored(std::string_view section, std::string_view key) {
        return c.profile.gpps(section, key, "", c.paths.szINI);
    }
};

TEST_F(WindowTest, RegistryLookups) {
    WindowRecord& a = open("#Orlo", WindowKind::Channel);
    // Name lookup ignores case. An empty name or a handle of 0 finds nothing. "Status window"
    // finds the status window, which was opened under the title "Status Window".
    EXPECT_EQ(c.windows.exists("#orLO"), &a);
    EXPECT_EQ(c.windows.exists(""), nullptr);
    EXPECT_EQ(c.windows.findhwnd(a.hwnd), &a);
    EXPECT_EQ(c.windows.findhwnd(0), nullptr);
    EXPECT_EQ(c.windows.exists("Status window"), &status());
    EXPECT_EQ(host.windows_opened, (std::vector<std::string>{"Status Window", "#Orlo"}));

    // chnew adds a record with no handle yet, and exists skips it even once it has a name.
    WindowRecord& pending = c.windows.chnew(); // not created yet: no handle
    pending.name = "#pending";
    EXPECT_EQ(c.windows.exists("#pending"), nullptr);

    // isch tells whether a pointer still refers to a live record. After closewindow returns 1 the
    // stale pointer is only passed to isch, never dereferenced.
    const WindowRecord* ptr = &a;
    EXPECT_TRUE(c.windows.isch(ptr));
    EXPECT_EQ(closewindow(c, a.hwnd), 1);
    EXPECT_FALSE(c.windows.isch(ptr));
    EXPECT_EQ(host.windows_closed, std::vector<std::string>{"#Orlo"});
}

// The name picks the subkind: "Message Window", a "chat " prefix, a "SERVING " prefix, or "Send "
// and "Get " for transfers, in any case. Transfer and links windows get no edit box.
TEST_F(WindowTest, MakersChooseSubkindByName) {
    const struct {
        const char* name;
        WindowKind kind;
        std::uint32_t subkind;
        bool has_edit;
    } cases[] = {
        {"bob", WindowKind::Query, kSubQuery, true},
        {"Message Window", WindowKind::Query, kSubMessage, true},
        {"chat bob", WindowKind::Query, kSubChat, true},
        {"SERVING bob", WindowKind::Query, kSubFserve, true},
        {"Send bob a.txt", WindowKind::Transfer, kSubSend, false},
        {"Get bob a.txt", WindowKind::Transfer, kSubGet, false},
        {"#chan", WindowKind::Channel, 0, true},
        {"Links", WindowKind::LinksList, 0, false},
    };
    for (const auto& k : cases) {
        WindowRecord& w = open(k.name, k.kind);
        EXPECT_EQ(w.subkind, k.subkind) << k.name;
        EXPECT_EQ(w.has_edit, k.has_edit) << k.name;
        EXPECT_EQ(w.kind, k.kind) << k.name;
    }
    EXPECT_EQ(c.windows.exists("Message Window")->editpreset, "/msg ");
    // Only the channel gets a nonzero lbwidth, 13, which is 10 cells plus 0 for the scroll bar
    // plus 3, as the message spells out.
    EXPECT_EQ(c.windows.exists("#chan")->lbwidth, 13) << "10 cells + no scroll bar + 3";
    EXPECT_EQ(c.windows.exists("bob")->lbwidth, 0);
}

// With iqw at 1, new queries start minimised. chinv names one channel to minimise, matched without
// case, and is emptied once used. mindcc does the same for the next transfer window.
// MakeNewWindow's last argument of 1 minimises, 5 does not, and background is then 0.
TEST_F(WindowTest, MinimisedStarts) {
    c.settings.iqw = 1;
    EXPECT_TRUE(open("query", WindowKind::Query).minimised());
    c.windows.chinv = "#Invited";
    EXPECT_TRUE(open("#invited", WindowKind::Channel).minimised());
    EXPECT_TRUE(c.windows.chinv.empty());
    EXPECT_FALSE(open("#other", WindowKind::Channel).minimised());

    WindowRecord& bg = *c.windows.findhwnd(MakeNewWindow(c, "Chat a", WindowKind::Query, 1));
    EXPECT_TRUE(bg.minimised());
    WindowRecord& five = *c.windows.findhwnd(MakeNewWindow(c, "Chat b", WindowKind::Query, 5));
    EXPECT_FALSE(five.minimised());
    EXPECT_EQ(five.background, 0u) << "5 is cleared after use";
    c.windows.mindcc = true;
    EXPECT_TRUE(open("Get x y", WindowKind::Transfer).minimised());
    EXPECT_FALSE(c.windows.mindcc);
}

TEST_F(WindowTest, StoredPositions) {
    // Values are left, width, top, height, a fifth field, in_frame and ontop. The record for "b"
    // shows in_frame 0 and ontop 1 read back as false and true.
    store("windows", "wquery", "0,0,0,0,0,1,0");
    store("windows", "a", "-11,300,20,200,0,1,0");
    store("windows", "b", "-10,300,900,200,2,0,1");
    store("windows", "wmessage", "5,6,7,8");
    StoredPosition p;
    // An all-zero value counts as nothing stored. A left of -11 is reset to 0 but -10 is kept. A
    // top of 900 is reset to 0. "Message Window" reads key wmessage, and a four-field value leaves
    // in_frame true.
    EXPECT_FALSE(getpos(c, "wquery", p)) << "all four zero: none";
    EXPECT_FALSE(getpos(c, "missing", p));
    ASSERT_TRUE(getpos(c, "a", p));
    EXPECT_EQ(p.placement.left, 0) << "-11 is reset";
    EXPECT_EQ(p.placement.top, 20);
    EXPECT_EQ(p.placement.width, 300);
    ASSERT_TRUE(getpos(c, "b", p));
    EXPECT_EQ(p.placement.left, -10);
    EXPECT_EQ(p.placement.top, 0) << "beyond the desktop height less 10";
    EXPECT_FALSE(p.in_frame);
    EXPECT_TRUE(p.ontop);
    ASSERT_TRUE(getpos(c, "Message Window", p)) << "reads wmessage, stops at the end of the text";
    EXPECT_EQ(p.placement.height, 8);
    EXPECT_TRUE(p.in_frame);

    WindowRecord& ch = open("#chan", WindowKind::Channel);
    ch.placement = {10, 20, 300, 200};
    ch.ontop = true;
    // savepos writes the fields in stored order, 10,300,20,200, then 0, in_frame 1 and ontop 1.
    savepos(c, ch, "wchannel");
    EXPECT_EQ(stored("windows", "wchannel"), "10,300,20,200,0,1,1");
    // For the status window the given key is ignored and "status" is used, with a value starting
    // "1,". forgetpos removes that key.
    savepos(c, status(), "ignored");
    EXPECT_EQ(stored("windows", "status").substr(0, 2), "1,");
    forgetpos(c, status());
    EXPECT_EQ(stored("windows", "status"), "");
}

// closewindow returns 0 to refuse and 1 to close. The status window refuses with a beep while the
// frame is visible. Closing a channel saves its position and calls part_channel only when
// connected. A query calls query_closed, inside which a second close is refused. The list window
// waits for listing_in_progress to turn false.
TEST_F(WindowTest, ClosingEachKind) {
    int parts = 0, query_closes = 0;
    c.hooks.part_channel = [&](Client&, WindowRecord&) { ++parts; };
    c.hooks.query_closed = [&](Client& cl, WindowRecord& w) {
        ++query_closes;
        EXPECT_EQ(closewindow(cl, w.hwnd), 0) << "a second close while closing is refused";
    };

    EXPECT_EQ(closewindow(c, status().hwnd), 0);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_NE(c.status_window(), nullptr);

    WindowRecord& ch = open("#off", WindowKind::Channel);
    ch.placement = {1, 2, 300, 400};
    EXPECT_EQ(closewindow(c, ch.hwnd), 1);
    EXPECT_EQ(parts, 0) << "disconnected: no PART";
    EXPECT_EQ(stored("windows", "wchannel"), "1,300,2,400,0,1,0");

    c.server.Connected = true;
    EXPECT_EQ(closewindow(c, open("#on", WindowKind::Channel).hwnd), 1);
    EXPECT_EQ(parts, 1);

    c.settings.iqw = 0;
    EXPECT_EQ(closewindow(c, open("nick", WindowKind::Query).hwnd), 1);
    EXPECT_EQ(query_closes, 1);
    EXPECT_NE(stored("windows", "wquery"), "");

    c.windows.listwin = open("Channels List", WindowKind::ChannelsList).hwnd;
    c.hooks.listing_in_progress = [](Client&) { return true; };
    EXPECT_EQ(closewindow(c, c.windows.listwin), 0);
    c.hooks.listing_in_progress = [](Client&) { return false; };
    EXPECT_EQ(closewindow(c, c.windows.listwin), 1);
    EXPECT_EQ(c.windows.listwin, 0u);

    // A handle with no record closes. Once the frame is hidden the status window closes too, and
    // statwin goes to 0.
    EXPECT_EQ(closewindow(c, 9999), 1) << "no record: may close";
    c.windows.frame_visible = false;
    EXPECT_EQ(closewindow(c, status().hwnd), 1);
    EXPECT_EQ(c.windows.statwin, 0u);
}

// Beep is keyed by the last word of the name, so "Chat bob" and "bob" share it while "BOB2" does
// not. setbeep turns it from 0 to 1 for every open window with that key and stores "on", which a
// reopened window reads back.
TEST_F(WindowTest, BeepingIsSharedByKeyAndStored) {
    WindowRecord& a = open("Chat bob", WindowKind::Query);
    WindowRecord& b = open("bob", WindowKind::Query);
    EXPECT_EQ(a.beep, 0u);
    setbeep(c, a);
    EXPECT_EQ(a.beep, 1u);
    EXPECT_EQ(b.beep, 1u) << "same key: the last word of the name";
    EXPECT_EQ(stored("beeping", "bob"), "on");
    EXPECT_EQ(open("BOB2", WindowKind::Query).beep, 0u);
    closewindow(c, b.hwnd);
    EXPECT_EQ(open("bob", WindowKind::Query).beep, 1u) << "read back at creation";

    // Called with -1 on a window whose stamp is off, setstamp stores "on". A Finger window ignores
    // stamp but keeps On Top, under the key "ofinger".
    setstamp(c, a, -1);
    EXPECT_EQ(stored("timestamp", "bob"), "on");
    WindowRecord& list = open("Finger", WindowKind::Finger);
    setstamp(c, list, 1);
    EXPECT_EQ(list.stamp, 0u) << "only kinds 0-2";
    setontop(c, list);
    EXPECT_EQ(stored("OnTop", "ofinger"), "on");
    EXPECT_TRUE(getontop(c, list));
}

// With an unset position and a step of 50, each call moves the corner down by 50: 50, 100, 150,
// 200. The fifth corner, 250, plus a width of 100 would pass 300, so it wraps to 50. Corners
// listed in taken are stepped over.
TEST_F(WindowTest, CascadePlacement) {
    int cascade = 0;
    const WindowPlacement unset;
    std::vector<std::pair<int, int>> taken;
    std::vector<int> lefts;
    for (int i = 0; i < 5; ++i) {
        WindowPlacement p = place_window({kUnsetPos, kUnsetPos, 100, 100}, 300, 300, 50, cascade, taken);
        lefts.push_back(p.left);
        EXPECT_EQ(p.left, p.top);
    }
    EXPECT_EQ(lefts, (std::vector<int>{50, 100, 150, 200, 50})) << "wraps to the top left";

    cascade = 0;
    taken = {{50, 50}, {100, 100}};
    EXPECT_EQ(place_window({kUnsetPos, kUnsetPos, 100, 100}, 300, 300, 50, cascade, taken).left, 150)
        << "steps past taken corners";

    cascade = 0;
    // An unset size in a 600 by 400 area gets 600/3 + 600/2 = 500 by 400/2 + 400/4 = 300.
    const WindowPlacement sized = place_window(unset, 600, 400, 20, cascade, {});
    EXPECT_EQ(sized.width, 200 + 300);
    EXPECT_EQ(sized.height, 200 + 100);
    // A width of 10 is raised to 50 and a height of 1000 is cut to 400. A left of 580 then moves
    // to 600 - 50 = 550, and a top of -5 becomes 0.
    const WindowPlacement clamped = place_window({580, -5, 10, 1000}, 600, 400, 20, cascade, {});
    EXPECT_EQ(clamped.width, 50);
    EXPECT_EQ(clamped.height, 400);
    EXPECT_EQ(clamped.left, 550);
    EXPECT_EQ(clamped.top, 0);
}

TEST_F(WindowTest, SetmdiMovesAndSaves) {
    WindowRecord& s = status();
    ASSERT_TRUE(s.in_frame);
    // An argument of 1 on a window already in the frame does nothing and stores nothing. -1 moves
    // the window out and saves a value whose last two flags, in_frame and ontop, are both 0.
    setmdi(c, s, 1);
    EXPECT_EQ(stored("windows", "status"), "") << "already there: nothing";
    setmdi(c, s, -1);
    EXPECT_FALSE(s.in_frame);
    EXPECT_EQ(stored("windows", "status").substr(stored("windows", "status").size() - 4), ",0,0");
}

TEST_F(WindowTest, ActivationAndSizeClearActivity) {
    WindowRecord& a = open("#a", WindowKind::Channel);
    WindowRecord& b = open("#b", WindowKind::Channel);
    a.show = ShowState::Minimised;
    // Printing into a minimised window raises activity to 1. Sizing it to Normal clears activity
    // and records the width as restorewidth.
    Print(c, &a, "x", 1);
    EXPECT_EQ(a.activity, 1);
    window_sized(c, a, ShowState::Normal, 300, 100);
    EXPECT_EQ(a.activity, 0);
    EXPECT_EQ(a.restorewidth, 300);
    window_sized(c, a, ShowState::Minimised, 0, 0);
    // While minimised, GetRect reports the restored width, 300. CActive stays on the last window
    // opened until window_activated moves it.
    EXPECT_EQ(GetRect(a).width, 300) << "minimised windows wrap at the restored width";
    EXPECT_EQ(c.windows.CActive, b.hwnd);
    window_activated(c, a);
    EXPECT_EQ(c.windows.CActive, a.hwnd);
}


TEST_F(WindowTest, ColoursRoundTripThroughTheSettingsFile) {
    // Colours are packed as r + g * 256 + b * 65536, so 65280 is 255 * 256, green. A value that
    // cannot be read keeps the default.
    store("rgb", "n4", "65280");  // 0,255,0
    store("rgb", "n5", "junk");
    // The colours list fills BACKGROUND from its first field, HIGHLIGHT from its fourth and INFO
    // from its fifth, while NORMAL keeps 1.
    store("colours", "n0", "15,7,3,9,8");
    loadcolours(c);
    EXPECT_EQ(c.palette.rgb[4], (Rgb{0, 255, 0}));
    EXPECT_EQ(c.palette.rgb[5], (Rgb{127, 0, 0})) << "unreadable: the default";
    EXPECT_EQ(c.colours.BACKGROUND, 15);
    EXPECT_EQ(c.colours.HIGHLIGHT, 9);
    EXPECT_EQ(c.colours.INFO, 8);
    EXPECT_EQ(c.colours.NORMAL, 1);

    c.palette.rgb[4] = Palette::defaults()[4];
    c.palette.rgb[0] = {1, 2, 3};
    // Saving removes any entry equal to its default, so n4 disappears. A changed entry is written
    // packed: 1 + 2 * 256 + 3 * 65536 = 197121.
    savecolours(c);
    EXPECT_EQ(stored("rgb", "n4"), "");
    EXPECT_EQ(stored("rgb", "n0"), std::to_string(1 + 2 * 256 + 3 * 65536));
    EXPECT_EQ(stored("colours", "n0").substr(0, 11), "15,7,3,9,8,");
}

} // namespace
} // namespace orlo::test
