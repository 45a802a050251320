/*
 * Reads one number from the work text by running the plain read_number under an observer, which
 * notes the offset and first bytes where the number starts, then adds where the read ended and
 * whether the next byte runs on from it.
 */
#include "checked_reads.h"

#include <algorithm>
#include <span>

namespace zelva::turtle {
namespace {

// The observer of a checked number read: where it starts, and the first
// bytes from there on; only those already delivered, so nothing is consumed.
class NumberWatch : public NoObserver {
public:
    NumberWatch(LineWatch& lines, NumberSeen& seen) : lines_(lines), seen_(seen) {}

    void white_space(const TextSource& source, int byte) { lines_.white_space(source, byte); }
    void number_starts(TextSource& source)
    {
        seen_.strays = lines_.read_starts(source);
        seen_.offset = source.offset();
        const auto bytes = source.available();
        seen_.first_length = std::min(bytes.size(), kShownBytes);
        std::copy_n(bytes.data(), seen_.first_length, seen_.first_bytes.data());
    }

private:
    LineWatch& lines_;
    NumberSeen& seen_;
};

}  // namespace

std::string NumberSeen::written(bool& cut) const
{
    const auto first = std::span(first_bytes).first(first_length);
    const auto ends_word = [](char byte) { return !continues_word(static_cast<unsigned char>(byte)); };
    const auto end = std::find_if(first.begin(), first.end(), ends_word);
    // A word that fills all kShownBytes is reported as cut, since nothing kept shows where it
    // ends.
    cut = end == first.end() && first_length == kShownBytes;
    return std::string(first.begin(), end);
}

NumberSeen read_number_seen(TextSource& source, std::int32_t& cell, LineWatch& lines)
{
    NumberSeen seen;
    // The watch fills seen during the call, so the result goes into the NumberRead part alone;
    // assigning to the whole would wipe those notes.
    static_cast<NumberRead&>(seen) = read_number(source, cell, NumberWatch(lines, seen));
    seen.end = source.offset();
    const int next = source.peek();
    seen.glued = seen.read && !seen.overflow && next != TextSource::kEnd && !is_white_space(next);
    return seen;
}

}  // namespace zelva::turtle
