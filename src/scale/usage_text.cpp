/*
 * Builds the help by joining hand-broken blocks of fixed text with lines made from the engine's
 * mode, input, output and price unit rows. UsageText names the modes' commands through
 * KindsOfLoad, then gives each mode an entry from ModeColumns, which words its price with
 * PriceInWords. That rewording cuts a tooltip apart at two fixed phrases, and a compile-time check
 * over the price unit rows makes sure both phrases are there.
 */
#include "scale/usage_text.h"

#include "scale/help_prose.h"
#include "scale/load_columns.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <vector>

namespace kerfwise::scale {
namespace {

namespace engine = kerfwise::engine;

// The help's paragraphs are wrapped to the width of its widest fixed line.
constexpr std::size_t kWidth = 84;

// PriceInWords cuts tooltips by the lengths of these two, 10 and 4 characters with their spaces,
// so the pieces come out without stray spaces.
constexpr std::string_view kPricePer = "Price per ";
constexpr std::string_view kPriceIn = " in ";

// Run by the compiler alone, so a price unit whose tooltip lacks either phrase stops the build
// instead of garbling the help.
consteval bool PriceToolTipsSayTheirUnit() {
    for (const auto& unit : engine::kPriceUnitRows)
        if (!unit.toolTip.starts_with(kPricePer) ||
            unit.toolTip.find(kPriceIn) == std::string_view::npos)
            return false;
    return true;
}
static_assert(PriceToolTipsSayTheirUnit(),
              "a price unit's tooltip reads \"Price per <quantity> in <money>\"");

constexpr std::string_view kIntroduction =
    "Works out a load given as CSV or as a spreadsheet (.xlsx or .ods) with a header row,\n"
    "from FILE or the standard input, and writes each row with the texts the Kerfwise\n"
    "window shows for it, then a total row.\n";

// Added to the help as it stands, not through Wrapped, so its line breaks are made by hand. Unlike
// a mode, a new option has to be written in here.
constexpr std::string_view kOptions =
    "  --format=csv|tsv|json|xlsx\n"
    "                         the form of the output (csv by default); xlsx is a spreadsheet\n"
    "                         whose results are numbers shown as the window shows them\n"
    "  -o, --output=FILE      write FILE, replacing it only when the run is done\n"
    "  --no-total             no total row\n"
    "  --sheet=NAME           the sheet of a spreadsheet to read (its first by default)\n"
    "  --header-line=N        the header is line N (by default the first of the first 20\n"
    "                         that names the columns); the lines above it are written first\n"
    "  --encoding=NAME        the file's encoding (detected by default; iconv -l lists them)\n"
    "  --delimiter=C          ',' ';' '|' or tab between cells (detected by default)\n"
    "  --decimal-comma        numbers are written 24,5 for 24.5\n"
    "  --no-range-check       calculate negative and zero sizes, weights and quantities too\n"
    "  --jobs=N               threads that work out the rows (the processors available by\n"
    "                         default); the output is the same with any number\n"
    "  -q, --quiet            tell only what failed\n"
    "  -v, --verbose          tell every row that failed, not only the first 20\n"
    "  -h, --help             this text\n"
    "  -V, --version          the version\n"
    "\n"
    "Exit status: 0 every row calculated, 1 some rows failed, 2 the run could not be made.\n"
    "See kerfwise-scale(1).\n";

} // namespace

std::string KindsOfLoad(std::string_view between, std::string_view last) {
    return Listed(
        engine::modeRows(), [](const engine::ModeRow& mode) { return mode.command; }, between,
        last);
}

std::string PriceInWords(const engine::PriceUnitRow& unit) {
    const std::string_view tip = unit.toolTip;
    // The last match is taken, so a quantity that held the phrase itself would stay whole. For
    // "Price per 1000 BF in Dollars" it is at 17: the money starts at 21 and the quantity is the 7
    // characters from 10, which gives "dollars per 1000 BF".
    const auto in = tip.rfind(kPriceIn);
    std::string money(tip.substr(in + kPriceIn.size()));
    if (!money.empty()) money.front() = static_cast<char>(std::tolower(money.front()));
    return money + " per " + std::string(tip.substr(kPricePer.size(), in - kPricePer.size()));
}

std::string ModeColumns(const engine::ModeRow& mode) {
    const std::string price =
        mode.priceUnit ? PriceInWords(engine::priceUnitRow(*mode.priceUnit)) : std::string{};
    std::string text = "columns " + Listed(
                                        mode.inputs,
                                        [&](engine::Input input) {
                                            std::string column(engine::inputRow(input).column);
                                            // The price column alone carries a unit, and a mode
                                            // without a price unit leaves the text empty, so no
                                            // empty brackets appear.
                                            if (input == engine::Input::Price && !price.empty())
                                                column += " (" + price + ")";
                                            return column;
                                        },
                                        ", ", ", ");
    // Only the mode's results marked boardFeet are offered as rules, in the order the mode lists
    // them, which copy_if keeps.
    if (mode.pricesBoardFeet && !price.empty()) {
        std::vector<engine::Output> rules;
        std::ranges::copy_if(mode.results, std::back_inserter(rules),
                             [](engine::Output out) { return engine::outputRow(out).boardFeet; });
        text += "; " + std::string(engine::inputRow(engine::Input::Price).column) + " and " +
                std::string(kRuleColumn) + " (" +
                Listed(
                    rules, [](engine::Output out) { return engine::outputRow(out).column; }, ", ",
                    " or ") +
                ") to price a rule in " + price;
    }
    return text;
}

std::string UsageText() {
    std::size_t commandWidth = 0;
    for (const auto& mode : engine::modeRows())
        commandWidth = std::max(commandWidth, mode.command.size());
    // Two spaces before the command and three after the longest one: a longest command of 6
    // letters gives an indent of 11, and shorter commands are padded below to the same 11.
    const std::string indent(2 + commandWidth + 3, ' ');

    std::string text = "usage: kerfwise-scale [OPTION]... " + KindsOfLoad("|", "|") + " [FILE]\n\n";
    text += kIntroduction;
    text += '\n';
    for (const auto& mode : engine::modeRows()) {
        std::string first = "  " + std::string(mode.command);
        first.resize(indent.size(), ' ');
        text += Wrapped(first, indent, ModeColumns(mode), kWidth);
    }
    text += Wrapped("  ", "  ",
                    "Headers may also be the window's captions, with or without the unit. A " +
                        std::string(kModeColumn) + " column (" + KindsOfLoad() +
                        ") works each row in its own mode, an empty cell in the one named.",
                    kWidth);
    text += '\n';
    text += kOptions;
    return text;
}

} // namespace kerfwise::scale
