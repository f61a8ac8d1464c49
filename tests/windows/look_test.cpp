// The look the main window keeps, in pixels at scale 1, as the reference screenshots show it
// (tools/screenshots.sh takes them; docs/ and the README show them): the window's size and the
// place of every control. The other tests say what the window does; this one alone says where
// things stand, and a change of the look changes this table and the screenshots together.
#include "kerfwise_fixture.h"
#include "stated_controls.h"
#include "window_test.h"

#include <QRect>
#include <array>

using namespace kerfwise::testing;

namespace {

struct Place {
    const char* name;
    QRect rect; // left, top, width, height in the window's client area
};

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
    {"sawlogOption", {51, 40, 62, 15}},
    {"lumberOption", {51, 69, 63, 15}},
    {"weightCaption", {46, 158, 90, 13}},
    {"weightField", {19, 174, 36, 19}},
    {"weightSlider", {61, 174, 74, 18}},
    {"thicknessCaption", {336, 13, 118, 13}},
    {"thicknessField", {309, 29, 36, 19}},
    {"thicknessSlider", {350, 29, 102, 18}},
    {"diameterCaption", {336, 115, 118, 13}},
    {"diameterField", {309, 131, 36, 19}},
    {"diameterSlider", {350, 131, 102, 18}},
    {"widthCaption", {336, 59, 118, 13}},
    {"widthField", {309, 75, 36, 19}},
    {"widthSlider", {350, 75, 102, 18}},
    {"lengthCaption", {336, 158, 118, 13}},
    {"lengthField", {309, 174, 36, 19}},
    {"lengthSlider", {350, 174, 102, 18}},
    {"formClassCaption", {186, 115, 110, 13}},
    {"formClassField", {146, 131, 36, 19}},
    {"formClassSlider", {184, 131, 110, 18}},
    {"quantityCaption", {46, 115, 90, 13}},
    {"quantityField", {19, 131, 36, 19}},
    {"quantitySlider", {61, 131, 74, 18}},
    {"priceCaption", {186, 158, 110, 13}},
    {"priceField", {146, 174, 36, 19}},
    {"priceSlider", {184, 174, 110, 18}},
    {"tallyLine", {19, 291, 432, 2}},
    {"tagCaption", {21, 302, 160, 13}},
    {"tagField", {19, 316, 176, 19}},
    {"addToTallyButton", {278, 314, 82, 23}},
    {"showTallyButton", {370, 314, 82, 23}},
});
// clang-format on

// The window the screenshots show: eight inputs and two modes.
constexpr std::size_t kShotInputs = 8, kShotModes = 2;

} // namespace

class LookTest : public WindowTest {
    Q_OBJECT

private slots:
    void everyControlStandsWhereTheScreenshotsShowIt() {
        if (reference::kInputs.size() != kShotInputs || reference::kModes.size() != kShotModes)
            QSKIP("the window has grown since the screenshots were taken: take them again with "
                  "tools/screenshots.sh and state the new places here");
        Program program;
        QCOMPARE(program.mainWindow()->size(), QSize(478, 360));
        // Lumber mode's controls are made when it is first shown, the species list when F1 on
        // the weight slider first opens it.
        click(program.widget("lumberOption"));
        click(program.widget("sawlogOption"));
        tabTo("weightSlider");
        press(Qt::Key_F1);
        QTRY_VERIFY(program.shown("speciesList"));
        const auto controls =
            program.mainWindow()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(static_cast<std::size_t>(controls.size()), kPlaces.size());
        for (const Place& place : kPlaces) {
            QWidget* control = program.widget(place.name);
            QVERIFY2(control, place.name);
            QVERIFY2(control->geometry() == place.rect,
                     qPrintable(QStringLiteral("%1 stands at %2,%3 %4x%5")
                                    .arg(QLatin1String(place.name))
                                    .arg(control->x())
                                    .arg(control->y())
                                    .arg(control->width())
                                    .arg(control->height())));
        }
    }
};

QTEST_MAIN(LookTest)
#include "look_test.moc"
