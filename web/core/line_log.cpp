#include "web/line_log.h"

#include "picture/svg_writer.h"

#include <algorithm>

namespace zelva::web {
namespace {

bool same_pen(const picture::Pen& a, const picture::Pen& b)
{
    return a.style == b.style && a.width == b.width && a.color == b.color;
}

}  // namespace

void LineLog::add(Point from, Point to, const picture::Pen& pen)
{
    if (overflowed_) return;
    if (bytes() >= kMaxBytes) {
        // What is kept could no longer stand for the picture: drop it.
        clear();
        overflowed_ = true;
        return;
    }
    const bool continues
        = !polylines_.empty() && points_.back() == from && same_pen(polylines_.back().pen, pen);
    if (!continues) {
        polylines_.push_back({pen, points_.size()});
        points_.push_back(from);
    }
    points_.push_back(to);
}

void LineLog::clear()
{
    points_.clear();
    polylines_.clear();
    overflowed_ = false;
}

void LineLog::reserve_more(std::size_t lines)
{
    if (overflowed_) return;
    // One point each, and the first point of the first.
    points_.reserve(std::min(points_.size() + lines + 1, kMaxBytes / sizeof(Point)));
}

void LineLog::truncate(const Snapshot& snapshot)
{
    // Overflowed since: what it held is gone, and so is the snapshot's.
    if (overflowed_ && !snapshot.overflowed) {
        clear();
        overflowed_ = true;
        return;
    }
    points_.resize(snapshot.points);
    polylines_.resize(snapshot.polylines);
}

std::string LineLog::svg(int width, int height) const
{
    std::string document;
    picture::SvgWriter writer(width, height, [&document](std::string_view piece) { document += piece; });
    for (std::size_t p = 0; p < polylines_.size(); ++p) {
        const std::size_t end = p + 1 < polylines_.size() ? polylines_[p + 1].first : points_.size();
        for (std::size_t i = polylines_[p].first; i + 1 < end; ++i)
            writer.line(points_[i], points_[i + 1], polylines_[p].pen);
    }
    writer.finish();
    return document;
}

}  // namespace zelva::web
