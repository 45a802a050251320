#pragma once
// Runs zelva-render as a child process in the current directory. Its output
// goes to files outside that directory, so a test can compare the
// directory's contents before and after.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <sys/wait.h>
#include <vector>

#include "scratch_dir.h"

namespace zelva::testing {

struct RenderOutcome {
    int exit_code = -1;
    std::string out;
    std::string err;
};

inline std::string shell_quoted(const std::string& argument)
{
    std::string quoted = "'";
    for (const char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A file in the system's temporary folder, removed when this goes.
class TemporaryFile {
public:
    TemporaryFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zelva-render-XXXXXX").string();
        const int descriptor = mkstemp(pattern.data());
        if (descriptor >= 0) close(descriptor);
        path_ = pattern;
    }
    ~TemporaryFile() { std::filesystem::remove(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

inline RenderOutcome run_render(const std::vector<std::string>& arguments)
{
    const TemporaryFile out;
    const TemporaryFile err;
    std::string command = shell_quoted(ZELVA_RENDER);
    for (const std::string& argument : arguments) command += " " + shell_quoted(argument);
    command += " >" + shell_quoted(out.path()) + " 2>" + shell_quoted(err.path()) + " </dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(out.path()),
            read_file(err.path())};
}

}  // namespace zelva::testing
