// The two pictures on a screen scaled by QT_SCALE_FACTOR (the test runs at 1 and at 2): at 2
// the twin at twice the pixels is drawn at the picture's size; at 1, and wherever the twin is
// missing or of the wrong size, the picture itself.
#include "kerfwise_fixture.h"
#include "stated_controls.h"
#include "window_test.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

using namespace kerfwise::testing;

namespace {

int scaleFactor() {
    return qEnvironmentVariableIntValue("QT_SCALE_FACTOR") >= 2 ? 2 : 1;
}

QPixmap shownPicture(Program& program) {
    auto* label = qobject_cast<QLabel*>(program.widget("woodPicture"));
    return label ? label->pixmap() : QPixmap();
}

} // namespace

class SharpPicturesTest : public WindowTest {
    Q_OBJECT

private slots:
    void eachModeShowsItsPictureSharp_data() { addModeRows(); }
    void eachModeShowsItsPictureSharp() {
        Program program;
        QCOMPARE(program.mainWindow()->devicePixelRatioF(), qreal(scaleFactor()));
        chooseModeOfRow(program);
        const QPixmap picture = shownPicture(program);
        QCOMPARE(picture.size(), QSize(144, 93) * scaleFactor());
        QCOMPARE(picture.devicePixelRatio(), qreal(scaleFactor()));
        QCOMPARE(picture.deviceIndependentSize(), QSizeF(144, 93));
    }

    // Beside a picture: its twin, a twin of the wrong size, or nothing.
    void aTwinIsUsedOnlyWhenItFits_data() {
        QTest::addColumn<QString>("twin"); // the file copied as Kerfwise1@2x.bmp, or none
        QTest::addColumn<bool>("picture"); // Kerfwise1.bmp itself is there
        QTest::addColumn<int>("expectedRatio");
        QTest::newRow("twin") << "Kerfwise1@2x.bmp" << true << scaleFactor();
        QTest::newRow("no twin") << "" << true << 1;
        QTest::newRow("twin of the picture's size") << "Kerfwise1.bmp" << true << 1;
        QTest::newRow("twin only") << "Kerfwise1@2x.bmp" << false << 0;
    }
    void aTwinIsUsedOnlyWhenItFits() {
        QFETCH(QString, twin);
        QFETCH(bool, picture);
        QFETCH(int, expectedRatio);
        QTemporaryDir dir;
        const QString from = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        if (picture) QVERIFY(QFile::copy(from + "Kerfwise1.bmp", dir.filePath("Kerfwise1.bmp")));
        if (!twin.isEmpty()) QVERIFY(QFile::copy(from + twin, dir.filePath("Kerfwise1@2x.bmp")));
        Program program;
        toolkit::PictureBox& box = program.input().window().pictureBox("woodPicture");
        QCOMPARE(box.loadPicture(dir.filePath("Kerfwise1.bmp").toStdString()), picture);
        const QPixmap shown = shownPicture(program);
        QCOMPARE(shown.isNull(), !picture);
        if (!picture) return;
        QCOMPARE(shown.devicePixelRatio(), qreal(expectedRatio));
        QCOMPARE(shown.deviceIndependentSize(), QSizeF(144, 93));
    }
};

QTEST_MAIN(SharpPicturesTest)
#include "sharp_pictures_test.moc"
