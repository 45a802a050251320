#pragma once
// The checked reads: the same run, also reporting what looks like a mistake
// in the command file. They cost the plain reads nothing: another instance
// of the same loop and turtle, with the same reads observed.

#include "turtle/run.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zelva::turtle {

// A warning names a likely mistake; a note, what is right but easily
// misread (a number made octal by its leading 0).
enum class Severity { warning, note };

// The severity's word before a finding's text, as compilers write it.
constexpr const char* severity_name(Severity severity)
{
    return severity == Severity::note ? "note" : "warning";
}

// One finding, at a byte of the text the run reads (the work file as the
// text rules deliver it, see TextSource::offset). The offset just past the
// last byte stands for the end of the input.
struct Finding {
    std::uint64_t offset = 0;
    std::string text;
    Severity severity = Severity::warning;
    // At the place right after the byte at `offset`: where something that
    // seems to be missing goes.
    bool after = false;
};

// Called in the order of the offsets, which never decrease, but for one
// finding made once the run has ended, about the run as a whole: that
// nothing was drawn, at the run's first forward move. It comes after those
// about how the run ended.
using FindingSink = std::function<void(const Finding&)>;

// The checked reads, for RunRequest::reads. A run with them reports its
// findings as it reads, and those about how it ended once it has; it cannot
// go on from a snapshot, as the findings already made carry state.
ReadsMaker checked_reads(FindingSink report);

}  // namespace zelva::turtle
