/*
 * Turns the command line's files and folders into a flat list of attempts, in the order of the
 * arguments. A folder expands to its *.txt entries through add_folder, which records a folder it
 * cannot list as a single attempt carrying an error. Nothing is opened or read here, so a name
 * that leads nowhere still becomes an attempt and fails later.
 */
#include "attempt_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace zelva::grade {
namespace {

namespace fs = std::filesystem;

bool is_one_of(const fs::path& entry, const std::vector<fs::path>& left_out)
{
    // An error, such as a report folder that does not exist yet, makes equivalent answer false, so
    // the entry stays in.
    std::error_code unknown;
    return std::ranges::any_of(left_out,
                               [&](const fs::path& path) { return fs::equivalent(entry, path, unknown); });
}

// The folder's *.txt entries, whatever each is (a folder among them is an
// attempt that fails), by name.
void add_folder(const std::string& folder, const std::vector<fs::path>& left_out,
                std::vector<Attempt>& attempts)
{
    std::error_code error;
    std::vector<std::string> names;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // A file named just ".txt" has size 4 and is passed over.
        if (name.size() > 4 && name.ends_with(".txt") && !is_one_of(entry->path(), left_out))
            names.push_back(name);
    }
    // The names gathered before the error are dropped, so a half-listed folder never passes for a
    // whole one.
    if (error) {
        attempts.push_back({folder, "cannot list the folder " + folder + ": " + error.message()});
        return;
    }
    // A directory is listed in no promised order; sorting keeps the output the same from run to
    // run.
    std::ranges::sort(names);
    for (const std::string& name : names)
        attempts.push_back({(fs::path(folder) / name).string(), std::nullopt});
}

}  // namespace

std::vector<Attempt> list_attempts(const std::vector<std::string>& arguments, const std::string& target,
                                   const std::optional<std::string>& report)
{
    // These paths are left out of folders only: the target named as an attempt itself is still
    // graded.
    std::vector<fs::path> left_out = {target};
    if (report) left_out.emplace_back(*report);
    std::vector<Attempt> attempts;
    for (const std::string& argument : arguments) {
        std::error_code unknown;
        if (fs::is_directory(argument, unknown)) {
            add_folder(argument, left_out, attempts);
        } else {
            // Whatever it is, or is not: reading it tells.
            attempts.push_back({argument, std::nullopt});
        }
    }
    return attempts;
}

}  // namespace zelva::grade
