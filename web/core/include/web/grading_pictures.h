#pragma once
// The pictures the page shows of its grading (web/grading.h), as zelva-grade's
// report shows them: the target's picture, the last attempt's, and the
// picture of their differences with its legend (run/difference_picture.h),
// each whole or as a thumbnail (run/thumbnail.h); and for the layers over
// the page's picture, the target's ink and the differences' ink alone.

#include "web/grading.h"
#include "web/page_records.h"

#include <cstdint>
#include <vector>

namespace zelva::web {

struct GradingPicture {
    std::vector<std::uint32_t> pixels;  // 0xFFRRGGBB
    int width = 0;
    int height = 0;
    // Whether the blank pixels (white) are to be shown transparent: a
    // layer's, the ink over the page's own picture.
    bool ink_only = false;
};

// Throws std::logic_error where there is no such picture: no target, or no
// attempt drawn since it for those of an attempt.
GradingPicture grading_picture(const Grading& grading, PictureKind kind, bool thumbnail);

}  // namespace zelva::web
