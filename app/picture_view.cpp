/*
 * Shows the picture by wrapping its pixel memory in a QImage, so no second pixel buffer is kept.
 * Changes only set a flag, which updateIfChanged() turns into one update().
 */
#include "app/picture_view.h"

#include <QPaintEvent>
#include <QPainter>

using zelva::picture::Picture;

// picture_ must be declared before image_, whose initializer takes its pixel pointer.
PictureView::PictureView(QWidget* parent)
    : QWidget(parent),
      image_(reinterpret_cast<const uchar*>(picture_.pixels().data()), Picture::kWidth, Picture::kHeight,
             Picture::kWidth * 4, QImage::Format_RGB32)
{
    setFixedSize(Picture::kWidth, Picture::kHeight);
    // Every pixel is covered by the picture: no background to paint first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    picture_.set_repaint_request([this] { changed_ = true; });
}

void PictureView::updateIfChanged()
{
    if (!changed_) return;
    changed_ = false;
    update();
}

void PictureView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirtyRect = event->rect();
    painter.drawImage(dirtyRect, image_, dirtyRect);
}
