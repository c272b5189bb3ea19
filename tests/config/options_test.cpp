/*
 * Tests the option table, which maps named integer fields of Settings onto six comma-separated
 * lines of the settings file, and nextval, the reader for those packed lines. Formatting and
 * parsing a line must round-trip the defaults. parse_option_line followed by apply_option_rules
 * must clamp or reset out-of-range values. load_options and saveoptions must carry every field
 * through a real file while keeping unrelated keys in the same section.
 */
#include "config/options.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "config/packed_line.h"
#include "config/profile.h"
#include "core/text.h"
#include "support/temp_dir.h"

using namespace orlo;
using orlo::test::TempDir;

// nextval converts a field's leading digits, giving 0 when there are none. It returns the default
// once a field is empty or the text is used up, and an overflowing number saturates at the largest
// long long.
TEST(PackedLine, NextvalFields) {
    struct Case {
        const char* text;
        std::vector<long long> expected;  // four reads, default 9 each
    };
    const Case cases[] = {
        {"1,2,3,4", {1, 2, 3, 4}},
        {"1,2", {1, 2, 9, 9}},
        {"0,,5,6", {0, 9, 9, 9}},          // an empty field ends the line
        {",1,2,3", {9, 9, 9, 9}},
        {"", {9, 9, 9, 9}},
        {"x,-3,12ab, 7", {0, -3, 12, 7}},  // leading-digits conversion
        {"1,2,", {1, 2, 9, 9}},
        {"99999999999999999999999", {9223372036854775807LL, 9, 9, 9}},
    };
    for (const auto& c : cases) {
        PackedCursor cursor(c.text);
        std::vector<long long> got;
        for (int i = 0; i < 4; ++i) got.push_back(nextval(cursor, 9));
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST(OptionTable, LinesHaveTheirFieldCountsAndUniqueNames) {
    // counts holds the expected number of fields on each packed line in turn; the set catches any
    // name used twice anywhere in the table.
    const std::size_t counts[] = {26, 25, 22, 29, 23, 27};
    std::set<std::string> names;
    for (int line = 0; line < option_line_count; ++line) {
        EXPECT_EQ(option_line_fields(line).size(), counts[line]) << "n" << line;
        for (const auto& f : option_line_fields(line)) EXPECT_TRUE(names.insert(f.name).second) << f.name;
    }
    // Positions other code refers to.
    EXPECT_STREQ(option_line_fields(5)[10].name, "defport");
    EXPECT_STREQ(option_line_fields(0)[18].name, "perform");
    EXPECT_STREQ(option_line_fields(4)[19].name, "pfoc");
    // find_option matches names ignoring case and records which Settings member the field stores
    // into.
    ASSERT_NE(find_option("MAXBYTES"), nullptr);
    EXPECT_EQ(find_option("maxbytes")->field, &Settings::maxbytes);
}

TEST(OptionTable, DefaultsWrittenOutReadBackTheSame) {
    const Settings defaults;
    EXPECT_EQ(defaults.defport, 6667);
    EXPECT_EQ(defaults.psize, 512);
    // Every line's defaults, field by field as the settings file holds them.
    const char* const written[] = {
        "0,1,0,0,0,0,200,0,0,0,1,0,0,0,0,0,1,0,0,0,512,0,1,0,0,0",
        "5,50,0,0,0,0,0,0,0,1,0,1,0,0,1,1,1,1,0,0,1,1,1,0,5",
        "0,1,0,1,0,1,1,1,0,60,120,0,0,1,1,0,0,1,0,120,20,10",
        "500,0,0,0,0,0,1,1,1,0,0,1,0,0,0,0,3,1,0,1,0,0,0,0,1,1,0,0,0",
        "800,0,1,1,0,3,999,0,0,0,1,0,1,0,0,0,10,0,0,1,0,1,0", // tabah on: tabs mark windows in view
        "1,1,1,1,1,1,1,1,1,1,6667,0,0,0,1,0,1,0,300,10,4,0,1,22,0,0,1",
    };
    for (int line = 0; line < option_line_count; ++line)
        EXPECT_EQ(format_option_line(defaults, line), written[line]) << "n" << line;
    Settings s;
    // Parsing every default line must overwrite the disturbed maxbytes, showing that parsing sets
    // each field rather than only the ones it differs on.
    s.maxbytes = 1;  // disturbed, then every line read back from the default text
    for (int line = 0; line < option_line_count; ++line) parse_option_line(s, line, format_option_line(defaults, line));
    for (int line = 0; line < option_line_count; ++line)
        EXPECT_EQ(format_option_line(s, line), format_option_line(defaults, line));
}

TEST(OptionTable, LoadClampsAndRules) {
    struct Case {
        int line;
        std::string text;
        int Settings::*field;
        int expected;
    };
    // Fields before the one under test are written so the packed position is right.
    auto at = [](int index, const std::string& value) {
        std::string out;
        for (int i = 0; i < index; ++i) out += "0,";
        return out + value;
    };
    // Out-of-range values either reset to the default (psize below 512, defport outside 10..65535,
    // tabheight below its minimum) or clamp to a bound (psize to 4096, maxbytes to 100, tabheight
    // to 30, delay to 5000, negatives to 0). sutwa outside its values becomes 1, and aglh on
    // forces agip on.
    const Case cases[] = {
        {0, at(20, "100"), &Settings::psize, 512},
        {0, at(20, "9000"), &Settings::psize, 4096},
        {0, at(20, "1024"), &Settings::psize, 1024},
        {5, at(10, "5"), &Settings::defport, 6667},
        {5, at(10, "70000"), &Settings::defport, 6667},
        {5, at(10, "7000"), &Settings::defport, 7000},
        {5, at(18, "50"), &Settings::maxbytes, 100},
        {5, at(18, "5000"), &Settings::maxbytes, 5000},
        {3, at(16, "0"), &Settings::sutwa, 1},
        {3, at(16, "7"), &Settings::sutwa, 1},
        {3, at(16, "2"), &Settings::sutwa, 2},
        {5, at(23, "40"), &Settings::tabheight, 30},
        {5, at(23, "10"), &Settings::tabheight, 22},
        {5, at(21, "-4"), &Settings::fqit, 0},
        {1, at(1, "9000"), &Settings::delay, 5000},
        {0, at(6, "-1"), &Settings::ddedelay, 0},
        {2, at(10, "1"), &Settings::tod2, 5},
        {4, at(12, "0"), &Settings::bp, 1},           // always 1
        {1, at(11, "1") + ",0,0,0,0,0,0,0,0,0", &Settings::agip, 1},  // aglh forces agip on
        {0, "0,", &Settings::sua, 1},                // empty second field: default
        {0, "0,,0,0,0,0,0", &Settings::ddedelay, 200}, // and every later field too
    };
    for (const auto& c : cases) {
        Settings s;
        // agip is cleared first so the aglh case shows apply_option_rules turning it on, not the
        // default leaving it on.
        s.agip = 0;
        parse_option_line(s, c.line, c.text);
        apply_option_rules(s);
        EXPECT_EQ(s.*c.field, c.expected) << "n" << c.line << "=" << c.text;
    }
}

// Fields 4, 5 and 6 of the second line are the timer's hours, minutes and seconds. Minutes or
// seconds of 60 or more reset all three to 0, while 59 and 59 keep 3:59:59.
TEST(OptionTable, OnlineTimerResetWhenMinutesOrSecondsAreOff) {
    struct Case {
        const char* n1;
        int h, m, sec;
    };
    const Case cases[] = {
        {"5,50,1,0,3,75,10", 0, 0, 0},
        {"5,50,1,0,3,10,60", 0, 0, 0},
        {"5,50,1,0,3,59,59", 3, 59, 59},
    };
    for (const auto& c : cases) {
        Settings s;
        parse_option_line(s, 1, c.n1);
        apply_option_rules(s);
        EXPECT_EQ(s.olth, c.h) << c.n1;
        EXPECT_EQ(s.oltm, c.m) << c.n1;
        EXPECT_EQ(s.olts, c.sec) << c.n1;
    }
}

TEST(OptionTable, SaveThenLoadThroughTheSettingsFile) {
    TempDir dir;
    const auto ini = dir.file("orlo.ini");
    // The file holds only the first field of the first packed line plus an unrelated key, so
    // loading must fill every other field with defaults and saving must keep that key.
    ASSERT_TRUE(dir.write("orlo.ini", "[options]\nn0=1\nother=kept\n"));
    ProfileStore store;
    Settings s;
    load_options(s, store, ini);
    EXPECT_EQ(s.cosu, 1);
    EXPECT_EQ(s.sua, 1);  // missing fields take defaults
    s.pflood = 1;
    s.maxfq = 33;
    ASSERT_TRUE(saveoptions(s, store, ini).ok());

    ProfileStore fresh;
    Settings back;
    load_options(back, fresh, ini);
    for (int line = 0; line < option_line_count; ++line)
        EXPECT_EQ(format_option_line(back, line), format_option_line(s, line));
    // The file's section is [options] but it is read as Options, so section names match ignoring
    // case here as well.
    EXPECT_EQ(fresh.gpps("Options", "other", "", ini), "kept");
}
