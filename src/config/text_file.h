#pragma once
// Whole-file reads and crash-safe rewrites for settings and list files.
#include <cstddef>
#include <string>

namespace orlo {

// Outcome of a write; an empty error means success.
struct [[nodiscard]] WriteResult {
    std::string error;
    bool ok() const noexcept { return error.empty(); }
};

// Settings and list files are small; anything larger is refused rather than
// read into memory.
inline constexpr std::size_t text_file_max = 16 * 1024 * 1024;

struct FileRead {
    bool exists = false;   // false: the file is simply absent (not an error)
    std::string content;
    std::string error;     // set when the file exists but could not be read
};

// Reads a regular file whole. A directory, device or FIFO is an error.
FileRead read_text_file(const std::string& path);

// Replaces path with content: the bytes go to a temporary file in the same
// directory, which is then renamed over the target, so readers see the old
// file or the new one, never a mix. An existing file keeps its mode; a new
// one gets new_mode. A symbolic link is followed to the file it names.
WriteResult write_file_atomic(const std::string& path, const std::string& content,
                              unsigned new_mode = 0600);

bool file_exists(const std::string& path);   // a regular file
bool directory_exists(const std::string& path);

} // namespace orlo
