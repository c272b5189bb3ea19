#pragma once
// The user's account on this machine: what a fresh identity is made from.
#include <string>

namespace orlo {

struct AccountInfo {
    std::string login;     // the login name
    std::string full_name; // the account's full name (its first comment field)
    std::string host;      // this machine's host name
};

// Reads the password database for the real user id (falling back to the
// USER and LOGNAME variables for the login) and the host name. Fields that
// cannot be found are empty.
AccountInfo current_account();

} // namespace orlo
