/*
 * Keeps the wording of the help and notice boxes as constant arrays of lines and turns one into a
 * MessageText when a key handler asks for it. Each public function passes its own array to
 * joinLines and adds the icon and the title. Nothing is stored between calls, so they may come in
 * any order and each builds a fresh prompt. The texts describe calculations and keys that are
 * coded elsewhere, and nothing but care keeps the two in step.
 */
#include "mainwindow/help_texts.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace kerfwise {

namespace {

// The lines of each box, exactly as shown: blanks at the start or end of a line belong to it.

constexpr auto kGeneralHelp = std::to_array<std::string_view>({
    "Some Brief Instructions on How to Use This Program",
    "",
    "When Sawlog is selected, Calculate puts values into the board foot textboxes.",
    "Click on the board foot textbox you want to use and Total Cost is calculated.",
    "",
    "To see the board foot formula used, tab to the desired (board foot) textbox and press F1.",
    "",
    "Diameter is the average diameter of the small end of the sawlog inside the bark.",
    "",
    "A Form Class value of 100 should be used (for weight calculations) if there is no taper.",
    "",
    "NOTE: Weights per cubic foot of various species are available by clicking on the",
    "Weight/Cu.Ft. scrollbar and pressing F1. Then click on the desired species.",
    "",
    "For \"Sawlogs\" the Price is per MBF in DOLLARS, i.e., 200 is $200.00 for 1000 board feet,",
    "and for \"Lumber\" the Price is per BF in CENTS, i.e., 200 is $2.00 for one board foot.",
});

// SawlogScale works out the same formula: a log 20 inches across and 16 feet long gives 16 * 16 *
// 16 / 16 = 256 board feet. At 30 inches and 16 feet it gives 676, just above the 673.92 of the
// International formula below before rounding.
constexpr auto kDoyleRuleHelp = std::to_array<std::string_view>({
    "Doyle Formula Used",
    "",
    "((Dia-4)^2)*Length/16*Quantity",
    "",
    "Widely used in eastern and southern U.S.",
    "",
    "Reads somewhat low for small diameter logs, and at",
    "about 30\", starts to exceed International and Scribner.",
});

// For 20 inches and 16 feet the inner formula gives 318.4 - 27.5 - 1.23 = 289.67, which is 290 to
// the nearest 5.
constexpr auto kInternationalRuleHelp = std::to_array<std::string_view>({
    "International 1/4\" Formula Used",
    "",
    "CInt(((0.796*(Dia^2)-1.375*Dia-1.23)*Length/16)",
    "",
    "CSng((Formula)*Quantity/5)*5 rounds to the nearest 5 BF",
    "  --all numbers end in either 0 or 5.",
    "",
    "Fairly close to Scribner Rule, but always higher.",
    "",
    "NOTE: Understand that the calculated result is entirely formula-based.",
    "The industry tables appear not to be strictly formula-based.",
    "The formula is sometimes 5, or occassionally 10, higher than the table value.",
    "However, at a length of 16 feet, the formula matches the table exactly.",
});

// For 20 inches and 16 feet the inner formula gives 316 - 40 - 4 = 272, which is 270 to the
// nearest 10.
constexpr auto kScribnerRuleHelp = std::to_array<std::string_view>({
    "Scribner Decimal C Formula Used",
    "",
    "CInt((0.79*Dia^2-2*Dia-4)*Length/16/)",
    "",
    "CSng(((Formula)*Quantity/10)*10) rounds to nearest 10 BF",
    "  --all numbers end in 0.",
    "",
    "Widely used in western U.S.",
    "",
    "Very close to actual output from a 1/4\" circular sawmill.",
    "",
    "NOTE 1: In actual use, this rule rounds to nearest 10 and drops the zero.",
    "The number displayed here is rounded but does NOT drop the zero.   ",
    "",
    "NOTE 2: Understand that the calculated result is entirely formula-based.",
    "The industry tables do not follow the formula exactly.",
    "Generally, the calculated result will be slightly higher than from the tables",
    "for small diameter sawlogs, and slightly lower for large diameter sawlogs.",
});

// Insert is the shortcut given to addToTallyButton in the window's layout, and the cost of the
// rule clicked since is what keepPricedRule adds to the line. A change to either needs a change
// here.
constexpr auto kTallyHelp = std::to_array<std::string_view>({
    "The Tally of a Load",
    "",
    "After Calculate, Add to Tally (or the Insert key) keeps the batch as one line of the tally:",
    "its mode, the fields as they were calculated, the results, and the Total Cost of the rule",
    "clicked since. Type a Tag first, such as a log number, to find the line again.",
    "",
    "Show Tally opens the tally, with a total under the lines of each mode. There a line can be",
    "deleted (Delete), the deletion undone (Ctrl+Z), and a line taken back into this window to be",
    "changed and added again. The tally is saved as a CSV file that kerfwise-scale reads.",
});

// The leading blanks push the short lines towards the middle of the box. They are ordinary
// characters of the prompt, so where a line lands depends on the font.
constexpr auto kNotice = std::to_array<std::string_view>({
    "Kerfwise! was written for the people who buy and sell logs and lumber.",
    "",
    "                                         Free to use and to share.",
    "",
    "                                                     June 29, 1998",
    "",
    "                                                        Version 1.0",
    "",
    "This program is optimized for 1024 x 768 (or 800 x 600) and 256 colors.",
    "At a screen resolution of 640 x 480 the text of these message boxes is not displayed well.",
    "",
    "Please send comments or questions by e-mail to kerfwise@kerfwise.example",
});

// Takes a span because the arrays differ in length. The lines "A", "" and "B" become A, two
// carriage returns, B; an empty span gives an empty string.
std::string joinLines(std::span<const std::string_view> lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The separator goes before every line but the first, so the prompt doesn't end in a stray
        // break.
        if (i > 0) text += '\r';
        text += lines[i];
    }
    return text;
}

} // namespace

MessageText generalHelp() {
    return {joinLines(kGeneralHelp), toolkit::MessageIcon::Information, "KERFWISE!: General Help"};
}

// onBoardFeetKey chooses this text by the address of boardFeetBox_, the box SawlogScale's Doyle
// figure goes to.
MessageText doyleRuleHelp() {
    return {joinLines(kDoyleRuleHelp), toolkit::MessageIcon::Information, "KERFWISE!: Doyle Rule"};
}

MessageText internationalRuleHelp() {
    return {joinLines(kInternationalRuleHelp), toolkit::MessageIcon::Information,
            "KERFWISE!: International 1/4\" Rule"};
}

MessageText scribnerRuleHelp() {
    return {joinLines(kScribnerRuleHelp), toolkit::MessageIcon::Information,
            "KERFWISE!: Scribner Decimal C Rule"};
}

MessageText tallyHelp() {
    return {joinLines(kTallyHelp), toolkit::MessageIcon::Information, "KERFWISE!: The Tally"};
}

// The one box here without an icon, as it is a notice and not help.
MessageText noticeBox() {
    return {joinLines(kNotice), toolkit::MessageIcon::None, "About Kerfwise!"};
}

} // namespace kerfwise
