// The option table is the one place an option's meaning is written:
// docs/SETTINGS.md and the comments of settings.h must say what it says.
#include "config/options_reference.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "config/options.h"

using namespace orlo;

namespace {

// Reads a source-tree file in binary so line ends compare exactly. A file that cannot be opened
// gives an empty string, which the first test reports as missing.
std::string source_file(const std::string& path) {
    std::ifstream in(std::string(ORLO_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// The committed reference must equal the generated text byte for byte, so any change to the option
// table needs the document regenerated.
TEST(OptionReference, CommittedFileIsWhatTheTableWrites) {
    const std::string committed = source_file("docs/SETTINGS.md");
    ASSERT_FALSE(committed.empty()) << "docs/SETTINGS.md is missing";
    EXPECT_TRUE(committed == options_reference())
        << "docs/SETTINGS.md differs from the option table in src/config/options.cpp; "
           "regenerate it: cmake --build build/release --target settings_doc";
}

TEST(OptionReference, SettingsHeaderCommentsAreTheMeanings) {
    // "    int sua{};   // meaning" for every packed field, in table order.
    const std::regex field(R"(^\s*int (\w+)\{\};\s*// (.*)$)");
    std::istringstream header(source_file("src/config/settings.h"));
    std::map<std::string, std::string> comments;
    std::vector<std::string> order;
    // Only lines matching the single-int field pattern are collected. The map records each name's
    // comment, and order records declaration order, so both meaning and sequence can be compared
    // with the table.
    for (std::string text; std::getline(header, text);) {
        std::smatch m;
        if (!std::regex_match(text, m, field)) continue;
        comments[m[1]] = m[2];
        order.push_back(m[1]);
    }
    std::vector<std::string> expected_order;
    for (int line = 0; line < option_line_count; ++line)
        for (const OptionField& f : option_line_fields(line)) {
            expected_order.push_back(f.name);
            // comments[f.name] inserts an empty string for a field with no matching line, so a
            // missing comment shows up as a plain mismatch.
            EXPECT_EQ(comments[f.name], option_description(f)) << "settings.h, field " << f.name;
        }
    EXPECT_EQ(order, expected_order) << "settings.h declares the packed fields in table order, one a line";
}

// option_values returns the wording after each number in a description of the form "0 x, 1 y"; a
// description with no such list gives an empty vector.
TEST(OptionReference, DescriptionsNameEachValue) {
    struct Case {
        const char* name;
        const char* description;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"aref", "A file got automatically that exists already: 0 ask, 1 resume it, 2 overwrite it",
         {"ask", "resume it", "overwrite it"}},
        {"oltc", "The online timer at a new connection: 0 starts again from 0, 1 keeps counting",
         {"starts again from 0", "keeps counting"}},
        {"cosu", "Connect to the server at start-up", {}},
    };
    for (const Case& c : cases) {
        const OptionField* f = find_option(c.name);
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(option_description(*f), c.description);
        EXPECT_EQ(option_values(*f), c.values) << c.name;
    }
}

// Each row is searched for as a substring of the whole reference: line number, name in backticks,
// default, range note, label and description. The maxbytes row is matched only up to its label,
// and the last entry checks that a '|' inside a description is escaped so it cannot split the
// table cell.
TEST(OptionReference, RowsShowPositionDefaultRangeAndLabel) {
    const std::string doc = options_reference();
    const char* const rows[] = {
        // A range that replaces, and a label with its key mark dropped.
        "| 10 | `defport` | 6667 | 10..65535, else 6667 |  | Server port when a server entry or -s names none |\n",
        "| 5 | `listmin` | 3 |  | Minimum users | Channels list: fewest users of a channel listed |\n",
        "| 18 | `maxbytes` | 300 | at least 100 | Byte limit |",
        // Characters that would open Markdown markup are escaped.
        "| 18 | `ajpf` | 0 |  | Short join, part and quit lines | Short join, part and quit lines (\"\\*\\*\\* Joins: nick\") |\n",
        "| 22 | `pom` | 1 |  |  | Your own messages are echoed as &lt;nick> text (off: > text) |\n",
        "/events on\\|off",
    };
    for (const char* row : rows) EXPECT_NE(doc.find(row), std::string::npos) << row;
}
