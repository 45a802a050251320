#pragma once
// Saving a picture as a PNG file: the encoder's bytes, written so that the
// file is replaced whole or not at all. Kept beside the renderer so that the
// picture library needs nothing beyond the standard library.

#include "picture/picture.h"

#include <string>

namespace zelva::render {

// Writes the picture as an 8-bit RGB PNG file, whatever the name's
// extension. Throws FileError: "Cannot create file <name>" when the file
// cannot be created or replaced, "Stream write error" when writing it failed
// or the picture could not be encoded; an existing file of that name
// survives any failure.
void save_png(const picture::Picture& picture, const std::string& file_name);

}  // namespace zelva::render
