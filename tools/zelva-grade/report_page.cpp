/*
 * Builds the report's HTML page as one string, from the options and the finished grades.
 * report_page lays out the head, the summary, the target, the legend and the table, and row fills
 * one table line from the cell functions. Those return ready HTML, so text from outside, such as
 * file names and messages, is escaped where it enters the markup and not again further up. The
 * functions keep no state and write no file; the pictures are only linked by name.
 */
#include "report_page.h"

#include "report_pictures.h"
#include "run/difference_picture.h"
#include "run/grade_text.h"
#include "run/shown_text.h"
#include "run/thumbnail.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace zelva::grade {
namespace {

// The page's looks; the verdicts' labels dark text on light grounds.
constexpr const char* kStyle = R"(
body { font-family: system-ui, sans-serif; color: #1a1a1a; background: #fff; margin: 1.5rem; line-height: 1.4; }
h1 { font-size: 1.5rem; }
h2 { font-size: 1.2rem; margin-top: 1.5rem; }
table { border-collapse: collapse; }
caption { text-align: left; font-weight: bold; padding: 0.5rem 0; }
th, td { border: 1px solid #767676; padding: 0.4rem; vertical-align: top; text-align: left; }
td.count { text-align: right; }
code { font-family: ui-monospace, monospace; background: #f2f2f2; padding: 0 0.2em; }
img { display: block; border: 1px solid #767676; }
ul { margin: 0; padding-left: 1.2rem; }
.verdict { padding: 0.1rem 0.4rem; border-radius: 0.3rem; white-space: nowrap; }
.same-picture, .same-lines { background: #d8f0d8; }
.close { background: #fdf0c4; }
.differs, .failed { background: #fbdcdc; }
.swatch { display: inline-block; width: 1em; height: 1em; border: 1px solid #767676; vertical-align: middle; margin-right: 0.3em; }
.legend li { display: inline-block; margin-right: 1.5rem; }
)";

// The mask drops the top byte: 0xFF12AB00 gives "#12AB00". Without it eight digits would be
// printed and cut to "#FF12AB", another colour. The eight chars hold the mark, six digits and the
// closing NUL.
std::string colour_css(std::uint32_t pixel)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", pixel & 0xFFFFFF);
    return text;
}

// Brings the text to one line before escaping it, so that one_line sees the text itself and not
// the entities made from it.
std::string code(const std::string& text)
{
    return "<code>" + html_escaped(one_line(text)) + "</code>";
}

// Takes plain text for all three arguments and escapes it here; a caller that escaped first would
// make "&" show as "&amp;".
std::string thumbnail_link(const std::string& picture, const std::string& thumbnail, const std::string& alt)
{
    const std::string size = std::to_string(kThumbnailSize);
    return "<a href=\"" + html_escaped(picture) + "\"><img src=\"" + html_escaped(thumbnail) + "\" width=\""
        + size + "\" height=\"" + size + "\" alt=\"" + html_escaped(alt) + "\"></a>";
}

// `count` is the full number of lines, while `lines` holds the first few, at most kListedLines.
// With 14 missing and 10 listed, the list ends in "and 4 more". Nothing at all is returned for 0,
// so a caller can append the result unasked.
std::string line_list(const char* what, std::size_t count, const std::vector<run::TurtleLine>& lines)
{
    if (count == 0) return "";
    std::string html = "<p>" + std::string(what) + ": " + std::to_string(count)
        + (count == 1 ? " line" : " lines") + "</p><ul>";
    for (const run::TurtleLine& line : lines)
        html += "<li>" + html_escaped(line_text(line)) + " " + code(pen_text(line.width, line.color))
            + "</li>";
    // The test also keeps the unsigned subtraction from wrapping around.
    if (count > lines.size()) html += "<li>and " + std::to_string(count - lines.size()) + " more</li>";
    return html + "</ul>";
}

// The cell has three forms: the error for a failed attempt, "none" where there is no departure,
// and otherwise the departure with the missing and extra lines below it.
std::string departure_cell(const Grade& grade)
{
    if (!grade.verdict) return html_escaped(one_line(grade.error));
    if (!grade.departure) return "none";
    std::string html = "<p>";
    // A departure may have no command of the attempt behind it; the place is then left out and the
    // text starts with the departure itself.
    if (grade.command) {
        html += "Line " + std::to_string(grade.command->span.start.line) + ", column "
            + std::to_string(grade.command->span.start.column) + ", ";
    }
    html += html_escaped(departure_text(grade)) + "</p>";
    html += line_list("Missing", grade.missing_line_count, grade.missing_lines);
    return html + line_list("Extra", grade.extra_line_count, grade.extra_lines);
}

std::string findings_cell(const Grade& grade)
{
    // Left blank rather than "none", which would say that a failed attempt had been checked and
    // nothing found.
    if (!grade.verdict) return "";
    if (grade.findings.empty()) return "none";
    std::string html = "<ul>";
    for (std::size_t i = 0; i < grade.findings.size() && i < kShownFindings; ++i) {
        const turtle::Diagnostic& finding = grade.findings[i];
        // As zelva-render --check prints it, but for the file's name.
        const std::string place = finding.line == 0
            ? ""
            : std::to_string(finding.line) + ":" + std::to_string(finding.column) + ": ";
        const char* const severity = finding.severity == turtle::Severity::note ? "note: " : "warning: ";
        html += "<li>" + html_escaped(place + severity + one_line(finding.text)) + "</li>";
    }
    // Only the first kShownFindings are listed; the rest are counted, so that a long list does not
    // stretch the row without end.
    if (grade.findings.size() > kShownFindings) {
        html += "<li>and " + std::to_string(grade.findings.size() - kShownFindings) + " more</li>";
    }
    return html + "</ul>";
}

// Returns two cells on every path, for the Picture and Differences columns; one fewer would leave
// the row short of the table's head.
std::string pictures_cells(const Grade& grade)
{
    if (!grade.pictures) return "<td></td><td></td>";
    const std::string name = one_line(grade.attempt);
    const ReportPictures& pictures = *grade.pictures;
    std::string html = "<td>"
        + thumbnail_link(pictures.picture, pictures.picture_thumbnail, "The picture " + name + " draws")
        + "</td><td>";
    // The second cell is already open here, so both returns below only fill and close it.
    if (pictures.differences.empty()) return html + "no pixel differs</td>";
    return html
        + thumbnail_link(pictures.differences, pictures.differences_thumbnail,
                         "What differs between the target's picture and " + name + "'s")
        + "</td>";
}

// The cells have to keep the order and number of the nine column heads in report_page. The
// verdict's text serves as data-verdict and as a CSS class, so it must match the class names in
// kStyle for the label to get its ground colour.
std::string row(const Grade& grade)
{
    const std::string verdict = verdict_field(grade.verdict);
    const auto count = [&](std::uint64_t pixels) {
        // A failed attempt gets blank counts: its zeros would read like a perfect match.
        return "<td class=\"count\">" + (grade.verdict ? std::to_string(pixels) : std::string()) + "</td>";
    };
    return "<tr data-verdict=\"" + verdict + "\">\n<th scope=\"row\">" + code(grade.attempt)
        + "</th>\n<td><span class=\"verdict " + verdict + "\">" + verdict_words(grade.verdict)
        + "</span></td>\n<td>" + departure_cell(grade) + "</td>\n" + count(grade.ink.missing)
        + count(grade.ink.extra) + count(grade.ink.wrong_colour) + "\n<td>" + findings_cell(grade) + "</td>\n"
        + pictures_cells(grade) + "\n</tr>\n";
}

std::string summary(const Options& options, const std::vector<Grade>& grades)
{
    // The empty optional stands for the failed attempts. A verdict added to run::Verdict needs an
    // entry here, or its attempts are missing from the summary.
    const std::array<std::optional<run::Verdict>, 5> verdicts
        = {run::Verdict::same_picture, run::Verdict::same_lines, run::Verdict::close, run::Verdict::differs,
           std::nullopt};
    std::string html = "<p>" + std::to_string(grades.size()) + (grades.size() == 1 ? " attempt" : " attempts")
        + ", each drawn with a move limit of " + std::to_string(options.move_limit)
        + ", compared with the target; tolerance: " + std::to_string(options.tolerance)
        + " pixels.</p>\n<ul>";
    for (const auto& verdict : verdicts) {
        // Two empty optionals compare equal, so failed attempts are counted by the same test as
        // the verdicts. A verdict nobody got is still listed, with 0.
        const auto count
            = std::ranges::count_if(grades, [&](const Grade& grade) { return grade.verdict == verdict; });
        html += "<li>" + verdict_words(verdict) + ": " + std::to_string(count) + "</li>";
    }
    return html + "</ul>\n";
}

std::string legend()
{
    // The colours come from run's constants and not from kStyle, so a changed constant changes the
    // square and the code printed beside it together.
    const std::array<std::pair<std::uint32_t, const char*>, 4> entries = {{
        {run::kFaintTarget, "the target, faint"},
        {run::kMissingInk, "missing ink: the target's, where the attempt has none"},
        {run::kExtraInk, "extra ink: the attempt's, where the target has none"},
        {run::kWrongColour, "ink of the wrong colour"},
    }};
    std::string html = "<ul class=\"legend\">";
    for (const auto& [colour, name] : entries) {
        // A blank in the square: tidy trims an empty span.
        html += "<li><span class=\"swatch\" aria-hidden=\"true\" style=\"background: " + colour_css(colour)
            + "\">&nbsp;</span>" + name + " (" + colour_css(colour) + ")</li>";
    }
    return html + "</ul>\n";
}

}  // namespace

// The content policy in the head lets the browser load images from the page's own place and use
// inline styles, and nothing else: a script or an outside style sheet added here would be blocked.
// The inline styles are needed by the style element and by the legend's squares.
std::string report_page(const Options& options, const std::vector<Grade>& grades)
{
    // The title can hold text only, so it takes the plain name, while the heading shows the same
    // name through code().
    const std::string target = one_line(options.target);
    std::string html
        = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src 'self'; "
          "style-src 'unsafe-inline'\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>Attempts at "
        + html_escaped(target) + "</title>\n<style>" + kStyle
        + "</style>\n</head>\n<body>\n<main>\n<h1>Attempts at " + code(options.target) + "</h1>\n"
        + summary(options, grades)
        + "<p>For a gradebook: <a href=\"results.csv\">results.csv</a> and <a "
          "href=\"results.json\">results.json</a>."
          "</p>\n<h2>The target</h2>\n"
        + thumbnail_link("target.png", "target-thumbnail.png", "The target's picture")
        + "\n<h2>The pictures of differences</h2>\n" + legend()
        + "<h2>The attempts</h2>\n<table>\n<caption>Each attempt compared with the "
          "target</caption>\n<thead>\n<tr>"
          "<th scope=\"col\">Attempt</th><th scope=\"col\">Verdict</th><th scope=\"col\">First departure</th>"
          "<th scope=\"col\">Pixels missing</th><th scope=\"col\">Pixels extra</th>"
          "<th scope=\"col\">Pixels in the wrong colour</th><th scope=\"col\">Findings of the check</th>"
          "<th scope=\"col\">Picture</th><th scope=\"col\">Differences</th></tr>\n</thead>\n<tbody>\n";
    // The rows keep the order of the grades, which is that of the attempts.
    for (const Grade& grade : grades)
        html += row(grade);
    return html + "</tbody>\n</table>\n</main>\n</body>\n</html>\n";
}

}  // namespace zelva::grade
