// Identifier arguments: the text inside the parentheses, over as many
// tokens as it takes, cut at the commas of the outer level.
#include "script/eval_context.h"

namespace orlo {

namespace {

// Only spaces are trimmed, so text of nothing but spaces comes back empty, which the caller treats
// as a format error.
std::string trimmed(std::string_view s) {
    const auto start = s.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    const auto end = s.find_last_not_of(' ');
    return std::string(s.substr(start, end - start + 1));
}

} // namespace

// An argument runs from just after the first "(" of the token to the ")" that brings the depth
// back to 0, so nested parentheses stay inside one argument and only commas at depth 1 split it.
bool insertparms(EvalContext& x, TokenList& tokens, TokenList::iterator it, TokenList::iterator end, int expected) {
    const auto open = it->text.find('(');
    const std::string name = it->text.substr(0, open);
    if (open == std::string::npos) return fail(x, "* Invalid format: " + name), false;

    std::vector<std::string> args;
    std::string arg;
    int depth = 1;
    auto tok = it;
    std::size_t pos = open + 1;
    std::string after; // what follows the closing ")" in its token
    for (;;) {
        if (pos >= tok->text.size()) {
            // Each token boundary crossed becomes one space in the argument; running out of tokens
            // before the closing ")" is a format error.
            if (++tok == end) return fail(x, "* Invalid format: " + name), false;
            arg += ' ';
            pos = 0;
            continue;
        }
        const char ch = tok->text[pos++];
        if (ch == '(') ++depth;
        if (ch == ')' && --depth < 1) {
            after = tok->text.substr(pos);
            break;
        }
        if (ch == ',' && depth == 1) {
            args.push_back(std::move(arg));
            arg.clear();
            continue;
        }
        arg += ch;
    }
    args.push_back(std::move(arg));
    for (auto& a : args) {
        // The length limit is checked before trimming, so surrounding spaces count toward it.
        if (a.size() > kMaxArgument) return fail(x, "* Evaluation error: " + name), false;
        a = trimmed(a);
        if (a.empty()) return fail(x, "* Invalid format: " + name), false;
    }
    const int count = static_cast<int>(args.size());
    if (expected != kAnyArguments && count < expected) return fail(x, "* Too few parameters: " + name), false;
    if (expected != kAnyArguments && count > expected) return fail(x, "* Too many parameters: " + name), false;

    // The tokens the arguments came from give way to one token per argument.
    tokens.erase(std::next(it), std::next(tok));
    it->text = name + "(";
    // Trailing text that does not begin with "." is dropped: "$chan(1).topic" gives "topic",
    // "$chan(1)x" gives no property.
    it->property = after.starts_with(".") ? after.substr(1) : std::string{};
    it->group = count;
    it->args_parsed = true;
    auto where = std::next(it);
    for (auto& a : args) {
        Token t;
        t.text = std::move(a);
        // Arguments that nowork accepts are marked Done when inserted, unlike the others.
        if (nowork(t.text)) t.state = TokenState::Done;
        tokens.insert(where, std::move(t));
    }
    return true;
}

} // namespace orlo
