// savebuf and loadbuf: a window's buffer to a file and back, and the files
// loadbuf must refuse.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commands/command_fixture.h"
#include "core/client.h"

namespace orlo::test {
namespace {

class BufferCommands : public OfflineCommandTest {
protected:
    // Keeps only the text of each display line, in list order, so comparisons ignore every other
    // field.
    std::vector<std::string> lines(const LineList& list) const {
        std::vector<std::string> out;
        for (const DisplayLine& d : list) out.push_back(d.text);
        return out;
    }
    // Files are named relative to the client's szPATH by plain concatenation; the saved-file
    // message quotes this same path.
    std::string path(const std::string& name) const { return c.paths.szPATH + name; }
    // Reads in binary mode so the control bytes and line endings come back exactly as written.
    std::string slurp(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(BufferCommands, SavebufThenLoadbufRoundTrip) {
    run("/window @log");
    run("/aline @log first line");
    // Each escape is split from the next string piece so that the hex escape stops at one byte;
    // "\x02bold" would read the "b" as a further hex digit.
    run("/aline 4 @log \x02" "bold\x02 and \x03" "4colour");
    run("/savebuf @log saved.txt");
    EXPECT_EQ(texts(), std::vector<std::string>{"*** @log buffer saved to file [" + path("saved.txt") + "]"});
    const std::string file = slurp("saved.txt");
    // The file begins with a newline, and the heading comes next.
    EXPECT_EQ(file.rfind("\n@log buffer saved on ", 0), 0u);
    EXPECT_NE(file.find("\nfirst line\n\x02" "bold\x02 and \x03" "4colour\nEnd of @log buffer   "), std::string::npos);

    run("/window -l @copy");
    run("/loadbuf @copy saved.txt");
    const std::vector<std::string> copied = lines(c.windows.exists("@copy")->items);
    ASSERT_EQ(copied.size(), 5u) << "the heading's blank line, the heading, two lines, the closing line";
    EXPECT_EQ(copied[0], "");
    EXPECT_EQ(copied[1].rfind("@log buffer saved on ", 0), 0u);
    EXPECT_EQ(copied[2], "first line");
    EXPECT_EQ(copied[3], "\x02" "bold\x02 and \x03" "4colour");
    EXPECT_EQ(copied[4].rfind("End of @log buffer   ", 0), 0u);

    // Into a text window the lines are printed (an empty line prints nothing).
    WindowRecord& ch = open("#orlo", WindowKind::Channel);
    run("/loadbuf #orlo saved.txt");
    ASSERT_EQ(ch.lines.size(), 4u);
    // The second printed line is the first saved line, after the heading.
    EXPECT_EQ(std::next(ch.lines.begin())->text, "first line");
    EXPECT_TRUE(texts().size() == 4u && texts()[1] == "first line");

    // savebuf appends: a second save holds both.
    run("/.savebuf @log saved.txt");
    EXPECT_TRUE(texts().empty());
    const std::string twice = slurp("saved.txt");
    // Appending the same buffer again doubles the size, provided the second heading has the same
    // length as the first.
    EXPECT_EQ(twice.size(), 2 * file.size());
}

// CRLF endings and a last line with no newline still split into three clean lines.
TEST_F(BufferCommands, CarriageReturnsAreDropped) {
    std::FILE* f = std::fopen(path("dos.txt").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("one\r\ntwo\r\nthree", f);
    std::fclose(f);
    run("/window -l @dos");
    run("/loadbuf @dos dos.txt");
    EXPECT_EQ(lines(c.windows.exists("@dos")->items), (std::vector<std::string>{"one", "two", "three"}));
}

struct RefusedCase {
    std::string line;
    std::string error;
};

class RefusedFiles : public BufferCommands, public ::testing::WithParamInterface<RefusedCase> {
protected:
    void SetUp() override {
        // mkdir and mkfifo return 0 only when they create the entry, so each case starts with a
        // directory and a FIFO to be refused.
        ASSERT_EQ(::mkdir(path("folder").c_str(), 0700), 0);
        ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
        // The list window whose items must stay empty after every refused command.
        run("/window -l @w");
    }
};

// Reading a FIFO with a blocking open would hang here: the test finishing
// shows the open did not wait for a writer.
TEST_P(RefusedFiles, AreReportedAndLeaveTheWindowAlone) {
    // Each case must show exactly one error line.
    run(GetParam().line);
    EXPECT_EQ(texts(), std::vector<std::string>{GetParam().error});
    EXPECT_TRUE(c.windows.exists("@w")->items.empty());
}

// The @nowhere case names the FIFO, so the window check has to fail before any open is tried.
INSTANTIATE_TEST_SUITE_P(
    Commands, RefusedFiles,
    ::testing::Values(RefusedCase{"/loadbuf @w folder", "* /loadbuf: unable to open \"folder\""},
                      RefusedCase{"/loadbuf @w pipe", "* /loadbuf: unable to open \"pipe\""},
                      RefusedCase{"/loadbuf @w missing.txt", "* /loadbuf: unable to open \"missing.txt\""},
                      RefusedCase{"/loadbuf @nowhere pipe", "* /loadbuf: invalid window"},
                      RefusedCase{"/loadbuf @w", "* /loadbuf: insufficient parameters"},
                      RefusedCase{"/savebuf @w folder", "* /savebuf: error opening file folder"},
                      RefusedCase{"/savebuf @w pipe", "* /savebuf: error opening file pipe"},
                      RefusedCase{"/savebuf @nowhere x.txt", "* /savebuf: invalid window specified"},
                      RefusedCase{"/savebuf", "* /savebuf: insufficient parameters"}),
    [](const auto& info) { return case_name(info.param.line); });

} // namespace
} // namespace orlo::test
