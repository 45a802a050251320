#pragma once
// The drawing pass with checks: the same run, also reporting what looks like
// a mistake in the command file. Costs the plain pass nothing: it is a
// stepped pass with an engine of its own, another instance of the same loop
// and turtle.

#include "turtle/draw_pass.h"
#include "turtle/stepped_pass.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zelva::turtle {

// One finding, at a byte of the text the pass reads (the work file as the
// text rules deliver it, see TextSource::offset). The offset just past the
// last byte stands for the end of the input.
struct Finding {
    std::uint64_t offset = 0;
    std::string text;
};

// Called in the order of the offsets, which never decrease.
using FindingSink = std::function<void(const Finding&)>;

// The checked reads, for PassSettings::engine. A pass with them reports
// its findings as it reads, and those about how the run ended once it has;
// it cannot go on from a snapshot.
PassEngineMaker checked_reads(FindingSink report);

}  // namespace zelva::turtle
