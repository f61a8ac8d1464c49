// The three strings the two windows share, empty at start and alive for the whole run.
#pragma once

#include <string>

namespace Module1 {

// The range of the field clicked last, as the digits of its slider's minimum and maximum; the
// Change Value dialog shows them when it loads.
inline std::string strMinValue;
inline std::string strMaxValue;

// A value waiting to be put into a field (empty: nothing waits). The dialog's OK and the
// species list set it; the next input field to get the focus takes it.
inline std::string strNewValue;

} // namespace Module1
