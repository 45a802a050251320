#pragma once
// Everything in a folder tree that a failed run must leave alone: each
// entry's kind, access rights and, for files, every byte.

#include "support/scratch_dir.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace zelva::hardening {

using FolderSnapshot = std::map<std::string, std::string>;

inline FolderSnapshot snapshot_of(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    FolderSnapshot snapshot;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::file_status status = entry.symlink_status();
        std::string description = "rights " + std::to_string(static_cast<int>(status.permissions()));
        if (fs::is_directory(status)) {
            description += " folder";
        } else if (std::ifstream(entry.path()).is_open()) {
            description += " file: " + test_support::read_file(entry.path());
        } else {
            // Without root, a file whose rights a test took away cannot be
            // read; its rights above still show any change to them.
            description += " file, unreadable";
        }
        snapshot[fs::relative(entry.path(), folder).string()] = description;
    }
    return snapshot;
}

}  // namespace zelva::hardening
