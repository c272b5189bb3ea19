/*
 * Whole-file text input and output on POSIX calls. Reads refuse anything but a regular file and
 * cap its size at text_file_max. Writes go to a temporary file beside the target, which is synced
 * and then renamed over it, with a symbolic link resolved first so the link itself is kept. Two
 * stat checks tell a regular file from a directory.
 */
#include "config/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace orlo {

namespace {

std::string errno_text(const std::string& path, int err) {
    return path + ": " + std::strerror(err);
}

// The file a write should replace: a symlink's target, so the link survives.
std::string write_target(const std::string& path) {
    struct stat st{};
    // A path that cannot be inspected, is not a link, or names a link that does not resolve is
    // written in place.
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) return path;
    return resolved;
}

bool write_all(int fd, const std::string& content) {
    std::size_t done = 0;
    // write may take only part of the buffer, so it loops until all bytes are out, retrying after
    // a signal interruption.
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

FileRead read_text_file(const std::string& path) {
    FileRead out;
    // Opening without blocking keeps a FIFO from stalling the open before the regular-file check
    // can reject it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A missing file or a missing directory in the path means absent, with no error; any other
        // open failure counts as an existing file that could not be read.
        if (errno != ENOENT && errno != ENOTDIR) {
            out.exists = true;
            out.error = errno_text(path, errno);
        }
        return out;
    }
    out.exists = true;
    struct stat st{};
    if (fstat(fd, &st) != 0) {
        out.error = errno_text(path, errno);
    } else if (!S_ISREG(st.st_mode)) {
        out.error = path + ": not a regular file";
    } else if (static_cast<std::size_t>(st.st_size) > text_file_max) {
        out.error = path + ": file too large";
    } else {
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0) {
                if (errno == EINTR) continue;
                out.error = errno_text(path, errno);
                break;
            }
            if (n == 0) break;
            // The size is checked again while reading, since the file can grow after fstat.
            if (out.content.size() + static_cast<std::size_t>(n) > text_file_max) {
                out.error = path + ": file too large";
                break;
            }
            out.content.append(buf, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    // On any error the partial content is dropped, so callers get either the whole file or
    // nothing.
    if (!out.error.empty()) out.content.clear();
    return out;
}

WriteResult write_file_atomic(const std::string& path, const std::string& content,
                              unsigned new_mode) {
    if (path.empty()) return {"no file name"};
    const std::string target = write_target(path);
    mode_t mode = static_cast<mode_t>(new_mode);
    struct stat st{};
    if (stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return {target + ": not a regular file"};
        // Only the permission bits of an existing file are carried over.
        mode = st.st_mode & 07777;
    }

    const auto slash = target.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // The temporary name sits in the target's own directory so that rename stays within one file
    // system: "/a/b.ini" gives "/a/.b.ini.XXXXXX".
    std::string temp = dir + "." + base + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return {errno_text(target, errno)};

    std::string error;
    // The data is synced before the rename so the new name never points at unwritten contents.
    if (fchmod(fd, mode) != 0 || !write_all(fd, content) || fsync(fd) != 0)
        error = errno_text(target, errno);
    if (::close(fd) != 0 && error.empty()) error = errno_text(target, errno);
    if (error.empty() && ::rename(temp.c_str(), target.c_str()) != 0)
        error = errno_text(target, errno);
    if (!error.empty()) ::unlink(temp.c_str());
    return {error};
}

bool file_exists(const std::string& path) {
    struct stat st{};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool directory_exists(const std::string& path) {
    struct stat st{};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace orlo
