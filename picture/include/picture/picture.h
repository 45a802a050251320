#pragma once
// The 700 x 700 picture with its one pen, pen position and white fill.
// Knows nothing of any toolkit: a viewer learns of changes through the
// repaint request and reads the pixels in place.

#include "base/defaults.h"
#include "picture/pen_line.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace zelva::picture {

class Picture {
public:
    static constexpr int kWidth = kPictureWidth;
    static constexpr int kHeight = kPictureHeight;

    // All white; pen solid, width 1, black; pen position (0, 0).
    Picture();

    const Pen& pen() const { return pen_; }
    Point pen_position() const { return position_; }

    void set_style(PenStyle style);
    // A negative width is ignored.
    void set_width(std::int32_t width);
    void set_color(Color color);
    // Moves the pen position; draws nothing and requests no repaint.
    void move_to(std::int32_t x, std::int32_t y);
    // Draws from the pen position to (x, y) with the pen, moves the pen
    // position there and requests a repaint, also when nothing was drawn.
    void line_to(std::int32_t x, std::int32_t y);
    // Draws the lines in order, each as its pen would draw it from its
    // `from` to its `to`, but only their pixels in rows first_row..last_row;
    // the picture's pen, pen position and repaint request are left alone.
    // Calls for rows that do not overlap may run on several threads at once,
    // while nothing else uses the picture: each then draws its share of the
    // picture's rows, and lines drawn in the same order in every share give
    // the picture line_to would.
    void draw_lines_in_rows(std::span<const PenLine> lines, int first_row, int last_row);

    // Outline with the pen, inside (right and bottom exclusive) with the white
    // fill; the pen position stays. Requests a repaint.
    void rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

    // Start-up blanking: pen solid, width 0, the colour untouched, all white.
    void blank_at_start();
    // The clear button's blanking: pen solid, width 0, black, all white.
    void clear();

    // The colour of pixel (x, y), 0 <= x, y < 700, as a Color.
    Color pixel(int x, int y) const;

    // The pixels in place, row by row from the top, 700 a row; each is the
    // value 0xFFRRGGBB (blue in the lowest byte, the top byte all ones), the
    // layout of 32-bit screen images. The buffer is made once and never
    // moves or changes size while the picture lives, so a viewer may wrap
    // it without copying.
    std::span<const std::uint32_t> pixels() const { return pixels_; }

    // Called after every change of pixels (line to, rectangle), whether or not
    // a pixel actually changed. The viewer decides when to repaint.
    void set_repaint_request(std::function<void()> request) { repaint_request_ = std::move(request); }

private:
    void request_repaint() const;

    std::vector<std::uint32_t> pixels_;
    Pen pen_;
    std::uint32_t pen_value_;  // pen_.color as a pixel value, converted once per colour
    Point position_;
    std::function<void()> repaint_request_;
};

}  // namespace zelva::picture
