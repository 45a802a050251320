/*
 * Checks a command file before it is drawn, going from the cheapest test to the dearest: its kind
 * and size by stat, then its bytes. The first test to fail gives the sentence returned. The answer
 * holds for the moment of the check, since the file is closed again before anyone draws it.
 */
#include "command_file_refusal.h"

#include "base/file_error.h"
#include "base/file_ptr.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <vector>

namespace zelva::grade {
namespace {

// "12.3 MB", as the page says it: MB of 2^20 bytes, one decimal.
std::string megabytes(std::uint64_t bytes)
{
    // Bytes are divided by 1048576, so 17825792 bytes read "17.0 MB".
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1 << 20));
    return text;
}

}  // namespace

std::optional<std::string> command_file_refusal(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return cannot_open(path, errno).with_reason();
    if (S_ISDIR(status.st_mode)) return path + " is a folder, not a command file";
    // Opening a pipe would wait for a writer.
    if (!S_ISREG(status.st_mode)) return path + " is not a regular file";
    const auto size = static_cast<std::uint64_t>(status.st_size);
    // Exactly 16777216 bytes still pass; one more is refused.
    if (size > kMostCommandFileBytes) {
        return path + " is " + megabytes(size) + ": command files of up to "
            + megabytes(kMostCommandFileBytes) + " are drawn";
    }
    const FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) return cannot_open(path, errno).with_reason();
    std::vector<char> buffer(std::size_t{1} << 16);
    for (;;) {
        const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), file.get());
        // Only the bytes just read are searched, as the rest of the buffer may hold an earlier
        // block.
        if (std::memchr(buffer.data(), '\0', read)) return path + " is not a text file: it holds NUL bytes";
        if (read < buffer.size()) break;
    }
    // A short read ends the loop at the file's end and on an error alike; ferror tells them apart.
    if (std::ferror(file.get())) return cannot_open(path, errno).with_reason();
    return std::nullopt;
}

}  // namespace zelva::grade
