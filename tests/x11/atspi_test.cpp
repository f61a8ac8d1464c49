// A screen reader's view of the windows on the real accessibility bus: a separate client
// (atspi_reader, through libatspi) reads the Change Value dialog's children by index, with
// their roles and names, on each of 20 openings, the text of a help box, each slider's value in
// its input's units, and the tally window's tables with their rows and totals.
#include "kerfwise_fixture.h"
#include "reference/inputs_and_modes.h"
#include "reference/tally_tables.h"
#include "window_test.h"

#include <QProcess>
#include <string>

using namespace kerfwise::testing;
namespace ref = kerfwise::reference;

namespace {

// What atspi_reader prints for `window` of this program; the event loop runs meanwhile, so that
// the program can answer the client.
QString readOverTheBus(const QString& window) {
    QProcess reader;
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    reader.start(QStringLiteral(KERFWISE_ATSPI_READER), {QStringLiteral("Kerfwise"), window});
    if (!reader.waitForStarted()) return QStringLiteral("(atspi_reader does not start)");
    if (!QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 20000)) {
        reader.kill();
        reader.waitForFinished();
        return QStringLiteral("(atspi_reader hangs)");
    }
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace

class AtspiTest : public WindowTest {
    Q_OBJECT

private slots:
    void dialogChildrenOnEveryOpening() {
        const QString expected = QStringLiteral("children 8\n"
                                                "0\tlabel\tPlease enter a valid number\n"
                                                "1\tframe\t\n"
                                                "2\tlabel\tMinimum\n"
                                                "3\tlabel\tMaximum\n"
                                                "4\tlabel\t4\n"
                                                "5\tlabel\t48\n"
                                                "6\ttext\tValue\ttext: \n"
                                                "7\tpush button\tOK\n");
        Program program;
        for (int n = 0; n < 20; ++n) {
            QVERIFY(program.openChangeDialog("diameterField"));
            const QString seen = readOverTheBus(QStringLiteral("Change Value"));
            QVERIFY2(seen == expected,
                     qPrintable(QStringLiteral("opening %1:\n%2").arg(n + 1).arg(seen)));
            program.dialog()->close();
            QTRY_VERIFY(!program.dialog());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // The help box of F1 on Calculate: its text reaches the bus line by line as shown.
    void helpBoxText() {
        Program program;
        tabTo("calculateButton");
        QString seen;
        const auto box = program.expectBox(
            [] { press(Qt::Key_F1); },
            [&](QMessageBox& shown) { seen = readOverTheBus(shown.windowTitle()); });
        QVERIFY(box);
        const QString title = box->title;
        const QString shown = box->text;
        QVERIFY(title.startsWith(QLatin1String("KERFWISE!: ")));
        QVERIFY(shown.contains(u'\n'));
        QString escaped = shown;
        escaped.replace(QLatin1String("\n"), QLatin1String("\\n"));
        QVERIFY2(seen.contains(QStringLiteral("\tlabel\t") + escaped + QLatin1Char('\n')),
                 qPrintable(seen));
        QVERIFY2(seen.startsWith(QStringLiteral("children 3\n")), qPrintable(seen));
    }

    // Each slider of the mode shown is read as its input's value, its range and its step in the
    // input's units (a slider in tenths at position 25 is 2.5, from 0 to 3 by 0.1), never as its
    // count of positions; after a move, as its new value.
    void slidersAreReadInTheirInputsUnits() {
        Program program;
        for (const ref::ModeStatement& mode : ref::kModes) {
            click(program.widget(mode.option.data()));
            QString seen = readOverTheBus(QStringLiteral("Kerfwise!"));
            for (const ref::Field field : mode.inputs) {
                const ref::Input& input = ref::inputOf(field);
                const double perUnit = input.perUnit;
                const QString line =
                    QStringLiteral("\tscroll bar\t%1\tvalue: %2 from %3 to %4 by %5\n")
                        .arg(QString::fromUtf8(ref::captionOf(field, mode.mode)))
                        .arg(input.start / perUnit)
                        .arg(input.min / perUnit)
                        .arg(input.max / perUnit)
                        .arg(1 / perUnit);
                QVERIFY2(seen.contains(line), qPrintable(line + QStringLiteral(" in\n") + seen));
            }
        }
        // The first input of the mode shown, one step right of its start, is read one step on.
        const ref::Input& first = ref::inputOf(ref::kModes.back().inputs[0]);
        tabTo((std::string(first.name) + "Slider").c_str());
        press(Qt::Key_Right);
        const QString moved =
            QStringLiteral("\tvalue: %1 from").arg((first.start + 1.0) / first.perUnit);
        const QString seen = readOverTheBus(QStringLiteral("Kerfwise!"));
        QVERIFY2(seen.contains(moved), qPrintable(moved + QStringLiteral(" in\n") + seen));
    }

    // Each table of the tally window by its name, its column headers as captioned, each line's
    // cells and the total row, as a screen reader reads them off the bus.
    void tallyTablesAndTheirTotals() {
        Program program;
        click(program.widget("calculateButton"));
        selectAllAndType(program.widget("tagField"), QStringLiteral("log 1"));
        click(program.widget("addToTallyButton"));
        click(program.widget("lumberOption"));
        click(program.widget("calculateButton"));
        click(program.widget("addToTallyButton"));
        program.tally().show();
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        const QString seen = readOverTheBus(QStringLiteral("Kerfwise! Tally *"));
        // A column's unit stands on a line of its own under its caption, but is read on one
        // line with it, as a name.
        const auto table = [](ref::Mode mode, int rows) {
            const auto columns = ref::windowColumns(mode);
            QStringList captions;
            for (const std::string& caption : ref::captionsOf(columns))
                captions << QString::fromStdString(caption);
            return QStringLiteral("\ttable\t%1 lines of the tally\ttable %2x%3\n\tcolumns: %4\n")
                .arg(QString::fromStdString(std::string(ref::modeOf(mode).caption)))
                .arg(rows)
                .arg(columns.size())
                .arg(captions.join(QStringLiteral(" | ")));
        };
        const auto row = [](int at, const std::vector<std::string>& cells) {
            QStringList texts;
            for (const std::string& cell : cells)
                texts << QString::fromStdString(cell);
            return QStringLiteral("\trow %1: %2\n").arg(at).arg(texts.join(QStringLiteral(" | ")));
        };
        const auto sawlog = ref::windowColumns(ref::Mode::Sawlog);
        const auto lumber = ref::windowColumns(ref::Mode::Lumber);
        const QStringList expected{
            table(ref::Mode::Sawlog, 2) +
                row(0, ref::rowOf(sawlog, {ref::Mode::Sawlog, "log 1", {}, {}})) +
                row(1, ref::totalRow(sawlog, "total (1 row)",
                                     {{"total_weight", "3,303"},
                                      {"doyle", "400"},
                                      {"international", "425"},
                                      {"scribner", "400"}})),
            table(ref::Mode::Lumber, 2),
            row(1, ref::totalRow(lumber, "total (1 row)",
                                 {{"total_weight", "36"},
                                  {"board_feet", "10.67"},
                                  {"cost", "21.34"},
                                  {"cost_per_lb", ".59"}})),
        };
        for (const QString& part : expected)
            QVERIFY2(seen.contains(part), qPrintable(seen));
    }
};

QTEST_MAIN(AtspiTest)
#include "atspi_test.moc"
