#pragma once
// The text rules written out plainly, to hold the libraries' streaming
// version against: every CR removed, the first Ctrl-Z ends the input.

#include <string>
#include <string_view>

namespace zelva::fuzz {

inline std::string after_text_rules(std::string_view bytes)
{
    std::string kept;
    for (const char byte : bytes) {
        if (byte == '\x1A') break;
        if (byte != '\r') kept += byte;
    }
    return kept;
}

}  // namespace zelva::fuzz
