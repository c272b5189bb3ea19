/*
 * Defines the default 16-colour palette and the 24 named colour classes, and converts the class
 * indexes to and from the comma-separated list kept in the settings file. gcc finds one class
 * index by name, ignoring case. setgccvals copies a fixed set of those indexes into the client's
 * cached ColourIndexes.
 */
#include "display/colours.h"

#include <charconv>

#include "config/ini_document.h"
#include "core/text.h"
#include "display/print.h"

namespace orlo {

std::array<Rgb, numcolors> Palette::defaults() {
    // Orange is 252,127,0 on every display: there are no palettes of fewer
    // than 8 bits per pixel to fall back for.
    return {{{255, 255, 255}, {0, 0, 0},     {0, 0, 127},   {0, 147, 0},
             {252, 0, 0},     {127, 0, 0},   {156, 0, 156}, {252, 127, 0},
             {252, 252, 0},   {0, 252, 0},   {0, 147, 147}, {0, 252, 252},
             {0, 0, 252},     {252, 0, 252}, {127, 127, 127}, {210, 210, 210}}};
}

std::array<ColourClass, colour_class_count> ColourClasses::defaults() {
    // Table order is the position of each class in the stored list, so load and save both depend
    // on it. Reordering entries would shift saved indexes onto other classes.
    return {{{"Background", 0},    {"Action text", 6},  {"CTCP text", 4},     {"Highlight text", 5},
             {"Info text", 2},     {"Info2 text", 3},   {"Invite text", 3},   {"Join text", 3},
             {"Kick text", 3},     {"Mode text", 3},    {"Nick text", 3},     {"Normal text", 1},
             {"Notice text", 5},   {"Notify text", 2},  {"Other text", 6},    {"Own text", 1},
             {"Part text", 3},     {"Quit text", 2},    {"Topic text", 3},    {"Wallops text", 5},
             {"Editbox", 0},       {"Editbox text", 1}, {"Listbox", 0},       {"Listbox text", 1}}};
}

void ColourClasses::load(std::string_view stored) {
    std::size_t pos = 0;
    for (auto& entry : table) {
        // The loop stops once pos is past the end. pos equal to the size still reads one empty
        // field, which is then skipped. "2, 5,x" sets 2, then 5 (after trimming), keeps the third
        // index, and stops.
        if (pos > stored.size()) break;
        std::size_t comma = stored.find(',', pos);
        if (comma == std::string_view::npos) comma = stored.size();
        const std::string_view field = ini_trim(stored.substr(pos, comma - pos));
        int v = 0;
        const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
        // Negative numbers are rejected. 17 is stored as 1.
        if (ec == std::errc() && end == field.data() + field.size() && v >= 0) entry.index = v % numcolors;
        pos = comma + 1;
    }
}

std::string ColourClasses::save() const {
    std::string out;
    for (const auto& entry : table) {
        // Every index is written in table order, separated by commas with no blanks.
        if (!out.empty()) out += ',';
        out += std::to_string(entry.index);
    }
    return out;
}

int gcc(const ColourClasses& classes, std::string_view name) {
    for (const auto& entry : classes.table)
        if (equals_nocase(entry.name, name)) return entry.index;
    return 1;
}

void setgccvals(const ColourClasses& classes, ColourIndexes& out) {
    // Only these eleven fields are refreshed here.
    out.BACKGROUND = gcc(classes, "Background");
    out.ACTION = gcc(classes, "Action text");
    out.CTCP = gcc(classes, "Ctcp text");
    out.HIGHLIGHT = gcc(classes, "Highlight text");
    out.NORMAL = gcc(classes, "Normal text");
    out.INFO = gcc(classes, "Info text");
    out.INFO2 = gcc(classes, "Info2 text");
    out.OTHER = gcc(classes, "Other text");
    out.OWN = gcc(classes, "Own text");
    out.LBOXTEXT = gcc(classes, "Listbox text");
    out.LBOX = gcc(classes, "Listbox");
}

} // namespace orlo
