#include "net/message_split.h"

#include "core/client.h"
#include "core/text.h"
#include "display/control_codes.h"

namespace orlo {

namespace {

// Other clients' colour code with six hex digits a colour ("\x04RRGGBB",
// optionally ",RRGGBB"): cut inside it, the rest would show as text.
constexpr char kHexColour = 0x04;

bool is_hex(char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F'); }

std::size_t hex_digits(std::string_view text, std::size_t at) {
    std::size_t n = 0;
    while (n < 6 && at + n < text.size() && is_hex(text[at + n])) ++n;
    return n;
}

std::size_t hex_colour_length(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    const std::size_t fg = hex_digits(text, end);
    if (fg == 0) return 1;
    end += fg;
    if (end < text.size() && text[end] == ',' && hex_digits(text, end + 1) > 0) end += 1 + hex_digits(text, end + 1);
    return end - at;
}

std::size_t utf8_length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Bytes from `at` that a cut may not divide: a colour code with its
// numbers, a character of valid UTF-8 text, else one byte.
std::size_t unit_length(std::string_view text, std::size_t at, bool utf8) {
    const char ch = text[at];
    if (ch == colchar) {
        int fg = 0, bg = 0;
        return 1 + excol(text.substr(at + 1), fg, bg, 0);
    }
    if (ch == kHexColour) return hex_colour_length(text, at);
    return utf8 ? utf8_length(static_cast<unsigned char>(ch)) : 1;
}

} // namespace

std::size_t relay_prefix_size(const Client& c) {
    const std::string& nick = c.settings.szNickName[c.server.wnick == 1 ? 1 : 0];
    const std::string& address = c.send.own_address;
    const std::size_t userhost = address.empty() ? kWorstUserLength + 1 + kWorstHostLength : address.size();
    return 1 + nick.size() + 1 + userhost + 1;
}

std::size_t message_room(const Client& c, std::string_view verb, std::string_view target, std::size_t framing) {
    // ":prefix VERB target :" text, framing, CR LF.
    const std::size_t used = relay_prefix_size(c) + verb.size() + 1 + target.size() + 2 + framing + 2;
    return used < kIrcLineMax ? kIrcLineMax - used : 1;
}

std::vector<std::string> split_message(std::string_view text, std::size_t room) {
    if (room == 0) room = 1;
    std::vector<std::string> pieces;
    const bool utf8 = is_valid_utf8(text);
    std::string_view rest = text;
    while (rest.size() > room) {
        std::size_t fits = 0;                      // the longest piece that ends between units
        std::size_t space = std::string_view::npos; // the last space a piece may end before
        for (std::size_t i = 0; i < rest.size();) {
            if (rest[i] == ' ') space = i;
            const std::size_t n = unit_length(rest, i, utf8);
            if (i + n > room) break;
            i += n;
            fits = i;
        }
        std::size_t end = fits;
        std::size_t skip = 0;
        if (space != std::string_view::npos && space > 0 && space >= room / 2) {
            end = space;
            skip = 1;
        } else if (fits == 0) {
            end = unit_length(rest, 0, utf8); // one unit wider than the room goes alone
        }
        pieces.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end + skip);
    }
    if (!rest.empty() || pieces.empty()) pieces.emplace_back(rest);
    return pieces;
}

} // namespace orlo
