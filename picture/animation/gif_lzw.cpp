#include "picture/animation/internal/gif_lzw.h"

#include <algorithm>
#include <array>

namespace zelva::picture {
namespace {

constexpr int kClearCode = 1 << kGifMinimumCodeSize;
constexpr int kEndCode = kClearCode + 1;
constexpr int kCodeLimit = 4096;
constexpr int kWidestCode = 12;

// The codes as sub-blocks of at most 255 bytes.
class CodeWriter {
public:
    explicit CodeWriter(std::vector<unsigned char>& out) : out_(out) {}

    void put(int code, int width)
    {
        bits_ |= static_cast<std::uint32_t>(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            byte(static_cast<unsigned char>(bits_));
            bits_ >>= 8;
            count_ -= 8;
        }
    }

    void finish()
    {
        if (count_ > 0) byte(static_cast<unsigned char>(bits_));
        if (!block_.empty()) flush_block();
        out_.push_back(0);
    }

private:
    void byte(unsigned char value)
    {
        block_.push_back(value);
        if (block_.size() == 255) flush_block();
    }

    void flush_block()
    {
        out_.push_back(static_cast<unsigned char>(block_.size()));
        out_.insert(out_.end(), block_.begin(), block_.end());
        block_.clear();
    }

    std::vector<unsigned char>& out_;
    std::vector<unsigned char> block_;
    std::uint32_t bits_ = 0;
    int count_ = 0;
};

// The strings made so far, each a code's string and one index more, by
// open addressing.
class CodeTable {
public:
    CodeTable() { clear(); }

    void clear() { keys_.fill(kFree); }

    // The code of `prefix` followed by `index`, or -1.
    int find(int prefix, std::uint8_t index) const
    {
        const std::uint32_t key = key_of(prefix, index);
        for (std::size_t slot = slot_of(key);; slot = (slot + 1) % kSlots) {
            if (keys_[slot] == key) return codes_[slot];
            if (keys_[slot] == kFree) return -1;
        }
    }

    void add(int prefix, std::uint8_t index, int code)
    {
        const std::uint32_t key = key_of(prefix, index);
        std::size_t slot = slot_of(key);
        while (keys_[slot] != kFree)
            slot = (slot + 1) % kSlots;
        keys_[slot] = key;
        codes_[slot] = static_cast<std::uint16_t>(code);
    }

private:
    static constexpr std::size_t kSlots = 8192;
    static constexpr std::uint32_t kFree = 0xFFFFFFFFu;

    static std::uint32_t key_of(int prefix, std::uint8_t index)
    {
        return static_cast<std::uint32_t>(prefix) << 8 | index;
    }
    static std::size_t slot_of(std::uint32_t key) { return (key * 2654435761u) >> 19; }

    std::array<std::uint32_t, kSlots> keys_{};
    std::array<std::uint16_t, kSlots> codes_{};
};

}  // namespace

void append_gif_lzw(std::vector<unsigned char>& out, std::span<const std::uint8_t> indices)
{
    out.push_back(kGifMinimumCodeSize);
    CodeWriter codes(out);
    CodeTable table;
    int width = kGifMinimumCodeSize + 1;
    int next_code = kEndCode + 1;
    codes.put(kClearCode, width);
    if (indices.empty()) {
        codes.put(kEndCode, width);
        codes.finish();
        return;
    }
    // The decoder makes each table entry one code later than this side does,
    // so a code is as wide as the entry before the newest needs.
    const auto grow = [&] {
        ++next_code;
        if (next_code > (1 << width) && width < kWidestCode) ++width;
    };
    int prefix = indices[0];
    for (const std::uint8_t index : indices.subspan(1)) {
        const int found = table.find(prefix, index);
        if (found >= 0) {
            prefix = found;
            continue;
        }
        codes.put(prefix, width);
        if (next_code < kCodeLimit) {
            table.add(prefix, index, next_code);
            grow();
        } else {
            codes.put(kClearCode, width);
            table.clear();
            width = kGifMinimumCodeSize + 1;
            next_code = kEndCode + 1;
        }
        prefix = index;
    }
    codes.put(prefix, width);
    // The decoder's entry for that last code comes before it reads the end.
    if (next_code < kCodeLimit) grow();
    codes.put(kEndCode, width);
    codes.finish();
}

}  // namespace zelva::picture
