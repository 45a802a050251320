/*
 * Puts a finished Grade into English. The small helpers word points, pens, lines and pixel counts;
 * departure_text joins them into the first difference, and grade_line sets that behind the
 * attempt's name and position. Text from outside, such as names, commands and errors, goes through
 * one_line, so a grade stays on one output line.
 */
#include "run/grade_text.h"

#include "run/shown_text.h"

namespace zelva::grade {
namespace {

std::string point_text(Point p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

std::string pixels(std::uint64_t count)
{
    return std::to_string(count) + (count == 1 ? " pixel" : " pixels");
}

// The line as a move draws it, its pen named where the two differ.
std::string drawn(const run::TurtleLine& line, bool with_pen)
{
    std::string text = "draws " + line_text(line);
    if (with_pen) text += " with " + pen_text(line.width, line.color);
    return text;
}

std::string ink_text(const run::InkCounts& ink)
{
    return "pixels: " + std::to_string(ink.missing) + " missing, " + std::to_string(ink.extra) + " extra, "
        + std::to_string(ink.wrong_colour) + " in the wrong colour";
}

}  // namespace

std::string verdict_words(const std::optional<run::Verdict>& verdict)
{
    if (!verdict) return "failed";
    switch (*verdict) {
    case run::Verdict::same_picture: return "same picture";
    case run::Verdict::same_lines: return "same lines";
    case run::Verdict::close: return "close";
    case run::Verdict::differs: return "differs";
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can warn
    // when a new verdict is left out above.
    return "differs";
}

std::string verdict_field(const std::optional<run::Verdict>& verdict)
{
    return verdict ? std::string(run::verdict_name(*verdict)) : "failed";
}

std::string pen_text(std::int32_t width, Color color)
{
    return "p(" + std::to_string(width) + ") c(" + std::to_string(color & 0xFF) + ","
        + std::to_string(color >> 8 & 0xFF) + "," + std::to_string(color >> 16 & 0xFF) + ")";
}

std::string line_text(const run::TurtleLine& line)
{
    if (line.from == line.to) return "a dot at " + point_text(line.from);
    return point_text(line.from) + " to " + point_text(line.to);
}

std::string departure_text(const Grade& grade)
{
    // The caller must have checked that there is a departure. One of its two sides may be absent
    // but not both, since without an attempt move the target's is read unchecked.
    const run::Departure& departure = *grade.departure;
    if (!departure.attempt) {
        return "it stops where the target's move " + std::to_string(departure.target->move) + " goes on: it "
            + drawn(departure.target->line, false);
    }
    const run::TurtleLine& line = departure.attempt->line;
    std::string text = "at move " + std::to_string(departure.attempt->move) + ": ";
    if (grade.command) text += one_line(grade.command->text) + " ";
    if (!departure.target) return text + drawn(line, false) + " after the target's last line";
    const run::TurtleLine& wanted = departure.target->line;
    // Pens are named on both lines or on neither: they matter to the reader only when width or
    // colour is part of the difference.
    const bool pens_differ = line.width != wanted.width || line.color != wanted.color;
    return text + drawn(line, pens_differ) + " where the target's move "
        + std::to_string(departure.target->move) + " " + drawn(wanted, pens_differ);
}

std::string grade_line(const Grade& grade, std::uint64_t tolerance)
{
    const std::string name = one_line(grade.attempt);
    if (!grade.verdict) return name + ": failed: " + one_line(grade.error);
    switch (*grade.verdict) {
    case run::Verdict::same_picture: return name + ": same picture";
    case run::Verdict::same_lines:
        return name + ": same lines; the pictures differ in " + pixels(grade.ink.total());
    case run::Verdict::close:
    case run::Verdict::differs: break;
    }
    std::string place = name;
    if (grade.command) {
        place += ":" + std::to_string(grade.command->span.start.line) + ":"
            + std::to_string(grade.command->span.start.column);
    }
    const std::string departure = grade.departure ? departure_text(grade) : "";
    if (*grade.verdict == run::Verdict::close) {
        const std::uint64_t total = grade.ink.total();
        return place + ": close to the target (" + pixels(total) + (total == 1 ? " differs" : " differ")
            + ", at most " + std::to_string(tolerance) + " allowed)"
            + (departure.empty() ? "" : "; " + departure);
    }
    // A departure with an attempt move begins "at move N" and reads on after a blank; one where
    // the attempt stops begins "it stops" and needs the colon.
    const std::string joint = grade.departure && grade.departure->attempt ? " " : ": ";
    return place + ": differs from the target" + joint + departure + "; " + ink_text(grade.ink);
}

}  // namespace zelva::grade
