#pragma once
// Image1: shows the 700 x 700 picture, unscaled, at its top left. It owns the
// picture; all drawing happens there, the widget only copies pixels out.

#include "picture/picture.h"

#include <QImage>
#include <QWidget>

class PictureView : public QWidget {
    Q_OBJECT

public:
    explicit PictureView(QWidget* parent = nullptr);

    zelva::picture::Picture& picture() { return picture_; }

    // Schedules a repaint if the picture changed since the last one. The
    // picture's own repaint request only marks the change, because it comes
    // after every line and a repaint costs far more than a line.
    void updateIfChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    zelva::picture::Picture picture_;
    // Wraps the picture's pixels in place; valid as long as picture_ lives.
    QImage image_;
    bool changed_ = false;
};
