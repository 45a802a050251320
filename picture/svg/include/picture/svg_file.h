#pragma once
// Saving a run's lines as an SVG file (see svg_writer.h), written as the run
// goes and replaced whole or not at all.

#include "base/replacing_file.h"
#include "picture/svg_writer.h"

#include <string>

namespace zelva::picture {

class SvgFile {
public:
    // Throws FileError "Cannot create file <name>" when the file cannot be
    // created; an existing file of that name stays until commit().
    explicit SvgFile(const std::string& file_name);

    void line(Point from, Point to, const Pen& pen) { writer_.line(from, to, pen); }

    // Ends the document and puts the file in place. Throws FileError:
    // "Stream write error" when writing failed, "Cannot create file <name>"
    // when it cannot be put in place; the old file survives either.
    void commit();

private:
    std::string file_name_;
    ReplacingFile file_;
    SvgWriter writer_;
};

}  // namespace zelva::picture
