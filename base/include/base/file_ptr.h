#pragma once
// An open C file that closes itself.

#include <cstdio>
#include <memory>

namespace zelva {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace zelva
