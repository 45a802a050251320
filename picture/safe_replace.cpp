#include "safe_replace.h"

#include "errors.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

namespace zelva::picture {
namespace {

namespace fs = std::filesystem;

// Collisions need another program choosing the same 64 random bits; the
// bound only stops a folder that refuses every name from looping forever.
constexpr int kTemporaryNameAttempts = 16;

fs::path resolve_link(const fs::path& target)
{
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(target, error))) {
        return target;
    }
    // A dangling link resolves to nothing; the link itself is then replaced.
    const fs::path resolved = fs::canonical(target, error);
    return error ? target : resolved;
}

// An existing target must be writable: opening it for update, which changes
// nothing, refuses folders and read-only files alike.
void check_existing_target(const fs::path& target, const std::string& file_name)
{
    std::error_code error;
    // Nothing there yet: creating the temporary file tests the folder.
    if (!fs::exists(fs::status(target, error))) {
        return;
    }
    std::FILE* probe = std::fopen(target.c_str(), "r+b");
    if (probe == nullptr) {
        throw EFCreateError(file_name);
    }
    std::fclose(probe);
}

std::string random_suffix(std::random_device& random)
{
    char text[17];
    std::snprintf(text, sizeof text, "%08x%08x", static_cast<unsigned>(random()),
                  static_cast<unsigned>(random()));
    return text;
}

// Creates a new file in the target's folder that no one else has open.
// Returns null when the folder refuses it.
std::FILE* create_temporary(const fs::path& target, fs::path& temporary)
{
    std::random_device random;
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = target.parent_path() / (".~zelva-" + random_suffix(random) + ".tmp");
        errno = 0;
        if (std::FILE* file = std::fopen(temporary.c_str(), "wbx")) {
            return file;
        }
        if (errno != EEXIST) {
            return nullptr;
        }
    }
    return nullptr;
}

// Writes, flushes and closes; the file is closed whatever the outcome.
bool write_and_close(std::FILE* file, std::span<const unsigned char> bytes)
{
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    written = std::fflush(file) == 0 && written;
    return std::fclose(file) == 0 && written;
}

void write_in_place(const fs::path& target, const std::string& file_name,
                    std::span<const unsigned char> bytes)
{
    std::FILE* file = std::fopen(target.c_str(), "wb");
    if (file == nullptr) {
        throw EFCreateError(file_name);
    }
    if (!write_and_close(file, bytes)) {
        throw EWriteError();
    }
}

void write_through_temporary(const fs::path& target, const std::string& file_name,
                             std::span<const unsigned char> bytes)
{
    fs::path temporary;
    std::FILE* file = create_temporary(target, temporary);
    if (file == nullptr) {
        throw EFCreateError(file_name);
    }
    std::error_code error;
    if (!write_and_close(file, bytes)) {
        fs::remove(temporary, error);
        throw EWriteError();
    }
    // The replacement keeps the access rights the old file had.
    const fs::file_status old_status = fs::status(target, error);
    if (fs::exists(old_status)) {
        fs::permissions(temporary, old_status.permissions(), error);
    }
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        throw EFCreateError(file_name);
    }
}

}  // namespace

void write_replacing(const std::string& file_name, std::span<const unsigned char> bytes)
{
    const fs::path target = resolve_link(file_name);
    check_existing_target(target, file_name);
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    // Devices and pipes cannot be renamed over; they take the bytes directly.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        write_in_place(target, file_name, bytes);
        return;
    }
    write_through_temporary(target, file_name, bytes);
}

}  // namespace zelva::picture
