// Where the main window shows each result: its box and the caption over the box. Two results of
// different modes may share a box (Doyle board feet and the actual board feet of boards).
#pragma once

#include "engine/modes.h"
#include "mainwindow/main_window_layout.h"

#include <array>

namespace kerfwise {

struct ResultPlace {
    engine::Output output;
    toolkit::Handle<toolkit::TextBox> box;
    toolkit::Handle<toolkit::Label> caption;
};

consteval ResultPlace place(engine::Output output, std::string_view box, std::string_view caption) {
    return {output, mainControl<toolkit::TextBox>(box), mainControl<toolkit::Label>(caption)};
}

// In the order of engine::Output.
// clang-format off
inline constexpr auto kResultPlaces = std::to_array<ResultPlace>({
    place(engine::Output::TotalWeight, "totalWeightBox", "totalWeightCaption"),
    place(engine::Output::Doyle, "boardFeetBox", "doyleCaption"),
    place(engine::Output::International, "internationalBox", "internationalCaption"),
    place(engine::Output::Scribner, "scribnerBox", "scribnerCaption"),
    place(engine::Output::BoardFeet, "boardFeetBox", "actualCaption"),
    place(engine::Output::Cost, "totalCostBox", "totalCostCaption"),
    place(engine::Output::CostPerPound, "costPerPoundBox", "costPerPoundCaption"),
});
// clang-format on
static_assert(kResultPlaces.size() == engine::kOutputCount &&
                  engine::detail::InIdOrder(kResultPlaces,
                                            [](const ResultPlace& r) { return r.output; }),
              "one place for each result, in the order of Output");

constexpr const ResultPlace& resultPlace(engine::Output output) {
    return kResultPlaces[static_cast<std::size_t>(output)];
}

} // namespace kerfwise
