// The look the main window keeps, in pixels at scale 1, as the reference screenshots show it
// (tools/screenshots.sh takes them; docs/ and the README show them): the window's size and the
// place of every control. The other tests say what the window does; this one alone says where
// things stand, and a change of the look changes this file and the screenshots together.
//
// The window the screenshots show has eight inputs in four rows and two modes. One that has
// grown keeps that look by the grid's rules stated here: each input's caption, field and slider
// stand where its cell (reference::Input::cell) puts them, each mode's option under the one
// before, and what lies under the grid moves down by the rows and the options added. A control
// these rules do not place fails the test, naming the screenshot to take again.
#include "kerfwise_fixture.h"
#include "stated_controls.h"
#include "window_test.h"

#include <QFontMetrics>
#include <QRect>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

using namespace kerfwise::testing;

namespace {

struct Place {
    const char* name;
    QRect rect; // left, top, width, height in the window's client area
};

// The window's own controls and the two modes' options, as the screenshots show them.
// clang-format off
const auto kPlaces = std::to_array<Place>({
    {"woodTypeFrame", {19, 8, 116, 98}},
    {"costPerPoundBox", {178, 240, 42, 19}},
    {"speciesList", {309, 14, 138, 93}},
    {"totalCostBox", {307, 240, 74, 19}},
    {"scribnerBox", {147, 240, 55, 19}},
    {"internationalBox", {83, 240, 55, 19}},
    {"woodPicture", {150, 14, 144, 93}},
    {"boardFeetBox", {19, 240, 55, 19}},
    {"totalWeightBox", {232, 240, 62, 19}},
    {"calculateButton", {397, 219, 55, 23}},
    {"exitButton", {397, 250, 55, 23}},
    {"costPerPoundCaption", {179, 226, 50, 13}},
    {"totalCostCaption", {306, 226, 65, 12}},
    {"scribnerCaption", {155, 259, 54, 12}},
    {"internationalCaption", {83, 259, 63, 12}},
    {"dividerLine", {19, 210, 432, 2}},
    {"doyleCaption", {35, 259, 39, 13}},
    {"actualCaption", {29, 259, 57, 13}},
    {"boardFeetCaption", {21, 226, 63, 13}},
    {"totalWeightCaption", {232, 226, 70, 13}},
    {"tallyLine", {19, 291, 432, 2}},
    {"tagCaption", {21, 302, 160, 13}},
    {"tagField", {19, 316, 176, 19}},
    {"addToTallyButton", {278, 314, 82, 23}},
    {"showTallyButton", {370, 314, 82, 23}},
    {"sawlogOption", {51, 40, 62, 15}},
    {"lumberOption", {51, 69, 63, 15}},
});
// clang-format on
constexpr QSize kShotSize(478, 360);
constexpr int kShotRows = 4;
constexpr std::size_t kShotModes = 2;

// The grid's rules. Rows are drawn in units of 1/1440 inch, 15 to a pixel, and rounded to the
// nearest pixel: rows 0 and 1 beside the picture, 696 apart from 432 down; the rows under it 648
// apart from 1968 down, moved down 432 for each mode beyond two. A caption stands 240 over its
// field. Columns keep their pixels; a field is widened to five digits and its slider starts
// past it.
struct GridColumn {
    int fieldLeft, sliderLeft, sliderWidth, captionLeft, captionWidth;
};
constexpr std::array<GridColumn, 3> kColumns{{
    {19, 61, 74, 46, 90},
    {146, 184, 110, 186, 110},
    {309, 350, 102, 336, 118},
}};
constexpr int kFieldWidth = 36, kFieldHeight = 19, kSliderHeight = 18, kCaptionHeight = 13;
constexpr int kOptionPitch = 432, kRowPitch = 648;
// What stands from here down, under the last drawn row of inputs, moves as the grid grows.
constexpr int kUnderGridFrom = 200;

int pixels(int twips) {
    return static_cast<int>(std::lround(twips / 15.0));
}
int addedModes() {
    return static_cast<int>(reference::kModes.size() - kShotModes);
}
int addedRows() {
    int rows = kShotRows;
    for (const reference::Input& input : reference::kInputs)
        rows = std::max(rows, input.cell.row + 1);
    return rows - kShotRows;
}
// How far what lies under the grid moves down, in units of 1/1440 inch.
int growth() {
    return addedModes() * kOptionPitch + addedRows() * kRowPitch;
}
int rowTop(int row) {
    if (row < 2) return 432 + row * 696;
    return 1968 + addedModes() * kOptionPitch + (row - 2) * kRowPitch;
}

// Where a grown window puts a control the screenshots show, or a control made from a row.
struct Expected {
    QRect rect;
    bool widthFitsText = false; // a caption: at least this wide, and as wide as its text needs
    bool withinAPixel = false;  // moved by a growth that falls between two pixels
};

std::optional<Expected> inputPlace(const QByteArray& name) {
    for (const reference::Input& input : reference::kInputs) {
        const GridColumn& column = kColumns[static_cast<std::size_t>(input.cell.column)];
        const int top = pixels(rowTop(input.cell.row));
        if (name == fieldOf(input))
            return Expected{{column.fieldLeft, top, kFieldWidth, kFieldHeight}};
        if (name == sliderOf(input))
            return Expected{{column.sliderLeft, top, column.sliderWidth, kSliderHeight}};
        if (name == captionOf(input))
            return Expected{{column.captionLeft, pixels(rowTop(input.cell.row) - 240),
                             column.captionWidth, kCaptionHeight},
                            true};
    }
    return std::nullopt;
}

std::optional<Expected> statedPlace(const QByteArray& name) {
    const Place* const drawnLast = &kPlaces.back(); // the second mode's option
    for (std::size_t m = kShotModes; m < reference::kModes.size(); ++m)
        if (name == qstring(reference::kModes[m].option).toLatin1()) {
            QRect rect = drawnLast->rect;
            rect.moveTop(pixels(600 + static_cast<int>(m) * kOptionPitch));
            return Expected{rect, true};
        }
    for (const Place& place : kPlaces) {
        if (name != place.name) continue;
        QRect rect = place.rect;
        const bool underGrid = rect.top() >= kUnderGridFrom;
        if (name == "woodTypeFrame")
            rect.setHeight(rect.height() + pixels(addedModes() * kOptionPitch));
        else if (underGrid)
            rect.translate(0, pixels(growth()));
        return Expected{rect, false, underGrid && growth() % 15 != 0};
    }
    return inputPlace(name);
}

QString where(const QWidget& control) {
    return QStringLiteral("%1 stands at %2,%3 %4x%5")
        .arg(control.objectName())
        .arg(control.x())
        .arg(control.y())
        .arg(control.width())
        .arg(control.height());
}

bool near(int got, int wanted, bool withinAPixel) {
    return withinAPixel ? std::abs(got - wanted) <= 1 : got == wanted;
}

// The text a caption or option shows: one wider than its place widens it to the text, with room
// for an option's round button and its gap (the drawn options: about 26 pixels).
constexpr int kRoomBesideText = 32;
QString textOf(const QWidget& control) {
    const QVariant text = control.property("text");
    return text.toString().remove(QLatin1Char('&'));
}

} // namespace

class LookTest : public WindowTest {
    Q_OBJECT

private slots:
    void everyControlStandsWhereTheScreenshotsShowIt() {
        Program program;
        const QSize size = program.mainWindow()->size();
        QCOMPARE(size.width(), kShotSize.width());
        QVERIFY2(near(size.height(), kShotSize.height() + pixels(growth()), growth() % 15 != 0),
                 qPrintable(QStringLiteral("the window is %1 high").arg(size.height())));
        // Lumber mode's controls are made when it is first shown, the species list when F1 on
        // the weight slider first opens it.
        for (const reference::ModeStatement& mode : reference::kModes)
            chooseMode(program, mode);
        chooseMode(program, reference::kModes.front());
        tabTo("weightSlider");
        press(Qt::Key_F1);
        QTRY_VERIFY(program.shown("speciesList"));
        const auto controls =
            program.mainWindow()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* control : controls) {
            const auto expected = statedPlace(control->objectName().toLatin1());
            QVERIFY2(expected,
                     qPrintable(where(*control) +
                                QStringLiteral(", a place the grid's rules do not give: take the "
                                               "screenshots of docs/ again (tools/screenshots.sh) "
                                               "and state its place in kPlaces")));
            const QRect& rect = expected->rect;
            const QRect got = control->geometry();
            const bool fits =
                expected->widthFitsText
                    ? got.width() >= rect.width() &&
                          (got.width() == rect.width() ||
                           got.width() <=
                               QFontMetrics(control->font()).horizontalAdvance(textOf(*control)) +
                                   kRoomBesideText)
                    : got.width() == rect.width();
            QVERIFY2(near(got.left(), rect.left(), false) &&
                         near(got.top(), rect.top(), expected->withinAPixel) && fits &&
                         got.height() == rect.height(),
                     qPrintable(where(*control) + QStringLiteral(", not at %1,%2 %3x%4")
                                                      .arg(rect.left())
                                                      .arg(rect.top())
                                                      .arg(rect.width())
                                                      .arg(rect.height())));
        }
        // Every control the screenshots show is there.
        for (const Place& place : kPlaces)
            QVERIFY2(program.widget(place.name), place.name);
        for (const reference::Input& input : reference::kInputs)
            for (const QByteArray& name : {fieldOf(input), sliderOf(input), captionOf(input)})
                QVERIFY2(program.widget(name.constData()), name.constData());
    }
};

QTEST_MAIN(LookTest)
#include "look_test.moc"
