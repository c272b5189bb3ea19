#include "net/debug_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/client.h"
#include "core/text.h"

namespace orlo {

namespace {

// Commands whose arguments are passwords or credentials.
constexpr std::array<std::string_view, 3> kSecretCommands = {"PASS", "OPER", "AUTHENTICATE"};

std::string redact_one(std::string_view line) {
    const std::string_view word = line.substr(0, line.find(' '));
    for (const std::string_view secret : kSecretCommands) {
        if (equals_nocase(word, secret) && word.size() < line.size()) return std::string(word) + " ****";
    }
    return std::string(line);
}

} // namespace

std::string redact_for_log(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    // A caller may hand over several lines at once; each is checked.
    std::string out;
    for (std::size_t start = 0; start <= line.size();) {
        const std::size_t end = std::min(line.find('\n', start), line.size());
        std::string_view one = line.substr(start, end - start);
        if (!one.empty() && one.back() == '\r') one.remove_suffix(1);
        if (start != 0) out += '\n';
        out += redact_one(one);
        start = end + 1;
    }
    return out;
}

bool append_debug_log(const std::string& dir, std::string_view line) {
    const std::string path = dir + "/" + kDebugLogName;
    // The log holds private conversations: owner-only, a regular file, and
    // never reached through a symlink someone left in the directory.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    struct stat st {};
    std::FILE* file = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::fdopen(fd, "a") : nullptr;
    if (file == nullptr) {
        ::close(fd);
        return false;
    }
    const std::string entry = redact_for_log(line) + "\n";
    const bool written = std::fwrite(entry.data(), 1, entry.size(), file) == entry.size();
    return std::fclose(file) == 0 && written;
}

void append_debug_log(Client& c, std::string_view line) {
    (void)append_debug_log(c.orlo_dir, line);
}

} // namespace orlo
