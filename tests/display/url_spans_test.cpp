/*
 * Tests URL detection in raw message text, the address handed out for opening, lookup of a link
 * from any byte of a wrapped window, and that opening goes through the host's opener. links()
 * turns each found span into its substring, so the table can compare plain strings.
 */
#include <gtest/gtest.h>

#include "display/print.h"
#include "display/url_spans.h"
#include "display_fixture.h"

namespace orlo::test {
namespace {

// Spans are byte offsets into text: begin is inclusive and end is exclusive, so end - begin is the
// link's length.
std::vector<std::string> links(std::string_view text) {
    std::vector<std::string> out;
    for (const UrlSpan& s : find_urls(text)) out.emplace_back(text.substr(s.begin, s.end - s.begin));
    return out;
}

TEST(UrlSpans, FindsLinksAndTheirEdges) {
    using L = std::vector<std::string>;
    const struct {
        const char* text;
        L expect;
    } cases[] = {
        {"see http://example.org/a?b=1 now", {"http://example.org/a?b=1"}},
        {"HTTPS://Example.org", {"HTTPS://Example.org"}},
        {"ftp://files.example.org/x and irc://irc.example.net/#chan", {"ftp://files.example.org/x", "irc://irc.example.net/#chan"}},
        {"www.example.org.", {"www.example.org"}},
        {"end: http://example.org/page!", {"http://example.org/page"}},
        {"list http://a.example/, http://b.example/;", {"http://a.example/", "http://b.example/"}},
        {"(see http://example.org/x)", {"http://example.org/x"}},
        {"http://en.example.org/wiki/Foo_(bar)", {"http://en.example.org/wiki/Foo_(bar)"}},
        {"(http://en.example.org/wiki/Foo_(bar))", {"http://en.example.org/wiki/Foo_(bar)"}},
        {"<http://example.org/a>", {"http://example.org/a"}},
        {"\"http://example.org/q\"", {"http://example.org/q"}},
        {"\x02http://example.org/b\x02 bold", {"http://example.org/b"}},
        {"nothttp://example.org xhttp://", {}},
        {"http:// alone", {}},
        {"www. alone", {}},
        {"mailto:someone@example.org", {}},
        {"", {}},
    };
    for (const auto& k : cases) EXPECT_EQ(links(k.text), k.expect) << k.text;
}

TEST(UrlSpans, WwwNamesOpenOverHttp) {
    EXPECT_EQ(url_to_open("www.example.org"), "http://www.example.org");
    EXPECT_EQ(url_to_open("https://example.org"), "https://example.org");
}

class LinkAtTest : public DisplayTest {};

// A link wrapped over several pieces is the whole link from each of them;
// the text around it is no link.
TEST_F(LinkAtTest, WrappedLinkIsFoundFromEveryPiece) {
    WindowRecord& w = status();
    // These print options are expected to wrap the text into at least four display lines, which
    // the next line asserts, so the link crosses pieces.
    Print(c, &w, "go to www.example.org/a/long/path, then rest", 1, {.tab = 2, .mw = 12});
    ASSERT_GE(w.lines.size(), 4u);
    std::vector<std::string> found;
    // Lines are walked from the oldest, so the count starts at size - 1 and goes down, matching
    // link_at's numbering from the newest line.
    int from_bottom = static_cast<int>(w.lines.size()) - 1;
    for (const DisplayLine& line : w.lines) {
        for (std::size_t byte = 0; byte < line.text.size(); ++byte) {
            const std::string link = link_at(w, from_bottom, byte);
            if (link.empty()) continue;
            EXPECT_EQ(link, "www.example.org/a/long/path") << line.text << " @" << byte;
            found.push_back(link);
        }
        --from_bottom;
    }
    // Each character of the link, and nothing else, leads to it.
    EXPECT_EQ(found.size(), std::string("www.example.org/a/long/path").size());
    // Line numbers below 0 or past the window give an empty string rather than a link.
    EXPECT_EQ(link_at(w, -1, 0), "");
    EXPECT_EQ(link_at(w, 99, 0), "");
}

TEST(OpenLink, GoesThroughTheHostsOpener) {
    TestClient t;
    // open_link reports success, and the host receives the http-prefixed address, not the bare
    // name.
    EXPECT_TRUE(open_link(t.c, "www.example.org"));
    EXPECT_EQ(t.ui.opened, (std::vector<std::string>{"http://www.example.org"}));
}

} // namespace
} // namespace orlo::test
