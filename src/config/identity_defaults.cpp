/*
 * Fills only the identity fields of the settings that are still empty, from the account's login,
 * full name and host. The login becomes the user id and the start of the e-mail address only when
 * usable_user_id accepts it. The first nickname and the user name take the login without that
 * check.
 */
#include "config/identity_defaults.h"

#include <algorithm>
#include <string_view>

namespace orlo {

namespace {

// What the ident user id allows: letters, digits, '.', '_' and '-'.
bool usable_user_id(std::string_view login) {
    return !login.empty() && std::all_of(login.begin(), login.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '.' ||
               ch == '_' || ch == '-';
    });
}

} // namespace

void fill_identity_defaults(Settings& s, const AccountInfo& account) {
    const std::string& login = account.login;
    const bool usable = usable_user_id(login);
    if (s.szNickName[0].empty()) s.szNickName[0] = login;
    if (s.szUID.empty() && usable) s.szUID = login;
    if (s.szUser.empty()) s.szUser = account.full_name.empty() ? login : account.full_name;
    // Without a host no address is built, so the field stays empty rather than becoming "login@".
    if (s.szEmail.empty() && usable && !account.host.empty()) s.szEmail = login + "@" + account.host;
}

} // namespace orlo
