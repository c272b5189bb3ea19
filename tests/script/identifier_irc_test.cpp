// Identifiers that read the connection, the windows, the nick lists, the
// address list and the ignore list of a client.
#include <string>

#include "irc/address_list.h"
#include "irc/nick_list.h"
#include "identifier_test_fixture.h"

namespace orlo::test {
namespace {

// #a has an operator, a voiced nick and two plain nicks. Its topic holds a control character
// (\x02), and its key and limit are set. n1 is also in #b. The query's topic holds alice's
// address. Four nicks enter the address list, and "gone" is in no channel.
class IrcIdentifiers : public IdentifierTest {
protected:
    IrcIdentifiers() {
        WindowRecord& a = window("#a", WindowKind::Channel, "@op +v n1 n2");
        a.topic = "the \x02topic";
        a.modes = "[+ntlk 10 key]";
        a.key = "key";
        a.limit = 10;
        hash_a = a.hwnd;
        window("#b", WindowKind::Channel, "n1 other");
        WindowRecord& q = window("alice", WindowKind::Query);
        q.topic = "al@wonder.land";
        query = q.hwnd;
        addnick(c, "n1", "u1@host.example.com", false);
        addnick(c, "n2", "~u2@10.0.0.9", false);
        addnick(c, "other", "o@host.example.com", false);
        addnick(c, "gone", "g@host.example.com", false);
    }

    // Dereferences the lookup without a check, so it is only for windows that exist.
    WindowRecord& hash(const char* name) { return *c.windows.exists(name); }

    // Marks rows of a channel's nick list selected.
    void select(const char* channel, std::initializer_list<const char*> nicks) {
        // ORs in the selection bit, leaving any other flags of the row as they are.
        for (DisplayLine& row : hash(channel).items)
            for (const char* n : nicks)
                if (row.text == n) row.flag |= kRowSelected;
    }

    // Kept so tests can pass a window as the one a command runs in.
    WindowHandle hash_a = 0;
    WindowHandle query = 0;
};

// $usermode drops the brackets, and $cb gives only the clipboard's first line. Setting wnick to 1
// makes $me carry a trailing "_".
TEST_F(IrcIdentifiers, ConnectionAndUser) {
    c.server.szCHN = "irc.example.net";
    c.server.target.Port = 6697;
    c.server.szUmode = "[+iw]";
    c.settings.szsip = "192.0.2.7";
    c.settings.szLocalHost = "box.example.org";
    c.settings.szEmail = "me@example.org";
    c.settings.szAptitle = "my title";
    c.settings.rdl = 5;
    ui.clip = "first line\r\nsecond";
    const IdCase cases[] = {
        {"me", {}, "me"},
        {"me!", {}, "me!"},
        {"server", {}, "irc.example.net"},
        {"port", {}, "6697"},
        {"ip", {}, "192.0.2.7"},
        {"host", {}, "box.example.org"},
        {"usermode", {}, "iw"},
        {"away", {}, "$false"},
        {"email", {}, "me@example.org"},
        {"titlebar", {}, "my title"},
        {"version", {}, ORLO_VERSION},
        {"dlevel", {}, "5"},
        {"cb", {}, "first line"},
    };
    for (const IdCase& k : cases) EXPECT_EQ(value(k), k.expected) << k;
    c.server.wnick = 1;
    c.server.away = true;
    EXPECT_EQ(value("me"), "me_");
    EXPECT_EQ(value("away"), "$true");
}

// Each entry reads "description SERVER:address:ports GROUP:group", and the property picks one
// field. An unknown property gives an empty value.
TEST_F(IrcIdentifiers, ServerListEntries) {
    c.server.servers.servers.aline("Example: one SERVER:irc.one.net:6667,6668 GROUP:Ex", false, 0);
    c.server.servers.servers.aline("Two SERVER:irc.two.net:7000 GROUP:Other", false, 0);
    const IdCase cases[] = {
        {"server(", {"0"}, "2"},
        {"server(", {"1"}, "irc.one.net"},
        {"server(", {"1"}, "Example: one", "desc"},
        {"server(", {"1"}, "irc.one.net", "addr"},
        {"server(", {"1"}, "6667,6668", "port"},
        {"server(", {"2"}, "Other", "group"},
        {"server(", {"3"}, ""},
        {"server(", {"1"}, "", "nonsense"},
    };
    for (const IdCase& k : cases) EXPECT_EQ(value(k), k.expected) << k;
}

// $chan is empty in a query and while a remote event runs. Each case's fourth field is a property:
// the titlebar loses the topic's control character, and a query's titlebar shows the address.
TEST_F(IrcIdentifiers, Windows) {
    c.windows.CActive = query;
    EXPECT_EQ(value("active"), "alice");
    // $chan is the window the command runs in, when it is a channel.
    EXPECT_EQ(value("chan", {}, {}, hash_a), "#a");
    EXPECT_EQ(value("channel", {}, {}, hash_a), "#anel");
    EXPECT_EQ(value("chan", {}, {}, query), "");
    remote_event = true;
    EXPECT_EQ(value("chan", {}, {}, hash_a), "");
    remote_event = false;
    // In a query, $address is the other party's address.
    EXPECT_EQ(value("address", {}, {}, query), "al@wonder.land");
    EXPECT_EQ(value("address", {}, {}, hash_a), "");

    const IdCase cases[] = {
        {"chan(", {"0"}, "2"},
        {"chan(", {"2"}, "#b"},
        {"channel(", {"1"}, "#a"},
        {"chan(", {"1"}, "the \x02topic", "topic"},
        {"chan(", {"1"}, "[+ntlk 10 key]", "MODE"},
        {"chan(", {"1"}, "key", "key"},
        {"chan(", {"1"}, "10", "limit"},
        {"chan(", {"2"}, "", "limit"},
        {"chan(", {"3"}, ""},
        {"query(", {"0"}, "1"},
        {"query(", {"1"}, "alice"},
        {"query(", {"1"}, "al@wonder.land", "address"},
        {"window(", {"#A"}, "#a"},
        {"window(", {"#a"}, "normal", "state"},
        {"window(", {"#a"}, "#a [+ntlk 10 key]: the topic", "titlebar"},
        {"window(", {"alice"}, "alice (al@wonder.land)", "titlebar"},
        {"window(", {"#none"}, ""},
    };
    for (const IdCase& k : cases) EXPECT_EQ(value(k), k.expected) << k;

    // The minimised state is reported with the spelling "minimized".
    hash("#a").show = ShowState::Minimised;
    EXPECT_EQ(value("window(", {"#a"}, "state"), "minimized");
    ui.edits["#a"] = "half typed";
    EXPECT_EQ(value("editbox(", {"#a"}), "half typed");
    EXPECT_EQ(value("editbox(", {"#none"}), "");
}

// Order within #a is op, v, n1, n2. $comchan counts channels shared with a nick, ignoring case: n1
// is in #a and #b, and op only in #a, so op's item 2 is empty.
TEST_F(IrcIdentifiers, NickLists) {
    // Rows run operators, voiced, the rest.
    const IdCase cases[] = {
        {"nick(", {"#a", "0"}, "4"},
        {"nick(", {"#a", "1"}, "op"},
        {"nick(", {"#a", "2"}, "v"},
        {"nick(", {"#a", "4"}, "n2"},
        {"nick(", {"#a", "5"}, ""},
        {"nick(", {"2", "#a"}, "v"}, // the channel written second
        {"nick(", {"#none", "1"}, ""},
        {"opnick(", {"#a", "0"}, "1"},
        {"opnick(", {"#a", "1"}, "op"},
        {"vnick(", {"#a", "1"}, "v"},
        {"nvnick(", {"#a", "0"}, "2"},
        {"nvnick(", {"#a", "2"}, "n2"},
        {"nopnick(", {"#a", "0"}, "3"},
        {"nopnick(", {"#a", "1"}, "v"},
        {"comchan(", {"N1", "0"}, "2"},
        {"comchan(", {"n1", "2"}, "#b"},
        {"comchan(", {"op", "2"}, ""},
        {"comchan(", {"nobody", "0"}, "0"},
    };
    for (const IdCase& k : cases) EXPECT_EQ(value(k), k.expected) << k;

    // $snicks joins the selected nicks of the command's channel with commas; in a query it is
    // empty.
    select("#a", {"n1", "n2"});
    EXPECT_EQ(value("snick(", {"#a", "0"}), "2");
    EXPECT_EQ(value("snick(", {"#a", "2"}), "n2");
    EXPECT_EQ(value("snicks", {}, {}, hash_a), "n1,n2");
    EXPECT_EQ(value("snicks", {}, {}, query), "");

    // $pnick is empty until the nick list has a caret. Putting it on the second row gives "v".
    EXPECT_EQ(value("pnick", {}, {}, hash_a), "");
    NickIndex& index = nick_index(c, hash("#a"));
    index.view.caret = std::next(hash("#a").items.begin());
    index.view.has_caret = true;
    EXPECT_EQ(value("pnick", {}, {}, hash_a), "v");
}

// $address type 2 is *!*@host; type 3 keeps the user and wildcards the last part of a numeric
// host, and type 5 is the full address. $mask type 3 drops the "~". Three entries share
// host.example.com: n1, other and gone. $ialchan counts only list entries that are in the channel:
// n1 and n2 in #a, n1 and other in #b.
TEST_F(IrcIdentifiers, AddressesAndMasks) {
    const IdCase cases[] = {
        {"address(", {"N1", "2"}, "*!*@host.example.com"},
        {"address(", {"n2", "3"}, "*!*u2@10.0.0.*"},
        {"address(", {"n1", "5"}, "n1!u1@host.example.com"},
        {"address(", {"nobody", "1"}, ""},
        {"mask(", {"nick!~user@a.b.c", "3"}, "*!*user@*.b.c"},
        {"mask(", {"nick!user@a.b.c", "7"}, "nick!*@a.b.c"},
        {"mask(", {"no-address", "1"}, ""},
        {"ial(", {"*!*@host.example.com", "0"}, "3"},
        {"ial(", {"*!*@host.example.com", "2"}, "other!o@host.example.com"},
        {"ial(", {"*", "2"}, "n2", "nick"},
        {"ial(", {"*", "2"}, "~u2@10.0.0.9", "addr"},
        {"ial(", {"*", "2"}, "~u2", "user"},
        {"ial(", {"*", "2"}, "10.0.0.9", "host"},
        {"ial(", {"n*", "3"}, ""},
        {"ialchan(", {"*", "#b", "0"}, "2"},
        {"ialchan(", {"*!*@host.example.com", "#b", "2"}, "other!o@host.example.com"},
        {"ialchan(", {"*", "#a", "0"}, "2"},
        {"ialchan(", {"*", "#none", "0"}, ""},
    };
    for (const IdCase& k : cases) EXPECT_EQ(value(k), k.expected) << k;
}

// Text after the first comma of an entry is its type list; an entry without one has an empty type.
TEST_F(IrcIdentifiers, IgnoreList) {
    c.settings.szignore.aline("*!*@bad.host,private,ctcp", false, 0);
    c.settings.szignore.aline("spam!*@*", false, 0);
    const IdCase cases[] = {
        {"ignore(", {"0"}, "2"},
        {"ignore(", {"1"}, "*!*@bad.host"},
        {"ignore(", {"1"}, "private,ctcp", "type"},
        {"ignore(", {"2"}, "spam!*@*"},
        {"ignore(", {"2"}, "", "type"},
        {"ignore(", {"3"}, ""},
    };
    for (const IdCase& k : cases) EXPECT_EQ(value(k), k.expected) << k;
}

// The third row is selected, so $sline(…,1) is "three". #a is no custom list, so $line gives
// nothing for it.
TEST_F(IrcIdentifiers, CustomListLines) {
    c.windows.custom.list = true;
    WindowRecord& list = window("@list", WindowKind::CustomList);
    for (const char* line : {"one", "two", "three"}) list.items.aline(line, false, 0);
    std::next(list.items.begin(), 2)->flag |= kRowSelected;
    const IdCase cases[] = {
        {"line(", {"@list", "0"}, "3"},
        {"line(", {"@list", "2"}, "two"},
        {"line(", {"@list", "4"}, ""},
        {"sline(", {"@list", "0"}, "1"},
        {"sline(", {"@list", "1"}, "three"},
        {"line(", {"#a", "1"}, ""},
    };
    for (const IdCase& k : cases) EXPECT_EQ(value(k), k.expected) << k;
}

} // namespace
} // namespace orlo::test
