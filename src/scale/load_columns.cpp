#include "scale/load_columns.h"

#include "engine/inputs.h"
#include "engine/modes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace kerfwise::scale {
namespace {

// The result holds views and not copies, so the texts of the engine's row must outlive it.
ResultColumn ColumnOf(engine::Output output) {
    const engine::OutputRow& row = engine::outputRow(output);
    return {row.column, row.pattern};
}

// A name as it is matched: ASCII letters in lower case, blanks, "_" and "-" left out.
std::string Key(std::string_view name) {
    // Bytes beyond ASCII and brackets are kept: "Log_ID " gives "logid", "Diameter (Inches)" gives
    // "diameter(inches)". A name of blanks and dashes alone gives an empty key.
    std::string key;
    for (const char c : name) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '_' || c == '-') continue;
        key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

// A caption without the unit in brackets at its end: "Diameter (Inches)" gives "Diameter".
std::string_view WithoutUnit(std::string_view caption) {
    // The last " (" is sought, so of two bracketed parts only the final one goes. A caption that
    // does not end in ")" is returned whole.
    const auto open = caption.rfind(" (");
    return open != std::string_view::npos && caption.ends_with(")") ? caption.substr(0, open)
                                                                    : caption;
}

// The names a header may give an input under.
std::vector<std::string> InputKeys(engine::Input input, std::optional<engine::PriceUnit> unit) {
    const engine::InputRow& row = engine::inputRow(input);
    const std::string_view caption = engine::Caption(input, unit);
    std::vector<std::string> keys{Key(row.column), Key(caption), Key(WithoutUnit(caption))};
    for (const std::string_view alias : row.aliases)
        keys.push_back(Key(alias));
    return keys;
}

// The edits (a character added, dropped or changed, two neighbours swapped) that make one text
// the other.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // d[i][j] is the distance between the first i bytes of `a` and the first j of `b`. A letter
    // beyond ASCII counts as its several bytes.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The cheapest of dropping a byte of `a`, adding one of `b`, or changing one into the
            // other, which is free when they are equal.
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // Swapped neighbours cost one edit instead of two: "ab" to "ba" is d[0][0] + 1 = 1.
            // The tests on i and j come first because they keep the indexes from going below zero.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// The header name, of those that matched nothing, that is nearest to one of `keys`: a slip of
// a letter or two, in a name long enough that the slip leaves most of it standing ("c" is no
// slip of "fc"). Empty when none is near.
std::string_view Nearest(const std::vector<std::string>& names, const std::vector<bool>& used,
                         const std::vector<std::string>& keys) {
    std::string_view best;
    std::size_t bestDistance = SIZE_MAX;
    for (std::size_t at = 0; at < names.size(); ++at) {
        if (used[at]) continue;
        const std::string name = Key(names[at]);
        for (const std::string& key : keys) {
            const std::size_t near = std::max<std::size_t>(1, key.size() / 4);
            // The edits are at least the difference in length: a name far longer than any key
            // (a line of a megabyte looked at as a header) is not measured.
            if (name.size() > key.size() + near) continue;
            const std::size_t distance = EditDistance(name, key);
            if (distance < bestDistance && distance <= near && 3 * distance <= name.size()) {
                best = names[at];
                bestDistance = distance;
            }
        }
    }
    return best;
}

std::string Trimmed(std::string_view name) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = name.find_first_not_of(kBlanks);
    // Past this test some character is not blank, so the search from the end below must find one.
    if (first == std::string_view::npos) return {};
    return std::string(name.substr(first, name.find_last_not_of(kBlanks) - first + 1));
}

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// The columns of one mode's rows. With a mode column, a price without a rule column is the price
// of another mode's rows, and prices no rule of this one.
std::variant<LoadColumns, std::string>
MatchModeHeader(LoadKind kind, const std::vector<std::string>& names, bool withModeColumn) {
    const engine::ModeRow& mode = engine::modeRow(kind);
    const std::span<const engine::Input> inputs = mode.inputs;
    const bool pricesRules = mode.pricesBoardFeet;
    const ResultColumn cost = ColumnOf(engine::Output::Cost);
    LoadColumns columns;
    columns.kind = kind;
    columns.width = names.size();
    columns.inputs.assign(inputs.size(), names.size());
    for (const engine::Output output : mode.results)
        columns.results.push_back(ColumnOf(output));

    std::vector<std::string> written{std::string(kErrorColumn), Key(cost.name)};
    for (const ResultColumn& result : columns.results)
        written.push_back(Key(result.name));
    std::vector<std::vector<std::string>> inputKeys;
    for (const engine::Input input : inputs)
        inputKeys.push_back(InputKeys(input, mode.priceUnit));
    const std::vector<std::string> priceKeys = InputKeys(engine::Input::Price, mode.priceUnit);

    std::vector<std::string> seen;
    std::vector<bool> used(names.size());
    for (std::size_t at = 0; at < names.size(); ++at) {
        const std::string key = Key(names[at]);
        if (!key.empty() && std::find(seen.begin(), seen.end(), key) != seen.end())
            return "the header names the column " + Quoted(names[at]) + " twice";
        seen.push_back(key);
        const auto isOneOf = [&](const std::vector<std::string>& keys) {
            return std::find(keys.begin(), keys.end(), key) != keys.end();
        };
        if (isOneOf(written)) {
            columns.ownOutput = used[at] = true;
            continue;
        }
        columns.passed.push_back(at);
        for (std::size_t i = 0; i < inputs.size(); ++i)
            if (isOneOf(inputKeys[i])) {
                columns.inputs[i] = at;
                used[at] = true;
            }
        if (pricesRules && isOneOf(priceKeys)) columns.price = at;
        if (pricesRules && key == kRuleColumn) columns.rule = at;
        if (columns.price == at || columns.rule == at) used[at] = true;
    }

    std::vector<std::string_view> missing;
    std::string nearest;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        // A load may leave out an input whose row says so; its rows read its starting text.
        if (columns.inputs[i] != names.size() || engine::inputRow(inputs[i]).loadsMayOmit) continue;
        const std::string_view column = engine::inputRow(inputs[i]).column;
        missing.push_back(column);
        const std::string_view near = Nearest(names, used, inputKeys[i]);
        if (!near.empty())
            nearest += "; " + Trimmed(near) + ": did you mean " + std::string(column) + "?";
    }
    if (!missing.empty()) {
        std::string text =
            missing.size() == 1 ? "the header has no column " : "the header has no columns ";
        for (std::size_t i = 0; i < missing.size(); ++i)
            text += (i == 0                    ? ""
                     : i + 1 == missing.size() ? " and "
                                               : ", ") +
                    std::string(missing[i]);
        return text + nearest;
    }
    if (withModeColumn && columns.price && !columns.rule) columns.price.reset();
    if (columns.price.has_value() != columns.rule.has_value())
        return columns.price ? "a \"price\" column needs a \"rule\" column to say what it prices"
                             : "a \"rule\" column needs a \"price\" column to price it at";
    if (columns.price) columns.results.push_back(cost);
    return columns;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A mode cell's text as it is matched: blanks around it dropped, ASCII letters in lower case.
std::string ModeKey(std::string_view cell) {
    while (!cell.empty() && IsBlank(cell.front()))
        cell.remove_prefix(1);
    while (!cell.empty() && IsBlank(cell.back()))
        cell.remove_suffix(1);
    std::string key;
    for (const char c : cell)
        key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return key;
}

} // namespace

std::string HeaderKey(std::string_view name) {
    return Key(name);
}

std::variant<LoadColumns, std::string> MatchHeader(LoadKind kind,
                                                   const std::vector<std::string>& names) {
    std::optional<std::size_t> modeColumn;
    for (std::size_t at = 0; at < names.size(); ++at)
        if (Key(names[at]) == kModeColumn) modeColumn = at;
    if (!modeColumn) return MatchModeHeader(kind, names, false);

    LoadColumns whole;
    whole.kind = kind;
    whole.width = names.size();
    whole.mode = modeColumn;
    std::string why; // the command line's mode's, when no mode can use the header
    bool usable = false;
    for (const engine::ModeRow& mode : engine::modeRows()) {
        auto matched = MatchModeHeader(mode.mode, names, true);
        LoadColumns columns;
        columns.kind = mode.mode;
        if (auto* fault = std::get_if<std::string>(&matched)) {
            columns.unusable = *fault;
            if (mode.mode == kind) why = *fault;
        } else {
            columns = std::get<LoadColumns>(std::move(matched));
            usable = true;
        }
        whole.modes.push_back(std::move(columns));
    }
    if (!usable) return why;

    // The results of every mode the header can give, in the order of their rows; the columns of
    // any mode's results are the program's own.
    std::vector<std::string> written{std::string(kErrorColumn)};
    for (const engine::OutputRow& output : engine::kOutputRows) {
        written.push_back(Key(output.column));
        const bool shown = std::any_of(whole.modes.begin(), whole.modes.end(), [&](auto& mode) {
            return std::any_of(mode.results.begin(), mode.results.end(),
                               [&](const ResultColumn& r) { return r.name == output.column; });
        });
        if (shown) whole.results.push_back(ColumnOf(output.id));
    }
    for (LoadColumns& mode : whole.modes)
        for (const ResultColumn& result : mode.results)
            for (std::size_t at = 0; at < whole.results.size(); ++at)
                if (whole.results[at].name == result.name) mode.placed.push_back(at);
    for (std::size_t at = 0; at < names.size(); ++at) {
        if (std::find(written.begin(), written.end(), Key(names[at])) != written.end())
            whole.ownOutput = true;
        else
            whole.passed.push_back(at);
    }
    return whole;
}

std::optional<engine::Mode> RowMode(const LoadColumns& columns,
                                    const std::vector<std::string>& fields) {
    const std::vector<std::string_view> cells(fields.begin(), fields.end());
    return RowMode(columns, cells);
}

std::optional<engine::Mode> RowMode(const LoadColumns& columns,
                                    std::span<const std::string_view> fields) {
    if (!columns.mode || *columns.mode >= fields.size()) return columns.kind;
    const std::string key = ModeKey(fields[*columns.mode]);
    if (key.empty()) return columns.kind;
    for (const engine::ModeRow& mode : engine::modeRows())
        if (key == mode.command) return mode.mode;
    return std::nullopt;
}

std::size_t CellsNeeded(const LoadColumns& columns) {
    std::size_t needed = 0;
    const auto reads = [&](std::optional<std::size_t> at) {
        if (at && *at < columns.width) needed = std::max(needed, *at + 1);
    };
    const auto readsMode = [&](const LoadColumns& mode) {
        for (const std::size_t at : mode.inputs)
            reads(at);
        reads(mode.price);
        reads(mode.rule);
    };
    readsMode(columns);
    reads(columns.mode);
    for (const LoadColumns& mode : columns.modes)
        readsMode(mode);
    return needed;
}

std::vector<bool> NumberColumns(const LoadColumns& columns) {
    std::vector<bool> numbers(columns.width);
    const auto reads = [&](const LoadColumns& mode) {
        for (const std::size_t at : mode.inputs)
            if (at < numbers.size()) numbers[at] = true;
        if (mode.price && *mode.price < numbers.size()) numbers[*mode.price] = true;
    };
    reads(columns);
    for (const LoadColumns& mode : columns.modes)
        reads(mode);
    return numbers;
}

} // namespace kerfwise::scale
