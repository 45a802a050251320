#pragma once
// Scratch folders for the files the tests and the fuzz targets write, and
// whole-file reading and writing there. Standard library only, so the
// GoogleTest suites, the Qt tests and the fuzz targets all use the same one.

#include <stdlib.h>  // mkdtemp

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace zelva::test_support {

// A fresh folder of its own under the system's temporary folder, removed with
// everything in it when this goes. A fuzz target keeps one for the whole
// process and so removes it at the process's normal exit.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view prefix = "zelva-test")
    {
        namespace fs = std::filesystem;
        // mkdtemp picks a name nobody else has, even with many tests at once.
        std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw fs::filesystem_error("cannot make a scratch folder", pattern,
                                       std::error_code(errno, std::generic_category()));
        }
        path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path path(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A scratch folder made the current directory for as long as it lives, since
// the passes, the renderer and the window write their work file there.
class ScratchDir {
public:
    ScratchDir() : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder_.path());
    }
    ~ScratchDir()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path path(const std::filesystem::path& name) const { return folder_.path(name); }

private:
    std::filesystem::path previous_;
    ScratchFolder folder_;
};

// Both throw when the file cannot be opened, or written in full, so that a
// file that is missing never reads as an empty one.
inline void write_file(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

inline std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace zelva::test_support
