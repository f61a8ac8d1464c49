#include "scale/row_scaling.h"

#include "engine/inputs.h"
#include "engine/modes.h"
#include "scale/number_cells.h"

#include <array>
#include <optional>

namespace kerfwise::scale {
namespace {

// A rule's name as it is matched: surrounding blanks dropped, ASCII letters in lower case.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trimmed(std::string_view cell) {
    while (!cell.empty() && IsBlank(cell.front()))
        cell.remove_prefix(1);
    while (!cell.empty() && IsBlank(cell.back()))
        cell.remove_suffix(1);
    return cell;
}

// Whether a cell, trimmed, names `rule`.
bool NamesRule(std::string_view cell, std::string_view rule) {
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
    result.values.assign(result.values.size(), {});
    result.texts.assign(result.texts.size(), {});
    result.error = std::move(message);
}

// Whether a value makes sense as the input it is given for: not less than 0, and not 0 where
// its row allows no 0 (a size, a weight, a quantity).
bool Reasonable(engine::Input input, double value) {
    return engine::inputRow(input).zeroAllowed ? value >= 0 : value > 0;
}

// Why a cell's value makes no sense as its input.
std::string Unreasonable(engine::Input input, std::string_view cell,
                         std::optional<engine::PriceUnit> unit) {
    const bool zeroAllowed = engine::inputRow(input).zeroAllowed;
    return std::string(engine::Caption(input, unit)) +
           (zeroAllowed ? " must be 0 or more: " : " must be more than 0: ") +
           engine::QuotedFieldText(cell) + ".";
}

// "Mode must be sawlog or lumber.": the modes' commands.
std::string ModeMustBe() {
    std::string text = "Mode must be ";
    const auto modes = engine::modeRows();
    for (std::size_t i = 0; i < modes.size(); ++i) {
        if (i > 0) text += i + 1 == modes.size() ? " or " : ", ";
        text += modes[i].command;
    }
    return text + ".";
}

// The inputs a mode's rows read from its columns, with their sliders' ranges.
RowScaler::Plan PlanOf(const LoadColumns& columns) {
    RowScaler::Plan plan;
    plan.columns = &columns;
    const engine::ModeRow& mode = engine::modeRow(columns.kind);
    const auto add = [&](engine::Input input, std::size_t column) {
        const engine::InputRow& row = engine::inputRow(input);
        plan.reads[plan.count++] = {input, column, engine::valueAt(row, row.range.minimum),
                                    engine::valueAt(row, row.range.maximum)};
    };
    for (std::size_t i = 0; i < mode.inputs.size() && i < columns.inputs.size(); ++i)
        if (columns.inputs[i] < columns.width) // one the load leaves out keeps its starting text
            add(mode.inputs[i], columns.inputs[i]);
    plan.calculationReads = plan.count;
    if (columns.price) add(engine::Input::Price, *columns.price);
    return plan;
}

} // namespace

RowScaler::RowScaler(const LoadColumns& columns) : columns_(columns) {
    if (!columns.mode) {
        plan_ = PlanOf(columns);
        return;
    }
    for (std::size_t kind = 0; kind < columns.modes.size() && kind < modePlans_.size(); ++kind)
        if (columns.modes[kind].unusable.empty()) modePlans_[kind] = PlanOf(columns.modes[kind]);
}

// A row of one mode, read from the columns of that mode.
void RowScaler::scaleMode(const Plan& plan, std::span<const std::string_view> fields,
                          RowResult& result) const {
    const LoadColumns& columns = *plan.columns;
    const CellReading& reading = columns_.reading;
    result.values.resize(columns.results.size());
    result.texts.resize(columns.results.size());
    result.error.clear();
    result.outside.clear();
    const engine::ModeRow& mode = engine::modeRow(columns.kind);
    const std::span<const Read> read(plan.reads.data(), plan.count);
    result.scratch.resize(read.size());

    // Each cell read into a number once; the calculation, the checks and the cost read those.
    std::array<double, engine::kFieldCount + 1> values{};
    std::array<bool, engine::kFieldCount + 1> isNumber{};
    engine::InputNumbers numbers;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const std::string_view cell = fields[read[i].column];
        // A cell that reads as it stands holds no group mark for NumberText to bring.
        isNumber[i] = (!reading.decimalComma && engine::ReadNumber(cell, values[i])) ||
                      ((reading.decimalComma || !HoldsNoGroupMark(cell)) &&
                       engine::ReadNumber(NumberText(cell, reading.decimalComma, result.scratch[i]),
                                          values[i]));
        if (isNumber[i]) numbers[read[i].input] = values[i];
    }

    // The first of the calculation's inputs that is not a number, quoted as the cell holds it.
    for (std::size_t i = 0; i < plan.calculationReads; ++i)
        if (!isNumber[i]) {
            const std::string_view cell = fields[read[i].column];
            std::string message = engine::FailureMessage(
                {engine::Failure::Kind::NotANumber, read[i].input, std::string(cell), {}},
                mode.priceUnit);
            if (reading.commaHint && cell.find(',') != std::string::npos)
                message += " With ';' between the cells, ',' may be the decimal mark: try "
                           "--decimal-comma.";
            return Fail(result, std::move(message));
        }
    for (std::size_t i = 0; i < read.size() && reading.rangeCheck; ++i)
        if (isNumber[i] && !Reasonable(read[i].input, values[i]))
            return Fail(result,
                        Unreasonable(read[i].input, fields[read[i].column], mode.priceUnit));
    if (const auto failed = mode.calculateNumbers(numbers, result.shown))
        return Fail(result, engine::FailureMessage(*failed, mode.priceUnit));
    const engine::OutputValues& calculated = result.shown;
    for (std::size_t i = 0; i < mode.results.size(); ++i)
        result.values[i] = calculated[mode.results[i]];

    if (columns.price) {
        engine::DisplayValue& cost = result.values[mode.results.size()];
        cost = {};
        const std::string_view rule = Trimmed(fields[*columns.rule]);
        if (!rule.empty()) { // a price alone chooses no rule
            const engine::DisplayValue* boardFeet = nullptr;
            for (const engine::Output output : mode.results)
                if (engine::outputRow(output).boardFeet &&
                    NamesRule(rule, engine::outputRow(output).column))
                    boardFeet = &calculated[output];
            if (!boardFeet) return Fail(result, RuleMustBe(mode));
            // As in the window, a rule that shows no board feet has no cost; the board feet are
            // priced as shown, and a price that is not a number is quoted as the cell holds it.
            if (boardFeet->size != 0) {
                if (!isNumber[read.size() - 1])
                    return Fail(result, engine::FailureMessage({engine::Failure::Kind::NotANumber,
                                                                engine::Input::Price,
                                                                std::string(fields[*columns.price]),
                                                                {}},
                                                               mode.priceUnit));
                if (const auto failed = engine::CostOfScale(engine::ShownValue(*boardFeet),
                                                            values[read.size() - 1], cost))
                    return Fail(result, engine::FailureMessage(*failed, mode.priceUnit));
            }
        }
    }
    for (std::size_t i = 0; i < result.values.size(); ++i)
        result.texts[i] = result.values[i].text();

    // Beyond a slider's range is calculated, as the window calculates a typed value, and told.
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (isNumber[i] && (values[i] < read[i].minimum || values[i] > read[i].maximum)) {
            result.outside = std::string(engine::Caption(read[i].input, mode.priceUnit)) + " " +
                             engine::QuotedFieldText(fields[read[i].column]) +
                             ", where the window's slider runs from " +
                             engine::NumberToText(read[i].minimum) + " to " +
                             engine::NumberToText(read[i].maximum);
            break;
        }
    }
}

void RowScaler::scale(std::span<const std::string_view> fields, RowResult& result) const {
    result.kind = columns_.kind;
    if (!columns_.mode) return scaleMode(plan_, fields, result);
    const std::optional<engine::Mode> kind = RowMode(columns_, fields);
    result.values.resize(columns_.results.size());
    result.texts.resize(columns_.results.size());
    result.error.clear();
    result.outside.clear();
    if (!kind) return Fail(result, ModeMustBe());
    result.kind = *kind;
    const LoadColumns& own = columns_.modes[static_cast<std::size_t>(*kind)];
    if (!own.unusable.empty())
        return Fail(result, std::string(engine::modeRow(*kind).caption) +
                                " rows cannot be worked out: " + own.unusable + ".");
    scaleMode(modePlans_[static_cast<std::size_t>(*kind)], fields, result);
    result.ownValues.swap(result.values);
    result.values.assign(columns_.results.size(), {});
    for (std::size_t i = 0; i < own.placed.size(); ++i)
        result.values[own.placed[i]] = result.ownValues[i];
    result.texts.resize(columns_.results.size());
    for (std::size_t i = 0; i < result.values.size(); ++i)
        result.texts[i] = result.values[i].text();
}

void ScaleRow(const LoadColumns& columns, const std::vector<std::string>& fields,
              RowResult& result) {
    const std::vector<std::string_view> cells(fields.begin(), fields.end());
    RowScaler(columns).scale(cells, result);
}

} // namespace kerfwise::scale
