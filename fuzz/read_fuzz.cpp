// Word and number reads over any bytes, held step by step against a plain
// model of the reading rules: same results, same cells, and the source left
// at the same byte after every read.
//
// Input: a header, then the text.
//   byte 0: low four bits 0001 read through a FILE* (else from memory); the
//           text then follows a filler that ends a few bytes before the
//           source's 64 KiB refill boundary, so the text straddles it. The
//           filler makes these runs slow, hence the rarer pattern.
//   byte 1: the filler byte
//   byte 2: how many bytes before the boundary the text starts
//   byte 3: n, then n + 1 plan bytes: their bits, lowest first and repeated,
//           choose a number read (1) or a word read (0)

#include "base/file_ptr.h"
#include "check.h"
#include "exact/wide_int.h"
#include "text_rules_model.h"
#include "turtle/internal/reading.h"
#include "turtle/run.h"
#include "turtle/text_source.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace zelva;
using turtle::TextSource;

constexpr std::size_t kRefillBoundary = 1 << 16;

bool is_white_space(char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
}

int digit_worth(char byte)
{
    if (byte >= '0' && byte <= '9') return byte - '0';
    if (byte >= 'a' && byte <= 'z') return byte - 'a' + 10;
    if (byte >= 'A' && byte <= 'Z') return byte - 'A' + 10;
    return 99;
}

// The reading rules over the bytes the text rules let through.
class ReadModel {
public:
    explicit ReadModel(std::string text) : text_(std::move(text)) {}

    std::size_t position() const { return at_; }
    int next() const
    {
        return at_ < text_.size() ? static_cast<unsigned char>(text_[at_]) : TextSource::kEnd;
    }

    bool read_word(int& first_byte)
    {
        skip_white_space();
        if (at_ == text_.size()) return false;
        first_byte = static_cast<unsigned char>(text_[at_++]);
        while (at_ < text_.size() && text_[at_] != '\0' && !is_white_space(text_[at_]))
            ++at_;
        return true;
    }

    bool read_number(std::int32_t& cell)
    {
        skip_white_space();
        const bool negative = taken('-');
        if (!negative) taken('+');
        unsigned base = 10;
        bool any_digit = false;
        if (taken('0')) {
            any_digit = true;
            base = taken('x') || taken('X') ? 16 : 8;
        }
        std::uint64_t value = 0;
        while (at_ < text_.size() && digit_worth(text_[at_]) < static_cast<int>(base)) {
            const auto digit = static_cast<unsigned>(digit_worth(text_[at_++]));
            any_digit = true;
            const exact::UInt128 scaled = static_cast<exact::UInt128>(value) * base;
            if (scaled > std::numeric_limits<std::uint64_t>::max()) {
                cell = negative ? 0 : -1;
                return true;
            }
            value = static_cast<std::uint64_t>(scaled) + digit;
        }
        if (!any_digit) return false;
        const auto low = static_cast<std::uint32_t>(value);
        cell = static_cast<std::int32_t>(negative ? 0u - low : low);
        return true;
    }

private:
    void skip_white_space()
    {
        while (at_ < text_.size() && is_white_space(text_[at_]))
            ++at_;
    }

    bool taken(char byte)
    {
        if (at_ == text_.size() || text_[at_] != byte) return false;
        ++at_;
        return true;
    }

    std::string text_;
    std::size_t at_ = 0;
};

struct Input {
    bool through_file = false;
    std::string bytes;  // as the source is given them, before the text rules
    std::vector<std::uint8_t> plan;
};

Input parse(const std::uint8_t* data, std::size_t size)
{
    Input input;
    if (size < 4) return input;
    input.through_file = (data[0] & 0x0F) == 0x01;
    const std::size_t plan_size = std::min<std::size_t>(data[3] + 1u, size - 4);
    input.plan.assign(data + 4, data + 4 + plan_size);
    const std::string_view text(reinterpret_cast<const char*>(data) + 4 + plan_size, size - 4 - plan_size);
    if (input.through_file) input.bytes.assign(kRefillBoundary - data[2], static_cast<char>(data[1]));
    input.bytes += text;
    return input;
}

bool plan_says_number(const std::vector<std::uint8_t>& plan, std::size_t step)
{
    if (plan.empty()) return step % 2 == 1;
    const std::size_t bit = step % (plan.size() * 8);
    return (plan[bit / 8] >> (bit % 8) & 1) != 0;
}

// Where the source stands, as an offset into the text after the rules. From
// memory the whole text is one chunk; through a file only the next byte can
// be seen, so the check falls back to comparing it.
void check_same_place(TextSource& source, const ReadModel& model, bool through_file, std::size_t text_size)
{
    if (through_file) {
        ZELVA_CHECK(source.peek() == model.next());
        return;
    }
    ZELVA_CHECK(text_size - source.available().size() == model.position());
}

void check_reads(const Input& input, TextSource& source)
{
    const std::string text = fuzz::after_text_rules(input.bytes);
    ReadModel model(text);
    int word = turtle::kNoWord;
    int model_word = turtle::kNoWord;
    std::int32_t cell = 0;
    std::int32_t model_cell = 0;
    // Every read that succeeds takes a byte, so the steps suffice to reach
    // the end; a few reads that fail there are tried, then nothing changes.
    const std::size_t steps = 2 * text.size() + 8;
    std::size_t reads_at_end = 0;
    for (std::size_t step = 0; step < steps && reads_at_end < 4; ++step) {
        if (model.next() == TextSource::kEnd) ++reads_at_end;
        if (plan_says_number(input.plan, step)) {
            ZELVA_CHECK(turtle::read_number(source, cell).read == model.read_number(model_cell));
            ZELVA_CHECK(cell == model_cell);
        } else {
            ZELVA_CHECK(turtle::read_word(source, word) == model.read_word(model_word));
            ZELVA_CHECK(word == model_word);
        }
        check_same_place(source, model, input.through_file, text.size());
    }
    // Whatever the reads left must come out as the model's remainder.
    std::string rest;
    for (int byte = source.get(); byte != TextSource::kEnd; byte = source.get())
        rest += static_cast<char>(byte);
    ZELVA_CHECK(rest == text.substr(model.position()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Input input = parse(data, size);
    if (!input.through_file) {
        TextSource source{std::string_view(input.bytes)};
        check_reads(input, source);
        return 0;
    }
    std::string file_bytes = input.bytes;
    const FilePtr file(fmemopen(file_bytes.data(), file_bytes.size(), "rb"));
    ZELVA_CHECK(file != nullptr);
    TextSource source(file.get());
    check_reads(input, source);
    return 0;
}
