// Tally lines made from the reference's batches: each field's text, the results the reference
// gives them and the rule priced, as the window adds a batch to the tally. The program's names
// of an input, a result and a mode are found by the reference's column and command.
#pragma once

#include "engine/inputs.h"
#include "engine/modes.h"
#include "reference/tally_tables.h"
#include "tally/line.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace kerfwise::tally::testing {

namespace reference = kerfwise::reference;

inline engine::Input InputOf(reference::Field field) {
    for (const engine::InputRow& row : engine::kInputRows)
        if (row.column == reference::inputOf(field).column) return row.id;
    ADD_FAILURE() << "no input of the column " << reference::inputOf(field).column;
    return engine::Input::BoardFeet;
}

inline engine::Output OutputOf(std::string_view column) {
    for (const engine::OutputRow& row : engine::kOutputRows)
        if (row.column == column) return row.id;
    ADD_FAILURE() << "no result of the column " << column;
    return engine::Output::Cost;
}

inline engine::Mode ModeOf(reference::Mode mode) {
    for (const engine::ModeRow& row : engine::modeRows())
        if (row.command == reference::modeOf(mode).command) return row.mode;
    ADD_FAILURE() << "no mode " << reference::modeOf(mode).command;
    return engine::Mode::Sawlog;
}

// The window keeps no price for a batch of a mode that prices board feet and priced none.
inline Line LineOf(const reference::Batch& batch, std::string species = {}) {
    const reference::ModeStatement& mode = reference::modeOf(batch.mode);
    reference::FieldTexts texts = reference::startTexts();
    for (const auto& [field, text] : batch.fields)
        texts[reference::at(field)] = text;
    Line line;
    line.mode = ModeOf(batch.mode);
    line.tag = batch.tag;
    line.species = std::move(species);
    line.rule = std::string(batch.priced);
    for (const reference::Field field : mode.inputs)
        if (field != reference::Field::Price || !mode.pricesBoardFeet || !batch.priced.empty())
            line.input(InputOf(field)) = std::string(texts[reference::at(field)]);
    for (const auto& [column, text] : reference::resultsOf(batch))
        line.results[OutputOf(column)] = text;
    return line;
}

} // namespace kerfwise::tally::testing
