#pragma once
// The fixed sizes and the starting values the window and the renderer share.

#include <cstdint>

namespace zelva {

inline constexpr int kPictureWidth = 700;
inline constexpr int kPictureHeight = 700;
// The turtle's origin: turtle point (x, y) is picture point (x + 350, y + 350).
inline constexpr std::int32_t kPictureCentre = 350;

// The normalized command file: every run of the window writes it to the
// current directory; zelva-render keeps it only with --work-file, and the
// web page in its memory, for the user to download.
inline constexpr const char* kWorkFileName = "data.txt";
inline constexpr std::int32_t kDefaultMoveLimit = 1000000;

}  // namespace zelva
