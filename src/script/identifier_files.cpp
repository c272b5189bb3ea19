// File and directory identifiers. Relative names are taken in the Orlo
// directory. A file read on a script's behalf must be a regular file and is
// opened without blocking, so a FIFO or device named by a script cannot
// hang the client.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "config/file_paths.h"
#include "core/client.h"
#include "irc/masks.h"
#include "remote/remote_file.h"
#include "script/alias_files.h"
#include "script/identifier_handlers.h"
#include "script/identifier_support.h"

namespace orlo {

namespace {

// Directory walks stop this deep.
constexpr int kFindDepthMax = 32;

// Number of lines of an open regular file: line feeds, plus a last line
// without one.
std::optional<unsigned long long> count_lines(int fd) {
    unsigned long long lines = 0;
    char last = '\n';
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        lines += static_cast<unsigned long long>(std::count(buffer, buffer + got, '\n'));
        last = buffer[got - 1];
    }
    return lines + (last == '\n' ? 0 : 1);
}

// Walks a directory tree in name order, depth first, without following
// symbolic links to directories; calls `found` with each regular file's
// path and name until it returns false.
template <typename Found>
bool walk(const std::string& dir, int depth, Found& found) {
    if (depth > kFindDepthMax) return true;
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return true;
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string path = dir + (dir.ends_with('/') ? "" : "/") + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            if (!walk(path, depth + 1, found)) return false;
            continue;
        }
        if (S_ISLNK(st.st_mode) && (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))) continue;
        if (S_ISREG(st.st_mode) && !found(path, name)) return false;
    }
    return true;
}

std::string full(const IdentifierCall& call, std::string_view name) { return fullpath(call.c.paths, name); }

} // namespace

IdentifierResult doorlodirid(IdentifierCall& call) { return id_value(call.c.paths.szPATH); }
// The settings file: its bare name when it lies in the Orlo directory.
IdentifierResult doorloiniid(IdentifierCall& call) { return id_value(relpath(call.c.paths, call.c.paths.szINI)); }
IdentifierResult dologdirid(IdentifierCall& call) { return id_value(call.c.settings.szLBF); }
IdentifierResult dowavedirid(IdentifierCall& call) { return id_value(call.c.settings.waves); }
IdentifierResult domididirid(IdentifierCall& call) { return id_value(call.c.settings.midis); }
IdentifierResult dogetdirid(IdentifierCall& call) { return id_value(call.c.settings.getdir); }

IdentifierResult doexistsid(IdentifierCall& call) {
    if (!args_present(call, 1)) return id_nothing();
    struct stat st {};
    return id_truth(::stat(full(call, call.args[0]).c_str(), &st) == 0);
}

IdentifierResult dolofid(IdentifierCall& call) {
    if (!args_present(call, 1)) return id_nothing();
    struct stat st {};
    if (::stat(full(call, call.args[0]).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return id_nothing();
    return id_value(std::to_string(st.st_size));
}

IdentifierResult dolinesid(IdentifierCall& call) {
    if (!args_present(call, 1)) return id_nothing();
    const int fd = ::open(full(call, call.args[0]).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return id_nothing();
    struct stat st {};
    std::optional<unsigned long long> lines;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) lines = count_lines(fd);
    ::close(fd);
    return lines ? id_value(std::to_string(*lines)) : id_nothing();
}

// The N-th file below the directory whose name matches the wildcard mask,
// as a full path; N = 0 the count.
IdentifierResult dofindfileid(IdentifierCall& call) {
    if (!args_present(call, 3)) return id_nothing();
    const std::string& mask = call.args[1];
    const std::optional<unsigned long long> index = read_index(call.args[2]);
    if (!index) return id_nothing();
    const unsigned long long n = *index;
    unsigned long long count = 0;
    std::string hit;
    auto found = [&](const std::string& path, const std::string& name) {
        if (!findmatch(mask, name) || ++count != n) return true;
        hit = path;
        return false;
    };
    walk(full(call, call.args[0]), 0, found);
    if (n == 0) return id_value(std::to_string(count));
    return hit.empty() ? id_nothing() : id_value(hit);
}

// The N-th loaded event script file, named as the settings store it
// (bare when it lies in the Orlo directory); N = 0 the count.
IdentifierResult doscriptid(IdentifierCall& call) {
    if (!args_present(call, 1)) return id_nothing();
    const std::optional<unsigned long long> index = read_index(call.args[0]);
    if (!index) return id_nothing();
    const unsigned long long n = *index;
    std::size_t count = 0;
    for (const RemoteFile& f : call.c.remote.szrem)
        if (f.kind == kRemoteScript && ++count == n) return id_value(relpath(call.c.paths, f.file));
    return n == 0 ? id_value(std::to_string(count)) : id_nothing();
}

// The N-th loaded alias file (N = 0 the count), or the loaded file a name
// or path names; named as $script names them.
IdentifierResult doaliasid(IdentifierCall& call) {
    if (!args_present(call, 1)) return id_nothing();
    const std::string& arg = call.args[0];
    if (arg.find_first_not_of("0123456789") != std::string::npos) {
        const AliasFile* f = getaaddr(call.c, arg);
        return f != nullptr ? id_value(relpath(call.c.paths, f->path)) : id_nothing();
    }
    const unsigned long long n = read_digits(arg);
    const std::list<AliasFile>& files = call.c.aliases.files;
    if (n == 0) return id_value(std::to_string(files.size()));
    if (n > files.size()) return id_nothing();
    return id_value(relpath(call.c.paths, std::next(files.begin(), static_cast<std::ptrdiff_t>(n - 1))->path));
}

// Paths keep their case; only "/" separates.
IdentifierResult donofileid(IdentifierCall& call) {
    if (!args_present(call, 1)) return id_nothing();
    const std::string& path = call.args[0];
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? id_nothing() : id_value(path.substr(0, slash + 1));
}

IdentifierResult donopathid(IdentifierCall& call) {
    if (!args_present(call, 1)) return id_nothing();
    const std::string& path = call.args[0];
    const std::size_t slash = path.rfind('/');
    return id_value(slash == std::string::npos ? path : path.substr(slash + 1));
}

} // namespace orlo
