#include "run/parallel_run.h"

#include "band_ring.h"
#include "line_recorder.h"
#include "turtle/normalize.h"

#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

namespace zelva::run {
namespace {

// The drawing threads over a band ring; whichever way the run ends, they are
// stopped and joined before the ring goes.
class DrawingThreads {
public:
    DrawingThreads(BandRing& ring, int count) : ring_(ring)
    {
        try {
            for (int i = 0; i < count; ++i) threads_.emplace_back([&ring] { ring.serve(); });
        } catch (...) {
            join();
            throw;
        }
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

}  // namespace

int default_thread_count()
{
    const int reported = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(reported, 1, kMaxDefaultThreads);
}

turtle::RunSummary parallel_drawing_run(const RunRequest& request, picture::Picture& picture,
                                        const ParallelSettings& settings)
{
    // Normalization fails before any thread starts.
    turtle::NormalizedWork work = turtle::normalize_for_drawing(request.command_file, request.work_file);

    const int bands = settings.bands > 0 ? settings.bands : settings.threads;
    BandRing ring(split_rows(picture::Picture::kHeight, bands), settings.slots, settings.batch_lines,
                  [&picture](LineBatch batch, RowBand rows) {
                      picture.draw_lines_in_rows(batch, rows.first_row, rows.last_row);
                  });
    LineRecorder recorder(picture, ring);
    DrawingThreads threads(ring, settings.threads - 1);
    turtle::RunSummary end;
    try {
        end = turtle::draw_pass(std::move(work), recorder, request.move_limit, request.message_hook);
    } catch (...) {
        // The lines handed on came before the failure: drawn alone, the
        // picture would have them. A drawing failure among them came first
        // and is the one to report.
        ring.finish();
        throw;
    }
    ring.finish();
    threads.join();
    recorder.hand_pen_to(picture);
    return end;
}

}  // namespace zelva::run
