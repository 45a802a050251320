/*
 * Stores a run's maps as a chain of differences, each relative to the entry before it, and
 * rebuilds one by replaying the chain from an empty map. keep appends an entry, restore replays up
 * to a move, and forget folds an entry into its successor so the chain loses nothing. Entries
 * ascend by move, which the early stop in restore and the comparison in keep both rely on.
 */
#include "picture/move_map_history.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace zelva::picture {
namespace {

constexpr std::size_t kWordPixels = 64;

// The word's pixels, lowest first, that the mask names.
template <typename Visit>
void each_pixel(std::uint64_t mask, Visit visit)
{
    // Each turn clears the lowest set bit: 0b1100 visits 2, becomes 0b1000, then visits 3. This
    // fixed ascending order lets the values be stored without their positions.
    for (; mask != 0; mask &= mask - 1)
        visit(static_cast<std::size_t>(std::countr_zero(mask)));
}

}  // namespace

void MoveMapHistory::keep(const MoveMap& map, std::int32_t moves)
{
    const std::int32_t since = kept_.empty() ? 0 : kept_.back().moves;
    // An equal move is refused as well as an earlier one; the first entry has nothing to be
    // compared with.
    if (!kept_.empty() && moves <= since) throw std::logic_error("a move map kept out of order");
    const auto after = static_cast<std::uint32_t>(since);
    const std::span<const std::uint32_t> pixels = map.moves();
    Changes changes;
    changes.moves = moves;
    for (std::size_t first = 0; first < pixels.size(); first += kWordPixels) {
        const std::size_t count = std::min(kWordPixels, pixels.size() - first);
        std::uint64_t mask = 0;
        // With move 5 kept last, a pixel holding 7 sets its bit and one holding 5 does not. The
        // 64-bit operand is needed because i reaches 63.
        for (std::size_t i = 0; i < count; ++i)
            mask |= std::uint64_t{pixels[first + i] > after} << i;
        if (mask == 0) continue;
        changes.words.push_back(static_cast<std::uint32_t>(first / kWordPixels));
        changes.masks.push_back(mask);
        each_pixel(mask, [&](std::size_t i) { changes.values.push_back(pixels[first + i]); });
    }
    kept_.push_back(std::move(changes));
}

std::int32_t MoveMapHistory::restore(MoveMap& map, std::int32_t moves) const
{
    map.clear();
    const std::span<std::uint32_t> pixels = map.moves();
    std::int32_t restored = 0;
    for (const Changes& changes : kept_) {
        if (changes.moves > moves) break;
        // Runs on across all the words of one entry, taking the values in the order keep pushed
        // them.
        std::size_t value = 0;
        for (std::size_t w = 0; w < changes.words.size(); ++w) {
            const std::size_t first = changes.words[w] * kWordPixels;
            each_pixel(changes.masks[w], [&](std::size_t i) { pixels[first + i] = changes.values[value++]; });
        }
        restored = changes.moves;
    }
    return restored;
}

MoveMapHistory::Changes MoveMapHistory::merged(const Changes& earlier, const Changes& later)
{
    Changes both;
    both.moves = later.moves;
    std::size_t e = 0;
    std::size_t l = 0;
    std::size_t earlier_value = 0;
    std::size_t later_value = 0;
    // Both word lists ascend, so taking the smaller index each turn gives an ascending list
    // without repeats: {1, 4} and {4, 6} become 1, 4, 6.
    while (e < earlier.words.size() || l < later.words.size()) {
        const bool from_earlier = e < earlier.words.size();
        const bool from_later = l < later.words.size();
        const std::uint32_t word = !from_later ? earlier.words[e]
            : !from_earlier                    ? later.words[l]
                                               : std::min(earlier.words[e], later.words[l]);
        const std::uint64_t earlier_mask = from_earlier && earlier.words[e] == word ? earlier.masks[e] : 0;
        const std::uint64_t later_mask = from_later && later.words[l] == word ? later.masks[l] : 0;
        both.words.push_back(word);
        both.masks.push_back(earlier_mask | later_mask);
        // The later move's number wins where both changed a pixel.
        each_pixel(earlier_mask | later_mask, [&](std::size_t i) {
            const bool in_earlier = (earlier_mask >> i & 1) != 0;
            if ((later_mask >> i & 1) != 0) {
                both.values.push_back(later.values[later_value++]);
                // The overridden value is skipped, or every later pixel from the earlier entry
                // would take its neighbour's number.
                if (in_earlier) ++earlier_value;
            } else {
                both.values.push_back(earlier.values[earlier_value++]);
            }
        });
        // A stored mask is never zero, so a nonzero one here means that side supplied this word
        // and must step on.
        if (earlier_mask != 0) ++e;
        if (later_mask != 0) ++l;
    }
    return both;
}

void MoveMapHistory::forget(std::int32_t moves)
{
    // The page's compiler (emscripten's libc++) has no std::ranges algorithms.
    const auto at = std::find_if(kept_.begin(), kept_.end(),
                                 [moves](const Changes& kept) { return kept.moves == moves; });
    if (at == kept_.end()) return;
    const auto next = std::next(at);
    // The next one's changes count from this one's move: they take this
    // one's in.
    if (next != kept_.end()) *next = merged(*at, *next);
    // The last entry has no successor to fold into; the next keep then counts from the entry
    // before it.
    kept_.erase(at);
}

void MoveMapHistory::forget_after(std::int32_t moves)
{
    // An entry depends only on those before it, so cutting the tail needs no merging.
    std::erase_if(kept_, [moves](const Changes& changes) { return changes.moves > moves; });
}

std::size_t MoveMapHistory::bytes() const
{
    // Capacities are summed, not sizes, so room reserved but unused counts too.
    std::size_t total = kept_.capacity() * sizeof(Changes);
    for (const Changes& changes : kept_) {
        total += changes.words.capacity() * sizeof(std::uint32_t)
            + changes.masks.capacity() * sizeof(std::uint64_t)
            + changes.values.capacity() * sizeof(std::uint32_t);
    }
    return total;
}

}  // namespace zelva::picture
