#include "turtle/word_reader.h"

#include "turtle/internal/reading.h"

namespace zelva::turtle {

bool read_word(TextSource& source, int& first_byte)
{
    skip_white_space(source);
    const int first = source.get();
    // End of input: the word stays as it was.
    if (first == TextSource::kEnd) return false;
    first_byte = first;
    while (continues_word(source.peek()))
        source.advance();
    return true;
}

bool read_number(TextSource& source, std::int32_t& cell)
{
    skip_white_space(source);
    return read_number_here(source, cell).read;
}

}  // namespace zelva::turtle
