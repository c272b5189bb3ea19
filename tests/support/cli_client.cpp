/*
 * Waits for orlo-cli's JSON events on behalf of one test client, scanning the process's event list
 * from the cursor `seen`, which only moves forward across calls, so each event can satisfy at most
 * one wait. The constructor derives the identity from the nick: user "<nick> Test", email
 * "<nick>@example.net", and settings that start with nick and anick lines ahead of the caller's
 * own.
 */
#include "support/cli_client.h"

namespace orlo::test {

CliClient::CliClient(const std::string& nick, std::uint16_t port, const std::string& settings)
    : on({nick, nick + " Test", nick + "@example.net", "nick=" + nick + "\nanick=" + nick + "_\n" + settings}, port) {}

bool CliClient::wait_for(const std::function<bool(const Json&)>& match, int seconds, const std::function<void()>& pump) {
    CliProcess& cli = on.cli();
    return cli.wait_for(
        [&] {
            // Events that fail `match` are passed over for good; on a match the cursor also steps
            // past the matching event before returning true, so the next wait starts right after
            // it.
            for (; seen < cli.events().size(); ++seen)
                if (match(cli.events()[seen])) return ++seen, true;
            return false;
        },
        pump, std::chrono::seconds(seconds));
}

bool CliClient::wait_for_print(const std::string& window, const std::string& text, const std::function<void()>& pump) {
    return wait_for(
        [&](const Json& e) {
            // All three key lookups default to "", so an event lacking a key simply does not
            // match.
            return e.value("ev", "") == "print" && e.value("win", "") == window &&
                   e.value("text", "").find(text) != std::string::npos;
        },
        15, pump);
}

bool CliClient::wait_for_open(const std::string& window, const std::function<void()>& pump) {
    return wait_for([&](const Json& e) { return e.value("ev", "") == "open" && e.value("win", "") == window; }, 15,
                    pump);
}

bool CliClient::wait_for_logon(const std::function<void()>& pump) {
    return wait_for(
        [](const Json& e) {
            return e.value("ev", "") == "print" && e.value("text", "").find("Welcome") != std::string::npos;
        },
        15, pump);
}

} // namespace orlo::test
