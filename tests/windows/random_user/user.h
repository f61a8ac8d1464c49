// Carrying out an action of a random user on the real windows, as the user would.
//
// A window manager's part is played too: a click activates the window it lands in. Message
// boxes are closed by their OK button as they appear.
#pragma once

#include "actions.h"
#include "kerfwise_fixture.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace kerfwise::testing::random_user {

// Lets Qt deliver what the last step caused: activations, focus changes, deferred deletions.
void settle();

// Closes every message box as soon as it shows, by its OK button (or with no answer where it has
// none), and cancels every other modal dialog, noting each one's title (and a box's text).
class BoxCloser : public QObject {
public:
    QStringList seen;
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class User {
public:
    explicit User(Program& program) : program_(program) {}
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    // Carries out `action`; gives what the user did, in words.
    QString perform(const Action& action);

private:
    QWidget* mainWindow() const { return program_.mainWindow(); }
    QWidget* shownMain(const char* name) const;
    std::vector<QWidget*> shownPairs(bool sliders) const;
    // Tab to field `pair` of kInputs when it is shown; nothing for -1.
    void tabToField(int pair) const;

    QString clickField(const Action& action);
    QString clickSlider(const Action& action);
    QString wheel(const Action& action);
    QString dragThumb(const Action& action);
    QString paste(const Action& action);
    QString dialogType(const Action& action);
    QString dialogOk(const Action& action);
    QString focus(const Action& action);
    QString speciesPick(const Action& action);
    QString calculate(const Action& action);
    QString mouseUp(const Action& action);
    QString exit(const Action& action);

    Program& program_;
};

} // namespace kerfwise::testing::random_user
