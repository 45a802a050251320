#pragma once
// System calls made to fail in the child processes a test starts: while a
// FailingCallsInChildren lives, every child gets the library
// zelva_failing_calls (failing_calls.cpp) preloaded, with the settings given.
// The test's own process is not touched. A test that includes this names the
// library's file in ZELVA_FAILING_CALLS, where the build has it.

#include "support/scratch_dir.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zelva::test_support {

#ifdef ZELVA_FAILING_CALLS
inline constexpr const char* kFailingCallsLibrary = ZELVA_FAILING_CALLS;
#else
// A renderer linked statically loads no library: none can be preloaded.
inline constexpr const char* kFailingCallsLibrary = nullptr;
#endif

// The library's settings, each an environment variable.
struct FailingCall {
    std::string variable;
    std::string value;
};

// A rename onto a name ending in `suffix` fails with EIO.
inline FailingCall rename_fails_onto(const std::string& suffix)
{
    return {"ZELVA_FAIL_RENAME_ONTO", suffix};
}
// Every thread start fails with EAGAIN.
inline FailingCall thread_start_fails()
{
    return {"ZELVA_FAIL_THREAD_START", "1"};
}
// Every open of an unnamed file (O_TMPFILE) fails with EOPNOTSUPP, as in a
// temporary folder whose file system has none.
inline FailingCall unnamed_files_unsupported()
{
    return {"ZELVA_FAIL_UNNAMED_FILES", "1"};
}

class FailingCallsInChildren {
public:
    // Only where kFailingCallsLibrary is there.
    explicit FailingCallsInChildren(const std::vector<FailingCall>& calls)
    {
        if (!kFailingCallsLibrary) throw std::logic_error("no library to preload");
        const char* preloaded = std::getenv("LD_PRELOAD");
        set("LD_PRELOAD",
            std::string(kFailingCallsLibrary) + (preloaded ? std::string(":") + preloaded : ""));
        set("ZELVA_FAILED_CALLS_LOG", log().string());
        for (const FailingCall& call : calls)
            set(call.variable, call.value);
    }
    ~FailingCallsInChildren()
    {
        for (auto each = saved_.rbegin(); each != saved_.rend(); ++each) {
            if (each->second) {
                setenv(each->first.c_str(), each->second->c_str(), 1);
            } else {
                unsetenv(each->first.c_str());
            }
        }
    }
    FailingCallsInChildren(const FailingCallsInChildren&) = delete;
    FailingCallsInChildren& operator=(const FailingCallsInChildren&) = delete;

    // The calls made to fail so far, by name ("rename", "pthread_create", "open"),
    // one a line in the order they failed.
    std::string failed_calls() const
    {
        return std::filesystem::exists(log()) ? read_file(log()) : std::string();
    }

private:
    std::filesystem::path log() const { return folder_.path("failed-calls.txt"); }

    void set(const std::string& variable, const std::string& value)
    {
        const char* old = std::getenv(variable.c_str());
        saved_.emplace_back(variable, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(variable.c_str(), value.c_str(), 1);
    }

    ScratchFolder folder_{"zelva-failing-calls"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace zelva::test_support
