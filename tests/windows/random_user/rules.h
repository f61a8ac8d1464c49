// The rules a random user's run checks after every action:
//   - nothing is left blocking (no modal window stays open) and Qt warned of nothing;
//   - every slider has its range and stands within it;
//   - with no value waiting and the dialog closed, each slider stands where the reference model
//     reads its field's text, whenever that lies within the slider's range;
//   - every result box holds what the reference model says: a Witness notes each Calculate,
//     each mouse-up on a board-foot box and each mode switch as it happens, with the field texts
//     as the program's handler finds them (before it runs), and the boxes as they stood before the
//     action are carried through them by the reference; a box nothing recomputed keeps its text;
//   - a calculation or pricing that fails shows the message the reference names (among the
//     boxes the action brought up, in order), and the focus is left on the field named (or on
//     Calculate, where that field took a waiting value).
#pragma once

#include "kerfwise_fixture.h"
#include "reference/reference.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kerfwise::testing::random_user {

struct Fault {
    std::string category; // what broke, compared while shrinking
    std::string message;
};

// The result boxes' texts, in the order of reference::kResultBoxes.
using ResultTexts = std::array<std::string, reference::kResultBoxes.size()>;
ResultTexts resultTexts(Program& program);

// Watches one program: what the user made it calculate, price or switch to, and what it was
// told at that moment.
class Witness : public QObject {
public:
    explicit Witness(Program& program);

    // Begins an action: the boxes as they stand, nothing noted yet.
    void begin();
    // The first rule about results that the action broke, or nothing.
    std::optional<Fault> check(const QStringList& boxesShown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void noteFields();
    void calculated();
    void switched(reference::Mode mode);
    void released(int box);

    // A message the action should have shown: a literal text, or the one naming a failure.
    struct ExpectedMessage {
        QString exact;
        std::optional<reference::Failure> failure;
        reference::Mode mode{}; // whose price caption names the price
    };

    // What Calculate finds as it is clicked.
    struct Fields {
        std::array<std::string, reference::kFieldCount> texts; // indexed by reference::Field
        reference::Mode mode{};
        bool valueWaits = false;
    };

    Program& program_;
    Fields atCalculate_;
    ResultTexts expected_;
    std::vector<ExpectedMessage> expectedMessages_;
    QByteArray focusAfterward_;  // the field a failed pricing leaves the focus on, if any
    std::optional<Fault> fault_; // found while the action ran
};

// The first rule that does not hold in `program` as it stands, or nothing. `witness` is null
// when the program has just been started again.
std::optional<Fault> checkRules(Program& program, Witness* witness, const QStringList& boxesShown);

} // namespace kerfwise::testing::random_user
