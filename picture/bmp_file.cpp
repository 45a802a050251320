#include "picture/bmp_file.h"

#include "base/file_error.h"
#include "base/replacing_file.h"
#include "picture/bmp_writer.h"

#include <vector>

namespace zelva::picture {

void save_bmp(const Picture& picture, const std::string& file_name)
{
    const std::vector<unsigned char> bytes = encode_bmp(picture.words(), Picture::kWidth, Picture::kHeight);
    try {
        ReplacingFile file(file_name);
        file.write(bytes.data(), bytes.size());
        file.commit();
    } catch (const CannotCreate& failure) {
        throw FileError(FileError::Operation::create, file_name, failure.code().value(),
                        "Cannot create file " + file_name);
    } catch (const CannotWrite& failure) {
        throw FileError(FileError::Operation::write, file_name, failure.code().value(), "Stream write error");
    }
}

}  // namespace zelva::picture
