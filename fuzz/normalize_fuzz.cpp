// Any bytes as a command file. The work file must be the translation of the
// input byte by byte, hold one CR LF per counted ")" and no other CR or LF,
// no TAB and no Ctrl-Z, and come out the same when normalized again over a
// longer stale work file.

#include "check.h"
#include "support/scratch_dir.h"
#include "text_rules_model.h"
#include "turtle/normalize.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace zelva;

struct Normalized {
    std::string work_file;
    std::int32_t count = 0;
};

// The translation table applied to the bytes the text rules let through.
Normalized model_of(std::string_view command_file)
{
    Normalized model;
    for (const char byte : fuzz::after_text_rules(command_file)) {
        switch (byte) {
        case ' ':
        case '\t':
        case '\n': break;
        case '(':
        case ',': model.work_file += ' '; break;
        case ')':
            model.work_file += "\r\n";
            ++model.count;
            break;
        default: model.work_file += byte;
        }
    }
    return model;
}

std::int32_t line_ends(const std::string& work_file)
{
    std::int32_t pairs = 0;
    for (std::size_t i = 0; i + 1 < work_file.size(); ++i)
        pairs += work_file[i] == '\r' && work_file[i + 1] == '\n';
    return pairs;
}

// No TAB or Ctrl-Z anywhere, and every CR and LF part of a CR LF pair.
bool only_paired_line_ends(const std::string& work_file)
{
    for (std::size_t i = 0; i < work_file.size(); ++i) {
        const char byte = work_file[i];
        if (byte == '\t' || byte == '\x1A') return false;
        if (byte == '\r' && (i + 1 == work_file.size() || work_file[i + 1] != '\n')) return false;
        if (byte == '\n' && (i == 0 || work_file[i - 1] != '\r')) return false;
    }
    return true;
}

// Normalizes as a run does, the work file put in place; the command count.
std::int32_t normalize_in_place(const std::string& command_file, const std::string& work_file)
{
    turtle::PendingWork work = turtle::normalize(command_file, work_file);
    work.put_in_place();
    return work.command_count();
}

std::size_t entries_in(const std::filesystem::path& folder)
{
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++entries;
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One folder for the whole process, removed at its normal exit.
    static const test_support::ScratchFolder scratch("zelva-fuzz");
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto command_file = scratch.path("command.txt");
    const auto work_file = scratch.path("data.txt");
    std::filesystem::remove(work_file);
    test_support::write_file(command_file, input);

    const std::int32_t count = normalize_in_place(command_file, work_file);
    const std::string written = test_support::read_file(work_file);
    ZELVA_CHECK(count == line_ends(written));
    ZELVA_CHECK(only_paired_line_ends(written));
    const Normalized model = model_of(input);
    ZELVA_CHECK(count == model.count);
    ZELVA_CHECK(written == model.work_file);

    // A stale, longer work file must leave no tail behind.
    test_support::write_file(work_file, written + "stale tail");
    ZELVA_CHECK(normalize_in_place(command_file, work_file) == count);
    ZELVA_CHECK(test_support::read_file(work_file) == written);
    ZELVA_CHECK(entries_in(scratch.path()) == 2);
    return 0;
}
