/*
 * Scans the arguments for the two that print text and returns that text as an owned string,
 * leaving printing and exiting to the caller. It reads only argc and argv, so it can run before
 * QApplication exists.
 */
#include "app/help_and_version.h"

#include <string_view>

namespace {

// Within 80 columns. ZELVA_MENU_FOLDER is the launcher's folder in the home
// folder, set once in CMake.
constexpr std::string_view kHelp
    = "Usage: zelva [QT-OPTION...]\n"
      "       zelva --help | --version\n"
      "Draws turtle graphics from a command file, in a window.\n"
      "\n"
      "The window works in its current folder: the name field starts with\n"
      "soubor.txt, a command file there, and every press of \"Vykreslit\" writes\n"
      "the work file data.txt there. Started from the applications menu, zelva\n"
      "works in ~/" ZELVA_MENU_FOLDER ", which the menu's launcher makes and fills with the\n"
      "examples, the tree as soubor.txt; it never replaces a file there.\n"
      "\n"
      "  -h, --help   print this help and exit\n"
      "  --version    print the version and exit\n"
      "Qt's own options work too, such as -platform offscreen or -display :1.\n"
      "zelva-render draws the same files without a window. More: man zelva\n";

}  // namespace

std::optional<std::string> helpOrVersionText(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // The whole argument must match, and its position does not matter: "-platform --help" also
        // gives the help.
        if (argument == "--help" || argument == "-h") return std::string(kHelp);
        // The literals join at compile time, so ZELVA_VERSION must itself be a string literal.
        if (argument == "--version") return std::string("zelva " ZELVA_VERSION "\n");
    }
    return std::nullopt;
}
