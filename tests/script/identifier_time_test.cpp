// Time identifiers read the client's clock and the local time zone; each
// test fixes the zone so the values are known.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "identifier_test_fixture.h"

namespace orlo::test {
namespace {

// setenv and tzset change the zone for the whole process, so the fixture saves TZ on construction
// and restores or unsets it on destruction.
class TimeIdentifiers : public IdentifierTest {
protected:
    TimeIdentifiers() {
        if (const char* tz = std::getenv("TZ")) saved_tz = tz;
        zone("UTC0");
        clock.set_wall(1'700'000'000); // Tue Nov 14 22:13:20 2023 UTC
    }
    ~TimeIdentifiers() override {
        if (saved_tz) setenv("TZ", saved_tz->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    static void zone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

    std::optional<std::string> saved_tz;
};

TEST_F(TimeIdentifiers, CurrentTime) {
    const IdCase cases[] = {
        {"time", {}, "22:13:20"},
        {"timestamp", {}, "[22:13:20]"},
        {"date", {}, "14/11/123"}, // the year field counts from 1900
        {"adate", {}, "11/14/123"},
        {"day", {}, "Tuesday"},
        {"fulldate", {}, "Tue Nov 14 22:13:20 2023"},
        {"ctime", {}, "1700000000"},
        {"time,", {}, "22:13:20,"},
    };
    for (const IdCase& k : cases) EXPECT_EQ(value(k), k.expected) << k;

    // 1'000'000'000 is 01:46:40 UTC on 9 September 2001, so six hours earlier falls on the 8th,
    // and $date shows 08/09/101.
    clock.set_wall(1'000'000'000 - 6 * 3600); // 19:46:40 the day before
    EXPECT_EQ(value("time"), "19:46:40");
    EXPECT_EQ(value("date"), "08/09/101");
    zone("EST5"); // five hours behind
    EXPECT_EQ(value("time"), "14:46:40");
    // $timezone is the offset in seconds: five hours make 18000.
    EXPECT_EQ(value("timezone"), "18000");
    zone("UTC0");
    EXPECT_EQ(value("timezone"), "0");
}

// 253402300799 is the last second of the year 9999; one second more, or a number too large to
// read, gives nothing. $duration splits into weeks, days, hours, minutes and seconds, adding "s"
// above 1. For example, 694861 = 604800 + 86400 + 3600 + 60 + 1.
TEST_F(TimeIdentifiers, GivenTimesAndDurations) {
    const IdCase cases[] = {
        {"asctime(", {"1000000000"}, "Sun Sep  9 01:46:40 2001"},
        {"asctime(", {"0"}, "Thu Jan  1 00:00:00 1970"},
        {"asctime(", {"253402300799"}, "Fri Dec 31 23:59:59 9999"},
        {"asctime(", {"253402300800"}, ""}, // out of range: nothing
        {"asctime(", {"99999999999999999999999"}, ""},
        {"duration(", {"0"}, ""},
        {"duration(", {"1"}, "1sec"},
        {"duration(", {"59"}, "59secs"},
        {"duration(", {"3600"}, "1hr"},
        {"duration(", {"694861"}, "1wk 1day 1hr 1min 1sec"},
        {"duration(", {"1389722"}, "2wks 2days 2hrs 2mins 2secs"},
        {"duration(", {"$null"}, ""},
    };
    for (const IdCase& k : cases) EXPECT_EQ(value(k), k.expected) << k;
}

TEST_F(TimeIdentifiers, CountersOfTheClient) {
    clock.advance(MonoTime{1234});
    EXPECT_EQ(value("ticks"), "1234");

    EXPECT_EQ(value("idle"), "0"); // nothing typed yet
    c.edit.lastkp = clock.wall() - 42;
    // $idle is the wall clock minus the time of the last key press.
    EXPECT_EQ(value("idle"), "42");

    c.settings.olth = 1;
    c.settings.oltm = 2;
    c.settings.olts = 3;
    // $online reads the three settings as hours, minutes and seconds: 3600 + 120 + 3 = 3723.
    EXPECT_EQ(value("online"), "3723");
}

} // namespace
} // namespace orlo::test
