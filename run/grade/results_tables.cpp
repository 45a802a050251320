/*
 * Writes the grades as JSON and as CSV from one shared source: fields() turns a Grade into an
 * ordered record of names and optional texts, and each writer only decides how to quote them and
 * how to show an absent one. A field added there therefore appears in both outputs, and in the CSV
 * header.
 */
#include "run/results_tables.h"

#include "run/grade_text.h"
#include "run/shown_text.h"

#include <array>
#include <optional>

namespace zelva::grade {
namespace {

struct Field {
    const char* name;
    std::optional<std::string> text;  // none: null
    // JSON writes the text of such a field bare, without quotes or escapes, so it must already be
    // a valid number.
    bool number = false;
};

std::optional<std::string> number(const std::optional<std::uint64_t>& value)
{
    if (!value) return std::nullopt;
    return std::to_string(*value);
}

// The fields of one attempt, in their one order.
std::array<Field, 10> fields(const Grade& grade)
{
    const bool failed = !grade.verdict;
    const auto& departure = grade.departure;
    // Move and target_move are absent independently: an attempt that stops early has only a
    // target_move, one that draws past the target's last line only a move.
    const auto move = departure && departure->attempt ? std::optional<std::uint64_t>(departure->attempt->move)
                                                      : std::nullopt;
    const auto target_move = departure && departure->target
        ? std::optional<std::uint64_t>(departure->target->move)
        : std::nullopt;
    const auto line
        = grade.command ? std::optional<std::uint64_t>(grade.command->span.start.line) : std::nullopt;
    const auto column
        = grade.command ? std::optional<std::uint64_t>(grade.command->span.start.column) : std::nullopt;
    // A failed attempt's counts may still be their initial zeros, so they become absent rather
    // than look like a perfect match.
    const auto pixels = [failed](std::uint64_t count) {
        return failed ? std::nullopt : std::optional<std::string>(std::to_string(count));
    };
    return {{
        {"attempt", one_line(grade.attempt)},
        {"verdict", verdict_field(grade.verdict)},
        {"move", number(move), true},
        {"target_move", number(target_move), true},
        {"line", number(line), true},
        {"column", number(column), true},
        {"missing", pixels(grade.ink.missing), true},
        {"extra", pixels(grade.ink.extra), true},
        {"wrong_colour", pixels(grade.ink.wrong_colour), true},
        {"error", failed ? std::optional<std::string>(one_line(grade.error)) : std::nullopt},
    }};
}

}  // namespace

std::string results_json(const std::vector<Grade>& grades)
{
    std::string json = "[";
    for (std::size_t i = 0; i < grades.size(); ++i) {
        json += i == 0 ? "\n  {" : ",\n  {";
        const auto record = fields(grades[i]);
        for (std::size_t f = 0; f < record.size(); ++f) {
            const Field& field = record[f];
            json += (f == 0 ? "" : ", ") + json_string(field.name) + ": ";
            if (!field.text) {
                json += "null";
            } else {
                json += field.number ? *field.text : json_string(*field.text);
            }
        }
        json += "}";
    }
    return json + (grades.empty() ? "]\n" : "\n]\n");
}

std::string results_csv(const std::vector<Grade>& grades)
{
    std::string csv;
    // The names do not depend on the grade, so an empty one supplies the header, which is written
    // even when there are no grades.
    const auto names = fields(Grade{});
    for (std::size_t f = 0; f < names.size(); ++f)
        csv += (f == 0 ? "" : ",") + std::string(names[f].name);
    csv += "\r\n";
    for (const Grade& grade : grades) {
        const auto record = fields(grade);
        // An absent field and an empty text both come out as nothing between the commas; only the
        // JSON tells them apart.
        for (std::size_t f = 0; f < record.size(); ++f)
            csv += (f == 0 ? "" : ",") + (record[f].text ? csv_field(*record[f].text) : std::string());
        csv += "\r\n";
    }
    return csv;
}

}  // namespace zelva::grade
