/*
 * Reads words and numbers while keeping what a finding needs to name and place them. Both reads
 * skip white space through the LineWatch first, so the offset they note is that of the first real
 * byte.
 */
#include "checked_reads.h"

#include <algorithm>
#include <span>

namespace zelva::turtle {
namespace {

// The first bytes from the next one on; only those already delivered, so
// nothing is consumed.
void copy_first_bytes(TextSource& source, NumberSeen& seen)
{
    const auto bytes = source.available();
    seen.first_length = std::min(bytes.size(), kShownBytes);
    std::copy_n(bytes.data(), seen.first_length, seen.first_bytes.data());
}

}  // namespace

std::string NumberSeen::written(bool& cut) const
{
    const auto first = std::span(first_bytes).first(first_length);
    const auto ends_word = [](char byte) { return !continues_word(static_cast<unsigned char>(byte)); };
    const auto end = std::find_if(first.begin(), first.end(), ends_word);
    // A text of exactly 24 bytes counts as cut, since what follows it is not known here.
    cut = end == first.end() && first_length == kShownBytes;
    return std::string(first.begin(), end);
}

bool read_word(TextSource& source, int& first_byte, WordSeen& seen, LineWatch& lines)
{
    seen.strays = lines.skip_white_space(source);
    seen.offset = source.offset();
    seen.shown.clear();
    seen.cut = false;
    const int first = source.get();
    if (first == TextSource::kEnd) return false;
    first_byte = first;
    seen.shown += static_cast<char>(first);
    // The word is consumed to its end even when it is not shown whole: of 30 bytes, 24 are kept
    // and the other six only set `cut`.
    for (int byte = source.peek(); continues_word(byte); byte = source.peek()) {
        source.advance();
        if (seen.shown.size() < kShownBytes) {
            seen.shown += static_cast<char>(byte);
        } else {
            seen.cut = true;
        }
    }
    return true;
}

NumberSeen read_number_seen(TextSource& source, std::int32_t& cell, LineWatch& lines)
{
    NumberSeen seen;
    seen.strays = lines.skip_white_space(source);
    seen.offset = source.offset();
    copy_first_bytes(source, seen);
    // Assigns the NumberRead part alone, so the offset, strays and first bytes set above survive.
    static_cast<NumberRead&>(seen) = read_number_here(source, cell);
    seen.end = source.offset();
    const int next = source.peek();
    // For "12x" the read stops before the x, so the number is glued.
    seen.glued = seen.read && !seen.overflow && next != TextSource::kEnd && !is_white_space(next);
    return seen;
}

}  // namespace zelva::turtle
