// The test server itself: if this fails, every integration test would.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "support/ngircd_server.h"

using orlo::test::NgircdServer;

TEST(NgircdServer, WelcomesARegisteringClient) {
    NgircdServer server;
    ASSERT_EQ(server.error(), "");

    // SOCK_CLOEXEC keeps the socket from being inherited by programs the process runs later.
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(server.port());
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // NICK then USER registers the client; the server answers with numeric 001 once registration
    // is done.
    const std::string logon = "NICK smoke\r\nUSER smoke 0 * :Smoke Test\r\n";
    ASSERT_EQ(send(fd, logon.data(), logon.size(), 0), static_cast<ssize_t>(logon.size()));

    std::string got;
    pollfd p{fd, POLLIN, 0};
    // At most 50 polls of 100 ms, about five seconds. The loop stops early once the welcome is
    // seen or the server closes the socket.
    for (int i = 0; i < 50 && got.find(" 001 smoke ") == std::string::npos; ++i) {
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[4096];
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    // The welcome must also come from the name the server fixture reports.
    EXPECT_NE(got.find(":" + server.name() + " 001 smoke "), std::string::npos) << got;
}
