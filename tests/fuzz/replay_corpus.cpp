// Feeds the fuzz target linked with it every file of the folders (or the
// files themselves) named on its command line, in the order of their names,
// as libFuzzer replays a corpus: each in a buffer of its own of exactly its
// size, so that the sanitizers see a read past its end. A failed check
// aborts (fuzz/check.h) right after the name of the input it failed on.
// Fails, too, when there is no input at all: a corpus that moved must not
// pass by replaying nothing.

#include "support/scratch_dir.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputs_named(int count, char** names)
{
    std::vector<fs::path> inputs;
    for (int i = 0; i < count; ++i) {
        const fs::path named = names[i];
        if (!fs::is_directory(named)) {
            inputs.push_back(named);
            continue;
        }
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(named))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        inputs.insert(inputs.end(), files.begin(), files.end());
    }
    return inputs;
}

void replay(const fs::path& input)
{
    const std::string bytes = zelva::test_support::read_file(input);
    const auto data = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), data.get());
    LLVMFuzzerTestOneInput(data.get(), bytes.size());
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        const std::vector<fs::path> inputs = inputs_named(argc - 1, argv + 1);
        if (inputs.empty()) {
            std::fprintf(stderr, "no input to replay\n");
            return 1;
        }
        for (const fs::path& input : inputs) {
            std::fprintf(stderr, "Running: %s\n", input.c_str());
            replay(input);
        }
        std::printf("%zu inputs replayed\n", inputs.size());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
