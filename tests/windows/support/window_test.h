// The base of the window tests: every test function starts as initWindowTest() sets it up.
#pragma once

#include "kerfwise_fixture.h"

#include <QObject>
#include <QTest>

namespace kerfwise::testing {

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { initWindowTest(); }
};

// A test's data rows for the two ways it is done: a bool column `column`, false in the row
// `whenFalse` and true in the row `whenTrue`.
inline void addTwoWays(const char* column, const char* whenFalse, const char* whenTrue) {
    QTest::addColumn<bool>(column);
    QTest::newRow(whenFalse) << false;
    QTest::newRow(whenTrue) << true;
}

} // namespace kerfwise::testing
