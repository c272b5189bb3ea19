#pragma once
// Window logs: per-window log files in the log folder with start and close
// markers, the per-window choice kept in the settings file, and saving or
// clearing a window's whole buffer.
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace orlo {

struct Client;
struct WindowRecord;

// Longest base of a default log file name, before the extension.
inline constexpr std::size_t kLogBaseMax = 90;

// A path that exists and is neither a regular file nor a directory
// (character or block device, FIFO, socket). Such paths are never opened.
bool is_device_path(const std::string& path);

// Default file name (no folder) for a window's log or saved buffer, with
// `extension` (".log", ".txt") appended. A name that would name a device in
// `folder` is changed by appending "_" to the base, at most twice.
std::string makefname(std::string_view window_name, std::string_view extension,
                      std::string_view folder = {});

// The settings key of a window in section `logging`.
std::string logging(std::string_view window_name);
// The stored value for the window: "on", "off" or a file name; nothing when
// the key is absent.
std::optional<std::string> logging_value(Client& c, std::string_view window_name);

// Starts or stops logging of the window. `file` is the optional argument of
// the log command: "on" for the default name, or a file name whose folder is
// ignored. `verbose` reports the change in the window and asks for a file
// where the stored value says so; `remember` stores the chosen file name.
void logwindow(Client& c, WindowRecord& w, bool verbose, bool remember, std::string_view file = {});

// Opens `w.logfile` for appending and writes the start marker; with
// `lmethod` the file is closed again at once. Empty when it is open, else why
// it was refused (a symbolic link or anything but a regular file is).
[[nodiscard]] std::string openlog(Client& c, WindowRecord& w);
// Appends one line to the window's log (nothing for an empty text or a window
// that is not logging). The text is written as given: callers strip control
// codes first when `lsc` asks for it. A file that can no longer be opened
// ends the log with a report; write failures are not reported.
void addlog(Client& c, WindowRecord& w, std::string_view text);
// Writes the close marker (opening the file for it when it is closed),
// closes the file and clears `logfile`. Harmless on a window not logging.
void closelog(Client& c, WindowRecord& w);

// Starts logging a new window as its stored choice says: "off" stays off,
// any other stored value logs; with none, `autolc` logs channels and
// `autolqc` query-family windows.
void checklogging(Client& c, WindowRecord& w);

// Appends the window's buffer (a custom list window's items) to the file at
// `path`: a heading with the date, every line as stored (control codes
// kept), a closing line. Only a regular file is written. False when it
// cannot be opened or written.
[[nodiscard]] bool write_buffer(Client& c, const WindowRecord& w, const std::string& path);
// Appends the whole display buffer to `file` (a name in the log folder or
// an absolute path), or to a file chosen in a save dialog when it is empty.
// An empty buffer only beeps.
void savebuf(Client& c, WindowRecord& w, std::string_view file = {});
// Empties the window's display buffer and scroll state.
void clearbuf(Client& c, WindowRecord& w);

// Local date and time in the C library's ctime form, ending in a newline:
// "Sun Sep 16 01:03:52 1973\n".
std::string ctime_text(std::time_t t);

} // namespace orlo
