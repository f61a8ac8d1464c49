// The window's controls for a row of the reference statement: the input "diameter" has the
// controls diameterField, diameterSlider and diameterCaption.
#pragma once

#include "reference/inputs_and_modes.h"

#include <QByteArray>
#include <QString>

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

} // namespace kerfwise::testing
