// printinfo: how tokens join onto msg and where separator lines go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "irc/line_output.h"
#include "irc/parser.h"
#include "support/test_client.h"

namespace orlo {
namespace {

using test::Shown;

using test::kStatus;

// Runs printinfo on a tokenised line with a LineOutput whose msg, colour suc and BBlank/ABlank
// flags come from the case, then checks what the status window receives. The cases show tokens
// from index first joined by blanks after msg, stopping at the first empty token, with separators
// in INFO colour before or after. A NOTICE command sets the separator after on its own. A second
// test shows that with currwin set to a channel, only the text goes there, in suc.
struct PrintinfoCase {
    const char* name;
    const char* line;
    const char* msg;
    int first;
    bool BBlank;
    bool ABlank;
    std::vector<std::string> status_texts; // all in the status window
};

void PrintTo(const PrintinfoCase& t, std::ostream* os) { *os << '"' << t.line << '"'; }

const PrintinfoCase kPrintinfoCases[] = {
    {"tokens join after msg", ":srv FOO a b c", "*** ", 2, false, false, {"*** a b c"}},
    {"negative first adds nothing", ":srv FOO a", "just this", -1, false, false, {"just this"}},
    {"first past the last token adds nothing", ":srv FOO a", "x", 9, false, false, {"x"}},
    {"stops at an empty token", ":srv FOO a  b", "", 0, false, false, {"srv FOO a"}},
    {"nothing to show, nothing printed", ":srv FOO", "", 5, false, false, {}},
    {"separator before", ":srv FOO a", "", 2, true, false, {"-", "a"}},
    {"separator after", ":srv FOO a", "", 2, false, true, {"a", "-"}},
    {"empty text between separators leaves one", ":srv FOO a", "", 7, true, true, {"-"}},
    {"NOTICE in any case sets the separator after", ":srv notice me :hi", "", 3, false, false, {"hi", "-"}},
};

class PrintinfoTable : public ::testing::TestWithParam<PrintinfoCase> {};

TEST_P(PrintinfoTable, StatusWindow) {
    const PrintinfoCase& t = GetParam();
    test::IrcTestClient client;
    Client& c = client.c;
    ParsedLine line;
    tokenise(line, t.line);
    LineOutput out(c);
    // Colour 7 lets the expected list tell text lines apart from the INFO-coloured separators.
    out.suc = 7;
    out.msg = t.msg;
    out.style.BBlank = t.BBlank;
    out.style.ABlank = t.ABlank;
    // Case "nothing to show": first 5 lies past the last token and msg is empty, so no line and no
    // separator appear.
    printinfo(c, line, out, t.first);
    std::vector<Shown> expected;
    for (const std::string& text : t.status_texts)
        expected.push_back({kStatus, text, text == "-" ? c.colours.INFO : 7});
    EXPECT_EQ(client.ui.shown, expected);
}

INSTANTIATE_TEST_SUITE_P(Printinfo, PrintinfoTable, ::testing::ValuesIn(kPrintinfoCases),
                         [](const auto& info) { return test::case_name(info.param.name); });

// Outside the status window the text goes to the handler's window and the
// separator flags do not apply.
TEST(Printinfo, OtherWindowGetsTheTextOnly) {
    test::IrcTestClient client;
    Client& c = client.c;
    WindowRecord& channel = client.add_channel("#chan");
    ParsedLine line;
    tokenise(line, ":srv NOTICE #chan :hello");
    LineOutput out(c);
    // Sends the output to the channel record instead of the status window.
    out.currwin = &channel;
    out.suc = 4;
    out.style.BBlank = out.style.ABlank = true;
    printinfo(c, line, out, 3);
    EXPECT_EQ(client.ui.shown, (std::vector<Shown>{{"#chan", "hello", 4}}));
}

} // namespace
} // namespace orlo
