// The band ring's promise to the drawing threads: every band sees every line
// exactly once, in the order the lines came, whichever thread draws it; a
// slot is not refilled while a band still reads it; a drawing failure
// reaches the producer and ends the serving threads.

#include "run/bands/internal/band_ring.h"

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

// Line i carries i in from.x; each band notes what it was given.
class SeenLines {
public:
    explicit SeenLines(int bands) : seen_(static_cast<std::size_t>(bands)) {}

    BandRing::DrawTask task()
    {
        return [this](LineBatch batch, RowBand rows) {
            // One thread at a time per band, the ring handing it on: no lock here.
            std::vector<int>& band = seen_[static_cast<std::size_t>(rows.first_row)];
            for (const picture::PenLine& line : batch)
                band.push_back(line.from.x);
        };
    }
    const std::vector<int>& of(int band) const { return seen_[static_cast<std::size_t>(band)]; }

private:
    std::vector<std::vector<int>> seen_;
};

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
        for (int i = 0; i < each.lines; ++i)
            ring.add({{i, 0}, {i, 1}, {}});
        ring.finish();
        for (std::thread& thread : threads)
            thread.join();
        std::vector<int> all(static_cast<std::size_t>(each.lines));
        for (int i = 0; i < each.lines; ++i)
            all[static_cast<std::size_t>(i)] = i;
        for (int band = 0; band < each.bands; ++band)
            EXPECT_EQ(seen.of(band), all) << "band " << band;
    }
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
                ring.add({{i, 0}, {i, 1}, {}});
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
