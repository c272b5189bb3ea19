#pragma once
// A fresh directory under /tmp, removed with its contents when destroyed.
#include <string>

namespace orlo::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return dir; }
    std::string file(const std::string& name) const { return dir + "/" + name; }
    // Writes `content` to the named file; returns false on failure.
    bool write(const std::string& name, const std::string& content, unsigned mode = 0644) const;
    // The file's whole content; empty when it cannot be read.
    std::string read(const std::string& name) const;

private:
    std::string dir;
};

// The file's permission bits; 0 when it does not exist.
unsigned file_mode(const std::string& path);

} // namespace orlo::test
