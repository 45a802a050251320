/*
 * Sends an SVG writer's bytes on to a file, wrapping its opening and its commit in file-error
 * handling.
 */
#include "picture/svg_file.h"

#include "base/defaults.h"

namespace zelva::picture {

SvgFile::SvgFile(const std::string& file_name)
    : file_name_(file_name),
      file_(with_file_errors(WrittenFile::picture, file_name, [&] { return ReplacingFile(file_name); })),
      writer_(kPictureWidth, kPictureHeight,
              [this](std::string_view bytes) { file_.write(bytes.data(), bytes.size()); })
{}

void SvgFile::commit()
{
    // The buffered tail and closing tags must reach the file before its commit.
    writer_.finish();
    with_file_errors(WrittenFile::picture, file_name_, [this] { file_.commit(); });
}

}  // namespace zelva::picture
