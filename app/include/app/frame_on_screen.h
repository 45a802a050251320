#pragma once
// Keeps the main window's frame on the screen it opens on. A frame that fits
// the screen's available area (the screen less its panels) where it was
// designed stays there; one that does not is moved, never resized: in each
// direction where it does not fit it starts at the area's top or left edge,
// so that its title bar is on screen first and as much of it as fits with it.
// A window maximized, full-screen or minimized when first shown is left as
// it is.
//
// The frame's decorations come from the window manager, which adds them only
// once the window is mapped: until then Qt knows the inside alone. So the
// window is first placed for the frame it was designed with, before it is
// shown, and moved again at its first exposure only if its real frame does
// not fit where it stands. A frame no larger than the designed one opens
// where it stays, without a jump.

#include <QPoint>
#include <QRect>

class QWidget;

// Where the top-left corner of `frame` goes for the frame to stand in `area`.
QPoint frameOnScreen(const QRect& frame, const QRect& area);

// Places `window`, not yet shown, for the outer frame `designedFrame`, and
// corrects the place once the window is shown and framed.
void keepFrameOnScreen(QWidget& window, const QRect& designedFrame);
