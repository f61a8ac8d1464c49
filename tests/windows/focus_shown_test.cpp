// Every control that takes the focus shows that it has it: reached with Tab, it paints
// differently from the way it paints once Tab has moved on.
#include "kerfwise_fixture.h"
#include "stated_controls.h"

#include <QImage>

using namespace kerfwise::testing;

class FocusShownTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        initWindowTest();
        // A caret that blinks would make the picture depend on the moment it is taken.
        QApplication::setCursorFlashTime(0);
    }

    // Each control once, in the first mode that shows it.
    void eachTabStopShowsTheFocus_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("control");
        QStringList seen;
        for (std::size_t m = 0; m < reference::kModes.size(); ++m)
            for (const QString& stop : tabStops(reference::kModes[m])) {
                if (seen.contains(stop)) continue;
                seen << stop;
                QTest::addRow("%s %s", reference::kModes[m].caption.data(), qPrintable(stop))
                    << static_cast<int>(m) << stop.toLatin1();
            }
    }
    void eachTabStopShowsTheFocus() {
        QFETCH(QByteArray, control);
        Program program;
        chooseModeOfRow(program);
        tabTo(control.constData());
        QWidget* widget = program.widget(control.constData());
        QVERIFY(widget && widget->hasFocus());
        const QImage focused = widget->grab().toImage();
        press(Qt::Key_Tab);
        QVERIFY(!widget->hasFocus());
        const QImage unfocused = widget->grab().toImage();
        QVERIFY2(focused != unfocused, "paints the same with and without the focus");
    }

    // The species list, which takes the focus when F1 opens it.
    void theSpeciesListShowsTheFocus() {
        Program program;
        tabTo("weightSlider");
        press(Qt::Key_F1);
        QWidget* list = program.widget("speciesList");
        QTRY_VERIFY(list->hasFocus());
        const QImage focused = list->grab().toImage();
        list->clearFocus();
        QTRY_VERIFY(!list->hasFocus());
        list->show(); // losing the focus hides it; shown again to compare
        QVERIFY(focused != list->grab().toImage());
    }
};

QTEST_MAIN(FocusShownTest)
#include "focus_shown_test.moc"
