// The built-in texts of the main window: the species rows and the order the sorted list shows
// them in, and the five help and notice boxes.
#include "mainwindow/help_texts.h"
#include "mainwindow/species_rows.h"
#include "reference/help_boxes.h"
#include "toolkit/list_order.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kerfwise::kSpeciesRows;
using kerfwise::MessageText;
using toolkit::listOrderLess;

// Checks the texts built into the main window against expected values written here and in the
// reference tables. The list order is tested first, on pairs of texts and then on its general
// laws, because the sorted species list later relies on listOrderLess being a valid comparison.
// The species rows are then read straight from kSpeciesRows, their weight taken from the last two
// characters. Help and notice prompts are built by calling their functions and cut at each
// carriage return, so that the number of lines and single lines can be compared. The tests share
// only constant tables and can run in any order.
int weightOf(std::string_view row) {
    // The last two characters count as tens and ones: "Balsa...10" gives 1 * 10 + 0 = 10. The row
    // needs at least two characters, as size() is unsigned and size() - 2 would wrap round for a
    // shorter one.
    return (row[row.size() - 2] - '0') * 10 + (row[row.size() - 1] - '0');
}

// --- list order -------------------------------------------------------------------------------

struct OrderedPair {
    // In kOrderedPairs this text must rank first; in the table of moves further down it is the row
    // taken out and put in front of the other.
    std::string_view before;
    std::string_view after;
};

// Pairs that must rank strictly one way. "Alder, red...26" and "Alder...25" first differ at the
// sixth character, a comma against a point; the comma ranks lower, so the longer name comes first.
// Texts added here also enter the checks of the general laws below.
const OrderedPair kOrderedPairs[] = {
    {"Alder, grey...29", "Alder, red...26"},
    {"Alder, red...26", "Alder...25"},
    {"Sycamore, British (Acer).35", "Sycamore...31"},
    {"Cherry, black...31", "chestnut, American...27"},
    {"chestnut, American...27", "Chinkapin...29"},
    {"Larch, western...32", "Lauan, white...29"},
    {"Lauan, white...29", "Laurel, California-...34"},
    {"Rosewood, Honduras...56", "Rosewood, Indian...47"},
    // A prefix comes first, the empty text before everything.
    {"", " "},
    {"", "a"},
    {"Oak", "Oak, red"},
    {"oak", "OAK, red"},
    // Blanks and punctuation by their code, all before digits.
    {" ", "!"},
    {" ", ","},
    {",", "-"},
    {"-", "."},
    {".", "0"},
    {"\x01", " "},
    {"~", "0"},
    {"_", "0"},
    {"[", "0"},
    {"{", "0"},
    {"\x7F", "0"},
    {"Osage -orange", "Osage-orange"},
    // Digits before letters, letters without regard to case.
    {"0", "9"},
    {"9", "A"},
    {"9", "a"},
    {"Pine2", "PineA"},
    {"a", "B"},
    {"A", "b"},
    {"ab", "AC"},
    {"Yellow -Poplar", "yew"},
    {"Y", "z"},
    {"y", "Z"},
    // Bytes of UTF-8 characters after the letters, by byte value and without case folding.
    {"z", "\xC3\xA9"},
    {"Z", "\x80"},
    {"\x80", "\xFF"},
    {"\xC3\x89", "\xC3\xA9"},
};

// Pairs where neither text ranks before the other. The UTF-8 pair repeats the same bytes, since
// case is ignored for ASCII letters only; "\xC3\x89" and "\xC3\xA9" differ and so stand among the
// ordered pairs.
const std::pair<std::string_view, std::string_view> kEquivalentPairs[] = {
    {"", ""},
    {"Oak, RED...39", "oak, red...39"},
    {"chestnut, American...27", "Chestnut, american...27"},
    {"Lignum Vitae", "LIGNUM VITAE"},
    {"Zelkova", "zelkova"},
    {"\xC3\xA9", "\xC3\xA9"},
};

// Both directions are asked, because a comparison that returned true for everything would pass the
// first check alone.
TEST(ListOrderTest, RanksEachPairOneWay) {
    for (const auto& [before, after] : kOrderedPairs) {
        EXPECT_TRUE(listOrderLess(before, after)) << '"' << before << "\" < \"" << after << '"';
        EXPECT_FALSE(listOrderLess(after, before)) << '"' << after << "\" < \"" << before << '"';
    }
}

TEST(ListOrderTest, TextsDifferingOnlyInCaseAreEquivalent) {
    for (const auto& [a, b] : kEquivalentPairs) {
        // A less-than comparison has no answer for "equal": two texts count as equivalent when it
        // is false both ways.
        EXPECT_FALSE(listOrderLess(a, b)) << '"' << a << "\" < \"" << b << '"';
        EXPECT_FALSE(listOrderLess(b, a)) << '"' << b << "\" < \"" << a << '"';
    }
}

// A comparison that puts a text before itself breaks the contract of the standard sorts, and the
// sort below would then be undefined.
TEST(ListOrderTest, IsIrreflexive) {
    for (std::string_view row : kSpeciesRows)
        EXPECT_FALSE(listOrderLess(row, row)) << row;
    // These texts add what the species rows do not have: the empty text, control characters and
    // bytes above 127.
    for (const auto& [before, after] : kOrderedPairs) {
        EXPECT_FALSE(listOrderLess(before, before)) << before;
        EXPECT_FALSE(listOrderLess(after, after)) << after;
    }
}

// Tries the laws on every pair and triple drawn from both tables. With 38 ordered and 6 equivalent
// pairs that makes 88 texts and 88 * 88 * 88 = 681,472 triples, so the cost grows with the cube of
// the tables.
TEST(ListOrderTest, IsAStrictWeakOrdering) {
    std::vector<std::string_view> texts;
    for (const auto& [before, after] : kOrderedPairs)
        texts.insert(texts.end(), {before, after});
    for (const auto& [a, b] : kEquivalentPairs)
        texts.insert(texts.end(), {a, b});

    // Equivalence is derived from the comparison itself, just as a sort sees it, and not from
    // equality of the characters.
    const auto equivalent = [](std::string_view a, std::string_view b) {
        return !listOrderLess(a, b) && !listOrderLess(b, a);
    };
    for (std::string_view a : texts) {
        for (std::string_view b : texts) {
            // Asymmetry: two texts cannot each come before the other.
            if (listOrderLess(a, b)) {
                EXPECT_FALSE(listOrderLess(b, a)) << a << " | " << b;
            }
            for (std::string_view c : texts) {
                // Transitivity: "9" before "a" and "a" before "B" must give "9" before "B".
                if (listOrderLess(a, b) && listOrderLess(b, c)) {
                    EXPECT_TRUE(listOrderLess(a, c)) << a << " | " << b << " | " << c;
                }
                // Equivalence has to carry over as well. Without it a text could tie with two
                // others that are ranked between themselves, and the sorted order would depend on
                // where the sort began.
                if (equivalent(a, b) && equivalent(b, c)) {
                    EXPECT_TRUE(equivalent(a, c)) << a << " | " << b << " | " << c;
                }
            }
        }
    }
}

// --- species rows -----------------------------------------------------------------------------

TEST(SpeciesRowsTest, EveryRowIsANameThenATwoDigitWeightFromTenToSeventyOne) {
    for (std::string_view row : kSpeciesRows) {
        // Asserted, not merely expected, because the lines below index from the end of the row and
        // a short row would put them out of bounds.
        ASSERT_GE(row.size(), 4u) << row;
        // The name keeps its separator: "Balsa...10" is split into "Balsa..." and "10".
        const std::string_view name = row.substr(0, row.size() - 2);
        // The character functions of the C library are undefined for negative values, which a
        // plain char may hold, hence the cast.
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(name.front()))) << row;
        // Keeps the weight at exactly two digits: a row ending in "110" would leave a name ending
        // in "1" and fail here.
        EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(name.back()))) << row;
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(row[row.size() - 2]))) << row;
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(row.back()))) << row;
        EXPECT_GE(weightOf(row), 10) << row;
        EXPECT_LE(weightOf(row), 71) << row;
        // Admits printable ASCII only, codes 32 to 126. Tabs, line breaks and UTF-8 bytes are
        // refused.
        EXPECT_TRUE(std::all_of(row.begin(), row.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 127;
        })) << row;
    }
}

TEST(SpeciesRowsTest, BalsaIsTheLightestAndLignumVitaeTheHeaviest) {
    const auto byWeight = [](std::string_view a, std::string_view b) {
        return weightOf(a) < weightOf(b);
    };
    // Gives iterators to the first of the smallest and the last of the largest elements, so a tie
    // would go unnoticed at this point.
    const auto [lightest, heaviest] =
        std::minmax_element(kSpeciesRows.begin(), kSpeciesRows.end(), byWeight);
    EXPECT_EQ(*lightest, "Balsa...10");
    EXPECT_EQ(*heaviest, "Lignum Vitae...71");
    // Rules out ties: one row of 10 and one of 71 are already known, so a count of 2 leaves room
    // for no other.
    EXPECT_EQ(
        std::count_if(kSpeciesRows.begin(), kSpeciesRows.end(),
                      [](std::string_view r) { return weightOf(r) == 10 || weightOf(r) == 71; }),
        2);
}

TEST(SpeciesRowsTest, RowsWithOddSeparatorsAreKeptAsWritten) {
    // The separators vary here, with two points, one point or a comma before the weight. Reading
    // the weight from the end of the row makes that harmless.
    const std::string_view odd[] = {
        "Basswood, American..23",      "Cedar, Atlantic white-,20", "Cedar, northern white-,19",
        "Sycamore, British (Acer).35", "chestnut, American...27",   "Mahogany, Cent. Amer..36",
        "Pine, southern yellow..34",   "Osage -orange...51",        "Yellow -Poplar...26",
        "Tamarack, (Larch)...33",
    };
    for (std::string_view row : odd)
        EXPECT_NE(std::find(kSpeciesRows.begin(), kSpeciesRows.end(), row), kSpeciesRows.end())
            << row;
    EXPECT_EQ(kSpeciesRows.front(), "Afrormosia...39");
    // Fixed places, counted from 0, pin the table order itself, which the searches above would not
    // notice changing.
    EXPECT_EQ(kSpeciesRows[43], "Elm, American...31");
    EXPECT_EQ(kSpeciesRows[44], "Elm, cedar...40");
    EXPECT_EQ(kSpeciesRows[86], "Lauan, white...29");
    EXPECT_EQ(kSpeciesRows.back(), "Yew, Pacific...39");
}

// The sorted list shows the table order except in four places: each of these rows moves to just
// before the row named with it.
TEST(SpeciesRowsTest, SortedListShowsTheTableOrderSaveFourRows) {
    const OrderedPair moves[] = {
        {"Alder...25", "Apple...39"},
        {"Lauan, white...29", "Laurel, California-...34"},
        {"Rosewood, Honduras...56", "Rosewood, Indian...47"},
        {"Sycamore, British (Acer).35", "Sycamore...31"},
    };
    // The expected order is made by moving rows within a copy of the table, so a new row in its
    // sorted place needs no change here.
    std::vector<std::string_view> expected(kSpeciesRows.begin(), kSpeciesRows.end());
    for (const auto& [row, next] : moves) {
        const auto from = std::find(expected.begin(), expected.end(), row);
        ASSERT_NE(from, expected.end()) << row;
        // Erasing invalidates iterators from this place on, so the target is looked up only
        // afterwards. The assertion above keeps end() from being erased.
        expected.erase(from);
        const auto to = std::find(expected.begin(), expected.end(), next);
        ASSERT_NE(to, expected.end()) << next;
        // insert places the row in front of the one found, which is what the pair states.
        expected.insert(to, row);
    }

    std::vector<std::string_view> sorted(kSpeciesRows.begin(), kSpeciesRows.end());
    // A stable sort would leave equivalent rows in table order; the loop below shows that there
    // are none.
    std::stable_sort(sorted.begin(), sorted.end(), listOrderLess);
    EXPECT_EQ(sorted, expected);
    // No two rows are equivalent, so the order shown does not depend on the order of adding.
    for (std::size_t i = 1; i < sorted.size(); ++i)
        EXPECT_TRUE(listOrderLess(sorted[i - 1], sorted[i])) << sorted[i - 1] << " | " << sorted[i];
}

// --- help and notice boxes --------------------------------------------------------------------

std::vector<std::string> linesOf(const std::string& prompt) {
    // Starts with one empty line, so n carriage returns give n + 1 lines: "a\rb" gives two,
    // "a\r\rb" three with an empty one between, and an empty prompt gives one.
    std::vector<std::string> lines(1);
    for (char c : prompt) {
        if (c == '\r')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// One box to check: the function that builds its text, and the title, icon and line counts
// expected of it.
struct BoxCase {
    const char* name;
    MessageText (*make)();
    // A reference, so the description it is bound to has to outlive the table.
    const kerfwise::reference::HelpBox& box;
    toolkit::MessageIcon icon;
};

constexpr auto kInformation = toolkit::MessageIcon::Information;

const BoxCase kBoxes[] = {
    {"general", kerfwise::generalHelp, kerfwise::reference::kGeneralHelp, kInformation},
    {"Doyle", kerfwise::doyleRuleHelp, kerfwise::reference::kDoyleHelp, kInformation},
    {"International", kerfwise::internationalRuleHelp, kerfwise::reference::kInternationalHelp,
     kInformation},
    {"Scribner", kerfwise::scribnerRuleHelp, kerfwise::reference::kScribnerHelp, kInformation},
    {"notice", kerfwise::noticeBox, kerfwise::reference::kNotice, toolkit::MessageIcon::None},
};

TEST(MessageTextsTest, EachBoxHasItsTitleIconAndLines) {
    for (const BoxCase& box : kBoxes) {
        SCOPED_TRACE(box.name);
        const MessageText text = box.make();
        EXPECT_EQ(text.title, box.box.title);
        EXPECT_EQ(text.icon, box.icon);
        // Lines are parted by '\r' alone. A '\n' would stay inside a line in linesOf and escape
        // the count.
        EXPECT_EQ(text.prompt.find('\n'), std::string::npos);
        // front() and back() are undefined on an empty string, so the test stops here if there is
        // no text.
        ASSERT_FALSE(text.prompt.empty());
        // A carriage return at either end would add an empty line there.
        EXPECT_NE(text.prompt.back(), '\r');
        EXPECT_NE(text.prompt.front(), '\r');
        const auto lines = linesOf(text.prompt);
        EXPECT_EQ(lines.size(), box.box.lines);
        EXPECT_EQ(static_cast<std::size_t>(std::count(lines.begin(), lines.end(), "")),
                  box.box.emptyLines);
    }
}

TEST(MessageTextsTest, LinesReadExactly) {
    const std::string blanks53(53, ' ');
    const std::string blanks56(56, ' ');
    const struct {
        MessageText (*make)();
        // Lines are numbered as a reader counts them, so 15 means lines[14].
        std::size_t number; // from 1
        std::string line;
    } cases[] = {
        {kerfwise::generalHelp, 1, "Some Brief Instructions on How to Use This Program"},
        {kerfwise::generalHelp, 15,
         "For \"Sawlogs\" the Price is per MBF in DOLLARS, i.e., 200 is $200.00 for 1000 board "
         "feet,"},
        {kerfwise::generalHelp, kerfwise::reference::kGeneralHelp.lines,
         "and for \"Lumber\" the Price is per BF in CENTS, i.e., 200 is $2.00 for one board foot."},
        {kerfwise::doyleRuleHelp, 8, "about 30\", starts to exceed International and Scribner."},
        {kerfwise::internationalRuleHelp, 1, "International 1/4\" Formula Used"},
        {kerfwise::internationalRuleHelp, 6, "  --all numbers end in either 0 or 5."},
        {kerfwise::internationalRuleHelp, 12,
         "The formula is sometimes 5, or occassionally 10, higher than the table value."},
        {kerfwise::scribnerRuleHelp, 3, "CInt((0.79*Dia^2-2*Dia-4)*Length/16/)"},
        {kerfwise::scribnerRuleHelp, 10,
         "Very close to actual output from a 1/4\" circular sawmill."},
        {kerfwise::scribnerRuleHelp, 13,
         "The number displayed here is rounded but does NOT drop the zero.   "},
        {kerfwise::noticeBox, 5, blanks53 + "June 29, 1998"},
        {kerfwise::noticeBox, 7, blanks56 + "Version 1.0"},
        {kerfwise::noticeBox, 9,
         "This program is optimized for 1024 x 768 (or 800 x 600) and 256 colors."},
    };
    for (const auto& c : cases) {
        const auto lines = linesOf(c.make().prompt);
        // Stops before an index past the end when a prompt has fewer lines than the case asks for.
        ASSERT_LE(c.number, lines.size()) << c.line;
        EXPECT_EQ(lines[c.number - 1], c.line) << "line " << c.number;
    }
}

TEST(MessageTextsTest, NoticeLinesHaveTheirShape) {
    const auto lines = linesOf(kerfwise::noticeBox().prompt);
    // The fixed indexes below go up to 11, so the number of lines is settled first.
    ASSERT_EQ(lines.size(), kerfwise::reference::kNotice.lines);
    EXPECT_TRUE(lines[0].starts_with("Kerfwise! ")) << lines[0];
    // The first character that is not a blank stands at index 41, so the third line is indented by
    // exactly 41 blanks.
    EXPECT_EQ(lines[2].find_first_not_of(' '), 41u) << lines[2];
    EXPECT_NE(lines[9].find("640 x 480"), std::string::npos) << lines[9];
    EXPECT_NE(lines[11].find("e-mail"), std::string::npos) << lines[11];
    EXPECT_NE(lines[11].find('@'), std::string::npos) << lines[11];
    for (const auto& line : lines)
        EXPECT_FALSE(line.ends_with(' ')) << line;
}

} // namespace
