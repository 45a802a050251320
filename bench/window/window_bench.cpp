// window_bench COMMAND_FILE: one run through the real main window,
// started as a click on "Vykreslit" would start it, live repainting and
// event processing included. Prints the run's wall time. Writes "data.txt"
// into the current directory, as the window does.
//
// Without a display it uses Qt's offscreen platform, so it runs anywhere the
// command-line renderer runs, for a like-for-like comparison.

#include "app/tform1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_bench COMMAND_FILE\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QApplication application(argc, argv);
    TForm1 window;
    window.findChild<QLineEdit*>("Edit1")->setText(QString::fromLocal8Bit(argv[1]));
    window.show();
    QApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    window.findChild<QPushButton*>("Button2")->click();
    const qint64 elapsed = clock.elapsed();

    std::printf("window run: %lld ms\n", static_cast<long long>(elapsed));
    return 0;
}
