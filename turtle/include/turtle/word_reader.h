#pragma once
// Reading the work file as words and integer numbers. A byte that stops a
// read stays in the source for the next read.

#include "turtle/text_source.h"

#include <cstdint>

namespace zelva::turtle {

// The first byte of a word when no word has been read yet: selects no command.
inline constexpr int kNoWord = -1;

// Skips white space (blank, TAB, LF, VT, FF, CR) and reads the word up to the
// next white space, NUL or the end. Only the word's first byte is kept, as it
// alone selects a command; the rest is consumed, however long. At the end of
// the input the read fails and `first_byte` keeps its value.
bool read_word(TextSource& source, int& first_byte);

// Reads a signed integer: white space, an optional sign, base 16 after "0x",
// base 8 after "0", else base 10. Digits accumulate in 64 bits and the result
// is the low 32 bits, negated after "-". When value * base would no longer
// fit in 64 bits the read stops right after that digit and gives -1 (0 after
// "-"); the digits after it stay for the next read. When no digit is taken
// the read fails and `cell` keeps its value.
bool read_number(TextSource& source, std::int32_t& cell);

}  // namespace zelva::turtle
