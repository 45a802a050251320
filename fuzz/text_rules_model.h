#pragma once
// The text rules written out plainly, to hold the libraries' streaming
// version against: every CR removed, the first Ctrl-Z ends the input.
// Normalization over them gives the work text a run reads.

#include <cstddef>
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

// How many bytes a run reads from the work file of
// `command_file`: blanks, tabs and line feeds are dropped, every other byte
// the text rules let through becomes one byte (")" a CR LF, whose CR the
// rules remove again on reading).
inline std::size_t work_text_size(std::string_view command_file)
{
    std::size_t size = 0;
    for (const char byte : after_text_rules(command_file))
        size += byte != ' ' && byte != '\t' && byte != '\n';
    return size;
}

}  // namespace zelva::fuzz
