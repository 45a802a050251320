#include "error_guard.h"
#include "tform1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // An error in creating the window is shown like any other; the exit code
    // is 0 whatever happens.
    runGuarded(nullptr, [] {
        TForm1 window;
        window.show();
        QApplication::exec();
    });
    return 0;
}
