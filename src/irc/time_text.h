#pragma once
// Durations and times as the numeric replies and CTCP replies show them.
#include <string>
#include <string_view>

namespace orlo {

// A duration: with `clock` "hh:mm:ss"; otherwise "1hr 2mins 3secs",
// "5 seconds", "1 second" (hours and minutes only when above 0).
std::string convertseconds(unsigned long seconds, bool clock);
// The same for a text holding a decimal number (leading digits; none is 0).
std::string convertseconds(std::string_view seconds, bool clock);

// Seconds since 1970 (leading decimal digits of the text) as the local date
// and time in the C library's ctime form without the year:
// "Sun Sep  9 01:46:40". Values below the time-zone offset are raised to it.
std::string extracttime(std::string_view seconds);

} // namespace orlo
