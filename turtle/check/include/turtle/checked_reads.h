#pragma once
// The checked reads: the same run, also reporting what looks like a mistake
// in the command file. They cost the plain reads nothing: another instance
// of the same loop and turtle, with the same reads observed.

#include "turtle/run.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zelva::turtle {

// One finding, at a byte of the text the run reads (the work file as the
// text rules deliver it, see TextSource::offset). The offset just past the
// last byte stands for the end of the input.
struct Finding {
    std::uint64_t offset = 0;
    std::string text;
};

// Called in the order of the offsets, which never decrease.
using FindingSink = std::function<void(const Finding&)>;

// The checked reads, for RunRequest::reads. A run with them reports its
// findings as it reads, and those about how it ended once it has; it cannot
// go on from a snapshot, as the findings already made carry state.
ReadsMaker checked_reads(FindingSink report);

}  // namespace zelva::turtle
