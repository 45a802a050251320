/*
 * Writes a collected drawing out as English text. describe builds the opening from the counts, the
 * pens, the extent and the invisible moves, then adds one line of text for each stored path. For a
 * path, shape_of decides whether its lines form a regular figure, a repetition or a plain list,
 * and lines_of puts that into words. Small helpers turn numbers, turns, headings and colours into
 * phrases that the larger sentences share. The text comes from the drawing passed in alone, with
 * no state kept between calls.
 */
#include "turtle/drawing_text.h"

#include "base/defaults.h"
#include "path_shape.h"
#include "turtle/colour_name.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace zelva::turtle {
namespace {

// The most colours or widths named in the opening sentences.
constexpr std::size_t kMostListed = 8;

// The turtle points the picture shows, on either axis.
constexpr std::int32_t kFirstShown = -kPictureCentre;
// Picture columns count from 0, so the last is the width less 1; 11 columns with centre 5 would
// show -5 to 5.
constexpr std::int32_t kLastShown = kPictureWidth - 1 - kPictureCentre;

std::string number(std::int64_t value)
{
    return std::to_string(value);
}

// "1 line", "3 lines".
std::string counted(std::int64_t count, const std::string& thing)
{
    return number(count) + " " + thing + (count == 1 ? "" : "s");
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Only the last gap gets the "and"; one item has no gap, and no items give an empty text.
        if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

std::string point(TurtlePoint at)
{
    return "(" + number(at.x) + ", " + number(at.y) + ")";
}

std::string colour(Color color)
{
    return colour_name(color) + " (" + colour_hex(color) + ")";
}

std::string pixels_wide(std::int32_t width)
{
    return counted(width, "pixel") + " wide";
}

// "right 90", "left 45", as the language counts them.
std::string turn(std::int32_t degrees)
{
    if (degrees >= 0) return "right " + number(degrees);
    // Widened first: -2147483648 has no positive 32-bit counterpart, so negating it as it stands
    // would overflow.
    return "left " + number(-std::int64_t{degrees});
}

// "forward 100", "back 50".
std::string line_move(std::int32_t length)
{
    if (length >= 0) return "forward " + number(length);
    return "back " + number(-std::int64_t{length});
}

// "100", "100 backwards": the length of a side or of each line.
std::string length_of(std::int32_t length)
{
    if (length >= 0) return number(length);
    return number(-std::int64_t{length}) + " backwards";
}

// The way a heading points, for the eight that lie along an axis or a
// diagonal: "up" for -90 and 270.
std::string direction(std::int32_t heading)
{
    constexpr std::array<const char*, 8> kDirections
        = {"right", "down and right", "down", "down and left", "left", "up and left", "up", "up and right"};
    // The % operator keeps the sign of its left side, so 360 is added and the remainder taken
    // again: -90 becomes 270, and 270 / 45 = 6 is up.
    const std::int64_t degrees = ((std::int64_t{heading} % 360) + 360) % 360;
    if (degrees % 45 != 0) return "";
    return kDirections[static_cast<std::size_t>(degrees / 45)];
}

std::string heading(std::int32_t degrees)
{
    const std::string way = direction(degrees);
    return "heading " + number(degrees) + (way.empty() ? "" : " (" + way + ")");
}

bool outside_picture(std::int32_t low, std::int32_t high)
{
    return low < kFirstShown || high > kLastShown;
}

bool misses_picture(std::int32_t low, std::int32_t high)
{
    // Wholly past one end; a range that only touches the edge point still counts as shown.
    return high < kFirstShown || low > kLastShown;
}

// "" when the extent lies in the picture; else whether part or all lies out.
std::string outside(const Extent& extent, const std::string& part, const std::string& all)
{
    // A miss on one axis is enough for nothing to show, and it is tested first because the next
    // test holds for it too.
    if (misses_picture(extent.left, extent.right) || misses_picture(extent.top, extent.bottom)) return all;
    if (outside_picture(extent.left, extent.right) || outside_picture(extent.top, extent.bottom)) return part;
    return "";
}

// --- the opening ---

std::string colours_listed(const Drawing& drawing)
{
    std::vector<std::string> items;
    for (const Tally<Color>& tally : drawing.colours()) {
        if (items.size() == kMostListed) break;
        std::string item = colour(tally.value);
        // Line counts are given only in a summary, where the paths that follow need not hold every
        // line.
        if (!drawing.full()) item += " in " + counted(tally.lines, "line");
        items.push_back(item);
    }
    return listed(items);
}

std::string widths_listed(const Drawing& drawing)
{
    std::vector<std::string> items;
    for (const Tally<std::int32_t>& tally : drawing.widths())
        items.push_back(number(tally.value));
    return listed(items);
}

// One sentence when one colour and one width draw every line; else one
// for the colours and one for the widths.
std::string pens(const Drawing& drawing)
{
    const auto& colours = drawing.colours();
    const auto& widths = drawing.widths();
    // The singular is for one line, which can have only one colour and one width; the sentences
    // for several need no such form.
    const std::string all = drawing.line_count() == 1 ? "It is " : "All are ";
    if (colours.size() == 1 && widths.size() == 1) {
        return all + colour(colours[0].value) + " and " + pixels_wide(widths[0].value) + ".\n";
    }
    std::string text;
    if (colours.size() == 1) {
        text = all + colour(colours[0].value) + ".";
    } else if (colours.size() <= kMostListed) {
        text = "They are in " + counted(static_cast<std::int64_t>(colours.size()), "colour") + ": "
            + colours_listed(drawing) + ".";
    } else {
        text = "They are in " + number(static_cast<std::int64_t>(colours.size())) + " colours, the first "
            + number(kMostListed) + " drawn being " + colours_listed(drawing) + ".";
    }
    if (widths.size() == 1) {
        text += " All are " + pixels_wide(widths[0].value) + ".";
    } else if (widths.size() <= kMostListed) {
        text += " They are " + widths_listed(drawing) + " pixels wide.";
    } else {
        const auto [thinnest, widest] = std::minmax_element(
            widths.begin(), widths.end(), [](const auto& a, const auto& b) { return a.value < b.value; });
        text += " They are in " + number(static_cast<std::int64_t>(widths.size())) + " widths, from "
            + number(thinnest->value) + " to " + number(widest->value) + " pixels.";
    }
    return text + "\n";
}

std::string span(const Drawing& drawing)
{
    const Extent& extent = drawing.extent();
    std::string text = drawing.line_count() == 1 ? "It spans" : "They span";
    text += " x from " + number(extent.left) + " to " + number(extent.right) + " and y from "
        + number(extent.top) + " to " + number(extent.bottom)
        + ", in turtle coordinates: from the centre of the picture, x to the right and y down.";
    const std::string shows
        = ", which shows x and y from " + number(kFirstShown) + " to " + number(kLastShown) + ".";
    text += outside(extent, " Part of the drawing lies outside the picture" + shows,
                    " The drawing lies outside the picture" + shows);
    return text + "\n";
}

std::string invisible_moves(const Drawing& drawing)
{
    if (drawing.invisible_moves() == 0) return "";
    return "The turtle also made " + counted(drawing.invisible_moves(), "move")
        + " with an invisible pen, which drew nothing.\n";
}

std::string paths_introduced(const Drawing& drawing)
{
    const std::string units = "Lengths are in pixels, turns in degrees.\n";
    if (drawing.full()) return units;
    const auto kept = static_cast<std::int64_t>(drawing.paths().size());
    // A summary can keep all paths and still cut lines: 3 kept of 3 gives "its 3 paths follow", 3
    // of 90 gives "the first 3 of its 90 paths follow".
    const std::string which = kept == drawing.path_count()
        ? "its " + counted(kept, "path") + (kept == 1 ? " follows" : " follow")
        : "the first " + number(kept) + " of its " + number(drawing.path_count()) + " paths follow";
    return "That is more than " + number(Drawing::kLinesInFull) + " lines, so this is a summary: " + which
        + (kept == 1 ? ", with" : ", each with") + " at most its first " + number(Drawing::kLinesInSummary)
        + " lines. " + units;
}

// --- a path ---

struct FigureName {
    std::string one;  // with its article
    std::string many;
};

FigureName figure_name(const Regular& figure)
{
    // Stars are worded by points, and at_each must test density the same way so that the corners
    // are named to match.
    if (figure.density > 1) {
        const std::string points = " of " + number(figure.sides) + " points";
        return {"a regular star" + points, "regular stars" + points};
    }
    // Indexed by the number of sides; an empty entry, as for 11, falls through to the wording with
    // a number.
    constexpr std::array<const char*, 13> kNames
        = {"",         "",        "",        "triangle", "square", "pentagon", "hexagon",
           "heptagon", "octagon", "nonagon", "decagon",  "",       "dodecagon"};
    // 13 sides or more go to entry 0, which is empty, so 20 gives "a regular polygon of 20 sides".
    const std::size_t sides = figure.sides < 13 ? static_cast<std::size_t>(figure.sides) : 0;
    const std::string name = kNames[sides];
    if (name == "triangle") return {"an equilateral triangle", "equilateral triangles"};
    if (name == "square") return {"a square", "squares"};
    if (!name.empty()) return {"a regular " + name, "regular " + name + "s"};
    const std::string of_sides = " of " + number(figure.sides) + " sides";
    return {"a regular polygon" + of_sides, "regular polygons" + of_sides};
}

std::string at_each(const Regular& figure)
{
    return figure.density > 1 ? " at each point" : " at each corner";
}

// The lines and turns as the commands would give them, from line `first`
// of the path's kept lines up to before line `last`.
std::string moves_listed(const Path& path, std::size_t first, std::size_t last)
{
    std::vector<std::string> items;
    for (std::size_t i = first; i < last; ++i) {
        const PathLine& line = path.lines[i];
        // The turn into line `first` joins it to what came before the list, so it is left out.
        // Lines of 100 and 50 with a turn of 90 between them give "forward 100, right 90, forward
        // 50".
        if (i > first && line.turn != 0) items.push_back(turn(line.turn));
        items.push_back(line_move(line.length));
    }
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : ", ") + items[i];
    return text;
}

std::string between_lines(std::int32_t degrees)
{
    if (degrees == 0) return "one after the other";
    return "turning " + turn(degrees) + " between one and the next";
}

std::string lines_of(const Path& path, const PathShape& shape)
{
    // start_path stores the first line along with the path, so there is a front line to read.
    const std::int32_t length = path.lines.front().length;
    switch (shape.kind) {
    case ShapeKind::regular: {
        const FigureName name = figure_name(shape.regular);
        std::string text = name.one + " with sides of " + length_of(length);
        if (shape.regular.times > 1) text += ", drawn " + number(shape.regular.times) + " times over";
        return text + ", turning " + turn(path.first_turn) + at_each(shape.regular);
    }
    case ShapeKind::same_lines:
        return counted(path.line_count, "line") + " of " + length_of(length) + ", "
            + between_lines(path.first_turn);
    case ShapeKind::repeated_regular: {
        const FigureName name = figure_name(shape.regular);
        // Without a turn from one figure to the next they cover each other, and turn would only
        // say "right 0".
        const std::string each = shape.turned == 0
            ? "each drawn over the one before"
            : "each turned " + turn(shape.turned) + " from the one before";
        return number(shape.repeats) + " " + name.many + " with sides of " + length_of(length) + ", turning "
            + turn(shape.corner_turn) + at_each(shape.regular) + ", " + each;
    }
    case ShapeKind::repeated_figure:
        // moves_listed gives one period and leaves out the turn into it, so between_lines has to
        // tell the turn that joins one round to the next.
        return "the same " + counted(shape.period, "line") + " " + number(shape.repeats) + " times, "
            + between_lines(shape.join_turn) + ": "
            + moves_listed(path, 0, static_cast<std::size_t>(shape.period));
    case ShapeKind::lines: break;
    }
    const std::string listed = moves_listed(path, 0, path.lines.size());
    if (path.complete()) return listed;
    // With 20 of 50 lines kept this reads "its first 20 lines", the moves, "then 30 more".
    return "its first " + counted(static_cast<std::int64_t>(path.lines.size()), "line") + ": " + listed
        + ", then " + number(path.line_count - static_cast<std::int64_t>(path.lines.size())) + " more";
}

// Where the path ends: on its start, near it (by how much), or elsewhere.
std::string ending(const Path& path)
{
    const std::int64_t dx = end_dx(path);
    const std::int64_t dy = end_dy(path);
    const std::string at = "It ends at " + point(path.end);
    // A single line has no shape to close, so its end is given plainly, even when it is on or near
    // the start.
    if (path.line_count < 2) return at + ".";
    if (dx == 0 && dy == 0) return "It closes on its start.";
    // Each axis is held to kNearStart on its own, so "near" is a square around the start, not a
    // circle.
    if (std::llabs(dx) > kNearStart || std::llabs(dy) > kNearStart) return at + ".";
    std::vector<std::string> off;
    if (dx != 0) off.push_back(counted(std::llabs(dx), "pixel") + (dx > 0 ? " right" : " left"));
    // y grows downward, hence "down" for a positive dy; dx 2 and dy -1 read "2 pixels right and 1
    // pixel up".
    if (dy != 0) off.push_back(counted(std::llabs(dy), "pixel") + (dy > 0 ? " down" : " up"));
    return at + ", " + listed(off) + " from its start.";
}

std::string moves_of(const Path& path)
{
    if (path.first_move == path.last_move) return "move " + number(path.first_move);
    return "moves " + number(path.first_move) + " to " + number(path.last_move);
}

std::string path_text(const Drawing& drawing, std::size_t index)
{
    const Path& path = drawing.paths()[index];
    std::string text = "Path " + number(static_cast<std::int64_t>(index + 1)) + ", " + moves_of(path) + ": ";
    // With one colour and one width the opening has said it for all lines, so the path names its
    // pen only otherwise.
    if (drawing.colours().size() > 1 || drawing.widths().size() > 1) {
        text += colour(path.pen.color) + ", " + pixels_wide(path.pen.width) + ", ";
    }
    text += "from " + point(path.start);
    // Paths are numbered from 1, so index itself is the number of the path before. start_path does
    // not mark the first path as following, so no path 0 is named.
    if (path.follows_previous) text += ", where path " + number(static_cast<std::int64_t>(index)) + " ended,";
    text += " " + heading(path.start_heading) + ", " + lines_of(path, shape_of(path)) + ". " + ending(path);
    text += outside(path.extent, " Part of it lies outside the picture.", " It lies outside the picture.");
    return text + "\n";
}

}  // namespace

std::string describe(const Drawing& drawing)
{
    // Returning here spares the rest an empty drawing, whose extent holds no points to report.
    if (drawing.line_count() == 0) {
        if (drawing.invisible_moves() == 0) return "Nothing is drawn.\n";
        return "Nothing is drawn: the turtle made " + counted(drawing.invisible_moves(), "move")
            + " with an invisible pen.\n";
    }
    std::string text
        = counted(drawing.line_count(), "line") + " in " + counted(drawing.path_count(), "path") + ".\n";
    // "It", "All" and "They" in pens and span refer to the lines counted just above, so this order
    // matters.
    text += pens(drawing) + span(drawing) + invisible_moves(drawing) + paths_introduced(drawing);
    // These are the stored paths, which in a summary can be fewer than the path count given above.
    for (std::size_t i = 0; i < drawing.paths().size(); ++i)
        text += path_text(drawing, i);
    return text;
}

}  // namespace zelva::turtle
