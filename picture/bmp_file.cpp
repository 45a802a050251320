/*
 * Encodes the whole picture in memory first, then passes the finished bytes on to be written.
 */
#include "picture/bmp_file.h"

#include "picture/bmp_writer.h"
#include "picture/picture_file.h"

namespace zelva::picture {

void save_bmp(const Picture& picture, const std::string& file_name)
{
    write_picture_file(encode_bmp(picture.pixels(), Picture::kWidth, Picture::kHeight), file_name);
}

}  // namespace zelva::picture
