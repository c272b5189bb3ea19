/*
 * Tests list files. load reads a list either from one section of an .ini file, where the values of
 * numbered keys become lines, or from a plain text file line by line; save writes whichever format
 * the file name asks for. The list mode decides whether empty values and non-URL values are kept.
 * loadsection and savesection handle numbered keys in the settings file itself. Where a test must
 * read back from disk rather than from what a store already holds, a fresh ProfileStore is used.
 */
#include "config/list_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/profile.h"
#include "support/line_texts.h"
#include "support/temp_dir.h"

using namespace orlo;
using orlo::test::line_texts;
using orlo::test::TempDir;

namespace {

// Builds a LineList from plain strings, adding each with the same flags, so comparisons through
// line_texts see only the texts.
LineList list_of(const std::vector<std::string>& items) {
    LineList list;
    for (const auto& i : items) list.aline(i, false, 0);
    return list;
}

// paths is initialised from dir, which is declared first, so the TempDir exists before
// make_config_paths reads its path.
struct Fixture {
    TempDir dir;
    ConfigPaths paths = make_config_paths(dir.path());
    ProfileStore store;
};

} // namespace

TEST(ListStore, LoadByFormatAndMode) {
    Fixture f;
    // Sections before and after [URLS] use the same key names, to show that only the requested
    // section is read; the header also matches despite its case. Inside it, n1 is empty and a
    // stray line sits between n2 and n3.
    ASSERT_TRUE(f.dir.write("urls.ini",
                            "[other]\nn0=URL:not this one\n"
                            "[URLS]\nn0=URL:http://a/ desc\nn1=\nn2=plain note\nstray line\nn3=URL:http://b/\n"
                            "[next]\nn0=URL:nor this\n"));
    ASSERT_TRUE(f.dir.write("notes.txt", "\n\nfirst\r\n\nlast"));
    struct Case {
        const char* file;
        const char* header;
        int mode;
        std::vector<std::string> expected;
    };
    // In the .ini file, the empty n1 is dropped even in keep-empty mode, the stray line is
    // skipped, and urls mode keeps only values starting with URL:. The text file accepts CR LF and
    // a missing final newline, and keep-empty keeps inner empty lines but not leading ones.
    const Case cases[] = {
        {"urls.ini", "[urls]", list_mode_values, {"URL:http://a/ desc", "plain note", "URL:http://b/"}},
        {"urls.ini", "[urls]", list_mode_urls, {"URL:http://a/ desc", "URL:http://b/"}},
        {"urls.ini", "[urls]", list_mode_keep_empty, {"URL:http://a/ desc", "plain note", "URL:http://b/"}},
        {"urls.ini", "[missing]", list_mode_values, {}},
        {"notes.txt", "", list_mode_values, {"first", "last"}},
        {"notes.txt", "", list_mode_keep_empty, {"first", "", "last"}},  // leading empties dropped
        {"absent.txt", "", list_mode_values, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(line_texts(load(f.paths, f.store, c.file, c.header, c.mode)), c.expected) << c.file << c.header;
}

// The .txt file gets the raw lines. The .ini file gets the header, then n0, n1 and so on, with
// text after the first '=' left untouched. Both load back to the same texts, and the header
// matches ignoring case.
TEST(ListStore, SaveWritesTxtAsLinesAndIniAsNumberedKeys) {
    Fixture f;
    const auto list = list_of({"one", "two = three"});
    ASSERT_TRUE(save(f.paths, f.store, f.paths.szPATH + "list.txt", "[x]", list).ok());
    EXPECT_EQ(f.dir.read("list.txt"), "one\ntwo = three\n");
    ASSERT_TRUE(save(f.paths, f.store, f.paths.szPATH + "list.ini", "[x]", list).ok());
    EXPECT_EQ(f.dir.read("list.ini"), "[x]\nn0=one\nn1=two = three\n");
    EXPECT_EQ(line_texts(load(f.paths, f.store, "list.ini", "[X]", 0)), line_texts(list));
    EXPECT_EQ(line_texts(load(f.paths, f.store, "list.txt", "", 0)), line_texts(list));
}

// With nothing to write, save succeeds without creating a file that did not exist.
TEST(ListStore, EmptyListCreatesNoFile) {
    Fixture f;
    for (const char* name : {"new.ini", "new.txt"}) {
        ASSERT_TRUE(save(f.paths, f.store, f.dir.file(name), "[urls]", LineList{}).ok());
        EXPECT_FALSE(std::filesystem::exists(f.dir.file(name))) << name;
    }
    // An existing file does get emptied.
    ASSERT_TRUE(f.dir.write("old.txt", "a\n"));
    ASSERT_TRUE(save(f.paths, f.store, f.dir.file("old.txt"), "", LineList{}).ok());
    EXPECT_EQ(f.dir.read("old.txt"), "");
}

TEST(ListStore, SectionRewriteKeepsOtherSectionsOneBlankLineApart) {
    Fixture f;
    // A leading blank line, a comment and runs of blank lines test how the rewrite normalises
    // spacing around the untouched sections.
    ASSERT_TRUE(f.dir.write("script.ini",
                            "\n; comment\n[aliases]\nn0=/j /join $1\n\n\n\n[urls]\nn0=URL:old\n"
                            "[popups]\nn0=Join:/join #a\n\n\n"));
    // The replaced [urls] section moves to the end of the file, blank runs shrink to one and the
    // leading blank line goes, while the comment and the other sections keep their text.
    ASSERT_TRUE(save(f.paths, f.store, f.dir.file("script.ini"), "[urls]", list_of({"URL:new1", "URL:new2"})).ok());
    EXPECT_EQ(f.dir.read("script.ini"),
              "; comment\n[aliases]\nn0=/j /join $1\n\n[popups]\nn0=Join:/join #a\n\n"
              "[urls]\nn0=URL:new1\nn1=URL:new2\n");

    // remsection drops [aliases] entirely, and no blank line is left between the comment and
    // [popups], which now follow each other.
    ASSERT_TRUE(remsection(f.paths, f.store, f.dir.file("script.ini"), "[aliases]").ok());
    EXPECT_EQ(f.dir.read("script.ini"), "; comment\n[popups]\nn0=Join:/join #a\n\n[urls]\nn0=URL:new1\nn1=URL:new2\n");
}

// Saving exactly what was loaded, reloading through a fresh store and saving again must give
// identical text; the double spaces inside a value belong to it.
TEST(ListStore, LoadSaveLoadChangesNothing) {
    Fixture f;
    ASSERT_TRUE(f.dir.write("a.ini", "[aliases]\nn0=/op /mode # +o $1\nn1=/x  two  spaces\n\n[b]\nk=v\n"));
    const auto first = load(f.paths, f.store, "a.ini", "[aliases]", 0);
    ASSERT_TRUE(save(f.paths, f.store, f.dir.file("a.ini"), "[aliases]", first).ok());
    const std::string after_one = f.dir.read("a.ini");
    ProfileStore fresh;
    const auto second = load(f.paths, fresh, "a.ini", "[aliases]", 0);
    EXPECT_EQ(line_texts(second), line_texts(first));
    ASSERT_TRUE(save(f.paths, fresh, f.dir.file("a.ini"), "[aliases]", second).ok());
    EXPECT_EQ(f.dir.read("a.ini"), after_one);
}

// A save into a directory that does not exist reports failure and leaves the in-memory list
// untouched. A relative name with no existing file is refused too.
TEST(ListStore, FailedSaveLeavesTheListAndReportsIt) {
    Fixture f;
    const auto list = list_of({"a"});
    const auto result = save(f.paths, f.store, f.dir.path() + "/nodir/x.txt", "", list);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(line_texts(list), std::vector<std::string>{"a"});
    EXPECT_FALSE(save(f.paths, f.store, "bare-name-that-does-not-exist.ini", "[x]", list).ok());
}

// loadsection reads n0, n1 and so on in number order, not file order, and stops at the first
// missing number or empty value; N1 shows key names ignore case. In urls mode a non-URL value is
// skipped without ending the read.
TEST(NumberedSections, LoadStopsAtTheFirstGapOrEmptyValue) {
    Fixture f;
    ASSERT_TRUE(f.dir.write("orlo.ini",
                            "[Ignore]\nN1=second\nn0=first\nn3=after gap\n"
                            "[Perform]\nn0=/a\nn1=\nn2=/c\n"
                            "[urls]\nn0=URL:x\nn1=note\nn2=URL:y\n"));
    const auto ini = f.paths.szINI;
    EXPECT_EQ(line_texts(loadsection(f.store, "ignore", "n", ini)), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(line_texts(loadsection(f.store, "perform", "n", ini)), std::vector<std::string>{"/a"});
    EXPECT_EQ(line_texts(loadsection(f.store, "urls", "n", ini, list_mode_urls)),
              (std::vector<std::string>{"URL:x", "URL:y"}));
    EXPECT_TRUE(loadsection(f.store, "nosuch", "n", ini).empty());
}

// savesection drops empty items, renumbers from n0 and writes at most max entries (2 here keeps a
// and b). It replaces the whole section at the end of the file, so the stale n7 disappears. Saving
// an empty list removes the section together with its separating blank line.
TEST(NumberedSections, SaveRenumbersFromZeroAndHonoursMax) {
    Fixture f;
    const auto ini = f.paths.szINI;
    ASSERT_TRUE(f.dir.write("orlo.ini", "[Finger]\nn0=old\nn7=stale\n\n[Text]\nquit=bye\n"));
    ASSERT_TRUE(savesection(f.store, list_of({"a", "", "b", "c"}), "Finger", "n", 2, ini).ok());
    EXPECT_EQ(f.dir.read("orlo.ini"), "[Text]\nquit=bye\n\n[Finger]\nn0=a\nn1=b\n");
    ASSERT_TRUE(savesection(f.store, LineList{}, "finger", "n", 0, ini).ok());
    EXPECT_EQ(f.dir.read("orlo.ini"), "[Text]\nquit=bye\n");
}
