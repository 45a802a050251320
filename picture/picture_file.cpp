/*
 * Creates, fills and commits a ReplacingFile inside one with_file_errors call, so a failure at any
 * of these steps passes through it.
 */
#include "picture/picture_file.h"

#include "base/replacing_file.h"

namespace zelva::picture {

void write_picture_file(std::span<const unsigned char> bytes, const std::string& file_name)
{
    with_file_errors(WrittenFile::picture, file_name, [&] {
        ReplacingFile file(file_name);
        file.write(bytes.data(), bytes.size());
        file.commit();
    });
}

}  // namespace zelva::picture
