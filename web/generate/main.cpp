// Prints one of the page's generated modules (web/generate/page_modules.h):
// `page_modules boundary` core_boundary.js, `page_modules reading`
// reading_tables.js. Built for the browser's core and run by node at build
// time, so that the layouts are those of the core's own compiler; the
// probes' files live in the module's own file system.

#include "page_modules.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    const std::string module = argc == 2 ? argv[1] : "";
    if (module != "boundary" && module != "reading") {
        std::fprintf(stderr, "usage: page_modules boundary|reading\n");
        return 2;
    }
    try {
        const std::string text = module == "boundary" ? zelva::web::generate::boundary_module()
                                                      : zelva::web::generate::reading_module("/tmp");
        std::fwrite(text.data(), 1, text.size(), stdout);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "page_modules: %s\n", error.what());
        return 1;
    }
    return 0;
}
