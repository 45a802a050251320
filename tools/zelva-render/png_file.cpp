#include "render/png_file.h"

#include "base/file_error.h"
#include "picture/picture_file.h"
#include "render/png_encoder.h"

#include <cerrno>

namespace zelva::render {

void save_png(const picture::Picture& picture, const std::string& file_name)
{
    const auto bytes = encode_png(picture.pixels(), picture::Picture::kWidth, picture::Picture::kHeight);
    // The encoder fails only when memory runs out; to the user that is one
    // more file that could not be written, and the old one is untouched.
    if (!bytes) throw cannot_write(WrittenFile::picture, file_name, ENOMEM);
    picture::write_picture_file(*bytes, file_name);
}

}  // namespace zelva::render
