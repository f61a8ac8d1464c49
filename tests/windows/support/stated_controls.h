// The window's controls for a row of the reference statement: the input "diameter" has the
// controls diameterField, diameterSlider and diameterCaption.
#pragma once

#include "kerfwise_fixture.h"
#include "reference/inputs_and_modes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTest>
#include <string>

namespace kerfwise::testing {

namespace reference = kerfwise::reference;

inline QByteArray fieldOf(const reference::Input& input) {
    return QByteArray(input.name.data(), static_cast<qsizetype>(input.name.size())) + "Field";
}
inline QByteArray sliderOf(const reference::Input& input) {
    return QByteArray(input.name.data(), static_cast<qsizetype>(input.name.size())) + "Slider";
}
inline QByteArray captionOf(const reference::Input& input) {
    return QByteArray(input.name.data(), static_cast<qsizetype>(input.name.size())) + "Caption";
}
inline QString qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
// The caption a user reads for an input in a mode (the price's is the mode's).
inline QString shownCaption(const reference::Input& input, reference::Mode mode) {
    return qstring(reference::captionOf(input.field, mode));
}

// A test's data rows, one per mode, in a column "mode" of indices into reference::kModes;
// modeRow() gives a row's mode back.
inline void addModeRows() {
    QTest::addColumn<int>("mode");
    for (std::size_t m = 0; m < reference::kModes.size(); ++m)
        QTest::newRow(reference::kModes[m].caption.data()) << static_cast<int>(m);
}
inline const reference::ModeStatement& modeRow(int mode) {
    return reference::kModes[static_cast<std::size_t>(mode)];
}
// Chooses a mode by clicking its option.
inline void chooseMode(Program& program, const reference::ModeStatement& mode) {
    click(program.widget(std::string(mode.option).c_str()));
}
// Chooses the mode of the current data row (its column "mode", as addModeRows() makes it) and
// gives it back.
inline const reference::ModeStatement& chooseModeOfRow(Program& program) {
    QFETCH(int, mode);
    chooseMode(program, modeRow(mode));
    return modeRow(mode);
}

// The controls Tab reaches in a mode, in order: the options, the sliders, the result boxes, the
// buttons and the picture, the fields, the cost per pound and, last, the row of the tally; the
// inputs the mode shows in the order a reader meets them, the result boxes of its results and the
// total cost.
inline QStringList tabStops(const reference::ModeStatement& mode) {
    QStringList stops;
    auto shows = [&mode](std::string_view box) { return reference::showsBox(mode, box); };
    for (const reference::ModeStatement& option : reference::kModes)
        stops << qstring(option.option);
    for (const reference::Field field : reference::kReadingOrder)
        if (reference::shownIn(field, mode.mode))
            stops << QString::fromLatin1(sliderOf(reference::inputOf(field)));
    for (const std::string_view box :
         {"boardFeetBox", "internationalBox", "scribnerBox", "totalWeightBox", "totalCostBox"})
        if (shows(box)) stops << qstring(box);
    stops << QStringLiteral("calculateButton") << QStringLiteral("exitButton")
          << QStringLiteral("woodPicture");
    for (const reference::Field field : reference::kReadingOrder)
        if (reference::shownIn(field, mode.mode))
            stops << QString::fromLatin1(fieldOf(reference::inputOf(field)));
    if (shows("costPerPoundBox")) stops << QStringLiteral("costPerPoundBox");
    stops << QStringLiteral("tagField") << QStringLiteral("addToTallyButton")
          << QStringLiteral("showTallyButton");
    return stops;
}

} // namespace kerfwise::testing
