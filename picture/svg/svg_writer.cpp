/*
 * Turns pen lines into SVG text, joining successive lines of like stroke into one polyline where
 * each starts at the last one's end. line() shifts and clips a segment, then extends the open
 * polyline or ends it and starts another. The opening tag waits for a second distinct point, so
 * zero-length lines alone can still end as a circle. Text gathers in a buffer that is passed to
 * the sink as it fills, and finish() must come last to close the tags and send the rest.
 */
#include "picture/svg_writer.h"

#include "picture/svg/internal/decimal_text.h"

#include <cstdio>
#include <utility>

namespace zelva::picture {
namespace {

constexpr std::size_t kFlushSize = 1 << 16;

bool is_thin(const Pen& pen)
{
    return draws_one_pixel_wide(pen.width);
}

// Thin pens of width 0 and 1 draw alike.
bool same_stroke(const Pen& a, const Pen& b)
{
    if (a.color != b.color) return false;
    return is_thin(a) ? is_thin(b) : a.width == b.width;
}

// Where a picture point lies in SVG user space for this pen (see the header).
double shift_of(const Pen& pen)
{
    // Puts stroke edges on whole coordinates: at x = 10, width 3 centres on 10.5 and spans 9 to
    // 12, width 4 centres on 10 and spans 8 to 12.
    return !is_thin(pen) && pen.width % 2 == 0 ? 0.0 : 0.5;
}

double half_stroke(const Pen& pen)
{
    return is_thin(pen) ? 0.5 : pen.width / 2.0;
}

std::string color_text(Color color)
{
    char text[8];
    // The lowest byte is written first: 0x0000FF gives "#FF0000".
    std::snprintf(text, sizeof text, "#%02X%02X%02X", color & 0xFFu, color >> 8 & 0xFFu, color >> 16 & 0xFFu);
    return text;
}

// Clips a segment to [low_x, high_x] x [low_y, high_y] (Liang-Barsky): the
// part of it inside, or false when none is.
template <typename Vertex>
bool clip(Vertex& a, Vertex& b, double low_x, double high_x, double low_y, double high_y)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // Fractions of the way from a to b: for x from -10 to 10 and low_x = 0, p = -20 and q = -10
    // raise enter to 0.5.
    double enter = 0;
    double leave = 1;
    // Keeps the t with p t <= q.
    const auto keep = [&](double p, double q) {
        // Parallel to this edge: no t to solve for, the segment is wholly in or out.
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > leave) return false;
            if (t > enter) enter = t;
        } else {
            if (t < enter) return false;
            if (t < leave) leave = t;
        }
        return true;
    };
    if (!keep(-dx, a.x - low_x) || !keep(dx, high_x - a.x) || !keep(-dy, a.y - low_y)
        || !keep(dy, high_y - a.y))
        return false;
    // Both ends are computed from the unclipped start; an end not cut keeps its exact value, which
    // line() compares with last_.
    const Vertex start = a;
    if (enter > 0) a = {start.x + enter * dx, start.y + enter * dy};
    if (leave < 1) b = {start.x + leave * dx, start.y + leave * dy};
    return true;
}

}  // namespace

SvgWriter::SvgWriter(int width, int height, Sink sink)
    : width_(width),
      height_(height),
      sink_(std::move(sink))
{
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    buffer_ += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
    buffer_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "\" height=\"" + h
        + "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
    buffer_ += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#FFFFFF\"/>\n";
    buffer_ += "<g fill=\"none\" stroke-linejoin=\"round\">\n";
}

void SvgWriter::line(Point from, Point to, const Pen& pen)
{
    // Zero length with a thin pen: sets no pixel.
    if (is_thin(pen) && from == to) return;
    const double shift = shift_of(pen);
    Vertex a{from.x + shift, from.y + shift};
    Vertex b{to.x + shift, to.y + shift};
    // Cut ends lie one unit further out than half the stroke, so their round caps stay off the
    // picture.
    const double margin = half_stroke(pen) + 1;
    if (!clip(a, b, -margin, width_ + margin, -margin, height_ + margin)) {
        end_polyline();
        return;
    }
    // At the point limit a new polyline starts where the full one stopped, leaving no gap.
    if (!open_ || !same_stroke(pen, pen_) || a != last_ || points_ >= kMaxPolylinePoints) {
        end_polyline();
        start_polyline(a, pen);
    }
    add_point(b);
}

void SvgWriter::start_polyline(Vertex first, const Pen& pen)
{
    open_ = true;
    tag_written_ = false;
    pen_ = pen;
    first_ = last_ = first;
    points_ = 1;
}

void SvgWriter::add_point(Vertex point)
{
    // The same point again adds nothing to the stroke.
    if (point == last_) return;
    if (!tag_written_) {
        write_open_tag();
        write_point(first_);
        tag_written_ = true;
    }
    buffer_ += ' ';
    write_point(point);
    last_ = point;
    ++points_;
    flush_if_full();
}

void SvgWriter::write_open_tag()
{
    buffer_ += "<polyline stroke=\"" + color_text(pen_.color) + "\" stroke-width=\"";
    buffer_ += is_thin(pen_) ? "1\"" : std::to_string(pen_.width) + "\" stroke-linecap=\"round\"";
    buffer_ += " points=\"";
}

void SvgWriter::write_point(Vertex point)
{
    buffer_ += decimal_text(point.x);
    buffer_ += ',';
    buffer_ += decimal_text(point.y);
}

void SvgWriter::end_polyline()
{
    if (!open_) return;
    open_ = false;
    if (tag_written_) {
        buffer_ += "\"/>\n";
        return;
    }
    // Only zero-length lines: a wide pen's disc, a thin pen's nothing.
    if (is_thin(pen_)) return;
    buffer_ += "<circle cx=\"" + decimal_text(first_.x) + "\" cy=\"" + decimal_text(first_.y) + "\" r=\""
        + decimal_text(half_stroke(pen_)) + "\" fill=\"" + color_text(pen_.color) + "\"/>\n";
    flush_if_full();
}

void SvgWriter::flush_if_full()
{
    if (buffer_.size() < kFlushSize) return;
    sink_(buffer_);
    buffer_.clear();
}

void SvgWriter::finish()
{
    // The open polyline must be written before its group closes.
    end_polyline();
    buffer_ += "</g>\n</svg>\n";
    sink_(buffer_);
    buffer_.clear();
}

}  // namespace zelva::picture
