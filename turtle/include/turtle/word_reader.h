#pragma once
// Reading the work file as words and integer numbers. A byte that stops a
// read stays in the source for the next read.

#include "turtle/text_source.h"

#include <cstdint>
#include <string>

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

// What the checked drawing pass learns of a word: where it starts in the
// source (TextSource::offset) and its first bytes, to name it.
struct WordSeen {
    static constexpr std::size_t kShownBytes = 24;
    std::uint64_t offset = 0;
    std::string shown;  // at most kShownBytes of the word
    bool cut = false;   // the word is longer than `shown`
};

// read_word, also telling what it read.
bool read_word(TextSource& source, int& first_byte, WordSeen& seen);

// What the checked drawing pass learns of a number read.
struct NumberSeen {
    std::uint64_t offset = 0;     // where the number starts, after the white space
    std::uint64_t magnitude = 0;  // the digits' value, accumulated in 64 bits
    bool negative = false;
    bool read = false;      // a digit was taken: the cell was set
    bool overflow = false;  // the read stopped by the 64-bit rule
    bool wrapped = false;   // a digit's addition carried out of 64 bits
};

// read_number, also telling what it read.
NumberSeen read_number_seen(TextSource& source, std::int32_t& cell);

}  // namespace zelva::turtle
