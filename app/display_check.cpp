#include "app/display_check.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#ifdef ZELVA_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {

// The value of the command-line option `name` ("-platform", "-display"), as
// QGuiApplication reads it: with one or two dashes, in the next argument.
const char* optionValue(int argc, char** argv, std::string_view name)
{
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with("--")) argument.remove_prefix(1);
        if (argument == name) return argv[i + 1];
    }
    return nullptr;
}

const char* environment(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Only "xcb" entries in a platform list such as "xcb" or "wayland;xcb";
// options after ':' do not count.
bool onlyX11(std::string_view platforms)
{
    while (!platforms.empty()) {
        const std::string_view entry = platforms.substr(0, platforms.find(';'));
        if (entry.substr(0, entry.find(':')) != "xcb") return false;
        platforms.remove_prefix(std::min(platforms.size(), entry.size() + 1));
    }
    return true;
}

bool x11DisplayOpens(const char* displayName)
{
#ifdef ZELVA_HAVE_XCB
    // What the xcb platform does first; a connection that fails costs nothing.
    xcb_connection_t* connection = xcb_connect(displayName, nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opened;
#else
    return displayName != nullptr || environment("DISPLAY") != nullptr;
#endif
}

}  // namespace

bool displayAvailable(int argc, char** argv)
{
    const char* forced = optionValue(argc, argv, "-platform");
    if (!forced) forced = environment("QT_QPA_PLATFORM");
    if (forced && !onlyX11(forced)) return true;
    if (x11DisplayOpens(optionValue(argc, argv, "-display"))) return true;
    return !forced && environment("WAYLAND_DISPLAY") != nullptr;
}
