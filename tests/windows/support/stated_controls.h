// The window's controls for a row of the reference statement: the input "diameter" has the
// controls diameterField, diameterSlider and diameterCaption.
#pragma once

#include "kerfwise_fixture.h"
#include "reference/inputs_and_modes.h"

#include <QByteArray>
#include <QString>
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

} // namespace kerfwise::testing
