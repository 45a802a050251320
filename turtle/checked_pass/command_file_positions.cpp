/*
 * Turns offsets in the work text into lines and columns by walking the command file through one
 * buffer. peek refills the buffer when it is used up, and step_over moves the position and the
 * count of kept bytes along with it. locate and span share that running state, so rising offsets
 * go on from the last place; ctrl_z_with_bytes_after uses it up and comes last.
 */
#include "turtle/command_file_positions.h"

#include "turtle/internal/byte_classes.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace zelva::turtle {
namespace {

constexpr int kEnd = -1;
constexpr unsigned char kCtrlZ = 0x1A;
constexpr std::size_t kChunk = 1 << 16;

}  // namespace

CommandFilePositions::CommandFilePositions(std::FILE* file) : file_(file), start_(std::ftell(file)), buffer_(kChunk)
{
}

void CommandFilePositions::rewind()
{
    if (start_ < 0 || std::fseek(file_, start_, SEEK_SET) != 0)
        throw std::runtime_error("the command file cannot be read again from its start");
    next_ = end_ = 0;
    position_ = {};
    kept_ = 0;
}

bool CommandFilePositions::refill()
{
    next_ = 0;
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    return end_ > 0;
}

int CommandFilePositions::peek()
{
    if (next_ == end_ && !refill()) return kEnd;
    return buffer_[next_];
}

void CommandFilePositions::step_over(unsigned char byte)
{
    ++next_;
    ++position_.offset;
    kept_ += reaches_drawing_pass(byte);
    if (byte == '\n') {
        ++position_.line;
        position_.column = 1;
        return;
    }
    ++position_.column;
}

FilePosition CommandFilePositions::locate(std::uint64_t offset)
{
    // kept_ is the work offset of the next kept byte, so a smaller one is already behind.
    if (offset < kept_) rewind();
    for (int byte = peek(); byte != kEnd && byte != kCtrlZ; byte = peek()) {
        const auto kept_byte = static_cast<unsigned char>(byte);
        // Tested before stepping, so the position is that of the byte itself; dropped bytes ahead
        // of it are stepped over first.
        if (kept_ == offset && reaches_drawing_pass(kept_byte)) break;
        step_over(kept_byte);
    }
    return position_;
}

// Moves past `length` bytes that need no look one by one.
void CommandFilePositions::skip_counting_lines(const unsigned char* bytes, std::size_t length)
{
    const unsigned char* const end = bytes + length;
    const auto line_feeds = std::count(bytes, end, '\n');
    if (line_feeds == 0) {
        position_.column += length;
    } else {
        position_.line += static_cast<std::uint64_t>(line_feeds);
        // base() points just past the last line feed: after ab, a line feed and cd, two bytes
        // follow it, so the next column is 3.
        const unsigned char* const last = std::find(std::make_reverse_iterator(end),
                                                    std::make_reverse_iterator(bytes), '\n').base();
        position_.column = 1 + static_cast<std::uint64_t>(end - last);
    }
    // kept_ is not brought up to date here, so locate cannot follow.
    next_ += length;
    position_.offset += length;
}

FileSpan CommandFilePositions::span(TextSpan span)
{
    FileSpan in_file{.start = locate(span.from)};
    // The last byte is located, not the one after, so dropped bytes behind the span stay out of
    // it.
    in_file.to = span.to > span.from ? locate(span.to - 1).offset + 1 : in_file.start.offset;
    return in_file;
}

std::optional<FilePosition> CommandFilePositions::ctrl_z_with_bytes_after()
{
    while (peek() != kEnd) {
        const unsigned char* const bytes = buffer_.data() + next_;
        const std::size_t length = end_ - next_;
        const void* const stop = std::memchr(bytes, kCtrlZ, length);
        if (!stop) {
            skip_counting_lines(bytes, length);
            continue;
        }
        skip_counting_lines(bytes, static_cast<std::size_t>(static_cast<const unsigned char*>(stop) - bytes));
        // Taken before the Ctrl-Z is passed, as its own position is wanted; the peek below may
        // refill the buffer.
        const FilePosition at = position_;
        ++next_;
        if (peek() == kEnd) return std::nullopt;
        return at;
    }
    return std::nullopt;
}

}  // namespace zelva::turtle
