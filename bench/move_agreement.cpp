// move_agreement: compares the trigonometric move with the x87 computation
// it replaces (80-bit long double, the C library's cosl and sinl), which is
// kept here as the reference and nowhere in the drawing path. x86-64 only.
//
// Every coordinate either agrees, or differs in an allowed way: the x87
// computation redone with our correctly rounded cosine or sine agrees with
// ours, and the library's cosine or sine is one unit in the last place away
// from the correctly rounded one, so the truncation hinged on that last bit.
// Anything else is not allowed.
//
// Usage: move_agreement [RANDOM_MOVES]
//   RANDOM_MOVES random (heading, length, x, y), default 100000000, split
//   over the cores; then every heading in [-10^6, 10^6] with lengths 1, 100,
//   2^20 and 2^31 - 1 from (0, 0) and from (-7, 13). The facts about all
//   2^32 headings are heading_census's.

#include "turtle/forward_move.h"

#include "exact/cosine_sine.h"
#include "exact/extended.h"
#include "exact/heading_angle.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

static_assert(std::numeric_limits<long double>::digits == 64, "the reference needs the x87 80-bit format");

namespace {

using namespace zelva::exact;
using namespace zelva::turtle;

long double factor_x87()
{
    constexpr unsigned char kBytes[10] = {0xAF, 0xC8, 0xE9, 0x94, 0x12, 0x35, 0xFA, 0x8E, 0xF9, 0x3F};
    long double factor = 0;
    std::memcpy(&factor, kBytes, sizeof kBytes);
    return factor;
}

const long double kFactor = factor_x87();

long double to_x87(const Extended& value)
{
    const long double size = std::ldexp(static_cast<long double>(value.significand), value.exponent);
    return value.negative ? -size : size;
}

std::int32_t x87_coordinate(std::int32_t coordinate, std::int32_t n, long double ratio)
{
    const long double step = static_cast<long double>(n) * ratio;
    const long double sum = step + static_cast<long double>(coordinate);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(sum)));
}

bool is_axis(std::int32_t heading)
{
    switch (heading) {
    case 0:
    case 90:
    case 180:
    case 270:
    case -90:
    case -180:
    case -270: return true;
    default: return false;
    }
}

// One unit in the last place apart (or equal), for nonzero x87 values.
bool within_one_ulp(long double a, long double b)
{
    if (a == b) return true;
    return std::nextafter(a, b) == b;
}

struct Tally {
    std::uint64_t moves = 0;
    std::uint64_t agree = 0;
    std::uint64_t allowed = 0;
    std::uint64_t not_allowed = 0;
    std::uint64_t angle_mismatches = 0;
    std::vector<std::string> examples;

    void merge(const Tally& other)
    {
        moves += other.moves;
        agree += other.agree;
        allowed += other.allowed;
        not_allowed += other.not_allowed;
        angle_mismatches += other.angle_mismatches;
        for (const auto& e : other.examples) {
            if (examples.size() < 12) examples.push_back(e);
        }
    }
};

void note(Tally& tally, const char* kind, std::int32_t heading, std::int32_t n, TurtlePoint from,
          TurtlePoint ours, TurtlePoint x87)
{
    if (tally.examples.size() >= 12) return;
    char line[200];
    std::snprintf(line, sizeof line, "%s: heading %d n %d from (%d, %d): ours (%d, %d), x87 (%d, %d)", kind,
                  heading, n, from.x, from.y, ours.x, ours.y, x87.x, x87.y);
    tally.examples.emplace_back(line);
}

void compare(Tally& tally, TurtlePoint from, std::int32_t heading, std::int32_t n)
{
    ++tally.moves;
    const TurtlePoint ours = forward_move(from, heading, n);
    if (is_axis(heading)) {
        ++tally.agree;  // the same exact additions in both
        return;
    }
    const double angle = static_cast<double>(static_cast<long double>(heading) * kFactor);
    if (heading_angle(heading) != angle) ++tally.angle_mismatches;
    const long double library_cosine = std::cos(static_cast<long double>(angle));
    const long double library_sine = std::sin(static_cast<long double>(angle));
    const TurtlePoint x87{x87_coordinate(from.x, n, library_cosine), x87_coordinate(from.y, n, library_sine)};
    if (ours == x87) {
        ++tally.agree;
        return;
    }
    const CosineSine exact = cosine_sine(angle);
    const long double cosine = to_x87(exact.cosine);
    const long double sine = to_x87(exact.sine);
    const bool x_allowed = ours.x == x87.x
        || (ours.x == x87_coordinate(from.x, n, cosine) && within_one_ulp(cosine, library_cosine));
    const bool y_allowed = ours.y == x87.y
        || (ours.y == x87_coordinate(from.y, n, sine) && within_one_ulp(sine, library_sine));
    if (x_allowed && y_allowed) {
        ++tally.allowed;
        note(tally, "allowed", heading, n, from, ours, x87);
    } else {
        ++tally.not_allowed;
        note(tally, "NOT ALLOWED", heading, n, from, ours, x87);
    }
}

void random_moves(Tally& tally, std::uint64_t count, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<std::int32_t> any;
    std::uniform_int_distribution<std::int32_t> small(-1000, 1000);
    std::uniform_int_distribution<int> kind(0, 9);
    constexpr std::array<std::int32_t, 8> kLengths{1, -1, 100, 1 << 20, INT32_MAX, INT32_MIN, 7, -300};
    for (std::uint64_t i = 0; i < count; ++i) {
        // Headings: any 32-bit value, small ones, multiples of 90 (the
        // trigonometric move's near-integer sums), multiples of 45.
        const int k = kind(random);
        std::int32_t heading = k < 4 ? any(random)
            : k < 7                  ? small(random) * 4
            : k < 9                  ? any(random) / 90 * 90
                                     : any(random) / 45 * 45;
        // Lengths: any, small, or one of the ends and round values.
        const int l = kind(random);
        const std::int32_t n = l < 3 ? any(random)
            : l < 8                  ? small(random)
                                     : kLengths[static_cast<std::size_t>(any(random)) % 8];
        const bool wide = kind(random) < 5;
        const TurtlePoint from{wide ? any(random) : small(random), wide ? any(random) : small(random)};
        compare(tally, from, heading, n);
    }
}

void every_heading(Tally& tally, std::int32_t first, std::int32_t last)
{
    constexpr std::array<std::int32_t, 4> kLengths{1, 100, 1 << 20, INT32_MAX};
    for (std::int32_t heading = first; heading <= last; ++heading) {
        for (const std::int32_t n : kLengths) {
            compare(tally, {0, 0}, heading, n);
            compare(tally, {-7, 13}, heading, n);
        }
    }
}

template <typename Work>
Tally on_every_core(int cores, Work work)
{
    std::vector<Tally> tallies(static_cast<std::size_t>(cores));
    std::vector<std::thread> threads;
    for (int core = 0; core < cores; ++core)
        threads.emplace_back([&, core] { work(tallies[core], core); });
    for (auto& thread : threads)
        thread.join();
    Tally total;
    for (const auto& tally : tallies)
        total.merge(tally);
    return total;
}

void report(const char* name, const Tally& tally, double seconds)
{
    std::printf("%s: %llu moves, %llu coordinates pairs agree, %llu differ allowed (truncation on the last "
                "significand bit), %llu not allowed; angle mismatches %llu; %.1f s\n",
                name, static_cast<unsigned long long>(tally.moves),
                static_cast<unsigned long long>(tally.agree), static_cast<unsigned long long>(tally.allowed),
                static_cast<unsigned long long>(tally.not_allowed),
                static_cast<unsigned long long>(tally.angle_mismatches), seconds);
    for (const auto& example : tally.examples)
        std::printf("  %s\n", example.c_str());
    std::fflush(stdout);
}

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const std::uint64_t random_count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000000;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::printf("move_agreement on %d threads\n", cores);

    auto start = std::chrono::steady_clock::now();
    const Tally random = on_every_core(cores, [&](Tally& tally, int core) {
        const std::uint64_t share = random_count / static_cast<std::uint64_t>(cores)
            + (static_cast<std::uint64_t>(core) < random_count % static_cast<std::uint64_t>(cores) ? 1 : 0);
        random_moves(tally, share, 0x5EED0000 + static_cast<std::uint64_t>(core));
    });
    report("random", random, seconds_since(start));

    start = std::chrono::steady_clock::now();
    constexpr std::int32_t kSpan = 1000000;
    const Tally sweep = on_every_core(cores, [&](Tally& tally, int core) {
        const std::int32_t width = (2 * kSpan + 1) / cores + 1;
        const std::int32_t first = -kSpan + core * width;
        every_heading(tally, first, std::min(kSpan, first + width - 1));
    });
    report("every heading in [-1000000, 1000000], lengths 1, 100, 2^20, 2^31-1, from (0,0) and (-7,13)",
           sweep, seconds_since(start));

    return random.not_allowed + sweep.not_allowed == 0 ? 0 : 1;
}
