/*
 * Turns work-text offsets into command-file lines and columns by scanning the file one buffer at a
 * time. While locating, position_, kept_ and next_ describe the same unread byte and move
 * together. A refill notes where its chunk began, so that locating can jump back, or ahead, to the
 * nearest known start. The Ctrl-Z search goes on from where the last scan stopped.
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

CommandFilePositions::CommandFilePositions(std::FILE* file)
    : file_(file),
      start_(std::ftell(file)),
      buffer_(kChunk)
{}

bool CommandFilePositions::refill()
{
    // Chunks read again after a jump back are not added twice, which keeps the list sorted for the
    // binary search in go_near.
    if (chunks_.empty() || chunks_.back().position.offset < position_.offset) {
        chunks_.push_back({position_, kept_});
    }
    next_ = 0;
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    return end_ > 0;
}

int CommandFilePositions::peek()
{
    if (next_ == end_ && !refill()) return kEnd;
    return buffer_[next_];
}

// Goes to the last chunk start known before `offset`, unless reading on
// from here gets there sooner.
void CommandFilePositions::go_near(std::uint64_t offset)
{
    const auto after
        = std::upper_bound(chunks_.begin(), chunks_.end(), offset,
                           [](std::uint64_t kept, const ChunkStart& chunk) { return kept < chunk.kept; });
    if (after == chunks_.begin()) return;
    const ChunkStart& chunk = *std::prev(after);
    // The wanted byte is not behind, and no known start lies beyond the present place: reading on
    // needs no seek, so ascending offsets work on a pipe too.
    const bool ahead = offset >= kept_ && chunk.position.offset <= position_.offset;
    if (ahead) return;
    if (start_ < 0 || std::fseek(file_, start_ + static_cast<long>(chunk.position.offset), SEEK_SET) != 0) {
        throw std::runtime_error("the command file cannot be read again from an earlier place");
    }
    // Emptying the buffer makes the next peek read from the new place.
    next_ = end_ = 0;
    position_ = chunk.position;
    kept_ = chunk.kept;
}

// Steps through the buffer up to the kept byte `offset`, the Ctrl-Z or the
// buffer's end; true when it stopped before one of the first two.
bool CommandFilePositions::scan_chunk_for(std::uint64_t offset)
{
    const unsigned char* const bytes = buffer_.data();
    FilePosition at = position_;
    std::uint64_t kept = kept_;
    std::size_t next = next_;
    bool found = false;
    for (; next < end_; ++next) {
        const unsigned char byte = bytes[next];
        const bool reaches = reaches_work_text(byte);
        // The byte found is not consumed, so asking for the same offset again gives the same
        // place, and no offset gets past the Ctrl-Z. Dropped bytes before the wanted one are
        // passed even when the count already matches.
        if (byte == kCtrlZ || (reaches && kept == offset)) {
            found = true;
            break;
        }
        kept += reaches;
        ++at.offset;
        if (byte == '\n') {
            ++at.line;
            at.column = 1;
        } else {
            ++at.column;
        }
    }
    position_ = at;
    kept_ = kept;
    next_ = next;
    return found;
}

FilePosition CommandFilePositions::locate(std::uint64_t offset)
{
    go_near(offset);
    while (peek() != kEnd && !scan_chunk_for(offset)) {}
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
        // The reversed search ends just after the last line feed: for "ab\ncd", two bytes follow
        // it, so the next byte is in column 3.
        const unsigned char* const last
            = std::find(std::make_reverse_iterator(end), std::make_reverse_iterator(bytes), '\n').base();
        position_.column = 1 + static_cast<std::uint64_t>(end - last);
    }
    // kept_ is not advanced here, so locate cannot be used after this.
    next_ += length;
    position_.offset += length;
}

FileSpan CommandFilePositions::span(TextSpan span)
{
    FileSpan in_file{.start = locate(span.from)};
    // Locating span.to itself would take in dropped bytes after the last one: with kept bytes at 4
    // and 6 and a dropped one at 5, a span ending with the first ends at 5, not 6.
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
        const FilePosition at = position_;
        ++next_;
        if (peek() == kEnd) return std::nullopt;
        return at;
    }
    return std::nullopt;
}

}  // namespace zelva::turtle
