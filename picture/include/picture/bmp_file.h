#pragma once
// Saving a picture as a BMP file: the encoder's bytes, written so that the
// file is replaced whole or not at all.

#include "picture/picture.h"

#include <string>

namespace zelva::picture {

// Writes the picture as a 32-bit BMP file, whatever the name's extension.
// Throws FileError: "Cannot create file <name>" when the file cannot be
// created or replaced, "Stream write error" when writing it failed; an
// existing file of that name survives any failure.
void save_bmp(const Picture& picture, const std::string& file_name);

}  // namespace zelva::picture
