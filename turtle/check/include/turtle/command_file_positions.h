#pragma once
// Where in the command file a byte of the work file came from, as a line and
// a column, found by reading the command file again in step with the run.
//
// Work offset k is the command file's k-th kept byte before its first
// Ctrl-Z: one that normalization turns into a byte of the text the run
// reads (reaches_work_text in byte_classes.h). Lines count line feeds
// from 1; columns count the raw bytes of a line from 1, carriage returns and
// a Ctrl-Z included.
//
// Memory stays nearly flat: one buffer, read forward, and where each of its
// chunks began, so that an offset before the last one asked for (or far
// past it) reads the file again from the nearest chunk.

#include "turtle/run.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace zelva::turtle {

struct FilePosition {
    std::uint64_t line = 1;
    std::uint64_t column = 1;
    std::uint64_t offset = 0;  // bytes of the file before it
    friend bool operator==(const FilePosition&, const FilePosition&) = default;
};

// Bytes [from, to) of the command file, and the line and column of `from`.
struct FileSpan {
    FilePosition start;
    std::uint64_t to = 0;
    friend bool operator==(const FileSpan&, const FileSpan&) = default;
};

class CommandFilePositions {
public:
    // Reads `file` from where it stands, which is taken for the start of
    // the command file; does not own or close it.
    explicit CommandFilePositions(std::FILE* file);

    // The position of the command-file byte that became work offset
    // `offset`; past the last one, the end of the input: its Ctrl-Z, or just
    // past the last byte. Offsets may come in any order, but going back
    // needs a file that can seek (throws std::runtime_error where it cannot).
    FilePosition locate(std::uint64_t offset);

    // Where the bytes of work text `span` came from: from the first one's
    // byte to just past the last one's, with what lies between (layout the
    // normalization dropped); an empty span stays empty.
    FileSpan span(TextSpan span);

    // The Ctrl-Z that ended the input, if one did while bytes follow it.
    // Call last: it reads on to the end.
    std::optional<FilePosition> ctrl_z_with_bytes_after();

private:
    // Where a chunk of the file began.
    struct ChunkStart {
        FilePosition position;
        std::uint64_t kept = 0;
    };

    int peek();
    bool scan_chunk_for(std::uint64_t offset);
    void skip_counting_lines(const unsigned char* bytes, std::size_t length);
    bool refill();
    void go_near(std::uint64_t offset);

    std::FILE* file_;
    long start_;  // where the file stood at first
    std::vector<unsigned char> buffer_;
    std::size_t next_ = 0;
    std::size_t end_ = 0;
    FilePosition position_;  // of the next byte
    std::uint64_t kept_ = 0;  // kept bytes before the next byte
    std::vector<ChunkStart> chunks_;  // in the file's order
};

}  // namespace zelva::turtle
