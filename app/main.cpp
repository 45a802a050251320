#include "app/display_check.h"
#include "app/error_guard.h"
#include "app/help_and_version.h"
#include "app/tform1.h"
#include "app/window_icon.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (const auto text = helpOrVersionText(argc, argv)) {
        return std::fputs(text->c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
    }
    // Unlike every other failure this one has no window to show it in, and
    // Qt's own answer is an abort.
    if (!displayAvailable(argc, argv)) {
        std::fputs("zelva: no display could be opened; without one, run \"xvfb-run -a zelva\", "
                   "or draw with zelva-render\n",
                   stderr);
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setWindowIcon(windowIcon());
    // An error in creating the window is shown like any other; from here on
    // the exit code is 0 whatever happens.
    runGuarded(nullptr, [] {
        TForm1 window;
        window.show();
        QApplication::exec();
    });
    return 0;
}
