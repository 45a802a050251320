#include "characters.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace zelva::turtle {
namespace {

// One character of the bytes: a code point and its bytes, or a byte that
// begins no valid UTF-8 sequence (`valid` false, one byte long).
struct Character {
    char32_t code_point = 0;
    std::size_t length = 1;
    bool valid = true;
};

bool is_continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The character at the front of `bytes`, by the rules of UTF-8: no
// overlong forms, no surrogates, nothing above U+10FFFF. A sequence cut
// short by the end of the bytes is not valid.
Character next_character(std::string_view bytes)
{
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length = 0;
    char32_t code_point = 0;
    // The range of the second byte, narrower after some leads.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code_point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code_point = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code_point = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {0, 1, false};
    }
    if (bytes.size() < length) return {0, 1, false};
    const auto second = static_cast<unsigned char>(bytes[1]);
    if (second < low || second > high) return {0, 1, false};
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (!is_continuation(byte)) return {0, 1, false};
        code_point = (code_point << 6) | (byte & 0x3F);
    }
    return {code_point, length, true};
}

// The bytes begin a sequence that they end too soon.
bool cut_short(std::string_view bytes)
{
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || bytes.size() >= length) return false;
    return std::all_of(bytes.begin() + 1, bytes.end(),
                       [](char byte) { return is_continuation(static_cast<unsigned char>(byte)); });
}

// A character that looks like an ASCII one, or like a blank, and is not.
struct LookAlike {
    char32_t code_point = 0;
    std::string name;
    std::string ascii;  // what it looks like; empty: a blank
};

constexpr std::array<const char*, 10> kDigitNames
    = {"ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};

struct NamedLookAlike {
    char32_t code_point;
    const char* name;
    const char* ascii;
};

// Those met where a learner writes commands: spaces and dashes from word
// processors and web pages, the fullwidth forms of East Asian input, and
// the Cyrillic letters that are drawn as Latin ones.
constexpr NamedLookAlike kNamedLookAlikes[] = {
    {0x00A0, "NO-BREAK SPACE", ""},
    {0x0410, "CYRILLIC CAPITAL LETTER A", "A"},
    {0x0415, "CYRILLIC CAPITAL LETTER IE", "E"},
    {0x041E, "CYRILLIC CAPITAL LETTER O", "O"},
    {0x0420, "CYRILLIC CAPITAL LETTER ER", "P"},
    {0x0421, "CYRILLIC CAPITAL LETTER ES", "C"},
    {0x0425, "CYRILLIC CAPITAL LETTER HA", "X"},
    {0x0430, "CYRILLIC SMALL LETTER A", "a"},
    {0x0435, "CYRILLIC SMALL LETTER IE", "e"},
    {0x043E, "CYRILLIC SMALL LETTER O", "o"},
    {0x0440, "CYRILLIC SMALL LETTER ER", "p"},
    {0x0441, "CYRILLIC SMALL LETTER ES", "c"},
    {0x0443, "CYRILLIC SMALL LETTER U", "y"},
    {0x0445, "CYRILLIC SMALL LETTER HA", "x"},
    {0x2002, "EN SPACE", ""},
    {0x2003, "EM SPACE", ""},
    {0x2009, "THIN SPACE", ""},
    {0x200B, "ZERO WIDTH SPACE", ""},
    {0x2010, "HYPHEN", "-"},
    {0x2011, "NON-BREAKING HYPHEN", "-"},
    {0x2012, "FIGURE DASH", "-"},
    {0x2013, "EN DASH", "-"},
    {0x2014, "EM DASH", "-"},
    {0x202F, "NARROW NO-BREAK SPACE", ""},
    {0x2212, "MINUS SIGN", "-"},
    {0x3000, "IDEOGRAPHIC SPACE", ""},
    {0xFEFF, "ZERO WIDTH NO-BREAK SPACE", ""},
    {0xFF08, "FULLWIDTH LEFT PARENTHESIS", "("},
    {0xFF09, "FULLWIDTH RIGHT PARENTHESIS", ")"},
    {0xFF0B, "FULLWIDTH PLUS SIGN", "+"},
    {0xFF0C, "FULLWIDTH COMMA", ","},
    {0xFF0D, "FULLWIDTH HYPHEN-MINUS", "-"},
};

std::optional<LookAlike> look_alike(char32_t code_point)
{
    if (code_point >= 0xFF10 && code_point <= 0xFF19) {
        const auto digit = static_cast<std::size_t>(code_point - 0xFF10);
        return LookAlike{code_point, std::string("FULLWIDTH DIGIT ") + kDigitNames[digit],
                         std::string(1, static_cast<char>('0' + digit))};
    }
    if (code_point >= 0xFF21 && code_point <= 0xFF3A) {
        const auto letter = static_cast<char>('A' + (code_point - 0xFF21));
        return LookAlike{code_point, std::string("FULLWIDTH LATIN CAPITAL LETTER ") + letter,
                         std::string(1, letter)};
    }
    if (code_point >= 0xFF41 && code_point <= 0xFF5A) {
        const auto index = static_cast<char>(code_point - 0xFF41);
        return LookAlike{code_point,
                         std::string("FULLWIDTH LATIN SMALL LETTER ") + static_cast<char>('A' + index),
                         std::string(1, static_cast<char>('a' + index))};
    }
    const auto* const end = std::end(kNamedLookAlikes);
    const auto* const found
        = std::find_if(std::begin(kNamedLookAlikes), end,
                       [&](const NamedLookAlike& entry) { return entry.code_point == code_point; });
    if (found == end) return std::nullopt;
    return LookAlike{code_point, found->name, found->ascii};
}

std::string code_point_text(char32_t code_point)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code_point));
    return text;
}

// What a look-alike is not: "the digit 1", "the letter p", "-", "a blank".
std::string not_what(const LookAlike& look_alike)
{
    if (look_alike.ascii.empty()) return "a blank";
    const char ascii = look_alike.ascii[0];
    if (ascii >= '0' && ascii <= '9') return "the digit " + look_alike.ascii;
    if ((ascii >= 'a' && ascii <= 'z') || (ascii >= 'A' && ascii <= 'Z'))
        return "the letter " + look_alike.ascii;
    return look_alike.ascii;
}

// Shown as typed: printable ASCII, and valid characters outside ASCII but
// for the C1 controls and the line and paragraph separators; every other
// byte as \xNN, as the check's other findings show them.
bool shown_as_typed(const Character& character)
{
    if (!character.valid) return false;
    const char32_t c = character.code_point;
    if (c < 0x80) return c > 0x20 && c < 0x7F && c != '"' && c != '\\';
    return c >= 0xA0 && c != 0x2028 && c != 0x2029;
}

struct Reading {
    std::string text;  // in double quotes
    std::vector<char32_t> outside_ascii;  // each valid one once, in order
};

Reading read_characters(std::string_view shown, bool cut)
{
    Reading reading;
    reading.text = "\"";
    for (std::size_t at = 0; at < shown.size();) {
        const Character character = next_character(shown.substr(at));
        // A character the cut splits is left out with the rest.
        if (cut && cut_short(shown.substr(at))) break;
        if (shown_as_typed(character)) {
            reading.text += shown.substr(at, character.length);
        } else {
            for (std::size_t i = 0; i < character.length; ++i) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(shown[at + i]));
                reading.text += escaped;
            }
        }
        const bool outside = character.valid && character.code_point >= 0x80;
        if (outside
            && std::find(reading.outside_ascii.begin(), reading.outside_ascii.end(), character.code_point)
                == reading.outside_ascii.end()) {
            reading.outside_ascii.push_back(character.code_point);
        }
        at += character.length;
    }
    reading.text += cut ? "...\"" : "\"";
    return reading;
}

// The word as it was meant: each look-alike as what it looks like; empty
// where some character outside ASCII is none.
std::string meant(std::string_view shown)
{
    std::string text;
    for (std::size_t at = 0; at < shown.size();) {
        const Character character = next_character(shown.substr(at));
        if (!character.valid) return {};
        if (character.code_point < 0x80) {
            if (!shown_as_typed(character)) return {};
            text += shown[at];
        } else {
            const auto alike = look_alike(character.code_point);
            if (!alike) return {};
            text += alike->ascii;
        }
        at += character.length;
    }
    return text;
}

}  // namespace

std::optional<std::string> characters_finding(std::string_view shown, bool cut, bool command)
{
    const Reading reading = read_characters(shown, cut);
    if (reading.outside_ascii.empty()) return std::nullopt;
    std::string look_alikes;
    for (const char32_t code_point : reading.outside_ascii) {
        const auto alike = look_alike(code_point);
        if (!alike) continue;
        look_alikes += (look_alikes.empty() ? "" : ", ") + code_point_text(code_point) + " " + alike->name
            + " is not " + not_what(*alike);
    }
    if (!look_alikes.empty()) {
        const std::string fix = cut ? std::string() : meant(shown);
        return reading.text + " holds look-alikes: " + look_alikes + (fix.empty() ? "" : "; write " + fix);
    }
    if (command) return std::nullopt;
    std::string code_points;
    for (const char32_t code_point : reading.outside_ascii)
        code_points += (code_points.empty() ? "" : ", ") + code_point_text(code_point);
    return reading.text + " (" + code_points
        + ") is no command: commands are the lower-case letters l, r, p, f and c";
}

}  // namespace zelva::turtle
