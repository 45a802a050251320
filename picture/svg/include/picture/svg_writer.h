#pragma once
// Encodes the lines of a run as an SVG 1.1 document, written as it goes so
// memory stays flat however many lines come.
//
// The document: a width x height canvas (viewBox 0 0 width height) filled
// white, then one group of strokes (no fill, round joins). A picture pixel
// (x, y) covers the square [x, x+1] x [y, y+1] of SVG user space. Each line
// is drawn as the picture's pen draws it:
//   - width 0 and 1: a stroke 1 wide through the pixel centres (x+1/2, y+1/2)
//     with butt caps; a zero-length line draws nothing;
//   - odd width w >= 3: a stroke w wide through the pixel centres, round caps;
//   - even width w >= 2: the same through the pixel corners (x, y), since the
//     raster tests the point (x+1/2, y+1/2) of each pixel instead of its
//     centre; a zero-length line is a disc of diameter w.
// Each segment is first clipped to the picture grown by half the stroke and
// a pixel, which changes nothing inside the picture but keeps every
// coordinate near it. Consecutive connected segments with the same pen form
// one polyline (at most kMaxPolylinePoints points, then a new one goes on
// from the last point).

#include "picture/pen_line.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace zelva::picture {

class SvgWriter {
public:
    static constexpr std::size_t kMaxPolylinePoints = 1000;
    // Receives the document in pieces, in order.
    using Sink = std::function<void(std::string_view)>;

    // Writes the header and the white canvas.
    SvgWriter(int width, int height, Sink sink);

    // A line from `from` to `to` drawn with a solid `pen`.
    void line(Point from, Point to, const Pen& pen);

    // Ends the document and hands the rest of it to the sink.
    void finish();

private:
    struct Vertex {
        double x = 0;
        double y = 0;
        friend bool operator==(const Vertex&, const Vertex&) = default;
    };

    void start_polyline(Vertex first, const Pen& pen);
    void add_point(Vertex point);
    void end_polyline();
    void write_point(Vertex point);
    void write_open_tag();
    void flush_if_full();

    int width_;
    int height_;
    Sink sink_;
    std::string buffer_;

    // The polyline being written; its tag goes out with its second point.
    bool open_ = false;
    bool tag_written_ = false;
    Pen pen_;
    Vertex first_;
    Vertex last_;
    std::size_t points_ = 0;
};

}  // namespace zelva::picture
