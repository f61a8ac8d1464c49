/*
 * Runs the program's real windows inside the test process, drives them with synthetic mouse and
 * key events and reads back what they show. Program owns the windows and finds widgets by object
 * name in visible top-level windows; the free functions act on a given widget or on the one with
 * the focus, so a step that types must first make sure where the focus is. Message boxes are
 * handled from timers, because a modal box can hold up the call that opened it: expectBox answers
 * the one a step asks for, a watchdog closes the others, and expecting_ decides between them.
 */
#include "kerfwise_fixture.h"

#include "toolkit/qt/application.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QListWidget>
#include <QRegularExpression>
#include <QStyleOptionSlider>
#include <QTimer>

namespace kerfwise::testing {
namespace {

// A null window gives a null widget, so lookups in a closed dialog or tally need no check of their
// own. The window is compared first because findChild searches only its descendants.
QWidget* findIn(QWidget* window, const char* name) {
    if (!window) return nullptr;
    if (window->objectName() == QLatin1String(name)) return window;
    return window->findChild<QWidget*>(QString::fromLatin1(name));
}

// A hidden window counts as absent, which lets tests wait for a dialog to close with
// `!program.dialog()`.
QWidget* topLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

// A scroll area, such as a list, takes its mouse input on the viewport.
QWidget* mouseTarget(QWidget* widget) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) return area->viewport();
    return widget;
}

} // namespace

// Needs an existing QApplication. The negative lookahead matches each warning except the one named
// below, and failOnWarning holds for the current test function only, so this has to run anew for
// each.
void initWindowTest() {
    toolkit::qt::configureApplication(*qApp);
    // Save one: Qt's offscreen platform cannot pass a message box's size limits to its window.
    QTest::failOnWarning(QRegularExpression(
        QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)$)")));
}

// Copies what the box shows, so the result outlives it. Mnemonic marks are dropped: "&OK" is read
// as "OK".
SeenBox read(QMessageBox& box) {
    SeenBox seen{box.windowTitle(), box.text(), box.icon(), {}};
    for (QAbstractButton* b : box.buttons())
        seen.buttons << b->text().remove('&');
    return seen;
}

Program::Program()
    : change_(std::make_unique<ChangeValueDialog>()),
      input_(std::make_unique<MainWindow>(*change_)),
      tally_(std::make_unique<TallyOnDemand>(*input_)) {
    // A box no step expects is read, recorded and closed, so a test fails instead of hanging.
    watchdog_ = new QTimer;
    // The timer also fires inside a modal box's own event loop, so it can close a box that is
    // blocking the test's step.
    watchdog_->setInterval(20);
    QObject::connect(watchdog_, &QTimer::timeout, [this] {
        // expectBox is at work and its own timer will answer the box.
        if (expecting_) return;
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            unexpected_.push_back(read(*box));
            box->done(QMessageBox::Ok);
        }
    });
    // Started before the window is shown, so that a box raised while showing is caught too.
    watchdog_->start();
    input_->show();
    QWidget* main = mainWindow();
    QVERIFY(main);
    QVERIFY(QTest::qWaitForWindowActive(main));
}

Program::~Program() {
    // The timer goes first, since its handler uses this object's members.
    delete watchdog_;
    change_->window().unload();
    if (tally_->made()) tally_->window().window().unload();
    input_->window().unload();
    // Objects given to deleteLater would otherwise wait for an event loop and could live on into
    // the next Program.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* Program::mainWindow() const {
    return topLevel("mainWindow");
}
QWidget* Program::dialog() const {
    return topLevel("changeValueDialog");
}
QWidget* Program::tallyWindow() const {
    return topLevel("tallyWindow");
}
QWidget* Program::tallyWidget(const char* name) const {
    return findIn(tallyWindow(), name);
}
QWidget* Program::widget(const char* name) const {
    return findIn(mainWindow(), name);
}
QWidget* Program::dialogWidget(const char* name) const {
    return findIn(dialog(), name);
}

QString Program::text(const char* name) const {
    return QString::fromStdString(input_->window().textBox(name).text());
}
QStringList Program::sawlogResults() const {
    QStringList shown;
    for (const char* box : {"totalWeightBox", "scribnerBox", "internationalBox", "boardFeetBox"})
        shown << text(box);
    return shown;
}
int Program::value(const char* name) const {
    return input_->window().slider(name).value();
}

// A name that matches no widget also reads as not shown, so a misspelt one passes a `!shown(...)`
// check.
bool Program::shown(const char* name) const {
    QWidget* w = widget(name);
    return w && w->isVisible();
}

QString Program::focusName() const {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// Runs the action and answers the one box it raises. The reader is started first because the
// action may not return until the box is closed. If no box has come by then, up to 50 waits of 10
// ms follow; after that the test fails and the result is empty.
std::optional<SeenBox> Program::expectBox(const std::function<void()>& action,
                                          const std::function<void(QMessageBox&)>& inspect,
                                          QMessageBox::StandardButton answer) {
    std::optional<SeenBox> seen;
    expecting_ = true;
    QTimer reader;
    reader.setInterval(10);
    QObject::connect(&reader, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // An inspector that waits, as one taking a screenshot does, lets this timer fire again
            // with the box still open. `seen` is set before the inspector runs, so the box is not
            // read and answered twice.
            if (seen) return;
            seen = read(*box);
            if (inspect) inspect(*box);
            QAbstractButton* button = box->button(answer);
            if (!button) return QTest::qFail("the box has no such button", __FILE__, __LINE__);
            QTest::mouseClick(button, Qt::LeftButton);
        }
    });
    reader.start();
    action();
    // Keys and clicks reach the program at once; a box shown later still gets its chance.
    for (int i = 0; i < 50 && !seen; ++i)
        QTest::qWait(10);
    reader.stop();
    expecting_ = false;
    if (!seen) QTest::qFail("no message box appeared", __FILE__, __LINE__);
    return seen;
}

bool Program::openChangeDialog(const char* field) {
    QWidget* target = widget(field);
    if (!target) return false;
    click(target);
    // A visible dialog is not enough: typeText sends its keys to the focused widget, so this waits
    // until the entry field has the focus.
    return QTest::qWaitFor([this] {
        QWidget* entry = dialogWidget("valueField");
        return entry && QApplication::focusWidget() == entry;
    });
}

bool Program::enterThroughDialog(const char* field, const QString& entry) {
    if (!openChangeDialog(field)) return false;
    typeText(entry);
    click(dialogWidget("okButton"));
    // Returns true only once the dialog is gone, the main window is active again and no value is
    // pending, so the next step's input meets a settled window.
    return QTest::qWaitFor([this] {
        return !dialog() && mainWindow() && QApplication::activeWindow() == mainWindow() &&
               input_->pendingValue().empty();
    });
}

void click(QWidget* widget, Qt::MouseButton button, QPoint at) {
    QWidget* target = mouseTarget(widget);
    // QPoint(0, 0) is the null point, so it means the centre and cannot ask for the corner pixel.
    // Other points are relative to the viewport when the widget is a scroll area.
    if (at.isNull()) at = target->rect().center();
    QTest::mouseClick(target, button, Qt::NoModifier, at);
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "no widget has the focus");
    QTest::keyClick(focus, key, modifiers);
}

void typeText(const QString& text) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "no widget has the focus");
    QTest::keyClicks(focus, text);
}

void selectAllAndType(QWidget* field, const QString& text) {
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// Looks before each press, so nothing is pressed when the focus is already there. The look in the
// last round follows 63 presses, which is the farthest stop that can be found.
void tabTo(const char* name) {
    for (int presses = 0; presses < 64; ++presses) {
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->objectName() == QLatin1String(name)) return;
        press(Qt::Key_Tab);
    }
    QFAIL(qPrintable(QStringLiteral("Tab never reaches %1").arg(QLatin1String(name))));
}

// Overwrites the application's clipboard and leaves the text there.
void paste(QWidget* field, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

void clickRow(QWidget* widget, const QString& text) {
    auto* list = qobject_cast<QListWidget*>(widget);
    QVERIFY(list);
    const auto found = list->findItems(text, Qt::MatchExactly);
    // The text must name exactly one row; none or a duplicate fails here instead of clicking a
    // wrong row.
    QCOMPARE(found.size(), 1);
    // visualItemRect is in viewport coordinates, so a row scrolled out of sight would have its
    // centre outside the area that can be clicked.
    list->scrollToItem(found.front());
    const QRect place = list->visualItemRect(found.front());
    QVERIFY(list->viewport()->rect().contains(place.center()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
}

// Asks the style where the parts of a horizontal bar are, from an option filled with the bar's
// present range, position and steps. The point holds only until the bar moves.
QPoint pointOf(QScrollBar* bar, SliderPart part) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = Qt::Horizontal;
    option.state |= QStyle::State_Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    auto rectOf = [&](QStyle::SubControl sc) {
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, sc, bar);
    };
    const QRect thumb = rectOf(QStyle::SC_ScrollBarSlider);
    switch (part) {
    case SliderPart::LeftArrow:
        return rectOf(QStyle::SC_ScrollBarSubLine).center();
    case SliderPart::RightArrow:
        return rectOf(QStyle::SC_ScrollBarAddLine).center();
    case SliderPart::TroughLeft:
        // Three pixels beyond the thumb's edge: a thumb from x = 40 to 59 gives 37 here and 62 on
        // the right. The thumb needs some free trough on that side.
        return {thumb.left() - 3, thumb.center().y()};
    case SliderPart::TroughRight:
        return {thumb.right() + 3, thumb.center().y()};
    case SliderPart::Thumb:
        return thumb.center();
    }
    return {};
}

void clickSlider(QWidget* bar, SliderPart part) {
    auto* scrollBar = qobject_cast<QScrollBar*>(bar);
    QVERIFY(scrollBar);
    QTest::mouseClick(scrollBar, Qt::LeftButton, Qt::NoModifier, pointOf(scrollBar, part));
}

void dragThumb(QWidget* bar, int pixels, const std::function<void()>& atEachStep) {
    auto* scrollBar = qobject_cast<QScrollBar*>(bar);
    QVERIFY(scrollBar);
    QPoint at = pointOf(scrollBar, SliderPart::Thumb);
    QTest::mousePress(scrollBar, Qt::LeftButton, Qt::NoModifier, at);
    const int step = pixels < 0 ? -1 : 1;
    // Moves one pixel at a time, left for a negative distance: -3 sends three moves, and 0 only
    // presses and releases.
    for (int moved = 0; moved != pixels; moved += step) {
        at.rx() += step;
        // A move is caused by no button, but the left one must be listed as held for the bar to
        // take it as a drag. sendEvent delivers at once, so atEachStep sees the state after this
        // pixel.
        QMouseEvent move(QEvent::MouseMove, at, scrollBar->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(scrollBar, &move);
        if (atEachStep) atEachStep();
    }
    QTest::mouseRelease(scrollBar, Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace kerfwise::testing
