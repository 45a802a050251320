#include "web/warm_up.h"

namespace zelva::web {

std::string warm_up_drawing(int moves)
{
    std::string text = "p(1)\n";
    for (int move = 0; move < moves; ++move) {
        if (move % 64 == 0) {
            text += "c(" + std::to_string(move * 7 % 256) + "," + std::to_string(move * 13 % 256) + ","
                + std::to_string(move * 29 % 256) + ")\n";
        }
        // Turns of every size, so that the moves take the general way, and
        // three for each move: the reading and the normalization must run a
        // while too, without the timeline's pictures that more moves cost.
        text += "l(" + std::to_string(move * 37 % 23 + 1) + ") r(" + std::to_string(move * 11 % 19 + 1)
            + ") l(" + std::to_string(move * 5 % 7) + ") f(" + std::to_string(2 + move % 5) + ")\n";
    }
    return text;
}

}  // namespace zelva::web
