#pragma once
// An IPv4 or IPv6 socket address with its port.
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <optional>
#include <string>

namespace orlo {

struct SocketAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;

    // Host-order IPv4 address, as DCC carries it.
    static SocketAddress ipv4(std::uint32_t address, std::uint16_t port);
    // A numeric address ("127.0.0.1", "::1"); nothing for a name.
    static std::optional<SocketAddress> parse(const std::string& numeric, std::uint16_t port);
    // A copy of an address the system filled in; empty for other families.
    static std::optional<SocketAddress> from_raw(const sockaddr* address, socklen_t length);

    bool is_ipv4() const { return storage.ss_family == AF_INET; }
    std::uint32_t ipv4_address() const; // host order; 0 when not IPv4
    std::uint16_t port() const;
    void set_port(std::uint16_t port);
    std::string ip() const; // numeric text; empty when neither IPv4 nor IPv6
    bool is_loopback() const;
    const sockaddr* raw() const { return reinterpret_cast<const sockaddr*>(&storage); }
};

} // namespace orlo
