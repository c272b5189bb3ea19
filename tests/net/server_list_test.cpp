/*
 * Checks the server-list helpers: parsing and formatting of "Desc SERVER:host:ports:password
 * GROUP:name" entries, filling a ServerTarget from an entry, picking a port from a comma list,
 * building and walking a group's connect list, sorting, and a load/save round trip through a
 * ProfileStore. ScriptedDraw makes port choice deterministic: its PortDraw replays fixed values
 * and counts how many were taken. Each test can then assert both the port chosen and how many
 * draws the chooser needed.
 */
#include "net/server_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/profile.h"
#include "support/temp_dir.h"

using namespace orlo;
using orlo::test::TempDir;

namespace {

// Replays fixed draws and counts them.
struct ScriptedDraw {
    // Draws cycle through this list. An empty list yields 0 on every draw without counting it.
    std::vector<int> values;
    std::size_t used = 0;
    // The returned callable captures this, so the ScriptedDraw must outlive every use of it. With
    // values {0, 0, 1} the draws are 0, 0, 1, then 0 again, and used keeps counting past the
    // list's size.
    PortDraw fn() {
        return [this] { return values.empty() ? 0 : values[used++ % values.size()]; };
    }
};

// Flattens a LineList to its texts in order, so whole lists compare with one EXPECT_EQ.
std::vector<std::string> texts(const LineList& list) {
    std::vector<std::string> out;
    for (const auto& l : list) out.push_back(l.text);
    return out;
}

// Builds a list by appending each entry in order through aline. Entries are not validated here.
ServerList list_of(std::vector<std::string> entries) {
    ServerList list;
    for (const auto& e : entries) list.servers.aline(e, false, 0);
    return list;
}

} // namespace

TEST(ServerEntry, Parsing) {
    struct Case {
        const char* entry;
        const char* desc;
        const char* host;
        const char* ports;
        const char* password;
        const char* group;
    };
    // With no description the host stands in for it. The password keeps everything after the third
    // colon, including further colons. GROUP: is found even when it follows the ports with no
    // space.
    const Case cases[] = {
        {"Home net   SERVER:irc.home.net:6667 GROUP:home", "Home net", "irc.home.net", "6667", "", "home"},
        {"SERVER:irc.a.org:6667,6668,7000", "irc.a.org", "irc.a.org", "6667,6668,7000", "", ""},
        {"   SERVER:irc.b.org", "irc.b.org", "irc.b.org", "", "", ""},
        {"Secret SERVER:irc.c.org:7000:pw:with:colons GROUP:work", "Secret", "irc.c.org", "7000",
         "pw:with:colons", "work"},
        {"Packed SERVER:irc.d.org:6669GROUP:x", "Packed", "irc.d.org", "6669", "", "x"},
    };
    for (const auto& c : cases) {
        const auto e = parse_server_entry(c.entry);
        ASSERT_TRUE(e.has_value()) << c.entry;
        EXPECT_EQ(e->description, c.desc) << c.entry;
        EXPECT_EQ(e->host, c.host) << c.entry;
        EXPECT_EQ(e->ports, c.ports) << c.entry;
        EXPECT_EQ(e->password, c.password) << c.entry;
        EXPECT_EQ(e->group, c.group) << c.entry;
    }
    // Rejected: empty text, text without SERVER:, and an empty host whether or not a port follows.
    for (const char* bad : {"", "just a description", "Desc SERVER:", "Desc SERVER::6667"})
        EXPECT_FALSE(parse_server_entry(bad).has_value()) << bad;

    // format_server_entry writes the fields back in the same layout, and parsing its output
    // recovers the password and group.
    const ServerEntry e{"Secret", "irc.c.org", "7000", "pw", "work"};
    EXPECT_EQ(format_server_entry(e), "Secret SERVER:irc.c.org:7000:pw GROUP:work");
    const auto again = parse_server_entry(format_server_entry(e));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->password, "pw");
    EXPECT_EQ(again->group, "work");
}

TEST(ServerEntry, ExtractSetsTheTarget) {
    // Every draw is 0, and t starts with Port 1 so a case that set no port would be seen.
    ScriptedDraw draw{{0}};
    ServerTarget t;
    t.Port = 1;
    struct Case {
        const char* entry;
        const char* desc;
        int port;
    };
    // The default port 6660 replaces a port of 0, a missing port, a non-number and an out-of-range
    // value such as 70000.
    const Case cases[] = {
        {"SERVER:irc.a.org:0", "irc.a.org", 6660},        // port 0: the default port
        {"A SERVER:irc.a.org", "A", 6660},                // no port: the default port
        {"A SERVER:irc.a.org:abc", "A", 6660},            // not a number
        {"A SERVER:irc.a.org:70000", "A", 6660},          // out of range
        {"A SERVER:irc.a.org:7000:pw GROUP:g", "A", 7000},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(extractserver(t, c.entry, 6660, draw.fn())) << c.entry;
        EXPECT_EQ(t.szDesc, c.desc) << c.entry;
        EXPECT_EQ(t.szHostName, "irc.a.org");
        EXPECT_EQ(t.Port, c.port) << c.entry;
    }
    // The same target is reused across cases, so the password and group here come from the last
    // case.
    EXPECT_EQ(t.szPassword, "pw");
    EXPECT_EQ(t.group, "g");

    // A failed extraction returns false and leaves the host it already had.
    const ServerTarget before = t;
    EXPECT_FALSE(extractserver(t, "no server here", 6660, draw.fn()));
    EXPECT_EQ(t.szHostName, before.szHostName);
}

TEST(PortChoice, AvoidsThePreviousPort) {
    // Draw r moves r ports forward from the first, wrapping.
    struct Case {
        std::vector<int> draws;
        int previous;
        int expected;
        std::size_t draws_used;
    };
    // With previous port 6667 and draws {3, 2}, 3 mod 3 picks 6667, which equals the previous
    // port, so a second draw of 2 picks 7000, for two draws in all. With only 0s, the chooser
    // stops after 16 draws and returns the previous port.
    const Case cases[] = {
        {{0}, 0, 6667, 1},
        {{1}, 0, 6668, 1},
        {{5}, 0, 7000, 1},             // 5 mod 3 = 2
        {{0, 0, 1}, 6667, 6668, 3},    // two draws that stay on the previous port
        {{3, 2}, 6667, 7000, 2},       // 3 wraps to the first, then 2 more
        {{0}, 6667, 6667, 16},         // 16 draws all on the previous port: taken anyway
    };
    for (const auto& c : cases) {
        ScriptedDraw draw{c.draws};
        EXPECT_EQ(choose_port("6667,6668,7000", c.previous, 6660, draw.fn()), c.expected);
        EXPECT_EQ(draw.used, c.draws_used);
    }
    // Draw 4 over two ports picks index 0, whose 0 becomes the default 6660. That differs from the
    // previous 7000, so one draw suffices.
    ScriptedDraw draw{{4}};
    EXPECT_EQ(choose_port("0,7000", 7000, 6660, draw.fn()), 6660);  // 0 in a list: the default port
}

TEST(PortChoice, RandomRepeatsNeverHitThePreviousPortInARow) {
    // A fixed seed keeps the run repeatable. previous starts at 0, which is not in the list, so no
    // first choice can equal it.
    std::mt19937 rng(12345);
    const auto draw = random_port_draw(rng);
    int previous = 0;
    for (int i = 0; i < 200; ++i) {
        const int port = choose_port("6667,6668,7000", previous, 6667, draw);
        EXPECT_NE(port, previous);
        previous = port;
    }
}

TEST(ServerGroups, ConnectListRotatesThroughTheGroup) {
    ServerList list = list_of({
        "One SERVER:one.x.org:6667 GROUP:Net",
        "Other SERVER:other.y.org:6667 GROUP:else",
        "Two SERVER:two.x.org:7000 GROUP:net",
        "Loose SERVER:loose.z.org",
    });
    // An unknown group builds nothing and leaves szconnect empty. Group names match ignoring case,
    // so NET selects both the Net and the net entries.
    EXPECT_FALSE(buildconnectlist(list, "nosuchgroup"));
    EXPECT_TRUE(list.szconnect.empty());
    ASSERT_TRUE(buildconnectlist(list, "NET"));

    // Each call moves to the next entry of the group and wraps: one, two, one. buffer ends holding
    // the text of the entry chosen last.
    ScriptedDraw draw{{0}};
    ServerTarget t;
    std::string buffer;
    std::vector<std::string> hosts;
    for (int i = 0; i < 3; ++i) {
        getnextserver(list, t, buffer, 6667, draw.fn());
        hosts.push_back(t.szHostName);
    }
    EXPECT_EQ(hosts, (std::vector<std::string>{"one.x.org", "two.x.org", "one.x.org"}));
    EXPECT_EQ(buffer, "One SERVER:one.x.org:6667 GROUP:Net");
    // Only the group's two entries are in the connect list; Other and Loose are left out.
    EXPECT_EQ(list.szconnect.size(), 2u);

    // With nothing to connect to, getnextserver leaves the target untouched.
    ServerList empty;
    t.szHostName = "kept";
    getnextserver(empty, t, buffer, 6667, draw.fn());
    EXPECT_EQ(t.szHostName, "kept");
}

TEST(ServerGroups, NextPortOfTheNamedEntry) {
    const ServerList list = list_of({"Multi SERVER:m.org:6667,6668", "Single SERVER:s.org:7000"});
    // Draws {0, 1}: with current port 6667, draw 0 picks 6667 again, so draw 1 is taken and gives
    // 6668.
    ScriptedDraw draw{{0, 1}};
    ServerTarget t;
    t.Port = 6667;
    getnextport(list, t, "multi", 6667, draw.fn());
    EXPECT_EQ(t.Port, 6668);
    // An unknown description leaves the port as it was. selectserver also matches descriptions
    // ignoring case and sets both host and port.
    getnextport(list, t, "unknown", 6667, draw.fn());
    EXPECT_EQ(t.Port, 6668);
    EXPECT_TRUE(selectserver(list, t, "SINGLE", 6667, draw.fn()));
    EXPECT_EQ(t.szHostName, "s.org");
    EXPECT_EQ(t.Port, 7000);
}

TEST(ServerGroups, SortPutsGroupedEntriesFirst) {
    ServerList list = list_of({
        "zed SERVER:z.org",
        "b SERVER:b.org GROUP:beta",
        "Alpha SERVER:a.org",
        "a SERVER:a2.org GROUP:Beta",
        "c SERVER:c.org GROUP:alpha",
    });
    // Grouped entries come first, ordered by group ignoring case (alpha before Beta), with entries
    // of the same group ordered a before b. Ungrouped ones follow, Alpha before zed.
    sortservers(list);
    EXPECT_EQ(texts(list.servers), (std::vector<std::string>{
                                       "c SERVER:c.org GROUP:alpha",
                                       "a SERVER:a2.org GROUP:Beta",
                                       "b SERVER:b.org GROUP:beta",
                                       "Alpha SERVER:a.org",
                                       "zed SERVER:z.org",
                                   }));
}

TEST(ServerFile, LoadSaveLoadChangesNothing) {
    TempDir dir;
    // Besides the two server keys, the file has a comment, a blank line and an unrelated [other]
    // section.
    const std::string text =
        "; my servers\n"
        "[servers]\n"
        "n0=One SERVER:one.x.org:6667 GROUP:net\n"
        "n1=SERVER:two.x.org:6667,6668:pw\n"
        "\n"
        "[other]\n"
        "keep=me\n";
    ASSERT_TRUE(dir.write("servers.ini", text));
    ProfileStore store;
    ServerList list;
    loadservers(list, store, dir.file("servers.ini"));
    ASSERT_EQ(list.servers.size(), 2u);
    // Saving goes through the same store the file was loaded with. A fresh list and store then
    // read it back.
    ASSERT_TRUE(saveservers(list, store, dir.file("servers.ini")).ok());
    ServerList again;
    ProfileStore fresh;
    loadservers(again, fresh, dir.file("servers.ini"));
    EXPECT_EQ(texts(again.servers), texts(list.servers));
    // The [other] section survives the save unchanged.
    EXPECT_EQ(fresh.gpps("other", "keep", "", dir.file("servers.ini")), "me");
}
