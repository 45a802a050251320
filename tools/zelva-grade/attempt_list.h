#pragma once
// The attempts a command line names: each file as given, and each folder's
// *.txt entries (not those of folders inside it), sorted by name, leaving
// out the target and the report's folder.

#include <optional>
#include <string>
#include <vector>

namespace zelva::grade {

struct Attempt {
    std::string name;  // as the output shows it: the argument, or folder/entry
    // Set when the attempt is known to fail before it is read: a folder
    // that cannot be listed.
    std::optional<std::string> error;
};

std::vector<Attempt> list_attempts(const std::vector<std::string>& arguments, const std::string& target,
                                   const std::optional<std::string>& report);

}  // namespace zelva::grade
