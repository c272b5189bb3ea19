#pragma once
// The reader's reference of the [Options] fields, written from the option
// table as docs/SETTINGS.md holds it.
#include <string>

namespace orlo {

// Markdown: one table per packed line, a row per field with its position,
// default, range, dialog label and meaning.
std::string options_reference();

} // namespace orlo
