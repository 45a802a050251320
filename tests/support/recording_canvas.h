/*
 * Each drawing call made through the Canvas interface becomes one line of text in a shared list,
 * so a test can compare a whole drawing as text; lines() then picks the strokes out of that list.
 */
#pragma once
// A canvas that writes down every call, one line each.

#include "turtle/canvas.h"

#include <cstdio>
#include <string>
#include <vector>

namespace zelva::testing {

class RecordingCanvas final : public turtle::Canvas {
public:
    std::vector<std::string> calls;

    void set_style(PenStyle style) override
    {
        calls.push_back(style == PenStyle::solid ? "style solid" : "style clear");
    }
    void set_width(std::int32_t width) override { calls.push_back("width " + std::to_string(width)); }
    void set_color(Color color) override
    {
        char text[32];
        // The text takes 16 characters and the closing zero, 17 of the 32 bytes; padding makes
        // 0xFF read 0x000000FF.
        std::snprintf(text, sizeof text, "color 0x%08X", color);
        calls.push_back(text);
    }
    void move_to(std::int32_t x, std::int32_t y) override { calls.push_back(point("moveto", x, y)); }
    void line_to(std::int32_t x, std::int32_t y) override { calls.push_back(point("lineto", x, y)); }

    // Only the line ends, in order.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> result;
        // The prefix is the verb that line_to hands to point().
        for (const auto& call : calls)
            if (call.starts_with("lineto")) result.push_back(call);
        return result;
    }

private:
    static std::string point(const char* verb, std::int32_t x, std::int32_t y)
    {
        return std::string(verb) + " " + std::to_string(x) + " " + std::to_string(y);
    }
};

}  // namespace zelva::testing
