// Workbooks written here part by part, as Excel and other programs write what LibreOffice and
// gnumeric do not: cells without their reference or left out, a workbook counting its days
// from 1904, phonetic guides, escaped characters, true and false, errors, a cell beyond the
// last column, a row written once for several, and archives that are no spreadsheet.
#include "scale/workbook.h"
#include "table_cells.h"

#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include <zip.h>

namespace kerfwise::scale::testing {
namespace {

using Parts = std::vector<std::pair<std::string, std::string>>;

// The bytes of a zip archive holding `parts`.
std::string Archive(const Parts& parts) {
    zip_error_t error;
    zip_error_init(&error);
    // The archive is built in a growing memory buffer, so no file is needed until a test writes
    // the returned bytes to one.
    zip_source_t* bytes = zip_source_buffer_create(nullptr, 0, 0, &error);
    // An open archive owns its source, and zip_close gives that reference up. The extra reference
    // taken here keeps the buffer alive so that the finished bytes can be read back after the
    // close.
    zip_source_keep(bytes);
    // ZIP_TRUNCATE starts a new archive whatever the source holds. Without it the empty buffer
    // would be opened as an existing archive.
    zip_t* archive = zip_open_from_source(bytes, ZIP_TRUNCATE, &error);
    // The parts go in by the order given, which lets Ods put its mimetype first. The last argument
    // of zip_source_buffer, 0, leaves the memory with the caller: libzip keeps a pointer to each
    // text and reads it at the close, so `parts` must outlive zip_close. That is why the loop
    // binds by reference; a copy made for each turn would be gone by then.
    for (const auto& [name, text] : parts)
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, text.data(), text.size(), 0),
                     0);
    // The entries are compressed and written here, not when they are added. The close also frees
    // the archive and its one reference to `bytes`.
    zip_close(archive);
    zip_source_open(bytes);
    // The position at the end is the archive's size, which the string needs before it is filled.
    // The seek back to the start must come before the read, or nothing would be left to read and
    // the string would stay all zero bytes.
    zip_source_seek(bytes, 0, SEEK_END);
    std::string written(static_cast<std::size_t>(zip_source_tell(bytes)), '\0');
    zip_source_seek(bytes, 0, SEEK_SET);
    zip_source_read(bytes, written.data(), written.size());
    zip_source_close(bytes);
    // Gives up the reference taken by zip_source_keep, the last one, and with it the buffer;
    // `written` is a copy of its own.
    zip_source_free(bytes);
    zip_error_fini(&error);
    return written;
}

// An attribute that makes the spreadsheet namespace the default one, so that the elements in these
// parts need no prefix.
const std::string kMain = R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";

// An Excel workbook of one sheet, "Load", whose rows are `rows`.
std::string Xlsx(const std::string& rows, bool from1904 = false) {
    // The sheet is reached in steps: the workbook names rId1, and the relationships place it at
    // worksheets/sheet1.xml, taken from xl/. The shared strings have a target from the archive's
    // root instead, so both forms are tried. A cell's `s` counts from 0 in cellXfs: 1 is the date
    // format 164, 2 the built-in time format 20. The one format in cellStyleXfs is not counted; if
    // it were, s="1" would fall on numFmtId 0 and a date would come out as a bare number. Shared
    // strings 0 to 3 are tag, diameter, the kanji name and the two lines.
    return Archive({
        {"xl/workbook.xml",
         "<workbook " + kMain +
             R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)" +
             (from1904 ? R"(<workbookPr date1904="1"/>)" : "") +
             R"(<sheets><sheet name="Load" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
         R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="/xl/sharedStrings.xml"/>)"
         R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
         "</Relationships>"},
        {"xl/styles.xml",
         "<styleSheet " + kMain +
             R"(><numFmts count="1"><numFmt numFmtId="164" formatCode="d/m/yyyy"/></numFmts>)"
             R"(<cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs>)"
             R"(<cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="20"/></cellXfs></styleSheet>)"},
        {"xl/sharedStrings.xml",
         "<sst " + kMain +
             R"( count="4" uniqueCount="4">)"
             "<si><t>tag</t></si>"
             "<si><t>diameter</t></si>"
             // A name in kanji with its reading in kana above it.
             "<si><r><t>\u6749</t></r><rPh sb=\"0\" eb=\"1\"><t>\u3059\u304E</t></rPh>"
             "<phoneticPr fontId=\"1\"/></si>"
             "<si><t xml:space=\"preserve\">two_x000D_\nlines </t></si></sst>"},
        {"xl/worksheets/sheet1.xml", "<worksheet " + kMain + "><sheetData>" + rows +
                                         "</sheetData><mergeCells count=\"0\"/></worksheet>"},
    });
}

// Eight columns, A to H. The first two cells are indexes 0 and 1 into the shared strings, so a
// workbook using this header needs a part that holds both. From form_class on, the cells name no
// place and fall to D, E, F, G and H by following C1.
const std::string kHeader =
    R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>)"
    R"(<c r="C1" t="inlineStr"><is><t>length</t></is></c><c t="inlineStr"><is><t>form_class</t></is></c>)"
    R"(<c t="inlineStr"><is><t>weight</t></is></c><c t="inlineStr"><is><t>quantity</t></is></c>)"
    R"(<c t="inlineStr"><is><t>cut</t></is></c><c t="inlineStr"><is><t>note</t></is></c></row>)";

// Each row tries several forms of cell at once, and the output is compared whole, so a value put
// one column off shows as well as one misread.
TEST(ScaleWorkbookParts, AnExcelSheetOfEveryKindOfCell) {
    // The row without a number follows row 1 and so is sheet row 2; row 3 is not there at all. In
    // row 4, G4 is left out, so the cut stays empty and H4 still lands under note. The formulas'
    // stored results are read: _x0032_ is the character with code 0x32, a "2", which makes the tag
    // L2. Row 6 holds only an empty cell and an empty text.
    const std::string rows =
        kHeader +
        // No cell names its place: each stands after the one before.
        R"(<row><c t="inlineStr"><is><r><t>L</t></r><r><rPr><b/></rPr><t>1</t></r></is></c>)"
        R"(<c><v>24.000000000000004</v></c><c><v>16</v></c><c><v>78</v></c><c><v>40</v></c>)"
        R"(<c><v>1</v></c><c s="1"><v>44633</v></c><c t="s"><v>2</v></c></row>)"
        // Cells left out keep the places of those after them.
        R"(<row r="4"><c r="A4" t="str"><f>"L"&amp;2</f><v>L_x0032_</v></c><c r="B4"><v>20</v></c>)"
        R"(<c r="C4"><v>12</v></c><c r="D4"><v>78</v></c><c r="E4"><v>40</v></c>)"
        R"(<c r="F4"><f>1+1</f><v>2</v></c><c r="H4" t="s"><v>3</v></c></row>)"
        R"(<row r="5"><c r="A5" t="b"><v>1</v></c><c r="B5" t="e"><v>#N/A</v></c>)"
        R"(<c r="C5"><v>16</v></c><c r="D5"><v>78</v></c><c r="E5"><v>40</v></c><c r="F5"><v>1</v></c>)"
        R"(<c r="G5" s="2"><v>0.4375</v></c><c r="H5" t="d"><v>2026-03-14T00:00:00</v></c></row>)"
        R"(<row r="6"><c r="B6" s="0"/><c r="J6" t="inlineStr"><is><t></t></is></c></row>)";
    // The flag makes day 0 the first of January 1904, so 44633 is 2026-03-14. Counted from 1900,
    // the same number would be 2022-03-13.
    const TempFile workbook(Xlsx(rows, true));
    const ScaleRun run = RunScale({"--no-total", "sawlog", workbook.path()});
    EXPECT_EQ(run.status, 1);
    // The diameter keeps all its digits, and the kanji comes without its reading. _x000D_ becomes
    // a carriage return before the line feed, and the blank after "lines" is kept. 0.4375 of a day
    // is 10.5 hours, 10:30:00; a date at midnight is written without its time. Sheet row 6 counts
    // as blank and gives no row, although J6 lies beyond the header's last column.
    EXPECT_EQ(run.out, "tag,diameter,length,form_class,weight,quantity,cut,note,total_weight,"
                       "doyle,international,scribner,error\n"
                       "L1,24.000000000000004,16,78,40,1,2026-03-14,\u6749,\"3,303\",400,425,400,\n"
                       "L2,20,12,78,40,2,,\"two\r\nlines \",\"3,441\",384,430,400,\n"
                       "TRUE,#N/A,16,78,40,1,10:30:00,2026-03-14,,,,,\"Diameter (Inches): "
                       "\"\"#N/A\"\" is not a number.\"\n");
    // The two counts differ because the load's rows leave out the header and the missing row:
    // sheet rows 2, 4 and 5 are rows 1, 2 and 3.
    EXPECT_EQ(run.err.find("kerfwise-scale: " + workbook.path() + ": row 3 (sheet row 5): "), 0u)
        << run.err;
}

TEST(ScaleWorkbookParts, ACellBeyondTheLastColumnOrARowTooLongForMemory) {
    // XFE is column 24 x 676 + 6 x 26 + 5 = 16385, one past the last a row may have. The cells
    // between A2 and it are not written, so it is the place named that breaks the limit, not the
    // number of cells.
    const TempFile beyond(Xlsx(kHeader +
                               R"(<row r="2"><c r="A2" t="inlineStr"><is><t>L1</t></is></c>)"
                               R"(<c r="XFE2"><v>1</v></c></row>)"));
    // Too many fields fail the row and not the reading, hence status 1 here, against 2 for the row
    // too long below.
    const ScaleRun wide = RunScale({"--no-total", "sawlog", beyond.path()});
    EXPECT_EQ(wide.status, 1);
    EXPECT_NE(wide.err.find(": row 1 (sheet row 2): The row has more than 16384 fields; the rest "
                            "are left out.\n"),
              std::string::npos)
        << wide.err;
    // One such text is under the limit of 1048576 bytes, and the two in a row make 1200000, over
    // it. So the limit is seen to hold for the row as a whole and not for each cell.
    const std::string huge(600000, 'x');
    const TempFile longRow(Xlsx(kHeader +
                                R"(<row r="2"><c t="inlineStr"><is><t>L1</t></is></c>)"
                                R"(<c><v>24</v></c><c><v>16</v></c><c><v>78</v></c>)"
                                R"(<c><v>40</v></c><c><v>1</v></c></row>)"
                                R"(<row r="3"><c t="inlineStr"><is><t>)" +
                                huge + R"(</t></is></c><c t="inlineStr"><is><t>)" + huge +
                                R"(</t></is></c></row>)"));
    const ScaleRun run = RunScale({"--no-total", "sawlog", longRow.path()});
    EXPECT_EQ(run.status, 2);
    // The header and sheet row 2 stand in the output: what was calculated before the reading
    // stopped is kept, and the closing count tells of it.
    EXPECT_EQ(CsvRows(run.out).size(), 2u);
    EXPECT_EQ(run.err, "kerfwise-scale: " + longRow.path() +
                           ": sheet row 3: cannot read the input: the row holds more than "
                           "1048576 bytes; the rows before it are written\n" +
                           "kerfwise-scale: " + longRow.path() + ": 1 row: 1 calculated\n");
}

const std::string kOdsTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";

// Builds a workbook of the two parts these tests need, with `tables` put as it is inside the
// spreadsheet element. The kind of document is stated apart from the content, so a test can change
// one and leave the other.
std::string Ods(const std::string& tables,
                const std::string& mimetype = "application/vnd.oasis.opendocument.spreadsheet") {
    return Archive({
        {"mimetype", mimetype},
        {"content.xml",
         R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
         R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
         R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>)" +
             tables + "</office:spreadsheet></office:body></office:document-content>"},
    });
}

// `cells` is the XML of the row's cells. A row that stands once has no repeat attribute at all,
// and a count above 1 writes one element that stands for that many sheet rows.
std::string OdsRow(const std::string& cells, int repeated = 1) {
    return "<table:table-row" +
           (repeated > 1 ? " table:number-rows-repeated=\"" + std::to_string(repeated) + "\""
                         : std::string()) +
           ">" + cells + "</table:table-row>";
}

// The text "shown" differs from the value on purpose: a reader that took what the cell displays
// would put that word in the output, or fail the row because it is no number.
std::string OdsNumber(const std::string& value) {
    return R"(<table:table-cell office:value-type="float" office:value=")" + value +
           R"("><text:p>shown</text:p></table:table-cell>)";
}

// The cell has no value attribute, so its text can come only from the paragraphs, which the caller
// gives with their own tags.
std::string OdsText(const std::string& paragraphs) {
    return R"(<table:table-cell office:value-type="string">)" + paragraphs + "</table:table-cell>";
}

// Two sheets in one file show which is read when none is named, and that the row numbers begin
// anew in each.
TEST(ScaleWorkbookParts, AnOpenDocumentRowWrittenOnceForSeveralAndTheSecondOfTwoSheets) {
    const std::string header =
        OdsRow(OdsText("<text:p>tag</text:p>") + OdsText("<text:p>diameter</text:p>") +
               OdsText("<text:p>length</text:p>") + OdsText("<text:p>form_class</text:p>") +
               OdsText("<text:p>weight</text:p>") + OdsText("<text:p>quantity</text:p>") +
               OdsText("<text:p>note</text:p>"));
    // Five cells in the header's order from diameter to quantity. A row puts its tag before them.
    const std::string log =
        OdsNumber("24") + OdsNumber("16") + OdsNumber("78") + OdsNumber("40") + OdsNumber("1");
    // The first row element stands for sheet rows 2 to 4. In the row after it, one empty cell
    // repeated twice fills tag and diameter, so 16 must land under length; were the repeat missed,
    // each number would stand a column too far left.
    const std::string first =
        R"(<table:table table:name="First">)" + header +
        OdsRow(OdsText("<text:p>L1</text:p>") + log +
                   // Written out as a person lays XML out, the blanks between paragraphs no text.
                   OdsText("<text:p>a<text:s text:c=\"3\"/>b<text:tab/>c<text:line-break/>d"
                           "</text:p>\n    <text:p>e</text:p>\n"),
               3) +
        OdsRow("<table:table-cell table:number-columns-repeated=\"2\"/>" + OdsNumber("16") +
               OdsNumber("78") + OdsNumber("40") + OdsNumber("1")) +
        "</table:table>";
    // S2 has a tag and nothing more, so it fails and its message gives a row number to check.
    const std::string second = R"(<table:table table:name="Second">)" + header +
                               OdsRow(OdsText("<text:p>S1</text:p>") + log) +
                               OdsRow(OdsText("<text:p>S2</text:p>")) + "</table:table>";
    const TempFile workbook(Ods(first + second));
    const ScaleRun run = RunScale({"--no-total", "sawlog", workbook.path()});
    EXPECT_EQ(run.status, 1);
    // The note's marks become characters: text:s with a count of 3 is three blanks, text:tab a
    // tab, text:line-break a line feed, and the end of the first paragraph another line feed. The
    // blanks and line ends between the paragraphs add nothing.
    const std::string row = "L1,24,16,78,40,1,\"a   b\tc\nd\ne\",\"3,303\",400,425,400,\n";
    EXPECT_EQ(run.out, "tag,diameter,length,form_class,weight,quantity,note,total_weight,doyle,"
                       "international,scribner,error\n" +
                           row + row + row +
                           ",,16,78,40,1,,,,,,Diameter (Inches) is empty. Please enter a "
                           "number.\n");
    // The repeated element counts as three rows in both numberings: the header is sheet row 1, the
    // logs are 2 to 4, and the failing row is the load's fourth on sheet row 5.
    EXPECT_NE(run.err.find("row 4 (sheet row 5): Diameter"), std::string::npos) << run.err;
    // Its rows are counted from its own first.
    const ScaleRun chosen = RunScale({"--no-total", "--sheet=Second", "sawlog", workbook.path()});
    // S2 fails, hence the 1. It is row 2 on sheet row 3, with none of the first sheet's five rows
    // counted in.
    EXPECT_EQ(chosen.status, 1);
    EXPECT_EQ(CsvRows(chosen.out).at(1).at(0), "S1");
    EXPECT_EQ(chosen.err.find("kerfwise-scale: " + workbook.path() + ": row 2 (sheet row 3): "), 0u)
        << chosen.err;
}

TEST(ScaleWorkbookParts, AnOpenDocumentTruthValueAndARowTooLongForMemory) {
    // `paid` is not a column the calculation needs, so its cells pass through to the output as
    // they were read.
    std::string names;
    for (const char* name : {"diameter", "length", "form_class", "weight", "quantity", "paid"})
        names += OdsText(std::string("<text:p>") + name + "</text:p>");
    const std::string log =
        OdsNumber("24") + OdsNumber("16") + OdsNumber("78") + OdsNumber("40") + OdsNumber("1");
    // As with the numbers, the displayed text is not the value, so only the boolean-value
    // attribute can give the right answer.
    const auto truth = [](const char* value) {
        return std::string(R"(<table:table-cell office:value-type="boolean" )") +
               R"(office:boolean-value=")" + value +
               R"("><text:p>shown</text:p></table:table-cell>)";
    };
    const TempFile truths(Ods(R"(<table:table table:name="Load">)" + OdsRow(names) +
                              OdsRow(log + truth("true")) + OdsRow(log + truth("false")) +
                              "</table:table>"));
    const ScaleRun run = RunScale({"--no-total", "sawlog", truths.path()});
    EXPECT_EQ(run.status, 0) << run.err;
    const auto rows = CsvRows(run.out);
    ASSERT_EQ(rows.size(), 3u);
    // Field 5, counted from 0, is paid. The lower-case true and false of OpenDocument come out in
    // capitals, as an Excel truth value does.
    EXPECT_EQ(rows[1].at(5), "TRUE");
    EXPECT_EQ(rows[2].at(5), "FALSE");

    // Two of these go over the row's limit where one would not, as in the Excel test.
    const std::string huge = OdsText("<text:p>" + std::string(600000, 'x') + "</text:p>");
    // A good row follows the one too long. The output still ends with the row before it, the
    // header and one row, so the reading stops there and does not skip ahead.
    const TempFile longRow(Ods(R"(<table:table table:name="Load">)" + OdsRow(names) + OdsRow(log) +
                               OdsRow(huge + huge) + OdsRow(log) + "</table:table>"));
    const ScaleRun cut = RunScale({"--no-total", "sawlog", longRow.path()});
    EXPECT_EQ(cut.status, 2);
    EXPECT_EQ(CsvRows(cut.out).size(), 2u);
    EXPECT_EQ(cut.err, "kerfwise-scale: " + longRow.path() +
                           ": sheet row 3: cannot read the input: the row holds more than "
                           "1048576 bytes; the rows before it are written\n" +
                           "kerfwise-scale: " + longRow.path() + ": 1 row: 1 calculated\n");
}

TEST(ScaleWorkbookParts, AFirstSheetThatHoldsNoLoadSuggestsNamingAnother) {
    // This sheet stands second in each case. It is not turned to in place of the first: the
    // message only suggests naming another.
    const std::string load = R"(<table:table table:name="Load">)" +
                             OdsRow(OdsText("<text:p>diameter</text:p>")) + "</table:table>";
    // The first sheet can fail in two ways, with a row that names none of the columns or with no
    // rows at all. Only the former has a sheet row to tell, and both end with the same suggestion.
    const struct {
        std::string first, told;
    } cases[] = {
        {R"(<table:table table:name="Cover">)" +
             OdsRow(OdsText("<text:p>Scierie Tremblay</text:p>")) + "</table:table>",
         "sheet row 1: the header has no columns diameter, length, form_class, weight and "
         "quantity (this is the first sheet, \"Cover\": name the load's with --sheet NAME)"},
        {R"(<table:table table:name="Empty"></table:table>)",
         "the input is empty: it needs a header row that names its columns (this is the first "
         "sheet, \"Empty\": name the load's with --sheet NAME)"},
    };
    for (const auto& each : cases) {
        const TempFile workbook(Ods(each.first + load));
        const ScaleRun run = RunScale({"sawlog", workbook.path()});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "kerfwise-scale: " + workbook.path() + ": " + each.told + "\n");
    }
    // An Excel workbook's first sheet is named alike.
    const TempFile excel(
        Xlsx(R"(<row r="1"><c t="inlineStr"><is><t>Scierie Tremblay</t></is></c></row>)"));
    // Here the sheet read is itself called "Load": the suggestion comes from no sheet having been
    // named, whatever the first one is called.
    const ScaleRun cover = RunScale({"sawlog", excel.path()});
    EXPECT_EQ(cover.status, 2);
    EXPECT_EQ(cover.err, "kerfwise-scale: " + excel.path() +
                             ": sheet row 1: the header has no columns diameter, length, "
                             "form_class, weight and quantity (this is the first sheet, \"Load\": "
                             "name the load's with --sheet NAME)\n");
    // A sheet the user named is not second-guessed.
    const TempFile named(Ods(load));
    // The sheet is the file's first again, but --sheet named it, so the message ends after the
    // missing columns. There are four, since diameter is present.
    EXPECT_EQ(RunScale({"--sheet=Load", "sawlog", named.path()}).err,
              "kerfwise-scale: " + named.path() +
                  ": sheet row 1: the header has no columns length, form_class, weight and "
                  "quantity\n");
}

TEST(ScaleWorkbookParts, AnOpenDocumentCellRepeatedBeyondTheLastColumn) {
    std::string names;
    for (const char* name : {"diameter", "length", "form_class", "weight", "quantity"})
        names += OdsText(std::string("<text:p>") + name + "</text:p>");
    const std::string header = OdsRow(names);
    // One below the limit, the limit itself and one above it. A single element stands for all the
    // cells, so the count comes from the repeat attribute alone.
    for (const int repeated : {16383, 16384, 16385}) {
        SCOPED_TRACE(repeated);
        const std::string row =
            OdsRow(R"(<table:table-cell table:number-columns-repeated=")" +
                   std::to_string(repeated) + R"(" office:value-type="float" office:value="7"/>)");
        const TempFile workbook(
            Ods(R"(<table:table table:name="Wide">)" + header + row + "</table:table>"));
        const ScaleRun run = RunScale({"--no-total", "sawlog", workbook.path()});
        // Exactly 16384 fields are still allowed; only 16385 brings the message.
        const bool beyond = repeated > 16384;
        EXPECT_EQ(run.err.find("The row has more than 16384 fields") != std::string::npos, beyond)
            << run.err;
        // The header's five cells, the results and the error, then the rest: 7 at every place.
        const auto rows = CsvRows(run.out);
        ASSERT_EQ(rows.size(), 2u);
        // The 5 are total_weight, doyle, international, scribner and error. So 16383 cells give
        // 16388 fields, while 16384 and 16385 both give 16389, the one too many being left out.
        EXPECT_EQ(rows[1].size(), std::min(repeated, 16384) + 5u);
        // Fields beyond the header's come after the results, so the last one is a cell of the
        // sheet and shows that the repeat was filled to its end.
        EXPECT_EQ(rows[1].back(), "7");
    }
}

TEST(ScaleWorkbookParts, AWorkbookThatDoesNotHoldWhatItNamesSaysWhatIsWrong) {
    const std::string workbook =
        "<workbook " + kMain +
        R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
        R"(<sheets><sheet name="Load" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    // Unlike in Xlsx, the shared strings have a target relative to xl/ here.
    const std::string relationships =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
        R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
        "</Relationships>";
    const std::string sheet =
        "<worksheet " + kMain + "><sheetData>" + kHeader + "</sheetData></worksheet>";
    // Two strings are enough, as kHeader points only to indexes 0 and 1.
    const std::string strings =
        "<sst " + kMain + "><si><t>tag</t></si><si><t>diameter</t></si></sst>";
    const struct {
        const char* name;
        Parts parts;
        std::vector<std::string> told;
    } cases[] = {
        {"a sheet its relationships do not place",
         {{"xl/workbook.xml", workbook},
          {"xl/_rels/workbook.xml.rels",
           R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"/>)"},
          {"xl/worksheets/sheet1.xml", sheet}},
         {"the workbook does not say where sheet \"Load\" is kept"}},
        {"shared strings that are not sound XML",
         {{"xl/workbook.xml", workbook},
          {"xl/_rels/workbook.xml.rels", relationships},
          {"xl/sharedStrings.xml", "<sst " + kMain + ">\n<si><t>tag</si></sst>"},
          {"xl/worksheets/sheet1.xml", sheet}},
         {"xl/sharedStrings.xml in the workbook is not sound XML: mismatched tag at its line 2"}},
        {"a sheet that is not sound XML",
         {{"xl/workbook.xml", workbook},
          {"xl/_rels/workbook.xml.rels", relationships},
          {"xl/sharedStrings.xml", strings},
          {"xl/worksheets/sheet1.xml",
           "<worksheet " + kMain + "><sheetData>" + kHeader + "\n\n<row r=\"2\">"}},
         {"sheet row 2: cannot read the input: xl/worksheets/sheet1.xml in the workbook is not "
          "sound XML: no element found at its line 3; the rows before it are written",
          "0 rows: 0 calculated"}},
        {"an OpenDocument content that is not sound XML",
         {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
          {"content.xml",
           R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
           R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
           R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body>)"
           R"(<office:spreadsheet><table:table table:name="Load">)" +
               OdsRow(OdsText("<text:p>diameter</text:p>") + OdsText("<text:p>length</text:p>") +
                      OdsText("<text:p>form_class</text:p>") + OdsText("<text:p>weight</text:p>") +
                      OdsText("<text:p>quantity</text:p>")) +
               "\n<table:table-row>"}},
         {"sheet row 2: cannot read the input: content.xml in the workbook is not sound XML: no "
          "element found at its line 2; the rows before it are written",
          "0 rows: 0 calculated"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const TempFile book(Archive(each.parts));
        const ScaleRun run = RunScale({"sawlog", book.path()});
        EXPECT_EQ(run.status, 2);
        // The whole of the messages is compared, so a further line would fail the case too.
        std::string told;
        for (const std::string& line : each.told)
            told += "kerfwise-scale: " + book.path() + ": " + line + "\n";
        EXPECT_EQ(run.err, told);
    }
}

// How far the reading of a workbook has come, as the progress line shows it: nothing before
// its sheet is read, the whole file once it is.
TEST(ScaleWorkbookParts, TheShareReadIsNothingBeforeTheSheetAndTheWholeFileAfterIt) {
    std::string names;
    for (const char* name : {"diameter", "length", "form_class", "weight", "quantity"})
        names += OdsText(std::string("<text:p>") + name + "</text:p>");
    // The file's bytes are kept beside its name because the share read is checked against their
    // number.
    const struct {
        const char* name;
        std::string file;
    } books[] = {
        {"Excel", Xlsx(kHeader)},
        {"OpenDocument", Ods(R"(<table:table table:name="Load">)" + OdsRow(names) +
                             OdsRow(OdsNumber("24")) + "</table:table>")},
    };
    for (const auto& book : books) {
        SCOPED_TRACE(book.name);
        const TempFile file(book.file);
        Workbook workbook;
        // `open` takes a file descriptor and answers with a message, empty when the workbook could
        // be opened. The test stops here otherwise, as the rest needs an open one.
        ASSERT_EQ(workbook.open(::open(file.path().c_str(), O_RDONLY)), "");
        EXPECT_EQ(workbook.bytesRead(), 0u);
        std::size_t records = 0;
        // The count is raised before it is compared, so the callback returns true for each record
        // and the reading goes on to the end. A false result is what a reading without trouble
        // gives.
        EXPECT_FALSE(workbook.read("", [&](const Record&) { return ++records > 0; }));
        EXPECT_GT(records, 0u);
        // The share is measured in bytes of the file itself, not of the inflated sheet, and ends
        // at the file's full size, the other parts included.
        EXPECT_EQ(workbook.bytesRead(), book.file.size());
    }
    // A sheet of many rows is read a part at a time: at its first row, a share of the file.
    std::string rows;
    // The same header row again and again, row number and all: only the amount of XML matters
    // here, enough that it is not all read by the time the first row is given.
    for (int row = 0; row < 5000; ++row)
        rows += kHeader;
    const std::string many = Xlsx(rows);
    const TempFile file(many);
    Workbook workbook;
    ASSERT_EQ(workbook.open(::open(file.path().c_str(), O_RDONLY)), "");
    std::uint64_t atFirstRow = 0;
    EXPECT_FALSE(workbook.read("", [&](const Record&) {
        // Zero stands for "not taken yet", so the later rows leave the first figure as it is.
        if (atFirstRow == 0) atFirstRow = workbook.bytesRead();
        return true;
    }));
    EXPECT_GT(atFirstRow, 0u);
    // Were the whole sheet taken in before its first row was given, the figure would already be
    // the file's size and a progress line would have nothing to show in between.
    EXPECT_LT(atFirstRow, many.size());
    EXPECT_EQ(workbook.bytesRead(), many.size());
}

TEST(ScaleWorkbookParts, ASheetWhoseBytesAreDamagedInTheArchiveSaysItCannotBeInflated) {
    std::string rows;
    // Many rows make the compressed sheet long enough to hold the 200 bytes the damage reaches
    // into.
    for (int row = 0; row < 5000; ++row)
        rows += kHeader;
    std::string book = Xlsx(rows);
    // The sheet's compressed bytes follow its name in its own header; its name stands again in
    // the archive's directory at the end.
    const std::string name = "xl/worksheets/sheet1.xml";
    const std::size_t data = book.find(name) + name.size();
    // Makes sure that the bytes to be changed lie before the directory's entry for the sheet,
    // which must stay whole for the part to be found.
    ASSERT_LT(data + 200, book.rfind(name));
    // Inverting all the bits changes every byte, whatever it was. The damage begins 100 bytes in,
    // past the start of the compressed data, and the archive's directory is untouched. So the file
    // still opens as a zip archive, and the fault is met on inflating the sheet.
    for (std::size_t at = data + 100; at < data + 200; ++at)
        book[at] = static_cast<char>(~book[at]);
    const TempFile damaged(book);
    const ScaleRun run = RunScale({"sawlog", damaged.path()});
    EXPECT_EQ(run.status, 2);
    // The message names the part and gives the zlib error, and no count of rows follows it.
    EXPECT_EQ(run.err, "kerfwise-scale: " + damaged.path() +
                           ": cannot inflate xl/worksheets/sheet1.xml in the workbook: Zlib error: "
                           "data error\n");
}

TEST(ScaleWorkbookParts, AnOpenDocumentTextIsNoSpreadsheet) {
    // The content still has a spreadsheet element, with no table in it. The stated type alone
    // makes this a text document, and the message repeats that type as it stands in the file.
    const TempFile text(Ods("", "application/vnd.oasis.opendocument.text"));
    const ScaleRun run = RunScale({"sawlog", text.path()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "kerfwise-scale: " + text.path() +
                           ": the file is an OpenDocument file "
                           "(application/vnd.oasis.opendocument.text) but not a spreadsheet\n");
}

} // namespace
} // namespace kerfwise::scale::testing
