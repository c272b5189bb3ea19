#pragma once
// The text store for lists: a list lives in a plain file of its own (one
// entry per line) or as one section of numbered keys n0, n1, ... of an
// INI-format file. Numbered-key sections of the settings file itself are
// read and written by loadsection and savesection.
#include <string>
#include <string_view>

#include "config/file_paths.h"
#include "config/text_file.h"
#include "core/line_list.h"

namespace orlo {

class ProfileStore;

// Which values a load keeps.
inline constexpr int list_mode_values = 0;      // non-empty values
inline constexpr int list_mode_keep_empty = 1;  // empty lines too (plain files)
inline constexpr int list_mode_urls = 2;        // only values holding "URL:"

// A file is in INI format when its name contains ".ini", in any case.
bool is_ini_name(std::string_view path);

// The entries of the list. An INI file contributes the values of the
// section named by header ("[urls]"), a plain file its lines. Leading empty
// entries are dropped. A missing or unreadable file gives an empty list;
// error, when given, receives why an existing file could not be read.
LineList load(const ConfigPaths& paths, ProfileStore& store, std::string_view file,
              std::string_view header, int mode, std::string* error = nullptr);

// Writes the list. An empty list for a file that does not exist writes
// nothing. An INI file gets its section replaced; the new section is placed
// at the end, one blank line after the rest, with keys n0, n1, ... A plain
// file is rewritten with one entry per line. The list is never changed.
WriteResult save(const ConfigPaths& paths, ProfileStore& store, std::string_view file,
                 std::string_view header, const LineList& list);

// Removes the section named by header from an INI-format file, leaving
// single blank lines between the remaining sections.
WriteResult remsection(const ConfigPaths& paths, ProfileStore& store, std::string_view file,
                       std::string_view header);

// prefix+0, prefix+1, ... of section, up to the first missing or empty
// value. list_mode_urls keeps only values holding "URL:".
LineList loadsection(ProfileStore& store, std::string_view section, std::string_view prefix,
                     const std::string& file, int mode = list_mode_values);

// Replaces section with the list's entries as prefix+0, prefix+1, ...
// (empty entries are left out so the numbering has no gap), at most max
// entries when max is non-zero, and saves the file.
WriteResult savesection(ProfileStore& store, const LineList& list, std::string_view section,
                        std::string_view prefix, std::size_t max, const std::string& file);

} // namespace orlo
