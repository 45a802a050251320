// heading_census: facts about all 2^32 headings that no test can check one
// by one, and that the move's tests and compile-time checks rest on.
//
// Usage: heading_census angles | cosine-sine
//   angles       heading * factor rounded to a 64-bit significand, then to
//                a double (the move's two roundings), against heading *
//                factor rounded straight to a double: how many headings and
//                which get another angle without the first rounding. Both
//                are worked out here in plain integers, and heading_angle is
//                checked against the first for every heading.
//   cosine-sine  for every heading's angle: the precision in limbs the
//                correctly rounded cosine and sine needed, how many of the
//                angles settled past two limbs would round otherwise at two
//                limbs (the certainty window's escalation changing a
//                result), and the largest table entry reached (the last is
//                128).
// Both run on every core; on a machine shared with others, start them with
// nice -n 10. angles takes about 2.5 minutes of processor time, cosine-sine
// about 22 (6 and 45 minutes on 2 cores shared with other builds).
// Their results, which the move's tests and comments quote: angles 1,048,530
// headings (1 in 4,096), heading_angle agreeing on all; cosine-sine 12
// angles settled at three limbs and the rest at two, all 12 rounding alike
// at two limbs, and table entries up to 127.

#include "exact/cosine_sine.h"
#include "exact/heading_angle.h"
#include "exact/wide_int.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace zelva::exact;

constexpr std::uint64_t kFactorSignificand = 0x8EFA351294E9C8AF;
constexpr int kFactorExponent = -69;
constexpr std::uint64_t kHeadings = std::uint64_t{1} << 32;

std::int32_t heading_at(std::uint64_t index)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(index));
}

// value * 2^exponent rounded to `bits` significant bits, to nearest, ties to
// even: written out afresh here, apart from the code it checks.
struct Rounded {
    UInt128 significand;
    int exponent;
    bool operator==(const Rounded&) const = default;
};

Rounded round_to_bits(UInt128 value, int exponent, int bits)
{
    const auto high = static_cast<std::uint64_t>(value >> 64);
    const int length
        = high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(value));
    if (length <= bits) return {value, exponent};
    const int shift = length - bits;
    UInt128 kept = value >> shift;
    const UInt128 rest = value & ((UInt128{1} << shift) - 1);
    const UInt128 half = UInt128{1} << (shift - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
    if (kept >> bits != 0) return {kept >> 1, exponent + shift + 1};
    return {kept, exponent + shift};
}

double as_double(bool negative, const Rounded& value)
{
    const double magnitude = std::ldexp(static_cast<double>(value.significand), value.exponent);
    return negative ? -magnitude : magnitude;
}

// Runs work(first, step) on every core over the indices first, first + step, ...
template <typename Work>
double on_every_core(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned core = 0; core < cores; ++core)
        threads.emplace_back([&, core] { work(core, cores); });
    for (auto& thread : threads)
        thread.join();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A few headings of each kind, kept in order.
class Examples {
public:
    void add(std::int32_t heading)
    {
        const std::lock_guard lock(mutex_);
        headings_.push_back(heading);
    }
    void print(const char* title)
    {
        std::sort(headings_.begin(), headings_.end());
        std::printf("  %s:", title);
        for (const std::int32_t heading : headings_)
            std::printf(" %d", heading);
        std::printf("\n");
    }

private:
    std::mutex mutex_;
    std::vector<std::int32_t> headings_;
};

int angles()
{
    std::atomic<std::uint64_t> differ{0};
    std::atomic<std::uint64_t> mismatches{0};
    Examples smallest;
    Examples largest;
    const double seconds = on_every_core([&](unsigned first, unsigned step) {
        std::uint64_t local_differ = 0;
        std::uint64_t local_mismatches = 0;
        for (std::uint64_t i = first; i < kHeadings; i += step) {
            const std::int32_t heading = heading_at(i);
            if (heading == 0) continue;
            const bool negative = heading < 0;
            const auto size = static_cast<std::uint64_t>(std::abs(std::int64_t{heading}));
            const UInt128 product = static_cast<UInt128>(size) * kFactorSignificand;
            const Rounded extended = round_to_bits(product, kFactorExponent, 64);
            const Rounded twice = round_to_bits(extended.significand, extended.exponent, 53);
            const Rounded once = round_to_bits(product, kFactorExponent, 53);
            if (!(twice == once)) {
                ++local_differ;
                if (size < 200000) smallest.add(heading);
                if (size > kHeadings / 2 - 4096) largest.add(heading);
            }
            if (heading_angle(heading) != as_double(negative, twice)) ++local_mismatches;
        }
        differ += local_differ;
        mismatches += local_mismatches;
    });
    std::printf(
        "angles of all 2^32 headings (%.1f s on %u threads): %llu differ when rounded straight to a double "
        "(1 in %.0f); heading_angle differs from the two roundings for %llu\n",
        seconds, std::max(1u, std::thread::hardware_concurrency()),
        static_cast<unsigned long long>(differ.load()),
        static_cast<double>(kHeadings - 1) / static_cast<double>(std::max<std::uint64_t>(differ.load(), 1)),
        static_cast<unsigned long long>(mismatches.load()));
    smallest.print("of them, those under 200000 in size");
    largest.print("and those within 4096 of the ends of the range");
    return mismatches.load() == 0 ? 0 : 1;
}

int cosine_sine()
{
    std::array<std::atomic<std::uint64_t>, 9> limbs{};
    std::atomic<std::uint64_t> two_limbs_differ{0};
    std::atomic<int> largest_step{0};
    std::atomic<std::uint64_t> at_last_entry{0};
    Examples escalated;
    const double seconds = on_every_core([&](unsigned first, unsigned step) {
        std::array<std::uint64_t, 9> local{};
        std::uint64_t local_differ = 0;
        std::uint64_t local_last = 0;
        int local_largest = 0;
        for (std::uint64_t i = first; i < kHeadings; i += step) {
            const std::int32_t heading = heading_at(i);
            const CosineSineRecord record = record_cosine_sine(heading_angle(heading));
            ++local[static_cast<std::size_t>(record.limbs)];
            if (record.limbs != 2) escalated.add(heading);
            if (!record.two_limbs_suffice) ++local_differ;
            if (record.largest_table_step == 128) ++local_last;
            local_largest = std::max(local_largest, record.largest_table_step);
        }
        for (std::size_t w = 0; w < local.size(); ++w)
            limbs[w] += local[w];
        two_limbs_differ += local_differ;
        at_last_entry += local_last;
        int seen = largest_step.load();
        while (local_largest > seen && !largest_step.compare_exchange_weak(seen, local_largest)) {}
    });
    std::printf("cosine and sine of all 2^32 headings' angles (%.1f s on %u threads): limbs needed:", seconds,
                std::max(1u, std::thread::hardware_concurrency()));
    for (std::size_t w = 1; w < limbs.size(); ++w) {
        if (limbs[w] != 0) std::printf(" %zu: %llu", w, static_cast<unsigned long long>(limbs[w].load()));
    }
    std::printf(
        "; unsettled (fallback): %llu; rounding otherwise at two limbs: %llu; largest table entry %d, "
        "the last (128) reached by %llu\n",
        static_cast<unsigned long long>(limbs[0].load()),
        static_cast<unsigned long long>(two_limbs_differ.load()), largest_step.load(),
        static_cast<unsigned long long>(at_last_entry.load()));
    escalated.print("settled past two limbs");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "angles") == 0) return angles();
    if (argc == 2 && std::strcmp(argv[1], "cosine-sine") == 0) return cosine_sine();
    std::fprintf(stderr, "usage: heading_census angles | cosine-sine\n");
    return 2;
}
