#pragma once
// The lines of a custom text window as the line commands see them: one line
// per printed text, however many display lines its wrapping made.
#include <cstddef>
#include <optional>
#include <string_view>

namespace orlo {

struct Client;
struct WindowRecord;

// How many printed texts the window holds.
std::size_t text_line_count(const WindowRecord& w);
// The 1-based number of the first printed text equal to `text` (ignoring
// case, continuation indents dropped); nullopt when there is none.
std::optional<std::size_t> find_text_line(const WindowRecord& w, std::string_view text);

// Each takes a 1-based number within text_line_count.
void insert_text_line(Client& c, WindowRecord& w, std::size_t number, std::string_view text, int colour);
void delete_text_line(Client& c, WindowRecord& w, std::size_t number);
void replace_text_line(Client& c, WindowRecord& w, std::size_t number, std::string_view text,
                       std::optional<int> colour);
void colour_text_line(Client& c, WindowRecord& w, std::size_t number, int colour);
// Scrolls the window so that the line's last display line is the bottom one.
void show_text_line(Client& c, WindowRecord& w, std::size_t number);

} // namespace orlo
