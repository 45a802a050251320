#include "picture/picture_file.h"

#include "base/file_error.h"
#include "base/replacing_file.h"

namespace zelva::picture {

void write_picture_file(std::span<const unsigned char> bytes, const std::string& file_name)
{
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
