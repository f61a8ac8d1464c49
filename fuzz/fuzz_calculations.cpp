// SawlogScale (the first five texts), LumberTally (all six) and CostOfScale (the first two) on
// texts cut from the input at each "|". A failure names the first text that TextToNumber
// refuses, or else a step that could not be counted; a success gives display texts that
// TextToNumber reads and that stand in the relations the calculations promise.
#include "engine/engine.h"
#include "fuzz_check.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

namespace engine = kerfwise::engine;
using engine::Failure;
using engine::Input;
using kerfwise::fuzz::Require;

std::string_view input; // the whole fuzz input, for the reports

struct Field {
    Input input;
    std::string_view text;
};

// The numbers of the fields, or the first field that TextToNumber refuses.
template <std::size_t N> struct Reading {
    std::array<double, N> numbers{};
    const Field* refused = nullptr;
};

template <std::size_t N> Reading<N> ReadAll(const std::array<Field, N>& fields) {
    Reading<N> reading;
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<double> number = engine::TextToNumber(fields[i].text);
        if (!number) {
            reading.refused = &fields[i];
            break;
        }
        reading.numbers[i] = *number;
    }
    return reading;
}

// Whether the calculation gave texts; its failure must be the refused field, or, with every
// field a number, a step too large.
template <typename T, std::size_t N>
bool Succeeded(const engine::Result<T>& result, const Reading<N>& reading) {
    if (reading.refused) {
        Require(!result, "a text that TextToNumber refuses stops the calculation",
                {input, reading.refused->text});
        const Failure& failure = result.error();
        Require(failure.kind == Failure::Kind::NotANumber &&
                    failure.input == reading.refused->input &&
                    failure.text == reading.refused->text,
                "the failure names the first text that TextToNumber refuses",
                {input, reading.refused->text, failure.text});
        return false;
    }
    if (result) return true;
    const Failure& failure = result.error();
    Require(failure.kind == Failure::Kind::TooLarge && !failure.input && !failure.step.empty(),
            "with every text a number, only a step too large fails", {input, failure.step});
    return false;
}

// What a display text shows: TextToNumber reads it, unless it is the empty text that shows a
// zero under "#,###,###" and "###,###", where `emptyIsZero`.
double Shows(std::string_view display, bool emptyIsZero = false) {
    if (emptyIsZero && display.empty()) return 0;
    const std::optional<double> read = engine::TextToNumber(display);
    Require(read.has_value(), "TextToNumber reads the display text", {input, display});
    return *read;
}

// The display shows `value` to within half a unit of its last place, after the rounding of the
// value to 15 significant digits on its way to the display (at most half a unit of the 15th).
void RequireNear(double shown, double value, double halfUnit, std::string_view what,
                 std::string_view display) {
    constexpr double kFifteenDigits = 5e-15 + 4 * DBL_EPSILON;
    Require(std::fabs(shown - value) <= halfUnit * (1 + 1e-9) + kFifteenDigits * std::fabs(value),
            what, {input, display});
}

void CheckSawlogScale(const std::array<std::string_view, 6>& texts) {
    const std::array<Field, 5> fields = {{{Input::Diameter, texts[0]},
                                          {Input::Length, texts[1]},
                                          {Input::FormClass, texts[2]},
                                          {Input::CuFt, texts[3]},
                                          {Input::Quantity, texts[4]}}};
    const auto result = engine::SawlogScale(texts[0], texts[1], texts[2], texts[3], texts[4]);
    const Reading reading = ReadAll(fields);
    if (!Succeeded(result, reading)) return;
    const auto [d, l, f, u, q] = reading.numbers;

    Shows(result->totalWeight);
    Shows(result->doyle, true);
    // The quantity multiplies the count of one log after it has been rounded.
    const std::optional<std::int16_t> scribnerPerLog = engine::ScribnerPerLog(d, l);
    Require(scribnerPerLog.has_value(), "a Scribner total has a count of one log", {input});
    RequireNear(Shows(result->scribner, true), *scribnerPerLog * q, 0.5,
                "Scribner shows the rounded count of one log times the quantity", result->scribner);
    const std::optional<std::int16_t> internationalPerLog = engine::InternationalPerLog(d, l);
    Require(internationalPerLog.has_value(), "an International total has a count of one log",
            {input});
    RequireNear(Shows(result->international, true), *internationalPerLog * q, 0.5,
                "International shows the rounded count of one log times the quantity",
                result->international);
}

void CheckLumberTally(const std::array<std::string_view, 6>& texts) {
    const std::array<Field, 6> fields = {{{Input::Thickness, texts[0]},
                                          {Input::Width, texts[1]},
                                          {Input::Length, texts[2]},
                                          {Input::CuFt, texts[3]},
                                          {Input::Quantity, texts[4]},
                                          {Input::Price, texts[5]}}};
    const auto result =
        engine::LumberTally(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]);
    const Reading reading = ReadAll(fields);
    if (!Succeeded(result, reading)) return;
    const double price = reading.numbers[5];

    // The later results are worked out from the earlier ones as they are shown.
    const double weight = Shows(result->totalWeight);
    const double boardFeet = Shows(result->boardFeet);
    const double cost = Shows(result->cost);
    RequireNear(cost, (price * boardFeet) / 100, 0.005,
                "the cost prices the board feet as shown at cents per board foot", result->cost);
    if (weight == 0) {
        Require(result->costPerLb.empty(), "no cost per pound when the weight shows 0",
                {input, result->costPerLb});
    } else {
        RequireNear(Shows(result->costPerLb), cost / weight, 0.005,
                    "the cost per pound divides the cost shown by the weight shown",
                    result->costPerLb);
    }
}

void CheckCostOfScale(const std::array<std::string_view, 6>& texts) {
    const std::array<Field, 2> fields = {{{Input::BoardFeet, texts[0]}, {Input::Price, texts[1]}}};
    const auto result = engine::CostOfScale(texts[0], texts[1]);
    const Reading reading = ReadAll(fields);
    const bool succeeded = Succeeded(result, reading);
    if (reading.refused) return;

    const double cost = (reading.numbers[0] * reading.numbers[1]) / 1000;
    const bool showable = std::isfinite(cost) && std::fabs(cost) < 999999999999999.0;
    const bool tooLarge = !std::isfinite(cost) || std::fabs(cost) >= 1e15;
    if (!succeeded) {
        Require(!showable, "the cost is too large only when it is infinite, NaN or from 1e15 on",
                {input});
        return;
    }
    Require(!tooLarge, "a cost that is infinite, NaN or from 1e15 on is too large",
            {input, *result});
    RequireNear(Shows(*result), cost, 0.005,
                "the cost is the board feet times the price per thousand", *result);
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
