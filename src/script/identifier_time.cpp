// Time identifiers. Every value is read from the client's clock, so a test
// clock decides them; local time comes from the system's time zone.
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "core/client.h"
#include "script/identifier_handlers.h"
#include "script/identifier_support.h"

namespace orlo {

namespace {

constexpr const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Local time; nothing for a time the date text cannot show (beyond year
// 9999 or not representable).
std::optional<std::tm> local(std::time_t t) {
    std::tm out{};
    if (localtime_r(&t, &out) == nullptr || out.tm_year > 9999 - 1900) return std::nullopt;
    return out;
}

std::tm now(const IdentifierCall& call) { return local(call.c.clock().wall()).value_or(std::tm{}); }

// "Sun Sep  9 01:46:40 2001": the C library's date form, written here so
// that no locale changes it.
std::string full_date(const std::tm& t) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3s %s %2d %02d:%02d:%02d %d", kDays[t.tm_wday % 7], kMonths[t.tm_mon % 12],
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_year + 1900);
    return buffer;
}

std::string clock_time(const std::tm& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    return buffer;
}

IdentifierResult date(const IdentifierCall& call, bool month_first) {
    const std::tm t = now(call);
    const int day = t.tm_mday;
    const int month = t.tm_mon + 1;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%02d", month_first ? month : day, month_first ? day : month,
                  t.tm_year);
    return id_value(buffer);
}

// " 2wks", " 1day": one part of a duration, or nothing for zero.
void duration_part(std::string& out, unsigned long long n, const char* one, const char* many) {
    if (n == 0) return;
    if (!out.empty()) out += ' ';
    out += n == 1 ? std::string("1") + one : std::to_string(n) + many;
}

} // namespace

IdentifierResult dotimeid(IdentifierCall& call) { return id_value(clock_time(now(call))); }
IdentifierResult dodateid(IdentifierCall& call) { return date(call, false); }
IdentifierResult doadateid(IdentifierCall& call) { return date(call, true); }
IdentifierResult dofulldateid(IdentifierCall& call) { return id_value(full_date(now(call))); }
IdentifierResult dodayid(IdentifierCall& call) { return id_value(kDays[now(call).tm_wday % 7]); }
IdentifierResult doctimeid(IdentifierCall& call) { return id_value(std::to_string(call.c.clock().wall())); }
IdentifierResult dotimestampid(IdentifierCall& call) { return id_value("[" + clock_time(now(call)) + "]"); }

IdentifierResult doasctimeid(IdentifierCall& call) {
    if (!args_present(call, 1)) return id_nothing();
    // A time before the epoch is out of range.
    if (is_number(call.args[0]) && call.args[0].front() == '-') return id_nothing();
    const unsigned long long seconds = read_digits(call.args[0]);
    if (seconds > static_cast<unsigned long long>(std::numeric_limits<std::time_t>::max())) return id_nothing();
    const std::optional<std::tm> t = local(static_cast<std::time_t>(seconds));
    if (!t) return id_nothing();
    return id_value(full_date(*t));
}

IdentifierResult dodurationid(IdentifierCall& call) {
    if (!args_present(call, 1)) return id_nothing();
    const auto held = read_digits_held(call.args[0]);
    if (!held) return id_nothing();
    unsigned long long n = *held;
    std::string out;
    duration_part(out, n / 604800, "wk", "wks");
    n %= 604800;
    duration_part(out, n / 86400, "day", "days");
    n %= 86400;
    duration_part(out, n / 3600, "hr", "hrs");
    n %= 3600;
    duration_part(out, n / 60, "min", "mins");
    duration_part(out, n % 60, "sec", "secs");
    return id_value(std::move(out));
}

IdentifierResult doticksid(IdentifierCall& call) {
    return id_value(std::to_string(call.c.clock().monotonic().count()));
}

// Seconds to add to local time to get universal time (west is positive),
// at the current time.
IdentifierResult dotimezoneid(IdentifierCall& call) {
    return id_value(std::to_string(-static_cast<long>(now(call).tm_gmtoff)));
}

// Seconds since a line was last taken from an edit line; 0 before any.
IdentifierResult doidleid(IdentifierCall& call) {
    const std::time_t last = call.c.edit.lastkp;
    const std::time_t wall = call.c.clock().wall();
    return id_value(std::to_string(last == 0 || wall < last ? 0 : wall - last));
}

// The online timer's count, in seconds.
IdentifierResult doonlineid(IdentifierCall& call) {
    const Settings& s = call.c.settings;
    return id_value(std::to_string(static_cast<long long>(s.olth) * 3600 + s.oltm * 60 + s.olts));
}

} // namespace orlo
