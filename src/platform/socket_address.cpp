/*
 * Builds and inspects IPv4 and IPv6 socket addresses held in a zeroed sockaddr_storage, with
 * length set to the size of the family's structure. Addresses come from a host-order IPv4 number,
 * from numeric text, or from a copy of one the system filled in. The accessors switch on ss_family
 * and give 0, an empty string or no change for any other family.
 */
#include "platform/socket_address.h"

#include <arpa/inet.h>
#include <net/if.h>

#include <cstdlib>
#include <cstring>

namespace orlo {

SocketAddress SocketAddress::ipv4(std::uint32_t address, std::uint16_t port) {
    SocketAddress out;
    auto* in = reinterpret_cast<sockaddr_in*>(&out.storage);
    in->sin_family = AF_INET;
    // The host-order value is stored in network order, so 0x7F000001 becomes 127.0.0.1.
    in->sin_addr.s_addr = htonl(address);
    in->sin_port = htons(port);
    out.length = sizeof(sockaddr_in);
    return out;
}

std::optional<SocketAddress> SocketAddress::parse(const std::string& numeric,
                                                  std::uint16_t port) {
    SocketAddress out;
    auto* in = reinterpret_cast<sockaddr_in*>(&out.storage);
    // IPv4 text is tried first, and anything inet_pton rejects falls through to the IPv6 parse.
    if (inet_pton(AF_INET, numeric.c_str(), &in->sin_addr) == 1) {
        in->sin_family = AF_INET;
        in->sin_port = htons(port);
        out.length = sizeof(sockaddr_in);
        return out;
    }
    // IPv6, with an optional "%interface" zone for link-local addresses.
    const auto percent = numeric.find('%');
    const std::string host = numeric.substr(0, percent);
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&out.storage);
    if (inet_pton(AF_INET6, host.c_str(), &in6->sin6_addr) != 1) return std::nullopt;
    if (percent != std::string::npos) {
        const std::string zone = numeric.substr(percent + 1);
        if (zone.empty()) return std::nullopt;
        char* end = nullptr;
        // An all-digit zone is an interface index, so "fe80::1%2" sets scope 2. Anything else,
        // such as "fe80::1%eth0", goes through if_nametoindex, and its 0 for an unknown interface
        // rejects the text.
        const unsigned long index = std::strtoul(zone.c_str(), &end, 10);
        if (*end == '\0') {
            in6->sin6_scope_id = static_cast<std::uint32_t>(index);
        } else {
            in6->sin6_scope_id = if_nametoindex(zone.c_str());
            if (in6->sin6_scope_id == 0) return std::nullopt;
        }
    }
    in6->sin6_family = AF_INET6;
    in6->sin6_port = htons(port);
    out.length = sizeof(sockaddr_in6);
    return out;
}

std::optional<SocketAddress> SocketAddress::from_raw(const sockaddr* address, socklen_t length) {
    if (address == nullptr) return std::nullopt;
    socklen_t need = 0;
    if (address->sa_family == AF_INET) need = sizeof(sockaddr_in);
    else if (address->sa_family == AF_INET6) need = sizeof(sockaddr_in6);
    // Only the family's own structure size is copied and recorded, and never more than the system
    // said it filled in; a shorter length or another family gives nothing.
    if (need == 0 || length < need) return std::nullopt;
    SocketAddress out;
    std::memcpy(&out.storage, address, need);
    out.length = need;
    return out;
}

std::uint32_t SocketAddress::ipv4_address() const {
    if (!is_ipv4()) return 0;
    return ntohl(reinterpret_cast<const sockaddr_in*>(&storage)->sin_addr.s_addr);
}

std::uint16_t SocketAddress::port() const {
    if (storage.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in*>(&storage)->sin_port);
    if (storage.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6*>(&storage)->sin6_port);
    return 0;
}

void SocketAddress::set_port(std::uint16_t port) {
    if (storage.ss_family == AF_INET)
        reinterpret_cast<sockaddr_in*>(&storage)->sin_port = htons(port);
    else if (storage.ss_family == AF_INET6)
        reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port = htons(port);
}

std::string SocketAddress::ip() const {
    char text[INET6_ADDRSTRLEN + IF_NAMESIZE + 1] = {};
    if (storage.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&storage);
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) == nullptr) return {};
        return text;
    }
    if (storage.ss_family != AF_INET6) return {};
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&storage);
    if (inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text) == nullptr) return {};
    std::string out = text;
    // A non-zero scope is written back as a numeric zone, the form parse accepts.
    if (in6->sin6_scope_id != 0) out += "%" + std::to_string(in6->sin6_scope_id);
    return out;
}

bool SocketAddress::is_loopback() const {
    if (is_ipv4()) return (ipv4_address() >> 24) == 127;
    if (storage.ss_family != AF_INET6) return false;
    const auto& a = reinterpret_cast<const sockaddr_in6*>(&storage)->sin6_addr;
    // Besides ::1, an IPv4-mapped address counts as loopback when its embedded address, whose
    // first octet is byte 12, starts with 127.
    if (IN6_IS_ADDR_LOOPBACK(&a)) return true;
    // ::ffff:127.x.x.x
    return IN6_IS_ADDR_V4MAPPED(&a) && a.s6_addr[12] == 127;
}

} // namespace orlo
