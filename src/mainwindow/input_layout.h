#pragma once

#include "toolkit/layout.h"

namespace kerfwise {

// The main window and its 46 controls as they stand when it is created.
const toolkit::WindowLayout& inputLayout();

} // namespace kerfwise
