#pragma once
// Whether the pen draws.

namespace zelva {

enum class PenStyle {
    solid,  // lines are drawn
    clear,  // lines draw nothing, though the pen position still moves
};

}  // namespace zelva
