#pragma once
// An animation the page saves: a run of its own of the command file, so
// that the page's run, picture and timeline stay as they are, made with
// zelva-render --animate's choices and encoders (run/animation_run.h), so
// that its bytes are the renderer's, a slice of frames at a time.

#include "run/animation_run.h"
#include "web/page_records.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zelva::web {

class PageAnimation {
public:
    // Normalizes `command_file` into `work_file` and runs it through once
    // under `move_limit`, as zelva-render --move-limit does, to plan the
    // frames. Throws the run's FileError, and for a choice the run cannot
    // give a std::invalid_argument whose text names the page's field.
    PageAnimation(const std::string& command_file, const std::string& work_file, std::int32_t move_limit,
                  const AnimationRecord& choice);

    // Encodes frames for about `budget_ms` milliseconds, one at least
    // unless all are in; then says how far it has got.
    ProgressRecord encode_for(double budget_ms);
    // The file, once encode_for() said it is finished.
    std::vector<unsigned char> take_file() { return maker_.take_file(); }

private:
    ProgressRecord progress() const;

    run::AnimationMaker maker_;
};

// The choice as zelva-render's options make it; throws
// std::invalid_argument, naming the page's field, for one out of bounds.
run::AnimationChoice animation_choice_of(const AnimationRecord& record);

}  // namespace zelva::web
