// Adding a line to a tally of 10,000 lines and repainting its table, against a plain QTableView
// over a QStandardItemModel of as many rows and columns doing the same, in the same run: the
// two are timed in turn, add after add, and the medians compared. The tally's side is the
// program's own: its lines, the mode's table model with its total row worked out afresh, and
// the toolkit's table control on its QTableView. Exits 1 when the ratio is above 1.5.
//
// Usage: tally_window_bench [LINES] [ADDS]   (10,000 and 300 by default; offscreen unless told)
#include "engine/modes.h"
#include "tallywindow/mode_table.h"
#include "tallywindow/tally_lines.h"
#include "toolkit/controls.h"
#include "toolkit/window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using kerfwise::engine::Input;
using kerfwise::engine::Mode;
using kerfwise::engine::Output;

namespace {

constexpr double kGoal = 1.5;

// clang-format off
const auto kTableRow = std::to_array<toolkit::ControlRow>({
    {.kind = toolkit::Kind::Table, .name = "sawlogTable", .place = {0, 0, 12000, 6000}, .text = ""},
});
// clang-format on
const toolkit::WindowLayout kLayout{.name = "benchWindow",
                                    .caption = "tally_window_bench",
                                    .clientWidth = 12000,
                                    .clientHeight = 6000,
                                    .controls = kTableRow,
                                    .focusOrder = {}};

kerfwise::tally::Line lineNumbered(int n) {
    kerfwise::tally::Line line;
    line.mode = Mode::Sawlog;
    line.tag = "log " + std::to_string(n);
    line.input(Input::Diameter) = std::to_string(8 + n % 30);
    line.input(Input::Length) = "16";
    line.input(Input::FormClass) = "78";
    line.input(Input::Weight) = "40";
    line.input(Input::Quantity) = "1";
    line.results[Output::TotalWeight] = "3,303";
    line.results[Output::Doyle] = "400";
    line.results[Output::International] = "425";
    line.results[Output::Scribner] = "400";
    return line;
}

// The same texts as the plain model's row.
QList<QStandardItem*> itemsOf(const kerfwise::tally::Line& line, int columns) {
    QList<QStandardItem*> items;
    const std::array<std::string, 5> results{
        line.tag, line.results[Output::TotalWeight], line.results[Output::Doyle],
        line.results[Output::International], line.results[Output::Scribner]};
    for (int c = 0; c < columns; ++c)
        items << new QStandardItem(
            QString::fromStdString(c < 5 ? results[static_cast<std::size_t>(c)] : std::string()));
    return items;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int lines = argc > 1 ? std::atoi(argv[1]) : 10'000;
    const int adds = argc > 2 ? std::atoi(argv[2]) : 300;
    if (lines < 1 || adds < 1) {
        std::fprintf(stderr, "usage: tally_window_bench [LINES] [ADDS]\n");
        return 2;
    }
    QApplication app(argc, argv);

    // The program's side.
    kerfwise::TallyLines tally;
    kerfwise::ModeTable model(tally, Mode::Sawlog);
    tally.onChange = [&model](kerfwise::TallyLines::Change change, std::size_t) {
        if (change == kerfwise::TallyLines::Change::Added)
            model.lineAdded();
        else
            model.reload();
    };
    std::vector<kerfwise::tally::Line> start;
    for (int n = 0; n < lines; ++n)
        start.push_back(lineNumbered(n));
    tally.replace(start, {}, false);
    toolkit::Window window(kLayout);
    window.onLoad = [&] { window.table("sawlogTable").setModel(&model); };
    window.show();
    QTableView* oursView = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("benchWindow"))
            oursView = top->findChild<QTableView*>();

    // The plain one.
    QStandardItemModel plain;
    plain.setColumnCount(model.columnCount());
    for (int n = 0; n < lines; ++n)
        plain.appendRow(itemsOf(start[static_cast<std::size_t>(n)], model.columnCount()));
    QTableView plainView;
    plainView.setModel(&plain);
    plainView.resize(800, 400);
    plainView.show();
    QApplication::processEvents();
    if (!oursView) {
        std::fprintf(stderr, "tally_window_bench: the tally's table did not show\n");
        return 2;
    }

    std::vector<double> oursTimes, plainTimes;
    QElapsedTimer clock;
    for (int n = 0; n < adds; ++n) {
        const kerfwise::tally::Line line = lineNumbered(lines + n);
        clock.start();
        tally.add(line);
        oursView->scrollToBottom();
        oursView->viewport()->repaint();
        oursTimes.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);

        clock.start();
        plain.appendRow(itemsOf(line, model.columnCount()));
        plainView.scrollToBottom();
        plainView.viewport()->repaint();
        plainTimes.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    const double oursMedian = median(oursTimes), plainMedian = median(plainTimes);
    const double ratio = oursMedian / plainMedian;
    std::printf("adding a line to %d and repainting, median of %d adds:\n", lines, adds);
    std::printf("  the tally window's table   %8.3f ms\n", oursMedian);
    std::printf("  QTableView over a QStandardItemModel %8.3f ms\n", plainMedian);
    std::printf("  ratio %.2f (goal at most %.1f): %s\n", ratio, kGoal,
                ratio <= kGoal ? "met" : "missed");
    return ratio <= kGoal ? 0 : 1;
}
