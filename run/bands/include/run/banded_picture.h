#pragma once
// A picture drawn in bands by several threads: this thread moves the turtle
// of a run on canvas(), which hands each line on; the picture's rows are cut
// into bands, and each band draws every line's part in it, in the order the
// lines came. Every pixel so sees its lines in order, and the picture, the
// work file and the run's end are those of the run drawn on one thread, byte
// for byte. The drawing threads start one at a time, as the drawing falls
// behind the run, up to the count. The run's own threads, which normalize
// and read ahead (RunRequest::threads), are the request's to give.
//
//     BandedPicture banded(picture, {.threads = 4});
//     request.rename_work_file_later = true;
//     request.threads = 4;
//     turtle::Run run(request, banded.canvas());
//     banded.run_to_end(run);
//
// The picture gets no repaint request (its line_to is never called) and
// must not be looked at until run_to_end() has returned: other threads draw
// into it meanwhile. The window, which repaints and may be cleared between
// two moves, draws on one thread.

#include "picture/picture.h"
#include "turtle/canvas.h"
#include "turtle/run.h"

#include <cstddef>
#include <memory>

namespace zelva::run {

// More bands than this cost the drawing more than they give it: every band
// goes through every line, and the run's own thread is the bound well
// before (bench/threads.sh: the standard workload takes as long on 6
// threads as on 8).
constexpr int kMostBands = 8;

struct BandSettings {
    int threads = 2;  // this one included; at least 2
    int bands = 0;  // 0: one for each thread, up to kMostBands
    int slots = 8;  // batches in the ring
    std::size_t batch_lines = 4096;
};

class BandedPicture {
public:
    // Starts no thread yet; `picture` must outlive this.
    explicit BandedPicture(picture::Picture& picture, const BandSettings& settings = {});
    ~BandedPicture();
    BandedPicture(const BandedPicture&) = delete;
    BandedPicture& operator=(const BandedPicture&) = delete;

    // The canvas the run must draw on: it keeps the pen as the picture
    // would, and hands the lines on to the bands.
    turtle::Canvas& canvas();

    // Runs `run` to its end on this thread while the others draw its lines,
    // and leaves the picture's pen and pen position as the run left them;
    // once only.
    // Throws what the run would throw on one thread; no thread outlives the
    // call. For a run whose request has rename_work_file_later, the work
    // file is renamed into place on a thread of its own while the drawing
    // starts; when that fails, some lines may have been drawn, where the run
    // on one thread would have drawn none.
    void run_to_end(turtle::Run& run);

private:
    struct Bands;
    picture::Picture& picture_;
    int threads_;
    std::unique_ptr<Bands> bands_;
};

}  // namespace zelva::run
