#include "scale/load_columns.h"

#include "engine/inputs.h"
#include "engine/modes.h"

#include <algorithm>
#include <array>
#include <span>

namespace kerfwise::scale {
namespace {

// The column that says which rule's board feet a price applies to, where a mode prices them.
constexpr std::string_view kRule = "rule";

ResultColumn ColumnOf(engine::Output output) {
    const engine::OutputRow& row = engine::outputRow(output);
    return {row.column, row.pattern};
}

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
    const engine::ModeRow& mode = engine::modeRow(kind);
    const std::span<const engine::Input> inputs = mode.inputs;
    const bool pricesRules = mode.pricesBoardFeet;
    const std::string_view priceColumn = engine::inputRow(engine::Input::Price).column;
    const ResultColumn cost = ColumnOf(engine::Output::Cost);
    LoadColumns columns{
        kind,         names.size(), std::vector<std::size_t>(inputs.size(), names.size()),
        std::nullopt, std::nullopt, {}};
    for (const engine::Output output : mode.results)
        columns.results.push_back(ColumnOf(output));
    const std::vector<ResultColumn> results = columns.results;

    std::vector<std::string> seen;
    seen.reserve(names.size());
    for (std::size_t at = 0; at < names.size(); ++at) {
        std::string_view raw = names[at];
        if (at == 0 && raw.starts_with("\xEF\xBB\xBF")) raw.remove_prefix(3); // a byte order mark
        const std::string name = Normalised(raw);
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
            return "the header names the column " + Quoted(raw) + " twice";
        seen.push_back(name);
        const bool written = name == kErrorColumn || name == cost.name ||
                             std::any_of(results.begin(), results.end(),
                                         [&](const ResultColumn& r) { return r.name == name; });
        if (written)
            return "the header has a column " + Quoted(raw) +
                   ", which kerfwise-scale writes itself; rename it";
        for (std::size_t i = 0; i < inputs.size(); ++i)
            if (engine::inputRow(inputs[i]).column == name) columns.inputs[i] = at;
        if (pricesRules && name == priceColumn) columns.price = at;
        if (pricesRules && name == kRule) columns.rule = at;
    }
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (columns.inputs[i] == names.size())
            return "the header has no " + Quoted(engine::inputRow(inputs[i]).column) + " column";
    if (columns.price.has_value() != columns.rule.has_value())
        return columns.price ? "a \"price\" column needs a \"rule\" column to say what it prices"
                             : "a \"rule\" column needs a \"price\" column to price it at";
    if (columns.price) columns.results.push_back(cost);
    return columns;
}

} // namespace kerfwise::scale
