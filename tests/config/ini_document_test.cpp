/*
 * Tests IniDocument, which keeps every line of a settings text so that an unchanged document
 * writes back byte for byte and edits touch only the lines they must. Lookups match names ignoring
 * case, trim spaces around a section name, return values untrimmed and see only the first section
 * of a given name. Each edit is checked against the exact text it produces, and header recognition
 * is checked line by line.
 */
#include "config/ini_document.h"

#include <gtest/gtest.h>

#include <string>

using namespace orlo;

namespace {

// Mixes a leading comment, a stray line before any header, a key starting with '#', a duplicate
// key, a value containing '=' and a second header that differs only in case, so one text exercises
// every lookup rule.
const char* const kSample =
    "; written by hand\n"
    "stray line\n"
    "[Orlo]\n"
    "Nick = ann \n"
    "#user=comment-like key\n"
    "nick=second\n"
    "url=http://x/?a=b\n"
    "\n"
    "[text]\n"
    "quit=bye\n"
    "\n"
    "[ORLO]\n"
    "nick=third\n"
    "email=a@b\n";

} // namespace

TEST(IniDocument, UnchangedDocumentWritesBackEveryLine) {
    EXPECT_EQ(IniDocument(kSample).text(), kSample);
    // CR LF line ends read as plain lines; a missing final newline is added.
    EXPECT_EQ(IniDocument("[a]\r\nk=v\r\nlast").text(), "[a]\nk=v\nlast\n");
}

TEST(IniDocument, LookupFollowsProfileRules) {
    const IniDocument doc(kSample);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;  // nullptr: missing
    };
    // Case rows name a section and key and the raw value expected, or nullptr when lookup must
    // find nothing.
    const Case cases[] = {
        {"orlo", "NICK", " ann "},        // names ignore case; value raw
        {"Orlo", "#user", "comment-like key"},  // '#' starts no comment
        {"Orlo", "url", "http://x/?a=b"},  // the first '=' splits
        {"Orlo", "email", nullptr},        // the second [ORLO] is shadowed
        {" text ", "quit", "bye"},
        {"text", "nick", nullptr},
        {"nosuch", "quit", nullptr},
    };
    for (const auto& c : cases) {
        const auto v = doc.value(c.section, c.key);
        if (c.expected == nullptr) {
            EXPECT_FALSE(v.has_value()) << c.section << "/" << c.key;
        } else {
            ASSERT_TRUE(v.has_value()) << c.section << "/" << c.key;
            EXPECT_EQ(*v, c.expected);
        }
    }
    // entries lists every key line of the first [Orlo] copy, the duplicate nick and the '#' key
    // included, which makes four.
    EXPECT_EQ(doc.entries("orlo").size(), 4u);
}

TEST(IniDocument, SetChangesOnlyItsEntry) {
    IniDocument doc(kSample);
    EXPECT_TRUE(doc.set("ORLO", "nick", "bob"));      // in place, file's spelling kept
    EXPECT_TRUE(doc.set("text", "linesep", "none"));  // new key before the blank line
    EXPECT_TRUE(doc.set("Local", "local", "h"));      // new section at the end
    EXPECT_TRUE(doc.modified);
    // The edited entry keeps its key spelling and the space before '=' but loses the old value's
    // padding. A new key goes after the section's last entry and before its trailing blank line,
    // and a new section is appended after one blank line.
    EXPECT_EQ(doc.text(),
              "; written by hand\n"
              "stray line\n"
              "[Orlo]\n"
              "Nick =bob\n"
              "#user=comment-like key\n"
              "nick=second\n"
              "url=http://x/?a=b\n"
              "\n"
              "[text]\n"
              "quit=bye\n"
              "linesep=none\n"
              "\n"
              "[ORLO]\n"
              "nick=third\n"
              "email=a@b\n"
              "\n"
              "[Local]\n"
              "local=h\n");
}

// set still succeeds, but modified stays false because the stored value already equals the new
// one; the section and key are matched ignoring case.
TEST(IniDocument, SettingTheSameValueIsNoChange) {
    IniDocument doc("[a]\nk=v\n");
    EXPECT_TRUE(doc.set("A", "K", "v"));
    EXPECT_FALSE(doc.modified);
}

// A value is cut at its first line break rather than refused, so it cannot add a header. A section
// or key that is empty or contains ']', '=' or a newline is refused, and the text is left as it
// was.
TEST(IniDocument, ValuesAndNamesCannotForgeLines) {
    IniDocument doc("[a]\nk=v\n");
    EXPECT_TRUE(doc.set("a", "k", "x\r\n[evil]\nk2=y"));
    EXPECT_EQ(doc.text(), "[a]\nk=x\n");
    for (auto [section, key] : {std::pair{"a]", "k"}, {"a\n", "k"}, {"a", "k=v"}, {"a", "k\n"}, {"", "k"}, {"a", ""}})
        EXPECT_FALSE(doc.set(section, key, "v")) << section << "/" << key;
    EXPECT_EQ(doc.text(), "[a]\nk=x\n");
}

// Every section of the name is removed regardless of case, and a second call returns false because
// none is left.
TEST(IniDocument, EraseSectionRemovesEveryCopyAndKeepsSeparation) {
    IniDocument doc(kSample);
    EXPECT_TRUE(doc.erase_section("orlo"));
    EXPECT_EQ(doc.text(), "; written by hand\nstray line\n[text]\nquit=bye\n");
    EXPECT_FALSE(doc.erase_section("orlo"));

    struct Case {
        const char* before;
        const char* after;  // [b] erased
    };
    // After [b] goes, a blank line survives only where one is still needed between the
    // neighbouring sections. Blank lines left at the start or end of the text are dropped.
    const Case cases[] = {
        {"[a]\nx=1\n\n[b]\ny=2\n\n[c]\nz=3\n", "[a]\nx=1\n\n[c]\nz=3\n"},
        {"[a]\nx=1\n[b]\ny=2\n\n[c]\nz=3\n", "[a]\nx=1\n\n[c]\nz=3\n"},  // its blank line now separates
        {"[a]\nx=1\n[b]\ny=2\n[c]\nz=3\n", "[a]\nx=1\n[c]\nz=3\n"},
        {"[a]\nx=1\n\n[b]\ny=2\n\n", "[a]\nx=1\n"},
        {"[b]\ny=2\n\n[c]\nz=3\n", "[c]\nz=3\n"},
    };
    for (const auto& c : cases) {
        IniDocument doc2(c.before);
        EXPECT_TRUE(doc2.erase_section("B"));
        EXPECT_EQ(doc2.text(), c.after) << c.before;
    }
}

// Only the first matching line is erased, so the later duplicate k=2 becomes what value returns.
TEST(IniDocument, EraseKey) {
    IniDocument doc("[a]\nk=1\nk=2\n");
    EXPECT_TRUE(doc.erase_key("A", "K"));
    EXPECT_EQ(doc.value("a", "k"), "2");
    EXPECT_FALSE(doc.erase_key("a", "missing"));
}

// Blank and whitespace-only lines at the start and end are dropped, and each run inside shrinks to
// one empty line.
TEST(IniDocument, CollapseBlankLines) {
    IniDocument doc("\n\n[a]\nx=1\n\n \n\t\n[b]\n\n");
    doc.collapse_blank_lines();
    EXPECT_EQ(doc.text(), "[a]\nx=1\n\n[b]\n");
}

// A header's first non-space character is '['. Its name is trimmed and ends at ']' or at the end
// of the line, text after ']' is ignored, and a name containing '=' is not a header.
TEST(IniDocument, HeaderRecognition) {
    struct Case {
        const char* line;
        const char* name;  // nullptr: not a header
    };
    const Case cases[] = {
        {"[urls]", "urls"}, {"  [ Urls ] trailing", "Urls"}, {"[open", "open"},
        {"n0=[urls]", nullptr}, {"[a=b]", nullptr}, {"x [urls]", nullptr}, {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto name = ini_section_name(c.line);
        if (c.name == nullptr) {
            EXPECT_FALSE(name.has_value()) << c.line;
        } else {
            ASSERT_TRUE(name.has_value()) << c.line;
            EXPECT_EQ(*name, c.name);
        }
    }
}
