#pragma once
// Addresses in displayed text (http, https, ftp and irc links, and names
// starting "www."), found so that the text area can draw them as links and
// open the one clicked.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/line_list.h"

namespace orlo {

struct Client;
struct WindowRecord;

struct UrlSpan {
    std::size_t begin = 0; // byte offsets into the text
    std::size_t end = 0;
};

// The links of a text, in order. A link starts a word (after a blank, a
// control code or an opening bracket or quote) and ends at a blank, a
// control code, a quote or an angle bracket; a trailing full stop, comma,
// colon, semicolon, exclamation or question mark is not part of it, nor is
// a closing parenthesis it did not open.
std::vector<UrlSpan> find_urls(std::string_view text);

// The links of a wrapped group (its pieces from `first`, the first one of
// the group, up to `end` or the next group), per piece in the piece's own
// byte offsets: a link wrapped over several pieces shows on each of them.
std::vector<std::vector<UrlSpan>> group_links(LineList::const_iterator first, LineList::const_iterator end);

// What opening the link hands to the browser: a "www." name gets "http://".
std::string url_to_open(std::string_view link);

// The link at a byte of the display line `from_bottom` lines above the
// newest, read in the whole printed text (a link wrapped over several
// pieces is found from any of them); empty when there is none.
std::string link_at(const WindowRecord& w, int from_bottom, std::size_t byte);

// Opens a link with the desktop's browser; false when that failed.
bool open_link(Client& c, std::string_view link);

} // namespace orlo
