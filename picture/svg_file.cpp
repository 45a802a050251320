/*
 * Streams an SvgWriter's document into a ReplacingFile and turns the file's CannotCreate and
 * CannotWrite into FileErrors that keep the system error code.
 */
#include "picture/svg_file.h"

#include "base/defaults.h"
#include "base/file_error.h"

namespace zelva::picture {
namespace {

FileError create_error(const std::string& file_name, const CannotCreate& failure)
{
    return {FileError::Operation::create, file_name, failure.code().value(), "Cannot create file " + file_name};
}

}  // namespace

SvgFile::SvgFile(const std::string& file_name)
try : file_name_(file_name),
      file_(file_name),
      writer_(kPictureWidth, kPictureHeight, [this](std::string_view bytes) { file_.write(bytes.data(), bytes.size()); })
{
} catch (const CannotCreate& failure) {
    // The parameter is used because file_name_ is already destroyed when a constructor's function
    // try block reaches its handler.
    throw create_error(file_name, failure);
}

void SvgFile::commit()
{
    // Hands the closing tags to file_, so it has to run before the file is committed.
    writer_.finish();
    try {
        file_.commit();
    } catch (const CannotCreate& failure) {
        throw create_error(file_name_, failure);
    } catch (const CannotWrite& failure) {
        throw FileError(FileError::Operation::write, file_name_, failure.code().value(), "Stream write error");
    }
}

}  // namespace zelva::picture
