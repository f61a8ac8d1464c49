// The manual page of kerfwise, its AppStream metainfo and the README name the modes, the fields
// and results of each, and the columns kerfwise-scale reads and writes for each; these lists
// must be as the reference's modes and inputs give them (scripts/update-docs writes them from the
// rows). A failure gives the line a document should hold.
#include "doc_lines.h"

#include <array>

namespace {

namespace ref = kerfwise::reference;
using namespace kerfwise::doc_lines;

// "two" for 2, as the documents count the modes.
std::string CountInWords(std::size_t count) {
    static constexpr std::array<std::string_view, 10> kWords{
        "no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    return count < kWords.size() ? std::string(kWords[count]) : std::to_string(count);
}

// The captions of the fields a mode shows, the price's by its mode, in the order it reads them.
std::vector<std::string_view> FieldCaptions(const ref::ModeStatement& mode) {
    std::vector<std::string_view> captions;
    for (const ref::Field field : mode.inputs)
        captions.push_back(ref::captionOf(field, mode.mode));
    return captions;
}

// The captions of the boxes a mode fills: its results', and the total cost where it prices
// its board feet.
std::vector<std::string_view> ResultCaptions(const ref::ModeStatement& mode) {
    std::vector<std::string_view> captions;
    for (const ref::Result& result : mode.results)
        captions.push_back(result.caption);
    if (mode.pricesBoardFeet && std::ranges::find(captions, "Total Cost") == captions.end())
        captions.push_back("Total Cost");
    return captions;
}

// Texts as a document of each kind holds them.
std::vector<std::string> Escaped(const std::vector<std::string_view>& texts,
                                 std::string (*escape)(std::string_view)) {
    std::vector<std::string> escaped;
    for (const auto text : texts)
        escaped.push_back(escape(text));
    return escaped;
}
std::string AsIs(std::string_view text) {
    return std::string(text);
}
std::string ForTroff(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at)
        if (text.substr(at).starts_with("\u00a2")) {
            out += "\\(ct";
            at += 1;
        } else {
            out += text[at];
        }
    return out;
}
std::string ForXml(std::string_view text) {
    std::string out;
    for (const char c : text)
        out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
    return out;
}

// A sentence's end: no second full stop after a caption that ends with one ("Cost/Lb.").
std::string Ended(const std::string& text, std::string_view stop) {
    return text.ends_with('.') ? text : text + std::string(stop);
}

// "Its fields: A, B and C; its results: D and E." as the metainfo and the README say it.
std::string FieldsAndResults(const ref::ModeStatement& mode,
                             std::string (*escape)(std::string_view)) {
    return Ended(
        "Its fields: " + Listed(Escaped(FieldCaptions(mode), escape), ", ", " and ") +
            "; its results: " + Listed(Escaped(ResultCaptions(mode), escape), ", ", " and "),
        ".");
}

std::vector<std::string> TrimmedLinesOf(const char* path) {
    auto lines = LinesOf(path);
    for (auto& line : lines)
        line.erase(0, line.find_first_not_of(' '));
    return lines;
}

TEST(WindowManPageLists, TheModesAreCounted) {
    const std::string count = CountInWords(ref::kModes.size());
    ExpectLine(LinesOf(KERFWISE_MAN_PAGE),
               "It works in one of " + count + " modes, chosen with the buttons under",
               Match::Whole, KERFWISE_MAN_PAGE, "the count of the modes");
}

// Each mode's entry, under its option's caption, ends with the captions of its fields and of its
// results, in italics.
TEST(WindowManPageLists, EachModeNamesItsFieldsAndResults) {
    const auto lines = LinesOf(KERFWISE_MAN_PAGE);
    for (const auto& mode : ref::kModes) {
        const std::string what = std::string(mode.caption) + "'s entry";
        ExpectLine(lines, ".B " + std::string(mode.caption), Match::Whole, KERFWISE_MAN_PAGE, what);
        ExpectLine(lines,
                   ".IR " +
                       Listed(Escaped(FieldCaptions(mode), ForTroff), " \", \" ", " \" and \" ",
                              "\"", "\"") +
                       " ;",
                   Match::Whole, KERFWISE_MAN_PAGE, what + ", its fields,");
        ExpectLine(lines,
                   ".IR " +
                       Listed(Escaped(ResultCaptions(mode), ForTroff), " \", \" ", " \" and \" ",
                              "\"", "\"") +
                       (ResultCaptions(mode).back().ends_with('.') ? "" : " ."),
                   Match::Whole, KERFWISE_MAN_PAGE, what + ", its results,");
    }
}

TEST(MetainfoLists, EachModeIsAnItemWithItsFieldsAndResults) {
    const auto lines = TrimmedLinesOf(KERFWISE_METAINFO);
    ExpectLine(lines, "one of " + CountInWords(ref::kModes.size()) + " modes:", Match::Within,
               KERFWISE_METAINFO, "the count of the modes");
    for (const auto& mode : ref::kModes) {
        const std::string what = std::string(mode.caption) + "'s item";
        ExpectLine(lines, "<li>" + ForXml(mode.caption) + ": ", Match::Start, KERFWISE_METAINFO,
                   what);
        ExpectLine(lines, FieldsAndResults(mode, ForXml) + "</li>", Match::Whole, KERFWISE_METAINFO,
                   what + ", its fields and results,");
    }
}

TEST(ReadmeLists, EachModeIsAnItemWithItsFieldsAndResults) {
    const auto lines = TrimmedLinesOf(KERFWISE_README);
    ExpectLine(lines, "One window, " + CountInWords(ref::kModes.size()) + " modes:", Match::Whole,
               KERFWISE_README, "the count of the modes");
    for (const auto& mode : ref::kModes) {
        const std::string what = std::string(mode.caption) + "'s item";
        ExpectLine(lines, "- **" + std::string(mode.caption) + "**: ", Match::Start,
                   KERFWISE_README, what);
        ExpectLine(lines, FieldsAndResults(mode, AsIs), Match::Whole, KERFWISE_README,
                   what + ", its fields and results,");
    }
}

// "- `kerfwise-scale sawlog` reads `diameter,...` and writes `total_weight,...`; a `price` and
// a `rule` column add `cost`."
TEST(ReadmeLists, EachModesColumnsInAndOut) {
    const auto lines = TrimmedLinesOf(KERFWISE_README);
    for (const auto& mode : ref::kModes) {
        const std::vector<std::string> read = ref::readColumns(mode.mode);
        std::vector<std::string_view> mayOmit, written;
        for (const ref::Field field : mode.inputs)
            if (ref::inputOf(field).loadsMayOmit) mayOmit.push_back(ref::inputOf(field).column);
        for (const ref::Result& result : mode.results)
            written.push_back(result.column);
        std::string line = "- `kerfwise-scale " + std::string(mode.command) + "` reads `" +
                           Listed(read, ",", ",") + "`";
        if (!mayOmit.empty())
            line += " (" + Listed(mayOmit, ", ", " and ", "`", "`") + " may be left out)";
        line += " and writes `" + Listed(written, ",", ",") + "`";
        if (mode.pricesBoardFeet)
            line += "; a `" + std::string(ref::inputOf(ref::Field::Price).column) + "` and a `" +
                    std::string(ref::kRuleColumn) + "` column add `" +
                    std::string(ref::kCostColumn) + "`";
        ExpectLine(lines, line + ".", Match::Whole, KERFWISE_README,
                   std::string(mode.command) + "'s columns");
    }
}

} // namespace
