/*
 * Makes arbitrary bytes fit to show in two stages: one_line first yields well-formed UTF-8 without
 * control bytes, then html_escaped, json_string or csv_field quotes it for its format. Those three
 * copy bytes from 0x80 up unchanged, so they rely on the first stage for valid UTF-8.
 */
#include "run/shown_text.h"

#include <cstdint>
#include <cstdio>

namespace zelva::grade {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool is_control(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7F;
}

// The length of the well-formed UTF-8 character at the start of `bytes`
// (RFC 3629: no overlong forms, surrogates or values past U+10FFFF), 0 for
// none.
std::size_t character_length(std::string_view bytes)
{
    // Compared as unsigned, since a plain char may be negative from 0x80 up. The text must not be
    // empty, as its first byte is read unchecked.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const auto follows = [&](std::size_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return i < bytes.size() && byte(i) >= low && byte(i) <= high;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return follows(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // The second byte's range is narrowed for some leads: after 0xE0 a lower one would be an
        // overlong form, after 0xED a higher one a surrogate.
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return follows(1, low, high) && follows(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return follows(1, low, high) && follows(2) && follows(3) ? 4 : 0;
    }
    return 0;
}

}  // namespace

std::string one_line(std::string_view bytes)
{
    std::string text;
    bool blank_due = false;
    while (!bytes.empty()) {
        if (is_control(static_cast<unsigned char>(bytes.front())) || bytes.front() == ' ') {
            // The blank is only noted here and written before the next character, which drops
            // blanks at the end; with no text yet none is noted. Plain spaces join the run too:
            // "\ta\r\n b\n" becomes "a b".
            blank_due = !text.empty();
            bytes.remove_prefix(1);
            continue;
        }
        if (blank_due) text += ' ';
        blank_due = false;
        const std::size_t length = character_length(bytes);
        if (length == 0) {
            text += kReplacement;
            // Skips one byte only, so that a good character right after a bad byte survives; a
            // cut-off E2 82 gives two replacements.
            bytes.remove_prefix(1);
            continue;
        }
        text += bytes.substr(0, length);
        bytes.remove_prefix(length);
    }
    return text;
}

std::string html_escaped(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string json_string(std::string_view text)
{
    std::string json = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", byte);
            json += escape;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

std::string csv_field(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string field = "\"";
    for (const char c : text) {
        // Doubles the quote: a"b becomes "a""b".
        if (c == '"') field += '"';
        field += c;
    }
    return field + "\"";
}

}  // namespace zelva::grade
