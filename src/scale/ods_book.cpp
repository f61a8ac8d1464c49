// An OpenDocument spreadsheet: content.xml holds every sheet (table:table) one after another, a
// row written once stands for the same rows after it (number-rows-repeated) and a cell for the
// same cells after it, and each cell holds its value in attributes beside the text it shows.
#include "scale/sheet_cells.h"
#include "scale/sheet_rows.h"
#include "scale/workbook.h"
#include "scale/zip_xml.h"

#include <algorithm>
#include <charconv>

namespace kerfwise::scale {
namespace {

// Reads one sheet of an OpenDocument spreadsheet as a stream and hands on its rows as they close.
// OpenOds checks the archive and makes an OdsBook, whose read starts a new ContentPart on
// content.xml. ContentPart keeps its place in flags and counters: a row element begins the
// SheetRow, each cell's end places its text there, and the row's end gives it on. Parsing is
// stopped once the wanted sheet closes. names, chosen and done tell of the latest read, and are
// empty or 0 before it.
constexpr std::string_view kContent = "content.xml";
#define ODF_NAMESPACE(part) "urn:oasis:names:tc:opendocument:xmlns:" part ":1.0|"
// Names are compared as namespace, '|' and local name, so the prefix a file binds to a namespace
// does not matter.
constexpr std::string_view kTable = ODF_NAMESPACE("table"), kOffice = ODF_NAMESPACE("office"),
                           kText = ODF_NAMESPACE("text");
#undef ODF_NAMESPACE
constexpr std::string_view kCalcExtension =
    "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0|";

std::string Name(std::string_view space, std::string_view local) {
    return std::string(space) + std::string(local);
}

// A repeat count that is empty, zero, malformed or too large for size_t counts as 1: "3" gives 3,
// while "0" and "3x" give 1. An element thus stands for itself at least once.
std::size_t Count(std::string_view text) {
    std::size_t value = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
    return read.ec == std::errc() && read.ptr == text.data() + text.size() && value > 0 ? value : 1;
}

class ContentPart : public ZipXml {
public:
    // sheet_ only refers to the caller's string, so it may be used only while parse runs inside
    // OdsBook::read.
    ContentPart(const std::string& sheet, const CsvReader::TakeRecord& take)
        : sheet_(sheet), row_(take) {}

    std::vector<std::string> names;
    std::string chosen;
    std::optional<ReadProblem> problem;
    std::size_t row() const { return row_.row(); }

private:
    void start(std::string_view name, const char** attributes) override {
        // tables_ is the nesting depth. Only an outermost table is a sheet; one nested in a cell
        // raises the depth to 2, and its rows and cells are then passed over.
        if (name == Name(kTable, "table") && tables_++ == 0) {
            names.emplace_back(Attribute(attributes, Name(kTable, "name")));
            // taken_ keeps a later table from being read, even one of the same name. If no name
            // matches, chosen stays empty.
            reading_ = !taken_ && (sheet_.empty() || names.back() == sheet_);
            if (reading_) chosen = names.back();
        }
        if (!reading_ || tables_ != 1) return;
        if (name == Name(kTable, "table-row")) {
            repeatedRows_ = Count(Attribute(attributes, Name(kTable, "number-rows-repeated")));
            // Rows count from 1, and nextRow_ already includes earlier repeats: after a first row
            // repeated 3 times, the next begins at 4.
            row_.begin(nextRow_);
            column_ = 0;
        } else if (name == Name(kTable, "table-cell") ||
                   name == Name(kTable, "covered-table-cell")) {
            // A cell covered by a merged one still takes up its column, so it is handled like any
            // other.
            startCell(attributes);
        } else if (name == Name(kOffice, "annotation")) {
            // A note's paragraphs use the same elements as the cell's own; while this count is
            // above 0 they stay out of the cell's text.
            ++inNote_;
        } else if (inCell_ && inNote_ == 0) {
            startText(name, attributes);
        }
    }

    void startCell(const char** attributes) {
        inCell_ = true;
        paragraphs_ = 0;
        text_.clear();
        repeatedCells_ = Count(Attribute(attributes, Name(kTable, "number-columns-repeated")));
        const std::string_view type = Attribute(attributes, Name(kOffice, "value-type"));
        const auto value = [&](std::string_view local) {
            return Attribute(attributes, Name(kOffice, local));
        };
        fromText_ = false;
        // Tested first, so that an error cell keeps the text it shows whatever its office
        // value-type says. Typed cells use their attribute, since the shown text may be rounded or
        // formatted.
        if (Attribute(attributes, Name(kCalcExtension, "value-type")) == "error")
            fromText_ = true;
        else if (type == "float" || type == "percentage" || type == "currency")
            value_ = NumberText(value("value"));
        else if (type == "date")
            value_ = IsoDateText(value("date-value"));
        else if (type == "time")
            value_ = DurationText(value("time-value"));
        else if (type == "boolean")
            value_ = value("boolean-value") == "true" ? "TRUE" : "FALSE";
        else if (type == "string" && !value("string-value").empty())
            value_ = value("string-value");
        else
            fromText_ = true;
    }

    void startText(std::string_view name, const char** attributes) {
        if (name == Name(kText, "p")) {
            // The line end goes between paragraphs, not after them: "A" and "B" give "A", a line
            // end and "B".
            if (paragraphs_++ > 0) text_ += '\n';
            inParagraph_ = true;
        } else if (name == Name(kText, "s")) {
            // A missing count means one space, which Count gives. The cap keeps one element with a
            // huge count from asking for that much memory.
            text_.append(std::min<std::size_t>(Count(Attribute(attributes, Name(kText, "c"))),
                                               kMaxRecordBytes),
                         ' ');
        } else if (name == Name(kText, "tab")) {
            text_ += '\t';
        } else if (name == Name(kText, "line-break")) {
            text_ += '\n';
        }
    }

    void end(std::string_view name) override {
        if (name == Name(kTable, "table") && --tables_ == 0 && reading_) {
            reading_ = false;
            taken_ = true;
            stop(); // the sheet is read; the rest are not wanted
            return;
        }
        if (!reading_ || tables_ != 1) return;
        if (name == Name(kOffice, "annotation")) {
            --inNote_;
        } else if (name == Name(kText, "p")) {
            inParagraph_ = false;
        } else if (name == Name(kTable, "table-cell") ||
                   name == Name(kTable, "covered-table-cell")) {
            endCell();
        } else if (name == Name(kTable, "table-row")) {
            // One row element is given on with its repeat count rather than placed again for each
            // copy. When give returns false, the parse is stopped.
            if (!row_.give(repeatedRows_)) stop();
            nextRow_ += repeatedRows_;
        }
    }

    void endCell() {
        inCell_ = false;
        const std::string& text = fromText_ ? text_ : value_;
        // An empty cell written once for the thousands after it is passed over at once.
        const std::size_t last =
            text.empty() ? column_ : std::min(column_ + repeatedCells_, kMaxFields + 1);
        // From column 2, a filled cell repeated 3 times fills columns 2, 3 and 4. The cap lets a
        // row reach one field past kMaxFields, so one that is too wide is not cut down to look as
        // if it fitted.
        for (std::size_t column = column_; column < last; ++column)
            if (!row_.place(column, text)) {
                problem = ReadProblem{row_.row(), "the row holds more than " +
                                                      std::to_string(kMaxRecordBytes) + " bytes"};
                stop();
                return;
            }
        // Moves on by the full count, also for empty cells that placed nothing, so the next cell
        // lands in its right column.
        column_ += repeatedCells_;
    }

    void text(std::string_view text) override {
        // The size is tested before adding, so the text may pass the limit by one piece; after
        // that no more character data is gathered.
        if (inCell_ && inParagraph_ && inNote_ == 0 && text_.size() <= kMaxRecordBytes)
            text_ += text;
    }

    const std::string& sheet_;
    SheetRow row_;
    int tables_ = 0, inNote_ = 0;
    bool reading_ = false, taken_ = false, inCell_ = false, inParagraph_ = false, fromText_ = false;
    std::size_t nextRow_ = 1, repeatedRows_ = 1, repeatedCells_ = 1, column_ = 0, paragraphs_ = 0;
    std::string text_, value_;
};

class OdsBook : public SheetBook {
public:
    // The archive is borrowed: the book never closes it, so it must stay open for as long as read
    // may be called.
    explicit OdsBook(zip_t* zip) : zip_(zip) {}

    std::vector<std::string> names() const override {
        return content_ ? content_->names : std::vector<std::string>();
    }

    std::optional<ReadProblem> read(const std::string& name,
                                    const CsvReader::TakeRecord& take) override {
        // A new part for each read starts with fresh counters. It is stored before parsing begins,
        // so done can report progress while rows are being taken.
        content_ = std::make_unique<ContentPart>(name, take);
        if (std::string why = content_->parse(zip_, std::string(kContent)); !why.empty())
            return ReadProblem{content_->row(), why};
        // Reached only when parse gave no message of its own; holds a row that grew too large, or
        // nothing.
        return content_->problem;
    }

    std::string chosen() const override { return content_ ? content_->chosen : std::string(); }

    double done() const override {
        return content_ && content_->size() > 0 ? static_cast<double>(content_->inflated()) /
                                                      static_cast<double>(content_->size())
                                                : 0;
    }

private:
    zip_t* zip_;
    std::unique_ptr<ContentPart> content_;
};

} // namespace

std::unique_ptr<SheetBook> OpenOds(zip_t* zip, std::string& why) {
    // A text document or a presentation has a content.xml too.
    if (zip_file_t* type = zip_fopen(zip, "mimetype", 0)) {
        char name[128] = {};
        const zip_int64_t count = zip_fread(type, name, sizeof name - 1);
        zip_fclose(type);
        const std::string_view mimetype(name, count > 0 ? static_cast<std::size_t>(count) : 0);
        // Only the beginning is compared, so a spreadsheet template, whose type goes on with
        // "-template", is taken too. An archive with no mimetype entry skips this check.
        if (!mimetype.starts_with("application/vnd.oasis.opendocument.spreadsheet")) {
            why = "the file is an OpenDocument file (" + std::string(mimetype) +
                  ") but not a spreadsheet";
            return nullptr;
        }
    }
    return std::make_unique<OdsBook>(zip);
}

} // namespace kerfwise::scale
