#pragma once
// Normalization: copies a command file into the work file, dropping layout
// (blank, tab, line feed), turning "(" and "," into one blank and ")" into a
// line end (stored as CR LF), and counting the ")".

#include "base/file_ptr.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zelva {
class ReplacingFile;
}

namespace zelva::turtle {

class SideBySide;

// The work file as normalization wrote it: complete, open for reading back
// from its start, and, for a named one, not yet renamed over its name. A
// run reads it through that handle: by name it could be another run's,
// renamed into place meanwhile.
class PendingWork {
public:
    // `written` null: a device or pipe, which keeps no copy of what was
    // written. `output` null: nothing to put in place (an unnamed file, a
    // device or pipe).
    PendingWork(std::int32_t command_count, std::string work_file, FilePtr written,
                std::unique_ptr<ReplacingFile> output);
    PendingWork(PendingWork&&) noexcept;
    PendingWork& operator=(PendingWork&&) noexcept;
    // Removes the work file written unless put_in_place() succeeded.
    ~PendingWork();

    std::int32_t command_count() const { return command_count_; }

    // Renames the work file over its name; does nothing once it has, or
    // where there is nothing to rename. The rename may wait for the file
    // system a good while, so it may run on another thread while the work
    // is read. Throws the FileError of a work file that cannot be replaced.
    void put_in_place();

    // The work open for reading from its start, once only: the handle kept,
    // else (for a device or pipe) the work file opened again by name; null
    // when nothing is to be read, and the file then need not be there.
    // Throws the FileError of an open by name.
    FilePtr take_text_file();

private:
    std::int32_t command_count_ = 0;
    std::string work_file_;
    FilePtr written_;
    std::unique_ptr<ReplacingFile> output_;
};

// Normalizes `command_file` into `work_file`, or with none into an unnamed
// file in the temporary folder (temporary_folder() in base/unnamed_file.h),
// which goes when the work handed on is closed: for a run that leaves no
// work file behind. A work file is replaced only once it is complete and
// put in place, so a command file that is the work file itself is read
// whole. Throws FileError: cannot_open when the command file cannot be
// opened (the work file is then left alone), cannot_create when the work
// file cannot be created, cannot_write when writing it failed (the old one
// survives); for an unnamed file, those of a
// WrittenFile::temporary_work_file, naming the folder. With a team of
// threads (turtle/internal/side_by_side.h), the command file is translated
// a window at a time, the window's slices side by side.
PendingWork normalize(const std::string& command_file, const std::optional<std::string>& work_file,
                      SideBySide* team = nullptr);

}  // namespace zelva::turtle
