// The default alias file of a first start: what each short form sends, and
// that a file already there is never written over.
#include <filesystem>
#include <functional>
#include <fstream>
#include <ostream>
#include <sstream>

#include "core/startup.h"
#include "script/alias_lookup.h"
#include "script/default_aliases.h"
#include "script/script_test_client.h"

namespace orlo::test {
namespace {

using Lines = std::vector<std::string>;

// Reads the whole file as raw bytes; a path that cannot be opened, such as a link to nowhere,
// reads as an empty string, so a before and after comparison still works.
std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One row of the table: a line typed in the window of channel #c, and every line it must send to
// the server in order; an empty list means it sends nothing.
struct Typed {
    const char* line; // typed in #c
    Lines sent;
};

// Mode aliases put at most four nicks in one MODE line, so nine nicks give lines of 4, 4 and 1. A
// first word starting with # or & is taken as the channel; any other text falls back to #c. /j
// adds # to a bare name.
const Typed kTyped[] = {
    {"/op a", {"MODE #c +o a"}},
    {"/op a b", {"MODE #c +oo a b"}},
    {"/op a b c d e f", {"MODE #c +oooo a b c d", "MODE #c +oo e f"}},
    {"/op 1 2 3 4 5 6 7 8 9", {"MODE #c +oooo 1 2 3 4", "MODE #c +oooo 5 6 7 8", "MODE #c +o 9"}},
    {"/deop a b", {"MODE #c -oo a b"}},
    {"/voice a b c", {"MODE #c +vvv a b c"}},
    {"/devoice a", {"MODE #c -v a"}},
    {"/topic", {"TOPIC #c"}},
    {"/topic a new topic", {"TOPIC #c :a new topic"}},
    {"/topic #x other topic", {"TOPIC #x :other topic"}},
    {"/topic &x", {"TOPIC &x"}},
    {"/kick bob", {"KICK #c bob"}},
    {"/kick bob go away", {"KICK #c bob :go away"}},
    {"/kick #x bob bye", {"KICK #x bob :bye"}},
    {"/k bob bye", {"KICK #c bob :bye"}},
    {"/j x", {"JOIN #x"}},
    {"/j #y key", {"JOIN #y key"}},
    {"/p", {"PART #c"}},
    {"/p see you", {"PART #c :see you"}},
    {"/w bob", {"WHOIS bob"}},
    {"/n", {"NAMES #c"}},
    {"/n #x", {"NAMES #x"}},
    {"/version", {"VERSION"}},
    {"/version bob", {"PRIVMSG bob :\x01VERSION\x01"}},
    {"/q bob", {}},
};

// Lets googletest name a failing row by its typed line instead of dumping the struct's bytes.
void PrintTo(const Typed& k, std::ostream* os) { *os << k.line; }

class DefaultAliases : public ::testing::TestWithParam<Typed> {};

TEST_P(DefaultAliases, SendWhatTheShortFormStandsFor) {
    const Typed& k = GetParam();
    ScriptClient s(true);
    // An empty string from write_default_aliases means success; anything else stops the test
    // before the aliases are loaded.
    ASSERT_EQ(write_default_aliases(s.c), "");
    loadaliases(s.c);
    WindowRecord& channel = s.open("#c", WindowKind::Channel);
    (void)s.sent();
    // The sent() call just before this discards whatever setup sent, so only the typed line's
    // output is compared.
    s.run(k.line, &channel, 0);
    EXPECT_EQ(s.sent(), k.sent);
    // Lines printed with a leading "*" are the client's error messages; an alias could send the
    // right lines and still print one.
    for (const std::string& text : s.printed()) EXPECT_FALSE(text.starts_with("*")) << "an error: " << text;
}

// case_name turns each typed line into a legal test name.
INSTANTIATE_TEST_SUITE_P(Lines, DefaultAliases, ::testing::ValuesIn(kTyped),
                         [](const auto& info) { return case_name(info.param.line); });

// The PING payload changes from run to run, so only its prefix is checked. With no argument, the
// target is the window's channel.
TEST(DefaultAliasesRun, PingAsksTheNickOrTheChannelAndQOpensAQuery) {
    ScriptClient s(true);
    ASSERT_EQ(write_default_aliases(s.c), "");
    loadaliases(s.c);
    WindowRecord& channel = s.open("#c", WindowKind::Channel);
    (void)s.sent();
    s.run("/ping bob", &channel, 0);
    s.run("/ping", &channel, 0);
    const Lines sent = s.sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[0].starts_with("PRIVMSG bob :\x01PING ")) << sent[0];
    EXPECT_TRUE(sent[1].starts_with("PRIVMSG #c :\x01PING ")) << sent[1];
    s.run("/q bob", &channel, 0);
    // /q sends nothing (see its row above) but must leave a window named after the nick.
    EXPECT_NE(s.c.windows.exists("bob"), nullptr);
}

// The written file must start with the section header and a first line that is a ";" comment. All
// 14 short forms must resolve. Exactly one alias file must be loaded, and it must be the one just
// written.
TEST(DefaultAliasesFile, AFirstStartWritesAndLoadsThem) {
    TestClient t;
    bool first_run = false;
    ASSERT_EQ(start_client(t.c, {}, &first_run), 0);
    ASSERT_TRUE(first_run);
    const std::string path = t.c.paths.szPATH + "aliases.ini";
    const std::string text = file_bytes(path);
    EXPECT_TRUE(text.starts_with("[aliases]\nn0=; ")) << text;
    for (const char* name : {"op", "deop", "voice", "devoice", "j", "p", "q", "w", "n", "k", "topic", "kick", "ping", "version"})
        EXPECT_TRUE(find_alias_body(t.c, name).has_value()) << name;
    ASSERT_EQ(t.c.aliases.files.size(), 1u);
    EXPECT_EQ(t.c.aliases.files.front().path, path);
}

// Each case leaves aliases.ini in a different state before startup. The file's type is read with
// symlink_status, so a dangling link counts as a link and is not followed. After startup, the type
// and bytes must be unchanged and no default alias may be defined.
TEST(DefaultAliasesFile, AnythingAlreadyThereIsLeftAlone) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
    };
    const Case cases[] = {
        {"a file of the user's", [](const std::string& path) { std::ofstream(path) << "[aliases]\nn0=hi echo mine\n"; }},
        {"an empty file", [](const std::string& path) { std::ofstream{path}; }},
        {"a link to nowhere", [](const std::string& path) { std::filesystem::create_symlink(path + ".gone", path); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TestClient t;
        const std::string path = t.dir.path() + "/aliases.ini";
        k.make(path);
        const std::string before = file_bytes(path);
        const auto type = std::filesystem::symlink_status(path).type();
        ASSERT_EQ(start_client(t.c, {}), 0);
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), type);
        EXPECT_EQ(file_bytes(path), before);
        EXPECT_FALSE(find_alias_body(t.c, "op").has_value());
    }
}

// An existing settings file means this is not a first start, so no alias file is created at all.
TEST(DefaultAliasesFile, OnlyAFirstStartWritesThem) {
    TestClient t;
    std::ofstream(t.dir.path() + "/orlo.ini") << "[Orlo]\nnick=ann\n";
    ASSERT_EQ(start_client(t.c, {}), 0);
    EXPECT_FALSE(std::filesystem::exists(t.dir.path() + "/aliases.ini"));
}

} // namespace
} // namespace orlo::test
