// core_boundary.js: the binding's functions, the statuses and the records'
// layouts, as the core's compiler lays them out.

#include "page_modules.h"

#include "turtle/checked_reads.h"
#include "web/binding.h"
#include "web/page_records.h"

#include "run/comparison.h"
#include "run/grade_text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace zelva::web::generate {
namespace {

// cwrap's name for a C type: strings are converted; statuses, counts and
// pointers into the module's memory are numbers.
template <typename T>
std::string cwrap_type()
{
    // The match is exact: only const char* becomes a string, while a pointer to any other type,
    // char* included, is passed as a number. A type that is none of these, such as a struct by
    // value, stops the build.
    if constexpr (std::is_void_v<T>) {
        return "null";
    } else if constexpr (std::is_same_v<T, const char*>) {
        return "'string'";
    } else {
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>);
        return "'number'";
    }
}

// The function is never called: its pointer is passed only so that the compiler deduces the result
// and parameter types from it. A function f that takes a const char* and an int and returns an int
// gives "f: { result: 'number', parameters: ['string', 'number'] },".
template <typename Result, typename... Parameters>
std::string function_entry(const char* name, Result (*)(Parameters...))
{
    // The fold over the comma operator runs left to right, so the types come out in the order of
    // the declaration. The text is empty only before the first, which therefore gets no comma; a
    // function without parameters leaves "[]".
    std::string parameters;
    ((parameters += (parameters.empty() ? "" : ", ") + cwrap_type<Parameters>()), ...);
    return std::string("  ") + name + ": { result: " + cwrap_type<Result>() + ", parameters: [" + parameters
        + "] },\n";
}

// Each function of web/binding.h, its signature taken from its declaration.
#define ZELVA_FUNCTION(name) function_entry(#name, &name)

// The list is kept by hand: a function declared in the binding reaches the module only once it is
// named here. A name that is no longer declared fails to compile, and a changed signature is
// followed without an edit.
std::string functions()
{
    return "/** @type {Readonly<Record<string, Signature>>} */\nexport const FUNCTIONS = Object.freeze({\n"
        + ZELVA_FUNCTION(zelva_session_new) + ZELVA_FUNCTION(zelva_session_free)
        + ZELVA_FUNCTION(zelva_error_text) + ZELVA_FUNCTION(zelva_start_run)
        + ZELVA_FUNCTION(zelva_set_move_limit) + ZELVA_FUNCTION(zelva_draw_for) + ZELVA_FUNCTION(zelva_step)
        + ZELVA_FUNCTION(zelva_step_move) + ZELVA_FUNCTION(zelva_show_move)
        + ZELVA_FUNCTION(zelva_runs_started) + ZELVA_FUNCTION(zelva_view) + ZELVA_FUNCTION(zelva_clear)
        + ZELVA_FUNCTION(zelva_changed_area) + ZELVA_FUNCTION(zelva_exported_data)
        + ZELVA_FUNCTION(zelva_exported_size) + ZELVA_FUNCTION(zelva_export_bmp)
        + ZELVA_FUNCTION(zelva_export_svg) + ZELVA_FUNCTION(zelva_check) + ZELVA_FUNCTION(zelva_find_move)
        + ZELVA_FUNCTION(zelva_export_description) + ZELVA_FUNCTION(zelva_measure)
        + ZELVA_FUNCTION(zelva_animation_start) + ZELVA_FUNCTION(zelva_animation_encode)
        + ZELVA_FUNCTION(zelva_animation_cancel) + ZELVA_FUNCTION(zelva_export_warm_up_drawing)
        + ZELVA_FUNCTION(zelva_export_trace) + ZELVA_FUNCTION(zelva_set_target) + ZELVA_FUNCTION(zelva_grade)
        + ZELVA_FUNCTION(zelva_add_failed_grade) + ZELVA_FUNCTION(zelva_forget_grades)
        + ZELVA_FUNCTION(zelva_export_departure) + ZELVA_FUNCTION(zelva_export_differing_lines)
        + ZELVA_FUNCTION(zelva_export_grade_line) + ZELVA_FUNCTION(zelva_export_results_json)
        + ZELVA_FUNCTION(zelva_export_results_csv) + ZELVA_FUNCTION(zelva_export_grading_picture) + "});\n";
}

#undef ZELVA_FUNCTION

// snake_case to camelCase: the page's names for the same fields.
std::string camel_case(const std::string& name)
{
    std::string camel;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The underscore is dropped and the letter after it raised: in "line_count", 'c' - 'a' +
        // 'A' is 'C', which gives "lineCount". This counts on a lower-case ASCII letter there. An
        // underscore at the very end has nothing to raise and is kept.
        if (name[i] == '_' && i + 1 < name.size()) {
            camel += static_cast<char>(name[++i] - 'a' + 'A');
        } else {
            camel += name[i];
        }
    }
    return camel;
}

// One entry of a record's layout, already in the form it is printed in.
struct Field {
    std::string name;
    std::string type;  // the layout's: i32, u32 or bool
    // In bytes from the start of the record.
    std::size_t offset = 0;
    // Elements, not bytes: 1 for a plain field, the length for an array.
    std::size_t count = 1;
};

// T is the type the record's table gives for the field; for an array it is the type of one
// element.
template <typename T>
std::string field_type()
{
    if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return "i32";
    } else {
        // Depends on T, so it fires only when a field of some other type is added, and then at
        // build time.
        static_assert(std::is_same_v<T, std::uint32_t>,
                      "a record's field is an int32_t, a uint32_t or a bool");
        return "u32";
    }
}

// A record's layout, its fields in its table's order.
struct Layout {
    std::string name;  // the module's, as VIEW_RECORD
    std::string type;  // of what core.js reads, as ViewFields
    std::size_t size = 0;
    std::vector<Field> fields;

    template <typename T>
    void add(const char* field, std::size_t offset, std::size_t count)
    {
        // The name is changed to the page's form here, so that the constant and the JSDoc type
        // printed from this entry agree on it.
        fields.push_back({camel_case(field), field_type<T>(), offset, count});
    }
};

// FIELD and ARRAY are handed to a record's table, which applies them to its entries. Both expect a
// type called Record and a Layout called layout where they expand. The assertion compares sizes,
// not types, so a member listed as an int32_t may itself be an enum of four bytes; a listed size
// that differs from the member's stops the build.
#define FIELD(type, name)                                                                                    \
    static_assert(sizeof(Record::name) == sizeof(type));                                                     \
    layout.add<type>(#name, offsetof(Record, name), 1);
// The size checked is that of the whole array, so a count in the table that no longer matches the
// member stops the build; the offset is that of the first element.
#define ARRAY(type, name, count)                                                                             \
    static_assert(sizeof(Record::name) == sizeof(type) * count);                                             \
    layout.add<type>(#name, offsetof(Record, name), count);

// Every record's layout, in the order the module declares them.
std::vector<Layout> layouts()
{
    std::vector<Layout> all;
// The braces give each expansion its own Record and layout, the names FIELD and ARRAY rely on. The
// reference into the vector is good only until the next emplace_back, which may move the elements;
// the block ends before that.
#define ZELVA_LAYOUT(Type, TABLE, name, type_name)                                                           \
    {                                                                                                        \
        using Record = Type;                                                                                 \
        Layout& layout = all.emplace_back(Layout{name, type_name, sizeof(Record), {}});                      \
        TABLE(FIELD, ARRAY)                                                                                  \
    }
    // The size and offsets are those of the compiler that builds this code, so padding between
    // fields is accounted for. A new record needs a line here to reach the module.
    ZELVA_LAYOUT(ViewRecord, ZELVA_VIEW_RECORD, "VIEW_RECORD", "ViewFields")
    ZELVA_LAYOUT(AreaRecord, ZELVA_AREA_RECORD, "AREA_RECORD", "AreaFields")
    ZELVA_LAYOUT(CheckRecord, ZELVA_CHECK_RECORD, "CHECK_RECORD", "CheckFields")
    ZELVA_LAYOUT(MoveRecord, ZELVA_MOVE_RECORD, "MOVE_RECORD", "MoveFields")
    ZELVA_LAYOUT(WayRecord, ZELVA_WAY_RECORD, "WAY_RECORD", "WayFields")
    ZELVA_LAYOUT(GradeRecord, ZELVA_GRADE_RECORD, "GRADE_RECORD", "GradeFields")
    ZELVA_LAYOUT(PictureRecord, ZELVA_PICTURE_RECORD, "PICTURE_RECORD", "PictureFields")
    ZELVA_LAYOUT(AnimationRecord, ZELVA_ANIMATION_RECORD, "ANIMATION_RECORD", "AnimationFields")
    ZELVA_LAYOUT(ProgressRecord, ZELVA_PROGRESS_RECORD, "PROGRESS_RECORD", "ProgressFields")
#undef ZELVA_LAYOUT
    return all;
}

#undef FIELD
#undef ARRAY

// The layout as a constant, and the JSDoc type of the object read by it.
std::string record(const Layout& layout)
{
    std::string text = "/** @type {Layout} */\nexport const " + layout.name
        + " = {\n  size: " + std::to_string(layout.size) + ",\n  fields: [\n";
    // Grown in the same loop as the constant, so that both list the same fields in the same order.
    std::string type = "/**\n * @typedef {{\n";
    for (const Field& field : layout.fields) {
        text += "    { name: '" + field.name + "', type: '" + field.type + "', offset: "
            + std::to_string(field.offset) + ", count: " + std::to_string(field.count) + " },\n";
        // i32 and u32 are both plain numbers to JavaScript; only the layout tells them apart.
        const std::string value = field.type == "bool" ? "boolean" : "number";
        // A bool field with a count of 3 becomes "boolean[]"; with a count of 1 it is a plain
        // "boolean", even when the table lists it as an array.
        type += " *   " + field.name + ": " + value + (field.count > 1 ? "[]" : "") + ",\n";
    }
    return text + "  ],\n};\n" + type + " * }} " + layout.type + "\n */\n";
}

// Every record, a blank line after each.
std::string records()
{
    std::string text;
    for (const Layout& layout : layouts())
        text += record(layout) + "\n";
    return text;
}

std::string status()
{
    return "// What a function that can fail returns; after `failed` its session holds\n"
           "// the error's text.\n"
           "export const STATUS = Object.freeze({ done: "
        + std::to_string(static_cast<int>(Status::done))
        + ", failed: " + std::to_string(static_cast<int>(Status::failed)) + " });\n";
}

// The verdicts by their numbers in a GradeRecord, as results.json words
// them; and the pictures of a grading by theirs.
std::string verdicts_and_pictures()
{
    // Numbered from 0, same_picture first and differs last.
    static_assert(static_cast<int>(run::Verdict::same_picture) == 0
                  && static_cast<int>(run::Verdict::differs) == 3);
    // The position in the list is the verdict's number, so the loop must start at 0 and leave no
    // gap. The assertion above holds it to four entries, 0 to 3: a verdict put in before the last
    // one moves that and stops the build.
    std::string verdicts;
    for (int number = 0; number <= static_cast<int>(run::Verdict::differs); ++number) {
        // The words go between single quotes as they are, so they must hold no quote or backslash.
        verdicts += (verdicts.empty() ? "'" : ", '") + grade::verdict_field(static_cast<run::Verdict>(number))
            + "'";
    }
    const auto kind = [](PictureKind kind) { return std::to_string(static_cast<int>(kind)); };
    return "// A grade's verdict, by its number.\nexport const VERDICTS = Object.freeze([" + verdicts
        + "]);\n\n// The pictures of a grading, by name.\nexport const PICTURE_KIND = Object.freeze({ "
          "target: "
        + kind(PictureKind::target) + ", attempt: " + kind(PictureKind::attempt)
        + ", differences: " + kind(PictureKind::differences) + ", targetInk: " + kind(PictureKind::target_ink)
        + ", differenceInk: " + kind(PictureKind::difference_ink) + " });\n";
}

// The fields of a finding's line of the check's export, in their order, and
// the words its severity is named by.
std::string finding_line()
{
    std::string fields;
// The names are taken as the list spells them, without camel_case, unlike those of the records.
#define ZELVA_NAME_FIELD(name) fields += std::string(fields.empty() ? "'" : ", '") + #name + "'";
    ZELVA_FINDING_LINE(ZELVA_NAME_FIELD)
#undef ZELVA_NAME_FIELD
    return "// A finding of the check's export, one a line: these fields, a tab after\n"
           "// each but the last; the severity one of SEVERITIES.\n"
           "export const FINDING_FIELDS = Object.freeze(["
        + fields + "]);\nexport const SEVERITIES = Object.freeze(['"
        + turtle::severity_name(turtle::Severity::warning) + "', '"
        + turtle::severity_name(turtle::Severity::note) + "']);\n";
}

}  // namespace

// Joins the parts in a fixed order. records() already ends with a blank line, so no line end is
// added after it as after the others.
std::string boundary_module()
{
    return "// @ts-check\n"
           "// Made at build time by web/generate/ from web/core/include/web/binding.h\n"
           "// and page_records.h: the core's functions with their cwrap signatures,\n"
           "// the status of one that can fail, the layouts of the records the core\n"
           "// writes or reads, each field's name, type and offset, and the fields of a\n"
           "// line of the check's findings. Not to be edited: a change there makes it\n"
           "// anew.\n\n"
           "/** @typedef {{ result: 'number' | 'string' | null, parameters: ('number' | 'string')[] }} "
           "Signature */\n"
           "/** @typedef {{ name: string, type: 'i32' | 'u32' | 'bool', offset: number, count: number }} "
           "Field */\n"
           "/** @typedef {{ size: number, fields: readonly Field[] }} Layout */\n\n"
        + functions() + "\n" + status() + "\n" + records() + verdicts_and_pictures() + "\n" + finding_line();
}

}  // namespace zelva::web::generate
