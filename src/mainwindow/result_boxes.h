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

// In the order of engine::Output.
inline constexpr auto kResultPlaces = std::to_array<ResultPlace>({
    {engine::Output::TotalWeight, mainControl<toolkit::TextBox>("totalWeightBox"),
     mainControl<toolkit::Label>("totalWeightCaption")},
    {engine::Output::Doyle, mainControl<toolkit::TextBox>("boardFeetBox"),
     mainControl<toolkit::Label>("doyleCaption")},
    {engine::Output::International, mainControl<toolkit::TextBox>("internationalBox"),
     mainControl<toolkit::Label>("internationalCaption")},
    {engine::Output::Scribner, mainControl<toolkit::TextBox>("scribnerBox"),
     mainControl<toolkit::Label>("scribnerCaption")},
    {engine::Output::BoardFeet, mainControl<toolkit::TextBox>("boardFeetBox"),
     mainControl<toolkit::Label>("actualCaption")},
    {engine::Output::Cost, mainControl<toolkit::TextBox>("totalCostBox"),
     mainControl<toolkit::Label>("totalCostCaption")},
    {engine::Output::CostPerPound, mainControl<toolkit::TextBox>("costPerPoundBox"),
     mainControl<toolkit::Label>("costPerPoundCaption")},
});
static_assert(kResultPlaces.size() == engine::kOutputCount &&
                  engine::detail::InIdOrder(kResultPlaces,
                                            [](const ResultPlace& r) { return r.output; }),
              "one place for each result, in the order of Output");

constexpr const ResultPlace& resultPlace(engine::Output output) {
    return kResultPlaces[static_cast<std::size_t>(output)];
}

} // namespace kerfwise
