#pragma once
// Window fonts: one stored font per window kind (section `fonts`, value
// "face,size"), read when a window is made and changed from the window
// menu or the font dialog.
#include <optional>
#include <string>
#include <string_view>

#include "display/window_record.h"
#include "ui/text_metrics.h"

namespace orlo {

struct Client;

// The `fonts` key of the window's kind: "fstatus", "fchannel", "fquery",
// "fmessage", "fdccg", "fdccs", "flist", "ffinger", "fwwwlist", "fnotify",
// "flinks", "fuser" (custom windows). Chats and file-server connections
// share "fquery".
std::string_view font_key(const WindowRecord& w);

// The stored font of a key; nothing when none is stored or it has no face.
std::optional<FontChoice> stored_font(Client& c, std::string_view key);
void store_font(Client& c, std::string_view key, const FontChoice& font);

// "face words [size]": the last word is the size when it is a number.
std::optional<FontChoice> parse_font_words(std::string_view text);

// Takes the kind's stored font into a new record (before its metrics are
// read).
void read_window_font(Client& c, WindowRecord& w);

// Gives the window a font: the view changes its font, the metrics and the
// nick list width are read again, and every line re-wraps when drawn.
void set_window_font(Client& c, WindowRecord& w, const FontChoice& font);

// Stores the font for the kind of `key` and gives it to every open window
// of that kind.
void set_kind_font(Client& c, std::string_view key, const FontChoice& font);

} // namespace orlo
