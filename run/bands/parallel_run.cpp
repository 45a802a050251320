#include "run/parallel_run.h"

#include "run/bands/internal/band_ring.h"
#include "run/bands/internal/line_recorder.h"
#include "turtle/normalize.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace zelva::run {
namespace {

// The drawing threads over a band ring; whichever way the run ends, they are
// stopped and joined before the ring goes.
class DrawingThreads {
public:
    // Starts as many of `count` as the system allows: the producer draws
    // whatever no other thread takes, so fewer only means slower.
    DrawingThreads(BandRing& ring, int count) : ring_(ring)
    {
        try {
            for (int i = 0; i < count; ++i)
                threads_.emplace_back([&ring] { ring.serve(); });
        } catch (const std::system_error&) {}
    }
    ~DrawingThreads() { join(); }

    DrawingThreads(const DrawingThreads&) = delete;
    DrawingThreads& operator=(const DrawingThreads&) = delete;

    void join()
    {
        ring_.stop();
        for (std::thread& thread : threads_) {
            if (thread.joinable()) thread.join();
        }
    }

private:
    BandRing& ring_;
    std::vector<std::thread> threads_;
};

// Puts the work file in place on a thread of its own while the drawing
// starts: the rename can wait for the file system to allocate the whole
// file. Joined before the run ends, whichever way it ends.
class RenameBeside {
public:
    // Renames at once when no thread can be started.
    explicit RenameBeside(turtle::PendingWork& pending)
    {
        try {
            thread_ = std::thread([this, &pending] { rename(pending); });
        } catch (const std::system_error&) {
            rename(pending);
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
    void rename(turtle::PendingWork& pending)
    {
        try {
            pending.put_in_place();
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

}  // namespace

int default_thread_count()
{
    const int reported = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(reported, 1, kMaxDefaultThreads);
}

turtle::RunSummary parallel_drawing_run(const RunRequest& request, picture::Picture& picture,
                                        const ParallelSettings& settings)
{
    // Writing the work file fails before any thread starts.
    turtle::PendingWork pending = normalize_request(request);

    const int bands = settings.bands > 0 ? settings.bands : settings.threads;
    BandRing ring(split_rows(picture::Picture::kHeight, bands), settings.slots, settings.batch_lines,
                  [&picture](LineBatch batch, RowBand rows) {
                      picture.draw_lines_in_rows(batch, rows.first_row, rows.last_row);
                  });
    LineRecorder recorder(picture, ring);
    DrawingThreads threads(ring, settings.threads - 1);
    RenameBeside rename(pending);
    turtle::RunSummary end;
    try {
        turtle::SteppedPass pass(pending.take_work(), recorder, pass_settings(request));
        pass.run_to_end();
        end = pass.summary();
    } catch (...) {
        // On one thread, a failed rename would have ended the run before any
        // drawing, and the lines handed on come before the pass's failure,
        // and so does a drawing failure among them: each is reported first.
        rename.finish();
        ring.finish();
        throw;
    }
    rename.finish();
    ring.finish();
    threads.join();
    recorder.hand_pen_to(picture);
    return end;
}

}  // namespace zelva::run
