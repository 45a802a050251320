#include "turtle/normalize.h"

#include "base/replacing_file.h"
#include "base/unnamed_file.h"
#include "turtle/internal/byte_classes.h"
#include "turtle/internal/input_file.h"
#include "turtle/internal/side_by_side.h"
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
// Side by side, a window of 32 slices of 16 KiB at a time: enough slices
// for the threads to share, few enough windows that waking them is paid
// back, and two windows with their translations take about 2 MiB.
constexpr std::size_t kSideBySideSlice = 1 << 14;
constexpr std::size_t kWindowSlices = 32;

// Translates `in` into `out`, which has room for twice its length; returns
// the bytes written and adds the ")" seen to `count`.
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

// The length of `in`'s translation.
std::size_t translated_length(std::span<const unsigned char> in)
{
    std::size_t length = 0;
    for (const unsigned char byte : in)
        length += kTranslation.length[byte];
    return length;
}

// Translates `in` into exactly translated_length(in) bytes at `out`, where
// the next slice's translation may be going on meanwhile: translate()'s
// two-byte stores reach one byte past what they write, so the bytes of a
// tail at least two bytes long in translation are stored one by one.
std::uint32_t translate_in_place(std::span<const unsigned char> in, unsigned char* out)
{
    std::size_t tail = in.size();
    for (std::size_t tail_length = 0; tail > 0 && tail_length < 2;)
        tail_length += kTranslation.length[in[--tail]];
    std::uint32_t count = 0;
    std::size_t written = translate(in.first(tail), out, count);
    for (const unsigned char byte : in.subspan(tail)) {
        std::memcpy(out + written, kTranslation.pair[byte].data(), kTranslation.length[byte]);
        written += kTranslation.length[byte];
        count += kTranslation.length[byte] >> 1;
    }
    return count;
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

// Fills `window` from `source` as far as it goes; returns the bytes put there.
std::size_t fill(TextSource& source, std::vector<unsigned char>& window)
{
    std::size_t filled = 0;
    while (filled < window.size()) {
        const auto bytes = source.available();
        if (bytes.empty()) break;
        const std::size_t step = std::min(bytes.size(), window.size() - filled);
        std::memcpy(window.data() + filled, bytes.data(), step);
        source.consume(step);
        filled += step;
    }
    return filled;
}

// A window of the command file and its translation.
struct Window {
    Window() : in(kWindowSlices * kSideBySideSlice), place(kWindowSlices + 1), closers(kWindowSlices) {}

    std::size_t slices() const { return (filled + kSideBySideSlice - 1) / kSideBySideSlice; }
    std::span<const unsigned char> slice(std::size_t i) const
    {
        const std::size_t from = i * kSideBySideSlice;
        return std::span<const unsigned char>(in).subspan(from, std::min(kSideBySideSlice, filled - from));
    }

    std::vector<unsigned char> in;
    std::size_t filled = 0;
    std::vector<unsigned char> out;
    std::vector<std::size_t> place;  // where each slice's translation begins in `out`
    std::vector<std::uint32_t> closers;  // the ")" in each slice
};

// copy_translated a window at a time, its slices side by side: each
// slice's translation is counted, then placed in the window's output. The
// counting goes on beside the writing of the window before and the reading
// of the window after, each one piece of the same run: the file is written
// and read in order, one window at a time.
template <typename Output>
std::int32_t copy_translated(TextSource& source, Output& output, SideBySide& team)
{
    std::array<Window, 2> windows;
    Window* current = &windows[0];
    Window* next = &windows[1];
    const Window* unwritten = nullptr;
    std::uint32_t count = 0;
    current->filled = fill(source, current->in);
    // All of the input in one window: no thread would pay for its start.
    if (current->filled < current->in.size()) {
        current->out.resize(2 * current->filled);
        const std::span<const unsigned char> all(current->in.data(), current->filled);
        output.write(current->out.data(), translate(all, current->out.data(), count));
        return static_cast<std::int32_t>(count);
    }
    while (current->filled > 0) {
        const std::size_t slices = current->slices();
        team.run(slices + 2, [&](std::size_t i) {
            if (i < slices) {
                current->place[i + 1] = translated_length(current->slice(i));
            } else if (i == slices) {
                if (unwritten) output.write(unwritten->out.data(), unwritten->out.size());
            } else {
                next->filled = fill(source, next->in);
            }
        });
        for (std::size_t i = 0; i < slices; ++i)
            current->place[i + 1] += current->place[i];
        current->out.resize(current->place[slices]);
        team.run(slices, [&](std::size_t i) {
            current->closers[i]
                = translate_in_place(current->slice(i), current->out.data() + current->place[i]);
        });
        for (std::size_t i = 0; i < slices; ++i)
            count += current->closers[i];
        unwritten = current;
        std::swap(current, next);
    }
    if (unwritten) output.write(unwritten->out.data(), unwritten->out.size());
    return static_cast<std::int32_t>(count);
}

template <typename Output>
std::int32_t copy_translated(TextSource& source, Output& output, SideBySide* team)
{
    if (team && team->threads() > 1) return copy_translated(source, output, *team);
    return copy_translated(source, output);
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

PendingWork normalize_to_named_file(TextSource& source, const std::string& work_file, SideBySide* team)
{
    return with_file_errors(WrittenFile::work_file, work_file, [&] {
        auto output = std::make_unique<ReplacingFile>(work_file);
        const std::int32_t count = copy_translated(source, *output, team);
        FilePtr written = output->close_and_read_back();
        return PendingWork(count, work_file, std::move(written), std::move(output));
    });
}

PendingWork normalize_to_unnamed_file(TextSource& source, SideBySide* team)
{
    const std::string folder = temporary_folder();
    return with_file_errors(WrittenFile::temporary_work_file, folder, [&] {
        UnnamedFile output(folder);
        const std::int32_t count = copy_translated(source, output, team);
        return PendingWork(count, std::string(), output.read_back(), nullptr);
    });
}

}  // namespace

PendingWork normalize(const std::string& command_file, const std::optional<std::string>& work_file,
                      SideBySide* team)
{
    const FilePtr input = open_for_reading(command_file);
    TextSource source(input.get());
    if (!work_file) return normalize_to_unnamed_file(source, team);
    return normalize_to_named_file(source, *work_file, team);
}

}  // namespace zelva::turtle
