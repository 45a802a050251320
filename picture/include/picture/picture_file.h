#pragma once
// Writing an encoded picture file, whatever its format, so that the file is
// replaced whole or not at all, with the errors the user sees for a picture
// that could not be saved.

#include <span>
#include <string>

namespace zelva::picture {

// Writes `bytes` as the file `file_name`. Throws FileError: "Cannot create
// file <name>" when the file cannot be created or replaced, "Stream write
// error" when writing it failed; an existing file of that name survives any
// failure.
void write_picture_file(std::span<const unsigned char> bytes, const std::string& file_name);

}  // namespace zelva::picture
