#include "turtle/normalize.h"

#include "base/file_error.h"
#include "base/replacing_file.h"
#include "input_file.h"
#include "turtle/text_source.h"

#include <array>
#include <vector>

namespace zelva::turtle {

namespace {

// Each input byte becomes the first `length` bytes of {first, '\n'}; writing
// both every time keeps the copy loop free of branches.
struct Translation {
    std::array<unsigned char, 256> first{};
    std::array<unsigned char, 256> length{};
};

constexpr Translation make_translation()
{
    Translation t;
    for (int byte = 0; byte < 256; ++byte) {
        t.first[byte] = static_cast<unsigned char>(byte);
        t.length[byte] = 1;
    }
    t.length[' '] = t.length['\t'] = t.length['\n'] = 0;
    t.first['('] = t.first[','] = ' ';
    t.first[')'] = '\r';
    t.length[')'] = 2;
    return t;
}

constexpr Translation kTranslation = make_translation();
constexpr std::size_t kSlice = 1 << 15;

// Translates one slice into `out`, which has room for twice its length;
// returns the bytes written and adds the ")" seen to `count`.
std::size_t translate(std::span<const unsigned char> in, unsigned char* out, std::uint32_t& count)
{
    std::size_t written = 0;
    std::uint32_t closers = 0;
    for (const unsigned char byte : in) {
        out[written] = kTranslation.first[byte];
        out[written + 1] = '\n';
        written += kTranslation.length[byte];
        closers += byte == ')';
    }
    count += closers;
    return written;
}

// Copies the whole input through the translation table into `output`;
// returns the command count.
std::int32_t copy_translated(TextSource& source, ReplacingFile& output)
{
    // The count is a 32-bit counter: it wraps like one.
    std::uint32_t count = 0;
    std::vector<unsigned char> out(2 * kSlice);
    for (auto bytes = source.available(); !bytes.empty(); bytes = source.available()) {
        const auto slice = bytes.first(std::min(bytes.size(), kSlice));
        output.write(out.data(), translate(slice, out.data(), count));
        source.consume(slice.size());
    }
    return static_cast<std::int32_t>(count);
}

}  // namespace

NormalizedWork normalize_for_drawing(const std::string& command_file, const std::string& work_file)
{
    const FilePtr input = open_for_reading(command_file);
    TextSource source(input.get());
    try {
        ReplacingFile output(work_file);
        const std::int32_t count = copy_translated(source, output);
        return {count, work_file, output.commit_and_read_back()};
    } catch (const CannotCreate& failure) {
        throw cannot_create(work_file, failure.code().value());
    } catch (const CannotWrite& failure) {
        throw cannot_write(work_file, failure.code().value());
    }
}

std::int32_t normalize(const std::string& command_file, const std::string& work_file)
{
    return normalize_for_drawing(command_file, work_file).command_count;
}

}  // namespace zelva::turtle
