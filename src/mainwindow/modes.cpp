// The two wood types, one row each: choosing an option puts the window into its mode.
#include "mainwindow/modes.h"

#include "mainwindow/main_window_layout.h"
#include "toolkit/services.h"

#include <array>
#include <span>
#include <string>

namespace kerfwise {

namespace {

consteval auto control(std::string_view name) {
    return mainControl<toolkit::Control>(name);
}
consteval auto resultBox(std::string_view name) {
    return mainControl<toolkit::TextBox>(name);
}

constexpr auto kSawlogControls = std::to_array(
    {control("diameterCaption"), control("diameterField"), control("diameterSlider"),
     control("formClassCaption"), control("formClassField"), control("formClassSlider"),
     control("doyleCaption"), control("internationalCaption"), control("internationalBox"),
     control("scribnerCaption"), control("scribnerBox")});
constexpr auto kLumberControls = std::to_array(
    {control("thicknessCaption"), control("thicknessField"), control("thicknessSlider"),
     control("widthCaption"), control("widthField"), control("widthSlider"),
     control("actualCaption"), control("costPerPoundCaption"), control("costPerPoundBox")});
constexpr auto kSawlogEmptied =
    std::to_array({resultBox("totalWeightBox"), resultBox("totalCostBox"), resultBox("doyleBox"),
                   resultBox("internationalBox"), resultBox("scribnerBox")});
constexpr auto kLumberEmptied =
    std::to_array({resultBox("totalWeightBox"), resultBox("doyleBox"), resultBox("totalCostBox")});

// Where the species list opens: beside the weight slider, over the window's right part.
constexpr toolkit::Rect kSpeciesListPlace{4632, 216, 0, 1390};

} // namespace

std::span<const MainWindow::ModeRow> MainWindow::modes() {
    static const auto kModes = std::to_array<ModeRow>({
        {.mode = Mode::Sawlog,
         .option = mainControl<toolkit::OptionButton>("sawlogOption"),
         .picture = "Kerfwise1.bmp",
         .priceCaption = "Price/MBF ($)",
         // The price is in dollars per thousand board feet, as its caption says.
         .priceToolTip = "Price per 1000 BF in Dollars",
         .firstResultName = "Doyle",
         .ownControls = kSawlogControls,
         .emptied = kSawlogEmptied,
         .priceUnit = engine::PriceUnit::DollarsPerThousand,
         .calculate = &MainWindow::calculateSawlog,
         .pricesFirstBox = true,
         .offersSpeciesList = true},
        {.mode = Mode::Lumber,
         .option = mainControl<toolkit::OptionButton>("lumberOption"),
         .picture = "Kerfwise2.bmp",
         .priceCaption = "Price/B.F. (¢)",
         .priceToolTip = "Price per BF in Cents",
         .firstResultName = "Actual",
         .ownControls = kLumberControls,
         .emptied = kLumberEmptied,
         .priceUnit = engine::PriceUnit::CentsPerBoardFoot,
         .calculate = &MainWindow::calculateLumber,
         .pricesFirstBox = false,
         .offersSpeciesList = false},
    });
    return kModes;
}

const MainWindow::ModeRow& MainWindow::rowOf(Mode mode) {
    for (const ModeRow& row : modes())
        if (row.mode == mode) return row;
    return modes().front();
}

void MainWindow::onModeChosen(Mode mode) {
    const ModeRow& row = rowOf(mode);
    mode_ = mode;
    ValuePair& price = pairOf(engine::Input::Price);
    price.caption.setCaption(row.priceCaption);
    price.field.setToolTip(row.priceToolTip);
    // A missing or unreadable picture leaves the box empty; nothing else depends on it.
    woodPicture_.loadPicture(toolkit::programFolder() + toolkit::kPathSeparator +
                             std::string(row.picture));
    for (const auto box : row.emptied)
        window_[box].setText("");
    showModeControls(row);
    if (row.offersSpeciesList)
        speciesList_.setPlace(kSpeciesListPlace.left, kSpeciesListPlace.top,
                              kSpeciesListPlace.height);
}

void MainWindow::showModeControls(const ModeRow& shown) {
    for (const ModeRow& other : modes())
        if (other.mode != shown.mode)
            for (const auto control : other.ownControls)
                window_[control].setVisible(false);
    for (const auto control : shown.ownControls)
        window_[control].setVisible(true);
    // A screen reader names the first result box and the price by the captions now shown.
    doyleBox_.setAccessibleName(shown.firstResultName);
    ValuePair& price = pairOf(engine::Input::Price);
    const std::string caption = price.caption.caption();
    price.field.setAccessibleName(caption);
    price.slider.setAccessibleName(caption);
}

} // namespace kerfwise
