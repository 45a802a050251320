// The SVG writer over any lines, and its decimal text over any numbers.
//
// Lines: the document is read back by a strict parser of its structure
// (header, white canvas, one group, polylines and circles, the end) and
// its marks matched in order against the lines given, each clipped exactly
// (in integers) to the canvas grown by half the stroke and a pixel: every
// coordinate's text must lie within half a thousandth (and the writer's
// rounding) of the clipped point, every mark have its line's colour and
// width, no mark be left over, and two lines joined inside the canvas with
// the same pen share a polyline unless it holds its most points. Lines that
// only touch the grown canvas, or clip to almost nothing, may or may not
// leave a mark. The pieces the sink receives stay small however long the
// document, and SvgFile writes the same document to its file.
//
// Numbers: decimal_text must be printf's "%.3f" without trailing zeros and
// without the sign of a zero.
//
// Input, through FuzzedDataProvider:
//   mode byte: bit 0 numbers instead of lines; bit 1 a small canvas (each
//              side 1..64) instead of 700 x 700; bit 2 the lines repeat
//              (up to 1024 times, so that polylines can reach their limit
//              and the document its sink's pieces)
//   lines:     [the canvas's sides], [repeats], then up to 32 lines, each an
//              op byte and what it asks for:
//                bit 0 a new pen: its width (bit 1: any int32 from 0, else
//                      0..12), its colour (bit 2: any, else one of three);
//                bit 3 starts at a point of its own (bit 4: any int32s,
//                      else near the canvas), else where the last line ended;
//                bit 5 ends where it starts, else at a point of its own
//                      (bit 6: any int32s, else near the canvas)
//   numbers:   until the input ends, a kind and a value: any double below
//              2^53; an integer times a power of two (ties of the rounding);
//              or a number of thousandths moved a few units in the last
//              place.

#include "base/defaults.h"
#include "check.h"
#include "exact/wide_int.h"
#include "picture/svg/internal/decimal_text.h"
#include "picture/svg_file.h"
#include "picture/svg_writer.h"
#include "support/scratch_dir.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace zelva;
using picture::Pen;
using picture::SvgWriter;

struct Line {
    Point from;
    Point to;
    Pen pen;
};

struct Canvas {
    int width = 700;
    int height = 700;
};

Point some_point(FuzzedDataProvider& input, bool raw, const Canvas& canvas)
{
    if (raw) return {input.ConsumeIntegral<std::int32_t>(), input.ConsumeIntegral<std::int32_t>()};
    return {input.ConsumeIntegralInRange(-canvas.width, 2 * canvas.width),
            input.ConsumeIntegralInRange(-canvas.height, 2 * canvas.height)};
}

// One line of the pattern: where it starts and ends may depend on the line
// before it, so the pattern is resolved as it repeats.
struct PatternLine {
    Pen pen;
    bool starts_anew = false;  // else where the last line ended
    Point from{};
    bool zero_length = false;  // else ends at `to`
    Point to{};
};

std::vector<Line> lines_from(FuzzedDataProvider& input, unsigned mode, const Canvas& canvas)
{
    const int repeats = mode & 4 ? input.ConsumeIntegralInRange(1, 1024) : 1;
    std::vector<PatternLine> pattern;
    Pen pen{PenStyle::solid, 1, kBlack};
    while (input.remaining_bytes() > 0 && pattern.size() < 32) {
        const auto op = input.ConsumeIntegral<std::uint8_t>();
        if (op & 1) {
            pen.width = op & 2 ? input.ConsumeIntegralInRange<std::int32_t>(0, INT32_MAX)
                               : input.ConsumeIntegralInRange(0, 12);
            pen.color = op & 4 ? input.ConsumeIntegralInRange<Color>(0, 0xFFFFFF)
                               : input.PickValueInArray<Color>({0x000000, 0x0000FF, 0x123456});
        }
        PatternLine line{.pen = pen, .starts_anew = (op & 8) != 0 || pattern.empty()};
        if (line.starts_anew) line.from = some_point(input, op & 16, canvas);
        line.zero_length = (op & 32) != 0;
        if (!line.zero_length) line.to = some_point(input, op & 64, canvas);
        pattern.push_back(line);
    }
    std::vector<Line> lines;
    Point last{};
    for (int round = 0; round < repeats; ++round) {
        for (const PatternLine& given : pattern) {
            const Point from = given.starts_anew ? given.from : last;
            lines.push_back({from, given.zero_length ? from : given.to, given.pen});
            last = lines.back().to;
        }
    }
    return lines;
}

// A stroke as the document shows it: thin pens (0 and 1) 1 wide.
struct Stroke {
    Color color = 0;
    std::int64_t width = 1;
    friend bool operator==(const Stroke&, const Stroke&) = default;
};

bool is_thin(const Pen& pen)
{
    return pen.width <= 1;
}

Stroke stroke_of(const Pen& pen)
{
    return {pen.color, is_thin(pen) ? 1 : pen.width};
}

// A nonnegative-denominator fraction of integers, compared exactly.
struct Fraction {
    exact::Int128 num = 0;
    exact::Int128 den = 1;
    friend bool operator<(const Fraction& a, const Fraction& b) { return a.num * b.den < b.num * a.den; }
    long double value() const { return static_cast<long double>(num) / static_cast<long double>(den); }
};

struct Vertex {
    long double x = 0;
    long double y = 0;
};

struct Expected {
    enum Kind {
        nothing,  // a thin line of length 0: no mark, and no need to break a polyline
        gone,  // clipped away
        maybe,  // touches the grown canvas or clips to almost nothing: a tiny mark or none
        segment,  // a piece of a polyline from a to b
        dot,  // a wide pen's line of length 0: a circle, or covered by a polyline's end there
    };
    Kind kind = nothing;
    Vertex a;
    Vertex b;
    Stroke stroke;
    bool a_unclipped = false;  // where the line starts, not cut
    bool b_unclipped = false;
};

// Below this many pixels a clipped piece may come out as a point or not at
// all: the writer clips in double precision.
constexpr long double kTiny = 1e-5L;

// The line clipped exactly (Liang-Barsky over fractions), in coordinates
// doubled so that every number is an integer: the stroke passes through
// pixel centres (+1/2) for thin and odd pens, through corners for even ones.
Expected expected_of(const Line& line, const Canvas& canvas)
{
    Expected expected;
    expected.stroke = stroke_of(line.pen);
    if (is_thin(line.pen) && line.from == line.to) return expected;
    const std::int64_t shift = !is_thin(line.pen) && line.pen.width % 2 == 0 ? 0 : 1;
    const std::int64_t margin = (is_thin(line.pen) ? 1 : std::int64_t{line.pen.width}) + 2;
    const std::int64_t ax = 2 * std::int64_t{line.from.x} + shift;
    const std::int64_t ay = 2 * std::int64_t{line.from.y} + shift;
    const std::int64_t dx = 2 * (std::int64_t{line.to.x} - line.from.x);
    const std::int64_t dy = 2 * (std::int64_t{line.to.y} - line.from.y);
    Fraction enter{0, 1};
    Fraction leave{1, 1};
    bool outside = false;
    // Keeps the t with p t <= q.
    const auto keep = [&](std::int64_t p, std::int64_t q) {
        if (p == 0) {
            outside |= q < 0;
        } else if (p < 0) {
            const Fraction t{-exact::Int128{q}, -exact::Int128{p}};
            if (enter < t) enter = t;
        } else {
            const Fraction t{q, p};
            if (t < leave) leave = t;
        }
    };
    keep(-dx, ax + margin);
    keep(dx, 2 * std::int64_t{canvas.width} + margin - ax);
    keep(-dy, ay + margin);
    keep(dy, 2 * std::int64_t{canvas.height} + margin - ay);
    expected.kind = Expected::gone;
    if (outside) return expected;
    const long double length = std::hypot(static_cast<long double>(dx), static_cast<long double>(dy)) / 2;
    const long double e = enter.value();
    const long double l = leave.value();
    expected.a = {(ax + e * dx) / 2, (ay + e * dy) / 2};
    expected.b = {(ax + l * dx) / 2, (ay + l * dy) / 2};
    expected.a_unclipped = enter.num == 0;
    expected.b_unclipped = leave.num == leave.den;
    if (leave < enter) {
        if ((e - l) * length < kTiny) expected.kind = Expected::maybe;
        return expected;
    }
    if (length == 0) {
        expected.kind = Expected::dot;
    } else {
        expected.kind = (l - e) * length < kTiny ? Expected::maybe : Expected::segment;
    }
    return expected;
}

// Coordinates in thousandths, as written.
struct MarkPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

// A piece of a polyline, or a circle (from == to).
struct Mark {
    bool circle = false;
    MarkPoint from{};
    MarkPoint to{};
    Stroke stroke{};
    std::size_t polyline = 0;  // which polyline, counted from 1
    std::size_t polyline_points = 0;
    bool first_in_polyline = false;
    bool last_in_polyline = false;
};

[[noreturn]] void bad_document(std::string_view document, std::size_t at, const char* what)
{
    const std::size_t from = at < 60 ? 0 : at - 60;
    std::fprintf(stderr, "document, byte %zu: %s; around it: \"%.*s\"\n", at, what,
                 static_cast<int>(std::min<std::size_t>(120, document.size() - from)),
                 document.data() + from);
    std::abort();
}

class DocumentReader {
public:
    explicit DocumentReader(std::string_view document) : text_(document) {}

    bool literal(std::string_view expected)
    {
        if (!text_.substr(at_).starts_with(expected)) return false;
        at_ += expected.size();
        return true;
    }

    void expect(std::string_view expected)
    {
        if (!literal(expected)) bad_document(text_, at_, "not the text expected");
    }

    bool at_end() const { return at_ == text_.size(); }

    // "-"? digits ("." 1-3 digits, the last not 0)?, no "-0", no leading zeros.
    std::int64_t thousandths()
    {
        const bool negative = literal("-");
        const std::size_t digits_at = at_;
        std::int64_t whole = 0;
        while (at_ < text_.size() && is_digit(text_[at_]) && at_ - digits_at < 16)
            whole = whole * 10 + (text_[at_++] - '0');
        const std::size_t digits = at_ - digits_at;
        if (digits == 0 || (digits > 1 && text_[digits_at] == '0')) {
            bad_document(text_, digits_at, "no number");
        }
        std::int64_t places = 0;
        if (literal(".")) {
            int count = 0;
            for (; count < 3 && at_ < text_.size() && is_digit(text_[at_]); ++count)
                places = places * 10 + (text_[at_++] - '0');
            if (count == 0 || text_[at_ - 1] == '0') {
                bad_document(text_, at_, "decimal places that end in 0 or are none");
            }
            for (; count < 3; ++count)
                places *= 10;
        }
        if (at_ < text_.size() && is_digit(text_[at_])) bad_document(text_, at_, "too many digits");
        const std::int64_t value = whole * 1000 + places;
        if (negative && value == 0) bad_document(text_, at_, "a zero with a sign");
        return negative ? -value : value;
    }

    Color color()
    {
        expect("#");
        Color rgb = 0;
        for (int i = 0; i < 6; ++i) {
            const char c = at_ < text_.size() ? text_[at_] : '\0';
            const int digit = is_digit(c) ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (digit < 0) bad_document(text_, at_, "no upper-case hex digit");
            rgb = rgb << 4 | static_cast<Color>(digit);
            ++at_;
        }
        // The text is red, green, blue; the colour keeps red lowest.
        return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
    }

    std::size_t at() const { return at_; }

private:
    static bool is_digit(char c) { return c >= '0' && c <= '9'; }

    std::string_view text_;
    std::size_t at_ = 0;
};

std::vector<Mark> read_document(std::string_view document, const Canvas& canvas)
{
    DocumentReader reader(document);
    const std::string w = std::to_string(canvas.width);
    const std::string h = std::to_string(canvas.height);
    reader.expect("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n");
    reader.expect("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "\" height=\""
                  + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n");
    reader.expect("<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#FFFFFF\"/>\n");
    reader.expect("<g fill=\"none\" stroke-linejoin=\"round\">\n");
    std::vector<Mark> marks;
    std::size_t polylines = 0;
    for (;;) {
        if (reader.literal("</g>\n</svg>\n")) break;
        if (reader.literal("<circle cx=\"")) {
            Mark dot{.circle = true};
            dot.from.x = reader.thousandths();
            reader.expect("\" cy=\"");
            dot.from.y = reader.thousandths();
            dot.to = dot.from;
            reader.expect("\" r=\"");
            const std::int64_t radius = reader.thousandths();
            if (radius * 2 % 1000 != 0 || radius * 2 < 2000) {
                bad_document(document, reader.at(), "no wide pen's radius");
            }
            dot.stroke.width = radius * 2 / 1000;
            reader.expect("\" fill=\"");
            dot.stroke.color = reader.color();
            reader.expect("\"/>\n");
            marks.push_back(dot);
            continue;
        }
        reader.expect("<polyline stroke=\"");
        Stroke stroke;
        stroke.color = reader.color();
        reader.expect("\" stroke-width=\"");
        const std::int64_t width = reader.thousandths();
        if (reader.literal("\" stroke-linecap=\"round\" points=\"")) {
            if (width % 1000 != 0 || width < 2000) bad_document(document, reader.at(), "no wide pen's width");
            stroke.width = width / 1000;
        } else {
            reader.expect("\" points=\"");
            if (width != 1000) bad_document(document, reader.at(), "a thin pen's width that is not 1");
        }
        ++polylines;
        std::vector<MarkPoint> points;
        do {
            MarkPoint point;
            point.x = reader.thousandths();
            reader.expect(",");
            point.y = reader.thousandths();
            points.push_back(point);
        } while (reader.literal(" "));
        reader.expect("\"/>\n");
        if (points.size() < 2 || points.size() > SvgWriter::kMaxPolylinePoints) {
            bad_document(document, reader.at(), "a polyline of too few or too many points");
        }
        for (std::size_t i = 1; i < points.size(); ++i) {
            marks.push_back({.from = points[i - 1],
                             .to = points[i],
                             .stroke = stroke,
                             .polyline = polylines,
                             .polyline_points = points.size(),
                             .first_in_polyline = i == 1,
                             .last_in_polyline = i + 1 == points.size()});
        }
    }
    if (!reader.at_end()) bad_document(document, reader.at(), "bytes after the end");
    return marks;
}

// Half a thousandth from rounding the text, and a little for the writer's
// clipping in double precision and the length of a piece that clips to
// almost nothing.
constexpr long double kNear = 0.52L;

bool near(MarkPoint point, Vertex expected)
{
    return std::fabs(static_cast<long double>(point.x) - expected.x * 1000) <= kNear
        && std::fabs(static_cast<long double>(point.y) - expected.y * 1000) <= kNear;
}

void print_line(std::size_t index, const Line& line, const Expected& expected)
{
    std::fprintf(stderr,
                 "line %zu: (%" PRId32 ", %" PRId32 ") to (%" PRId32 ", %" PRId32 "), width %" PRId32
                 ", colour %06" PRIX32 "; expected kind %d from (%.4Lf, %.4Lf) to (%.4Lf, %.4Lf)\n",
                 index, line.from.x, line.from.y, line.to.x, line.to.y, line.pen.width, line.pen.color,
                 static_cast<int>(expected.kind), expected.a.x, expected.a.y, expected.b.x, expected.b.y);
}

void print_mark(const char* what, const std::vector<Mark>& marks, std::size_t index)
{
    if (index >= marks.size()) {
        std::fprintf(stderr, "  %s: none (%zu marks)\n", what, marks.size());
        return;
    }
    const Mark& mark = marks[index];
    std::fprintf(stderr,
                 "  %s: mark %zu, %s of polyline %zu, from (%" PRId64 ", %" PRId64 ") to (%" PRId64
                 ", %" PRId64 ") thousandths, width %" PRId64 ", colour %06" PRIX32 "\n",
                 what, index, mark.circle ? "circle" : "segment", mark.polyline, mark.from.x, mark.from.y,
                 mark.to.x, mark.to.y, mark.stroke.width, mark.stroke.color);
}

[[noreturn]] void mismatch(const char* what, std::size_t line_index, const Line& line,
                           const Expected& expected, const std::vector<Mark>& marks, std::size_t mark)
{
    std::fprintf(stderr, "%s\n", what);
    print_line(line_index, line, expected);
    if (mark > 0) print_mark("before", marks, mark - 1);
    print_mark("at", marks, mark);
    std::abort();
}

void match(const std::vector<Line>& lines, const std::vector<Mark>& marks, const Canvas& canvas)
{
    constexpr std::size_t kNone = SIZE_MAX;
    std::size_t next = 0;
    std::size_t last_segment_mark = kNone;  // the mark of the line before, when it was a segment
    Expected before;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Expected expected = expected_of(lines[i], canvas);
        const Mark* here = next < marks.size() ? &marks[next] : nullptr;
        const bool same_stroke = here && here->stroke == expected.stroke;
        std::size_t segment_mark = kNone;
        switch (expected.kind) {
        case Expected::nothing:
        case Expected::gone: break;
        case Expected::maybe:
            if (same_stroke && near(here->from, expected.a) && near(here->to, expected.b)) ++next;
            break;
        case Expected::segment:
            if (!same_stroke || here->circle || !near(here->from, expected.a)
                || !near(here->to, expected.b)) {
                mismatch("a line's segment is missing or elsewhere", i, lines[i], expected, marks, next);
            }
            segment_mark = next++;
            break;
        case Expected::dot: {
            if (same_stroke && here->circle && near(here->from, expected.a)) {
                ++next;
                break;
            }
            // Else a mark of the same pen must end there (a polyline or a
            // circle), or a polyline start there.
            const Mark* previous = next > 0 ? &marks[next - 1] : nullptr;
            const bool covered
                = (previous && previous->stroke == expected.stroke && near(previous->to, expected.a))
                || (same_stroke && !here->circle && near(here->from, expected.a));
            if (!covered) mismatch("a wide pen's dot is missing", i, lines[i], expected, marks, next);
            break;
        }
        }
        // Joined inside the canvas with the same pen: the same polyline,
        // or the next one from there once the first holds its most points.
        const bool joined = segment_mark != kNone && last_segment_mark != kNone && i > 0
            && lines[i].from == lines[i - 1].to && before.stroke == expected.stroke && before.b_unclipped
            && expected.a_unclipped;
        if (joined) {
            const Mark& first = marks[last_segment_mark];
            const Mark& second = marks[segment_mark];
            const bool same_polyline
                = segment_mark == last_segment_mark + 1 && first.polyline == second.polyline;
            const bool went_on = segment_mark == last_segment_mark + 1 && first.last_in_polyline
                && first.polyline_points == SvgWriter::kMaxPolylinePoints && second.first_in_polyline
                && second.polyline == first.polyline + 1;
            if (!same_polyline && !went_on) {
                mismatch("two joined lines with the same pen are not one polyline", i, lines[i], expected,
                         marks, segment_mark);
            }
        }
        last_segment_mark = segment_mark;
        before = expected;
    }
    if (next != marks.size()) {
        std::fprintf(stderr, "marks left over after every line:\n");
        print_mark("first left", marks, next);
        std::abort();
    }
}

void check_lines(FuzzedDataProvider& input, unsigned mode)
{
    Canvas canvas;
    if (mode & 2) canvas = {input.ConsumeIntegralInRange(1, 64), input.ConsumeIntegralInRange(1, 64)};
    const std::vector<Line> lines = lines_from(input, mode, canvas);

    std::string document;
    std::size_t largest_piece = 0;
    SvgWriter writer(canvas.width, canvas.height, [&](std::string_view piece) {
        document += piece;
        largest_piece = std::max(largest_piece, piece.size());
    });
    for (const Line& line : lines)
        writer.line(line.from, line.to, line.pen);
    writer.finish();
    // Written as it goes: memory stays flat however long the document.
    ZELVA_CHECK(largest_piece <= 128 * 1024);
    match(lines, read_document(document, canvas), canvas);

    if (canvas.width != kPictureWidth || canvas.height != kPictureHeight) return;
    // One file for the whole process, in a folder removed at its normal exit.
    static const test_support::ScratchFolder scratch("zelva-fuzz");
    static const std::string file_name = scratch.path("lines.svg");
    picture::SvgFile file(file_name);
    for (const Line& line : lines)
        file.line(line.from, line.to, line.pen);
    file.commit();
    ZELVA_CHECK(test_support::read_file(file_name) == document);
}

std::string printf_text(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string result = text;
    while (result.back() == '0')
        result.pop_back();
    if (result.back() == '.') result.pop_back();
    if (result == "-0") result = "0";
    return result;
}

void check_numbers(FuzzedDataProvider& input)
{
    while (input.remaining_bytes() > 0) {
        double value = 0;
        switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0: value = std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>()); break;
        case 1:
            value = std::ldexp(static_cast<double>(input.ConsumeIntegralInRange<std::int64_t>(
                                   -(1LL << 53) + 1, (1LL << 53) - 1)),
                               -input.ConsumeIntegralInRange(0, 60));
            break;
        default:
            value = input.ConsumeIntegralInRange<std::int64_t>(-(1LL << 40), 1LL << 40) / 1000.0;
            for (int steps = input.ConsumeIntegralInRange(-3, 3); steps != 0; steps += steps < 0 ? 1 : -1)
                value = std::nextafter(value, steps < 0 ? -INFINITY : INFINITY);
        }
        if (!std::isfinite(value) || std::fabs(value) >= 0x1p53) continue;
        const std::string text = picture::decimal_text(value);
        const std::string reference = printf_text(value);
        if (text != reference) {
            std::fprintf(stderr, "decimal_text(%a) is \"%s\", not \"%s\"\n", value, text.c_str(),
                         reference.c_str());
            ZELVA_CHECK(text == reference);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const unsigned mode = input.ConsumeIntegral<std::uint8_t>();
    if (mode & 1) {
        check_numbers(input);
    } else {
        check_lines(input, mode);
    }
    return 0;
}
