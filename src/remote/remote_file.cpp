/*
 * Keeps the client's remote-file records in a std::list, reading each file's section through the
 * list store and writing it back on save. loadremote keeps at most one users record and one
 * variables record. A record's modified flag is cleared only after a successful write.
 */
#include "remote/remote_file.h"

#include "config/file_paths.h"
#include "config/list_store.h"
#include "config/profile.h"
#include "core/client.h"
#include "display/print.h"
#include "display/save_report.h"
#include "script/variables.h"

namespace orlo {

std::string_view remote_section(int kind) {
    switch (kind) {
    case kRemoteUsers: return "[users]";
    case kRemoteVariables: return "[variables]";
    default: return "[script]";
    }
}

RemoteFile* getrid(RemoteFiles& files, int kind) {
    for (auto& r : files.szrem)
        if (r.kind == kind) return &r;
    return nullptr;
}

const RemoteFile* getrid(const RemoteFiles& files, int kind) {
    for (const auto& r : files.szrem)
        if (r.kind == kind) return &r;
    return nullptr;
}

RemoteFile& loadremote(Client& c, std::string_view file, int kind) {
    auto& list = c.remote.szrem;
    const std::string path = fullpath(c.paths, usable_path(file));
    if (kind == kRemoteUsers || kind == kRemoteVariables) {
        // If users were loaded from a plain users.txt, loading users.txt as variables returns the
        // users record and marks it as the one being edited. A file that is_ini_name accepts can
        // hold both lists in separate sections.
        const int other = kind == kRemoteUsers ? kRemoteVariables : kRemoteUsers;
        // A plain file holds one list only: the same file cannot be both.
        if (RemoteFile* shared = getrid(c.remote, other); shared != nullptr && !is_ini_name(path) &&
                                                         shared->file == path) {
            for (auto& r : list) r.editing = false;
            shared->editing = true;
            return *shared;
        }
        // Loading users or variables drops the earlier record of that kind.
        list.remove_if([&](const RemoteFile& r) { return r.kind == kind; });
    } else {
        // A script record is replaced only if it has the same path, so several scripts coexist and
        // a reload moves the file to the end of load order.
        list.remove_if([&](const RemoteFile& r) { return r.kind == kind && r.file == path; });
    }
    // std::list keeps the returned reference valid when other records are added or removed later.
    RemoteFile& r = list.emplace_back();
    r.file = path;
    r.kind = kind;
    r.section = remote_section(kind);
    std::string error;
    r.lines = load(c.paths, c.profile, r.file, r.section, list_mode_values, &error);
    // A load error is shown, but the record is kept with whatever lines load returned.
    if (!error.empty()) Print(c, c.status_window(), "* " + r.file + ": " + error, c.colours.INFO);
    if (kind == kRemoteVariables) markvars(r.lines);
    return r;
}

void loadremotes(Client& c) {
    c.remote.szrem.clear();
    const std::string variables = c.profile.gpps("rfiles", "n1", "", c.paths.szINI);
    const std::string_view name = usable_path(variables);
    (void)loadremote(c, name.empty() ? "remote.ini" : name, kRemoteVariables);
}

WriteResult saveremote(Client& c, RemoteFile& record) {
    WriteResult result = save(c.paths, c.profile, record.file, record.section, record.lines);
    if (result.ok()) record.modified = false;
    return result;
}

void saveremotes(Client& c) {
    for (auto& r : c.remote.szrem) {
        if (!r.modified) continue;
        report_save(c, "Remote file", saveremote(c, r));
    }
}

} // namespace orlo
