#include "app/frame_on_screen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// A maximized or full-screen window fills its area by the window manager's
// rule, which a move would undo, and its frame may by that rule reach past
// the area; a minimized one is off the screen on purpose.
constexpr Qt::WindowStates kLeftAsItIs = Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;

// One direction: a frame that lies within the area stays, any other starts
// at the area's start, also one longer than the area.
int placedAlong(int start, int length, int areaStart, int areaLength)
{
    const bool fits = start >= areaStart && start + length <= areaStart + areaLength;
    return fits ? start : areaStart;
}

// Moves the window once its frame is known, at its first exposure: before
// that the window manager may not have framed it (frameGeometry() is then
// the inside alone), and after it any move is the user's or the window
// manager's own. Lives as long as the window or until that exposure.
class FirstExposure : public QObject {
public:
    explicit FirstExposure(QWidget& window) : QObject(&window), window_(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The native window exists from the first show on; its exposure is
        // told to it, not to the widget.
        if (watched == &window_ && event->type() == QEvent::Show && window_.windowHandle()) {
            window_.removeEventFilter(this);
            window_.windowHandle()->installEventFilter(this);
        } else if (watched == window_.windowHandle() && event->type() == QEvent::Expose
                   && window_.windowHandle()->isExposed()) {
            window_.windowHandle()->removeEventFilter(this);
            keepOnScreen();
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void keepOnScreen()
    {
        if (window_.windowState() & kLeftAsItIs) return;
        const QRect frame = window_.frameGeometry();
        const QPoint place = frameOnScreen(frame, window_.screen()->availableGeometry());
        if (place != frame.topLeft()) window_.move(place);
    }

    QWidget& window_;
};

}  // namespace

QPoint frameOnScreen(const QRect& frame, const QRect& area)
{
    return {placedAlong(frame.x(), frame.width(), area.x(), area.width()),
            placedAlong(frame.y(), frame.height(), area.y(), area.height())};
}

void keepFrameOnScreen(QWidget& window, const QRect& designedFrame)
{
    const QScreen* screen = QGuiApplication::screenAt(designedFrame.topLeft());
    if (!screen) screen = QGuiApplication::primaryScreen();
    // A top-level window's move() places its frame, not its inside.
    window.move(screen ? frameOnScreen(designedFrame, screen->availableGeometry()) : designedFrame.topLeft());
    new FirstExposure(window);
}
