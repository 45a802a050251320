#pragma once
// What the page would refuse to draw, and what cannot be read at all: an
// attempt or a target that is missing, cannot be opened, is a folder or no
// regular file, holds a NUL byte (no text file does) or is larger than
// 16 MB (the page's most).

#include <cstdint>
#include <optional>
#include <string>

namespace zelva::grade {

inline constexpr std::uint64_t kMostCommandFileBytes = std::uint64_t{16} << 20;

// Why `path` is refused, in a sentence naming it; none when it can be drawn.
std::optional<std::string> command_file_refusal(const std::string& path);

}  // namespace zelva::grade
