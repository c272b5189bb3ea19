/*
 * Keeps per-window log files. logwindow picks a path from an explicit argument, the value stored
 * under the window's key in the logging section of the settings file, the default name, or a save
 * dialog. openlog writes a start marker, addlog appends lines, and closelog writes a close marker
 * and clears logfile. A non-empty WindowRecord::logfile marks a window as logging, and loghandle
 * holds an open descriptor or -1; with lmethod set, each write closes the file again and the next
 * one reopens it by path. Every open goes through open_append, which accepts only regular files.
 */
#include "display/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/client.h"
#include "core/text.h"
#include "display/window_menu.h"
#include "platform/clock.h"
#include "platform/paths.h"

namespace orlo {

namespace {

// --- where the log settings live ------------------------------------------

bool log_method(const Client& c) { return c.settings.lmethod != 0; }

// The log folder, ending in '/': the configured one, else the Orlo directory.
std::string log_folder(const Client& c) {
    // When both folders are empty the result is "/".
    std::string dir = c.settings.szLBF.empty() ? c.orlo_dir : c.settings.szLBF;
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

constexpr std::string_view kLoggingSection = "logging";

std::optional<std::string> stored_value(Client& c, const std::string& key) {
    // nullopt only when the key is absent; a key stored with an empty value comes back as an empty
    // string, which callers treat differently from absence.
    const auto v = c.profile.document(c.paths.szINI).value(kLoggingSection, key);
    if (!v) return std::nullopt;
    return std::string(*v);
}

// Stores (or, with nullopt, deletes) the window's key and writes the file.
void store_value(Client& c, const std::string& key, std::optional<std::string_view> value) {
    // Nothing is flushed when wpps reports false.
    if (!c.profile.wpps(kLoggingSection, key, value, c.paths.szINI)) return;
    // A failed write keeps the change pending for the next flush.
    (void)c.profile.flush(c.paths.szINI);
}

// --- files -----------------------------------------------------------------

// A log file opened for appending, or why it was refused.
struct Opened {
    int fd = -1;
    std::string why;
};

// Opens for appending, creating it. Only a regular file reached without a
// final symbolic link is accepted: a link planted in the log folder would
// send the window's text wherever it points. The non-blocking open keeps a
// FIFO swapped in behind our back from hanging us.
Opened open_append(const std::string& path) {
    constexpr std::string_view kNotRegular = "not a regular file";
    if (path.empty()) return {-1, "no file name"};
    // Refuses an existing device or FIFO before open touches it. A path that does not exist yet
    // passes here and is created by open.
    if (is_device_path(path)) return {-1, std::string(kNotRegular)};
    // O_NOFOLLOW makes open fail with ELOOP on a final symbolic link. Mode 0600 only applies when
    // the file is created.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (errno == ELOOP) return {-1, "a symbolic link, which is not followed"};
        return {-1, std::strerror(errno)};
    }
    struct stat st {};
    // Checks the descriptor itself, so a non-regular file put at the path after the stat above is
    // still refused.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {-1, std::string(kNotRegular)};
    }
    return {fd, {}};
}

bool write_all(int fd, std::string_view data) {
    // Loops because write may accept only part of the data. EINTR retries; any other error returns
    // false with the rest unwritten.
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void close_handle(WindowRecord& w) {
    if (w.loghandle >= 0) ::close(w.loghandle);
    // Reset to -1 so addlog and closelog know to reopen by path.
    w.loghandle = -1;
}

// The file name and extension of a path; its folder is dropped.
std::string_view file_part(std::string_view path) {
    // Both separators count: "dir/a.log" and "dir\\a.log" both give "a.log". A path ending in a
    // separator gives an empty part.
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string now_text(const Client& c) { return ctime_text(c.clock().wall()); }

// Display name -> base of its file name, for the windows with fixed names.
struct FixedName {
    std::string_view window;
    std::string_view base;
};
constexpr std::array<FixedName, 7> kFixedNames{{
    {"Status Window", "status"},
    {"Message Window", "messages"},
    {"Finger Window", "finger"},
    {"Links List", "links"},
    {"URL List", "urls"},
    {"Notify List", "notify"},
    {"Channels List", "chanlist"},
}};

bool is_channel_prefix(char ch) { return ch == '#' || ch == '&' || ch == '+' || ch == '!'; }

bool is_ascii_alnum(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

// A name with no blank, or ending in one, is returned whole: "a b" gives "b", but "a " gives "a ".
std::string_view last_word(std::string_view name) {
    const auto blank = name.rfind(' ');
    if (blank == std::string_view::npos || blank + 1 == name.size()) return name;
    return name.substr(blank + 1);
}

// Fixed names are matched case-insensitively first. A name starting with '#' is kept whole; any
// other name keeps only its last word. The first kLogBaseMax bytes are kept, a leading #, &, + or
// ! stays, and every other byte outside ASCII letters and digits becomes '_'. For example, "#c++"
// gives "#c__" and "Query x.y" gives "x_y". Each byte of a multibyte character becomes its own
// '_'.
std::string file_base(std::string_view window_name) {
    for (const auto& f : kFixedNames)
        if (equals_nocase(window_name, f.window)) return std::string(f.base);
    const std::string_view word = (!window_name.empty() && window_name.front() == '#') ? window_name
                                                                                       : last_word(window_name);
    std::string base(word.substr(0, kLogBaseMax));
    for (std::size_t i = 0; i < base.size(); ++i) {
        if (i == 0 && is_channel_prefix(base[i])) continue;
        if (!is_ascii_alnum(base[i])) base[i] = '_';
    }
    if (base.empty()) base = "_";
    return base;
}

void print_info(Client& c, WindowRecord& w, const std::string& text) { Pp(c, &w, text, c.colours.INFO); }

std::string unable_to_open(const std::string& path, const std::string& why) {
    return "* Unable to open log file: [" + path + "] (" + why + ")";
}

} // namespace

std::string ctime_text(std::time_t t) {
    static constexpr std::array<const char*, 7> days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::tm tm = local_time(t);
    std::array<char, 64> buf{};
    // The % 7 and % 12 keep both table indexes in range. %3d pads the day to three columns, so day
    // 1 prints as "Sep  1".
    std::snprintf(buf.data(), buf.size(), "%s %s%3d %.2d:%.2d:%.2d %d\n", days[static_cast<std::size_t>(tm.tm_wday % 7)],
                  months[static_cast<std::size_t>(tm.tm_mon % 12)], tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  tm.tm_year + 1900);
    return buf.data();
}

bool is_device_path(const std::string& path) {
    struct stat st {};
    // A path that cannot be stat'ed, for instance one that does not exist yet, is not a device, so
    // new files can still be created there.
    if (::stat(path.c_str(), &st) != 0) return false;
    return !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

std::string makefname(std::string_view window_name, std::string_view extension, std::string_view folder) {
    std::string base = file_base(window_name);
    std::string name = base + std::string(extension);
    // A name that turns out to be a device gets "_" added to its base.
    for (int retry = 0; retry < 2 && !folder.empty() && is_device_path(join_path(folder, name)); ++retry) {
        base += '_';
        name = base + std::string(extension);
    }
    return name;
}

std::string logging(std::string_view window_name) {
    // The key differs from file_base. Only the status and message windows map to fixed keys, and
    // the last word is used as it is, without replacing any characters.
    if (equals_nocase(window_name, kStatusWindowName)) return "status";
    if (equals_nocase(window_name, kMessageWindowName)) return "messages";
    return std::string(last_word(window_name));
}

std::optional<std::string> logging_value(Client& c, std::string_view window_name) {
    return stored_value(c, logging(window_name));
}

std::string openlog(Client& c, WindowRecord& w) {
    // Closes any earlier handle first, so calling it again on a logging window does not leave a
    // descriptor open. The start marker's write result is ignored.
    close_handle(w);
    const Opened opened = open_append(w.logfile);
    if (opened.fd < 0) return opened.why;
    (void)write_all(opened.fd, "Session Start: " + now_text(c));
    w.loghandle = opened.fd;
    // With lmethod the descriptor lives only for the marker; addlog reopens the file for each
    // line.
    if (log_method(c)) close_handle(w);
    return {};
}

void addlog(Client& c, WindowRecord& w, std::string_view text) {
    if (text.empty() || w.logfile.empty()) return;
    if (w.loghandle < 0) {
        const Opened opened = open_append(w.logfile);
        if (opened.fd < 0) {
            // The file was replaced since the log started: stop logging
            // (first, as the report is itself logged) and say why.
            const std::string path = std::move(w.logfile);
            w.logfile.clear();
            c.ui.menu_check(w, kMenuLogging, false);
            print_info(c, w, unable_to_open(path, opened.why));
            return;
        }
        w.loghandle = opened.fd;
    }
    std::string line(text);
    line += '\n';
    (void)write_all(w.loghandle, line);
    if (log_method(c)) close_handle(w);
}

void closelog(Client& c, WindowRecord& w) {
    // A window logging with lmethod has no open handle, so the file is reopened just for the close
    // marker. If that open fails, the marker is skipped silently. now_text already ends in a
    // newline, so the extra "\n" leaves a blank line after the marker.
    if (w.loghandle < 0 && !w.logfile.empty()) w.loghandle = open_append(w.logfile).fd;
    if (w.loghandle >= 0) (void)write_all(w.loghandle, "Session Close: " + now_text(c) + "\n");
    close_handle(w);
    w.logfile.clear();
}

void logwindow(Client& c, WindowRecord& w, bool verbose, bool remember, std::string_view file) {
    const std::string key = logging(w.name);
    // Works as a toggle: a window already logging is stopped and its key set to "off", whatever
    // `file` says.
    if (!w.logfile.empty()) {
        closelog(c, w);
        store_value(c, key, "off");
        c.ui.menu_check(w, kMenuLogging, false);
        if (verbose) print_info(c, w, "* Logging for " + w.name + " halted");
        return;
    }

    const std::string folder = log_folder(c);
    const std::string default_path = folder + makefname(w.name, ".log", folder);
    // Only the file part of a name is used, joined to the log folder: "x/y.log" becomes folder +
    // "y.log". A name with no file part falls back to the default path.
    const auto in_folder = [&](std::string_view name) {
        const std::string_view part = file_part(name);
        return part.empty() ? default_path : folder + std::string(part);
    };

    std::string path;
    if (!file.empty()) {
        path = equals_nocase(file, "on") ? default_path : in_folder(file);
    } else {
        // The stored value decides the path. "on" gives the default; any other non-empty value
        // except "off" names a file in the folder. Absent or empty with !verbose gives the
        // default, and "off" with !verbose stays off. When verbose, an absent, empty or "off"
        // value opens the dialog.
        const std::optional<std::string> stored = stored_value(c, key);
        const bool is_off = stored && equals_nocase(*stored, "off");
        if (stored && equals_nocase(*stored, "on")) {
            path = default_path;
        } else if (stored && !stored->empty() && !is_off) {
            path = in_folder(*stored);
        } else if (!verbose && !is_off) {
            path = default_path;
        } else if (!verbose) {
            return; // stored "off": automatic starts stay off
        } else {
            const auto chosen = c.ui.choose_file("Orlo Save as", default_path, "*.log", true);
            if (!chosen || chosen->empty()) return;
            path = *chosen;
        }
    }

    // A device path is dropped without a message.
    if (is_device_path(path)) return;
    w.logfile = path;
    if (const std::string why = openlog(c, w); !why.empty()) {
        w.logfile.clear(); // before the report, which would try to log itself
        print_info(c, w, unable_to_open(path, why));
        // The key is deleted on failure, so a later automatic start falls back to the autolc and
        // autolqc settings.
        store_value(c, key, std::nullopt);
        c.ui.menu_check(w, kMenuLogging, false);
        return;
    }
    c.ui.menu_check(w, kMenuLogging, true);
    if (verbose) print_info(c, w, "* Logging " + w.name + " to: [" + path + "]");
    // Only the file part is stored; in_folder joins it to the log folder again when it is read
    // back.
    if (remember) store_value(c, key, file_part(path));
}

void checklogging(Client& c, WindowRecord& w) {
    if (!w.logfile.empty()) return;
    const std::optional<std::string> stored = logging_value(c, w.name);
    // A stored key, even an empty one, overrides autolc and autolqc. An empty value logs to the
    // default file through logwindow's !verbose branch.
    if (stored) {
        if (!equals_nocase(*stored, "off")) logwindow(c, w, false, false);
        return;
    }
    if (c.windows.in_setmdi) return;
    if ((w.kind == WindowKind::Channel && c.settings.autolc) || (w.kind == WindowKind::Query && c.settings.autolqc))
        logwindow(c, w, false, false);
}

bool write_buffer(Client& c, const WindowRecord& w, const std::string& path) {
    const int fd = open_append(path).fd;
    if (fd < 0) return false;
    // A list window's buffer is its list.
    const LineList& lines = w.kind == WindowKind::CustomList ? w.items : w.lines;
    // The heading starts with a newline to set it apart from earlier content. now_text ends in a
    // newline, so each buffer line starts on its own row and the file ends with a newline.
    std::string text = "\n" + w.name + " buffer saved on " + now_text(c);
    for (const auto& line : lines) {
        text += line.text;
        text += '\n';
    }
    text += "End of " + w.name + " buffer   " + now_text(c);
    const bool ok = write_all(fd, text);
    // The descriptor is closed whether or not the write succeeded; the result is false if either
    // the write or the close fails.
    return ::close(fd) == 0 && ok;
}

void savebuf(Client& c, WindowRecord& w, std::string_view file) {
    if (w.lines.empty()) {
        c.ui.beep();
        return;
    }
    const std::string folder = log_folder(c);
    std::string path;
    if (!file.empty()) {
        path = join_path(folder, file);
    } else {
        const auto chosen = c.ui.choose_file("Orlo Save Buffer", folder + makefname(w.name, ".txt", folder), "*.txt",
                                            true);
        if (!chosen || chosen->empty()) return;
        path = *chosen;
    }

    // Both success and failure are reported in the status window, not in the window that was
    // saved.
    WindowRecord* status = c.status_window();
    if (write_buffer(c, w, path)) {
        Pp(c, status, "*** " + w.name + " buffer saved to file [" + path + "]", c.colours.INFO2);
    } else {
        Pp(c, status, "*** Error opening/writing to file [" + path + "]", c.colours.INFO2);
        c.ui.beep();
    }
}

void clearbuf(Client& c, WindowRecord& w) {
    w.lines.freelines();
    w.numlines = 0;
    // Setting scrollmax and scrollpos both to 0 leaves the window at its bottom, so
    // append_display_line trims to the scroll-back size again from the next print.
    w.scrollmax = 0;
    w.scrollpos = 0;
    if (w.kind == WindowKind::CustomList) {
        w.items.freelines();
        c.ui.items_changed(w);
    }
    c.ui.scroll_changed(w);
    c.ui.invalidate(w);
}

} // namespace orlo
