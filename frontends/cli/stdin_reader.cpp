#include "stdin_reader.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace orlo::cli {

namespace {

// A line feed that never comes must not grow the buffer without end; the
// edit line reads only the first 699 bytes of a line anyway.
constexpr std::size_t kMaxPending = 64 * 1024;

// Whether a read now would not block (data, end of input or an error).
bool ready_now(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) != 0;
}

} // namespace

StdinReader::StdinReader(EventLoop& loop, int fd, LineHandler on_line, EndHandler on_end)
    : loop(loop), fd(fd), on_line(std::move(on_line)), on_end(std::move(on_end)) {}

StdinReader::~StdinReader() {
    if (watched) loop.unwatch(fd);
}

void StdinReader::start() {
    watched = loop.watch(fd, EventLoop::Readable, [this](unsigned) { read_step(); });
    if (!watched) loop.post([this] { read_step(); });
}

// One read per step. A watched fd was reported readable, but the report can
// be stale: a nested loop step (the receive throttle) may have read the
// input since, and standard input is left blocking. A file that cannot be
// watched never blocks for long.
void StdinReader::read_step() {
    if (ended || (watched && !ready_now(fd))) return;
    std::array<char, 4096> buf{};
    const ssize_t n = ::read(fd, buf.data(), buf.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
        if (!watched) loop.post([this] { read_step(); });
        return;
    }
    if (n <= 0) {
        finish();
        return;
    }
    pending.append(buf.data(), static_cast<std::size_t>(n));
    deliver_lines();
    if (!watched && !ended) loop.post([this] { read_step(); });
}

void StdinReader::deliver_lines() {
    std::size_t start = 0;
    for (std::size_t nl; (nl = pending.find('\n', start)) != std::string::npos; start = nl + 1) {
        std::string_view line(pending.data() + start, nl - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        on_line(line);
    }
    pending.erase(0, start);
    if (pending.size() > kMaxPending) {
        on_line(pending);
        pending.clear();
    }
}

void StdinReader::finish() {
    ended = true;
    if (watched) {
        loop.unwatch(fd);
        watched = false;
    }
    if (!pending.empty()) {
        std::string last;
        last.swap(pending);
        if (last.back() == '\r') last.pop_back();
        on_line(last);
    }
    on_end();
}

} // namespace orlo::cli
