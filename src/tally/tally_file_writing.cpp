#include "engine/inputs.h"
#include "engine/modes.h"
#include "scale/load_columns.h"
#include "scale/table_writer.h"
#include "tally/tally_file.h"
#include "tally/totals.h"

#include <algorithm>
#include <array>
#include <optional>
#include <variant>

namespace kerfwise::tally {
namespace {

template <typename T> bool Holds(const std::vector<T>& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The columns of a tally's file, from its lines.
struct FileColumns {
    std::array<bool, engine::kModeCount> present{};
    bool mode = false;
    std::vector<engine::Input> inputs; // the price among them where one is written
    bool rule = false;
    std::vector<engine::Output> results;
    std::array<std::vector<engine::Output>, engine::kModeCount> shown; // each mode's results

    std::span<const KeptColumn> kept;
    // For each kept column: how many of the columns the tally writes before its results it
    // follows, and the one of them it shares its name with (which holds its cells where a line
    // has none of its own), where there is one.
    std::vector<std::size_t> keptPlace;
    std::vector<std::optional<std::size_t>> keptIn;

    FileColumns(std::span<const Line> lines, std::span<const KeptColumn> keptColumns)
        : kept(keptColumns) {
        for (const Line& line : lines)
            present[static_cast<std::size_t>(line.mode)] = true;
        if (lines.empty()) present[static_cast<std::size_t>(engine::Mode::Sawlog)] = true;
        const bool unknownMode = std::any_of(lines.begin(), lines.end(), [](const Line& line) {
            return !line.error.empty() && !line.modeCell.empty();
        });
        mode = std::count(present.begin(), present.end(), true) > 1 || unknownMode;
        for (const engine::ModeRow& row : engine::modeRows()) {
            if (!isPresent(row.mode)) continue;
            for (const engine::Input input : row.inputs)
                if (!Holds(inputs, input)) inputs.push_back(input);
            shown[static_cast<std::size_t>(row.mode)] = ShownResults(lines, row.mode);
            const bool priced = std::any_of(lines.begin(), lines.end(), [&](const Line& line) {
                return line.mode == row.mode && !line.rule.empty();
            });
            if (row.pricesBoardFeet && priced) rule = true;
        }
        if (rule && !Holds(inputs, engine::Input::Price)) inputs.push_back(engine::Input::Price);
        // The results are those kerfwise-scale writes after these columns, as it decides them
        // (with a mode column, those of every mode the columns give), so that the file is what
        // it writes for the file's rows. The columns of the modes present always give a load.
        const engine::Mode first = static_cast<engine::Mode>(
            std::find(present.begin(), present.end(), true) - present.begin());
        const auto load = scale::MatchHeader(first, tallyNames());
        if (const auto* columns = std::get_if<scale::LoadColumns>(&load))
            for (const scale::ResultColumn& column : columns->results)
                for (const engine::OutputRow& output : engine::kOutputRows)
                    if (output.column == column.name) results.push_back(output.id);
        placeKept();
    }

    void placeKept() {
        std::vector<std::string> keys;
        for (const std::string& name : tallyNames())
            keys.push_back(scale::HeaderKey(name));
        for (const KeptColumn& column : kept) {
            std::size_t place = 0;
            for (std::size_t at = 0; at < keys.size(); ++at)
                if (Holds(column.after, keys[at])) place = at + 1;
            keptPlace.push_back(place);
            const auto same = std::find(keys.begin(), keys.end(), scale::HeaderKey(column.name));
            keptIn.push_back(same == keys.end() ? std::nullopt
                                                : std::optional<std::size_t>(same - keys.begin()));
        }
    }

    bool isPresent(engine::Mode m) const { return present[static_cast<std::size_t>(m)]; }

    // The tally's own columns and the kept ones in their places.
    std::vector<std::string> names() const {
        std::vector<std::string> names;
        for (const KeptColumn& column : kept)
            names.push_back(column.name);
        return withKept(tallyNames(), names);
    }

    // The cells a line gives the columns before the results.
    std::vector<std::string> cells(const Line& line) const {
        std::vector<std::string> own = tallyCells(line);
        std::vector<std::string> keptCells(kept.size());
        for (std::size_t k = 0; k < kept.size() && k < line.kept.size(); ++k) {
            if (!keptIn[k])
                keptCells[k] = line.kept[k];
            else if (own[*keptIn[k]].empty())
                own[*keptIn[k]] = line.kept[k];
        }
        return withKept(std::move(own), keptCells);
    }

    // `own`, the tally's columns, with the kept columns' `keptItems` each in its place; those
    // that share a name with one of the tally's are in that one.
    std::vector<std::string> withKept(std::vector<std::string> own,
                                      const std::vector<std::string>& keptItems) const {
        if (kept.empty()) return own;
        std::vector<std::string> all;
        for (std::size_t at = 0; at <= own.size(); ++at) {
            for (std::size_t k = 0; k < kept.size(); ++k)
                if (keptPlace[k] == at && !keptIn[k]) all.push_back(keptItems[k]);
            if (at < own.size()) all.push_back(std::move(own[at]));
        }
        return all;
    }

    std::vector<std::string> tallyNames() const {
        std::vector<std::string> names;
        if (mode) names.emplace_back(scale::kModeColumn);
        names.emplace_back(kTagColumn);
        names.emplace_back(kSpeciesColumn);
        for (const engine::Input input : inputs)
            names.emplace_back(engine::inputRow(input).column);
        if (rule) names.emplace_back(scale::kRuleColumn);
        return names;
    }

    std::vector<std::string> tallyCells(const Line& line) const {
        std::vector<std::string> cells;
        if (mode)
            cells.emplace_back(line.modeCell.empty() ? engine::modeRow(line.mode).command
                                                     : std::string_view(line.modeCell));
        cells.push_back(line.tag);
        cells.push_back(line.species);
        for (const engine::Input input : inputs)
            cells.push_back(line.input(input));
        if (rule) cells.push_back(line.rule);
        return cells;
    }

    // Views into `texts`, which the caller keeps until the row is written.
    std::vector<std::string_view> resultTexts(engine::Mode m,
                                              const engine::OutputTexts& texts) const {
        std::vector<std::string_view> out;
        for (const engine::Output output : results)
            out.push_back(Holds(shown[static_cast<std::size_t>(m)], output)
                              ? std::string_view(texts[output])
                              : std::string_view());
        return out;
    }
};

// An error line's fault without the "line N: " that its place in the file it came from gave it.
std::string_view Fault(std::string_view error) {
    constexpr std::string_view kLine = "line ";
    if (!error.starts_with(kLine)) return error;
    const auto colon = error.find(": ");
    if (colon == std::string_view::npos) return error;
    const std::string_view number = error.substr(kLine.size(), colon - kLine.size());
    const bool digits = !number.empty() && std::all_of(number.begin(), number.end(),
                                                       [](char c) { return c >= '0' && c <= '9'; });
    return digits ? error.substr(colon + 2) : error;
}

} // namespace

std::string TallyFileText(std::span<const Line> lines, std::span<const KeptColumn> kept) {
    const FileColumns columns(lines, kept);
    std::string text;
    scale::TableWriter writer(scale::Format::Csv, [&](std::string_view bytes) {
        text += bytes;
        return true;
    });
    std::vector<std::string> names = columns.names();
    std::vector<std::string_view> patterns;
    for (const engine::Output output : columns.results) {
        names.emplace_back(engine::outputRow(output).column);
        patterns.push_back(engine::outputRow(output).pattern);
    }
    names.emplace_back(scale::kErrorColumn);
    writer.header(names, patterns);
    for (const Line& line : lines) {
        const bool failed = !line.error.empty();
        writer.row(columns.cells(line),
                   columns.resultTexts(line.mode, failed ? engine::OutputTexts{} : line.results),
                   Fault(line.error), line.beyond);
    }
    for (const engine::ModeRow& row : engine::modeRows()) {
        if (!columns.isPresent(row.mode)) continue;
        const Totals totals = TotalTexts(lines, row.mode);
        Line total;
        total.mode = row.mode;
        total.tag = totals.label;
        writer.row(columns.cells(total), columns.resultTexts(row.mode, totals.texts), totals.error,
                   {}, true);
    }
    writer.finish();
    return text;
}

} // namespace kerfwise::tally
