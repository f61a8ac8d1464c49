/*
 * Streams one XML entry of a zip archive through expat, so that a part of any size passes in
 * pieces and is not held whole. `parse` inflates a piece, feeds it to the parser, and the parser
 * calls back the object's `start`, `end` and `text` until the entry ends or a handler calls
 * `stop`. An empty string returned means success, and a stop asked for counts as one.
 */
#include "scale/zip_xml.h"

#include <expat.h>
#include <memory>
#include <vector>

namespace kerfwise::scale {
namespace {

// Inflated bytes handed to the parser at a time.
constexpr std::size_t kPieceBytes = 1 << 16;

struct CloseEntry {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
struct FreeParser {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

} // namespace

bool HasEntry(zip_t* zip, const std::string& name) {
    return zip_name_locate(zip, name.c_str(), 0) >= 0;
}

// Expat joins namespace and name with '|', so "urn:x|row" gives "row"; a name without a namespace
// comes back as it is.
std::string_view ZipXml::Local(std::string_view name) {
    const std::size_t bar = name.rfind('|');
    return bar == std::string_view::npos ? name : name.substr(bar + 1);
}

// Names and values alternate up to a null. The view points into the parser's memory, so a handler
// must copy what it keeps.
std::string_view ZipXml::Attribute(const char** attributes, std::string_view name) {
    for (; *attributes != nullptr; attributes += 2)
        if (attributes[0] == name) return attributes[1];
    return {};
}

// Only for use inside a handler: `parse` frees the parser when it returns.
void ZipXml::stop() {
    stopped_ = true;
    XML_StopParser(static_cast<XML_Parser>(parser_), XML_FALSE);
}

std::string ZipXml::parse(zip_t* zip, const std::string& name) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(zip, name.c_str(), 0, &stat) != 0) return "the workbook has no " + name;
    // Stays 0 when the archive does not give the size, so check before dividing by it.
    size_ = (stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : 0;
    inflated_ = 0;
    const std::unique_ptr<zip_file_t, CloseEntry> entry(zip_fopen(zip, name.c_str(), 0));
    if (!entry) return "cannot open " + name + " in the workbook: " + zip_strerror(zip);
    const std::unique_ptr<XML_ParserStruct, FreeParser> parser(XML_ParserCreateNS(nullptr, '|'));
    if (!parser) return "out of memory";
    parser_ = parser.get();
    stopped_ = false;
    XML_SetUserData(parser.get(), this);
    XML_SetElementHandler(
        parser.get(),
        [](void* self, const XML_Char* element, const XML_Char** attributes) {
            static_cast<ZipXml*>(self)->start(element, attributes);
        },
        [](void* self, const XML_Char* element) { static_cast<ZipXml*>(self)->end(element); });
    // One text may come in several calls, so takers append.
    XML_SetCharacterDataHandler(parser.get(), [](void* self, const XML_Char* text, int length) {
        static_cast<ZipXml*>(self)->text({text, static_cast<std::size_t>(length)});
    });
    std::vector<char> piece(kPieceBytes);
    for (;;) {
        const zip_int64_t count = zip_fread(entry.get(), piece.data(), piece.size());
        if (count < 0)
            return "cannot inflate " + name +
                   " in the workbook: " + zip_error_strerror(zip_file_get_error(entry.get()));
        inflated_ += static_cast<std::uint64_t>(count);
        // The empty last read tells expat the document is over, which makes a truncated one an
        // error.
        if (XML_Parse(parser.get(), piece.data(), static_cast<int>(count), count == 0) ==
            XML_STATUS_ERROR) {
            // A stop also makes XML_Parse report an error, so it is told apart here first.
            if (stopped_) return {};
            return name + " in the workbook is not sound XML: " +
                   XML_ErrorString(XML_GetErrorCode(parser.get())) + " at its line " +
                   std::to_string(XML_GetCurrentLineNumber(parser.get()));
        }
        if (stopped_ || count == 0) return {};
    }
}

} // namespace kerfwise::scale
