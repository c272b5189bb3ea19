/*
 * Tests that fill_identity_defaults fills only the Settings fields still empty, using the account.
 * The nick and user id come from the login, the user name from the full name (or the login when
 * there is none), and the address is login@host. A login with a space yields no user id and no
 * address, and an empty host yields no address.
 */
#include "config/identity_defaults.h"

#include <gtest/gtest.h>

namespace orlo {
namespace {

TEST(IdentityDefaults, FillsOnlyEmptyFieldsFromTheAccount) {
    struct Case {
        const char* name;
        AccountInfo account;
        Settings before;
        const char *nick, *uid, *user, *email;
    };
    Settings typed;
    typed.szNickName[0] = "ann";
    typed.szUser = "Ann Example";
    typed.szEmail = "ann@example.org";
    typed.szUID = "annie";
    const Case cases[] = {
        {"fresh", {"jdoe", "Jane Doe", "box.example"}, {}, "jdoe", "jdoe", "Jane Doe", "jdoe@box.example"},
        {"no full name", {"jdoe", "", "box"}, {}, "jdoe", "jdoe", "jdoe", "jdoe@box"},
        {"no host", {"jdoe", "Jane", ""}, {}, "jdoe", "jdoe", "Jane", ""},
        // A login that cannot be a user id makes no user id or address.
        {"odd login", {"j doe", "J", "box"}, {}, "j doe", "", "J", ""},
        {"kept", {"jdoe", "Jane Doe", "box"}, typed, "ann", "annie", "Ann Example", "ann@example.org"},
    };
    for (const Case& k : cases) {
        Settings s = k.before;
        fill_identity_defaults(s, k.account);
        EXPECT_EQ(s.szNickName[0], k.nick) << k.name;
        EXPECT_EQ(s.szUID, k.uid) << k.name;
        EXPECT_EQ(s.szUser, k.user) << k.name;
        EXPECT_EQ(s.szEmail, k.email) << k.name;
    }
}

// Runs against the real current account: the login must be present and the full name must stop
// before the first comma, so later comma-separated parts never reach it.
TEST(IdentityDefaults, AccountFullNameIsTheFirstCommentField) {
    const AccountInfo a = current_account();
    EXPECT_FALSE(a.login.empty());
    EXPECT_EQ(a.full_name.find(','), std::string::npos);
}

} // namespace
} // namespace orlo
