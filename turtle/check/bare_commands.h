#pragma once
// Commands written without their parentheses: "f 100" on a line of its own
// loses its blank to normalization and becomes the word "f100", and a few
// such lines become one word, "f100r90f100". Found byte by byte as a word
// is read, however long it is: a command letter at the start of the word
// or right after a number's digits, perhaps more letters (its name, as in
// "forward100"), a sign and decimal digits.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zelva::turtle {

// One command written without parentheses, to be shown with them.
struct BareCommand {
    std::uint64_t offset = 0;  // of its first letter
    std::string name;  // "f", "forward"
    std::string number;  // as written: "100", "-90"; "..." after the first digits shown
};

class BareCommandScan {
public:
    // A word starts at `offset`: nothing found yet.
    void start(std::uint64_t offset)
    {
        state_ = State::start;
        found_ = false;
        commands_.clear();
        next_ = offset;
    }

    // The next byte of the word. Inline: most bytes end the scan or find
    // it ended.
    void byte(int byte)
    {
        const std::uint64_t offset = next_++;
        switch (state_) {
        case State::start: begin(byte, offset); return;
        case State::other: return;
        default: go_on(byte, offset); return;
        }
    }

    // Whether the word holds one, perhaps still in its last digits.
    bool any() const { return found_; }
    // Those the word holds, once it is read.
    std::vector<BareCommand> commands() const;

private:
    enum class State : unsigned char {
        start,  // a command letter may begin one here
        other,  // nothing more is looked at in this word
        number,  // the digits of a number that is not a command's
        hex,  // a hexadecimal number, after "0x"
        name,  // the letters of a command's name
        sign,  // a sign after the name
        digits,  // the command's digits
    };

    static constexpr std::size_t kShownName = 12;
    static constexpr std::size_t kShownDigits = 20;

    static bool is_command_letter(int byte)
    {
        return byte == 'l' || byte == 'r' || byte == 'p' || byte == 'f' || byte == 'c';
    }
    static bool is_digit(int byte) { return byte >= '0' && byte <= '9'; }

    void begin(int byte, std::uint64_t offset);
    void go_on(int byte, std::uint64_t offset);
    void begin_command(int byte, std::uint64_t offset);
    void add_letter(int byte);
    void add_digit(int byte);
    void keep();

    State state_ = State::start;
    std::uint64_t next_ = 0;  // the offset of the next byte
    bool found_ = false;  // the command being read has a digit, or one was kept
    bool lone_zero_ = false;  // the digits so far are one "0", which "x" makes hexadecimal
    // The command being read.
    std::uint64_t offset_ = 0;
    std::array<char, kShownName> name_{};
    std::size_t name_length_ = 0;
    std::array<char, kShownDigits + 1> number_{};  // the sign, then the digits
    std::size_t number_length_ = 0;
    bool number_cut_ = false;
    std::vector<BareCommand> commands_;  // those already complete
};

}  // namespace zelva::turtle
