// What the documents' checks against the rows share: a document's lines, lists in words, and
// the failure that prints the line to write.
#pragma once

#include "reference/inputs_and_modes.h"
#include "reference/written_columns.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace kerfwise::doc_lines {

inline std::vector<std::string> LinesOf(const char* path) {
    std::ifstream file(path);
    EXPECT_TRUE(file) << "cannot read " << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// "a, b and c" from the names, each put in `before` and `after`.
template <typename Names>
std::string Listed(const Names& names, std::string_view between, std::string_view last,
                   std::string_view before = "", std::string_view after = "") {
    std::string text;
    for (std::size_t at = 0; at < names.size(); ++at) {
        if (at > 0) text += at + 1 == names.size() ? last : between;
        text += std::string(before) + std::string(names[at]) + std::string(after);
    }
    return text;
}

enum class Match { Whole, Start, Within };

// Fails unless a line of `lines` is `wanted` (or starts with it, or holds it), giving the line
// to write.
inline void ExpectLine(const std::vector<std::string>& lines, const std::string& wanted,
                       Match match, const char* path, std::string_view what) {
    const bool found = std::ranges::any_of(lines, [&](const std::string& line) {
        switch (match) {
        case Match::Whole:
            return line == wanted;
        case Match::Start:
            return line.starts_with(wanted);
        case Match::Within:
            return line.find(wanted) != std::string::npos;
        }
        return false;
    });
    EXPECT_TRUE(found) << path << ": " << what << " are not as the rows say; write "
                       << (match == Match::Within ? "this in a line" : "this line") << ":\n"
                       << wanted;
}

inline std::vector<std::string_view> Commands() {
    std::vector<std::string_view> commands;
    for (const auto& mode : reference::kModes)
        commands.push_back(mode.command);
    return commands;
}

} // namespace kerfwise::doc_lines
