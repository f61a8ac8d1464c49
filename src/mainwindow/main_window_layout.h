// The main window's layout as data, one row per control in the order they are created.
#pragma once

#include "toolkit/handle.h"
#include "toolkit/layout.h"

#include <array>
#include <string_view>

namespace kerfwise {
namespace main_window_layout {

using toolkit::ControlRow;
using toolkit::kBold;
using toolkit::Kind;

inline constexpr toolkit::Font kListFont{"Times New Roman", 7.8, false};
// The widest value a user types into a field: five characters, all digits.
inline constexpr std::string_view kTyped = "99999";
inline constexpr std::string_view kClickForCost = "Click one of these 3 boxes to figure Total Cost";

// clang-format off
inline constexpr auto kControls = std::to_array<ControlRow>({
    {.kind = Kind::TextBox, .name = "costPerPoundBox", .place = {2664, 3600, 636, 288}, .text = "", .accessibleName = "Cost/Lb.", .widestText = "24.00", .readOnly = true},
    {.kind = Kind::ListBox, .name = "speciesList", .place = {3480, 3984, 2076, 228}, .text = "", .font = kListFont, .visible = false, .accessibleName = "Weights of species", .sorted = true},
    {.kind = Kind::TextBox, .name = "totalCostBox", .place = {4608, 3600, 1116, 288}, .text = "", .font = kBold, .accessibleName = "Total Cost", .widestText = "2,160,000.00", .readOnly = true},
    {.kind = Kind::Slider, .name = "priceSlider", .place = {2760, 2616, 1644, 276}, .text = "", .accessibleName = "Price/MBF ($)", .range = {25, 2000, 25, 200}},
    {.kind = Kind::TextBox, .name = "priceField", .place = {2184, 2616, 492, 288}, .text = "200\r\n", .accessibleName = "Price/MBF ($)", .widestText = kTyped},
    {.kind = Kind::TextBox, .name = "scribnerBox", .place = {2208, 3600, 828, 288}, .text = "", .font = kBold, .toolTip = kClickForCost, .accessibleName = "Scribner", .widestText = "107,500", .readOnly = true},
    {.kind = Kind::TextBox, .name = "internationalBox", .place = {1248, 3600, 828, 288}, .text = "", .font = kBold, .toolTip = kClickForCost, .accessibleName = "International", .widestText = "110,425", .readOnly = true},
    {.kind = Kind::TextBox, .name = "quantityField", .place = {288, 1968, 300, 288}, .text = "1", .accessibleName = "Quantity (Ea.)", .widestText = kTyped},
    {.kind = Kind::TextBox, .name = "formClassField", .place = {2256, 1968, 420, 288}, .text = "78", .toolTip = "Accounts for taper (100 = no taper)", .accessibleName = "Form Class", .widestText = kTyped},
    {.kind = Kind::Slider, .name = "quantitySlider", .place = {672, 1968, 1356, 276}, .text = "", .accessibleName = "Quantity (Ea.)", .range = {1, 25, 2, 1}},
    {.kind = Kind::Slider, .name = "formClassSlider", .place = {2736, 1968, 1668, 276}, .text = "", .accessibleName = "Form Class", .range = {66, 100, 4, 78}},
    {.kind = Kind::PictureBox, .name = "woodPicture", .place = {2256, 216, 2160, 1392}, .text = "", .accessibleName = "Picture of the wood type"},
    {.kind = Kind::TextBox, .name = "lengthField", .place = {4632, 2616, 300, 288}, .text = "16", .toolTip = "You can enter numbers by clicking here", .accessibleName = "Length (Feet)", .widestText = kTyped},
    {.kind = Kind::TextBox, .name = "widthField", .place = {4632, 1128, 300, 288}, .text = "4", .toolTip = "Adjacent side of the rectangle", .visible = false, .accessibleName = "Width (Inches)", .widestText = kTyped},
    {.kind = Kind::TextBox, .name = "diameterField", .place = {4632, 1968, 300, 288}, .text = "24", .toolTip = "Average diameter of small end inside bark", .accessibleName = "Diameter (Inches)", .widestText = kTyped},
    {.kind = Kind::TextBox, .name = "thicknessField", .place = {4632, 432, 300, 288}, .text = "2\r\n", .toolTip = "One side of the rectangle", .visible = false, .accessibleName = "Thickness (Inches)", .widestText = kTyped},
    {.kind = Kind::TextBox, .name = "weightField", .place = {288, 2616, 300, 288}, .text = "40", .toolTip = "Average weight of green timber", .accessibleName = "Weight/C.F. (Lbs.)", .widestText = kTyped},
    {.kind = Kind::Slider, .name = "lengthSlider", .place = {5016, 2616, 1764, 276}, .text = "", .accessibleName = "Length (Feet)", .range = {1, 40, 2, 16}},
    {.kind = Kind::Slider, .name = "widthSlider", .place = {5016, 1128, 1764, 276}, .text = "", .visible = false, .accessibleName = "Width (Inches)", .range = {2, 36, 4, 4}},
    {.kind = Kind::Slider, .name = "diameterSlider", .place = {5016, 1968, 1764, 276}, .text = "", .accessibleName = "Diameter (Inches)", .range = {4, 48, 4, 24}},
    {.kind = Kind::Slider, .name = "thicknessSlider", .place = {5016, 432, 1764, 276}, .text = "", .visible = false, .accessibleName = "Thickness (Inches)", .range = {1, 36, 4, 2}},
    {.kind = Kind::Slider, .name = "weightSlider", .place = {672, 2616, 1356, 276}, .text = "", .accessibleName = "Weight/C.F. (Lbs.)", .range = {10, 75, 5, 40}},
    {.kind = Kind::TextBox, .name = "doyleBox", .place = {288, 3600, 828, 288}, .text = "", .font = kBold, .accessibleName = "Doyle", .widestText = "121,000", .readOnly = true},
    {.kind = Kind::TextBox, .name = "totalWeightBox", .place = {3480, 3600, 924, 288}, .text = "", .font = kBold, .accessibleName = "Total Weight", .widestText = "2,162,534", .readOnly = true},
    {.kind = Kind::OptionButton, .name = "lumberOption", .place = {768, 1008, 900, 276}, .text = "Lumber"},
    {.kind = Kind::OptionButton, .name = "sawlogOption", .place = {768, 600, 876, 228}, .text = "Sawlog", .selected = true},
    {.kind = Kind::Frame, .name = "woodTypeFrame", .place = {288, 120, 1740, 1476}, .text = "Type of Wood"},
    {.kind = Kind::Button, .name = "calculateButton", .place = {5952, 3288, 828, 348}, .text = "&Calculate", .toolTip = "For Help, press here, then F1 or F12"},
    {.kind = Kind::Button, .name = "exitButton", .place = {5952, 3744, 828, 348}, .text = "E&xit", .toolTip = "Close Kerfwise!"},
    {.kind = Kind::Label, .name = "costPerPoundCaption", .place = {2688, 3384, 744, 228}, .text = "Cost/Lb."},
    {.kind = Kind::Label, .name = "totalCostCaption", .place = {4590, 3390, 975, 180}, .text = "Total Cost"},
    {.kind = Kind::Label, .name = "priceCaption", .place = {2784, 2376, 1020, 204}, .text = "Price/MBF ($)"},
    {.kind = Kind::Label, .name = "scribnerCaption", .place = {2325, 3885, 810, 180}, .text = "Scribner"},
    {.kind = Kind::Label, .name = "internationalCaption", .place = {1248, 3888, 948, 180}, .text = "International"},
    {.kind = Kind::Label, .name = "quantityCaption", .place = {690, 1728, 1140, 225}, .text = "Quantity (Ea.)"},
    {.kind = Kind::Label, .name = "formClassCaption", .place = {2760, 1728, 972, 204}, .text = "Form Class"},
    {.kind = Kind::Line, .name = "dividerLine", .place = {288, 3168, 6480, 0}, .text = ""},
    {.kind = Kind::Label, .name = "doyleCaption", .place = {528, 3888, 588, 204}, .text = "Doyle"},
    {.kind = Kind::Label, .name = "actualCaption", .place = {432, 3888, 852, 228}, .text = "Actual"},
    {.kind = Kind::Label, .name = "thicknessCaption", .place = {5040, 192, 1500, 204}, .text = "Thickness (Inches)", .visible = false},
    {.kind = Kind::Label, .name = "widthCaption", .place = {5088, 888, 1212, 204}, .text = "Width (Inches)", .visible = false},
    {.kind = Kind::Label, .name = "boardFeetCaption", .place = {312, 3384, 948, 204}, .text = "Board Feet"},
    {.kind = Kind::Label, .name = "totalWeightCaption", .place = {3480, 3390, 1050, 225}, .text = "Total Weight"},
    {.kind = Kind::Label, .name = "weightCaption", .place = {720, 2376, 1404, 228}, .text = "Weight/C.F. (Lbs.)"},
    {.kind = Kind::Label, .name = "lengthCaption", .place = {5040, 2376, 1188, 252}, .text = "Length (Feet)"},
    {.kind = Kind::Label, .name = "diameterCaption", .place = {5040, 1728, 1476, 228}, .text = "Diameter (Inches)"},
});
// clang-format on

// Sliders first, then the result boxes, the two buttons and, last, the input fields.
inline constexpr auto kFocusOrder = std::to_array<std::string_view>({
    "sawlogOption",    "lumberOption",     "thicknessSlider", "widthSlider",    "quantitySlider",
    "formClassSlider", "diameterSlider",   "weightSlider",    "priceSlider",    "lengthSlider",
    "doyleBox",        "internationalBox", "scribnerBox",     "totalWeightBox", "totalCostBox",
    "calculateButton", "exitButton",       "woodPicture",     "thicknessField", "widthField",
    "quantityField",   "formClassField",   "diameterField",   "weightField",    "priceField",
    "lengthField",     "speciesList",      "costPerPoundBox",
});

inline constexpr toolkit::WindowLayout kLayout{
    .name = "mainWindow",
    .caption = "Kerfwise!",
    .clientWidth = 7164,
    .clientHeight = 4584,
    .controls = kControls,
    .focusOrder = kFocusOrder,
};

} // namespace main_window_layout

// The main window and its controls as they stand when it is created.
inline const toolkit::WindowLayout& mainWindowLayout() {
    return main_window_layout::kLayout;
}

// A control of the main window, checked when the program is compiled.
template <typename T> consteval toolkit::Handle<T> mainControl(std::string_view name) {
    return toolkit::handleOf<T>(main_window_layout::kControls, name);
}

} // namespace kerfwise
