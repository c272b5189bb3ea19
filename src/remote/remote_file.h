#pragma once
// Remote script files: one record per loaded file, in load order. A file
// holds the user list (kind 0), the variables (kind 1) or event scripts
// (kind 2); at most one record of kind 0 and one of kind 1 exist.
#include <list>
#include <string>
#include <string_view>

#include "config/text_file.h"
#include "core/line_list.h"

namespace orlo {

struct Client;

inline constexpr int kRemoteUsers = 0;
inline constexpr int kRemoteVariables = 1;
inline constexpr int kRemoteScript = 2;

struct RemoteFile {
    std::string file;     // full path
    std::string section;  // "[users]", "[variables]" or "[script]"
    int kind = kRemoteScript;
    int init = 1;         // 1 loaded, 2 start-up entries running, 0 done
    bool modified = false; // changed in memory since the last write
    bool editing = false;  // the file shown in the script editor
    LineList lines;
};

struct RemoteFiles {
    std::list<RemoteFile> szrem; // in load order
};

// The section a kind of file is read from and written to.
std::string_view remote_section(int kind);

// The first record of that kind, or null.
RemoteFile* getrid(RemoteFiles& files, int kind);
const RemoteFile* getrid(const RemoteFiles& files, int kind);

// Loads file (a bare name is taken in the Orlo directory) as a record of
// kind, replacing an existing users or variables record, and appends it.
// A missing file gives an empty record, so changes can be saved to it.
RemoteFile& loadremote(Client& c, std::string_view file, int kind);

// Start-up: frees every record, then loads the variables file named by
// [rfiles] n1 (default "remote.ini").
void loadremotes(Client& c);

// Writes the record's section; the modified flag is cleared only when the
// write succeeded.
[[nodiscard]] WriteResult saveremote(Client& c, RemoteFile& record);

// Writes every modified record; failures are reported in the status
// window and leave the record marked modified.
void saveremotes(Client& c);

} // namespace orlo
