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
#include "script/eval_context.h"
#include "script/identifier_handlers.h"
#include "script/identifier_support.h"

namespace orlo {

namespace {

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
    // An argument that reads empty stops the command.
    if (!args_present(call, 1)) return id_stop();
    return id_value(calc_value(call.c, call.args[0]));
}

IdentifierResult doroundid(IdentifierCall& call) {
    if (!args_present(call, 2)) return id_nothing();
    const double value = read_number(call.args[0]);
    if (!std::isfinite(value)) return id_nothing();
    // A double has at most 309 integer digits.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%0.9f", value);
    std::string text = buffer;
    // The nine decimals are cut, not rounded again, to D places.
    const long long places = read_integer(call.args[1]);
    const std::size_t point = text.find('.');
    if (places <= 0)
        text.resize(point);
    else if (places < 9)
        text.resize(point + 1 + static_cast<std::size_t>(places));
    // A negative value cut to zero is written without its sign.
    if (text.front() == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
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
    split_run_words(*call.run);
    std::string value;
    (void)evaluate("1-", value, &call.run->words, 0);
    return id_value(value);
}

// "$parm" then N, N- or N-M ("*" for "-"), then any text kept after the
// value; an empty value empties the whole token.
IdentifierResult doparmid(IdentifierCall& call) {
    if (call.run == nullptr) return id_nothing();
    std::string range(call.rest);
    const std::size_t digits = std::min(range.find_first_not_of("0123456789"), range.size());
    if (range.find_first_not_of('0') >= digits) return id_nothing(); // no number, or word 0
    if (digits < range.size() && range[digits] == '*') range[digits] = '-';
    split_run_words(*call.run);
    std::string value;
    if (!evaluate(range, value, &call.run->words, 0)) return id_nothing();
    return id_value(value);
}

IdentifierResult doresultid(IdentifierCall& call) {
    if (call.run == nullptr) return id_nothing();
    return id_value(call.run->returned);
}

} // namespace orlo
