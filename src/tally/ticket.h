// The scale ticket of a tally, as a plain description of its page for the toolkit to draw: its
// title and date, the buyer, seller and load, each mode's table and totals in the window's
// texts, and for sawlogs the board feet of each 2-inch diameter class as bars.
#pragma once

#include "tally/line.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kerfwise::tally {

// The captions of what the user writes on the ticket.
inline constexpr std::string_view kBuyerCaption = "Buyer";
inline constexpr std::string_view kSellerCaption = "Seller";
inline constexpr std::string_view kLoadCaption = "Load";

// What the user writes on the ticket; an empty one is a line to fill in by hand.
struct TicketFields {
    std::string buyer, seller, load;
};

struct TicketTable {
    std::string title;                // the mode's caption: "Sawlog", "Lumber"
    std::string continuedTitle;       // over its rows on a later page: "Sawlog (continued)"
    std::vector<std::string> columns; // the captions over the columns
    std::vector<std::vector<std::string>> rows; // one per calculated line, a text per column
    std::vector<std::string> total;             // the total row, a text per column
    // The error lines, which add nothing: "Not worked out: P3: line 4: ..." (with its tag).
    std::vector<std::string> errors;
    std::string totalError; // where a total cannot be counted
};

// A 2-inch diameter class and the board feet of its logs.
struct TicketBar {
    std::string label;     // "12-13.9": the diameters from 12 to under 14 inches
    std::string boardFeet; // as the rule's column shows it: "1,352"
    double value = 0;      // for the bar's length
};

struct TicketPage {
    std::string title;
    std::string date;
    // Caption and text: "Buyer", "Seller", "Load".
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<TicketTable> tables; // in the order of the modes, those that have lines
    std::string chartTitle;          // empty when there are no bars
    std::vector<TicketBar> bars;     // from the smallest class to the largest
};

// The ticket of `lines`, dated `date` as it is to be printed. The bars count the board feet of
// the rule the sawlog lines priced, where they all priced the same one, else Scribner's.
TicketPage MakeTicket(std::span<const Line> lines, const TicketFields& fields,
                      const std::string& date);

} // namespace kerfwise::tally
