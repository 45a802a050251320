#pragma once
// Names a case of a test table by its `name` in GoogleTest's output, where
// it would otherwise dump the case's bytes. GoogleTest looks for PrintTo
// beside the case's type: a test file brings this one in with
// "using test_support::PrintTo;" in the namespace its cases are declared in.

#include <ostream>
#include <string_view>

namespace zelva::test_support {

template <typename Case>
requires requires(const Case& c)
{
    std::string_view(c.name);
}
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

}  // namespace zelva::test_support
