#include "scale/row_scaling.h"

#include "engine/modes.h"

namespace kerfwise::scale {
namespace {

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

// "Rule must be doyle, international or scribner.": the board-foot results of the mode, by
// their columns.
std::string RuleMustBe(const engine::ModeRow& mode) {
    std::vector<std::string_view> rules;
    for (const engine::Output output : mode.results)
        if (engine::outputRow(output).boardFeet) rules.push_back(engine::outputRow(output).column);
    std::string text = "Rule must be ";
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (i > 0) text += i + 1 == rules.size() ? " or " : ", ";
        text += rules[i];
    }
    return text + ".";
}

void Fail(RowResult& result, std::string message) {
    for (std::string& text : result.texts)
        text.clear();
    result.error = std::move(message);
}

} // namespace

void ScaleRow(const LoadColumns& columns, const std::vector<std::string>& fields,
              RowResult& result) {
    result.texts.resize(columns.results.size());
    result.error.clear();
    const engine::ModeRow& mode = engine::modeRow(columns.kind);

    engine::InputTexts texts;
    for (std::size_t i = 0; i < mode.inputs.size(); ++i)
        texts[mode.inputs[i]] = fields[columns.inputs[i]];
    const auto calculated = mode.calculate(texts);
    if (!calculated)
        return Fail(result, engine::FailureMessage(calculated.error(), mode.priceUnit));
    for (std::size_t i = 0; i < mode.results.size(); ++i)
        result.texts[i] = (*calculated)[mode.results[i]];
    if (!columns.price) return;

    std::string& cost = result.texts[mode.results.size()];
    cost.clear();
    const std::string& rule = fields[*columns.rule];
    if (NamesRule(rule, "")) return; // a price alone chooses no rule
    const std::string* boardFeet = nullptr;
    for (const engine::Output output : mode.results)
        if (engine::outputRow(output).boardFeet &&
            NamesRule(rule, engine::outputRow(output).column))
            boardFeet = &(*calculated)[output];
    if (!boardFeet) return Fail(result, RuleMustBe(mode));
    // As in the window, a rule that shows no board feet has no cost.
    if (boardFeet->empty()) return;
    const auto priced = engine::CostOfScale(*boardFeet, fields[*columns.price]);
    if (!priced) return Fail(result, engine::FailureMessage(priced.error(), mode.priceUnit));
    cost = *priced;
}

} // namespace kerfwise::scale
