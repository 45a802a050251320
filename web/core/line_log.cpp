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
    const bool continues = polylines_end_ > 0 && points_[points_end_ - 1] == from
        && same_pen(polylines_[polylines_end_ - 1].pen, pen);
    if (went_over_aside(from, to, pen, continues)) return;
    points_.resize(points_end_);
    polylines_.resize(polylines_end_);
    if (!continues) {
        polylines_.push_back({pen, points_.size()});
        points_.push_back(from);
    }
    points_.push_back(to);
    points_end_ = points_.size();
    polylines_end_ = polylines_.size();
}

bool LineLog::went_over_aside(Point from, Point to, const picture::Pen& pen, bool continues)
{
    if (points_end_ == points_.size()) return false;
    // The next line aside went on with the last polyline, or began one (of
    // two points at least) with its pen.
    const bool began = polylines_end_ < polylines_.size() && polylines_[polylines_end_].first == points_end_;
    if (began == continues) return false;
    if (continues) {
        if (points_[points_end_] != to) return false;
        ++points_end_;
        return true;
    }
    if (points_[points_end_] != from || points_[points_end_ + 1] != to
        || !same_pen(polylines_[polylines_end_].pen, pen)) {
        return false;
    }
    points_end_ += 2;
    ++polylines_end_;
    return true;
}

void LineLog::clear()
{
    points_.clear();
    polylines_.clear();
    points_end_ = 0;
    polylines_end_ = 0;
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
    points_end_ = snapshot.points;
    polylines_end_ = snapshot.polylines;
}

std::string LineLog::svg(int width, int height) const
{
    std::string document;
    picture::SvgWriter writer(width, height, [&document](std::string_view piece) { document += piece; });
    for (std::size_t p = 0; p < polylines_end_; ++p) {
        const std::size_t end = p + 1 < polylines_end_ ? polylines_[p + 1].first : points_end_;
        for (std::size_t i = polylines_[p].first; i + 1 < end; ++i)
            writer.line(points_[i], points_[i + 1], polylines_[p].pen);
    }
    writer.finish();
    return document;
}

}  // namespace zelva::web
