/*
 * Scans each packed option line for the one holding field. It formats that line from default
 * Settings with only field set. A field no line holds yields the bare header.
 */
#include "support/option_section.h"

#include "config/options.h"

namespace orlo::test {

std::string option_section(int Settings::*field, int value) {
    Settings s;
    s.*field = value;
    for (int line = 0; line < option_line_count; ++line)
        for (const OptionField& f : option_line_fields(line))
            if (f.field == field) return "[Options]\nn" + std::to_string(line) + "=" + format_option_line(s, line) + "\n";
    return "[Options]\n";
}

} // namespace orlo::test
