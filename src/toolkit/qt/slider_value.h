// What a screen reader hears of a slider whose positions are tenths or hundredths of its
// value: the value itself (2.5), its range and its step in the same units, never the count of
// positions (25).
#pragma once

class QScrollBar;

namespace toolkit::qt {

// `bar` stands for a value of its position divided by `perUnit`; 1 leaves Qt's own reading.
// Call it before the bar is first reached through the accessibility interface.
void speakValueInUnits(QScrollBar& bar, int perUnit);

} // namespace toolkit::qt
