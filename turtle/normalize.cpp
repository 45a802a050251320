#include "turtle/normalize.h"

#include "base/replacing_file.h"
#include "base/unnamed_file.h"
#include "turtle/internal/byte_classes.h"
#include "turtle/internal/input_file.h"
#include "turtle/text_source.h"

#include <array>
#include <cstring>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace zelva::turtle {

namespace {

// Each input byte becomes the first `length` bytes of pair = {first, '\n'};
// writing both every time, in one two-byte store, keeps the copy loop free of
// branches and at one store a byte.
struct Translation {
    std::array<std::array<unsigned char, 2>, 256> pair{};
    std::array<unsigned char, 256> length{};
};

// The bytes a command-file byte becomes, as `length` and the pair it starts.
constexpr std::pair<std::array<unsigned char, 2>, unsigned char> translation_of(unsigned char byte)
{
    switch (byte_class(byte)) {
    case ByteClass::kept: return {{byte, '\n'}, 1};
    case ByteClass::dropped: return {{byte, '\n'}, 0};
    case ByteClass::blank: return {{' ', '\n'}, 1};
    case ByteClass::line_end: return {{'\r', '\n'}, 2};
    }
    return {};
}

constexpr Translation make_translation()
{
    Translation t;
    for (int byte = 0; byte < 256; ++byte) {
        std::tie(t.pair[byte], t.length[byte]) = translation_of(static_cast<unsigned char>(byte));
    }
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
        std::memcpy(out + written, kTranslation.pair[byte].data(), 2);
        written += kTranslation.length[byte];
        // A line end, the only two-byte translation, ends a command.
        closers += kTranslation.length[byte] >> 1;
    }
    count += closers;
    return written;
}

// Copies the whole input through the translation table into `output`, a
// ReplacingFile or an UnnamedFile; returns the command count.
template <typename Output>
std::int32_t copy_translated(TextSource& source, Output& output)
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

PendingWork::PendingWork(std::int32_t command_count, std::string work_file, FilePtr written,
                         std::unique_ptr<ReplacingFile> output)
    : command_count_(command_count),
      work_file_(std::move(work_file)),
      written_(std::move(written)),
      output_(std::move(output))
{}

PendingWork::PendingWork(PendingWork&&) noexcept = default;
PendingWork& PendingWork::operator=(PendingWork&&) noexcept = default;
PendingWork::~PendingWork() = default;

void PendingWork::put_in_place()
{
    if (!output_) return;
    with_file_errors(WrittenFile::work_file, work_file_, [this] { output_->put_in_place(); });
    output_.reset();
}

FilePtr PendingWork::take_text_file()
{
    if (written_) return std::move(written_);
    if (command_count_ <= 0) return nullptr;
    return open_for_reading(work_file_);
}

namespace {

PendingWork normalize_to_named_file(TextSource& source, const std::string& work_file)
{
    return with_file_errors(WrittenFile::work_file, work_file, [&] {
        auto output = std::make_unique<ReplacingFile>(work_file);
        const std::int32_t count = copy_translated(source, *output);
        FilePtr written = output->close_and_read_back();
        return PendingWork(count, work_file, std::move(written), std::move(output));
    });
}

PendingWork normalize_to_unnamed_file(TextSource& source)
{
    const std::string folder = temporary_folder();
    return with_file_errors(WrittenFile::temporary_work_file, folder, [&] {
        UnnamedFile output(folder);
        const std::int32_t count = copy_translated(source, output);
        return PendingWork(count, std::string(), output.read_back(), nullptr);
    });
}

}  // namespace

PendingWork normalize(const std::string& command_file, const std::optional<std::string>& work_file)
{
    const FilePtr input = open_for_reading(command_file);
    TextSource source(input.get());
    if (!work_file) return normalize_to_unnamed_file(source);
    return normalize_to_named_file(source, *work_file);
}

}  // namespace zelva::turtle
