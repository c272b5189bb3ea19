#pragma once
// Nick and mask keys: ASCII letters folded to lower case.
#include <string>
#include <string_view>

#include "core/text.h"

namespace orlo {

inline std::string lower_ascii(std::string_view s) {
    std::string out(s);
    for (char& ch : out) ch = to_lower_ascii(ch);
    return out;
}

} // namespace orlo
