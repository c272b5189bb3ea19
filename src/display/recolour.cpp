/*
 * Keeps already shown text in the right colour when the colour classes change. class_moves pairs
 * each class's palette index before and after the change into a map from old index to new.
 * recolour_shown_text builds two such maps, one for the text area and one for list rows. It
 * rewrites the stored colour of every window's lines and rows through them, then asks the UI to
 * repaint or refresh only the windows that have a handle and whose stored colours actually
 * changed.
 */
#include "display/recolour.h"

#include <string_view>

#include "core/client.h"
#include "core/text.h"

namespace orlo {

namespace {

// List rows follow only the class named "Listbox text". The text-area map skips every class whose
// name starts with Editbox or Listbox, ignoring case.
bool counts(std::string_view name, ColourUse use) {
    if (use == ColourUse::ListRows) return equals_nocase(name, "Listbox text");
    return !has_prefix_nocase(name, "Editbox") && !has_prefix_nocase(name, "Listbox");
}

// Moves one stored colour; true when it changed.
bool move(std::uint32_t& colour, const std::array<int, numcolors>& moves) {
    // A stored value outside the palette is left as it is, so it never indexes past the map.
    if (colour >= static_cast<std::uint32_t>(numcolors)) return false;
    const auto to = static_cast<std::uint32_t>(moves[colour]);
    if (to == colour) return false;
    colour = to;
    return true;
}

} // namespace

// Classes are paired by their position k in both tables. Example: if two counted classes both had
// index 1 and both now have 0, moves[1] is 0. If one went to 0 and the other to 6, index 1 is
// marked split.
std::array<int, numcolors> class_moves(const ColourClasses& before, const ColourClasses& after, ColourUse use) {
    std::array<int, numcolors> moves{};
    std::array<bool, numcolors> split{};
    moves.fill(-1);
    for (std::size_t k = 0; k < before.table.size(); ++k) {
        if (!counts(before.table[k].name, use)) continue;
        const auto from = static_cast<std::size_t>(before.table[k].index);
        const int to = after.table[k].index;
        if (moves[from] >= 0 && moves[from] != to) split[from] = true;
        moves[from] = to;
    }
    // Indexes that no counted class held (still -1), and split ones, map to themselves.
    for (std::size_t i = 0; i < moves.size(); ++i)
        if (moves[i] < 0 || split[i]) moves[i] = static_cast<int>(i);
    return moves;
}

void recolour_shown_text(Client& c, const ColourClasses& before) {
    const auto text = class_moves(before, c.colour_classes, ColourUse::TextArea);
    const auto rows = class_moves(before, c.colour_classes, ColourUse::ListRows);
    for (WindowRecord& w : c.windows.szch) {
        bool lines_moved = false;
        for (DisplayLine& line : w.lines) lines_moved = move(line.value, text) || lines_moved;
        // Nick rows keep their colour beside the status; the channels list
        // its rows' in the value, a custom list the colour it was given.
        bool rows_moved = false;
        for (DisplayLine& row : w.items) {
            if (w.kind == WindowKind::Channel)
                rows_moved = move(row.reserved[0], rows) || rows_moved;
            else if (w.kind == WindowKind::ChannelsList)
                rows_moved = move(row.value, rows) || rows_moved;
            else if (w.kind == WindowKind::CustomList)
                rows_moved = move(row.value, text) || rows_moved;
        }
        // Windows without a handle (hwnd 0) have their stored colours changed, but nothing is
        // asked to redraw.
        if (w.hwnd == 0) continue;
        if (lines_moved) c.ui.invalidate(w);
        if (rows_moved) c.ui.items_changed(w);
    }
}

} // namespace orlo
