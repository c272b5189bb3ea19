// Parameter words of an alias body: "$N", "$N-", "$N-M" and the text
// written after them.
#include "irc/parser.h"
#include "script/eval_context.h"

namespace orlo {

namespace {

// Leading digits as a number; a run too long for any word list reads large.
std::size_t read_number(std::string_view& s) {
    std::size_t n = 0;
    while (!s.empty() && s.front() >= '0' && s.front() <= '9') {
        if (n < 100000) n = n * 10 + static_cast<std::size_t>(s.front() - '0');
        s.remove_prefix(1);
    }
    return n;
}

} // namespace

bool evaluate(std::string_view range, std::string& out, const std::vector<std::string>* words, char prefix) {
    out.clear();
    const std::size_t first = read_number(range);
    std::size_t last = first;
    if (range.starts_with("-")) {
        range.remove_prefix(1);
        last = range.empty() || range.front() < '0' || range.front() > '9' ? std::string::npos : read_number(range);
    }
    const std::size_t count = words == nullptr ? 0 : words->size();
    for (std::size_t i = first; i <= last && i < count; ++i) {
        if (i == 0 || (*words)[i].empty()) continue;
        if (!out.empty()) out += ' ';
        out += (*words)[i];
    }
    if (out.empty()) return false;
    if (prefix != 0 && chanprefix(out) == 0) out.insert(out.begin(), prefix);
    out += range;
    return true;
}

} // namespace orlo
