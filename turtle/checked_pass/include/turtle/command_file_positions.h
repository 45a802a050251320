#pragma once
// Where in the command file a byte of the work file came from, as a line and
// a column, found by reading the command file again in step with the pass.
//
// Work offset k is the command file's k-th kept byte before its first
// Ctrl-Z: one that normalization turns into a byte of the text the pass
// reads (reaches_drawing_pass in byte_classes.h). Lines count line feeds
// from 1; columns count the raw bytes of a line from 1, carriage returns and
// a Ctrl-Z included.
//
// Memory stays flat: one buffer, read forward only.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace zelva::turtle {

struct FilePosition {
    std::uint64_t line = 1;
    std::uint64_t column = 1;
    friend bool operator==(const FilePosition&, const FilePosition&) = default;
};

class CommandFilePositions {
public:
    // Reads `file` from where it stands; does not own or close it.
    explicit CommandFilePositions(std::FILE* file);

    // The position of the command-file byte that became work offset
    // `offset`; past the last one, the end of the input: its Ctrl-Z, or just
    // past the last byte. Offsets must not decrease from call to call.
    FilePosition locate(std::uint64_t offset);

    // The Ctrl-Z that ended the input, if one did while bytes follow it.
    // Call last: it reads on to the end.
    std::optional<FilePosition> ctrl_z_with_bytes_after();

private:
    int peek();
    void step_over(unsigned char byte);
    void skip_counting_lines(const unsigned char* bytes, std::size_t length);
    bool refill();

    std::FILE* file_;
    std::vector<unsigned char> buffer_;
    std::size_t next_ = 0;
    std::size_t end_ = 0;
    FilePosition position_;  // of the next byte
    std::uint64_t kept_ = 0;  // kept bytes before the next byte
};

}  // namespace zelva::turtle
