/*
 * A state machine fed one byte at a time, which collects commands such as the two in "f100r90".
 * begin() handles the first byte and go_on() the later ones; a command is kept only when a byte
 * after its digits shows that they have ended. State::other is final until start() is called for
 * the next word.
 */
#include "bare_commands.h"

namespace zelva::turtle {
namespace {

bool is_letter(int byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

bool is_hex_digit(int byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'f') || (byte >= 'A' && byte <= 'F');
}

}  // namespace

// lone_zero_ may be stale here; that does no harm, as the first digit sets it again before
// State::digits reads it.
void BareCommandScan::begin_command(int byte, std::uint64_t offset)
{
    state_ = State::name;
    offset_ = offset;
    name_[0] = static_cast<char>(byte);
    name_length_ = 1;
    number_length_ = 0;
    number_cut_ = false;
}

// At the start of the word or after a number's digits.
void BareCommandScan::begin(int byte, std::uint64_t offset)
{
    if (is_command_letter(byte)) {
        begin_command(byte, offset);
        return;
    }
    lone_zero_ = byte == '0';
    state_ = is_digit(byte) ? State::number : State::other;
}

void BareCommandScan::go_on(int byte, std::uint64_t offset)
{
    const bool digit = is_digit(byte);
    const bool hex_prefix = lone_zero_ && (byte == 'x' || byte == 'X');
    switch (state_) {
    case State::number:
        if (digit) {
            lone_zero_ = false;
            return;
        }
        // A hexadecimal number's letters begin nothing.
        state_ = hex_prefix ? State::hex : State::other;
        // In "12f30" the "f" begins a command at its own offset; in "0x1f30" it is a digit of the
        // hexadecimal number.
        if (state_ == State::other && is_command_letter(byte)) begin_command(byte, offset);
        return;
    case State::digits:
        if (digit) {
            add_digit(byte);
            lone_zero_ = false;
            return;
        }
        // "f0x10": what the command was to read is not plain; nothing is kept.
        if (hex_prefix) {
            state_ = State::hex;
            return;
        }
        keep();
        state_ = State::other;
        // The byte that ends one command may begin the next: the "r" of "f100r90" keeps "f100"
        // first, because begin_command overwrites the name and number.
        if (is_command_letter(byte)) begin_command(byte, offset);
        return;
    case State::hex:
        if (!is_hex_digit(byte)) state_ = State::other;
        return;
    case State::name:
        if (is_letter(byte)) {
            add_letter(byte);
            return;
        }
        if (byte == '+' || byte == '-') {
            // The number is still empty here, so the sign lands in its first place.
            number_[number_length_++] = static_cast<char>(byte);
            state_ = State::sign;
            return;
        }
        [[fallthrough]];
    case State::sign:
        // A name or sign with no digit after it ends the scan of this word.
        if (!digit) {
            state_ = State::other;
            return;
        }
        add_digit(byte);
        lone_zero_ = byte == '0';
        found_ = true;
        state_ = State::digits;
        return;
    case State::start:
    case State::other: return;
    }
}

// A name too long to show is no command's.
void BareCommandScan::add_letter(int byte)
{
    if (name_length_ == name_.size()) {
        // Gives up the rest of the word; commands kept earlier stay.
        state_ = State::other;
        return;
    }
    name_[name_length_++] = static_cast<char>(byte);
}

void BareCommandScan::add_digit(int byte)
{
    if (number_length_ == number_.size()) {
        // Later digits are dropped, and keep() marks the gap with "...".
        number_cut_ = true;
        return;
    }
    number_[number_length_++] = static_cast<char>(byte);
}

void BareCommandScan::keep()
{
    BareCommand command{.offset = offset_,
                        .name = std::string(name_.data(), name_length_),
                        .number = std::string(number_.data(), number_length_)};
    if (number_cut_) command.number += "...";
    commands_.push_back(std::move(command));
}

std::vector<BareCommand> BareCommandScan::commands() const
{
    if (state_ != State::digits) return commands_;
    // No byte marks the end of the word, so a command still in its digits is completed on a copy,
    // and the scan itself can go on.
    BareCommandScan ended = *this;
    ended.keep();
    return ended.commands_;
}

}  // namespace zelva::turtle
