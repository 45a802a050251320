#include "render/png_encoder.h"

#include <png.h>

#include <cstddef>

namespace zelva::render {
namespace {

constexpr int kBitDepth = 8;
constexpr std::size_t kBytesPerPixel = 3;

// Red, green, blue for every word, in the words' order.
std::vector<unsigned char> rgb_bytes(std::span<const std::uint32_t> pixels)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(pixels.size() * kBytesPerPixel);
    for (const std::uint32_t word : pixels) {
        bytes.push_back(static_cast<unsigned char>(word >> 16));
        bytes.push_back(static_cast<unsigned char>(word >> 8));
        bytes.push_back(static_cast<unsigned char>(word));
    }
    return bytes;
}

std::vector<png_bytep> row_starts(std::vector<unsigned char>& rgb, int width, int height)
{
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    const std::size_t row_size = static_cast<std::size_t>(width) * kBytesPerPixel;
    for (std::size_t row = 0; row < rows.size(); ++row)
        rows[row] = rgb.data() + row * row_size;
    return rows;
}

// Where libpng's output goes.
struct MemorySink {
    std::vector<unsigned char>& bytes;
};

// Runs inside libpng's C frames, which no C++ exception may cross: a failure
// is caught here and handed to png_error once no handler is active any more.
void append_to_sink(png_structp png, png_bytep data, std::size_t size)
{
    auto* sink = static_cast<MemorySink*>(png_get_io_ptr(png));
    bool appended = false;
    try {
        sink->bytes.insert(sink->bytes.end(), data, data + size);
        appended = true;
    } catch (...) {}
    if (!appended) png_error(png, "out of memory");
}

void flush_nothing(png_structp)
{}

// libpng's default prints the message; the caller reports failure itself.
[[noreturn]] void jump_back(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ignore_warning(png_structp, png_const_charp)
{}

// libpng's state for one file, given back however encoding ends.
class PngWriteState {
public:
    PngWriteState()
        : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, jump_back, ignore_warning)),
          info_(png_ ? png_create_info_struct(png_) : nullptr)
    {}
    ~PngWriteState() { png_destroy_write_struct(&png_, &info_); }
    PngWriteState(const PngWriteState&) = delete;
    PngWriteState& operator=(const PngWriteState&) = delete;

    bool ready() const { return png_ && info_; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

// Every libpng call that may end in its longjmp happens here, in a frame
// with nothing to destroy, so the jump skips no destructor. True when the
// whole file went to the sink.
bool write_png(png_structp png, png_infop info, MemorySink* sink, png_bytepp rows, png_uint_32 width,
               png_uint_32 height)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, sink, append_to_sink, flush_nothing);
    png_set_IHDR(png, info, width, height, kBitDepth, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::optional<std::vector<unsigned char>> encode_png(std::span<const std::uint32_t> pixels, int width,
                                                     int height)
{
    std::vector<unsigned char> rgb = rgb_bytes(pixels);
    std::vector<png_bytep> rows = row_starts(rgb, width, height);
    std::vector<unsigned char> bytes;
    MemorySink sink{bytes};
    PngWriteState state;
    if (!state.ready()) return std::nullopt;
    if (!write_png(state.png(), state.info(), &sink, rows.data(), static_cast<png_uint_32>(width),
                   static_cast<png_uint_32>(height)))
        return std::nullopt;
    return bytes;
}

}  // namespace zelva::render
