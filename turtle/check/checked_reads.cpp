#include "checked_reads.h"

namespace zelva::turtle {

bool read_word(TextSource& source, int& first_byte, WordSeen& seen)
{
    skip_white_space(source);
    seen.offset = source.offset();
    seen.shown.clear();
    seen.cut = false;
    const int first = source.get();
    if (first == TextSource::kEnd) return false;
    first_byte = first;
    seen.shown += static_cast<char>(first);
    for (int byte = source.peek(); continues_word(byte); byte = source.peek()) {
        source.advance();
        if (seen.shown.size() < WordSeen::kShownBytes) {
            seen.shown += static_cast<char>(byte);
        } else {
            seen.cut = true;
        }
    }
    return true;
}

NumberSeen read_number_seen(TextSource& source, std::int32_t& cell)
{
    skip_white_space(source);
    NumberSeen seen;
    seen.offset = source.offset();
    static_cast<NumberRead&>(seen) = read_number_here(source, cell);
    return seen;
}

}  // namespace zelva::turtle
