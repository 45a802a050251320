#include "turtle/text_source.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace zelva::turtle {

namespace {
constexpr unsigned char kCarriageReturn = 0x0D;
constexpr unsigned char kCtrlZ = 0x1A;
}  // namespace

TextSource::TextSource(std::FILE* file) : file_(file), buffer_(kChunk)
{
    next_ = end_ = buffer_.data();
}

TextSource::TextSource(std::string_view bytes) : buffer_(bytes.begin(), bytes.end())
{
    const std::size_t kept = apply_text_rules(buffer_.size());
    next_ = buffer_.data();
    end_ = next_ + kept;
    ended_ = true;
}

bool TextSource::refill()
{
    delivered_before_ += static_cast<std::uint64_t>(end_ - buffer_.data());
    next_ = end_ = buffer_.data();
    chunk_file_offset_ = file_offset_;
    while (!ended_) {
        const std::size_t got = std::fread(buffer_.data(), 1, buffer_.size(), file_);
        // A read error ends the input as the end of the file does.
        if (got == 0) {
            ended_ = true;
            break;
        }
        chunk_file_offset_ = file_offset_;
        file_offset_ += got;
        const std::size_t kept = apply_text_rules(got);
        if (kept == 0) continue;
        next_ = buffer_.data();
        end_ = next_ + kept;
        return true;
    }
    next_ = end_ = buffer_.data();
    return false;
}

void TextSource::seek(const Snapshot& snapshot)
{
    if (!file_) {
        // The bytes in memory are all in the buffer, the rules applied.
        next_ = buffer_.data() + snapshot.offset;
        return;
    }
    if (snapshot.at_end) {
        // Reading on would go past the Ctrl-Z that ended the input.
        delivered_before_ = snapshot.offset;
        next_ = end_ = buffer_.data();
        ended_ = true;
        return;
    }
    if (std::fseek(file_, static_cast<long>(snapshot.chunk_file_offset), SEEK_SET) != 0) {
        throw std::runtime_error("the work file cannot be read again from an earlier place");
    }
    file_offset_ = snapshot.chunk_file_offset;
    ended_ = false;
    next_ = end_ = buffer_.data();
    delivered_before_ = snapshot.chunk_offset;
    // Read anew from the buffer's start: the rules cut and squeeze as they did.
    for (std::uint64_t left = snapshot.offset - snapshot.chunk_offset; left > 0;) {
        const auto bytes = available();
        if (bytes.empty()) break;
        const auto step = static_cast<std::size_t>(std::min<std::uint64_t>(left, bytes.size()));
        consume(step);
        left -= step;
    }
}

// Cuts the first `length` bytes of the buffer at the first Ctrl-Z (which
// ends the input) and squeezes out every carriage return; returns the length
// of what is left.
std::size_t TextSource::apply_text_rules(std::size_t length)
{
    // Empty: the buffer may have no storage at all, not even for memchr.
    if (length == 0) return 0;
    unsigned char* const data = buffer_.data();
    if (const void* stop = std::memchr(data, kCtrlZ, length)) {
        length = static_cast<const unsigned char*>(stop) - data;
        ended_ = true;
    }
    // Nothing moves before the first CR, and a command file often has none.
    const void* first_cr = std::memchr(data, kCarriageReturn, length);
    if (first_cr == nullptr) return length;
    // Branch-free squeeze: every byte is stored, only non-CR bytes advance.
    unsigned char* write = data + (static_cast<const unsigned char*>(first_cr) - data);
    for (std::size_t read = write - data; read < length; ++read) {
        const unsigned char byte = data[read];
        *write = byte;
        write += byte != kCarriageReturn;
    }
    return write - data;
}

}  // namespace zelva::turtle
