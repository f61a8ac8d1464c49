// Drives the real program's windows, headless, as a user would: clicks at real positions,
// keys sent to the widget that has the focus, message boxes read and closed as they appear.
#pragma once

#include "dialog/change_value_dialog.h"
#include "mainwindow/main_window.h"
#include "tallywindow/tally_on_demand.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QString>
#include <QStyle>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kerfwise::testing {

// What a message box showed.
struct SeenBox {
    QString title;
    QString text; // lines separated by "\n"
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// The program as it stands after start-up: both windows, the main one shown and active.
class Program {
public:
    Program();
    ~Program();

    MainWindow& input() { return *input_; }
    ChangeValueDialog& change() { return *change_; }
    // The tally window, made now where no step has made it yet, as Kerfwise makes it.
    TallyWindow& tally() { return tally_->window(); }
    bool tallyMade() const { return tally_->made(); }
    QWidget* tallyWindow() const; // null unless the tally window is loaded and shown
    QWidget* tallyWidget(const char* name) const;
    QWidget* mainWindow() const; // null once unloaded
    QWidget* dialog() const;     // null unless the Change Value dialog is loaded

    // A control of the main window (or of the dialog) by its name.
    QWidget* widget(const char* name) const;
    QWidget* dialogWidget(const char* name) const;
    QString text(const char* name) const; // a text box's text as the program holds it
    int value(const char* name) const;    // a slider's value
    // The Sawlog results as the boxes show them: total weight, Scribner, International, Doyle.
    QStringList sawlogResults() const;
    bool shown(const char* name) const;
    QString focusName() const; // objectName of the focused widget

    // Runs `action`, which is expected to show one modal message box; reads it (passing it to
    // `inspect` too) and presses its OK. Fails the test (and returns nothing) when no box appears.
    // A box with other buttons than OK is answered with `answer`.
    std::optional<SeenBox> expectBox(const std::function<void()>& action,
                                     const std::function<void(QMessageBox&)>& inspect = {},
                                     QMessageBox::StandardButton answer = QMessageBox::Ok);

    // Clicks an input field as a user does and waits until the Change Value dialog shows with
    // the focus in its entry box; false when it does not.
    bool openChangeDialog(const char* field);
    // Opens the dialog from `field`, types `entry` and clicks OK; true once the dialog has
    // closed and the main window is active again with no value left waiting.
    bool enterThroughDialog(const char* field, const QString& entry);

    // Message boxes that appeared when no test step expected one (each was closed).
    const std::vector<SeenBox>& unexpectedBoxes() const { return unexpected_; }

private:
    std::unique_ptr<ChangeValueDialog> change_;
    std::unique_ptr<MainWindow> input_;
    std::unique_ptr<TallyOnDemand> tally_;
    std::vector<SeenBox> unexpected_;
    bool expecting_ = false;
    QTimer* watchdog_ = nullptr;
};

// Mouse and keyboard, as a user gives them.
void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, QPoint at = {});
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier); // to the focus
void typeText(const QString& text);                                        // to the focus
void selectAllAndType(QWidget* field, const QString& text);
// Presses Tab until the control `name` has the focus, as a user reaches a field without the
// mouse; fails the test when the focus never gets there.
void tabTo(const char* name);
void paste(QWidget* field, const QString& text); // replaces the whole text, as Ctrl+A Ctrl+V

// Clicks a list's row where the user sees it, once the list has been scrolled to show it.
void clickRow(QWidget* list, const QString& text);

// The parts of a horizontal slider a user clicks.
enum class SliderPart { LeftArrow, RightArrow, TroughLeft, TroughRight, Thumb };
QPoint pointOf(QScrollBar* bar, SliderPart part);
void clickSlider(QWidget* bar, SliderPart part);
// Drags the thumb `pixels` to the right (negative: left) in single-pixel moves, calling
// `atEachStep` after each move while the button is still down.
void dragThumb(QWidget* bar, int pixels, const std::function<void()>& atEachStep = {});

SeenBox read(QMessageBox& box);

// Sets up what every window test needs: the Qt application look, Qt warnings as failures.
void initWindowTest();

} // namespace kerfwise::testing
