#pragma once
// Reads standard input on the event loop and hands over whole lines.
#include <functional>
#include <string>
#include <string_view>

#include "platform/event_loop.h"

namespace orlo::cli {

class StdinReader {
public:
    using LineHandler = std::function<void(std::string_view line)>;
    using EndHandler = std::function<void()>;

    // Lines are passed without their line feed (and a CR before it). A last
    // line without a line feed is passed at the end of input.
    StdinReader(EventLoop& loop, int fd, LineHandler on_line, EndHandler on_end);
    ~StdinReader();
    StdinReader(const StdinReader&) = delete;
    StdinReader& operator=(const StdinReader&) = delete;

    // Starts reading. A pipe or terminal is watched; a regular file or a
    // device the loop cannot watch is read in posted steps instead.
    void start();

private:
    void read_step();
    void deliver_lines();
    void finish();

    EventLoop& loop;
    int fd;
    LineHandler on_line;
    EndHandler on_end;
    std::string pending;
    bool watched = false;
    bool ended = false;
};

} // namespace orlo::cli
