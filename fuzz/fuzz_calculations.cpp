// SawlogScale (the first five texts), LumberTally (all six) and CostOfScale (the first two) on
// texts cut from the input at each "|", judged by the reference model of tests/reference: every
// display text equals the reference's, or both fail, on the same field and its text or on the
// same step too large, told in the reference's words. A display text is also one that TextToNumber
// reads back, the empty text of a zero board-foot count aside.
#include "engine/engine.h"
#include "engine/inputs.h"
#include "engine/modes.h"
#include "fuzz_check.h"
#include "reference/inputs_and_modes.h"
#include "reference/reference.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

namespace engine = kerfwise::engine;
namespace reference = kerfwise::reference;
using kerfwise::fuzz::Require;

std::string_view input; // the whole fuzz input, for the reports

// The field of the engine's failure, in the reference's terms: the one of the same column.
std::optional<reference::Field> FieldOf(const engine::Failure& failure) {
    if (!failure.input) return std::nullopt;
    if (*failure.input == engine::Input::BoardFeet) return reference::Field::BoardFeet;
    const std::string_view column = engine::inputRow(*failure.input).column;
    for (const reference::Input& stated : reference::kInputs)
        if (stated.column == column) return stated.field;
    return std::nullopt;
}

// Whether both succeeded; a failure of either must be the same failure in the other, and the
// engine's message for it in `mode` the words the reference tells it in.
template <typename T>
bool BothSucceeded(const engine::Result<T>& result,
                   const std::optional<reference::Failure>& expected, std::string_view calculation,
                   engine::Mode mode, reference::Mode statedMode) {
    if (!expected) {
        Require(static_cast<bool>(result), "the engine fails where the reference does not",
                {calculation, input, result ? "" : result.error().text + result.error().step});
        return true;
    }
    Require(!result, "the engine succeeds where the reference fails",
            {calculation, input, expected->text, expected->step});
    const engine::Failure& failure = result.error();
    if (expected->kind == reference::Failure::Kind::NotANumber) {
        Require(failure.kind == engine::Failure::Kind::NotANumber &&
                    FieldOf(failure) == expected->field && failure.text == expected->text,
                "the failure names the field and text the reference names",
                {calculation, input, expected->text, failure.text});
    } else {
        Require(failure.kind == engine::Failure::Kind::TooLarge && !failure.input &&
                    failure.step == expected->step,
                "the failure names the step the reference names",
                {calculation, input, expected->step, failure.step});
    }
    const std::string message = engine::FailureMessage(failure, engine::modeRow(mode).priceUnit);
    Require(reference::tellsFailure(message, *expected, statedMode),
            "the failure is told in the reference's words",
            {calculation, input, reference::failureMessage(*expected, statedMode), message});
    return false;
}

void RequireSame(std::string_view shown, const std::string& expected, std::string_view what) {
    Require(shown == expected, what, {input, expected, shown});
    Require(shown.empty() || engine::TextToNumber(shown).has_value(),
            "TextToNumber reads the display text", {input, shown});
}

void CheckSawlogScale(const std::array<std::string_view, 6>& t) {
    using engine::Input;
    using engine::Output;
    const auto result = engine::SawlogScale({{Input::Diameter, t[0]},
                                             {Input::Length, t[1]},
                                             {Input::FormClass, t[2]},
                                             {Input::Weight, t[3]},
                                             {Input::Quantity, t[4]}});
    const auto expected = reference::sawlogScale({t[0], t[1], t[2], t[3], t[4]});
    if (!BothSucceeded(result, expected.failure, "SawlogScale", engine::Mode::Sawlog,
                       reference::Mode::Sawlog))
        return;
    RequireSame((*result)[Output::TotalWeight], expected.totalWeight, "the total weight");
    RequireSame((*result)[Output::Scribner], expected.scribner, "the Scribner board feet");
    RequireSame((*result)[Output::International], expected.international,
                "the International board feet");
    RequireSame((*result)[Output::Doyle], expected.doyle, "the Doyle board feet");
}

void CheckLumberTally(const std::array<std::string_view, 6>& t) {
    using engine::Input;
    using engine::Output;
    const auto result = engine::LumberTally({{Input::Thickness, t[0]},
                                             {Input::Width, t[1]},
                                             {Input::Length, t[2]},
                                             {Input::Weight, t[3]},
                                             {Input::Quantity, t[4]},
                                             {Input::Price, t[5]}});
    const auto expected = reference::lumberTally({t[0], t[1], t[2], t[3], t[4], t[5]});
    if (!BothSucceeded(result, expected.failure, "LumberTally", engine::Mode::Lumber,
                       reference::Mode::Lumber))
        return;
    RequireSame((*result)[Output::TotalWeight], expected.totalWeight, "the total weight");
    RequireSame((*result)[Output::BoardFeet], expected.boardFeet, "the actual board feet");
    RequireSame((*result)[Output::Cost], expected.cost, "the total cost");
    RequireSame((*result)[Output::CostPerPound], expected.costPerLb, "the cost per pound");
}

void CheckCostOfScale(const std::array<std::string_view, 6>& t) {
    const auto result = engine::CostOfScale(t[0], t[1]);
    const auto expected = reference::costOfScale(t[0], t[1]);
    // The board feet of a Sawlog box, priced in dollars a thousand.
    if (!BothSucceeded(result, expected.failure, "CostOfScale", engine::Mode::Sawlog,
                       reference::Mode::Sawlog))
        return;
    RequireSame(*result, expected.cost, "the cost of the box");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    input = std::string_view(reinterpret_cast<const char*>(data), size);
    std::array<std::string_view, 6> texts{};
    std::string_view rest = input;
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        const std::size_t bar = rest.find('|');
        texts[i] = rest.substr(0, bar);
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    }
    texts.back() = rest;

    CheckSawlogScale(texts);
    CheckLumberTally(texts);
    CheckCostOfScale(texts);
    return 0;
}
