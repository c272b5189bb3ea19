/*
 * Tests ProfileStore, which reads and writes settings files by path through gpps and wpps, keeps
 * edited documents in memory and writes them out on flush. The cases cover missing, unreadable,
 * changed-on-disk and symlinked files, trimming and length limits on reads, and the three kinds of
 * wpps write. They also check the file mode of new and existing files, and that changes stay
 * pending when a write fails.
 */
#include "config/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

using namespace orlo;
using orlo::test::file_mode;
using orlo::test::TempDir;

// A missing file is not an error: reads give the default, read_error is empty, and flush with
// nothing changed creates no file.
TEST(ProfileStore, MissingFileReadsDefaults) {
    TempDir dir;
    ProfileStore store;
    EXPECT_EQ(store.gpps("Text", "quit", "default quit", dir.file("orlo.ini")), "default quit");
    EXPECT_EQ(store.read_error(dir.file("orlo.ini")), "");
    EXPECT_TRUE(store.flush(dir.file("orlo.ini")).ok());  // nothing changed, nothing written
    EXPECT_FALSE(std::filesystem::exists(dir.file("orlo.ini")));
}

// gpps trims spaces and tabs around a value, and its size limit counts a terminating byte, so 5
// keeps four bytes. A limit that would split a multi-byte character drops that whole character.
TEST(ProfileStore, ReadsTrimAndCut) {
    TempDir dir;
    ASSERT_TRUE(dir.write("s.ini", "[a]\nk=  padded value \t\nempty=\nlong=abcdefgh\nutf=\xC3\xA9\xC3\xA9\n"));
    ProfileStore store;
    const auto f = dir.file("s.ini");
    EXPECT_EQ(store.gpps("a", "k", "d", f), "padded value");
    EXPECT_EQ(store.gpps("a", "empty", "d", f), "");  // present but empty is not missing
    EXPECT_EQ(store.gpps("a", "long", "d", f, 5), "abcd");
    EXPECT_EQ(store.gpps("a", "utf", "d", f, 4), "\xC3\xA9");  // no half character
}

TEST(ProfileStore, WppsNullEmptyAndValue) {
    TempDir dir;
    const auto f = dir.file("s.ini");
    ASSERT_TRUE(dir.write("s.ini", "[a]\nk=1\nj=2\n\n[b]\nx=3\n"));
    ProfileStore store;
    EXPECT_TRUE(store.wpps("a", "k", std::string_view(""), f));  // empty: leaves k alone
    EXPECT_TRUE(store.wpps("a", "j", std::nullopt, f));          // no value: deletes j
    EXPECT_TRUE(store.wpps("b", std::nullopt, std::nullopt, f)); // no key: deletes [b]
    EXPECT_TRUE(store.wpps("c", "n0", std::string_view("v"), f));
    ASSERT_TRUE(store.flush(f).ok());
    // The result shows each kind of write: [a] keeps k and loses j, [b] is gone, and the new [c]
    // follows one blank line.
    EXPECT_EQ(dir.read("s.ini"), "[a]\nk=1\n\n[c]\nn0=v\n");
}

// A file the store creates gets mode 0600, while rewriting an existing 0644 file keeps 0644.
TEST(ProfileStore, NewFilesArePrivateExistingKeepTheirMode) {
    TempDir dir;
    ProfileStore store;
    const auto fresh = dir.file("orlo.ini");
    store.wpps("Orlo", "nick", std::string_view("ann"), fresh);
    ASSERT_TRUE(store.flush(fresh).ok());
    EXPECT_EQ(file_mode(fresh), 0600u);

    ASSERT_TRUE(dir.write("shared.ini", "[a]\nk=1\n", 0644));
    const auto shared = dir.file("shared.ini");
    store.wpps("a", "k", std::string_view("2"), shared);
    ASSERT_TRUE(store.flush(shared).ok());
    EXPECT_EQ(file_mode(shared), 0644u);
    EXPECT_EQ(dir.read("shared.ini"), "[a]\nk=2\n");
    // No temporary file is left beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// The error text names the failing path, and the document stays modified, so a later flush, once
// the directory exists, still writes the change and then clears the flag.
TEST(ProfileStore, FailedSaveKeepsChangesPendingAndSaysWhy) {
    TempDir dir;
    ProfileStore store;
    const auto f = dir.path() + "/later/orlo.ini";
    store.wpps("a", "k", std::string_view("v"), f);
    const auto first = store.flush(f);
    EXPECT_FALSE(first.ok());
    EXPECT_NE(first.error.find("later"), std::string::npos) << first.error;
    EXPECT_TRUE(store.document(f).modified);

    std::filesystem::create_directory(dir.path() + "/later");
    ASSERT_TRUE(store.flush(f).ok());
    EXPECT_EQ(dir.read("later/orlo.ini"), "[a]\nk=v\n");
    EXPECT_FALSE(store.document(f).modified);
}

// A path that exists but is not a readable file gives the default plus a read_error, and flush
// then refuses to write, leaving the directory in place.
TEST(ProfileStore, UnreadableFileIsNeverOverwritten) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("orlo.ini"));  // not a regular file
    ProfileStore store;
    const auto f = dir.file("orlo.ini");
    EXPECT_EQ(store.gpps("a", "k", "d", f), "d");
    EXPECT_NE(store.read_error(f), "");
    store.wpps("a", "k", std::string_view("v"), f);
    EXPECT_FALSE(store.flush(f).ok());
    EXPECT_TRUE(std::filesystem::is_directory(f));
}

// With no pending edit, a read picks up a file changed on disk (1, then 22). Once wpps has made an
// edit, the in-memory document is kept, so the on-disk 333 is not seen.
TEST(ProfileStore, RereadsAFileChangedOnDiskUnlessChangesArePending) {
    TempDir dir;
    const auto f = dir.file("s.ini");
    ASSERT_TRUE(dir.write("s.ini", "[a]\nk=1\n"));
    ProfileStore store;
    EXPECT_EQ(store.gpps("a", "k", "", f), "1");
    ASSERT_TRUE(dir.write("s.ini", "[a]\nk=22\n"));
    EXPECT_EQ(store.gpps("a", "k", "", f), "22");

    store.wpps("a", "j", std::string_view("mine"), f);
    ASSERT_TRUE(dir.write("s.ini", "[a]\nk=333\n"));
    EXPECT_EQ(store.gpps("a", "k", "", f), "22");  // pending changes win until saved
}

// Flushing through a symlink writes the new text into the target file and leaves the link itself a
// link.
TEST(ProfileStore, SymlinkedSettingsFileStaysALink) {
    TempDir dir;
    ASSERT_TRUE(dir.write("real.ini", "[a]\nk=1\n"));
    std::filesystem::create_symlink(dir.file("real.ini"), dir.file("orlo.ini"));
    ProfileStore store;
    store.wpps("a", "k", std::string_view("2"), dir.file("orlo.ini"));
    ASSERT_TRUE(store.flush(dir.file("orlo.ini")).ok());
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("orlo.ini")));
    EXPECT_EQ(dir.read("real.ini"), "[a]\nk=2\n");
}
