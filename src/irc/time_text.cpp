/*
 * Formats a count of seconds as a duration and a Unix time as local date text. Both text overloads
 * take the leading decimal digits and clamp the number into the range the formatting needs before
 * any arithmetic.
 */
#include "irc/time_text.h"

#include <climits>
#include <cstdio>
#include <ctime>
#include <limits>

#include "core/text.h"
#include "platform/clock.h"

namespace orlo {

// Example, 3725 seconds: 1 hour, 2 minutes and 5 seconds. With clock this gives "01:02:05",
// without it "1hr 2mins 5secs". 7 gives "7 seconds", because the long word is used only when
// nothing came before it.
std::string convertseconds(unsigned long seconds, bool clock) {
    const unsigned long hours = seconds / 3600;
    const unsigned long minutes = (seconds % 3600) / 60;
    const unsigned long secs = seconds % 60;
    char buf[96];
    if (clock) {
        std::snprintf(buf, sizeof buf, "%02lu:%02lu:%02lu", hours, minutes, secs);
        return buf;
    }
    std::string out;
    if (hours > 0) {
        std::snprintf(buf, sizeof buf, hours == 1 ? "%luhr " : "%luhrs ", hours);
        out += buf;
    }
    if (minutes > 0) {
        std::snprintf(buf, sizeof buf, minutes == 1 ? "%lumin " : "%lumins ", minutes);
        out += buf;
    }
    std::snprintf(buf, sizeof buf, out.empty() ? "%lu second" : "%lusec", secs);
    out += buf;
    if (secs != 1) out += 's';
    return out;
}

std::string convertseconds(std::string_view seconds, bool clock) {
    unsigned long long value = 0;
    leading_number(seconds, value);
    // Clamped where unsigned long is narrower than unsigned long long, so a huge number shows the
    // largest duration instead of wrapping.
    if (value > ULONG_MAX) value = ULONG_MAX;
    return convertseconds(static_cast<unsigned long>(value), clock);
}

std::string extracttime(std::string_view seconds) {
    unsigned long long value = 0;
    leading_number(seconds, value);
    // tzset loads the zone, so the timezone read below holds the current offset.
    tzset();
    // Seconds west of UTC; below it the local time would fall before 1970.
    const long long offset = timezone;
    long long t = value > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(value);
    if (t < offset) t = offset;
    // Far beyond any real timestamp; keeps the year arithmetic in range.
    constexpr long long kLatest = 253402300799LL; // 9999-12-31 23:59:59
    if (t > kLatest) t = kLatest;
    const std::tm tm = local_time(static_cast<std::time_t>(t));
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buf[64];
    // The modulo guards keep the table indexes within 0..6 and 0..11 whatever local_time returns.
    // %3d pads the day, so 9 becomes "  9".
    std::snprintf(buf, sizeof buf, "%.3s %.3s%3d %.2d:%.2d:%.2d", kDays[(tm.tm_wday % 7 + 7) % 7],
                  kMonths[(tm.tm_mon % 12 + 12) % 12], tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

} // namespace orlo
