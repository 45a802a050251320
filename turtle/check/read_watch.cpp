/*
 * Scans words of two or more bytes for bare commands, and cuts a number's saved bytes down to the
 * text a finding shows.
 */
#include "read_watch.h"

#include <algorithm>
#include <span>

namespace zelva::turtle {

void WordWatch::scan_for_bare_commands(int byte)
{
    // The second byte arrives before being added to shown, so the first, held back until now, is
    // fed in ahead of it.
    if (seen_.one_byte()) {
        seen_.bare.start(seen_.offset);
        seen_.bare.byte(static_cast<unsigned char>(seen_.shown[0]));
    }
    seen_.bare.byte(byte);
}

std::string NumberSeen::written(bool& cut) const
{
    const auto first = std::span(first_bytes).first(first_length);
    const auto ends_word = [](char byte) { return !continues_word(static_cast<unsigned char>(byte)); };
    const auto end = std::find_if(first.begin(), first.end(), ends_word);
    cut = end == first.end() && first_length == kShownBytes;
    return std::string(first.begin(), end);
}

}  // namespace zelva::turtle
