// Every text the windows show fits its box whole, measured with the font the box uses, and no
// two controls that are shown at the same time lie over each other.
#include "kerfwise_fixture.h"
#include "reference/help_boxes.h"
#include "window_test.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextLayout>

using namespace kerfwise::testing;

namespace {

// How much of a text box's text does not show: the excess width (0 when it fits) and whether
// the box has broken it onto a second line, which a box one line high hides.
struct Fit {
    qreal excess = 0;
    int lines = 0;
};

Fit fitOf(QPlainTextEdit* edit) {
    const QString text = edit->toPlainText();
    const qreal room = edit->viewport()->width() - 2 * edit->document()->documentMargin();
    const qreal width = QFontMetricsF(edit->font()).horizontalAdvance(text);
    const QTextBlock block = edit->document()->firstBlock();
    return {std::max<qreal>(0, width - room), block.layout() ? block.layout()->lineCount() : 0};
}

// A result box draws its text as an input field does: one pixel inside a frame one pixel wide,
// broken onto a second line where it does not fit.
Fit fitOf(QLineEdit* box) {
    const qreal room = box->width() - 2 * 1 - 2 * 1;
    const qreal excess = QFontMetricsF(box->font()).horizontalAdvance(box->text()) - room;
    return {std::max<qreal>(0, excess), excess > 0 ? 2 : 1};
}

QString textOf(QWidget* box) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) return edit->toPlainText();
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    return {};
}

Fit fitOf(QWidget* box) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) return fitOf(edit);
    return fitOf(qobject_cast<QLineEdit*>(box));
}

void enterLumberMode(Program& program) {
    click(program.widget("lumberOption"));
    QCOMPARE(program.input().mode(), kerfwise::Mode::Lumber);
}

void openSpeciesList(Program& program) {
    tabTo("weightSlider");
    press(Qt::Key_F1);
    QTRY_VERIFY(program.shown("speciesList"));
}

} // namespace

class TextFitTest : public WindowTest {
    Q_OBJECT

private slots:
    // The widest text each box can be given: a slider's largest value, a value with a decimal
    // from the dialog, five typed digits, and the largest result of each mode (a diameter of 48,
    // length 40, form class 66, weight 75, 25 logs, a price of 2000; for lumber 36 by 36 inches).
    void eachTextShowsWhole_data() {
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<bool>("lumber");
        QTest::addColumn<QString>("text");
        struct Row {
            const char* box;
            bool lumber;
            const char* text;
        };
        const Row rows[] = {
            {"weightField", false, "75"},           {"weightField", false, "74.5"},
            {"weightField", false, "99999"},        {"diameterField", false, "48"},
            {"diameterField", false, "47.5"},       {"diameterField", false, "99999"},
            {"lengthField", false, "39.5"},         {"lengthField", false, "99999"},
            {"formClassField", false, "100"},       {"formClassField", false, "99.5"},
            {"formClassField", false, "99999"},     {"quantityField", false, "24.5"},
            {"quantityField", false, "99999"},      {"priceField", false, "2000"},
            {"priceField", false, "99999"},         {"thicknessField", true, "35.5"},
            {"thicknessField", true, "99999"},      {"widthField", true, "35.5"},
            {"widthField", true, "99999"},          {"totalWeightBox", false, "2,162,534"},
            {"boardFeetBox", false, "121,000"},     {"internationalBox", false, "110,425"},
            {"scribnerBox", false, "107,500"},      {"totalCostBox", false, "242,000.00"},
            {"totalWeightBox", true, "675,000"},    {"boardFeetBox", true, "108,000."},
            {"totalCostBox", true, "2,160,000.00"}, {"costPerPoundBox", true, "24.00"},
        };
        for (const Row& row : rows)
            QTest::addRow("%s %s", row.box, row.text)
                << QByteArray(row.box) << row.lumber << QString::fromLatin1(row.text);
    }
    void eachTextShowsWhole() {
        QFETCH(QByteArray, box);
        QFETCH(bool, lumber);
        QFETCH(QString, text);
        Program program;
        if (lumber) enterLumberMode(program);
        // A text with a decimal stays in its field once the slider stands at its rounded value,
        // which the first setting brings about.
        toolkit::TextBox& field = program.input().window().textBox(box.constData());
        field.setText(text.toStdString());
        field.setText(text.toStdString());
        QWidget* edit = program.widget(box.constData());
        QVERIFY(edit && edit->isVisible());
        QCOMPARE(textOf(edit), text);
        const Fit fit = fitOf(edit);
        QCOMPARE(fit.excess, qreal(0));
        QCOMPARE(fit.lines, 1);
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // The road a user takes: the dialog's value lands in the field and shows there whole.
    void aValueFromTheDialogShowsWhole() {
        Program program;
        // The slider at 48 first, where 47.5 rounds to, so that the field keeps the text.
        QVERIFY(program.enterThroughDialog("diameterField", QStringLiteral("48")));
        QVERIFY(program.enterThroughDialog("diameterField", QStringLiteral("47.5")));
        QCOMPARE(program.text("diameterField"), QStringLiteral("47.5"));
        auto* edit = qobject_cast<QPlainTextEdit*>(program.widget("diameterField"));
        const Fit fit = fitOf(edit);
        QCOMPARE(fit.excess, qreal(0));
        QCOMPARE(fit.lines, 1);
    }

    // Every species row shows whole at the list's place, 2076 wide, with no sideways scrolling.
    void everySpeciesRowShowsWhole() {
        Program program;
        openSpeciesList(program);
        auto* list = qobject_cast<QListWidget*>(program.widget("speciesList"));
        QVERIFY(list);
        QCOMPARE(list->count(), 176);
        QVERIFY(list->width() >= 2076 / 15);
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        const QFontMetricsF metrics(list->font());
        QStringList cut;
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            if (metrics.horizontalAdvance(item->text()) > list->visualItemRect(item).width())
                cut << item->text();
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
        QVERIFY(list->viewport()->width() >= list->sizeHintForColumn(0));
    }

    // Each help and notice box shows its lines as written, one screen line each, on a screen
    // 1024 wide.
    void helpLinesShowAsWritten_data() {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("lines");
        const auto row = [](const char* name, const char* control, Qt::Key key,
                            const kerfwise::reference::HelpBox& box) {
            QTest::newRow(name) << QByteArray(control) << int(key) << int(box.lines);
        };
        row("general help", "calculateButton", Qt::Key_F1, kerfwise::reference::kGeneralHelp);
        row("notice", "calculateButton", Qt::Key_F12, kerfwise::reference::kNotice);
        row("Doyle", "boardFeetBox", Qt::Key_F1, kerfwise::reference::kDoyleHelp);
        row("International", "internationalBox", Qt::Key_F1,
            kerfwise::reference::kInternationalHelp);
        row("Scribner", "scribnerBox", Qt::Key_F1, kerfwise::reference::kScribnerHelp);
    }
    void helpLinesShowAsWritten() {
        QFETCH(QByteArray, control);
        QFETCH(int, key);
        QFETCH(int, lines);
        Program program;
        tabTo(control.constData());
        QStringList wrapped;
        int boxWidth = 0;
        int shownLines = 0;
        int written = 0;
        const auto seen = program.expectBox(
            [key] { press(Qt::Key(key)); },
            [&](QMessageBox& box) {
                auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                QVERIFY(label);
                const QFontMetricsF metrics(label->font());
                const QStringList textLines = label->text().split(QLatin1Char('\n'));
                written = int(textLines.size());
                for (const QString& line : textLines)
                    if (metrics.horizontalAdvance(line) > label->contentsRect().width())
                        wrapped << line;
                if (label->wordWrap()) wrapped << QStringLiteral("(the box wraps its lines)");
                // One screen line per written line: the label is no taller than that.
                shownLines = int(label->contentsRect().height() / metrics.lineSpacing());
                boxWidth = box.frameGeometry().width();
            });
        QVERIFY(seen);
        QCOMPARE(written, lines);
        QVERIFY2(wrapped.isEmpty(), qPrintable(wrapped.join(QLatin1Char('|'))));
        QCOMPARE(shownLines, lines);
        QVERIFY2(boxWidth <= 1024, qPrintable(QString::number(boxWidth)));
    }

    // No two controls shown at the same time overlap; the option buttons stand over their frame
    // by design and are left out of its pairs.
    void noShownControlsOverlap_data() {
        QTest::addColumn<bool>("lumber");
        QTest::addColumn<bool>("listOpen");
        QTest::newRow("Sawlog") << false << false;
        QTest::newRow("Sawlog, species list open") << false << true;
        QTest::newRow("Lumber") << true << false;
    }
    void noShownControlsOverlap() {
        QFETCH(bool, lumber);
        QFETCH(bool, listOpen);
        Program program;
        if (lumber) enterLumberMode(program);
        if (listOpen) openSpeciesList(program);
        QList<QWidget*> shown;
        for (QWidget* child :
             program.mainWindow()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child->isVisible() && !child->objectName().isEmpty()) shown << child;
        QVERIFY(shown.size() >= 30);
        QStringList overlaps;
        for (int a = 0; a < shown.size(); ++a)
            for (int b = a + 1; b < shown.size(); ++b) {
                const bool frameAndOption =
                    (qobject_cast<QGroupBox*>(shown[a]) && qobject_cast<QRadioButton*>(shown[b])) ||
                    (qobject_cast<QGroupBox*>(shown[b]) && qobject_cast<QRadioButton*>(shown[a]));
                if (!frameAndOption && shown[a]->geometry().intersects(shown[b]->geometry()))
                    overlaps << shown[a]->objectName() + QLatin1Char('/') + shown[b]->objectName();
            }
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
