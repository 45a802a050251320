#pragma once
// One line as the drawing pass asked for it, kept until every band of the
// picture has drawn it.

#include "base/point.h"
#include "picture/pen.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace zelva::run {

struct LineRecord {
    Point from;
    Point to;
    picture::Pen pen;

    // Whether any pixel of the line can lie in rows first..last: none lies
    // more than half the pen's width above or below its end points.
    bool may_reach(int first_row, int last_row) const
    {
        const std::int64_t reach = pen.width / 2;
        const auto [top, bottom] = std::minmax(from.y, to.y);
        return std::int64_t{bottom} + reach >= first_row && std::int64_t{top} - reach <= last_row;
    }
};

using LineBatch = std::span<const LineRecord>;

}  // namespace zelva::run
