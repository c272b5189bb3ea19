#include "config/servers_migration.h"

#include <gtest/gtest.h>

#include "config/profile.h"
#include "support/temp_dir.h"

using namespace orlo;
using orlo::test::TempDir;

TEST(ServerFile, OldSectionMovesIntoTheServerFile) {
    TempDir dir;
    ASSERT_TRUE(dir.write("orlo.ini", "[Orlo]\nnick=ann\n\n[Servers]\nsv0=Old SERVER:old.org\nsv1=Older SERVER:older.org\n"));
    ASSERT_TRUE(dir.write("servers.ini", "[servers]\nn0=Kept SERVER:kept.org\nn1=old SERVER:old.org\n"));
    ProfileStore store;
    ASSERT_TRUE(checkservers(store, dir.file("orlo.ini"), dir.file("servers.ini")).ok());
    EXPECT_EQ(dir.read("orlo.ini"), "[Orlo]\nnick=ann\n");
    EXPECT_EQ(dir.read("servers.ini"),
              "[servers]\nn0=Kept SERVER:kept.org\nn1=old SERVER:old.org\nn2=Older SERVER:older.org\n");

    // n-keys of an old section move too; a server file that cannot be
    // written leaves the old section where it was.
    ASSERT_TRUE(dir.write("orlo.ini", "[servers]\nn0=A SERVER:a.org\n"));
    EXPECT_FALSE(checkservers(store, dir.file("orlo.ini"), dir.path() + "/missing/servers.ini").ok());
    EXPECT_EQ(dir.read("orlo.ini"), "[servers]\nn0=A SERVER:a.org\n");
}
