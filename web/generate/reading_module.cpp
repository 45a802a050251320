// reading_tables.js: each byte as the normalization and the reading take it.

#include "page_modules.h"

#include "turtle/internal/byte_classes.h"
#include "turtle/internal/reading.h"
#include "turtle/no_canvas.h"
#include "turtle/run.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

namespace zelva::web::generate {
namespace {

using Table = std::array<int, 256>;

// What a byte is to the reading, as the editor's colours need it.
enum class ByteKind {
    word,  // a byte of a word (or of a number)
    word_start,  // a byte of a word that always starts one: NUL
    skipped,  // dropped before the reading: layout
    punctuation,  // "(", "," and ")": turned into white space
    space,  // white space that reaches the reading as it is
};

// The reading's white space and word ends hold for the bytes normalization
// turns punctuation into: a blank and a line end.
static_assert(turtle::kWhiteSpace[' '] && turtle::kWhiteSpace['\r'] && turtle::kWhiteSpace['\n']);

ByteKind kind_of(int byte)
{
    switch (turtle::byte_class(static_cast<unsigned char>(byte))) {
    case turtle::ByteClass::dropped: return ByteKind::skipped;
    case turtle::ByteClass::blank:
    case turtle::ByteClass::line_end: return ByteKind::punctuation;
    case turtle::ByteClass::kept: break;
    }
    if (turtle::is_white_space(byte)) return ByteKind::space;
    return turtle::continues_word(byte) ? ByteKind::word : ByteKind::word_start;
}

// Runs the core on a command file of `bytes`, written into `folder`.
template <typename Look>
auto run_on(const std::string& folder, const std::string& bytes, Look look)
{
    const std::string command_file = folder + "/probe.txt";
    const std::string work_file = folder + "/probe-data.txt";
    {
        std::ofstream out(command_file, std::ios::binary);
        out << bytes;
        if (!out) throw std::runtime_error("cannot write " + command_file);
    }
    turtle::RunRequest request;
    request.command_file = command_file;
    request.work_file = work_file;
    request.move_limit = [] { return 1000; };
    turtle::NoCanvas canvas;
    auto result = [&] {
        turtle::Run run(request, canvas);
        return look(run);
    }();
    std::remove(command_file.c_str());
    std::remove(work_file.c_str());
    return result;
}

// The numbers the command a word starting with each byte selects reads: 0
// for a byte that selects none, found by running the word with more
// numbers after it than any command reads.
Table numbers_read(const std::string& folder, const Table& kinds, int input_end)
{
    Table numbers{};
    for (int byte = 0; byte < 256; ++byte) {
        const auto kind = static_cast<ByteKind>(kinds[byte]);
        if ((kind != ByteKind::word && kind != ByteKind::word_start) || byte == input_end) continue;
        numbers[byte]
            = run_on(folder, std::string(1, static_cast<char>(byte)) + "(1,2,3,4)", [](turtle::Run& run) {
                  if (!run.step()) throw std::runtime_error("a probe's command did not run");
                  return run.last_step().number_count;
              });
    }
    return numbers;
}

// The one byte that ends the input, found as the one before a ")" that
// leaves no command to run.
int input_end(const std::string& folder)
{
    int found = -1;
    for (int byte = 0; byte < 256; ++byte) {
        const std::string bytes{static_cast<char>(byte), ')'};
        if (run_on(folder, bytes, [](turtle::Run& run) { return run.command_count(); }) != 0) continue;
        if (found >= 0) throw std::runtime_error("more than one byte ends the input");
        found = byte;
    }
    if (found < 0) throw std::runtime_error("no byte ends the input");
    return found;
}

int command_end()
{
    int found = -1;
    for (int byte = 0; byte < 256; ++byte) {
        if (turtle::byte_class(static_cast<unsigned char>(byte)) != turtle::ByteClass::line_end) continue;
        if (found >= 0) throw std::runtime_error("more than one byte ends a command");
        found = byte;
    }
    return found;
}

std::string table(const char* name, const char* comment, const Table& values)
{
    std::string text = std::string("// ") + comment + "\nexport const " + name + " = Uint8Array.of(";
    for (int byte = 0; byte < 256; ++byte) {
        text += (byte % 16 == 0 ? "\n  " : " ") + std::to_string(values[byte]) + (byte < 255 ? "," : "");
    }
    return text + "\n);\n";
}

std::string hex(int byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", byte);
    return text;
}

}  // namespace

std::string reading_module(const std::string& scratch_folder)
{
    Table kinds{};
    Table worth{};
    for (int byte = 0; byte < 256; ++byte) {
        kinds[byte] = static_cast<int>(kind_of(byte));
        worth[byte] = turtle::kDigitWorth[static_cast<std::size_t>(byte)];
    }
    const int end = input_end(scratch_folder);
    const Table numbers = numbers_read(scratch_folder, kinds, end);
    // The editor reads a character that is not ASCII as any of its UTF-8
    // bytes, which are 0x80 and above: so long as they all read alike.
    for (int byte = 0x81; byte < 256; ++byte) {
        if (kinds[byte] != kinds[0x80] || worth[byte] != worth[0x80] || numbers[byte] != numbers[0x80]) {
            throw std::runtime_error("the bytes from 0x80 up no longer read alike");
        }
    }
    return "// @ts-check\n"
           "// Made at build time by web/generate/ from the core's own rules: the\n"
           "// normalization's byte classes, the reading's white space, word ends and\n"
           "// digit worths, and what running the core on a file of each byte shows\n"
           "// (the letters that select a command, the byte that ends the input). Not\n"
           "// to be edited: a change there makes it anew. Every table has an entry\n"
           "// for each byte; the bytes from 0x80 up all read alike.\n\n"
           "// What a byte is to the reading.\n"
           "export const KIND = Object.freeze({ word: "
        + std::to_string(static_cast<int>(ByteKind::word))
        + ", wordStart: " + std::to_string(static_cast<int>(ByteKind::word_start))
        + ", skipped: " + std::to_string(static_cast<int>(ByteKind::skipped))
        + ", punctuation: " + std::to_string(static_cast<int>(ByteKind::punctuation))
        + ", space: " + std::to_string(static_cast<int>(ByteKind::space)) + " });\n\n"
        + table("BYTE_KIND",
                "Each byte's KIND: a byte of a word; one that always starts a word (it ends\n"
                "// the one before); layout, dropped before the reading; punctuation, which\n"
                "// becomes white space; white space the reading sees as it is.",
                kinds)
        + "\n"
        + table("DIGIT_WORTH", "A byte's worth as a digit: 0-9, then a-z and A-Z as 10-35; 36 for the rest.",
                worth)
        + "\n"
        + table("NUMBERS_READ",
                "The numbers the command a word's first byte selects reads; 0 where it\n// selects none.",
                numbers)
        + "\n// The byte that ends a command, whose count is the most words a run reads.\nexport const "
          "COMMAND_END = "
        + hex(command_end())
        + ";\n\n// The byte that ends the input wherever it stands.\nexport const INPUT_END = " + hex(end)
        + ";\n";
}

}  // namespace zelva::web::generate
