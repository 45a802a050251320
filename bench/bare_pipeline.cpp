// bare_pipeline COMMAND_FILE PICTURE: the least a renderer of the standard
// workload has to do, as a yardstick for zelva-render: read the file, split
// it into commands, move with double-precision cos/sin, draw one-pixel lines
// with a plain integer loop into a 700 x 700 buffer, write a 32-bit BMP.
// No text rules, no exact rounding, no clipping beyond a bounds check.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSize = 700;

struct Canvas {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kSize * kSize, 0xFFFFFFFF);
    std::uint32_t color = 0;
    bool solid = false;

    // Integer error-stepping line that leaves out its end pixel, so a zero-length line draws
    // nothing. With the pen up it returns at once, while the caller still moves the position.
    void line(int x0, int y0, int x1, int y1)
    {
        if (!solid) return;
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        // dy is kept negative, so one error term serves both axes. From (0, 0) to (3, 1) it starts
        // at 3 - 1 = 2, and the loop sets (0, 0), (1, 0) and (2, 1).
        int error = dx + dy;
        while (x0 != x1 || y0 != y1) {
            if (x0 >= 0 && x0 < kSize && y0 >= 0 && y0 < kSize) pixels[y0 * kSize + x0] = color;
            // Taken once, before either step changes error, so both tests judge the same value and
            // a diagonal step can pass both.
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x0 += sx;
            }
            if (twice <= dx) {
                error += dx;
                y0 += sy;
            }
        }
    }
};

std::vector<char> read_file(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file) std::exit(1);
    std::vector<char> data;
    char chunk[1 << 16];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        data.insert(data.end(), chunk, chunk + got);
    std::fclose(file);
    return data;
}

void write_bmp(const Canvas& canvas, const char* path)
{
    unsigned char header[54] = {'B', 'M'};
    // Stores v lowest byte first, the order BMP fields need, whatever the host's own byte order.
    const auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            header[at + i] = v >> (8 * i);
    };
    put32(2, 54 + kSize * kSize * 4);
    put32(10, 54);
    put32(14, 40);
    put32(18, kSize);
    put32(22, kSize);
    header[26] = 1;
    header[28] = 32;
    put32(34, kSize * kSize * 4);
    std::FILE* file = std::fopen(path, "wb");
    if (!file) std::exit(1);
    std::fwrite(header, 1, sizeof header, file);
    // A positive height in the header means bottom row first, so the rows go out in reverse.
    for (int y = kSize - 1; y >= 0; --y)
        std::fwrite(&canvas.pixels[y * kSize], 4, kSize, file);
    std::fclose(file);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    const std::vector<char> text = read_file(argv[1]);
    Canvas canvas;
    int x = 0, y = 0, heading = -90;
    char command = 0;
    int numbers[3] = {0, 0, 0};
    int count = 0;
    const auto run = [&] {
        switch (command) {
        case 'l': heading -= numbers[0]; break;
        case 'r': heading += numbers[0]; break;
        case 'p': canvas.solid = numbers[0] > 0; break;
        // Packs alpha, red, green, blue from the top byte down: c(12,200,7) gives 0xFF0CC807.
        case 'c': canvas.color = 0xFF000000u | numbers[0] << 16 | numbers[1] << 8 | numbers[2]; break;
        case 'f': {
            const double angle = heading * (M_PI / 180.0);
            // The cast cuts the offset towards zero before it is added, so the position stays
            // whole. At heading -90, f(100) from the start gives (0, -100), which is up, as y
            // grows downwards.
            const int nx = x + static_cast<int>(std::cos(angle) * numbers[0]);
            const int ny = y + static_cast<int>(std::sin(angle) * numbers[0]);
            // Positions are relative to the picture's centre; 350 shifts them to pixel indices
            // only for drawing.
            canvas.line(x + 350, y + 350, nx + 350, ny + 350);
            x = nx;
            y = ny;
            break;
        }
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= 'a' && c <= 'z') {
            command = c;
            count = 0;
        } else if (c >= '0' && c <= '9') {
            int value = 0;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9')
                value = value * 10 + (text[i++] - '0');
            // The digit loop stops one past the number; without this step back, the outer ++i
            // would skip the ')' that runs the command.
            --i;
            if (count < 3) numbers[count++] = value;
        } else if (c == ')') {
            run();
        }
    }
    write_bmp(canvas, argv[2]);
    return 0;
}
