// Throughput of a run's two parts, normalization and drawing, and what
// keeping the move map beside the picture costs. The drawing benchmarks read
// the command file named by ZELVA_WORKLOAD (the standard workload: bench/run.sh
// makes it).

#include "picture/move_map.h"
#include "picture/move_map_history.h"
#include "picture/picture.h"
#include "run/move_map_canvas.h"
#include "run/picture_canvas.h"
#include "turtle/forward_move.h"
#include "turtle/no_canvas.h"
#include "turtle/normalize.h"
#include "turtle/run.h"
#include "turtle/wrapping.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

using namespace zelva;

const std::filesystem::path kScratch = std::filesystem::temp_directory_path() / "zelva-bench";

std::string workload_path()
{
    const char* path = std::getenv("ZELVA_WORKLOAD");
    return path ? path : "w1m.txt";
}

std::string read_all(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 64 MB command file made of the workload's own lines, CR LF line ends.
std::string make_big_command_file()
{
    std::filesystem::create_directories(kScratch);
    const std::string path = (kScratch / "big.txt").string();
    if (std::filesystem::exists(path)) return path;
    std::string lines = read_all(workload_path());
    if (lines.empty()) lines = "f(123)r(95)\nc(12,200,7)\np(1)\n";
    std::string text;
    for (const char c : lines) {
        if (c == '\n') text += '\r';
        text += c;
    }
    std::ofstream out(path, std::ios::binary);
    for (std::size_t written = 0; written < (64u << 20); written += text.size())
        out << text;
    return path;
}

void BM_Normalize(benchmark::State& state)
{
    const std::string input = make_big_command_file();
    const std::string work = (kScratch / "data.txt").string();
    for (auto _ : state) {
        turtle::PendingWork written = turtle::normalize(input, work);
        written.put_in_place();
        benchmark::DoNotOptimize(written.command_count());
    }
    state.SetBytesProcessed(state.iterations()
                            * static_cast<std::int64_t>(std::filesystem::file_size(input)));
}
BENCHMARK(BM_Normalize)->Unit(benchmark::kMillisecond);

turtle::RunRequest workload_request()
{
    std::filesystem::create_directories(kScratch);
    turtle::RunRequest request;
    request.command_file = workload_path();
    request.work_file = (kScratch / "w.txt").string();
    request.move_limit = [] { return 1000000; };
    return request;
}

// A run's drawing alone on `canvas`, after `blank` before each: its
// normalization, as it starts, is left out of the time.
template <typename Blank>
void time_drawing(benchmark::State& state, turtle::Canvas& canvas, Blank blank)
{
    const turtle::RunRequest request = workload_request();
    std::int64_t moves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        blank();
        std::optional<turtle::Run> run(std::in_place, request, canvas);
        state.ResumeTiming();
        run->run_to_end();
        state.PauseTiming();
        moves += run->state().moves;
        run.reset();
        state.ResumeTiming();
    }
    state.counters["moves_per_s"]
        = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}

// On the real picture.
void BM_RunDrawing(benchmark::State& state)
{
    picture::Picture picture;
    run::PictureCanvas canvas(picture);
    time_drawing(state, canvas, [&] { picture.clear(); });
}
BENCHMARK(BM_RunDrawing)->Unit(benchmark::kMillisecond);

// On the real picture with the move map kept beside it.
void BM_RunDrawingWithMoveMap(benchmark::State& state)
{
    picture::Picture picture;
    run::PictureCanvas picture_canvas(picture);
    picture::MoveMap map;
    run::MoveMapCanvas canvas(map, picture_canvas, picture.pen(), picture.pen_position());
    time_drawing(state, canvas, [&] {
        picture.clear();
        map.clear();
        canvas.set_pen(picture.pen());
        canvas.set_moves_made(0);
    });
}
BENCHMARK(BM_RunDrawingWithMoveMap)->Unit(benchmark::kMillisecond);

// The move map alone, as it is made afresh by running the run again.
void BM_MoveMapAlone(benchmark::State& state)
{
    turtle::NoCanvas nothing;
    picture::MoveMap map;
    run::MoveMapCanvas canvas(map, nothing, kBlankedPen, {});
    time_drawing(state, canvas, [&] {
        map.clear();
        canvas.set_pen(kBlankedPen);
        canvas.set_moves_made(0);
    });
}
BENCHMARK(BM_MoveMapAlone)->Unit(benchmark::kMillisecond);

// The run alone, drawing nothing: what every canvas above adds to.
void BM_RunAlone(benchmark::State& state)
{
    turtle::NoCanvas nothing;
    time_drawing(state, nothing, [] {});
}
BENCHMARK(BM_RunAlone)->Unit(benchmark::kMillisecond);

// The move map kept every 131,072 moves, as the page's timeline keeps the
// snapshots of a million-move run (web/core/run_timeline.h): the time is a
// restore of the last kept move; the counters say what the kept moves take.
void BM_MoveMapRestore(benchmark::State& state)
{
    constexpr std::int32_t kInterval = 131072;
    picture::Picture picture;
    run::PictureCanvas picture_canvas(picture);
    picture::MoveMap map;
    run::MoveMapCanvas canvas(map, picture_canvas, picture.pen(), picture.pen_position());
    picture::MoveMapHistory history;
    turtle::Run run(workload_request(), canvas);
    history.keep(map, 0);
    for (bool ended = false; !ended;) {
        ended = run.run_moves(kInterval);
        if (run.state().moves % kInterval == 0) history.keep(map, run.state().moves);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(history.restore(map, run.state().moves));
    state.counters["kept"] = static_cast<double>(history.kept_count());
    state.counters["kept_MiB"] = static_cast<double>(history.bytes()) / (1 << 20);
}
BENCHMARK(BM_MoveMapRestore)->Unit(benchmark::kMillisecond);

// The forward move alone over the workload's kind of headings.
void BM_TrigonometricMove(benchmark::State& state)
{
    turtle::TurtlePoint at;
    std::int32_t heading = -90;
    for (auto _ : state) {
        // Wraps as the turtle's heading does; a plain += would overflow
        // after some 15 million moves.
        heading = turtle::wrap_add(heading, 137);
        at = turtle::forward_move(at, heading, 150);
        at.x %= 300;
        at.y %= 300;
        benchmark::DoNotOptimize(at);
    }
}
BENCHMARK(BM_TrigonometricMove);

// Headings that are multiples of 90 off the axes: every sum lies on an
// integer, so every move takes the correctly rounded cosine and sine.
void BM_TrigonometricMoveOnIntegers(benchmark::State& state)
{
    turtle::TurtlePoint at;
    std::int32_t heading = 270;
    for (auto _ : state) {
        heading = heading < 2000000000 ? heading + 90 : 360;
        at = turtle::forward_move(at, heading, 150);
        at.x %= 300;
        at.y %= 300;
        benchmark::DoNotOptimize(at);
    }
}
BENCHMARK(BM_TrigonometricMoveOnIntegers);

}  // namespace

BENCHMARK_MAIN();
