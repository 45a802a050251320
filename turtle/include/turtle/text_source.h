#pragma once
// Reads a file (or bytes in memory) by the text rules that normalization and
// a run's reading of the work text share: every carriage return is removed
// wherever it stands, the first Ctrl-Z ends the input, and a read error ends
// it as the end of the file does.
//
// Bytes come out as int, 0..255, or kEnd. NUL is an ordinary byte.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string_view>
#include <vector>

namespace zelva::turtle {

class TextSource {
public:
    static constexpr int kEnd = -1;

    // Reads the open file in chunks; does not own or close it.
    explicit TextSource(std::FILE* file);
    // Reads the bytes given (copied), by the same rules.
    explicit TextSource(std::string_view bytes);

    TextSource(const TextSource&) = delete;
    TextSource& operator=(const TextSource&) = delete;

    // The next byte, left in place for the next read.
    int peek()
    {
        if (next_ == end_ && !refill()) return kEnd;
        return *next_;
    }

    // Steps past the byte the last peek() returned. Caller has peeked a byte.
    void advance() { ++next_; }

    int get()
    {
        const int byte = peek();
        if (byte != kEnd) advance();
        return byte;
    }

    // The bytes delivered but not yet consumed, refilled when none are left;
    // empty only at the end of the input.
    std::span<const unsigned char> available()
    {
        if (next_ == end_) refill();
        return {next_, end_};
    }

    // Steps past the first n bytes of available().
    void consume(std::size_t n) { next_ += n; }

    // How many bytes have been consumed so far: the offset of the next byte
    // in the text as the rules deliver it.
    std::uint64_t offset() const
    {
        return delivered_before_ + static_cast<std::uint64_t>(next_ - buffer_.data());
    }

    // Where the reading stands, to come back to: the offset, and where in
    // the file the bytes delivered around it begin.
    struct Snapshot {
        std::uint64_t offset = 0;
        std::uint64_t chunk_offset = 0;  // the offset of the buffer's first byte
        std::uint64_t chunk_file_offset = 0;  // its place in the file, carriage returns counted
        bool at_end = false;  // the input has ended and everything is consumed
    };
    Snapshot snapshot() const
    {
        return {offset(), delivered_before_, chunk_file_offset_, ended_ && next_ == end_};
    }
    // Goes back (or on) to a snapshot of this source: the next byte is the
    // one that was next then. A file must be seekable, as a regular file is;
    // throws std::runtime_error where it is not.
    void seek(const Snapshot& snapshot);

private:
    bool refill();
    std::size_t apply_text_rules(std::size_t length);

    static constexpr std::size_t kChunk = 1 << 16;

    std::FILE* file_ = nullptr;
    std::vector<unsigned char> buffer_;
    const unsigned char* next_ = nullptr;
    const unsigned char* end_ = nullptr;
    bool ended_ = false;
    std::uint64_t delivered_before_ = 0;  // bytes of the buffers before this one
    std::uint64_t chunk_file_offset_ = 0;  // where in the file this buffer's bytes begin
    std::uint64_t file_offset_ = 0;  // bytes read from the file so far
};

}  // namespace zelva::turtle
