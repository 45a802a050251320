#include "run/banded_picture.h"

#include "run/bands/internal/band_ring.h"
#include "run/bands/internal/line_recorder.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace zelva::run {
namespace {

// The drawing threads over a band ring, up to `count` of them, started one
// at a time as the drawing falls behind the producer: as many as keep up
// with it, however many it may have, and none for a run whose lines the
// producer's wait at the end draws at once. Whichever way the run ends,
// they are stopped and joined before the ring goes.
class DrawingThreads {
public:
    DrawingThreads(BandRing& ring, int count) : ring_(ring), count_(count)
    {
        ring.on_falling_behind([this] { add(); });
    }
    ~DrawingThreads() { join(); }

    // Starts one more, unless all are or the system refuses: the producer
    // draws whatever no other thread takes, so fewer only means slower.
    void add()
    {
        if (static_cast<int>(threads_.size()) >= count_ || refused_) return;
        try {
            threads_.emplace_back([this] { ring_.serve(); });
        } catch (const std::system_error&) {
            refused_ = true;
        }
    }

    DrawingThreads(const DrawingThreads&) = delete;
    DrawingThreads& operator=(const DrawingThreads&) = delete;

    void join()
    {
        ring_.on_falling_behind(nullptr);
        ring_.stop();
        for (std::thread& thread : threads_) {
            if (thread.joinable()) thread.join();
        }
    }

private:
    BandRing& ring_;
    const int count_;
    bool refused_ = false;
    std::vector<std::thread> threads_;
};

// Puts the work file in place on a thread of its own while the drawing
// starts: the rename can wait for the file system to allocate the whole
// file. Joined before the run ends, whichever way it ends.
class RenameBeside {
public:
    // Renames at once when no thread can be started.
    explicit RenameBeside(turtle::Run& run)
    {
        try {
            thread_ = std::thread([this, &run] { rename(run); });
        } catch (const std::system_error&) {
            rename(run);
        }
    }
    ~RenameBeside() { join(); }

    RenameBeside(const RenameBeside&) = delete;
    RenameBeside& operator=(const RenameBeside&) = delete;

    // Joins, and rethrows the rename's failure.
    void finish()
    {
        join();
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    void rename(turtle::Run& run)
    {
        try {
            run.put_work_file_in_place();
        } catch (...) {
            failure_ = std::current_exception();
        }
    }

    void join()
    {
        if (thread_.joinable()) thread_.join();
    }

    std::exception_ptr failure_;
    std::thread thread_;
};

int band_count(const BandSettings& settings)
{
    return settings.bands > 0 ? settings.bands : std::min(settings.threads, kMostBands);
}

}  // namespace

// The ring the lines go through, and the canvas that hands them to it.
struct BandedPicture::Bands {
    Bands(picture::Picture& picture, const BandSettings& settings)
        : ring(split_rows(picture::Picture::kHeight, band_count(settings)), settings.slots,
               settings.batch_lines,
               [&picture](LineBatch batch, RowBand rows) {
                   picture.draw_lines_in_rows(batch, rows.first_row, rows.last_row);
               }),
          recorder(picture, ring),
          count(band_count(settings))
    {}

    BandRing ring;
    LineRecorder recorder;
    int count;
};

BandedPicture::BandedPicture(picture::Picture& picture, const BandSettings& settings)
    : picture_(picture),
      threads_(settings.threads),
      bands_(std::make_unique<Bands>(picture, settings))
{}

BandedPicture::~BandedPicture() = default;

turtle::Canvas& BandedPicture::canvas()
{
    return bands_->recorder;
}

void BandedPicture::run_to_end(turtle::Run& run)
{
    // No more threads draw at once than there are bands, and this one draws
    // while it waits for them.
    DrawingThreads threads(bands_->ring, std::min(threads_, bands_->count) - 1);
    RenameBeside rename(run);
    try {
        run.run_to_end();
    } catch (...) {
        // On one thread, a failed rename would have ended the run before any
        // drawing, and the lines handed on come before the run's failure,
        // and so does a drawing failure among them: each is reported first.
        rename.finish();
        bands_->ring.finish();
        throw;
    }
    rename.finish();
    bands_->ring.finish();
    threads.join();
    bands_->recorder.hand_pen_to(picture_);
}

}  // namespace zelva::run
