/*
 * Builds the Markdown reference of every [Options] field from the option table: a fixed heading,
 * then one table per line n0..n5 with a row per field. Range, label and description are derived
 * from each OptionField. Text cells are escaped so that table punctuation inside meanings cannot
 * break the columns.
 */
#include "config/options_reference.h"

#include <climits>
#include <string_view>

#include "config/options.h"

namespace orlo {

namespace {

constexpr std::string_view kHeading =
    "# Options\n"
    "\n"
    "Written from the option table in `src/config/options.cpp` by\n"
    "`cmake --build build/release --target settings_doc`: change the table, then\n"
    "regenerate this file (a test fails while the two differ).\n"
    "\n"
    "The `[Options]` section of `orlo.ini` holds six lines, `n0` to `n5`, each a\n"
    "comma-separated list of whole numbers, one field per option in the order\n"
    "below (fields count from 0). 0 is off and 1 on where nothing else is said.\n"
    "A missing field takes its default; an empty one gives that field and every\n"
    "later field of its line their defaults. A value outside its range is held\n"
    "to the nearer end, or replaced where the range says \"else\". The label is\n"
    "the text of the control that changes the option in the desktop program.\n";

// Text for a Markdown table cell: no character of it may open markup.
std::string cell(std::string_view text) {
    // '|' would end a cell early, as in "/raw on|off"; '<' becomes an entity, so pom's "<nick>
    // text" shows as written instead of being read as a tag.
    std::string out;
    for (const char ch : text) {
        switch (ch) {
        case '|': out += "\\|"; break;
        case '*': out += "\\*"; break;
        case '_': out += "\\_"; break;
        case '`': out += "\\`"; break;
        case '<': out += "&lt;"; break;
        default: out += ch;
        }
    }
    return out;
}

// INT_MIN and INT_MAX stand for an open end, so a field with neither bound gets an empty cell.
// Examples: psize gives "512..4096", tod2 "at least 5", sutwa "1..3, else 1".
std::string range_text(const OptionField& f) {
    std::string text;
    if (f.lo != INT_MIN && f.hi != INT_MAX)
        text = std::to_string(f.lo) + ".." + std::to_string(f.hi);
    else if (f.lo != INT_MIN)
        text = "at least " + std::to_string(f.lo);
    else if (f.hi != INT_MAX)
        text = "at most " + std::to_string(f.hi);
    if (f.replace) text += ", else " + std::to_string(f.fallback);
    return text;
}

// Drops every '&', the key marker, so "Auto-a&rrange minimised windows" shows as "Auto-arrange
// minimised windows"; a null label gives an empty cell.
std::string label_text(const OptionField& f) {
    std::string text;
    if (f.label == nullptr) return text;
    for (const char* p = f.label; *p != '\0'; ++p)
        if (*p != '&') text += *p;
    return text;
}

} // namespace

std::string options_reference() {
    std::string out(kHeading);
    for (int line = 0; line < option_line_count; ++line) {
        out += "\n## `n" + std::to_string(line) + "`\n\n";
        out += "| # | Option | Default | Range | Label | Meaning |\n";
        out += "|---|---|---|---|---|---|\n";
        // Counts from 0 in each line, matching the field's position in the packed text.
        int index = 0;
        for (const OptionField& f : option_line_fields(line)) {
            out += "| " + std::to_string(index++) + " | `" + f.name + "` | " + std::to_string(f.def) + " | " +
                   range_text(f) + " | " + cell(label_text(f)) + " | " + cell(option_description(f)) + " |\n";
        }
    }
    return out;
}

} // namespace orlo
