// The parts of the documents that the rows give: the modes with their fields and results, each
// mode's columns in and out, the commands. `kerfwise-docs` writes them between their marks in
// the README, the manual pages and the metainfo; the prose around them is the writer's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kerfwise::docs {

enum class Kind { Markdown, Troff, Xml };

// The whole lines, each ending in a line feed, of the block `name` in a document of `kind`; none
// where a document of that kind has no such block.
std::optional<std::string> BlockText(Kind kind, std::string_view name);

} // namespace kerfwise::docs
