// aline, iline, rline, dline, sline, cline [colour] @window [line] [text]:
// add, insert before, replace, delete, select or recolour a line of a
// custom window. A list window keeps its lines in `items` (the selected one
// has flag 1); a text window's lines are its printed texts.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "commands/command_handlers.h"
#include "commands/command_output.h"
#include "commands/custom_lines.h"
#include "core/client.h"
#include "core/text.h"
#include "display/colours.h"
#include "display/print.h"

namespace orlo {

namespace {

// Accepts one to nine decimal digits and nothing else, so every accepted word stays below
// 1,000,000,000 and fits an int after strtoul or strtol.
bool is_digits(std::string_view w) {
    if (w.empty() || w.size() > 9) return false;
    for (char ch : w)
        if (ch < '0' || ch > '9') return false;
    return true;
}

// One leading minus is allowed, so "-3" passes while "--3" and "-" do not.
bool is_colour(std::string_view w) {
    if (!w.empty() && w.front() == '-') w.remove_prefix(1);
    return is_digits(w);
}

bool is_custom(const WindowRecord& w) {
    return w.kind == WindowKind::CustomText || w.kind == WindowKind::CustomList;
}

// State shared by dolinecommand and the list and text handlers. `w` is set only after the
// window-name checks pass, and count and line_of dereference it, so they must not run before then.
struct LineCommand {
    CommandArgs& a;
    char op;                   // a, i, r, d, s or c
    std::optional<int> colour; // the leading colour word
    WindowRecord* w = nullptr;
    std::size_t next = 0;      // the first word after the window name

    std::string message(std::string_view what) const { return "* /" + std::string(a.name()) + ": " + std::string(what); }
    int invalid() const { return command_error(a, message("invalid parameters")); }
    int insufficient() const { return command_error(a, message("insufficient parameters")); }
    int colour_or_normal() const { return colour.value_or(a.c.colours.NORMAL); }
    // For a list this is the item count; for a text window it is the number of printed texts,
    // whatever their wrapping.
    std::size_t count() const { return w->kind == WindowKind::CustomList ? w->items.size() : text_line_count(*w); }

    // A line given by number (1-based, within the window) or by its text.
    std::optional<std::size_t> line_of(std::string_view word) const {
        // A number outside 1..count, such as "0" or "5" in a three-line window, gives nullopt
        // instead of being clamped.
        if (is_digits(word)) {
            const std::size_t n = std::strtoul(std::string(word).c_str(), nullptr, 10);
            return n >= 1 && n <= count() ? std::optional<std::size_t>(n) : std::nullopt;
        }
        if (w->kind == WindowKind::CustomText) return find_text_line(*w, word);
        // List items are matched on their whole text, ignoring case, and the first match wins.
        std::size_t n = 1;
        for (const DisplayLine& item : w->items) {
            if (equals_nocase(item.text, word)) return n;
            ++n;
        }
        return std::nullopt;
    }
};

// Clamps past the end. With 3 items, number 5 gives min(4, 3) = 3, which is end(), so an insert
// there appends. Callers pass a number of at least 1.
LineList::iterator item_at(WindowRecord& w, std::size_t number) {
    auto it = w.items.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(std::min(number - 1, w.items.size())));
    return it;
}

// A sorted list ignores the position and places the text in sort order. Otherwise a one-item list
// is spliced in before the item at `number`, so the new item takes that number.
void insert_item(WindowRecord& w, std::size_t number, std::string_view text, int colour) {
    if (w.sorted != 0) {
        w.items.aline(text, true, static_cast<std::uint32_t>(colour));
        return;
    }
    LineList one;
    one.aline(text, false, static_cast<std::uint32_t>(colour));
    w.items.iline(item_at(w, number), std::move(one));
}

int list_command(LineCommand& l, std::size_t number, const std::string& text) {
    WindowRecord& w = *l.w;
    switch (l.op) {
    case 'a': w.items.aline(text, w.sorted != 0, static_cast<std::uint32_t>(l.colour_or_normal())); break;
    case 'i': insert_item(w, number, text, l.colour_or_normal()); break;
    // The old colour is read before rline removes the item. After the removal, item_at(number)
    // points at the following item, so the replacement lands in the same place.
    case 'r': {
        const auto old = item_at(w, number);
        const int colour = l.colour.value_or(static_cast<int>(old->value));
        w.items.rline(old);
        insert_item(w, number, text, colour);
        break;
    }
    case 'd': w.items.rline(item_at(w, number)); break;
    case 's': {
        std::size_t n = 1;
        // Sets flag 1 on the chosen item and clears it on every other, so at most one item stays
        // selected.
        for (DisplayLine& item : w.items) item.flag = n++ == number ? 1 : 0;
        break;
    }
    // A colour is always present here, because dolinecommand rejects the c operation without a
    // colour word.
    case 'c': item_at(w, number)->value = static_cast<std::uint32_t>(*l.colour); break;
    default: break;
    }
    // Runs after every operation so the display picks up the changed items.
    l.a.c.ui.items_changed(w);
    return kRunDone;
}

int text_command(LineCommand& l, std::size_t number, const std::string& text) {
    Client& c = l.a.c;
    WindowRecord& w = *l.w;
    switch (l.op) {
    case 'a':
        Print(c, &w, text, l.colour_or_normal(), {.mw = 0});
        break;
    case 'i': {
        // insert_text_line takes only numbers within text_line_count, so an insert past the last
        // printed text is printed at the end instead.
        if (number > text_line_count(w)) {
            Print(c, &w, text, l.colour_or_normal(), {.mw = 0});
        } else {
            insert_text_line(c, w, number, text, l.colour_or_normal());
        }
        break;
    }
    // An absent colour word is passed on as nullopt, so replace_text_line decides the colour.
    case 'r': replace_text_line(c, w, number, text, l.colour); break;
    case 'd': delete_text_line(c, w, number); break;
    case 's': show_text_line(c, w, number); break;
    case 'c': colour_text_line(c, w, number, *l.colour); break;
    default: break;
    }
    return kRunDone;
}

} // namespace

int dolinecommand(CommandArgs& a) {
    // The operation is the lowercased first letter of the command name, so "ILINE" gives 'i'. An
    // empty name gives ' ', which the switch below rejects.
    LineCommand l{a, to_lower_ascii(a.name().empty() ? ' ' : a.name().front()), std::nullopt};
    std::size_t i = 1;
    // A negative colour becomes 0, and any other wraps modulo numcolors.
    if (is_colour(a.word(i))) {
        const long n = std::strtol(a.words[i++].c_str(), nullptr, 10);
        l.colour = n < 0 ? 0 : static_cast<int>(n % numcolors);
    }
    if (!a.has(i)) return l.insufficient();
    const std::string name = a.words[i++];
    if (name.front() != '@') return l.invalid();
    l.w = a.c.windows.exists(name);
    // A window that exists but is not a custom window gets the same "doesn't exist" message.
    if (l.w == nullptr || !is_custom(*l.w)) return command_error(a, l.message("window \"" + name + "\" doesn't exist"));

    std::size_t number = 0;
    std::string text;
    switch (l.op) {
    case 'a': text = a.from(i); break;
    // Insert and replace need a number and at least one word of text. Replace needs the number to
    // be an existing line, while insert may go past the end, where it appends.
    case 'i':
    case 'r':
        // A number, then the text.
        if (!a.has(i) || !a.has(i + 1)) return l.insufficient();
        if (!is_digits(a.word(i))) return l.invalid();
        number = std::strtoul(a.words[i].c_str(), nullptr, 10);
        if (number == 0 || (l.op == 'r' && number > l.count())) return l.invalid();
        text = a.from(i + 1);
        break;
    case 'd':
    case 's':
    // Delete, select and recolour take the rest of the line as one number or one line text.
    // Recolour also needs the leading colour word.
    case 'c': {
        if (!a.has(i)) return l.insufficient();
        if (l.op == 'c' && !l.colour) return l.invalid();
        const auto found = l.line_of(a.from(i));
        if (!found) return l.invalid();
        number = *found;
        break;
    }
    default: return l.invalid();
    }
    // Only add can reach here with no text, because insert and replace already required a word
    // after the number.
    if ((l.op == 'a') && text.empty()) return l.insufficient();
    return l.w->kind == WindowKind::CustomList ? list_command(l, number, text) : text_command(l, number, text);
}

} // namespace orlo
