// What the program (and its window tests) set on Qt's application before the first window.
#pragma once

class QApplication;

namespace toolkit::qt {

// One look on every desktop (Fusion), and the program ends when its last window closes.
void configureApplication(QApplication& app);

} // namespace toolkit::qt
