#pragma once
// Small helpers the identifier handlers share: reading numbers from
// arguments, writing numbers and truth values, case-blind searching and
// the result limits.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "script/identifiers.h"

namespace orlo {

// Longest value of the token identifiers and of most text results.
inline constexpr std::size_t kIdValueMax = 600;
// Longest value of $str.
inline constexpr std::size_t kIdStrMax = 650;

// A value, or nothing.
inline IdentifierResult id_value(std::string text) { return IdentifierResult{false, std::move(text), 0}; }
inline IdentifierResult id_nothing() { return {}; }
// Stops the command without a message, as "$$" with an empty value does.
inline IdentifierResult id_stop() { return IdentifierResult{true, {}, 0}; }

// "$true" or "$false".
IdentifierResult id_truth(bool value);

// True when the call has exactly `count` arguments and none reads empty.
bool args_present(const IdentifierCall& call, std::size_t count);

// An optional sign, then leading decimal digits; a text without them reads
// 0. Saturates instead of overflowing.
long long read_integer(std::string_view text);

// Leading decimal digits only (no sign); nothing else reads 0.
unsigned long long read_digits(std::string_view text);

// The same, or nothing when the digits pass the largest number held: a
// character code or a duration from a saturated value would be arbitrary.
std::optional<unsigned long long> read_digits_held(std::string_view text);

// An item number N (0 asks for the count); nothing for a negative one, which
// names no item and must not read as 0.
std::optional<unsigned long long> read_index(std::string_view text);

// The text starts like a number: an optional "-", then a digit.
bool is_number(std::string_view text);

// Position of the first occurrence of `sub` in `text` at or after `from`,
// ASCII case ignored; npos when absent. An empty `sub` is never found.
std::size_t find_nocase(std::string_view text, std::string_view sub, std::size_t from = 0);

// The text without the bytes that would pass `max`, cut at a character
// start when the text is valid UTF-8.
std::string cut_to(std::string_view text, std::size_t max);

// The property after ")." equals `name`, ASCII case ignored.
bool property_is(const IdentifierCall& call, std::string_view name);

} // namespace orlo
