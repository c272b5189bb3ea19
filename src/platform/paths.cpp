/*
 * Resolves the program's settings directory from an environment lookup, creates directory chains
 * with a private leaf, and joins and classifies path strings. The lookup is passed in as a
 * function, so callers can supply variables other than the process environment.
 */
#include "platform/paths.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace orlo {

EnvLookup system_env() {
    return [](const char* name) -> const char* { return std::getenv(name); };
}

std::string orlo_directory(const EnvLookup& env) {
    auto value = [&](const char* name) -> std::string {
        const char* v = env(name);
        return v ? std::string(v) : std::string();
    };
    // ORLO_HOME wins as given. XDG_CONFIG_HOME counts only when is_absolute_path accepts it.
    // Otherwise the result is HOME/.config/orlo, with /tmp used when HOME is unset or empty; e.g.
    // HOME=/home/u gives /home/u/.config/orlo.
    if (auto home = value("ORLO_HOME"); !home.empty()) return home;
    if (auto xdg = value("XDG_CONFIG_HOME"); is_absolute_path(xdg)) return join_path(xdg, "orlo");
    auto home = value("HOME");
    if (home.empty()) home = "/tmp";
    return join_path(join_path(home, ".config"), "orlo");
}

std::string ensure_directory(const std::string& path, unsigned mode) {
    if (path.empty()) return "empty directory name";
    struct stat st{};
    if (stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return {};
        return path + ": not a directory";
    }
    const auto slash = path.find_last_of('/');
    // slash > 0 stops the recursion at the root: "/a" creates only itself, and a name without a
    // slash has no parent step.
    if (slash != std::string::npos && slash > 0) {
        // Parents get the usual permissions; only the leaf is private.
        if (auto err = ensure_directory(path.substr(0, slash), 0755); !err.empty()) return err;
    }
    // EEXIST counts as success, covering a directory created between the stat and the mkdir.
    if (mkdir(path.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
        return path + ": " + std::strerror(errno);
    return {};
}

std::string join_path(std::string_view dir, std::string_view name) {
    // An absolute name ignores dir, and an empty dir returns name unchanged, so out.back() below
    // never sees an empty string.
    if (is_absolute_path(name) || dir.empty()) return std::string(name);
    std::string out(dir);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

bool is_foreign_path(std::string_view path) {
    // A path is foreign if it contains any backslash or starts with a letter followed by a colon,
    // as in C:.
    if (path.find('\\') != std::string_view::npos) return true;
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

} // namespace orlo
