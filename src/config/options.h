#pragma once
// The packed [Options] lines n0..n5: one table names every field in its
// line and position, with its default, the range it is held to on load,
// what it means and its label in the dialogs. settings.h, the dialogs and
// docs/SETTINGS.md take their words from this table.
#include <climits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "config/text_file.h"

namespace orlo {

class ProfileStore;

struct OptionField {
    const char* name;
    int Settings::*field;
    int def;
    const char* meaning;           // one line: what the value does
    const char* label = nullptr;   // a dialog's text for it ('&' marks the key); null: no dialog shows it
    const char* values = nullptr;  // names of the values 0, 1, ..., separated by '|'
    int lo = INT_MIN;
    int hi = INT_MAX;
    // Out of range: false clamps to the nearer bound, true takes `fallback`.
    bool replace = false;
    int fallback = 0;
};

inline constexpr int option_line_count = 6;

// The fields of line n<line>, in packed order.
std::span<const OptionField> option_line_fields(int line);
const OptionField* find_option(std::string_view name);  // ignoring ASCII case

// The meaning followed by the names of the values ("...: 0 ask, 1 resume,
// 2 overwrite"), as settings.h and docs/SETTINGS.md write it.
std::string option_description(const OptionField& f);
// The names of the values 0, 1, ... (empty when the table gives none).
std::vector<std::string> option_values(const OptionField& f);

void set_option_defaults(Settings& s);

// Reads one packed line into s: missing fields take defaults, then the
// line's ranges apply. apply_option_rules then settles what spans fields.
void parse_option_line(Settings& s, int line, std::string_view text);
void apply_option_rules(Settings& s);
std::string format_option_line(const Settings& s, int line);

// [Options] n0..n5 of the settings file.
void load_options(Settings& s, ProfileStore& store, const std::string& ini);
// Writes the six lines and saves the settings file.
WriteResult saveoptions(const Settings& s, ProfileStore& store, const std::string& ini);

} // namespace orlo
