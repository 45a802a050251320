#pragma once
// Writes a whole file so that a failure never costs the file it replaces.

#include <span>
#include <string>

namespace zelva::picture {

// Writes `bytes` as the file `file_name`, replacing any file of that name.
// A regular file is written to a temporary file beside it that is renamed
// over the target only once fully written and closed; other existing targets
// (devices, pipes) are written in place. A symbolic link keeps pointing where
// it did and the file it names is replaced.
// Throws EFCreateError when the target cannot be created or written (missing
// folder, a folder, a read-only file) and EWriteError when writing fails.
void write_replacing(const std::string& file_name, std::span<const unsigned char> bytes);

}  // namespace zelva::picture
