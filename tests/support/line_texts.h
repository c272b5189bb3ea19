#pragma once
// The texts of a line list, in order, for comparing with a plain list.
#include <string>
#include <vector>

#include "core/line_list.h"

namespace orlo::test {

inline std::vector<std::string> line_texts(const LineList& list) {
    std::vector<std::string> out;
    for (const auto& l : list) out.push_back(l.text);
    return out;
}

} // namespace orlo::test
