#include "scale/load_columns.h"

#include <algorithm>
#include <array>
#include <span>

namespace kerfwise::scale {
namespace {

using engine::Input;

struct InputColumn {
    std::string_view name;
    Input input;
};

// In the order SawlogScale and LumberTally take their texts.
constexpr std::array<InputColumn, 5> kSawlogInputs{{
    {"diameter", Input::Diameter},
    {"length", Input::Length},
    {"form_class", Input::FormClass},
    {"weight", Input::CuFt},
    {"quantity", Input::Quantity},
}};
constexpr std::array<InputColumn, 6> kLumberInputs{{
    {"thickness", Input::Thickness},
    {"width", Input::Width},
    {"length", Input::Length},
    {"weight", Input::CuFt},
    {"quantity", Input::Quantity},
    {"price", Input::Price},
}};
constexpr std::string_view kPrice = "price";
constexpr std::string_view kRule = "rule";

constexpr std::array<ResultColumn, 4> kSawlogResults{{
    {"total_weight", engine::kWeightPattern},
    {"doyle", engine::kBoardFeetPattern},
    {"international", engine::kBoardFeetPattern},
    {"scribner", engine::kScribnerPattern},
}};
constexpr ResultColumn kSawlogCost{"cost", engine::kMoneyPattern};
constexpr std::array<ResultColumn, 4> kLumberResults{{
    {"total_weight", engine::kWeightPattern},
    {"board_feet", engine::kActualPattern},
    {"cost", engine::kMoneyPattern},
    {"cost_per_lb", engine::kMoneyPattern},
}};

// A header name as it is matched: surrounding blanks dropped, ASCII letters in lower case.
std::string Normalised(std::string_view name) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = name.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    name = name.substr(first, name.find_last_not_of(kBlanks) - first + 1);
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

} // namespace

std::variant<LoadColumns, std::string> MatchHeader(LoadKind kind,
                                                   const std::vector<std::string>& names) {
    const bool sawlog = kind == LoadKind::Sawlog;
    const std::span<const InputColumn> inputs = sawlog
                                                    ? std::span<const InputColumn>(kSawlogInputs)
                                                    : std::span<const InputColumn>(kLumberInputs);
    LoadColumns columns{
        kind,         names.size(), std::vector<std::size_t>(inputs.size(), names.size()),
        std::nullopt, std::nullopt, {}};
    const std::span<const ResultColumn> results =
        sawlog ? std::span<const ResultColumn>(kSawlogResults)
               : std::span<const ResultColumn>(kLumberResults);
    columns.results.assign(results.begin(), results.end());

    std::vector<std::string> seen;
    seen.reserve(names.size());
    for (std::size_t at = 0; at < names.size(); ++at) {
        std::string_view raw = names[at];
        if (at == 0 && raw.starts_with("\xEF\xBB\xBF")) raw.remove_prefix(3); // a byte order mark
        const std::string name = Normalised(raw);
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
            return "the header names the column " + Quoted(raw) + " twice";
        seen.push_back(name);
        const bool written = name == kErrorColumn || name == kSawlogCost.name ||
                             std::any_of(results.begin(), results.end(),
                                         [&](const ResultColumn& r) { return r.name == name; });
        if (written)
            return "the header has a column " + Quoted(raw) +
                   ", which kerfwise-scale writes itself; rename it";
        for (std::size_t i = 0; i < inputs.size(); ++i)
            if (inputs[i].name == name) columns.inputs[i] = at;
        if (sawlog && name == kPrice) columns.price = at;
        if (sawlog && name == kRule) columns.rule = at;
    }
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (columns.inputs[i] == names.size())
            return "the header has no " + Quoted(inputs[i].name) + " column";
    if (columns.price.has_value() != columns.rule.has_value())
        return columns.price ? "a \"price\" column needs a \"rule\" column to say what it prices"
                             : "a \"rule\" column needs a \"price\" column to price it at";
    if (columns.price) columns.results.push_back(kSawlogCost);
    return columns;
}

} // namespace kerfwise::scale
