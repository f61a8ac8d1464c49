// An Excel workbook: xl/workbook.xml names the sheets, its relationships say which part holds
// each, the styles tell a date from a number, and the shared strings are the texts the cells
// refer to by their place. Only the shared strings are kept whole; a sheet is streamed.
#include "scale/sheet_cells.h"
#include "scale/sheet_rows.h"
#include "scale/workbook.h"
#include "scale/zip_xml.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace kerfwise::scale {
namespace {

bool Flag(std::string_view value) {
    return value == "1" || value == "true";
}

std::size_t Index(std::string_view text, std::size_t otherwise) {
    std::size_t value = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
    return read.ec == std::errc() && read.ptr == text.data() + text.size() && !text.empty()
               ? value
               : otherwise;
}

// The part a relationship of the workbook points to, as a name in the archive.
std::string PartName(std::string_view target) {
    if (target.starts_with("/")) return std::string(target.substr(1));
    return "xl/" + std::string(target);
}

// xl/workbook.xml: the sheets in their order, and the day dates count from.
struct WorkbookPart : ZipXml {
    struct Sheet {
        std::string name, relationship;
    };
    std::vector<Sheet> sheets;
    bool from1904 = false;

    void start(std::string_view name, const char** attributes) override {
        const std::string_view local = Local(name);
        if (local == "workbookPr") from1904 = Flag(Attribute(attributes, "date1904"));
        if (local != "sheet") return;
        Sheet sheet{std::string(Attribute(attributes, "name")), {}};
        // r:id, in the relationships namespace of the transitional or the strict format.
        for (const char** at = attributes; *at != nullptr; at += 2) {
            const std::string_view attribute = at[0];
            if (attribute.find('|') != std::string_view::npos && Local(attribute) == "id")
                sheet.relationship = at[1];
        }
        sheets.push_back(std::move(sheet));
    }
    void end(std::string_view) override {}
};

// xl/_rels/workbook.xml.rels: the part of each relationship.
struct RelationshipsPart : ZipXml {
    std::map<std::string, std::string, std::less<>> targets;
    std::string sharedStrings, styles;

    void start(std::string_view name, const char** attributes) override {
        if (Local(name) != "Relationship") return;
        const std::string_view type = Attribute(attributes, "Type");
        const std::string part = PartName(Attribute(attributes, "Target"));
        if (type.ends_with("/sharedStrings")) sharedStrings = part;
        if (type.ends_with("/styles")) styles = part;
        targets[std::string(Attribute(attributes, "Id"))] = part;
    }
    void end(std::string_view) override {}
};

enum class Shown : unsigned char { Number, Date, Time };

// xl/styles.xml: for each cell style, whether its number is shown as a date.
struct StylesPart : ZipXml {
    std::map<std::size_t, std::string> codes; // the workbook's own number formats
    std::vector<std::size_t> formats;         // the number format of each cell style
    int inCellStyles = 0;

    void start(std::string_view name, const char** attributes) override {
        const std::string_view local = Local(name);
        if (local == "cellXfs") ++inCellStyles;
        if (local == "numFmt")
            codes[Index(Attribute(attributes, "numFmtId"), 0)] =
                Attribute(attributes, "formatCode");
        if (local == "xf" && inCellStyles > 0)
            formats.push_back(Index(Attribute(attributes, "numFmtId"), 0));
    }
    void end(std::string_view name) override {
        if (Local(name) == "cellXfs") --inCellStyles;
    }

    std::vector<Shown> shown() const {
        std::vector<Shown> styles;
        for (const std::size_t id : formats) {
            const auto code = codes.find(id);
            bool timeOnly = false;
            const bool date =
                IsDateFormat(static_cast<unsigned>(id),
                             code == codes.end() ? std::string_view() : code->second, timeOnly);
            styles.push_back(!date ? Shown::Number : timeOnly ? Shown::Time : Shown::Date);
        }
        return styles;
    }
};

// The text of a string item (<si>) or an inline string (<is>): its runs' texts one after
// another, without the phonetic guide (<rPh>) some writers add.
class RunText {
public:
    void start(std::string_view local) {
        if (local == "rPh") ++inPhonetic_;
        if (local == "t" && inPhonetic_ == 0) inText_ = true;
    }
    void end(std::string_view local) {
        if (local == "rPh") --inPhonetic_;
        if (local == "t") inText_ = false;
    }
    // No more than a row may hold is kept: the row is refused.
    void text(std::string_view text) {
        if (inText_ && text_.size() <= kMaxRecordBytes) text_ += text;
    }
    // The text, with the characters written as "_x000D_" put back; empty after.
    std::string take() {
        DecodeEscapes(text_);
        std::string text = std::move(text_);
        text_.clear();
        return text;
    }

private:
    std::string text_;
    int inPhonetic_ = 0;
    bool inText_ = false;
};

// xl/sharedStrings.xml, held once in one text with the end of each string.
struct SharedStringsPart : ZipXml {
    static constexpr std::size_t kLeastItemBytes = 5; // the shortest item, <si/>
    // More text than a workbook of a million rows ever shares, but a compressed bomb can hold.
    static constexpr std::size_t kMostBytes = std::size_t{1} << 30;
    bool tooLarge = false;
    std::string pool;
    std::vector<std::size_t> ends;
    RunText item;

    void start(std::string_view name, const char** attributes) override {
        const std::string_view local = Local(name);
        // Room for the strings the table says it holds, as many as its bytes could hold: the
        // ends then take their 8 bytes each, not twice that while the list grows.
        if (local == "sst")
            ends.reserve(std::min(Index(Attribute(attributes, "uniqueCount"), 0),
                                  static_cast<std::size_t>(size() / kLeastItemBytes)));
        item.start(local);
    }
    void end(std::string_view name) override {
        const std::string_view local = Local(name);
        item.end(local);
        if (local != "si") return;
        pool += item.take();
        ends.push_back(pool.size());
        if (pool.size() > kMostBytes) {
            tooLarge = true;
            stop();
        }
    }
    void text(std::string_view text) override { item.text(text); }

    std::string_view at(std::size_t index) const {
        if (index >= ends.size()) return {};
        const std::size_t begin = index == 0 ? 0 : ends[index - 1];
        return std::string_view(pool).substr(begin, ends[index] - begin);
    }
};

// A worksheet, each row handed on as it ends.
class SheetPart : public ZipXml {
public:
    SheetPart(const CsvReader::TakeRecord& take, const SharedStringsPart& strings,
              const std::vector<Shown>& styles, bool from1904)
        : row_(take), strings_(strings), styles_(styles), from1904_(from1904) {}

    std::optional<ReadProblem> problem;
    std::size_t row() const { return row_.row(); }

private:
    void start(std::string_view name, const char** attributes) override {
        const std::string_view local = Local(name);
        if (local == "row") {
            row_.begin(Index(Attribute(attributes, "r"), row_.row() + 1));
            column_ = 0;
        } else if (local == "c") {
            const std::string_view reference = Attribute(attributes, "r");
            column_ = reference.empty() ? column_ : ColumnOfReference(reference);
            type_ = Attribute(attributes, "t");
            style_ = Index(Attribute(attributes, "s"), 0);
            value_.clear();
        } else if (local == "v") {
            inValue_ = true;
        } else if (local == "is") {
            inInline_ = true;
        }
        if (inInline_) inline_.start(local);
    }

    void end(std::string_view name) override {
        const std::string_view local = Local(name);
        if (inInline_) inline_.end(local);
        if (local == "v") {
            inValue_ = false;
        } else if (local == "is") {
            inInline_ = false;
            value_ = inline_.take();
        } else if (local == "c") {
            if (column_ != std::string_view::npos && !row_.place(column_, cellText())) {
                problem = ReadProblem{row_.row(), "the row holds more than " +
                                                      std::to_string(kMaxRecordBytes) + " bytes"};
                stop();
            }
            if (column_ != std::string_view::npos) ++column_;
        } else if (local == "row") {
            if (!row_.give()) stop();
        }
    }

    void text(std::string_view text) override {
        if (inValue_ && value_.size() <= kMaxRecordBytes) value_ += text;
        if (inInline_) inline_.text(text);
    }

    std::string cellText() {
        if (type_ == "s") return std::string(strings_.at(Index(value_, SIZE_MAX)));
        if (type_ == "inlineStr" || type_ == "str" || type_ == "e") {
            if (type_ == "str") DecodeEscapes(value_);
            return value_;
        }
        if (value_.empty()) return {};
        if (type_ == "b") return Flag(value_) ? "TRUE" : "FALSE";
        if (type_ == "d") return IsoDateText(value_);
        const Shown shown = style_ < styles_.size() ? styles_[style_] : Shown::Number;
        if (shown == Shown::Number) return NumberText(value_);
        return SerialDateText(value_, from1904_, shown == Shown::Time);
    }

    SheetRow row_;
    const SharedStringsPart& strings_;
    const std::vector<Shown>& styles_;
    bool from1904_;
    std::size_t column_ = 0, style_ = 0;
    std::string type_, value_;
    RunText inline_;
    bool inValue_ = false, inInline_ = false;
};

class XlsxBook : public SheetBook {
public:
    explicit XlsxBook(zip_t* zip) : zip_(zip) {}

    std::string open() {
        if (std::string why = workbook_.parse(zip_, "xl/workbook.xml"); !why.empty()) return why;
        if (std::string why = relationships_.parse(zip_, "xl/_rels/workbook.xml.rels");
            !why.empty())
            return why;
        if (workbook_.sheets.empty()) return "the workbook has no sheet";
        if (!relationships_.styles.empty() && HasEntry(zip_, relationships_.styles)) {
            if (std::string why = styles_.parse(zip_, relationships_.styles); !why.empty())
                return why;
            shown_ = styles_.shown();
        }
        return {};
    }

    std::vector<std::string> names() const override {
        std::vector<std::string> names;
        for (const auto& sheet : workbook_.sheets)
            names.push_back(sheet.name);
        return names;
    }

    std::optional<ReadProblem> read(const std::string& name,
                                    const CsvReader::TakeRecord& take) override {
        const WorkbookPart::Sheet* chosen = nullptr;
        for (const auto& sheet : workbook_.sheets)
            if (chosen == nullptr && (name.empty() || sheet.name == name)) chosen = &sheet;
        if (chosen == nullptr) return std::nullopt;
        chosen_ = chosen->name;
        const auto part = relationships_.targets.find(chosen->relationship);
        if (part == relationships_.targets.end())
            return ReadProblem{0, "the workbook does not say where sheet \"" + chosen->name +
                                      "\" is kept"};
        // The strings are read only now, so that a wrong sheet name is told at once.
        if (!relationships_.sharedStrings.empty() && HasEntry(zip_, relationships_.sharedStrings))
            if (std::string why = strings_.parse(zip_, relationships_.sharedStrings);
                !why.empty() || strings_.tooLarge)
                return ReadProblem{0, strings_.tooLarge ? "the workbook's shared strings hold "
                                                          "more than 1 GiB of text"
                                                        : why};
        sheet_ = std::make_unique<SheetPart>(take, strings_, shown_, workbook_.from1904);
        if (std::string why = sheet_->parse(zip_, part->second); !why.empty())
            return ReadProblem{sheet_->row(), why};
        return sheet_->problem;
    }

    std::string chosen() const override { return chosen_; }

    double done() const override {
        return sheet_ && sheet_->size() > 0
                   ? static_cast<double>(sheet_->inflated()) / static_cast<double>(sheet_->size())
                   : 0;
    }

private:
    zip_t* zip_;
    WorkbookPart workbook_;
    RelationshipsPart relationships_;
    StylesPart styles_;
    std::vector<Shown> shown_;
    SharedStringsPart strings_;
    std::unique_ptr<SheetPart> sheet_;
    std::string chosen_;
};

} // namespace

std::unique_ptr<SheetBook> OpenXlsx(zip_t* zip, std::string& why) {
    auto book = std::make_unique<XlsxBook>(zip);
    why = book->open();
    if (!why.empty()) return nullptr;
    return book;
}

} // namespace kerfwise::scale
