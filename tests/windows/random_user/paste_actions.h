// Pasting as a user does on a desktop: Ctrl+V, Shift+Insert or a middle click, with the
// clipboard (or the primary selection) in any of its states: nothing owns it, its owner has
// quit, it holds an image only, a URL only, or a text.
#pragma once

#include "actions.h"
#include "kerfwise_fixture.h"

#include <QString>
#include <utility>
#include <vector>

namespace kerfwise::testing::random_user {

// Draws one such paste: a: Tab first to that field of kInputs, -1 none, -2 into the dialog's
// entry; b: 0 Ctrl+V, 1 Shift+Insert, 2 a middle click; c: the state of kClipboardStates; d:
// select all first; text: the text, in the text state.
template <typename Draw> Action drawPasteKey(Draw& draw, QString text) {
    return {Kind::PasteKey, draw.below(10) - 2,      draw.below(3),
            draw.below(5),  draw.chance(60) ? 1 : 0, std::move(text)};
}

// Carries it out in `program`; gives what the user did, in words.
QString pasteKey(Program& program, const Action& action);

} // namespace kerfwise::testing::random_user
