/*
 * Reads the current user's login name, full name and host name from the password database, the
 * environment and the system host name.
 */
#include "platform/account.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace orlo {

AccountInfo current_account() {
    AccountInfo a;
    passwd entry{};
    passwd* found = nullptr;
    const long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it gives no size hint; a 16384-byte buffer is used then.
    std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 16384);
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
        if (found->pw_name != nullptr) a.login = found->pw_name;
        if (found->pw_gecos != nullptr) {
            // "Full Name,room,work phone,home phone,other"
            a.full_name = found->pw_gecos;
            a.full_name = a.full_name.substr(0, a.full_name.find(','));
        }
    }
    // USER, then LOGNAME, fill the login only when the password database gave none.
    for (const char* var : {"USER", "LOGNAME"}) {
        if (!a.login.empty()) break;
        if (const char* v = std::getenv(var)) a.login = v;
    }
    std::array<char, 256> host{};
    // Passing one byte less than the zeroed array keeps a final NUL even when a long name is cut
    // short.
    if (gethostname(host.data(), host.size() - 1) == 0) a.host = host.data();
    return a;
}

} // namespace orlo
