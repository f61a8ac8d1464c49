#include "scale/row_scaling.h"

#include <array>

namespace kerfwise::scale {
namespace {

// The rules a sawlog row may be priced by, and which of SawlogScale's texts each one prices.
struct PricedRule {
    std::string_view name;
    std::string engine::SawlogTexts::*boardFeet;
};
constexpr std::array<PricedRule, 3> kRules{{
    {"doyle", &engine::SawlogTexts::doyle},
    {"international", &engine::SawlogTexts::international},
    {"scribner", &engine::SawlogTexts::scribner},
}};

// A rule's name as it is matched: surrounding blanks dropped, ASCII letters in lower case.
bool NamesRule(std::string_view cell, std::string_view rule) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = cell.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return rule.empty();
    cell = cell.substr(first, cell.find_last_not_of(kBlanks) - first + 1);
    if (cell.size() != rule.size()) return false;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const char c =
            cell[i] >= 'A' && cell[i] <= 'Z' ? static_cast<char>(cell[i] - 'A' + 'a') : cell[i];
        if (c != rule[i]) return false;
    }
    return true;
}

void Fail(RowResult& result, std::string message) {
    for (std::string& text : result.texts)
        text.clear();
    result.error = std::move(message);
}

void ScaleSawlog(const LoadColumns& columns, const std::vector<std::string>& fields,
                 RowResult& result) {
    const auto& at = columns.inputs;
    const auto scale = engine::SawlogScale(fields[at[0]], fields[at[1]], fields[at[2]],
                                           fields[at[3]], fields[at[4]]);
    if (!scale)
        return Fail(result,
                    engine::FailureMessage(scale.error(), engine::PriceUnit::DollarsPerThousand));
    result.texts[0] = scale->totalWeight;
    result.texts[1] = scale->doyle;
    result.texts[2] = scale->international;
    result.texts[3] = scale->scribner;
    if (!columns.price) return;

    result.texts[4].clear();
    const std::string& rule = fields[*columns.rule];
    if (NamesRule(rule, "")) return; // a price alone chooses no rule
    const PricedRule* chosen = nullptr;
    for (const PricedRule& candidate : kRules)
        if (NamesRule(rule, candidate.name)) chosen = &candidate;
    if (!chosen) return Fail(result, "Rule must be doyle, international or scribner.");
    const std::string& boardFeet = (*scale).*(chosen->boardFeet);
    // As in the window, a rule that shows no board feet has no cost.
    if (boardFeet.empty()) return;
    const auto cost = engine::CostOfScale(boardFeet, fields[*columns.price]);
    if (!cost)
        return Fail(result,
                    engine::FailureMessage(cost.error(), engine::PriceUnit::DollarsPerThousand));
    result.texts[4] = *cost;
}

void ScaleLumber(const LoadColumns& columns, const std::vector<std::string>& fields,
                 RowResult& result) {
    const auto& at = columns.inputs;
    const auto tally = engine::LumberTally(fields[at[0]], fields[at[1]], fields[at[2]],
                                           fields[at[3]], fields[at[4]], fields[at[5]]);
    if (!tally)
        return Fail(result,
                    engine::FailureMessage(tally.error(), engine::PriceUnit::CentsPerBoardFoot));
    result.texts[0] = tally->totalWeight;
    result.texts[1] = tally->boardFeet;
    result.texts[2] = tally->cost;
    result.texts[3] = tally->costPerLb;
}

} // namespace

void ScaleRow(const LoadColumns& columns, const std::vector<std::string>& fields,
              RowResult& result) {
    result.texts.resize(columns.results.size());
    result.error.clear();
    if (columns.kind == LoadKind::Sawlog)
        ScaleSawlog(columns, fields, result);
    else
        ScaleLumber(columns, fields, result);
}

} // namespace kerfwise::scale
