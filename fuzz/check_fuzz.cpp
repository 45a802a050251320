// The checked run's diagnostics, held against a plain model of where each
// byte the run reads comes from in the command file. Input: the
// move limit as four bytes, little-endian, then the command file (as for
// run_fuzz).
//
// The checked run (CommandFileCheck) must report, in file order, exactly the
// checked reads' findings with their severities, each at the line and
// column of the command-file byte its offset stands for (or just after it),
// and last the Ctrl-Z with bytes after it, if there is one. The one finding
// out of that order, that nothing is drawn, comes just before the Ctrl-Z's,
// at the first forward move, exactly where a stepped run shows that the run
// moved but never with the pen visible. Then CommandFilePositions alone is asked for offsets and
// spans in any order, over the command file behind other bytes (it starts
// where the file stands) and, chosen from the input, behind enough layout
// or words to cross its 64 KiB buffer.

#include "base/file_ptr.h"
#include "check.h"
#include "input_choices.h"
#include "run_input.h"
#include "support/scratch_dir.h"
#include "turtle/checked_reads.h"
#include "turtle/command_file_check.h"
#include "turtle/command_file_positions.h"
#include "turtle/no_canvas.h"
#include "turtle/run.h"

#include <algorithm>
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace zelva;
using fuzz::InputChoices;
using turtle::FilePosition;

// Lines count line feeds from 1, columns the bytes of a line from 1.
struct CommandFileModel {
    // Of each byte the run reads, in order: every byte before the
    // first Ctrl-Z but blank, tab, line feed and carriage return.
    std::vector<FilePosition> read;
    FilePosition end;  // the first Ctrl-Z, else just past the last byte
    bool bytes_after_ctrl_z = false;

    explicit CommandFileModel(std::string_view bytes)
    {
        FilePosition at;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const char byte = bytes[i];
            if (byte == '\x1A') {
                bytes_after_ctrl_z = i + 1 < bytes.size();
                break;
            }
            if (byte != ' ' && byte != '\t' && byte != '\n' && byte != '\r') read.push_back(at);
            ++at.offset;
            at.column = byte == '\n' ? 1 : at.column + 1;
            at.line += byte == '\n';
        }
        end = at;
    }

    FilePosition locate(std::uint64_t offset) const { return offset < read.size() ? read[offset] : end; }
};

void print_position(const char* what, const FilePosition& at)
{
    std::fprintf(stderr, "  %s: line %" PRIu64 " column %" PRIu64 " offset %" PRIu64 "\n", what, at.line,
                 at.column, at.offset);
}

void check_position(std::uint64_t offset, const FilePosition& expected, const FilePosition& actual)
{
    if (expected == actual) return;
    std::fprintf(stderr, "work offset %" PRIu64 ":\n", offset);
    print_position("expected", expected);
    print_position("actual", actual);
    ZELVA_CHECK(expected == actual);
}

// Where the run's first forward move was read, when no forward move was
// made with the pen visible; a run stepped a command at a time shows it.
std::optional<std::uint64_t> first_move_of_nothing_drawn(const turtle::RunRequest& request)
{
    turtle::NoCanvas canvas;
    turtle::Run stepped(request, canvas);
    std::optional<std::uint64_t> first_move;
    while (stepped.step()) {
        const turtle::CommandStep& step = stepped.last_step();
        if (step.letter != 'f') continue;
        if (step.after.pen.style == PenStyle::solid) return std::nullopt;
        if (!first_move) first_move = step.span.from;
    }
    return first_move;
}

void check_diagnostics(const std::vector<turtle::Finding>& findings,
                       const std::vector<turtle::Diagnostic>& diagnostics, const CommandFileModel& model,
                       std::optional<std::uint64_t> nothing_drawn_at)
{
    ZELVA_CHECK(diagnostics.size() == findings.size() + (model.bytes_after_ctrl_z ? 1 : 0));
    for (std::size_t i = 0; i < findings.size(); ++i) {
        FilePosition at = model.locate(findings[i].offset);
        // Just after a byte of the work text: on its line, which it never ends.
        if (findings[i].after) ++at.column;
        ZELVA_CHECK(diagnostics[i].text == findings[i].text);
        ZELVA_CHECK(diagnostics[i].severity == findings[i].severity);
        check_position(findings[i].offset, at, {diagnostics[i].line, diagnostics[i].column, at.offset});
    }
    if (model.bytes_after_ctrl_z) {
        const turtle::Diagnostic& last = diagnostics.back();
        ZELVA_CHECK(last.line == model.end.line && last.column == model.end.column && !last.text.empty());
        ZELVA_CHECK(last.severity == turtle::Severity::warning);
    }
    // That nothing is drawn, exactly when the run shows it, and last.
    const auto said_nothing_drawn
        = [](const turtle::Finding& finding) { return finding.text.starts_with("nothing is drawn:"); };
    const auto said = std::count_if(findings.begin(), findings.end(), said_nothing_drawn);
    ZELVA_CHECK(said == (nothing_drawn_at ? 1 : 0));
    if (nothing_drawn_at) {
        ZELVA_CHECK(said_nothing_drawn(findings.back()) && findings.back().offset == *nothing_drawn_at);
    }
    // The rest in the order of the command file.
    std::vector<turtle::Diagnostic> in_order = diagnostics;
    if (nothing_drawn_at) in_order.erase(in_order.begin() + static_cast<std::ptrdiff_t>(findings.size() - 1));
    for (std::size_t i = 1; i < in_order.size(); ++i)
        ZELVA_CHECK(
            in_order[i - 1].line < in_order[i].line
            || (in_order[i - 1].line == in_order[i].line && in_order[i - 1].column <= in_order[i].column));
}

void check_checked_run(turtle::RunRequest request, std::string_view command_file)
{
    turtle::NoCanvas canvas;
    std::vector<turtle::Diagnostic> diagnostics;
    turtle::CommandFileCheck check(
        request.command_file,
        [&diagnostics](const turtle::Diagnostic& diagnostic) { diagnostics.push_back(diagnostic); });
    turtle::RunRequest checked_request = request;
    checked_request.reads = check.reads();
    turtle::Run checked(checked_request, canvas);
    checked.run_to_end();
    check.finish();

    std::vector<turtle::Finding> findings;
    request.reads
        = turtle::checked_reads([&findings](const turtle::Finding& finding) { findings.push_back(finding); });
    turtle::Run bare(request, canvas);
    bare.run_to_end();
    ZELVA_CHECK(bare.state() == checked.state());
    request.reads = nullptr;
    check_diagnostics(findings, diagnostics, CommandFileModel(command_file),
                      first_move_of_nothing_drawn(request));
}

// Offsets near those that matter: the start, the end of the text, just
// past it, and the last one asked for (forward and back).
std::uint64_t some_offset(InputChoices& choices, std::uint64_t text_size, std::uint64_t last)
{
    switch (choices.in_range(0, 3)) {
    case 0: return static_cast<std::uint64_t>(choices.in_range(0, static_cast<std::int64_t>(text_size) + 2));
    case 1: return text_size - std::min<std::uint64_t>(text_size, choices.in_range(0, 3));
    case 2: return last + choices.in_range(0, 3);
    default: return last - std::min<std::uint64_t>(last, choices.in_range(1, 70000));
    }
}

void check_positions(std::string_view command_file, InputChoices& choices)
{
    // Bytes in front that the positions must not see, then perhaps a long
    // run of one byte that becomes part of the command file.
    std::string file_bytes(static_cast<std::size_t>(choices.in_range(1, 3)), ')');
    const std::size_t start = file_bytes.size();
    if (choices.one_in(16)) {
        file_bytes.append((std::size_t{1} << 16) - choices.in_range(0, 70),
                          choices.pick({' ', '\n', '\r', 'x', ')'}));
    }
    file_bytes += command_file;
    const CommandFileModel model(std::string_view(file_bytes).substr(start));

    const FilePtr file(fmemopen(file_bytes.data(), file_bytes.size(), "rb"));
    ZELVA_CHECK(file != nullptr);
    ZELVA_CHECK(std::fseek(file.get(), static_cast<long>(start), SEEK_SET) == 0);
    turtle::CommandFilePositions positions(file.get());
    const std::uint64_t text_size = model.read.size();
    std::uint64_t last = 0;
    for (auto queries = choices.in_range(0, 12); queries > 0; --queries) {
        const std::uint64_t offset = some_offset(choices, text_size, last);
        if (choices.one_in(3) && offset <= text_size) {
            // A span of the text: from the first byte's place to just past
            // the last one's; an empty one where it starts.
            const std::uint64_t to
                = offset + std::min<std::uint64_t>(text_size - offset, choices.in_range(0, 9));
            const turtle::FileSpan span = positions.span({offset, to});
            check_position(offset, model.locate(offset), span.start);
            ZELVA_CHECK(span.to == (to > offset ? model.locate(to - 1).offset + 1 : span.start.offset));
        } else {
            check_position(offset, model.locate(offset), positions.locate(offset));
        }
        last = offset;
    }
    const std::optional<FilePosition> ctrl_z = positions.ctrl_z_with_bytes_after();
    ZELVA_CHECK(ctrl_z.has_value() == model.bytes_after_ctrl_z);
    if (ctrl_z) check_position(text_size, model.end, *ctrl_z);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One folder for the whole process, removed at its normal exit.
    static const test_support::ScratchFolder scratch("zelva-fuzz");
    const fuzz::RunInput input = fuzz::run_input(data, size, scratch);
    const std::string_view command_file = input.command_file;
    InputChoices choices({data, size});

    check_checked_run(input.request, command_file);
    check_positions(command_file, choices);
    return 0;
}
