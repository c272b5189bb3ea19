#include "config/file_paths.h"

#include "config/ini_document.h"
#include "config/profile.h"
#include "config/text_file.h"
#include "platform/paths.h"

namespace orlo {

namespace {

bool has_directory(std::string_view name) { return name.find('/') != std::string_view::npos; }

std::string_view file_part(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

ConfigPaths make_config_paths(std::string_view orlo_dir) {
    ConfigPaths p;
    p.szPATH = std::string(orlo_dir);
    if (p.szPATH.empty() || p.szPATH.back() != '/') p.szPATH += '/';
    p.szINI = p.szPATH + "orlo.ini";
    return p;
}

std::string_view usable_path(std::string_view stored) {
    return is_foreign_path(stored) ? std::string_view() : stored;
}

std::string makeszini(const ConfigPaths& paths, std::string_view name) {
    if (file_part(name).empty()) return paths.szPATH + "orlo.ini";
    if (!has_directory(name)) return paths.szPATH + std::string(name);
    return std::string(name);
}

std::optional<std::string> makeininame(const ConfigPaths& paths, std::string_view name) {
    if (name.empty() || is_foreign_path(name)) return std::nullopt;
    if (has_directory(name)) return std::string(name);
    std::string in_dir = paths.szPATH + std::string(name);
    if (!file_exists(in_dir)) return std::nullopt;
    return in_dir;
}

// 1. No configured name: unless strict, a settings file that already holds
//    the section is the list file; otherwise the default name is used.
// 2. A name with a directory that exists is used.
// 3. Else the bare file name in the Orlo directory, when it exists or the
//    look-up is strict.
// 4. Else the settings file when it holds the section, or that Orlo-directory
//    name (a new file) when it does not.
std::string checkfile(const ConfigPaths& paths, ProfileStore& store, std::string_view path,
                      std::string_view default_name, std::string_view section, bool strict) {
    const bool ini_has_section = !section.empty() && store.document(paths.szINI).section_has_entries(section);
    std::string_view name = usable_path(path);
    if (name.empty()) {
        if (!strict && ini_has_section) return paths.szINI;
        name = default_name;
    }
    const std::string full = fullpath(paths, name);
    if (has_directory(name) && file_exists(full)) return full;
    std::string in_dir = paths.szPATH + std::string(file_part(full));
    if (strict || file_exists(in_dir)) return in_dir;
    if (ini_has_section) return paths.szINI;
    return in_dir;
}

std::string checkdir(const ConfigPaths& paths, std::string_view path) {
    std::string dir = fullpath(paths, usable_path(path));
    if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (!directory_exists(dir)) dir = paths.szPATH;
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string fullpath(const ConfigPaths& paths, std::string_view path) {
    if (is_absolute_path(path)) return std::string(path);
    return paths.szPATH + std::string(path);
}

std::string relpath(const ConfigPaths& paths, std::string_view path) {
    if (path.size() >= paths.szPATH.size() && path.substr(0, paths.szPATH.size()) == paths.szPATH)
        return std::string(path.substr(paths.szPATH.size()));
    return std::string(path);
}

} // namespace orlo
