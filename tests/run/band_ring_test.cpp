// The band ring's promise to the drawing threads: every band sees every line
// that may reach its rows exactly once, as it came and in the order the
// lines came, whichever thread draws it and however the ring holds it; a
// slot is not refilled while a band still reads it; a drawing failure
// reaches the producer and ends the serving threads.

#include "run/bands/internal/band_ring.h"

#include "turtle/wrapping.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace zelva::run {
namespace {

TEST(SplitRows, BandsCoverEveryRowOnce)
{
    for (const int count : {1, 2, 3, 7, 700, 701}) {
        const std::vector<RowBand> bands = split_rows(700, count);
        int next = 0;
        for (const RowBand& band : bands) {
            EXPECT_EQ(band.first_row, next);
            EXPECT_LE(band.first_row, band.last_row);
            next = band.last_row + 1;
        }
        EXPECT_EQ(next, 700) << count << " bands";
    }
}

// Each band notes the lines it was given.
class SeenLines {
public:
    explicit SeenLines(int bands) : seen_(static_cast<std::size_t>(bands)) {}

    BandRing::DrawTask task()
    {
        return [this](LineBatch batch, RowBand rows) {
            // One thread at a time per band, the ring handing it on: no lock here.
            std::vector<picture::PenLine>& band = seen_[static_cast<std::size_t>(rows.first_row)];
            band.insert(band.end(), batch.begin(), batch.end());
        };
    }
    const std::vector<picture::PenLine>& of(int band) const { return seen_[static_cast<std::size_t>(band)]; }

private:
    std::vector<std::vector<picture::PenLine>> seen_;
};

// Lines through every row from 0 to 70000, most of them going on from the
// end of the one before with the same pen, a step of less than 2^15 each
// way, as a turtle's are; every 7th starts elsewhere, every 5th goes 70000
// rows, every 11th changes the pen, and the coordinates cross the wrap of
// 32 bits: each way a ring may hold lines is met.
std::vector<picture::PenLine> lines_through_every_row(int count)
{
    std::vector<picture::PenLine> lines;
    Point at{2147483000, 0};
    Pen pen;
    for (int i = 0; i < count; ++i) {
        if (i % 7 == 3) at.y = 70000 - at.y;
        if (i % 11 == 5) pen.width = pen.width == 0 ? 3 : 0;
        const std::int32_t rows = i % 5 == 0 ? 70000 : 20000 + i % 3;
        const Point to{turtle::wrap_add(at.x, i % 2 == 0 ? 32767 : -500), at.y == 0 ? rows : 0};
        lines.push_back({at, to, pen});
        at = to;
    }
    return lines;
}

std::vector<RowBand> one_row_bands(int count)
{
    std::vector<RowBand> bands;
    for (int row = 0; row < count; ++row)
        bands.push_back({row, row});
    return bands;
}

TEST(BandRing, EveryBandSeesEveryLineInOrder)
{
    struct Case {
        int bands;
        int slots;
        std::size_t batch_lines;
        int threads;
        int lines;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 50},    {3, 1, 1, 2, 500}, {4, 2, 3, 1, 1000},
        {5, 8, 64, 3, 5000}, {2, 3, 7, 4, 99},  {6, 2, 5, 2, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::to_string(each.bands) + " bands, " + std::to_string(each.slots) + " slots of "
                     + std::to_string(each.batch_lines) + ", " + std::to_string(each.threads) + " threads");
        SeenLines seen(each.bands);
        BandRing ring(one_row_bands(each.bands), each.slots, each.batch_lines, seen.task());
        std::vector<std::thread> threads;
        for (int i = 0; i < each.threads; ++i)
            threads.emplace_back([&ring] { ring.serve(); });
        const std::vector<picture::PenLine> all = lines_through_every_row(each.lines);
        for (const picture::PenLine& line : all)
            ring.add(line);
        ring.finish();
        for (std::thread& thread : threads)
            thread.join();
        for (int band = 0; band < each.bands; ++band)
            EXPECT_EQ(seen.of(band), all) << "band " << band;
    }
}

TEST(BandRing, ABandIsGivenOnlyTheLinesThatMayReachItsRows)
{
    // Bands of rows 0-9, 10-19 and 20-29; line i lies in row 5 i, its pen
    // reaching width / 2 rows above and below it.
    const std::vector<RowBand> bands{{0, 9}, {10, 19}, {20, 29}};
    std::vector<std::vector<int>> seen(bands.size());
    BandRing ring(bands, 2, 3, [&seen](LineBatch batch, RowBand rows) {
        for (const picture::PenLine& line : batch)
            seen[static_cast<std::size_t>(rows.first_row / 10)].push_back(line.from.y / 5);
    });
    const std::int32_t widths[] = {0, 1, 0, 10, 0, 1};
    for (std::int32_t i = 0; i < 6; ++i)
        ring.add({{0, 5 * i}, {1, 5 * i}, {PenStyle::solid, widths[i], 0}});
    ring.finish();
    // Line 3, in row 15 with a pen 10 wide, reaches rows 10 to 20.
    EXPECT_EQ(seen[0], (std::vector<int>{0, 1}));
    EXPECT_EQ(seen[1], (std::vector<int>{2, 3}));
    EXPECT_EQ(seen[2], (std::vector<int>{3, 4, 5}));
}

TEST(BandRing, ADrawingFailureReachesTheProducerAndEndsTheThreads)
{
    for (const int threads_count : {0, 1, 3}) {
        SCOPED_TRACE(std::to_string(threads_count) + " threads");
        BandRing ring(one_row_bands(3), 2, 4, [](LineBatch batch, RowBand rows) {
            if (rows.first_row == 1 && batch.front().from.x == 8) throw std::runtime_error("cannot draw");
        });
        std::vector<std::thread> threads;
        for (int i = 0; i < threads_count; ++i)
            threads.emplace_back([&ring] { ring.serve(); });
        std::string caught;
        try {
            for (int i = 0; i < 1000; ++i)
                ring.add({{i, 0}, {i, 3}, {}});
            ring.finish();
        } catch (const std::runtime_error& error) {
            caught = error.what();
        }
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(caught, "cannot draw");
    }
}

}  // namespace
}  // namespace zelva::run
