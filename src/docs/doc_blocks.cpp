/*
 * Writes the passages of the documentation that describe the modes, in Markdown, XML or troff,
 * from the engine's mode, input and output tables, so that the text follows those tables when a
 * row changes. BlockText is the way in: it picks a writer by kind and block name, and the writer
 * walks the modes in table order. The writers share the caption lists and differ in escaping;
 * prose for XML and troff is escaped before it is wrapped, so the escapes count towards the width.
 * Nothing is kept between calls.
 */
#include "docs/doc_blocks.h"

#include "engine/inputs.h"
#include "engine/modes.h"
#include "scale/help_prose.h"
#include "scale/load_columns.h"
#include "scale/usage_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace kerfwise::docs {
namespace {

namespace engine = kerfwise::engine;
using scale::Listed;

// The widths the documents' prose is wrapped at.
constexpr std::size_t kMarkdownWidth = 96;
// TroffProse adds its line-start guard after wrapping, so a line can come out two characters wider
// than this.
constexpr std::size_t kTroffWidth = 78;
constexpr std::size_t kXmlWidth = 96;

std::string Text(std::string_view text) {
    return std::string(text);
}

// "two" for 2, as the documents count the modes.
std::string CountInWords(std::size_t count) {
    // Counts from 0 to 9 have a word; 10 and above are written in digits.
    static constexpr std::array<std::string_view, 10> kWords{
        "no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    return count < kWords.size() ? std::string(kWords[count]) : std::to_string(count);
}

std::string Capitalized(std::string_view text) {
    std::string out(text);
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// A sentence's end: no second full stop after a caption that ends with one ("Cost/Lb.").
std::string Ended(const std::string& text, std::string_view stop) {
    return text.ends_with('.') ? text : text + std::string(stop);
}

// The captions of the fields a mode shows, the price's by its unit, in the order it reads them.
std::vector<std::string_view> FieldCaptions(const engine::ModeRow& mode) {
    std::vector<std::string_view> captions;
    for (const engine::Input input : mode.inputs)
        captions.push_back(engine::Caption(input, mode.priceUnit));
    // A mode can have a price unit without Price among its inputs; the price's caption then goes
    // last. Where Price is an input, the loop has already added its caption, and this check keeps
    // it from appearing twice.
    if (mode.priceUnit && std::ranges::find(mode.inputs, engine::Input::Price) == mode.inputs.end())
        captions.push_back(engine::priceUnitRow(*mode.priceUnit).caption);
    return captions;
}

// The captions of the boxes a mode fills: its results', and the total cost where it prices its
// board feet.
std::vector<std::string_view> ResultCaptions(const engine::ModeRow& mode) {
    std::vector<std::string_view> captions;
    for (const engine::Output result : mode.results)
        captions.push_back(engine::outputRow(result).caption);
    const auto cost = engine::outputRow(engine::Output::Cost).caption;
    // Compared by caption text, so a mode that already lists the cost among its results does not
    // get it twice.
    if (mode.pricesBoardFeet && std::ranges::find(captions, cost) == captions.end())
        captions.push_back(cost);
    return captions;
}

std::string ForTroff(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at)
        if (text.substr(at).starts_with("\u00a2")) {
            // The cent sign is two bytes in UTF-8: one is skipped here and the other by the loop's
            // own step.
            out += "\\(ct";
            at += 1;
        } else if (text[at] == '\\') {
            out += "\\e";
        } else {
            out += text[at];
        }
    return out;
}

// Works one character at a time, so the & of an entity it has just written is not escaped again:
// "a<b" becomes "a&lt;b". Quotes stay as they are, which suits text between tags but not attribute
// values.
std::string ForXml(std::string_view text) {
    std::string out;
    for (const char c : text)
        out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
    return out;
}

// Prose as troff lines: no line may start with a control character.
std::string TroffProse(std::string_view text) {
    // The guard comes after wrapping, since only then is it known which words start a line. \&
    // prints nothing but keeps ".5" at a line's start from being read as a request.
    const std::string wrapped = scale::Wrapped("", "", ForTroff(text), kTroffWidth);
    std::string out;
    bool lineStart = true;
    for (const char c : wrapped) {
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        out += c;
        lineStart = c == '\n';
    }
    return out;
}

// "Its fields: A, B and C; its results: D and E." as the README and the metainfo say it.
std::string FieldsAndResults(const engine::ModeRow& mode, std::string (*escape)(std::string_view)) {
    const auto escaped = [&](const std::vector<std::string_view>& captions) {
        return Listed(captions, escape, ", ", " and ");
    };
    return Ended("Its fields: " + escaped(FieldCaptions(mode)) +
                     "; its results: " + escaped(ResultCaptions(mode)),
                 ".");
}

// Captions in troff italics: .IR "A" ", " "B" " and " "C"
std::string TroffItalics(const std::vector<std::string_view>& captions) {
    // The macro sets its arguments in italics and roman by turns, so captions and separators must
    // alternate strictly. The text ends after a caption with no line break, so the caller's ";" or
    // "." becomes one more roman argument, set right against it.
    return ".IR " + Listed(
                        captions, [](std::string_view c) { return "\"" + ForTroff(c) + "\""; },
                        " \", \" ", " \" and \" ");
}

// Names in troff bold, the words between them roman: .BR a ", " b " and " c
template <typename Names> std::string TroffBold(const Names& names, std::string_view last) {
    // The caller writes the macro before this text: .BR, or .RB with a roman "(" first. Names are
    // not quoted, so one with a space would split into two arguments and swap the fonts after it.
    std::string text;
    for (std::size_t at = 0; at < names.size(); ++at) {
        if (at > 0) text += "\"" + std::string(at + 1 == names.size() ? last : ", ") + "\" ";
        text += std::string(names[at]) + (at + 1 == names.size() ? "" : " ");
    }
    return text;
}

std::string ModeCount(std::string_view before, std::string_view after) {
    return std::string(before) + CountInWords(engine::modeRows().size()) + " modes" +
           std::string(after) + "\n";
}

std::string_view ColumnOf(engine::Input input) {
    return engine::inputRow(input).column;
}
std::string_view ColumnOf(engine::Output output) {
    return engine::outputRow(output).column;
}

// - `kerfwise-scale sawlog` reads `diameter,...` and writes `total_weight,...`; a `price` and a
//   `rule` column add `cost`.
std::string MarkdownColumns() {
    std::string text;
    for (const engine::ModeRow& mode : engine::modeRows()) {
        std::vector<std::string_view> mayOmit;
        for (const engine::Input input : mode.inputs)
            if (engine::inputRow(input).loadsMayOmit) mayOmit.push_back(ColumnOf(input));
        // Takes an input or an output alike, through the two overloads of ColumnOf.
        const auto column = [](auto id) { return Text(ColumnOf(id)); };
        const auto quoted = [](std::string_view name) { return "`" + Text(name) + "`"; };
        text += "- `kerfwise-scale " + Text(mode.command) + "` reads `" +
                Listed(mode.inputs, column, ",", ",") + "`";
        if (!mayOmit.empty())
            text += " (" + Listed(mayOmit, quoted, ", ", " and ") + " may be left out)";
        text += " and writes `" + Listed(mode.results, column, ",", ",") + "`";
        // The cost clause needs both: board feet to price, and a unit to price them in.
        if (mode.pricesBoardFeet && mode.priceUnit)
            text += "; a `" + column(engine::Input::Price) + "` and a `" +
                    Text(scale::kRuleColumn) + "` column add `" + column(engine::Output::Cost) +
                    "`";
        text += ".\n";
    }
    return text;
}

std::string MarkdownModes() {
    std::string text = ModeCount("One window, ", ":") + "\n";
    for (const engine::ModeRow& mode : engine::modeRows()) {
        text +=
            scale::Wrapped("- **" + Text(mode.caption) + "**: ", "  ", mode.about, kMarkdownWidth);
        text += "  " + FieldsAndResults(mode, [](std::string_view c) { return Text(c); }) + "\n";
    }
    return text;
}

std::string XmlModes() {
    std::string text =
        "    <p>\n" + ModeCount("      It works in one of ", ":") + "    </p>\n    <ul>\n";
    for (const engine::ModeRow& mode : engine::modeRows()) {
        text += scale::Wrapped("      <li>" + ForXml(mode.caption) + ": ", "        ",
                               ForXml(mode.about), kXmlWidth);
        text += "        " + FieldsAndResults(mode, ForXml) + "</li>\n";
    }
    return text + "    </ul>\n";
}

// The entries of kerfwise(1): each mode under its option's caption.
std::string TroffModes() {
    std::string text;
    for (const engine::ModeRow& mode : engine::modeRows()) {
        text += ".TP\n.B " + ForTroff(mode.caption) + "\n" + TroffProse(Capitalized(mode.about));
        // results.back() below needs a mode with at least one result caption. A last caption such
        // as "Cost/Lb." brings its own full stop, so none is added.
        const auto results = ResultCaptions(mode);
        text += "Its fields:\n" + TroffItalics(FieldCaptions(mode)) + " ;\nits results:\n" +
                TroffItalics(results) + (results.back().ends_with('.') ? "" : " .") + "\n";
    }
    return text;
}

// What a load's cell of an input holds: "(feet)", "(inches; 0 where the column is left out)".
std::string ColumnNote(const engine::ModeRow& mode, engine::Input input) {
    const engine::InputRow& row = engine::inputRow(input);
    // The price's note comes from the mode's unit, which can differ between modes; the other
    // inputs take theirs from their own row.
    std::string note = input == engine::Input::Price && mode.priceUnit
                           ? scale::PriceInWords(engine::priceUnitRow(*mode.priceUnit))
                           : Text(row.loadNote);
    if (row.loadsMayOmit) note += "; " + Text(row.startText) + " where the column is left out";
    return note.empty() ? "" : " (" + ForTroff(note) + ")";
}

// The entries of kerfwise-scale(1): each mode's columns in and out, under its command.
std::string TroffColumns() {
    std::string text;
    for (const engine::ModeRow& mode : engine::modeRows()) {
        text += ".TP\n.B " + Text(mode.command) + "\nColumns\n";
        for (std::size_t at = 0; at < mode.inputs.size(); ++at) {
            // Counts the columns still to write, this one included, to choose what follows the
            // note: with three columns the first ends in ",", the second in " and" and the last in
            // ".".
            const std::size_t left = mode.inputs.size() - at;
            text += ".BR " + Text(ColumnOf(mode.inputs[at])) + " \"" +
                    ColumnNote(mode, mode.inputs[at]) +
                    (left == 1   ? "."
                     : left == 2 ? " and"
                                 : ",") +
                    "\"\n";
        }
        // rules gathers the results that are board feet: their column names are what the text
        // below offers as values of the rule column.
        std::vector<std::string_view> written, rules;
        for (const engine::Output result : mode.results) {
            written.push_back(ColumnOf(result));
            if (engine::outputRow(result).boardFeet) rules.push_back(ColumnOf(result));
        }
        text += "Written:\n.BR " + TroffBold(written, " and ") + " .\n";
        if (mode.pricesBoardFeet && mode.priceUnit)
            text += "With both a\n.B " + Text(ColumnOf(engine::Input::Price)) + "\ncolumn (" +
                    scale::PriceInWords(engine::priceUnitRow(*mode.priceUnit)) + ") and a\n.B " +
                    Text(scale::kRuleColumn) + "\ncolumn\n.RB ( " + TroffBold(rules, " or ") +
                    " ,\nany case), a\n.B " + Text(ColumnOf(engine::Output::Cost)) +
                    "\ncolumn prices the chosen rule's board feet at the price, as a click on a\n"
                    "board-foot box of the window does.\n"
                    "A row with an empty rule has no cost; so has a rule whose board feet show\n"
                    "nothing, as in the window.\n";
        if (!mode.loadNote.empty()) text += TroffProse(mode.loadNote);
        if (!mode.priceUnit) text += "There is no price.\n";
    }
    return text;
}

// before carries the macro and its first argument, after the roman text that closes the list: with
// commands a, b and c, the call in BlockText gives .RB ( a ", " b " or " c ,
std::string TroffCommands(std::string_view before, std::string_view last, std::string_view after) {
    std::vector<std::string_view> commands;
    for (const engine::ModeRow& mode : engine::modeRows())
        commands.push_back(mode.command);
    return std::string(before) + TroffBold(commands, last) + std::string(after) + "\n";
}

} // namespace

// Names are matched exactly and belong to their kind: "columns" exists for Markdown and troff but
// not for XML. An unknown pair gives nothing rather than an empty text, so the caller can tell the
// two apart.
std::optional<std::string> BlockText(Kind kind, std::string_view name) {
    switch (kind) {
    case Kind::Markdown:
        if (name == "modes") return MarkdownModes();
        if (name == "columns") return MarkdownColumns();
        break;
    case Kind::Xml:
        if (name == "modes") return XmlModes();
        break;
    case Kind::Troff:
        if (name == "mode-count")
            return ModeCount("It works in one of ", ", chosen with the buttons under");
        if (name == "modes") return TroffModes();
        if (name == "columns") return TroffColumns();
        // The bars are unquoted arguments, so the spaces around them only separate arguments and
        // are not printed.
        if (name == "synopsis")
            return ".BR " +
                   Listed(
                       engine::modeRows(), [](const auto& m) { return Text(m.command); }, " | ",
                       " | ") +
                   "\n";
        if (name == "mode-commands") return TroffCommands(".RB ( ", " or ", " ,");
        break;
    }
    return std::nullopt;
}

} // namespace kerfwise::docs
