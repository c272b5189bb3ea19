// Number identifiers, constants and the values of the running alias.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "commands/command_run.h"
#include "core/client.h"
#include "script/calc.h"
#include "script/calc_number.h"
#include "script/identifier_handlers.h"
#include "script/identifier_support.h"

namespace orlo {

namespace {

// The alias's parameter words ($1, $2 ...), from index 0.
std::vector<std::string> parameter_words(const CommandRun& run) {
    if (run.words_split) {
        if (run.words.empty()) return {};
        return {run.words.begin() + 1, run.words.end()};
    }
    std::vector<std::string> out;
    std::size_t at = 0;
    const std::string& p = run.params;
    while (at < p.size()) {
        const std::size_t start = p.find_first_not_of(' ', at);
        if (start == std::string::npos) break;
        const std::size_t end = std::min(p.find(' ', start), p.size());
        out.push_back(p.substr(start, end - start));
        at = end;
    }
    return out;
}

// Words first..last (1-based, inclusive) joined with single spaces.
std::string join_words(const std::vector<std::string>& w, std::size_t first, std::size_t last) {
    std::string out;
    for (std::size_t i = first; i <= last && i <= w.size(); ++i) {
        if (!out.empty()) out += ' ';
        out += w[i - 1];
    }
    return out;
}

std::uint64_t draw(Client& c) {
    return (static_cast<std::uint64_t>(c.frame.rng()) << 32) | c.frame.rng();
}

// A dotted address "a.b.c.d" as its number; false when it is not one.
bool dotted_to_number(std::string_view text, std::uint32_t& out) {
    std::uint32_t value = 0;
    for (int part = 0; part < 4; ++part) {
        std::size_t digits = 0;
        unsigned byte = 0;
        while (digits < text.size() && digits < 4 && text[digits] >= '0' && text[digits] <= '9')
            byte = byte * 10 + static_cast<unsigned>(text[digits++] - '0');
        if (digits == 0 || digits > 3 || byte > 255) return false;
        value = (value << 8) | byte;
        text.remove_prefix(digits);
        if (part < 3) {
            if (text.empty() || text.front() != '.') return false;
            text.remove_prefix(1);
        }
    }
    out = value;
    return text.empty();
}

} // namespace

IdentifierResult doabsid(IdentifierCall& call) {
    if (!args_present(call, 1)) return id_nothing();
    return id_value(format_number(std::fabs(read_number(call.args[0]))).value_or(""));
}

IdentifierResult dointid(IdentifierCall& call) {
    if (!args_present(call, 1)) return id_nothing();
    return id_value(format_number(std::trunc(read_number(call.args[0]))).value_or(""));
}

IdentifierResult docalcid(IdentifierCall& call) {
    if (!args_present(call, 1)) return id_nothing();
    return id_value(calc_value(call.c, call.args[0]));
}

IdentifierResult doroundid(IdentifierCall& call) {
    if (!args_present(call, 2)) return id_nothing();
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%0.9f", read_number(call.args[0]));
    std::string text = buffer;
    // The nine decimals are cut, not rounded again, to D places.
    const long long places = read_integer(call.args[1]);
    const std::size_t point = text.find('.');
    if (places <= 0)
        text.resize(point);
    else if (places < 9)
        text.resize(point + 1 + static_cast<std::size_t>(places));
    if (text == "-0") text = "0";
    return id_value(std::move(text));
}

IdentifierResult dorandid(IdentifierCall& call) {
    if (!args_present(call, 2)) return id_nothing();
    const std::string& a = call.args[0];
    const std::string& b = call.args[1];
    if (is_number(a) && is_number(b)) {
        long long low = read_integer(a);
        long long high = read_integer(b);
        if (low > high) std::swap(low, high);
        // The span as unsigned: a full 64-bit range wraps to 0.
        const std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low) + 1;
        const std::uint64_t offset = span == 0 ? draw(call.c) : draw(call.c) % span;
        return id_value(std::to_string(static_cast<long long>(static_cast<std::uint64_t>(low) + offset)));
    }
    auto low = static_cast<unsigned char>(a.front());
    auto high = static_cast<unsigned char>(b.front());
    if (low > high) std::swap(low, high);
    const auto ch = static_cast<unsigned char>(low + draw(call.c) % (high - low + 1U));
    return id_value(std::string(1, static_cast<char>(ch)));
}

IdentifierResult dolongipid(IdentifierCall& call) {
    if (!args_present(call, 1)) return id_nothing();
    const std::string& text = call.args[0];
    if (text.find('.') != std::string::npos) {
        std::uint32_t number = 0;
        if (!dotted_to_number(text, number)) return id_nothing();
        return id_value(std::to_string(number));
    }
    if (text.find_first_not_of("0123456789") != std::string::npos) return id_nothing();
    const unsigned long long number = read_digits(text);
    if (number > 0xFFFFFFFFULL) return id_nothing();
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%u.%u.%u.%u", static_cast<unsigned>(number >> 24 & 255),
                  static_cast<unsigned>(number >> 16 & 255), static_cast<unsigned>(number >> 8 & 255),
                  static_cast<unsigned>(number & 255));
    return id_value(buffer);
}

IdentifierResult docrid(IdentifierCall&) { return id_value("\r"); }
IdentifierResult dolfid(IdentifierCall&) { return id_value("\n"); }
// The text an empty value reads as, but a value of its own: it stays in a
// joined line.
IdentifierResult donullid(IdentifierCall&) { return id_value("$null"); }
IdentifierResult dotrueid(IdentifierCall&) { return id_truth(true); }
IdentifierResult dofalseid(IdentifierCall&) { return id_truth(false); }

IdentifierResult doparmsid(IdentifierCall& call) {
    if (call.run == nullptr) return id_nothing();
    const std::vector<std::string> w = parameter_words(*call.run);
    return id_value(join_words(w, 1, w.size()));
}

// "$parm" then N, N- or N-M ("*" for "-"), then any text kept after the
// value; an empty value empties the whole token.
IdentifierResult doparmid(IdentifierCall& call) {
    if (call.run == nullptr) return id_nothing();
    std::string_view spec = call.rest;
    std::size_t digits = 0;
    while (digits < spec.size() && spec[digits] >= '0' && spec[digits] <= '9') ++digits;
    if (digits == 0) return id_nothing();
    const unsigned long long first = read_digits(spec);
    spec.remove_prefix(digits);
    unsigned long long last = first;
    if (!spec.empty() && (spec.front() == '-' || spec.front() == '*')) {
        spec.remove_prefix(1);
        last = ~0ULL;
        std::size_t more = 0;
        while (more < spec.size() && spec[more] >= '0' && spec[more] <= '9') ++more;
        if (more > 0) last = read_digits(spec);
        spec.remove_prefix(more);
    }
    const std::vector<std::string> w = parameter_words(*call.run);
    if (first == 0 || first > w.size()) return id_nothing();
    const std::string value = join_words(w, static_cast<std::size_t>(first),
                                         static_cast<std::size_t>(std::min<unsigned long long>(last, w.size())));
    if (value.empty()) return id_nothing();
    return id_value(value + std::string(spec));
}

IdentifierResult doresultid(IdentifierCall& call) {
    if (call.run == nullptr) return id_nothing();
    return id_value(call.run->returned);
}

} // namespace orlo
