/*
 * Checks loadini and saveall against real files in a temporary directory: defaults and file modes
 * on a first run, how single sections are parsed, that a nick set before loading survives, that
 * old sections and files migrate into their new places, and that a load, save and second load
 * leave orlo.ini byte for byte the same. load_from wraps loadini and returns the Settings together
 * with the IniLoadReport, whose messages stay empty for a clean load. Many checks compare whole
 * option lines through format_option_line instead of naming each field.
 */
#include "config/settings_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "config/options.h"
#include "config/profile.h"
#include "support/line_texts.h"
#include "support/option_section.h"
#include "support/temp_dir.h"

using namespace orlo;
using orlo::test::line_texts;
using orlo::test::option_section;
using orlo::test::file_mode;
using orlo::test::TempDir;

namespace {


// The loaded settings and the report of the same load, kept together so one helper call gives a
// test both.
struct Loaded {
    Settings s;
    IniLoadReport report;
};

// Each call builds its own ProfileStore, so two loads in one test share no store state.
Loaded load_from(const ConfigPaths& paths) {
    Loaded out;
    ProfileStore store;
    out.report = loadini(out.s, store, paths);
    return out;
}

} // namespace

// A directory that does not exist yet is created private (mode 0700), and loading into it gives
// default settings with no report messages.
TEST(LoadIni, FirstRunGivesDefaultsAndAPrivateDirectory) {
    TempDir base;
    const auto paths = make_config_paths(base.path() + "/home/orlo");
    // An empty string from prepare_orlo_directory is what this test expects on success.
    ASSERT_EQ(prepare_orlo_directory(paths), "");
    EXPECT_EQ(file_mode(base.path() + "/home/orlo"), 0700u);

    const auto l = load_from(paths);
    EXPECT_TRUE(l.report.messages.empty());
    const Settings defaults;
    // Comparing every formatted option line with those of a default-constructed Settings covers
    // the whole option block without naming each field.
    for (int line = 0; line < option_line_count; ++line)
        EXPECT_EQ(format_option_line(l.s, line), format_option_line(defaults, line));
    EXPECT_EQ(l.s.linesep, "-");
    EXPECT_EQ(l.s.commandchar, '/');
    EXPECT_EQ(l.s.szSYSTEM, "UNIX");
    EXPECT_EQ(l.s.iport, 113);
    EXPECT_FALSE(l.s.identserver);
    EXPECT_EQ(l.s.szServersFile, paths.szPATH + "servers.ini");
    EXPECT_EQ(l.s.szLBF, paths.szPATH);
    EXPECT_EQ(l.s.clicks.notify, "/whois $1");
    EXPECT_EQ(line_texts(l.s.dragdrop_shift), std::vector<std::string>{"*.*:/dcc send $1 $2"});
    EXPECT_EQ(l.s.mport, 59);
    // The address book default is recorded, which creates a private orlo.ini.
    EXPECT_EQ(file_mode(paths.szINI), 0600u);
}

TEST(LoadIni, SectionRules) {
    struct Case {
        std::string ini;
        std::function<bool(const Settings&)> check;
        const char* what;
    };
    // Each entry is an ini text, a predicate over the loaded Settings and a label printed when the
    // predicate fails; for example system cut at 49 means 80 characters load as 49, and port 0
    // falls back to 113.
    const Case cases[] = {
        {"[Ident]\nactive=YES\nuserid=ann smith\n", [](const Settings& s) { return s.identserver && s.szUID == "ann"; },
         "yes in capitals enables; user id cut at a space"},
        {"[Ident]\nactive=yes\nuserid=\n", [](const Settings& s) { return !s.identserver; }, "empty user id disables"},
        {"[Ident]\nport=0\nsystem=" + std::string(80, 'x') + "\n",
         [](const Settings& s) { return s.iport == 113 && s.szSYSTEM.size() == 49; }, "port 0, system cut at 49"},
        {"[Text]\nlinesep=none\n", [](const Settings& s) { return s.linesep.empty(); }, "linesep none"},
        {"[Text]\nlinesep=space\n", [](const Settings& s) { return s.linesep == " "; }, "linesep space"},
        {"[Text]\nlinesep=~~\ncommandchar=!x\n", [](const Settings& s) { return s.linesep == "~~" && s.commandchar == '!'; },
         "linesep text, command char"},
        {"[Local]\nlongip=3232235777,0#\n", [](const Settings& s) { return s.sip == 3232235777u; }, "longip"},
        {"[Local]\nlongip=junk\n", [](const Settings& s) { return s.sip == 0; }, "longip not a number"},
        {"[Socks]\nEnabled=Yes\nPort=0\n", [](const Settings& s) { return s.ufw && s.socks_port == 1080; }, "socks"},
        {"[dccserver]\nn0=1,0\n", [](const Settings& s) { return s.mserver == 1 && s.mport == 59; }, "dcc server port 0"},
        {option_section(&Settings::perform, 1),
         [](const Settings& s) { return s.perform == 0; }, "empty perform list switches perform off"},
        {option_section(&Settings::perform, 1) + "[Perform]\np0=/old\n",
         [](const Settings& s) { return s.perform == 1 && line_texts(s.szperform) == std::vector<std::string>{"/old"}; },
         "old perform keys"},
        {"[Finger]\nf0=a@b\nf1=c@d\n", [](const Settings& s) { return s.szfinger.size() == 2; }, "old finger keys"},
        {"[Dirs]\nlogdir=c:\\orlo\\logs\n[Waves]\nquery=d:\\q.wav\nsend=s.wav\n",
         [](const Settings& s) { return s.szLBF.back() == '/' && s.wave_files.query.empty() && s.wave_files.send.front() == '/'; },
         "foreign paths fall back; relative waves made absolute"},
        {"[fileserver]\nhomedir=/srv/files/\nwarning=OFF\n",
         [](const Settings& s) { return s.homedir == "/srv/files" && !s.fserve_warning; }, "file server"},
    };
    for (const auto& c : cases) {
        // A fresh directory per case keeps one case's orlo.ini from leaking into the next.
        TempDir dir;
        ASSERT_TRUE(dir.write("orlo.ini", c.ini));
        const auto l = load_from(make_config_paths(dir.path()));
        EXPECT_TRUE(c.check(l.s)) << c.what;
    }
}

// A nick already in slot 0 before loading counts as given on the command line and is not replaced
// by the stored nick, while the alternate nick in slot 1 still loads.
TEST(LoadIni, CommandLineNickStays) {
    TempDir dir;
    ASSERT_TRUE(dir.write("orlo.ini", "[Orlo]\nnick=stored\nanick=alt\n"));
    Loaded l;
    l.s.szNickName[0] = "fromcli";
    ProfileStore store;
    (void)loadini(l.s, store, make_config_paths(dir.path()));
    EXPECT_EQ(l.s.szNickName[0], "fromcli");
    EXPECT_EQ(l.s.szNickName[1], "alt");
}

TEST(LoadIni, OldSectionsMigrate) {
    TempDir dir;
    ASSERT_TRUE(dir.write("orlo.ini",
                          "[Text]\nwwwbrowser=/usr/bin/browser\nfingerfile=fing.txt\nnicks=ann,bob\n"
                          "[WWW]\nw0=URL:http://old/\n"
                          "[Files]\naliases=my.ini\nusers=users.ini\n"
                          "[Servers]\nsv0=Old SERVER:old.org\n"));
    ASSERT_TRUE(dir.write("orlolink.ini", "[main]\nexe=link\ndde=srv\n"));
    const auto paths = make_config_paths(dir.path());
    const auto l = load_from(paths);
    EXPECT_TRUE(l.report.messages.empty());
    EXPECT_EQ(l.s.browser, "/usr/bin/browser");
    EXPECT_EQ(l.s.finger_file, paths.szPATH + "fing.txt");
    EXPECT_EQ(line_texts(l.s.dccnicks), (std::vector<std::string>{"ann", "bob"}));
    EXPECT_EQ(line_texts(l.s.szurl), std::vector<std::string>{"URL:http://old/"});
    EXPECT_EQ(line_texts(l.s.afiles), std::vector<std::string>{"my.ini"});
    EXPECT_EQ(line_texts(l.s.rfiles), std::vector<std::string>{"users.ini"});
    EXPECT_FALSE(std::filesystem::exists(dir.file("orlolink.ini")));

    // A second store, separate from the one load_from used, checks what the migration left in the
    // files.
    ProfileStore check;
    const auto ini = paths.szINI;
    EXPECT_EQ(check.gpps("Files", "browser", "", ini), "/usr/bin/browser");
    // Getting the default "gone" back shows the old key was removed, not just copied.
    EXPECT_EQ(check.gpps("Text", "wwwbrowser", "gone", ini), "gone");
    EXPECT_EQ(check.gpps("Files", "aliases", "gone", ini), "gone");
    EXPECT_EQ(check.gpps("orlolink", "dde", "", ini), "srv");
    EXPECT_FALSE(check.document(ini).has_section("WWW"));
    EXPECT_FALSE(check.document(ini).has_section("Servers"));
    EXPECT_EQ(dir.read("urls.ini"), "[urls]\nn0=URL:http://old/\n");
    EXPECT_EQ(check.gpps("servers", "n0", "", paths.szPATH + "servers.ini"), "Old SERVER:old.org");
}

TEST(LoadIni, LoadSaveLoadChangesNothing) {
    TempDir dir;
    // logdir=logs/ names this directory relative to the settings directory, and the load is
    // expected to resolve it to szPATH + "logs/".
    std::filesystem::create_directory(dir.file("logs"));
    ASSERT_TRUE(dir.write("orlo.ini",
                          "; kept comment\n"
                          "[Orlo]\nuser=Ann Smith\nemail=ann@example.org\nnick=ann\nanick=ann_\nhost=Home SERVER:irc.home.net:6667\n"
                          "[Local]\nlocal=box.lan\nlocalip=192.168.1.2\nlongip=3232235778\n"
                          "[Ident]\nactive=yes\nuserid=ann\nsystem=UNIX\nport=1113\n"
                          "[Text]\nhighlight=ann,smith\nquit=bye all\nlinesep=none\ncommandchar=/\n"
                          "[Dirs]\nlogdir=logs/\n"
                          "[Waves]\nquery=q.wav\n"
                          "[Clicks]\nstatus=/lusers\nquery=/whois $1\nchannel=/channel\nnicklist=/query $1\nnotify=/dns $1\n"
                          // Every field written; checked below: psize 2048 (n0 field 20),
                          // defport 6669 and tabheight 25 (n5 fields 10 and 23).
                          "[Options]\nn0=1,1,0,0,1,1,200,1,0,1,1,0,1,1,0,0,1,0,1,0,2048,0,1,0,0,0\n"
                          "n5=1,1,1,1,1,1,1,1,1,1,6669,0,0,0,1,0,1,1,500,20,5,30,1,25,3,0,1\n"
                          "[dccserver]\nn0=1,5900,1,1,0,1\n"
                          "[Socks]\nEnabled=yes\nHostName=proxy\nPort=1081\nUserID=u\nPassword=p\n"
                          "[Ignore]\nn0=*!*@spam.net,all\nn1=bad!*@*\n"
                          "[Finger]\nn0=a@b\n"
                          "[Dragdrop]\nn0=*.mid:/sound $1 $2\ns0=*.txt:/dcc send $1 $2\n"
                          "[Fonts]\nfstatus=Mono,10\n"
                          "[windows]\nmain=10,800,20,600,0,0,0\n"));
    const auto paths = make_config_paths(dir.path());
    const auto first = load_from(paths);
    ASSERT_TRUE(first.report.messages.empty());
    {
        ProfileStore store;
        ASSERT_TRUE(saveall(first.s, store, paths).ok());
    }
    const std::string after_first = dir.read("orlo.ini");
    // The leading comment and the [Fonts] section, which no checked field covers, must survive the
    // save.
    EXPECT_NE(after_first.find("; kept comment"), std::string::npos);
    EXPECT_NE(after_first.find("[Fonts]\nfstatus=Mono,10"), std::string::npos);

    const auto second = load_from(paths);
    {
        ProfileStore store;
        ASSERT_TRUE(saveall(second.s, store, paths).ok());
    }
    // The second save writing exactly what the first wrote shows one load-save cycle already
    // reaches a stable file.
    EXPECT_EQ(dir.read("orlo.ini"), after_first);

    const Settings& a = first.s;
    const Settings& b = second.s;
    for (int line = 0; line < option_line_count; ++line) EXPECT_EQ(format_option_line(a, line), format_option_line(b, line));
    EXPECT_EQ(b.psize, 2048);
    EXPECT_EQ(b.defport, 6669);
    EXPECT_EQ(b.tabheight, 25);
    EXPECT_EQ(b.szUser, "Ann Smith");
    EXPECT_EQ(b.host, a.host);
    EXPECT_EQ(b.sip, 3232235778u);
    EXPECT_TRUE(b.identserver);
    EXPECT_EQ(b.iport, 1113);
    // linesep=none in the file loads as an empty separator.
    EXPECT_EQ(b.linesep, "");
    EXPECT_EQ(b.highlight_words, "ann,smith");
    EXPECT_EQ(b.szLBF, paths.szPATH + "logs/");
    EXPECT_EQ(b.wave_files.query, paths.szPATH + "q.wav");
    EXPECT_EQ(b.clicks.notify, "/dns $1");
    EXPECT_EQ(b.mport, 5900);
    EXPECT_EQ(b.mlookup, 1);
    EXPECT_EQ(b.szSOCKSpw, "p");
    EXPECT_EQ(line_texts(b.szignore), line_texts(a.szignore));
    // In [Dragdrop] the n-keys fill dragdrop and the s-keys fill dragdrop_shift.
    EXPECT_EQ(line_texts(b.dragdrop), std::vector<std::string>{"*.mid:/sound $1 $2"});
    EXPECT_EQ(line_texts(b.dragdrop_shift), std::vector<std::string>{"*.txt:/dcc send $1 $2"});
    EXPECT_EQ(b.main_window, a.main_window);
    // The second field of [windows] main, 800, lands in main_window[1].
    EXPECT_EQ(b.main_window[1], 800);
}
