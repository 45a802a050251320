#include "checked_reads.h"

#include <algorithm>

namespace zelva::turtle {
namespace {

// The bytes from the next one up to where a word would end, at most
// kShownBytes; only those already delivered, so nothing is consumed.
void peek_written(TextSource& source, NumberSeen& seen)
{
    const auto bytes = source.available();
    const auto shown = bytes.first(std::min(bytes.size(), kShownBytes));
    const auto end = std::ranges::find_if_not(shown, [](unsigned char byte) { return continues_word(byte); });
    seen.written.assign(shown.begin(), end);
    seen.written_cut = end == shown.end() && bytes.size() > shown.size() && continues_word(bytes[shown.size()]);
}

}  // namespace

StrayClosers LineWatch::skip_white_space(TextSource& source)
{
    StrayClosers strays;
    for (int byte = source.peek(); is_white_space(byte); byte = source.peek()) {
        // A line feed reaches the pass only as the end of a line, from a ")".
        if (byte == '\n') {
            if (!line_has_text_ && strays.count++ == 0) strays.offset = source.offset();
            line_has_text_ = false;
        }
        source.advance();
    }
    if (source.peek() != TextSource::kEnd) line_has_text_ = true;
    return strays;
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
    peek_written(source, seen);
    static_cast<NumberRead&>(seen) = read_number_here(source, cell);
    seen.end = source.offset();
    const int next = source.peek();
    seen.glued = seen.read && !seen.overflow && next != TextSource::kEnd && !is_white_space(next);
    return seen;
}

}  // namespace zelva::turtle
