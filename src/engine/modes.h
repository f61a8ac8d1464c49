// The modes, their results and their price units, one row each. The window, the failure
// messages and kerfwise-scale loop over these rows; adding a mode is one row here and its
// calculation.
#pragma once

#include "engine.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace kerfwise::engine {

// A result, as the window shows it and kerfwise-scale writes it.
struct OutputRow {
    Output id;
    std::string_view caption; // the label over its box, and its box's accessible name
    std::string_view column;  // kerfwise-scale's column
    std::string_view pattern; // the display pattern of its texts
    std::string_view step;    // how "Too large to calculate: ..." names it
    bool boardFeet = false;   // a count of board feet, which a mode may price per thousand
};

// clang-format off
inline constexpr auto kOutputRows = std::to_array<OutputRow>({
    {Output::TotalWeight, "Total Weight", "total_weight", kWeightPattern, "total weight"},
    {Output::Doyle, "Doyle", "doyle", kBoardFeetPattern, "Doyle board feet", true},
    {Output::International, "International", "international", kBoardFeetPattern, "International board feet", true},
    {Output::Scribner, "Scribner", "scribner", kScribnerPattern, "Scribner board feet", true},
    {Output::BoardFeet, "Actual", "board_feet", kLumberBoardFeetPattern, "board feet", true},
    {Output::Cost, "Total Cost", "cost", kMoneyPattern, "total cost"},
    {Output::CostPerPound, "Cost/Lb.", "cost_per_lb", kMoneyPattern, "cost per pound"},
});
// clang-format on

namespace detail {
// Rows that are looked up by their id stand in the order of their enumeration.
template <typename Rows> consteval bool InIdOrder(const Rows& rows, auto idOf) {
    for (std::size_t at = 0; at < rows.size(); ++at)
        if (static_cast<std::size_t>(idOf(rows[at])) != at) return false;
    return true;
}
} // namespace detail

static_assert(kOutputRows.size() == kOutputCount &&
                  detail::InIdOrder(kOutputRows, [](const OutputRow& r) { return r.id; }),
              "one output row for each result, in the order of Output");

constexpr const OutputRow& outputRow(Output id) {
    return kOutputRows[static_cast<std::size_t>(id)];
}

// The unit of the price field, which its caption and tooltip name.
struct PriceUnitRow {
    PriceUnit unit;
    std::string_view caption;
    std::string_view toolTip;
};

inline constexpr auto kPriceUnitRows = std::to_array<PriceUnitRow>({
    {PriceUnit::DollarsPerThousand, "Price/MBF ($)", "Price per 1000 BF in Dollars"},
    {PriceUnit::CentsPerBoardFoot, "Price/B.F. (\u00a2)", "Price per BF in Cents"},
});

static_assert(detail::InIdOrder(kPriceUnitRows, [](const PriceUnitRow& r) { return r.unit; }),
              "the price unit rows in the order of PriceUnit");

constexpr const PriceUnitRow& priceUnitRow(PriceUnit unit) {
    return kPriceUnitRows[static_cast<std::size_t>(unit)];
}

struct ModeRow {
    Mode mode;
    std::string_view caption; // of the option that chooses it
    std::string_view command; // kerfwise-scale's first argument
    // What it works out, in the words of kerfwise's help: "the weight ... of sawn lumber".
    std::string_view gives;
    // What it does, for the documents (the README, the manual page, the metainfo), to follow
    // its caption: "from the small-end diameter, ... it gives ...".
    std::string_view about;
    // What its calculation reads, in the order it reads them: the first that is not a number
    // is the one a failure names.
    std::span<const Input> inputs;
    // What its calculation gives, in the order kerfwise-scale writes them.
    std::span<const Output> results;
    std::optional<PriceUnit> priceUnit; // none for a mode that reads no price
    // The board-foot results are priced one at a time, at the price per thousand, giving Cost
    // (the window: a mouse-up on a box; kerfwise-scale: a rule column).
    bool pricesBoardFeet;
    std::string_view picture; // a picture file beside the program
    Result<OutputTexts> (*calculate)(const InputTexts& texts);
    // The same on the numbers of the inputs, which kerfwise-scale reads from its cells.
    std::optional<Failure> (*calculateNumbers)(const InputNumbers& numbers, OutputValues& shown);
    // How kerfwise-scale works out its results, where more than the formulas: for its manual
    // page.
    std::string_view loadNote = {};
};

namespace mode_lists {
inline constexpr std::array kSawlogInputs{Input::Diameter, Input::Length, Input::FormClass,
                                          Input::Weight, Input::Quantity};
inline constexpr std::array kSawlogResults{Output::TotalWeight, Output::Doyle,
                                           Output::International, Output::Scribner};
inline constexpr std::array kLumberInputs{Input::Thickness, Input::Width,    Input::Length,
                                          Input::Weight,    Input::Quantity, Input::Price};
inline constexpr std::array kLumberResults{Output::TotalWeight, Output::BoardFeet, Output::Cost,
                                           Output::CostPerPound};
} // namespace mode_lists

inline constexpr auto kModeRows = std::to_array<ModeRow>({
    {.mode = Mode::Sawlog,
     .caption = "Sawlog",
     .command = "sawlog",
     .gives = "the green weight and the board feet of sawlogs by the Doyle, International "
              "1/4-inch and Scribner Decimal C rules",
     .about = "from the small-end diameter, length, form class, weight per cubic foot and "
              "number of logs it gives the batch's green weight and its board feet by three log "
              "rules: Doyle, International 1/4-inch and Scribner Decimal C. Releasing the mouse "
              "over a rule's box prices it at the price per thousand board feet.",
     .inputs = mode_lists::kSawlogInputs,
     .results = mode_lists::kSawlogResults,
     .priceUnit = PriceUnit::DollarsPerThousand,
     .pricesBoardFeet = true,
     .picture = "Kerfwise1.bmp",
     .calculate = &SawlogScale,
     .calculateNumbers = &SawlogScale},
    {.mode = Mode::Lumber,
     .caption = "Lumber",
     .command = "lumber",
     .gives = "the weight, board feet and cost of sawn lumber",
     .about = "from the thickness, width, length, number of boards, weight per cubic foot and a "
              "price in cents per board foot it gives the total weight, the actual board feet, "
              "the total cost and the cost per pound.",
     .inputs = mode_lists::kLumberInputs,
     .results = mode_lists::kLumberResults,
     .priceUnit = PriceUnit::CentsPerBoardFoot,
     .pricesBoardFeet = false,
     .picture = "Kerfwise2.bmp",
     .calculate = &LumberTally,
     .calculateNumbers = &LumberTally,
     .loadNote = "The cost is worked out from the board feet as shown and the cost per pound from "
                 "the cost and weight as shown, and a weight that shows 0 leaves the cost per "
                 "pound empty."},
});

static_assert(kModeRows.size() == kModeCount &&
                  detail::InIdOrder(kModeRows, [](const ModeRow& r) { return r.mode; }),
              "one row for each mode, in the order of Mode");

namespace detail {
consteval bool EveryModeSaysWhatItGives() {
    for (const auto& row : kModeRows)
        if (row.gives.empty() || row.about.empty()) return false;
    return true;
}
} // namespace detail
static_assert(detail::EveryModeSaysWhatItGives(),
              "every mode row says what it gives, for kerfwise's help (.gives), and what it "
              "does, for the documents (.about)");

constexpr std::span<const ModeRow> modeRows() {
    return kModeRows;
}

constexpr const ModeRow& modeRow(Mode mode) {
    return kModeRows[static_cast<std::size_t>(mode)];
}

} // namespace kerfwise::engine
