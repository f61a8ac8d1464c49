// An entry of a zip archive parsed as XML while it is inflated, a piece at a time, so that a
// sheet of a million rows takes no more memory than one of ten. Element and attribute names are
// given as "namespace|local".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <zip.h>

namespace kerfwise::scale {

class ZipXml {
public:
    ZipXml() = default;
    virtual ~ZipXml() = default;
    ZipXml(const ZipXml&) = delete;
    ZipXml& operator=(const ZipXml&) = delete;

    // Parses entry `name` of `zip`: why it could not be read, empty when it was read to its end
    // or stopped.
    std::string parse(zip_t* zip, const std::string& name);

    // The entry's bytes inflated so far, and all of them.
    std::uint64_t inflated() const { return inflated_; }
    std::uint64_t size() const { return size_; }

protected:
    virtual void start(std::string_view name, const char** attributes) = 0;
    virtual void end(std::string_view name) = 0;
    virtual void text(std::string_view) {}
    // From a handler: no more of the entry is parsed.
    void stop();

    // The part of a name after its namespace.
    static std::string_view Local(std::string_view name);
    // The value of the attribute of that name (with its namespace, or local when it has none);
    // empty when it is not there.
    static std::string_view Attribute(const char** attributes, std::string_view name);

private:
    void* parser_ = nullptr;
    std::uint64_t inflated_ = 0, size_ = 0;
    bool stopped_ = false;
};

// Whether the archive holds an entry of that name.
bool HasEntry(zip_t* zip, const std::string& name);

} // namespace kerfwise::scale
