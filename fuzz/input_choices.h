#pragma once
// Choices a target makes beyond what its input spells out (how to slice a
// run, how many bands to draw it in): drawn from a generator seeded with a
// hash of the whole input. The input's format stays what it is, an input
// always makes the same choices, and a finding reproduces from its file
// alone; every mutation of the input draws new ones.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace zelva::fuzz {

class InputChoices {
public:
    explicit InputChoices(std::span<const std::uint8_t> input)
    {
        // FNV-1a, then splitmix64 steps from there.
        std::uint64_t hash = 0xCBF29CE484222325u;
        for (const std::uint8_t byte : input)
            hash = (hash ^ byte) * 0x100000001B3u;
        state_ = hash;
    }

    std::uint64_t next()
    {
        std::uint64_t z = state_ += 0x9E3779B97F4A7C15u;
        z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9u;
        z = (z ^ z >> 27) * 0x94D049BB133111EBu;
        return z ^ z >> 31;
    }

    // Uniform enough in [low, high]; low <= high.
    std::int64_t in_range(std::int64_t low, std::int64_t high)
    {
        const auto span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low) + 1;
        if (span == 0) return static_cast<std::int64_t>(next());  // the whole 64-bit range
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + next() % span);
    }

    bool one_in(std::uint64_t n) { return next() % n == 0; }

    template <typename T>
    T pick(std::initializer_list<T> values)
    {
        return values.begin()[next() % values.size()];
    }

private:
    std::uint64_t state_ = 0;
};

}  // namespace zelva::fuzz
