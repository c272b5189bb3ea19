// orlo-cli run as a process: standard input in, events out.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/colours.h"
#include "support/cli_process.h"
#include "support/temp_dir.h"

namespace orlo {
namespace {

using Json = nlohmann::json;

// exit_code stays -1 when the process could not be started or did not exit normally, for example
// when it was killed at the deadline.
struct CliRun {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Standard output on a pseudo-terminal, as a person would run it.
bool open_terminal(int fds[2]) {
    // grantpt and unlockpt must succeed before the slave side can be opened by name.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return false;
    const char* name = ::ptsname(master);
    const int slave = name ? ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    if (slave < 0) return false;
    // The master is read by the test like a pipe's read end and the slave becomes the child's
    // standard output, so the caller uses out[0] and out[1] the same way in both cases.
    fds[0] = master;
    fds[1] = slave;
    return true;
}

// Runs orlo-cli with `args`, feeding `input` and closing its standard input;
// gives up (killing it) after 20 seconds.
CliRun run_cli(const std::vector<std::string>& args, const std::string& input, const std::string& home,
               bool terminal = false) {
    CliRun run;
    int in[2], out[2], err[2];
    // Standard output is a terminal only when terminal is true; standard input and standard error
    // are always pipes.
    if (::pipe2(in, O_CLOEXEC) != 0 || !(terminal ? open_terminal(out) : ::pipe2(out, O_CLOEXEC) == 0) ||
        ::pipe2(err, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe";
        return run;
    }
    // dup2 clears close-on-exec on descriptors 0, 1 and 2, so the child keeps those three while
    // the O_CLOEXEC originals close at exec.
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);

    const pid_t pid = test::spawn_cli(args, home, fa);
    // Closing the child's ends in the parent right after the spawn is what lets the reads below
    // see end of file once the child exits.
    posix_spawn_file_actions_destroy(&fa);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    if (pid < 0) {
        ADD_FAILURE() << "cannot start " << test::cli_path();
        for (int fd : {in[1], out[0], err[0]}) ::close(fd);
        return run;
    }

    std::size_t written = 0;
    int to_child = in[1];
    // With no input, standard input is closed at once so the child sees end of file; -1 also
    // leaves the third pollfd out of poll.
    if (input.empty()) {
        ::close(to_child);
        to_child = -1;
    }
    // One 20-second deadline covers the whole run, not each poll.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The loop ends once both standard output and standard error have ended, or on a poll error or
    // the deadline.
    int open_outputs = 2;
    while (open_outputs > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // After SIGKILL, waitpid below reaps the child and exit_code becomes -1 because it did not
        // exit normally.
        if (left.count() <= 0) {
            ADD_FAILURE() << "orlo-cli did not finish";
            ::kill(pid, SIGKILL);
            break;
        }
        pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {to_child, POLLOUT, 0}};
        // The poll timeout is the time left; while to_child is -1 only the first two entries are
        // passed.
        if (::poll(fds, to_child >= 0 ? 3 : 2, static_cast<int>(left.count())) < 0) break;
        for (int i = 0; i < 2; ++i) {
            // A closed output has fd -1, which poll ignores and this check skips.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buf[4096];
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            // Zero or a negative count both count as the end of that output; on Linux a
            // pseudo-terminal master read fails with EIO once the slave side is closed, so the
            // terminal case ends here too.
            if (n > 0) {
                (i == 0 ? run.out : run.err).append(buf, static_cast<std::size_t>(n));
            } else {
                ::close(fds[i].fd);
                (i == 0 ? out[0] : err[0]) = -1;
                --open_outputs;
            }
        }
        // Input is written only when the pipe accepts more and interleaved with reading, so a
        // child that fills its output pipe before reading all its input cannot stall the test;
        // partial writes advance written.
        if (to_child >= 0 && fds[2].revents != 0) {
            const ssize_t n = ::write(to_child, input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            // Closing after the last byte gives the child end of file; a write error closes it as
            // well.
            if (n < 0 || written == input.size()) {
                ::close(to_child);
                to_child = -1;
            }
        }
    }
    // Closes whatever is still open after a timeout or a poll error.
    for (int fd : {to_child, out[0], err[0]})
        if (fd >= 0) ::close(fd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Each newline-terminated line must be one JSON object; parsing without exceptions gives a
// discarded value, which is still pushed so positions match output lines.
std::vector<Json> events(const std::string& out) {
    std::vector<Json> list;
    std::size_t start = 0;
    for (std::size_t nl; (nl = out.find('\n', start)) != std::string::npos; start = nl + 1) {
        Json j = Json::parse(out.substr(start, nl - start), nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "not JSON: " << out.substr(start, nl - start);
        list.push_back(std::move(j));
    }
    // Trailing text without a line feed is not parsed; for example "a\nb" leaves start at 2
    // against a size of 3.
    EXPECT_EQ(start, out.size()) << "unterminated last line";
    return list;
}

std::vector<Json> prints(const std::vector<Json>& all) {
    std::vector<Json> p;
    for (const auto& e : all)
        if (e.value("ev", "") == "print") p.push_back(e);
    return p;
}

class CliOutputTest : public ::testing::Test {
protected:
    test::TempDir tmp;
    // The directory does not exist yet; the first test checks that orlo-cli creates it with mode
    // 0700.
    std::string home = tmp.path() + "/home"; // created by orlo-cli
};

TEST_F(CliOutputTest, EmptyInputOpensTheStatusWindowAndExits) {
    const CliRun run = run_cli({"--json"}, "", home);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    const auto ev = events(run.out);
    ASSERT_FALSE(ev.empty());
    EXPECT_EQ(ev[0], Json::parse(R"({"ev":"open","win":"Status Window","kind":0})"));
    EXPECT_TRUE(prints(ev).empty());
    struct stat st {};
    ASSERT_EQ(::stat(home.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // Only the permission bits are compared.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(CliOutputTest, TypedLinesReachTheirWindows) {
    // echo in colour 2 shows each line as it arrived.
    const std::string input = "/echo 2 hello\n"
                              "Status Window\t/echo 2 \x02" "bold\x02 caf\xe9\r\n"
                              "No Such Window\tlost\n"
                              "\n"
                              "/echo 2 " +
                              std::string(800, 'x'); // no final line feed
    const CliRun run = run_cli({"--json", "--width", "40"}, input, home);
    EXPECT_EQ(run.exit_code, 0);
    const auto ev = events(run.out);
    const auto p = prints(ev);
    // Five input lines give three prints: the line for an unknown window goes to standard error
    // and the empty line gives a beep. The 808-byte last line, "/echo 2 " plus 800 x, is cut to
    // 650 bytes, leaving 650 - 8 = 642 x as text; the carriage return before the second line's
    // line feed is dropped.
    ASSERT_EQ(p.size(), 3u) << run.out;
    for (const auto& e : p) {
        EXPECT_EQ(e["win"], "Status Window");
        EXPECT_EQ(e["colour"], 2);
    }
    EXPECT_EQ(p[0]["text"], "hello");
    // Control codes kept; a byte that is not UTF-8 arrives as Latin-1.
    EXPECT_EQ(p[1]["text"], "\x02" "bold\x02 caf\xc3\xa9");
    // Pipe input is read up to 699 bytes and cut at 650 like a paste.
    EXPECT_EQ(p[2]["text"], std::string(650 - 8, 'x'));
    EXPECT_NE(run.err.find("No Such Window"), std::string::npos);
    // The empty line beeps as Enter on an empty edit line does.
    int beeps = 0;
    // Each comparison gives a bool, which counts as 0 or 1.
    for (const auto& e : ev) beeps += e["ev"] == "beep";
    EXPECT_EQ(beeps, 1);
}

// A line in the highlight colour (palette 5) is marked after its window.
TEST_F(CliOutputTest, HumanFormStripsCodesWhenNotATerminal) {
    // The literal is split after "\x03" because a following hex digit such as 4 would otherwise
    // join the escape; "\x02" "b" elsewhere is split for the same reason.
    const CliRun run = run_cli({}, "/echo 2 say \x03" "4,12red\x03 \x1funder\x1f\n/echo 5 look\n", home);
    EXPECT_EQ(run.exit_code, 0);
    // Control codes are stripped when standard output is a pipe, and a colour 5 line gets "!"
    // after its window bracket.
    EXPECT_EQ(run.out, "[Status Window] say red under\n[Status Window]! look\n");
}

TEST_F(CliOutputTest, HumanFormOnATerminalUsesAnsiAttributes) {
    const CliRun run = run_cli({}, "/echo 2 \x02" "b\x02 \x03" "4,12r\x03 \x16v\x0f.\n", home, true);
    EXPECT_EQ(run.exit_code, 0);
    // Colour 2 is written as foreground 34 with the default background 49; every change restarts
    // with 0 so earlier attributes do not carry over.
    const std::string info = "\x1b[0;34;49m";
    EXPECT_NE(run.out.find("[Status Window] " + info), std::string::npos) << run.out;
    // Bold toggles on and off; red on light blue; the bare colour code goes
    // back to the line colour (Info: navy) and drops the background;
    // reverse; plain.
    const std::string expected = "\x1b[0;1;34;49mb\x1b[0;34;49m \x1b[0;91;104mr\x1b[0;34;49m \x1b[0;7;34;49mv" +
                                 std::string("\x1b[0;34;49m.\x1b[0m");
    // find rather than equality, since the output also holds other text around this line.
    EXPECT_NE(run.out.find(expected), std::string::npos) << run.out;
}

// A palette entry changed in [rgb] is sent as that 24-bit colour, in front
// and behind; standard entries keep their ANSI colours.
TEST_F(CliOutputTest, ChangedPaletteEntriesAreSentAs24BitColours) {
    // home must exist before orlo.ini can be written into it; mkdir fails if it is already there.
    ASSERT_EQ(::mkdir(home.c_str(), 0700), 0);
    // Palette entry 4 is changed to red 10, green 20, blue 30, stored as the packed number.
    ASSERT_TRUE(tmp.write("home/orlo.ini", "[rgb]\nn4=" + std::to_string(Palette::pack({10, 20, 30})) + "\n"));
    const CliRun run = run_cli({}, "/echo 4 x\x03" "12,4y\n", home, true);
    EXPECT_EQ(run.exit_code, 0);
    // Colour 4 in front becomes 38;2;10;20;30. After the colour code, 12 in front stays the
    // standard 94 and 4 behind becomes 48;2;10;20;30.
    const std::string expected = "\x1b[0;38;2;10;20;30;49mx\x1b[0;94;48;2;10;20;30my\x1b[0m";
    EXPECT_NE(run.out.find(expected), std::string::npos) << run.out;
}

TEST_F(CliOutputTest, CommandLineErrorsExitWithTwo) {
    // An unknown option, --width without a value or with 0 or "12x", an unknown short option and
    // -n without a value must each exit with 2, print an "orlo-cli: " message and write nothing to
    // standard output.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--bogus"}, {"--width"}, {"--width", "0"}, {"--width", "12x"}, {"-x"},
          {"-n"}}) {
        const CliRun run = run_cli(args, "", home);
        EXPECT_EQ(run.exit_code, 2) << args[0];
        EXPECT_NE(run.err.find("orlo-cli: "), std::string::npos);
        EXPECT_TRUE(run.out.empty());
    }
    const CliRun version = run_cli({"--version"}, "", home);
    EXPECT_EQ(version.exit_code, 0);
    // rfind with position 0 succeeds only at the very start, so this checks that the output begins
    // with "orlo-cli ".
    EXPECT_EQ(version.out.rfind("orlo-cli ", 0), 0u);
    // The client's own arguments are accepted.
    const CliRun own = run_cli({"--json", "-n", "nick,alt", "-s", "irc.example:6667", "#chan", "-d"}, "", home);
    EXPECT_EQ(own.exit_code, 0) << own.err;
}

// --answer: the $? text entry takes the text given, and the dialog is still
// reported in both forms; answers of the other kinds (DCC, certificates)
// are taken too. Without --answer the entry cancels.
TEST_F(CliOutputTest, AnswersGivenOnTheCommandLineAnswerTheirQuestions) {
    // The $? identifier asks a text question with the prompt "Who?", and the echo shows the answer
    // it returns.
    const std::string input = "//echo 2 got $?=\"Who?\"\n";
    // --answer works both with its value as the next argument and in the --answer=value form.
    const CliRun json = run_cli({"--json", "--answer", "text=Ann Example", "--answer=dcc-exists=resume", "--answer",
                                 "certificate=accept", "--answer", "dcc-chat=accept"},
                                input, home);
    EXPECT_EQ(json.exit_code, 0) << json.err;
    const auto ev = events(json.out);
    // std::find compares whole JSON objects, so an extra or missing key in the dialog event fails
    // the check.
    EXPECT_NE(std::find(ev.begin(), ev.end(),
                        Json::parse(R"({"ev":"dialog","name":"text","text":"Who?","answer":"Ann Example"})")),
              ev.end())
        << json.out;
    const auto p = prints(ev);
    ASSERT_EQ(p.size(), 1u) << json.out;
    EXPECT_EQ(p[0]["text"], "got Ann Example");

    // In the human form, the dialog goes to standard error with the answer in brackets.
    const CliRun human = run_cli({"--answer", "text=Bo"}, input, home);
    EXPECT_EQ(human.exit_code, 0) << human.err;
    EXPECT_EQ(human.out, "[Status Window] got Bo\n");
    EXPECT_NE(human.err.find("orlo-cli: dialog text: Who? [Bo]"), std::string::npos) << human.err;

    // With no --answer, the question is cancelled and $? gives empty text, so the line is just
    // "got".
    const CliRun unanswered = run_cli({}, input, home);
    EXPECT_EQ(unanswered.out, "[Status Window] got\n");
    EXPECT_NE(unanswered.err.find("orlo-cli: dialog text: Who? [Cancel]"), std::string::npos) << unanswered.err;
}

TEST_F(CliOutputTest, UnknownAnswersStopTheStart) {
    // Each case pairs the arguments with the message standard error must begin with; kind names
    // must match exactly, so "Quit" is refused.
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--answer", "bogus=yes"}, "--answer: no question of the kind 'bogus'"},
        {{"--answer", "quit=maybe"}, "--answer quit takes yes|no, not 'maybe'"},
        {{"--answer=dcc-exists=append"}, "--answer dcc-exists takes resume|overwrite|rename|cancel, not 'append'"},
        {{"--answer", "Quit=no"}, "--answer: no question of the kind 'Quit'"},
        {{"--answer", "quit"}, "--answer needs KIND=ANSWER, not 'quit'"},
        {{"--json", "--answer"}, "--answer needs a value"},
    };
    for (const auto& c : cases) {
        // A line of input is given so that empty standard output shows the start was refused
        // before any typed line ran.
        const CliRun run = run_cli(c.args, "/echo 2 started\n", home);
        EXPECT_EQ(run.exit_code, 2) << c.says;
        EXPECT_EQ(run.err.rfind("orlo-cli: " + c.says + "\n", 0), 0u) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

} // namespace
} // namespace orlo
