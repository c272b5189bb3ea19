#pragma once
// Nick and mask keys: ASCII letters folded to lower case, or hashed and
// compared as if they were.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text.h"

namespace orlo {

inline std::string lower_ascii(std::string_view s) {
    std::string out(s);
    for (char& ch : out) ch = to_lower_ascii(ch);
    return out;
}

// Hash and equality of keys ignoring ASCII case, for unordered maps that are
// searched with a string_view as given: no lower-cased copy per look-up.
// The hash is deliberately not noexcept: libstdc++ then keeps each key's hash
// in its node, so a search compares stored hashes instead of hashing every
// key it passes in the bucket.
struct NocaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const {
        std::uint64_t h = 14695981039346656037ull; // FNV-1a over the folded bytes
        for (const char ch : s) {
            h ^= static_cast<unsigned char>(to_lower_ascii(ch));
            h *= 1099511628211ull;
        }
        return static_cast<std::size_t>(h);
    }
};

struct NocaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return equals_nocase(a, b); }
};

} // namespace orlo
