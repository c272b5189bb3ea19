#pragma once
// The Orlo directory (where settings and list files live) and path helpers.
#include <functional>
#include <string>
#include <string_view>

namespace orlo {

// Reads an environment variable; nullptr when unset. Injected so tests need
// not touch the process environment.
using EnvLookup = std::function<const char*(const char*)>;
EnvLookup system_env();

// $ORLO_HOME when set and non-empty, else $XDG_CONFIG_HOME/orlo, else
// $HOME/.config/orlo. Not created here.
std::string orlo_directory(const EnvLookup& env);

// Creates the directory (and missing parents) when absent, giving a new
// directory `mode`. Returns an empty string on success, else a message.
[[nodiscard]] std::string ensure_directory(const std::string& path, unsigned mode = 0700);

inline bool is_absolute_path(std::string_view path) { return !path.empty() && path.front() == '/'; }

// dir + "/" + name, without doubling the separator; an absolute name stands alone.
std::string join_path(std::string_view dir, std::string_view name);

// True for a value stored by another platform's conventions (drive letter or
// backslashes) that cannot name a file here.
bool is_foreign_path(std::string_view path);

} // namespace orlo
