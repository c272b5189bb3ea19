#pragma once
// Asynchronous host look-ups by name and by address. The blocking system
// calls run on one worker thread owned by the Resolver; each result is posted
// back to the event loop and handed to the request's callback there.
//
// Call every member from the loop's thread. A cancelled request's callback
// never runs, nor does any callback after the Resolver is destroyed. The
// destructor waits for a look-up the worker has already started.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/event_loop.h"
#include "platform/socket_address.h"

namespace orlo {

class Resolver {
public:
    using RequestId = std::uint64_t;
    // code 0 with the addresses (IPv4 first, port 0), else an 1100x code.
    using NameCallback = std::function<void(RequestId, int code, std::vector<SocketAddress>)>;
    // code 0 with the host name, else an 1100x code.
    using AddressCallback = std::function<void(RequestId, int code, std::string name)>;

    explicit Resolver(EventLoop& loop);
    ~Resolver();
    Resolver(const Resolver&) = delete;
    Resolver& operator=(const Resolver&) = delete;

    RequestId lookup_name(std::string host, NameCallback callback);
    RequestId lookup_address(SocketAddress address, AddressCallback callback);
    // True when the request was still outstanding; its callback will not run.
    bool cancel(RequestId id);
    std::size_t outstanding() const;

private:
    struct Job {
        RequestId id;
        bool by_name;
        std::string host;
        SocketAddress address;
    };
    struct Result {
        RequestId id;
        int code;
        std::vector<SocketAddress> addresses;
        std::string name;
    };
    // The callbacks of outstanding requests. Posted results reach it through
    // a weak reference, so results arriving after destruction are dropped.
    struct Pending {
        std::unordered_map<RequestId, NameCallback> by_name;
        std::unordered_map<RequestId, AddressCallback> by_address;
    };

    RequestId submit(Job job);
    void work();
    static Result run(const Job& job);
    static void deliver(const std::weak_ptr<Pending>& pending, Result result);

    EventLoop& loop;
    std::shared_ptr<Pending> pending = std::make_shared<Pending>();
    RequestId next_id = 1;

    std::mutex mutex; // guards jobs and stopping
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stopping = false;
    std::thread worker;
};

} // namespace orlo
