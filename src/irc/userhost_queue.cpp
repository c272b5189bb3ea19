/*
 * Keeps the two FIFOs of UserhostQueue in step. adduhl queues a look-up entry with its request and
 * sends USERHOST, and note_typed_userhost records a request the user sent. checkuhl hands a
 * reply's address to the completion for its entry's kind, while fail_uhl and freeuhl drop entries
 * that will get none. Entries are matched by nick without regard to case, oldest first.
 */
#include "irc/userhost_queue.h"

#include <algorithm>
#include <utility>

#include "core/client.h"
#include "core/text.h"
#include "display/print.h"
#include "net/send_path.h"

namespace orlo {

namespace {

bool named(const std::vector<std::string>& nicks, std::string_view nick) {
    return std::any_of(nicks.begin(), nicks.end(), [&](const std::string& n) { return equals_nocase(n, nick); });
}

} // namespace

std::string_view uhl_command_name(UhlKind kind) {
    switch (kind) {
    case UhlKind::AddUser: return "* /guser";
    case UhlKind::RemoveUser: return "* /ruser";
    case UhlKind::Ban: return "* /ban";
    case UhlKind::Ignore: return "* /ignore";
    case UhlKind::Dns: return "* /dns";
    case UhlKind::FingerUser:
    case UhlKind::FingerHost: return "* /finger";
    case UhlKind::AutoOp: return "* /auto";
    }
    // Reached only for a kind value outside the enumerators.
    return "*";
}

int adduhl(Client& c, UhlEntry entry, int floodflag) {
    UserhostQueue& q = c.uhl;
    std::string line = "USERHOST " + entry.nick + "\n";
    // The request is queued before the send, so the FIFO order matches the order of USERHOST lines
    // sent. The entry stays queued whatever Sendline returns.
    q.requests.push_back({{entry.nick}, false});
    q.szuhl.push_back(std::move(entry));
    (void)Sendline(c, line, floodflag);
    return 1;
}

void note_typed_userhost(Client& c, std::string_view nicks) {
    UserhostRequest request{{}, true};
    std::size_t i = 0;
    while (i < nicks.size()) {
        const std::size_t end = std::min(nicks.find(' ', i), nicks.size());
        // Empty pieces from repeated spaces are skipped: "a  b" records a and b.
        if (end > i) request.nicks.emplace_back(nicks.substr(i, end - i));
        i = end + 1;
    }
    c.uhl.requests.push_back(std::move(request));
    ++c.uhl.uhc;
}

bool checkuhl(Client& c, std::string_view reply) {
    const std::string_view nick = reply.substr(0, reply.find('!'));
    auto& queue = c.uhl.szuhl;
    const auto it =
        std::find_if(queue.begin(), queue.end(), [&](const UhlEntry& e) { return equals_nocase(e.nick, nick); });
    if (it == queue.end()) return false;
    // The entry is moved out and erased before the action runs, so an action that queues new
    // entries cannot disturb the iterator. A bare-nick reply removes the entry without running any
    // action.
    const UhlEntry entry = std::move(*it);
    queue.erase(it);
    const bool has_address = reply.find('!') != std::string_view::npos && reply.find('@') != std::string_view::npos;
    const auto& action = c.uhl.complete[static_cast<std::size_t>(entry.kind)];
    if (has_address && action) action(c, entry, std::string(reply));
    return true;
}

bool fail_uhl(Client& c, const std::vector<std::string>* nicks) {
    auto& queue = c.uhl.szuhl;
    bool reported = false;
    // erase returns the next element, so the loop advances by hand only when an entry is kept.
    for (auto it = queue.begin(); it != queue.end();) {
        if (nicks != nullptr && !named(*nicks, it->nick)) {
            ++it;
            continue;
        }
        std::string line(uhl_command_name(it->kind));
        line += ": no such user ";
        line += it->nick;
        Print(c, c.status_window(), line, c.colours.INFO);
        reported = true;
        it = queue.erase(it);
    }
    return reported;
}

void freeuhl(Client& c) {
    c.uhl.szuhl.clear();
    c.uhl.requests.clear();
    if (c.uhl.clear_finger) c.uhl.clear_finger(c);
}

} // namespace orlo
