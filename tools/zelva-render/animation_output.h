#pragma once
// zelva-render --animate: the run's frames saved as an animation.

#include "render/options.h"

namespace zelva::render {

// Saves options.animation, replaced whole or not at all; the file is made
// before the run, so a file that cannot be written fails at once. Throws
// FileError for the files, and std::runtime_error whose what() names the
// option at fault for a range or pace the run cannot give.
void save_animation(const Options& options);

}  // namespace zelva::render
