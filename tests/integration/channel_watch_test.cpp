// A Client on a real ngIRCd watches a channel while a second connection
// joins, talks, changes nick, is opped and quits: the nick list, the
// address list and the shown lines follow each step.
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/client.h"
#include "irc/address_list.h"
#include "irc/nick_list.h"
#include "net/receiver.h"
#include "net/send_path.h"
#include "platform/async_socket.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/socket_address.h"
#include "support/ngircd_server.h"
#include "support/temp_dir.h"
#include "ui/host.h"

namespace orlo::test {
namespace {

using Clock = std::chrono::steady_clock;

struct Recorder : UiHost {
    std::vector<std::pair<std::string, std::string>> shown;
    void printed(const WindowRecord& w, std::string_view text, int) override { shown.emplace_back(w.name, text); }
};

// A bare second connection speaking the protocol itself.
class Peer {
public:
    explicit Peer(std::uint16_t port) {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            if (fd >= 0) ::close(fd);
            fd = -1;
            return;
        }
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
    }
    ~Peer() {
        if (fd >= 0) ::close(fd);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    bool ok() const { return fd >= 0; }
    void send(const std::string& line) {
        const std::string l = line + "\r\n";
        ASSERT_EQ(::write(fd, l.data(), l.size()), static_cast<ssize_t>(l.size()));
    }
    // Reads what arrived; answers PING.
    void pump() {
        char buf[2048];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) received.append(buf, static_cast<std::size_t>(n));
        for (std::size_t at; (at = received.find("PING ", answered)) != std::string::npos;) {
            const std::size_t end = received.find('\n', at);
            if (end == std::string::npos) break;
            std::string token = received.substr(at + 5, end - at - 5);
            if (!token.empty() && token.back() == '\r') token.pop_back();
            send("PONG " + token);
            answered = end;
        }
    }
    std::string received;

private:
    int fd = -1;
    std::size_t answered = 0;
};

class ChannelWatch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(server.error(), "");
        c.settings.szNickName = {"watch", "watch_"};
        c.settings.mil = 1;
        c.settings.sjpc = 1;
        c.settings.sua = 1;
        c.settings.ajpf = 0;
        c.settings.sqoc = 1;
        c.settings.smic = 1;
        c.server.szCHN = server.name();
        auto address = SocketAddress::parse("127.0.0.1", server.port());
        ASSERT_TRUE(address.has_value());
        c.server.Sock = std::make_unique<AsyncSocket>(c.loop);
        bool connected = false;
        attach_server_socket(c, [&](int code) { connected = code == 0; });
        ASSERT_EQ(c.server.Sock->connect(*address), 0);
        ASSERT_TRUE(run_until([&] { return connected; }));
        c.server.Connected = true;
        (void)Sendline(c, "NICK watch\n", 0);
        (void)Sendline(c, "USER watch 0 * :Watcher\n", 0);
        ASSERT_TRUE(run_until([&] { return printed("Welcome"); })) << transcript();
        (void)Sendline(c, "JOIN #room\n", 0);
        ASSERT_TRUE(run_until([&] { return rows() == std::vector<std::string>{"@watch"}; })) << transcript();
    }

    bool run_until(const std::function<bool()>& done, int seconds = 10) {
        const auto deadline = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < deadline) {
            if (done()) return true;
            c.loop.dispatch(20);
            if (peer) peer->pump();
        }
        return done();
    }
    bool printed(const std::string& text, const std::string& window = "") const {
        for (const auto& [w, t] : ui.shown)
            if ((window.empty() || w == window) && t.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        if (WindowRecord* w = c.windows.exists("#room"))
            for (const DisplayLine& row : w->items) out.push_back(nick_row_text(row));
        return out;
    }
    std::string transcript() const {
        std::string out;
        for (const auto& [w, t] : ui.shown) out += "[" + w + "] " + t + "\n";
        return out;
    }

    NgircdServer server;
    ManualClock clock;
    EventLoop loop{clock};
    Recorder ui;
    TempDir dir;
    Client c{loop, ui, dir.path()};
    std::unique_ptr<Peer> peer;
};

TEST_F(ChannelWatch, ASecondUserComesTalksIsOppedAndGoes) {
    peer = std::make_unique<Peer>(server.port());
    ASSERT_TRUE(peer->ok());
    peer->send("NICK pal");
    peer->send("USER pal 0 * :Pal");
    ASSERT_TRUE(run_until([&] { return peer->received.find(" 001 ") != std::string::npos; })) << peer->received;
    peer->send("JOIN #room");
    ASSERT_TRUE(run_until([&] { return rows() == std::vector<std::string>{"@watch", "pal"}; })) << transcript();
    EXPECT_TRUE(printed("*** pal (", "#room"));
    std::string address;
    ASSERT_TRUE(findnick(c, "pal", address));
    EXPECT_EQ(address.rfind("pal!", 0), 0u);

    peer->send("PRIVMSG #room :hello watchers");
    ASSERT_TRUE(run_until([&] { return printed("hello watchers", "#room"); })) << transcript();

    peer->send("NICK Pal2");
    ASSERT_TRUE(run_until([&] { return rows() == std::vector<std::string>{"@watch", "Pal2"}; })) << transcript();
    EXPECT_TRUE(printed("*** pal is now known as Pal2", "#room"));
    ASSERT_TRUE(findnick(c, "pal2", address));
    EXPECT_EQ(address.rfind("Pal2!", 0), 0u);

    (void)Sendline(c, "MODE #room +o Pal2\n", 0);
    ASSERT_TRUE(run_until([&] { return rows() == std::vector<std::string>{"@Pal2", "@watch"}; })) << transcript();
    EXPECT_TRUE(printed("*** watch sets mode: +o Pal2", "#room"));

    peer->send("QUIT :off to bed");
    ASSERT_TRUE(run_until([&] { return rows() == std::vector<std::string>{"@watch"}; })) << transcript();
    EXPECT_TRUE(printed("*** Pal2 has quit IRC", "#room"));
    EXPECT_TRUE(printed(") Quit", kStatusWindowName));
    EXPECT_FALSE(findnick(c, "pal2", address));
}

} // namespace
} // namespace orlo::test
