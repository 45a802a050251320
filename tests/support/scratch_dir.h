/*
 * Gives a test an empty current directory and byte-exact file access in it: while a ScratchDir
 * lives, relative names given to write_file, read_file or a child process resolve inside its
 * folder.
 */
#pragma once
// A fresh folder per test, made the current directory for the test's length,
// since the passes write their work file there.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace zelva::testing {

class ScratchDir {
public:
    ScratchDir()
    {
        namespace fs = std::filesystem;
        previous_ = fs::current_path();
        path_ = fs::temp_directory_path() / ("zelva-test-" + std::to_string(std::random_device{}()));
        fs::remove_all(path_);
        fs::create_directories(path_);
        fs::current_path(path_);
    }
    ~ScratchDir()
    {
        std::filesystem::current_path(previous_);
        // With an error_code, a failed removal is not thrown; an exception leaving a destructor
        // would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

inline void write_file(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string read_file(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace zelva::testing
