/*
 * Tests window logging and buffer saving. makefname and logging derive a file name and a settings
 * key from a window name. logwindow starts or stops a window's log and records the choice under
 * [logging] in the settings file. addlog and Print write lines, and closelog writes the close
 * marker and frees the handle. Devices and symbolic links are refused both when a log starts and
 * when a file is reopened. savebuf appends a window's lines to a chosen file, and clearbuf empties
 * a window. The LogTest fixture points the client's log folder at a fresh directory inside a
 * temporary home.
 */
#include "display/log.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/client.h"
#include "display/print.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "support/test_client.h"

namespace orlo {
namespace {

class LogTest : public ::testing::Test {
protected:
    LogTest() {
        // The folder path ends in a slash so that file names can be appended to it directly.
        logs = home.path() + "/logs/";
        ::mkdir(logs.c_str(), 0700);
        c.settings.szLBF = logs;
        // With no line separator, status reports are compared as bare text.
        c.settings.linesep.clear(); // status reports are compared without their frame
    }

    // Makes a bare window record with a fresh handle, without going through the window maker.
    WindowRecord& window(const std::string& name, WindowKind kind) {
        WindowRecord& w = c.windows.chnew();
        w.hwnd = c.windows.new_handle();
        w.name = name;
        w.kind = kind;
        return w;
    }
    std::string stored(const std::string& key) {
        const auto v = c.profile.document(c.paths.szINI).value("logging", key);
        return v ? std::string(*v) : "<none>";
    }
    void store(const std::string& key, const std::string& value) {
        ASSERT_TRUE(c.profile.wpps("logging", key, value, c.paths.szINI));
    }
    // Reads the whole file in binary. A file that cannot be opened reads as empty.
    std::string read(const std::string& path) {
        std::string out;
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            char buf[4096];
            for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
            std::fclose(f);
        }
        return out;
    }
    // A FIFO stands for a device-like path in the log folder.
    bool make_fifo(const std::string& name) { return ::mkfifo((logs + name).c_str(), 0600) == 0; }

    test::TestClient t;
    test::TempDir& home = t.dir;
    ManualClock& clock = t.clock;
    test::RecordingUi& host = t.ui;
    Client& c = t.c;
    std::string logs;
};

// How many of this process's descriptors are open on `path`.
int open_descriptors_on(const std::string& path) {
    int count = 0;
    DIR* d = ::opendir("/proc/self/fd");
    // Without /proc the result is -1, which matches neither 0 nor 1, so the descriptor checks fail
    // instead of passing.
    if (d == nullptr) return -1;
    while (const dirent* e = ::readdir(d)) {
        char target[PATH_MAX + 1] = {};
        const std::string link = std::string("/proc/self/fd/") + e->d_name;
        // readlink does not add a terminating NUL, so n is used as the length.
        const ssize_t n = ::readlink(link.c_str(), target, PATH_MAX);
        if (n > 0 && path == std::string(target, static_cast<size_t>(n))) ++count;
    }
    ::closedir(d);
    return count;
}

// The "Chat " and "Send nick " prefixes are dropped, and the fixed windows get fixed names
// whatever their case. Dots, blanks, slashes and brackets become "_", an empty name becomes "_",
// and the name is cut to 90 characters before the extension.
TEST(LogNames, DefaultFileNames) {
    const struct {
        std::string window, ext, expected;
    } cases[] = {
        {"Chat joe", ".log", "joe.log"},
        {"#a.b-c", ".log", "#a_b_c.log"},
        {"#ab cd", ".log", "#ab_cd.log"}, // a channel name is used whole
        {"&local", ".log", "&local.log"},
        {"Status Window", ".log", "status.log"},
        {"status window", ".txt", "status.txt"},
        {"Message Window", ".log", "messages.log"},
        {"Finger Window", ".log", "finger.log"},
        {"Links List", ".log", "links.log"},
        {"URL List", ".log", "urls.log"},
        {"Notify List", ".log", "notify.log"},
        {"Channels List", ".log", "chanlist.log"},
        {"Send joe file.tar.gz", ".log", "file_tar_gz.log"},
        {"nick[away]", ".txt", "nick_away_.txt"},
        {"../../etc/passwd", ".log", "______etc_passwd.log"},
        {"Chat ", ".log", "Chat_.log"},
        {"", ".log", "_.log"},
        {"#" + std::string(120, 'a'), ".log", "#" + std::string(89, 'a') + ".log"},
        {"q" + std::string(120, 'b'), ".log", "q" + std::string(89, 'b') + ".log"},
    };
    for (const auto& tc : cases) EXPECT_EQ(makefname(tc.window, tc.ext), tc.expected) << tc.window;
}

TEST(LogNames, SettingsKeys) {
    const struct {
        std::string window, key;
    } cases[] = {
        {"Status Window", "status"}, {"Message Window", "messages"}, {"Chat joe", "joe"},
        {"#chan", "#chan"},          {"joe", "joe"},                 {"Serving bob", "bob"},
    };
    // The settings key drops the "Chat " and "Serving " prefixes and gives the status and message
    // windows fixed keys. Other names pass unchanged.
    for (const auto& tc : cases) EXPECT_EQ(logging(tc.window), tc.key) << tc.window;
}

TEST(LogNames, CtimeFormMatchesTheCLibrary) {
    for (const std::time_t t : {std::time_t{0}, std::time_t{1'000'000'000}, std::time_t{1'704'153'600},
                                std::time_t{951'782'400}}) {
        std::tm tm{};
        ::localtime_r(&t, &tm);
        char buf[64];
        ASSERT_NE(::asctime_r(&tm, buf), nullptr);
        // asctime_r's text includes the trailing newline, so ctime_text must end with one too.
        EXPECT_EQ(ctime_text(t), buf);
    }
}

TEST_F(LogTest, DeviceNamesGetAnUnderscoreAtMostTwice) {
    ASSERT_TRUE(make_fifo("joe.log"));
    EXPECT_TRUE(is_device_path(logs + "joe.log"));
    EXPECT_FALSE(is_device_path(logs)); // a directory is not a device
    EXPECT_FALSE(is_device_path(logs + "absent.log"));
    // Each time the name is a device, one underscore is added, at most twice. On the third clash
    // joe__.log is still returned.
    EXPECT_EQ(makefname("Chat joe", ".log", logs), "joe_.log");
    ASSERT_TRUE(make_fifo("joe_.log"));
    EXPECT_EQ(makefname("Chat joe", ".log", logs), "joe__.log");
    ASSERT_TRUE(make_fifo("joe__.log"));
    EXPECT_EQ(makefname("Chat joe", ".log", logs), "joe__.log");
    EXPECT_TRUE(is_device_path("/dev/null"));
}

TEST_F(LogTest, DeviceIsNeverOpened) {
    WindowRecord& w = window("#dev", WindowKind::Channel);
    ASSERT_TRUE(make_fifo("pipe.log"));
    // A FIFO given by name is not opened, logging does not start, and nothing is shown.
    logwindow(c, w, true, true, "pipe.log");
    EXPECT_TRUE(w.logfile.empty());
    EXPECT_EQ(w.loghandle, -1);
    EXPECT_TRUE(host.shown.empty());

    // A log whose file is replaced by a FIFO between lines is not written.
    logwindow(c, w, false, false, "on");
    ASSERT_EQ(w.logfile, logs + "#dev.log");
    // The log is closed, its file is replaced by a FIFO, and logfile is set back by hand, so
    // addlog meets the FIFO when it reopens the file.
    closelog(c, w);
    ASSERT_EQ(::unlink((logs + "#dev.log").c_str()), 0);
    ASSERT_TRUE(make_fifo("#dev.log"));
    w.logfile = logs + "#dev.log";
    addlog(c, w, "line");
    EXPECT_EQ(w.loghandle, -1);
}

// The same session written both ways: lmethod only changes whether the file
// stays open between lines.
TEST_F(LogTest, SessionMarkersAndLinesWithEitherMethod) {
    // With lmethod 0 the descriptor stays open between lines. With 1 the file is opened for each
    // line and closed again.
    for (const int lmethod : {0, 1}) {
        SCOPED_TRACE(lmethod);
        c.settings.lmethod = lmethod;
        const std::string name = "Chat joe" + std::to_string(lmethod);
        WindowRecord& w = window(name, WindowKind::Query);
        const std::string path = logs + "joe" + std::to_string(lmethod) + ".log";

        logwindow(c, w, false, false, "on");
        ASSERT_EQ(w.logfile, path);
        EXPECT_EQ(open_descriptors_on(path), lmethod ? 0 : 1);
        const std::string start = ctime_text(clock.wall());
        // The clock moves between the start and the close, so the two markers carry different
        // times.
        clock.advance(std::chrono::seconds(61));
        addlog(c, w, "first line");
        // An empty line writes nothing to the file.
        addlog(c, w, ""); // nothing
        EXPECT_EQ(open_descriptors_on(path), lmethod ? 0 : 1);
        EXPECT_EQ(w.loghandle >= 0, lmethod == 0);
        addlog(c, w, "second \x02line\x02");
        clock.advance(std::chrono::seconds(3600));
        closelog(c, w);
        EXPECT_EQ(open_descriptors_on(path), 0);
        EXPECT_TRUE(w.logfile.empty());
        EXPECT_EQ(w.loghandle, -1);
        // ctime_text ends in a newline, so each marker ends its own line. The bold codes are
        // written raw.
        EXPECT_EQ(read(path), "Session Start: " + start + "first line\nsecond \x02line\x02\nSession Close: " +
                                  ctime_text(clock.wall()) + "\n");
    }
}

TEST_F(LogTest, PrintedTextReachesTheLog) {
    WindowRecord& w = window("#log", WindowKind::Channel);
    logwindow(c, w, false, false, "on");
    Print(c, &w, "hello there", c.colours.NORMAL);
    closelog(c, w);
    // The surrounding newlines show the printed text is a whole line after the start marker.
    EXPECT_NE(read(logs + "#log.log").find("\nhello there\n"), std::string::npos);
}

TEST_F(LogTest, StartAndStopByHand) {
    WindowRecord& w = window("#chan", WindowKind::Channel);
    // A verbose start shows the file in the INFO colour and stores the bare file name as the
    // window's choice.
    logwindow(c, w, true, true, "on");
    EXPECT_EQ(w.logfile, logs + "#chan.log");
    EXPECT_EQ(stored("#chan"), "#chan.log");
    ASSERT_FALSE(host.shown.empty());
    EXPECT_EQ(host.shown.back().text, "* Logging #chan to: [" + logs + "#chan.log]");
    EXPECT_EQ(host.shown.back().colour, c.colours.INFO);

    // Without a file argument, logwindow on a window that is already logging stops it and stores
    // "off".
    logwindow(c, w, true, true);
    EXPECT_TRUE(w.logfile.empty());
    EXPECT_EQ(stored("#chan"), "off");
    EXPECT_EQ(host.shown.back().text, "* Logging for #chan halted");
    // The choice is in the settings file on disk.
    EXPECT_NE(read(c.paths.szINI).find("#chan=off"), std::string::npos);
}

TEST_F(LogTest, FileArgumentLosesItsFolder) {
    WindowRecord& w = window("#chan", WindowKind::Channel);
    // The folder part of the argument is dropped. The file goes in the log folder without a
    // dialog.
    logwindow(c, w, false, true, "/tmp/elsewhere/mine.txt");
    EXPECT_EQ(w.logfile, logs + "mine.txt");
    EXPECT_EQ(stored("#chan"), "mine.txt");
    EXPECT_TRUE(host.file_dialogs.empty());
}

// Which file a start without a file argument uses, by stored value and mode.
// Names beginning with "/" are dialog answers inside the test directory;
// other expected names are in the log folder.
TEST_F(LogTest, StoredValueChoosesTheFile) {
    const struct {
        const char* stored; // nullptr: no key
        bool verbose;
        std::optional<std::string> answer;
        bool asks;
        std::string expected; // "" = not logging
    } cases[] = {
        {"on", false, std::nullopt, false, "#c.log"},
        {"on", true, std::nullopt, false, "#c.log"},
        {"dir/kept.log", false, std::nullopt, false, "kept.log"},
        {nullptr, false, std::nullopt, false, "#c.log"},
        {nullptr, true, std::nullopt, true, ""},
        {nullptr, true, "/PICKED.log", true, "/PICKED.log"},
        {"off", false, "/never.log", false, ""},
        {"off", true, std::nullopt, true, ""},
        {"off", true, "/Chosen.Log", true, "/Chosen.Log"}, // never lower-cased
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::string(tc.stored ? tc.stored : "(none)") + (tc.verbose ? " verbose" : ""));
        WindowRecord& w = window("#c", WindowKind::Channel);
        if (tc.stored != nullptr) {
            store("#c", tc.stored);
        } else {
            (void)c.profile.wpps("logging", std::string_view("#c"), std::nullopt, c.paths.szINI);
        }
        host.file_dialogs.clear();
        // One answer is queued for a possible dialog. The answer's path is rooted in the test
        // home.
        host.file_answers = {tc.answer ? std::optional(home.path() + *tc.answer) : std::nullopt};

        logwindow(c, w, tc.verbose, false);
        // A leading "/" marks a dialog answer under the test home. Any other name is in the log
        // folder.
        const std::string expected = tc.expected.empty()           ? ""
                                     : tc.expected.front() == '/' ? home.path() + tc.expected
                                                                  : logs + tc.expected;
        EXPECT_EQ(w.logfile, expected);
        ASSERT_EQ(host.file_dialogs.size(), tc.asks ? 1u : 0u);
        if (tc.asks) {
            // The dialog request is title, default path and mode, separated by "|".
            EXPECT_EQ(host.file_dialogs[0], "Orlo Save as|" + logs + "#c.log|to write");
        }
        closelog(c, w);
        // The window is freed so that each case starts with a new "#c".
        c.windows.chfree(w);
    }
}

TEST_F(LogTest, AutomaticStartFollowsOptionsAndStoredChoice) {
    // Automatic logging is on for channels and off for queries.
    c.settings.autolc = 1;
    c.settings.autolqc = 0;
    WindowRecord& chan = window("#auto", WindowKind::Channel);
    WindowRecord& query = window("bob", WindowKind::Query);
    checklogging(c, chan);
    checklogging(c, query);
    EXPECT_EQ(chan.logfile, logs + "#auto.log");
    EXPECT_TRUE(query.logfile.empty());

    // A stored "off" blocks the automatic start and asks nothing.
    store("#off", "off");
    WindowRecord& off = window("#off", WindowKind::Channel);
    checklogging(c, off);
    EXPECT_TRUE(off.logfile.empty());
    EXPECT_TRUE(host.file_dialogs.empty());

    store("carol", "on"); // a stored choice logs whatever the options say
    WindowRecord& carol = window("carol", WindowKind::Query);
    checklogging(c, carol);
    EXPECT_EQ(carol.logfile, logs + "carol.log");
    for (WindowRecord* w : {&chan, &carol}) closelog(c, *w);
}

TEST_F(LogTest, OpenFailureIsReportedAndForgotten) {
    WindowRecord& w = window("#chan", WindowKind::Channel);
    store("#chan", "sub");
    // The stored name is made a directory, so opening it as a log fails.
    ASSERT_EQ(::mkdir((logs + "sub").c_str(), 0700), 0); // a directory cannot be a log
    logwindow(c, w, false, true);
    EXPECT_TRUE(w.logfile.empty());
    // A failed open removes the stored choice, and the error text reported includes the system's
    // reason.
    EXPECT_EQ(stored("#chan"), "<none>");
    ASSERT_FALSE(host.shown.empty());
    EXPECT_EQ(host.shown.back().text, "* Unable to open log file: [" + logs + "sub] (Is a directory)");
}

// A link in the log folder must not carry a window's text out of it: when
// the log starts, nor when the file is swapped for a link between lines.
TEST_F(LogTest, SymbolicLinkIsRefusedAndReported) {
    const std::string outside = home.path() + "/outside.txt";
    const std::string link = logs + "#sym.log";
    ASSERT_EQ(::symlink(outside.c_str(), link.c_str()), 0);
    WindowRecord& w = window("#sym", WindowKind::Channel);
    logwindow(c, w, false, false, "on");
    EXPECT_TRUE(w.logfile.empty());
    ASSERT_FALSE(host.shown.empty());
    EXPECT_EQ(host.shown.back().text,
              "* Unable to open log file: [" + link + "] (a symbolic link, which is not followed)");

    ASSERT_EQ(::unlink(link.c_str()), 0);
    // With lmethod 1 each Print reopens the file, so it meets the link that takes the file's
    // place.
    c.settings.lmethod = 1; // the file is opened again for every line
    logwindow(c, w, false, false, "on");
    ASSERT_EQ(w.logfile, link);
    Print(c, &w, "before", c.colours.NORMAL);
    // The real file is moved outside and a link is put in its place. The outside file then holds
    // "before" and must never receive "secret".
    ASSERT_EQ(::rename(link.c_str(), outside.c_str()), 0);
    ASSERT_EQ(::symlink(outside.c_str(), link.c_str()), 0);
    Print(c, &w, "secret", c.colours.NORMAL);
    Print(c, &w, "more", c.colours.NORMAL);
    // The refusal stops logging, so "more" writes nothing and adds no second report of its own.
    EXPECT_TRUE(w.logfile.empty());
    EXPECT_EQ(read(outside).find("secret"), std::string::npos) << read(outside);
    EXPECT_NE(read(outside).find("before"), std::string::npos);
    const std::string refused = "* Unable to open log file: [" + link + "] (a symbolic link, which is not followed)";
    EXPECT_EQ(std::count_if(host.shown.begin(), host.shown.end(), [&](const test::Shown& p) { return p.text == refused; }),
              2)
        << "once at the start, once when the link took the file's place";
}

// An empty buffer only beeps. No dialog is shown and no file is made.
TEST_F(LogTest, SavingAnEmptyBufferOnlyBeeps) {
    WindowRecord& w = window("#empty", WindowKind::Channel);
    host.file_answers = {logs + "empty.txt"};
    savebuf(c, w);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_TRUE(host.file_dialogs.empty());
    EXPECT_EQ(::access((logs + "empty.txt").c_str(), F_OK), -1);
}

TEST_F(LogTest, SavedBufferAppendsEveryLine) {
    WindowRecord& w = window("#full", WindowKind::Channel);
    w.lines.aline("one \x03" "4red", false, 1);
    w.lines.aline("two", false, 1);
    const std::string path = logs + "saved.txt";
    // The file already has content, and savebuf appends after it.
    ASSERT_TRUE(home.write("logs/saved.txt", "before\n"));
    host.file_answers = {path};
    savebuf(c, w);
    ASSERT_EQ(host.file_dialogs.size(), 1u);
    EXPECT_EQ(host.file_dialogs[0], "Orlo Save Buffer|" + logs + "#full.txt|to write");
    const std::string when = ctime_text(clock.wall());
    // The saved text is a blank line, a header with the time (ctime_text supplies the newline),
    // the raw lines with their codes, and a footer with three blanks before the time.
    EXPECT_EQ(read(path), "before\n\n#full buffer saved on " + when + "one \x03" "4red\ntwo\nEnd of #full buffer   " + when);
    ASSERT_FALSE(host.shown.empty());
    EXPECT_EQ(host.shown.back().window, kStatusWindowName);
    EXPECT_EQ(host.shown.back().text, "*** #full buffer saved to file [" + path + "]");
    EXPECT_EQ(host.shown.back().colour, c.colours.INFO2);
    EXPECT_EQ(host.beeps, 0);

    // Cancel writes nothing; a directory or FIFO is an error with a beep.
    host.file_answers = {std::nullopt};
    // A cancelled dialog writes nothing and does not beep.
    savebuf(c, w);
    ASSERT_TRUE(make_fifo("fifo.txt"));
    for (const std::string& bad : {logs, logs + "fifo.txt"}) {
        host.file_answers = {bad};
        savebuf(c, w);
        EXPECT_EQ(host.shown.back().text, "*** Error opening/writing to file [" + bad + "]");
    }
    // The two beeps come from the directory and the FIFO, not from the cancel.
    EXPECT_EQ(host.beeps, 2);
}

// clearbuf empties the lines and resets the line count and the scroll values. Items are emptied
// only in a custom list window.
TEST_F(LogTest, ClearingEmptiesLinesAndCustomListItems) {
    WindowRecord& custom = window("@list", WindowKind::CustomList);
    WindowRecord& chan = window("#c", WindowKind::Channel);
    for (WindowRecord* w : {&custom, &chan}) {
        w->lines.aline("a", false, 0);
        w->lines.aline("b", false, 0);
        w->items.aline("item", false, 0);
        w->numlines = 2;
        w->scrollmax = w->scrollpos = 1;
        clearbuf(c, *w);
        EXPECT_TRUE(w->lines.empty());
        EXPECT_EQ(w->numlines, 0);
        EXPECT_EQ(w->scrollmax, 0);
        EXPECT_EQ(w->scrollpos, 0);
    }
    EXPECT_TRUE(custom.items.empty());
    EXPECT_EQ(chan.items.size(), 1u); // a channel's nick list stays
}

} // namespace
} // namespace orlo
