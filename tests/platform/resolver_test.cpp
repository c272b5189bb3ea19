/*
 * Tests the asynchronous Resolver on an EventLoop driven by a ManualClock. Lookups by name and by
 * address answer through callbacks that carry their request id and a host error code. Cancelling
 * drops an answer even after it was posted, and destroying the resolver, even from inside its own
 * callback, silences its pending answers. Callbacks record into NameAnswer or AddressAnswer, whose
 * calls counter shows how often each answer arrived.
 */
#include "platform/resolver.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace orlo;

namespace {

struct ResolverFixture : ::testing::Test {
    ManualClock clock;
    EventLoop loop{clock};
    Resolver resolver{loop};

    bool run_until(const std::function<bool()>& done, int max_steps = 200) {
        // Stops as soon as done() holds or after max_steps dispatches, then returns done() again,
        // so running out of steps reads as false.
        for (int i = 0; i < max_steps && !done(); ++i) loop.dispatch(50);
        return done();
    }
    // Extra dispatches after the awaited answers give a stray or duplicate callback a chance to
    // show up before the counts are checked.
    void run_steps(int n) {
        for (int i = 0; i < n; ++i) loop.dispatch(50);
    }
};

struct NameAnswer {
    Resolver::RequestId id = 0;
    // code starts at -1, so a record no callback has touched does not read as a success of 0.
    int code = -1;
    std::vector<SocketAddress> addresses;
    int calls = 0;
};

struct AddressAnswer {
    Resolver::RequestId id = 0;
    int code = -1;
    std::string name;
    int calls = 0;
};

// The callback captures the record by reference, so the record must outlive the request; each call
// stores id, code and result, then counts itself.
Resolver::NameCallback record(NameAnswer& out) {
    return [&out](Resolver::RequestId id, int code, std::vector<SocketAddress> addresses) {
        out.id = id;
        out.code = code;
        out.addresses = std::move(addresses);
        ++out.calls;
    };
}

Resolver::AddressCallback record(AddressAnswer& out) {
    return [&out](Resolver::RequestId id, int code, std::string name) {
        out.id = id;
        out.code = code;
        out.name = std::move(name);
        ++out.calls;
    };
}

TEST_F(ResolverFixture, LookupsByNameAndAddressAnswerWithTheirIds) {
    NameAnswer local, missing;
    AddressAnswer reverse;
    const auto local_id = resolver.lookup_name("localhost", record(local));
    const auto missing_id = resolver.lookup_name("no-such-host.invalid", record(missing));
    const auto reverse_id =
        resolver.lookup_address(*SocketAddress::parse("127.0.0.1", 0), record(reverse));
    EXPECT_NE(local_id, missing_id);
    EXPECT_NE(missing_id, reverse_id);
    // All three requests are pending before the loop first runs, so their answers can only arrive
    // through dispatch.
    EXPECT_EQ(resolver.outstanding(), 3u);

    ASSERT_TRUE(run_until([&] { return local.calls && missing.calls && reverse.calls; }));
    run_steps(2);

    EXPECT_EQ(local.calls, 1);
    EXPECT_EQ(local.id, local_id);
    EXPECT_EQ(local.code, 0);
    ASSERT_FALSE(local.addresses.empty());
    EXPECT_TRUE(local.addresses.front().is_loopback()) << local.addresses.front().ip();
    // Checks adjacent pairs: an IPv4 address never follows a non-IPv4 one, which puts every IPv4
    // result ahead of the rest.
    for (std::size_t i = 1; i < local.addresses.size(); ++i)
        EXPECT_FALSE(local.addresses[i].is_ipv4() && !local.addresses[i - 1].is_ipv4())
            << "IPv4 addresses come first";

    EXPECT_EQ(missing.calls, 1);
    EXPECT_EQ(missing.id, missing_id);
    // A failed name lookup gives a host code in 11001..11004, the range ws_code_from_gai maps
    // lookup errors into, with no addresses.
    EXPECT_GE(missing.code, 11001);
    EXPECT_LE(missing.code, 11004);
    EXPECT_TRUE(missing.addresses.empty());

    // Without a reverse entry for the loopback address a host-code failure is
    // the honest answer; with one the name must not be empty.
    EXPECT_EQ(reverse.calls, 1);
    EXPECT_EQ(reverse.id, reverse_id);
    if (reverse.code == 0)
        EXPECT_FALSE(reverse.name.empty());
    else
        EXPECT_TRUE(reverse.code == 11001 || reverse.code == 11004) << reverse.code;

    EXPECT_EQ(resolver.outstanding(), 0u);
}

TEST_F(ResolverFixture, CancelledRequestNeverAnswers) {
    NameAnswer cancelled, later;
    const auto id = resolver.lookup_name("localhost", record(cancelled));
    EXPECT_TRUE(resolver.cancel(id));
    EXPECT_FALSE(resolver.cancel(id)) << "already cancelled";
    // One worker answers in order: when the later request is answered the
    // cancelled one has been dropped or done.
    resolver.lookup_name("localhost", record(later));
    ASSERT_TRUE(run_until([&] { return later.calls == 1; }));
    run_steps(2);
    EXPECT_EQ(cancelled.calls, 0);
}

TEST_F(ResolverFixture, CancelAfterTheResultWasPostedStillSuppressesIt) {
    NameAnswer answer;
    const auto id = resolver.lookup_name("localhost", record(answer));
    // The loop's descriptor turns readable when the worker posts the result;
    // wait for that without dispatching it.
    pollfd p{loop.fd(), POLLIN, 0};
    // Waits up to 5000 ms for the descriptor to turn readable; the result is then posted but not
    // delivered, and cancel must still find the id.
    ASSERT_EQ(poll(&p, 1, 5000), 1);
    EXPECT_TRUE(resolver.cancel(id));
    run_steps(3);
    EXPECT_EQ(answer.calls, 0);
    EXPECT_FALSE(resolver.cancel(id)) << "an answered or cancelled id is gone";
}

TEST_F(ResolverFixture, DestroyingTheResolverDropsOutstandingAnswers) {
    auto own = std::make_unique<Resolver>(loop);
    NameAnswer a, b;
    AddressAnswer c;
    own->lookup_name("localhost", record(a));
    own->lookup_name("no-such-host.invalid", record(b));
    own->lookup_address(*SocketAddress::parse("127.0.0.1", 0), record(c));
    // Reset before any dispatch, so none of the three answers, pending or already posted, may
    // reach its record.
    own.reset();
    run_steps(3);
    EXPECT_EQ(a.calls + b.calls + c.calls, 0);
}

TEST_F(ResolverFixture, CallbackMayDestroyTheResolver) {
    auto own = std::make_unique<Resolver>(loop);
    int first = 0, second = 0;
    own->lookup_name("localhost", [&](Resolver::RequestId, int, std::vector<SocketAddress>) {
        ++first;
        // Destroys the resolver inside its own callback; the second request, queued behind the
        // first, must then never answer.
        own.reset();
    });
    own->lookup_name("localhost", [&](Resolver::RequestId, int, std::vector<SocketAddress>) {
        ++second;
    });
    ASSERT_TRUE(run_until([&] { return !own; }));
    run_steps(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

} // namespace
