// Arbitrary bytes from the server: framed into lines in reads of the
// receiver's size, parsed and dispatched into a client with no server socket.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_client.h"
#include "core/client.h"
#include "irc/parser.h"
#include "net/receive_state.h"
#include "net/receiver.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "ui/host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orlo::fuzz::FuzzClient fc;
    orlo::Client& c = fc.c;
    c.server.target.szHostName = "irc.example.net";
    // The first byte picks the state a PONG or a NOTICE meets.
    if (size > 0) {
        c.send.floodpause = (data[0] & 1) != 0;
        c.server.wnick = (data[0] & 2) != 0 ? 1 : 0;
        ++data;
        --size;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (std::size_t at = 0; at < bytes.size(); at += orlo::kReadChunk) {
        const std::string_view chunk = bytes.substr(at, orlo::kReadChunk);
        orlo::frame_lines(c.receive.LineBuf, chunk, [&](std::string line) {
            orlo::parseline(c, std::move(line));
            return true;
        });
    }
    return 0;
}
