#include "read_watch.h"

#include <algorithm>
#include <span>

namespace zelva::turtle {

std::string NumberSeen::written(bool& cut) const
{
    const auto first = std::span(first_bytes).first(first_length);
    const auto ends_word = [](char byte) { return !continues_word(static_cast<unsigned char>(byte)); };
    const auto end = std::find_if(first.begin(), first.end(), ends_word);
    cut = end == first.end() && first_length == kShownBytes;
    return std::string(first.begin(), end);
}

}  // namespace zelva::turtle
