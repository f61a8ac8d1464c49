// What `kerfwise-scale --help` says, built from the rows of the modes and the inputs, so that a
// new mode or column is in the help as soon as it has a row.
#pragma once

#include "engine/inputs.h"
#include "engine/modes.h"

#include <string>
#include <string_view>

namespace kerfwise::scale {

// The modes' commands, "sawlog or lumber"; with `last` "|", "sawlog|lumber".
std::string KindsOfLoad(std::string_view between = ", ", std::string_view last = " or ");

// "dollars per 1000 BF", in the words of the price unit's tooltip "Price per 1000 BF in Dollars".
std::string PriceInWords(const engine::PriceUnitRow& unit);

// What a load of a mode has, "columns thickness, width, ..., price (cents per BF)".
std::string ModeColumns(const engine::ModeRow& mode);

// The whole help.
std::string UsageText();

} // namespace kerfwise::scale
