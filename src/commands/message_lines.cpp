#include "commands/message_lines.h"

#include <algorithm>

#include "core/client.h"
#include "net/message_split.h"
#include "net/send_path.h"

namespace orlo {

namespace {

std::size_t framing_of(MessageForm form) { return form == MessageForm::Action ? kActionFraming : 0; }

std::string framed(std::string_view piece, MessageForm form) {
    if (form == MessageForm::Text) return std::string(piece);
    std::string out = "\x01" "ACTION ";
    out += piece;
    out += '\x01';
    return out;
}

// Sends the pieces in order; how many left. A failed send ends the
// connection, and the pieces after it stay unsent.
std::size_t send_pieces(Client& c, std::string_view verb, std::string_view targets,
                        const std::vector<std::string>& pieces, int flood, MessageForm form) {
    std::size_t sent = 0;
    for (const std::string& piece : pieces) {
        std::string line(verb);
        line += ' ';
        line += targets;
        line += " :";
        line += framed(piece, form);
        line += '\n';
        (void)Sendline(c, line, flood);
        if (!c.server.has_socket()) break;
        ++sent;
    }
    return sent;
}

} // namespace

std::vector<std::string> send_message(Client& c, std::string_view verb, std::string_view target, std::string_view text,
                                      int flood, MessageForm form) {
    std::vector<std::string> pieces = split_message(text, message_room(c, verb, target, framing_of(form)));
    pieces.resize(send_pieces(c, verb, target, pieces, flood, form));
    return pieces;
}

std::vector<std::string> send_message_to_all(Client& c, std::string_view verb, const std::vector<std::string>& targets,
                                             std::string_view text, int flood, MessageForm form,
                                             std::size_t per_line) {
    if (targets.empty()) return {};
    // Each target receives the line with its own name alone: the longest
    // name sizes the pieces.
    const auto longest = std::max_element(targets.begin(), targets.end(),
                                          [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    const std::size_t framing = framing_of(form);
    std::vector<std::string> pieces = split_message(text, message_room(c, verb, *longest, framing));
    std::size_t widest = 0;
    for (const std::string& piece : pieces) widest = std::max(widest, piece.size());
    // Our own line, "VERB a,b,c :" piece CR LF, must fit too. The relayed
    // line has the sender's address on top of one name, so one name always
    // fits.
    const std::size_t fixed = verb.size() + 1 + 2 + framing + widest + 2;
    const std::size_t names_room = fixed < kIrcLineMax ? kIrcLineMax - fixed : 0;

    std::vector<std::string> batches(1);
    std::size_t in_batch = 0;
    for (const std::string& target : targets) {
        const std::string& open = batches.back();
        if (!open.empty() && (open.size() + 1 + target.size() > names_room || in_batch >= per_line)) {
            batches.emplace_back();
            in_batch = 0;
        }
        std::string& batch = batches.back();
        if (!batch.empty()) batch += ',';
        batch += target;
        ++in_batch;
    }
    std::size_t sent = pieces.size();
    for (const std::string& batch : batches) {
        sent = std::min(sent, send_pieces(c, verb, batch, pieces, flood, form));
        if (!c.server.has_socket()) break;
    }
    pieces.resize(sent);
    return pieces;
}

} // namespace orlo
