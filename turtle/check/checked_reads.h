#pragma once
// The word and number reads of the checked pass: they read exactly as
// read_word and read_number do, and also tell where the read started and
// what it took, for the findings.

#include "reading_steps.h"
#include "turtle/text_source.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace zelva::turtle {

// What the checked pass learns of a word: where it starts in the source
// (TextSource::offset) and its first bytes, to name it.
struct WordSeen {
    static constexpr std::size_t kShownBytes = 24;
    std::uint64_t offset = 0;
    std::string shown;  // at most kShownBytes of the word
    bool cut = false;   // the word is longer than `shown`
};

// read_word, also telling what it read.
bool read_word(TextSource& source, int& first_byte, WordSeen& seen);

// What the checked pass learns of a number read.
struct NumberSeen : NumberRead {
    std::uint64_t offset = 0;  // where the number starts, after the white space
};

// read_number, also telling what it read.
NumberSeen read_number_seen(TextSource& source, std::int32_t& cell);

}  // namespace zelva::turtle
