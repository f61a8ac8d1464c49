// The base of the window tests: every test function starts as initWindowTest() sets it up.
#pragma once

#include "kerfwise_fixture.h"

#include <QObject>

namespace kerfwise::testing {

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { initWindowTest(); }
};

} // namespace kerfwise::testing
