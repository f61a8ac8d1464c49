// An input cut into chunks that each begin and end where a record does, so that each can be
// read by a reader of its own: the work that many threads share out.
#pragma once

#include "scale/csv_reader.h"

#include <cstddef>
#include <optional>
#include <string>

namespace kerfwise::scale {

struct Chunk {
    std::string bytes;
    std::size_t firstLine = 1; // the line its first byte is on
};

class RecordChunks {
public:
    // Chunks of about `size` bytes; a record that is longer makes its chunk longer, up to a
    // limit beyond the longest record the reader takes, where the chunk is cut anyway (the
    // reader then stops on that record).
    RecordChunks(const CsvReader::ReadBytes& readBytes, std::size_t size);

    // The next chunk into `chunk`, reusing its storage; false at the end of the input or when
    // reading failed, after the chunks of every whole record read before the failure.
    bool next(Chunk& chunk);
    // Why reading failed, if it did.
    const std::optional<ReadProblem>& problem() const { return problem_; }

private:
    bool fill(std::size_t wanted);

    const CsvReader::ReadBytes& readBytes_;
    std::size_t size_;
    std::string held_;      // bytes read; from `start_` on, not yet given out
    std::size_t start_ = 0; // where a record begins
    std::size_t line_ = 1;
    bool ended_ = false;
    std::optional<ReadProblem> problem_;
};

} // namespace kerfwise::scale
