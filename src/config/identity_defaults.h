#pragma once
// A first identity from the user's account: nickname and user id from the
// login name, the full name from the account, and the e-mail address as
// login@host. Only empty fields are filled; the user changes them in the
// setup dialog or the settings file.
#include "config/settings.h"
#include "platform/account.h"

namespace orlo {

void fill_identity_defaults(Settings& s, const AccountInfo& account);

} // namespace orlo
