#pragma once
// An [Options] section for a test's settings file, naming the option it
// sets instead of counting fields of a packed line.
#include <string>

#include "config/settings.h"

namespace orlo::test {

// "[Options]" and the packed line that holds `field`, with `field` at value
// and every other field of that line at its default.
std::string option_section(int Settings::*field, int value);

} // namespace orlo::test
