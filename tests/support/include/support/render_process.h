#pragma once
// Runs zelva-render as a child process in the current directory. Its output
// goes to files outside that directory, so a test can compare the
// directory's contents before and after.

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/scratch_dir.h"

namespace zelva::test_support {

struct RenderOutcome {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// The words that start the renderer (the one built, or a copy of it), its own
// arguments to follow. A cross build's renderer runs in the emulator the
// tests themselves run in (ZELVA_RENDER_EMULATOR, one program), so the
// emulator comes first.
inline std::vector<std::string> render_launch_words(const std::string& renderer = ZELVA_RENDER)
{
#ifdef ZELVA_RENDER_EMULATOR
    return {ZELVA_RENDER_EMULATOR, renderer};
#else
    return {renderer};
#endif
}

inline std::string shell_quoted(const std::string& argument)
{
    std::string quoted = "'";
    for (const char c : argument)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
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

// Root ignores access rights, so a test of them that runs as root runs the
// renderer as the unprivileged user nobody (uid and gid 65534) instead.
inline bool running_as_root()
{
    return geteuid() == 0;
}

inline const char* const kAsUnprivilegedUser = "setpriv --reuid=65534 --regid=65534 --clear-groups";

enum class RunAs {
    kCurrentUser,
    kUnprivilegedUser,  // the current user unless that is root; then nobody
};

// A program that nobody starts: a copy in a folder of its own that every
// user can enter, since the build folder may lie where only root can go (a
// clone in /root, mode 700). The programs load only system libraries, which
// every user can read. Made once for each program and test process, gone at
// its exit.
inline std::string copy_for_unprivileged_user(const std::string& program)
{
    namespace fs = std::filesystem;
    static const ScratchFolder folder("zelva-program-copies");
    const fs::perms everyone_enters = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
        | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(folder.path(), everyone_enters);
    const fs::path copy = folder.path(fs::path(program).filename());
    if (!fs::exists(copy)) {
        fs::copy_file(program, copy);
        fs::permissions(copy, everyone_enters);
    }
    return copy.string();
}

inline const std::string& renderer_for_unprivileged_user()
{
    static const std::string copy = copy_for_unprivileged_user(ZELVA_RENDER);
    return copy;
}

// Gets `folder`, with all in it, ready for a run as RunAs::kUnprivilegedUser:
// as root, hands it over to nobody, so that its access rights say for
// nobody what they would say for an ordinary owner, and checks that nobody
// can reach it and start the renderer. Returns why not, or "" when ready.
inline std::string hand_over_to_unprivileged_user(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    if (!running_as_root()) return "";
    const fs::path absolute = fs::absolute(folder);
    const auto hand_over = [](const fs::path& path) { return lchown(path.c_str(), 65534, 65534) == 0; };
    std::error_code error;
    for (fs::recursive_directory_iterator entry(absolute, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!hand_over(entry->path())) return "cannot hand " + entry->path().string() + " over to nobody";
    }
    if (error || !hand_over(absolute)) return "cannot hand " + absolute.string() + " over to nobody";
    // Every folder above must let nobody through, and nobody must be able to
    // start the renderer.
    std::string renderer;
    try {
        renderer = renderer_for_unprivileged_user();
    } catch (const std::exception& failure) {
        return std::string("the renderer cannot be copied where nobody can start it: ") + failure.what();
    }
    const std::string test = R"(test -r "$0" && test -w "$0" && test -x "$0" && "$@" --help)";
    std::string probe = std::string(kAsUnprivilegedUser) + " /bin/sh -c " + shell_quoted(test) + " "
        + shell_quoted(absolute.string());
    for (const std::string& word : render_launch_words(renderer))
        probe += " " + shell_quoted(word);
    probe += " >/dev/null 2>&1 </dev/null";
    if (std::system(probe.c_str()) != 0) {
        return "nobody cannot use " + absolute.string() + " or start " + renderer + " (" + kAsUnprivilegedUser
            + ")";
    }
    return "";
}

// Runs `program` (zelva-render, or another of the tools) with `arguments`.
inline RenderOutcome run_program(const std::string& program, const std::vector<std::string>& arguments,
                                 RunAs as = RunAs::kCurrentUser)
{
    const TemporaryFile out;
    const TemporaryFile err;
    // The shell opens the output files before it drops root, so they may
    // stay root's.
    const bool unprivileged = as == RunAs::kUnprivilegedUser && running_as_root();
    std::string command;
    if (unprivileged) command = kAsUnprivilegedUser + std::string(" ");
    std::vector<std::string> words
        = render_launch_words(unprivileged ? copy_for_unprivileged_user(program) : program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    for (std::size_t i = 0; i < words.size(); ++i)
        command += (i == 0 ? "" : " ") + shell_quoted(words[i]);
    command += " >" + shell_quoted(out.path()) + " 2>" + shell_quoted(err.path()) + " </dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(out.path()), read_file(err.path())};
}

inline RenderOutcome run_render(const std::vector<std::string>& arguments, RunAs as = RunAs::kCurrentUser)
{
    return run_program(ZELVA_RENDER, arguments, as);
}

}  // namespace zelva::test_support
