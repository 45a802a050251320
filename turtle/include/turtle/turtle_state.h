#pragma once
// Everything a drawing run carries from one command to the next, and what
// one command was.

#include "base/pen.h"

#include <array>
#include <cstdint>

namespace zelva::turtle {

// The first byte of a word when no word has been read yet: selects no command.
inline constexpr int kNoWord = -1;

struct TurtleState {
    std::int32_t x = 0;  // turtle point, relative to the picture centre
    std::int32_t y = 0;
    std::int32_t heading = -90;
    // The pen as the run's own calls left it: made clear at the start; its
    // width and colour are those the run started with until its own "p"
    // above 0 and "c". What else changes the picture's pen meanwhile (Clear)
    // is the front end's to know.
    Pen pen;
    std::int32_t moves = 0;  // forward moves made
    std::int32_t words = 0;  // words read, of the command count
    // The interpreter's cells: a failed number read leaves them as they are.
    std::int32_t argument = 0;
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
    int word = kNoWord;  // the last word's first byte, which a failed word read keeps
    friend bool operator==(const TurtleState&, const TurtleState&) = default;
};

// Byte offsets [from, to) in the text the pass reads (TextSource::offset).
struct TextSpan {
    std::uint64_t from = 0;
    std::uint64_t to = 0;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// One number read of a command.
struct NumberTaken {
    std::int32_t value = 0;  // the cell after the read
    bool read = false;  // a digit was taken; else the cell kept its value
    TextSpan span;  // what the read took after the white space before it
};

// What one command read and what it left.
struct CommandStep {
    int letter = kNoWord;  // the word's first byte, which selects the command
    bool word_read = false;  // false: the input had ended and the last word is taken again
    // From the word's first byte to the last byte its reads took, and the
    // line end just after that when there is one (the command's ")").
    TextSpan span;
    std::array<NumberTaken, 3> numbers{};
    int number_count = 0;
    TurtleState after;
};

}  // namespace zelva::turtle
