// The sheets a yard clerk exports: French and Swiss group marks, a decimal comma quoted back as
// the file has it, UTF-16 without a byte order mark.
#include "table_cells.h"

#include <gtest/gtest.h>
#include <string>

namespace kerfwise::scale::testing {
namespace {

const std::string kPricedHeader = "tag;diameter;length;form_class;weight;quantity;price;rule\n";

TEST(ScaleClerksSheets, FrenchAndSwissGroupMarksAreRead) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string price;
    } cases[] = {
        // 1250 dollars per thousand on 400 board feet: 500.00.
        {"a no-break space, decimal comma", {"--decimal-comma"}, "1\u00A0250,00"},
        {"a narrow no-break space, decimal comma", {"--decimal-comma"}, "1\u202F250,00"},
        {"an apostrophe, decimal point", {}, "1'250.00"},
        {"a right single quote, decimal point", {}, "1\u2019250.00"},
        {"a no-break space, decimal point", {}, "1\u00A0250.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--no-total", "sawlog"});
        const ScaleRun run =
            RunScale(args, kPricedHeader + "A1;24;16;78;40;1;" + c.price + ";doyle\n");
        ASSERT_EQ(run.status, 0) << run.err;
        const Table table(run.out);
        EXPECT_EQ(table.cell(0, "price"), c.price); // passed on as it stands
        EXPECT_EQ(table.cell(0, "cost"), "500.00");
    }
    // A mark that is not between digits, or groups that are not of three, are no number.
    const struct {
        std::string price, error;
    } bad[] = {
        {"1\u00A025,00", "Price/MBF ($): \"1\u00A025,00\" is not a number."},
        {"\u00A01250,00", "Price/MBF ($): \"\u00A01250,00\" is not a number."},
        {"12'50", "Price/MBF ($): \"12'50\" is not a number."},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.price);
        const ScaleRun run = RunScale({"--decimal-comma", "--no-total", "sawlog"},
                                      kPricedHeader + "A1;24;16;78;40;1;" + c.price + ";doyle\n");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(Table(run.out).cell(0, "error"), c.error);
    }
}

TEST(ScaleClerksSheets, ADecimalCommaCellIsQuotedAsTheFileHasIt) {
    const ScaleRun run =
        RunScale({"--decimal-comma", "--no-total", "sawlog"},
                 kPricedHeader + "A1;24;16;78;40;1;12a,5;doyle\nA2;2,4a;16;78;40;1;200;doyle\n");
    EXPECT_EQ(run.status, 1);
    const Table table(run.out);
    EXPECT_EQ(table.cell(0, "error"), "Price/MBF ($): \"12a,5\" is not a number.");
    EXPECT_EQ(table.cell(1, "error"), "Diameter (Inches): \"2,4a\" is not a number.");
}

// What gnumeric writes for "UTF-16" text: no byte order mark.
std::string Utf16WithoutMark(std::u16string_view text, bool littleEndian) {
    std::string bytes;
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

TEST(ScaleClerksSheets, Utf16WithoutAByteOrderMarkIsDetected) {
    const std::u16string load = u"diameter,length,form_class,weight,quantity,species\r\n"
                                u"24,16,78,40,1,\u00C9rable \u00E0 sucre\r\n"
                                u"24,16,78,40,1,\u0411\u0435\u0440\u0451\u0437\u0430\r\n";
    for (const bool little : {true, false}) {
        SCOPED_TRACE(little ? "little-endian" : "big-endian");
        const ScaleRun run = RunScale({"--no-total", "sawlog"}, Utf16WithoutMark(load, little));
        ASSERT_EQ(run.status, 0) << run.err;
        const Table table(run.out);
        ASSERT_EQ(table.rows(), 2u);
        EXPECT_EQ(table.cell(0, "species"), "\u00C9rable \u00E0 sucre");
        EXPECT_EQ(table.cell(1, "species"), "\u0411\u0435\u0440\u0451\u0437\u0430");
        EXPECT_EQ(table.cell(0, "doyle"), "400");
        EXPECT_NE(
            run.err.find(little ? "detected encoding UTF-16LE" : "detected encoding UTF-16BE"),
            std::string::npos)
            << run.err;
    }
}

} // namespace
} // namespace kerfwise::scale::testing
