#pragma once
// A private folder under the system's temporary folder for the files a fuzz
// target writes, made once per process and removed at its normal exit, and
// whole-file reading and writing for it.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace zelva::fuzz {

inline const std::filesystem::path& scratch_folder()
{
    // Never destroyed, so the exit handler below can still use it.
    static const auto* folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "zelva-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratch_folder(), ignored);
        });
        return new std::filesystem::path(pattern);
    }();
    return *folder;
}

inline void write_bytes(const std::filesystem::path& path, std::string_view bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
    if (std::fclose(file) != 0) std::abort();
}

inline std::string read_bytes(const std::filesystem::path& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) std::abort();
    std::string bytes;
    char chunk[1 << 14];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, got);
    std::fclose(file);
    return bytes;
}

}  // namespace zelva::fuzz
