#pragma once
// Telling the user that a file was not saved.
#include <string_view>

#include "config/text_file.h"

namespace orlo {

struct Client;

// Nothing when the save worked. Otherwise "* <what> not saved: <why>" in the
// status window, or a message box once the windows are gone (at shut-down).
void report_save(Client& c, std::string_view what, const WriteResult& result);

} // namespace orlo
