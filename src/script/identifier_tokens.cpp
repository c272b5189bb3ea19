// Token identifiers: a text seen as tokens between runs of a separator
// character given by its code. Rebuilt texts use single separators and stop
// before a token that would bring them past the value limit.
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "script/identifier_handlers.h"
#include "script/identifier_support.h"

namespace orlo {

namespace {

// The separator from its code; 0 (never a separator) for code 0 or a code
// too large to read.
char separator(std::string_view code) { return static_cast<char>(read_digits_held(code).value_or(0) % 256); }

// Whether one more token can be joined to these: code 0 joins nothing, as a
// NUL byte would end the text.
bool joinable(const std::vector<std::string_view>& tokens, char sep) { return sep != 0 || tokens.empty(); }

std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(sep, at);
        if (start == std::string_view::npos) break;
        std::size_t end = text.find(sep, start);
        if (end == std::string_view::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        at = end;
    }
    return out;
}

std::string join(const std::vector<std::string_view>& tokens, char sep) {
    std::string out;
    for (std::string_view t : tokens) {
        const std::size_t added = (out.empty() ? 0 : 1) + t.size();
        if (out.size() + added > kIdValueMax) break;
        if (!out.empty()) out += sep;
        out += t;
    }
    return out;
}

// Index of the first token equal to `tok` ignoring case, or npos.
std::size_t find_token(const std::vector<std::string_view>& tokens, std::string_view tok) {
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (equals_nocase(tokens[i], tok)) return i;
    return std::string_view::npos;
}

// Tokens N, N- or N-M of text; 0 gives the count.
IdentifierResult gettok(std::string_view text, std::string_view range, std::string_view code) {
    const char sep = separator(code);
    const std::vector<std::string_view> tokens = split(text, sep);
    const std::optional<unsigned long long> index = read_index(range);
    if (!index) return id_nothing();
    const unsigned long long first = *index;
    if (first == 0) return id_value(std::to_string(tokens.size()));
    if (first > tokens.size()) return id_nothing();
    unsigned long long last = first;
    const std::size_t dash = range.find('-');
    if (dash != std::string_view::npos) {
        const std::string_view upto = range.substr(dash + 1);
        last = upto.empty() ? tokens.size() : read_digits(upto);
        if (last < first) last = first;
        if (last > tokens.size()) last = tokens.size();
    }
    return id_value(join({tokens.begin() + static_cast<std::ptrdiff_t>(first - 1),
                          tokens.begin() + static_cast<std::ptrdiff_t>(last)},
                         sep));
}

// The text rebuilt after `change` acted on the first token equal to the
// second argument, when there is one.
template <typename Change>
IdentifierResult first_token(const IdentifierCall& call, std::string_view code, Change change) {
    const char sep = separator(code);
    std::vector<std::string_view> tokens = split(call.args[0], sep);
    const std::size_t at = find_token(tokens, call.args[1]);
    if (at != std::string_view::npos) change(tokens, at);
    return id_value(join(tokens, sep));
}

} // namespace

IdentifierResult dogettokid(IdentifierCall& call) {
    if (!args_present(call, 3)) return id_nothing();
    return gettok(call.args[0], call.args[1], call.args[2]);
}

IdentifierResult dotokenid(IdentifierCall& call) {
    if (!args_present(call, 3)) return id_nothing();
    return gettok(call.args[2], call.args[0], call.args[1]);
}

IdentifierResult doaddtokid(IdentifierCall& call) {
    if (call.args.size() != 3 || is_null_arg(call.args[1]) || is_null_arg(call.args[2])) return id_nothing();
    const char sep = separator(call.args[2]);
    const std::string_view text = is_null_arg(call.args[0]) ? std::string_view{} : call.args[0];
    std::vector<std::string_view> tokens = split(text, sep);
    if (find_token(tokens, call.args[1]) != std::string_view::npos) return id_value(join(tokens, sep));
    if (!joinable(tokens, sep)) return id_nothing();
    tokens.push_back(call.args[1]);
    return id_value(join(tokens, sep));
}

IdentifierResult dofindtokid(IdentifierCall& call) {
    if (!args_present(call, 3)) return id_nothing();
    const std::size_t at = find_token(split(call.args[0], separator(call.args[2])), call.args[1]);
    if (at == std::string_view::npos) return id_nothing();
    return id_value(std::to_string(at + 1));
}

IdentifierResult doinstokid(IdentifierCall& call) {
    if (call.args.size() != 4 || is_null_arg(call.args[1]) || is_null_arg(call.args[2]) || is_null_arg(call.args[3]))
        return id_nothing();
    const char sep = separator(call.args[3]);
    const std::string_view text = is_null_arg(call.args[0]) ? std::string_view{} : call.args[0];
    std::vector<std::string_view> tokens = split(text, sep);
    if (!joinable(tokens, sep)) return id_nothing();
    const long long n = read_integer(call.args[2]);
    if (n < 1 || n > static_cast<long long>(tokens.size()))
        tokens.push_back(call.args[1]);
    else
        tokens.insert(tokens.begin() + (n - 1), call.args[1]);
    return id_value(join(tokens, sep));
}

IdentifierResult doremtokid(IdentifierCall& call) {
    if (!args_present(call, 3)) return id_nothing();
    return first_token(call, call.args[2], [](std::vector<std::string_view>& tokens, std::size_t at) {
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(at));
    });
}

IdentifierResult doreptokid(IdentifierCall& call) {
    if (!args_present(call, 4)) return id_nothing();
    const std::string& with = call.args[2];
    return first_token(call, call.args[3], [&](std::vector<std::string_view>& tokens, std::size_t at) {
        tokens[at] = with;
    });
}

} // namespace orlo
