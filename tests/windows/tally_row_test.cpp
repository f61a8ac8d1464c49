// The main window's row of the tally: Add to Tally by its button, Insert and Alt+T hands on
// what the last Calculate worked out, or says why there is nothing; F1 explains it; a line taken
// back fills the window.
#include "kerfwise_fixture.h"
#include "stated_controls.h"
#include "window_test.h"

#include <QAbstractButton>
#include <initializer_list>
#include <utility>
#include <vector>

using namespace kerfwise::testing;
using kerfwise::engine::Input;
using kerfwise::engine::Mode;
using kerfwise::engine::Output;
using kerfwise::tally::Line;

namespace {

// Both messages are compared whole, so the blank line and the six spaces before the second
// sentence are part of what is expected. This one is due when the mode now chosen has no Calculate
// behind it.
const QString kNothingYet = QStringLiteral(
    "There is nothing to add to the tally yet.\n\n      Press Calculate first, then Add to Tally.");
// Due when the last Calculate in the present mode was refused. It differs from the other message
// because pressing Calculate again would not help until the named field is put right.
const QString kFailed =
    QStringLiteral("The last Calculate gave no figures, so there is nothing to add.\n\n"
                   "      Put right the field it named, and press Calculate again.");

// The ways a user adds: the button, the Insert key from the tag field, the access key.
void addToTally(Program& program, const QString& how) {
    // The names match the rows made by addWays. Any other string falls through to Alt+T, so a new
    // way needs its own branch here as well as its own row there.
    if (how == QLatin1String("click")) {
        click(program.widget("addToTallyButton"));
    } else if (how == QLatin1String("Insert")) {
        // A key press goes to whatever has the focus, so the tag field is clicked first to make
        // sure Insert starts from there.
        click(program.widget("tagField"));
        press(Qt::Key_Insert);
    } else {
        // No focus is set first: the access key has to work from wherever the test left it.
        press(Qt::Key_T, Qt::AltModifier);
    }
}

// A line of the tally as the tally window hands it back: its mode, its fields' texts, its tag.
Line lineOf(Mode mode, std::initializer_list<std::pair<Input, const char*>> inputs,
            const char* tag) {
    // Only the mode, the listed inputs and the tag are filled. Results, rule and species stay as a
    // new Line has them, and a test that needs one sets it afterwards.
    Line line;
    line.mode = mode;
    for (const auto& [input, text] : inputs)
        line.input(input) = text;
    line.tag = tag;
    return line;
}

// Shared by the tests that run once for each way of adding. The column's name and type must match
// the QFETCH(QString, how) in those tests, since Qt looks the value up by both at run time.
void addWays() {
    QTest::addColumn<QString>("how");
    for (const char* how : {"click", "Insert", "Alt+T"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

// Pairs an input with the exact text the line should hold for it, so one loop can check many
// fields.
struct Expected {
    Input input;
    const char* text;
};
// The same pairing for results, kept apart because outputs have their own enumeration and are
// looked up in the line's results.
struct ExpectedResult {
    Output output;
    const char* text;
};

} // namespace

// Each test builds its own Program, puts its own function in addLine so that lines handed on land
// in a vector, then drives the real widgets and compares the lines. Qt Test runs the private slots
// as tests; a slot whose name ends in _data supplies the rows for the slot it is named after,
// which then runs once per row. A failed QVERIFY or QCOMPARE returns from the slot at once, so
// later checks may rely on earlier ones.
class TallyRowTest : public WindowTest {
    Q_OBJECT

private slots:
    void nothingIsAddedBeforeACalculate_data() { addWays(); }
    void nothingIsAddedBeforeACalculate() {
        QFETCH(QString, how);
        Program program;
        std::vector<Line> added;
        // Catches each line the window hands on. The vector also proves the negative: a message
        // shown while a line was added all the same would leave it non-empty.
        program.input().addLine = [&added](Line line) { added.push_back(std::move(line)); };
        // The action runs inside expectBox, which gives back the box it raised. The QVERIFY that
        // follows must come before box is dereferenced.
        const auto box = program.expectBox([&] { addToTally(program, how); });
        QVERIFY(box);
        QCOMPARE(box->text, kNothingYet);
        QCOMPARE(box->title, QStringLiteral("Kerfwise"));
        QCOMPARE(box->icon, QMessageBox::NoIcon);
        QVERIFY(added.empty());
    }

    // A failed Calculate leaves nothing to add, though an earlier one succeeded; and choosing
    // another mode takes the figures, or the failure, of the last Calculate away with its mode.
    void nothingIsAddedAfterAFailedCalculateOrAModeChange() {
        Program program;
        std::vector<Line> added;
        program.input().addLine = [&added](Line line) { added.push_back(std::move(line)); };
        // This first Calculate succeeds, so the window does hold figures that a later failure has
        // to take away.
        click(program.widget("calculateButton"));
        program.input().window().textBox("diameterField").setText("x");
        // The box for the unreadable diameter is expected here, which keeps it out of the
        // unexpectedBoxes check at the end.
        QVERIFY(program.expectBox([&] { click(program.widget("calculateButton")); }));
        auto box = program.expectBox([&] { click(program.widget("addToTallyButton")); });
        QVERIFY(box);
        QCOMPARE(box->text, kFailed);
        // Another mode was not calculated at all: the failure in this one is no reason there.
        click(program.widget("lumberOption"));
        box = program.expectBox([&] { click(program.widget("addToTallyButton")); });
        QVERIFY(box);
        QCOMPARE(box->text, kNothingYet);
        // Second half: the same change of mode, this time after a Calculate that worked. A good
        // diameter is put back first, because "x" is still in the field.
        click(program.widget("sawlogOption"));
        program.input().window().textBox("diameterField").setText("24");
        click(program.widget("calculateButton"));
        click(program.widget("lumberOption"));
        box = program.expectBox([&] { click(program.widget("addToTallyButton")); });
        QVERIFY(box);
        QCOMPARE(box->text, kNothingYet);
        QVERIFY(added.empty());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // The line holds the fields as Calculate read them, though they changed since; the tag as
    // it stands when the line is added.
    void theLineHoldsWhatWasCalculated_data() { addWays(); }
    void theLineHoldsWhatWasCalculated() {
        QFETCH(QString, how);
        Program program;
        std::vector<Line> added;
        program.input().addLine = [&added](Line line) { added.push_back(std::move(line)); };
        click(program.widget("lumberOption"));
        click(program.widget("calculateButton"));
        // Moves the width from 4 to 5 after Calculate, so the field and the calculated figures
        // disagree. The line must still say 4.
        clickSlider(program.widget("widthSlider"), SliderPart::RightArrow);
        QCOMPARE(program.text("widthField"), QStringLiteral("5"));
        // The tag is typed after Calculate, so it can reach the line only if it is read at the
        // moment of adding.
        click(program.widget("tagField"));
        typeText(QStringLiteral("Pile 7"));
        addToTally(program, how);
        QCOMPARE(added.size(), std::size_t{1});
        const Line& line = added.front();
        QCOMPARE(line.mode, Mode::Lumber);
        // Texts are compared exactly as the fields held them, including the line ends in thickness
        // and price. The two sawlog inputs must be empty, since they have no part in a lumber
        // calculation.
        const Expected inputs[] = {{Input::Thickness, "2\r\n"}, {Input::Width, "4"},
                                   {Input::Length, "16"},       {Input::Weight, "40"},
                                   {Input::Quantity, "1"},      {Input::Price, "200\r\n"},
                                   {Input::Diameter, ""},       {Input::FormClass, ""}};
        for (const Expected& input : inputs)
            QCOMPARE(line.input(input.input), std::string(input.text));
        // Worked from the inputs: 2 x 4 x 16 / 12 is 10.67 board feet, and at 200 a hundred that
        // costs 21.34. At 40 a cubic foot the weight is 35.56, shown as 36. The cost per pound is
        // .59 from the rounded weight; the unrounded one would give .60.
        const ExpectedResult results[] = {
            {Output::TotalWeight, "36"},   {Output::BoardFeet, "10.67"}, {Output::Cost, "21.34"},
            {Output::CostPerPound, ".59"}, {Output::Doyle, ""},          {Output::Scribner, ""}};
        for (const ExpectedResult& result : results)
            QCOMPARE(line.results[result.output], std::string(result.text));
        // Also shows that neither Insert nor Alt+T left a mark in the tag field, which has the
        // focus when they are pressed.
        QCOMPARE(line.tag, std::string("Pile 7"));
        QCOMPARE(line.rule, std::string());
        QCOMPARE(line.species, std::string());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // A rule clicked after Calculate joins the line with its cost and the price it was priced
    // at; a Calculate after it starts a line with none.
    void aPricedRuleJoinsTheLine() {
        Program program;
        std::vector<Line> added;
        program.input().addLine = [&added](Line line) { added.push_back(std::move(line)); };
        // No mode is chosen first: the window starts in Sawlog, as the mode check below confirms.
        click(program.widget("calculateButton"));
        click(program.widget("addToTallyButton"));
        // Clicking a board-foot box prices the log by that rule: 400 board feet at 200 a thousand
        // is 80.00. The three lines added are therefore before pricing, priced, and after a fresh
        // Calculate.
        click(program.widget("scribnerBox"));
        QCOMPARE(program.text("totalCostBox"), QStringLiteral("80.00"));
        click(program.widget("addToTallyButton"));
        click(program.widget("calculateButton"));
        click(program.widget("addToTallyButton"));
        QCOMPARE(added.size(), std::size_t{3});
        const Expected sawlogInputs[] = {{Input::Diameter, "24"},
                                         {Input::Length, "16"},
                                         {Input::FormClass, "78"},
                                         {Input::Weight, "40"},
                                         {Input::Quantity, "1"}};
        // Pricing adds to the line and changes nothing else in it, so the mode, inputs and board
        // feet must agree in all three.
        for (const Line& line : added) {
            QCOMPARE(line.mode, Mode::Sawlog);
            for (const Expected& input : sawlogInputs)
                QCOMPARE(line.input(input.input), std::string(input.text));
            const ExpectedResult results[] = {{Output::TotalWeight, "3,303"},
                                              {Output::Doyle, "400"},
                                              {Output::International, "425"},
                                              {Output::Scribner, "400"}};
            for (const ExpectedResult& result : results)
                QCOMPARE(line.results[result.output], std::string(result.text));
        }
        QCOMPARE(added[1].rule, std::string("scribner"));
        QCOMPARE(added[1].results[Output::Cost], std::string("80.00"));
        QCOMPARE(added[1].input(Input::Price), std::string("200\r\n"));
        // An unpriced line leaves the price empty even though the price field has text in it, so a
        // price in a sawlog line means that it was used.
        for (const Line* unpriced : {&added[0], &added[2]}) {
            QCOMPARE(unpriced->rule, std::string());
            QCOMPARE(unpriced->results[Output::Cost], std::string());
            QCOMPARE(unpriced->input(Input::Price), std::string());
        }
    }

    // Whichever board-foot box is clicked, the line is priced by that box's rule and figure.
    void eachRuleBoxPricesTheLineByItsOwnRule_data() {
        // Doyle and Scribner both give 400 board feet for this log, hence the same 80.00, and only
        // the rule's name tells them apart. International gives 425, which at 200 a thousand is
        // 85.00.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("cost");
        QTest::newRow("Doyle") << "boardFeetBox"
                               << "doyle"
                               << "80.00";
        QTest::newRow("International") << "internationalBox"
                                       << "international"
                                       << "85.00";
        QTest::newRow("Scribner") << "scribnerBox"
                                  << "scribner"
                                  << "80.00";
    }
    void eachRuleBoxPricesTheLineByItsOwnRule() {
        QFETCH(QString, box);
        QFETCH(QString, rule);
        QFETCH(QString, cost);
        Program program;
        std::vector<Line> added;
        program.input().addLine = [&added](Line line) { added.push_back(std::move(line)); };
        click(program.widget("calculateButton"));
        click(program.widget(qPrintable(box)));
        QCOMPARE(program.text("totalCostBox"), cost);
        click(program.widget("addToTallyButton"));
        QCOMPARE(added.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(added[0].rule), rule);
        QCOMPARE(QString::fromStdString(added[0].results[Output::Cost]), cost);
        QCOMPARE(added[0].input(Input::Price), std::string("200\r\n"));
    }

    // A pricing that fails after one that worked leaves the line with no rule, cost or price.
    void aFailedPricingTakesTheEarlierOneOut() {
        Program program;
        std::vector<Line> added;
        program.input().addLine = [&added](Line line) { added.push_back(std::move(line)); };
        click(program.widget("calculateButton"));
        click(program.widget("scribnerBox"));
        QCOMPARE(program.text("totalCostBox"), QStringLiteral("80.00"));
        // Only the price is spoiled, after Calculate has read the log's fields, so it is the
        // pricing that fails and not the calculation.
        program.input().window().textBox("priceField").setText("x");
        const auto box = program.expectBox([&] { click(program.widget("scribnerBox")); });
        QVERIFY(box);
        QCOMPARE(box->icon, QMessageBox::Warning);
        QCOMPARE(program.text("totalCostBox"), QString());
        click(program.widget("addToTallyButton"));
        QCOMPARE(added.size(), std::size_t{1});
        QCOMPARE(added[0].rule, std::string());
        QCOMPARE(added[0].results[Output::Cost], std::string());
        QCOMPARE(added[0].input(Input::Price), std::string());
        // The calculation itself outlives the failed pricing, so the line can still be added with
        // its board feet.
        QCOMPARE(added[0].results[Output::Scribner], std::string("400"));
    }

    // A weight picked from the species list names its species; a weight of the user's own
    // names none.
    void aWeightFromTheSpeciesListNamesItsSpecies() {
        Program program;
        std::vector<Line> added;
        program.input().addLine = [&added](Line line) { added.push_back(std::move(line)); };
        // F1 acts on the focused control, and on the weight slider it opens the species list. The
        // list may take a moment to appear, so QTRY_VERIFY keeps checking until it is shown or the
        // time runs out.
        tabTo("weightSlider");
        press(Qt::Key_F1);
        QTRY_VERIFY(program.shown("speciesList"));
        // The row's text holds both parts: "Alder, red" goes to the line as its species and 26 to
        // the weight field.
        clickRow(program.widget("speciesList"), QStringLiteral("Alder, red...26"));
        QCOMPARE(program.text("weightField"), QStringLiteral("26"));
        click(program.widget("calculateButton"));
        click(program.widget("addToTallyButton"));
        // One step of the slider makes the weight 27, which is no longer the picked one, so the
        // next line must drop the species.
        clickSlider(program.widget("weightSlider"), SliderPart::RightArrow);
        click(program.widget("calculateButton"));
        click(program.widget("addToTallyButton"));
        QCOMPARE(added.size(), std::size_t{2});
        QCOMPARE(added[0].species, std::string("Alder, red"));
        QCOMPARE(added[0].input(Input::Weight), std::string("26"));
        QCOMPARE(added[1].species, std::string());
        QCOMPARE(added[1].input(Input::Weight), std::string("27"));
    }

    void f1OnTheTallyButtonsExplainsTheTally_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Add to Tally") << QStringLiteral("addToTallyButton");
        QTest::newRow("Show Tally") << QStringLiteral("showTallyButton");
    }
    void f1OnTheTallyButtonsExplainsTheTally() {
        QFETCH(QString, button);
        Program program;
        // The button needs the focus before F1 is pressed, and tabbing there gives it without
        // pressing the button.
        tabTo(qPrintable(button));
        const auto box = program.expectBox([] { press(Qt::Key_F1); });
        QVERIFY(box);
        QCOMPARE(box->title, QStringLiteral("KERFWISE!: The Tally"));
        QCOMPARE(box->icon, QMessageBox::Information);
        // Only the heading and the opening words are compared, so the rest of the help can be
        // reworded without touching this test.
        QVERIFY(box->text.startsWith(QStringLiteral("The Tally of a Load\n\nAfter Calculate, Add "
                                                    "to Tally (or the Insert key) keeps")));
    }

    // The tips are where a user learns of Insert and F1. The tag field's accessible name is what a
    // screen reader reads out for it.
    void theButtonsShowTheirTips() {
        Program program;
        QCOMPARE(program.widget("addToTallyButton")->toolTip(),
                 QStringLiteral("Keep this calculation in the tally (Insert); F1 for Help"));
        QCOMPARE(program.widget("showTallyButton")->toolTip(),
                 QStringLiteral("Open the tally of this load; F1 for Help"));
        QCOMPARE(program.widget("tagField")->accessibleName(),
                 QStringLiteral("Tag (Log or Pile No.)"));
    }

    // A line taken back chooses its mode and fills the fields and the tag; its figures wait
    // for Calculate, which adds it again as it was.
    void aLineTakenBackFillsTheWindow() {
        Program program;
        std::vector<Line> added;
        program.input().addLine = [&added](Line line) { added.push_back(std::move(line)); };
        Line line = lineOf(Mode::Lumber,
                           {{Input::Thickness, "3"},
                            {Input::Width, "6"},
                            {Input::Length, "12"},
                            {Input::Weight, "35"},
                            {Input::Quantity, "10"},
                            {Input::Price, "150"}},
                           "Oak boards");
        // A figure is put in the line on purpose, so that the empty board feet box checked below
        // shows it was not copied to the window.
        line.results[Output::BoardFeet] = "180.";
        program.input().takeBack(line);
        QCOMPARE(program.input().mode(), Mode::Lumber);
        QVERIFY(qobject_cast<QAbstractButton*>(program.widget("lumberOption"))->isChecked());
        QVERIFY(!qobject_cast<QAbstractButton*>(program.widget("sawlogOption"))->isChecked());
        QVERIFY(program.shown("thicknessField"));
        const char* const fields[][2] = {{"thicknessField", "3"},   {"widthField", "6"},
                                         {"lengthField", "12"},     {"weightField", "35"},
                                         {"quantityField", "10"},   {"priceField", "150"},
                                         {"tagField", "Oak boards"}};
        for (const auto& [field, text] : fields)
            QCOMPARE(program.text(field), QString::fromLatin1(text));
        // The slider has to follow the field; otherwise its next step would start from a stale
        // width.
        QCOMPARE(program.value("widthSlider"), 6);
        QCOMPARE(program.text("boardFeetBox"), QString());
        // The focus waits on Calculate, the one step needed before the line can be added again.
        QCOMPARE(program.focusName(), QStringLiteral("calculateButton"));
        // Filled fields do not count as a calculation: adding now must raise a box and hand on no
        // line, which the single line counted below confirms.
        QVERIFY(program.expectBox([&] { click(program.widget("addToTallyButton")); }));
        click(program.widget("calculateButton"));
        click(program.widget("addToTallyButton"));
        QCOMPARE(added.size(), std::size_t{1});
        // 3 x 6 x 12 / 12 is 18 board feet a piece, and 10 pieces make 180, written with its
        // trailing point just as the line had it.
        QCOMPARE(added[0].results[Output::BoardFeet], std::string("180."));
        QCOMPARE(added[0].tag, std::string("Oak boards"));
    }

    // A sawlog line taken back while Lumber is shown chooses Sawlog; the price it was priced at
    // and the species its weight was picked as come back with it, into the line added again.
    void aSawlogLineTakenBackBringsItsPriceAndSpecies() {
        Program program;
        std::vector<Line> added;
        program.input().addLine = [&added](Line line) { added.push_back(std::move(line)); };
        // Leaves the starting mode, so that Sawlog can be chosen again only by takeBack.
        click(program.widget("lumberOption"));
        Line line = lineOf(Mode::Sawlog,
                           {{Input::Diameter, "20"},
                            {Input::Length, "12"},
                            {Input::FormClass, "80"},
                            {Input::Weight, "26"},
                            {Input::Quantity, "2"},
                            {Input::Price, "250"}},
                           "log 9");
        // No field shows the species, so it has to travel with the line itself. The weight of 26
        // is the one the species list gives for it.
        line.species = "Alder, red";
        program.input().takeBack(line);
        QCOMPARE(program.input().mode(), Mode::Sawlog);
        QVERIFY(qobject_cast<QAbstractButton*>(program.widget("sawlogOption"))->isChecked());
        QVERIFY(!qobject_cast<QAbstractButton*>(program.widget("lumberOption"))->isChecked());
        const char* const fields[][2] = {{"diameterField", "20"},  {"lengthField", "12"},
                                         {"formClassField", "80"}, {"weightField", "26"},
                                         {"quantityField", "2"},   {"priceField", "250"},
                                         {"tagField", "log 9"}};
        for (const auto& [field, text] : fields)
            QCOMPARE(program.text(field), QString::fromLatin1(text));
        click(program.widget("calculateButton"));
        click(program.widget("addToTallyButton"));
        QCOMPARE(added.size(), std::size_t{1});
        // The species lasts through Calculate because the weight was not touched after the line
        // came back.
        QCOMPARE(added[0].species, std::string("Alder, red"));
        QCOMPARE(added[0].input(Input::Diameter), std::string("20"));
        QCOMPARE(added[0].tag, std::string("log 9"));
    }
};

// Supplies the main function that runs the tests. The moc include after it is needed because a
// class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(TallyRowTest)
#include "tally_row_test.moc"
