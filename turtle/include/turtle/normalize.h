#pragma once
// The normalization pass: copies a command file into the work file, dropping
// layout (blank, tab, line feed), turning "(" and "," into one blank and ")"
// into a line end (stored as CR LF), and counting the ")".

#include "turtle/normalized_work.h"

namespace zelva {
class ReplacingFile;
}

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace zelva::turtle {

// Returns the command count. The work file is replaced only once it is
// complete, so a command file that is the work file itself is read whole.
// Throws FileError: cannot_open when the command file cannot be opened (the
// work file is then left alone), cannot_create when the work file cannot be
// created or replaced, cannot_write when writing it failed (the old one
// survives).
std::int32_t normalize(const std::string& command_file, const std::string& work_file);

// The same, also handing on the work file it wrote, open for the drawing
// pass: that file, not whatever the work file's name stands for later.
NormalizedWork normalize_for_drawing(const std::string& command_file, const std::string& work_file);

// The same into an unnamed file in the temporary folder (temporary_folder()
// in base/unnamed_file.h), which goes when the work handed on is closed:
// for a run that leaves no work file behind. Its work_file is empty.
// Throws FileError: cannot_open as above, cannot_create and cannot_write of
// a WrittenFile::temporary_work_file, naming the folder.
NormalizedWork normalize_to_unnamed_file(const std::string& command_file);

// normalize_for_drawing in two steps, for a caller that draws on several
// threads: the work, its file written and open for the drawing pass but not
// yet renamed into place, and then the rename, which may wait for the file
// system a good while and so may run beside the drawing. Each step throws
// what normalize_for_drawing would throw at that point.
class PendingWork {
public:
    PendingWork(NormalizedWork work, std::unique_ptr<ReplacingFile> output);
    // Work in an unnamed file: put_in_place() has nothing to do.
    explicit PendingWork(NormalizedWork work);
    PendingWork(PendingWork&&) noexcept;
    PendingWork& operator=(PendingWork&&) noexcept;
    // Removes the work file written unless put_in_place() succeeded.
    ~PendingWork();

    // The work for the drawing pass; once only. The rename may run meanwhile.
    NormalizedWork take_work() { return std::move(work_); }
    void put_in_place();

private:
    NormalizedWork work_;
    std::string work_file_;
    std::unique_ptr<ReplacingFile> output_;
};

PendingWork normalize_with_rename_pending(const std::string& command_file, const std::string& work_file);

}  // namespace zelva::turtle
