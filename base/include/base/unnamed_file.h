#pragma once
// A work file without a name: created in the temporary folder where no
// other program can open it, and gone with its last handle, however the
// process ends. For a program that needs the bytes only while it runs.

#include "base/file_ptr.h"
#include "base/replacing_file.h"
#include "base/stream_writes.h"

#include <cstddef>
#include <cstdio>
#include <string>

namespace zelva {

// $TMPDIR when it is set and not empty, else /tmp.
std::string temporary_folder();

class UnnamedFile {
public:
    // Throws CannotCreate when no file can be made in `folder`.
    explicit UnnamedFile(const std::string& folder);

    // Buffered; a failure shows at read_back().
    void write(const void* data, std::size_t size) { writes_.write(file_.get(), data, size); }

    // Hands the file over, open for reading from its start; once only.
    // Throws CannotWrite when a write failed.
    FilePtr read_back();

private:
    FilePtr file_;
    StreamWrites writes_;
};

}  // namespace zelva
