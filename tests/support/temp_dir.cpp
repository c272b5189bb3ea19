/*
 * Manages a private scratch folder. The constructor creates a uniquely named directory with
 * mkdtemp and aborts the process if it cannot. The destructor deletes it recursively and ignores
 * errors. Files inside are written and read by name.
 */
#include "support/temp_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace orlo::test {

TempDir::TempDir() {
    char tmpl[] = "/tmp/orlo-test-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    dir = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

bool TempDir::write(const std::string& name, const std::string& content, unsigned mode) const {
    const std::string path = file(name);
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) return false;
    const bool ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    // open applies mode only when it creates the file, and the umask masks it. fchmod sets the
    // exact bits afterwards, also on an existing file, as file_mode checks them.
    fchmod(fd, static_cast<mode_t>(mode));
    close(fd);
    return ok;
}

std::string TempDir::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

unsigned file_mode(const std::string& path) {
    struct stat st{};
    if (stat(path.c_str(), &st) != 0) return 0;
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    return st.st_mode & 07777;
}

} // namespace orlo::test
