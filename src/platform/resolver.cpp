/*
 * Runs blocking host look-ups on a worker thread that starts on the first request, and hands each
 * result back through the event loop. Calls on the loop thread store the callback in the shared
 * Pending maps and queue a Job under the mutex. The worker pops jobs, runs them, and posts each
 * Result with a weak reference to Pending. deliver removes the callback before calling it, so a
 * cancelled request, or one that outlives its Resolver, finds no entry and is dropped.
 */
#include "platform/resolver.h"

#include <netdb.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/ws_error.h"

namespace orlo {

namespace {

// The worker thread could not be started (process or thread limit).
constexpr int kTooManyProcesses = 10067;

// getaddrinfo and getnameinfo return EAI_SYSTEM when the real cause is in errno, so that case is
// mapped as an errno and every other code as a look-up error.
int lookup_error(int gai_error, int saved_errno) {
    return gai_error == EAI_SYSTEM ? ws_code_from_errno(saved_errno) : ws_code_from_gai(gai_error);
}

} // namespace

Resolver::Resolver(EventLoop& loop) : loop(loop) {}

// Clearing the queue under the lock stops the worker from starting queued jobs. The join waits for
// a look-up already running, and that result's posted delivery then finds Pending gone.
Resolver::~Resolver() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        jobs.clear();
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();
}

Resolver::RequestId Resolver::lookup_name(std::string host, NameCallback callback) {
    // One counter serves both kinds, so an id is in at most one of the two maps, which cancel and
    // deliver rely on.
    const RequestId id = next_id++;
    pending->by_name.emplace(id, std::move(callback));
    return submit(Job{id, true, std::move(host), {}});
}

Resolver::RequestId Resolver::lookup_address(SocketAddress address, AddressCallback callback) {
    const RequestId id = next_id++;
    pending->by_address.emplace(id, std::move(callback));
    return submit(Job{id, false, {}, address});
}

Resolver::RequestId Resolver::submit(Job job) {
    const RequestId id = job.id;
    {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
    }
    // If the thread cannot be created, the queued job is dropped and a kTooManyProcesses failure
    // is posted rather than called here. The callback therefore still runs later on the loop,
    // after the caller has the id.
    if (!worker.joinable()) {
        try {
            worker = std::thread([this] { work(); });
        } catch (const std::system_error&) {
            std::lock_guard lock(mutex);
            jobs.clear();
            Result failed{id, kTooManyProcesses, {}, {}};
            loop.post([weak = std::weak_ptr(pending), failed] { deliver(weak, failed); });
            return id;
        }
    }
    wake.notify_one();
    return id;
}

bool Resolver::cancel(RequestId id) {
    // A request the worker has already taken is no longer in the queue; erasing its callback is
    // enough, because deliver then finds no entry.
    const bool known = pending->by_name.erase(id) + pending->by_address.erase(id) != 0;
    if (known) {
        // Spare the worker a look-up nobody waits for.
        std::lock_guard lock(mutex);
        jobs.erase(std::remove_if(jobs.begin(), jobs.end(), [id](const Job& j) { return j.id == id; }),
                   jobs.end());
    }
    return known;
}

std::size_t Resolver::outstanding() const {
    return pending->by_name.size() + pending->by_address.size();
}

void Resolver::work() {
    const std::weak_ptr<Pending> weak = pending;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            // Waking on stopping as well as on work lets the destructor end the loop even when the
            // queue is empty.
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (stopping) return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        loop.post([weak, result = run(job)]() mutable { deliver(weak, std::move(result)); });
    }
}

Resolver::Result Resolver::run(const Job& job) {
    Result result{job.id, 0, {}, {}};
    if (job.by_name) {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* list = nullptr;
        const int rc = ::getaddrinfo(job.host.c_str(), nullptr, &hints, &list);
        if (rc != 0) {
            result.code = lookup_error(rc, errno);
            return result;
        }
        for (const addrinfo* a = list; a != nullptr; a = a->ai_next) {
            auto address = SocketAddress::from_raw(a->ai_addr, a->ai_addrlen);
            if (address) result.addresses.push_back(*address);
        }
        ::freeaddrinfo(list);
        // The stable partition puts IPv4 first and keeps the system's order within each family:
        // v6a, v4a, v6b becomes v4a, v6a, v6b.
        std::stable_partition(result.addresses.begin(), result.addresses.end(),
                              [](const SocketAddress& a) { return a.is_ipv4(); });
        if (result.addresses.empty()) result.code = kWsNoData;
        return result;
    }
    char host[NI_MAXHOST] = {};
    // NI_NAMEREQD makes an address with no name an error, instead of returning its numeric text.
    const int rc = ::getnameinfo(job.address.raw(), job.address.length, host, sizeof host,
                                 nullptr, 0, NI_NAMEREQD);
    if (rc != 0) {
        result.code = lookup_error(rc, errno);
        return result;
    }
    result.name = host;
    return result;
}

void Resolver::deliver(const std::weak_ptr<Pending>& weak, Result result) {
    const auto pending = weak.lock();
    if (!pending) return; // the Resolver is gone
    if (auto it = pending->by_name.find(result.id); it != pending->by_name.end()) {
        auto callback = std::move(it->second);
        pending->by_name.erase(it);
        if (callback) callback(result.id, result.code, std::move(result.addresses));
    } else if (auto at = pending->by_address.find(result.id); at != pending->by_address.end()) {
        auto callback = std::move(at->second);
        pending->by_address.erase(at);
        if (callback) callback(result.id, result.code, std::move(result.name));
    }
}

} // namespace orlo
