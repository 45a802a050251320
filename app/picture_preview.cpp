/*
 * Reads the file selected in a dialog into an image and shows its size and a view of at most 200 x
 * 200 pixels. Both the constructor and showFile() go through showImage(), which keeps image_, the
 * caption, the view and the button in step; openPreviewWindow() then shows the kept image without
 * reading the file again.
 */
#include "app/picture_preview.h"

#include <QDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr QSize kViewSize(200, 200);

}  // namespace

PicturePreview::PicturePreview(QWidget* parent)
    : QWidget(parent),
      caption_(new QLabel(this)),
      view_(new QLabel(this)),
      previewButton_(new QToolButton(this))
{
    view_->setFixedSize(kViewSize);
    view_->setAlignment(Qt::AlignCenter);
    view_->setFrameShape(QFrame::StyledPanel);

    previewButton_->setToolTip(QStringLiteral("Preview"));
    previewButton_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(previewButton_, &QToolButton::clicked, this, &PicturePreview::openPreviewWindow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_);
    layout->addWidget(view_);
    layout->addWidget(previewButton_, 0, Qt::AlignLeft);
    layout->addStretch();

    showImage(QImage());
}

void PicturePreview::showFile(const QString& path)
{
    QImage image;
    // A folder, a missing file or a failed read leaves the image null, which showImage() takes as
    // no picture.
    if (QFileInfo(path).isFile()) image = QImageReader(path).read();
    showImage(image);
}

void PicturePreview::showImage(const QImage& image)
{
    image_ = image;
    previewButton_->setEnabled(!image_.isNull());
    if (image_.isNull()) {
        caption_->setText(QStringLiteral("Picture:"));
        view_->setText(QStringLiteral("(None)"));
        return;
    }
    caption_->setText(QString::asprintf(" (%dx%d)", image_.width(), image_.height()));
    // Centred at its own size when it fits; otherwise reduced, proportions kept.
    const bool fits = image_.width() <= kViewSize.width() && image_.height() <= kViewSize.height();
    // A 400 x 300 image becomes 200 x 150; the kept image_ stays at full size for the preview
    // window.
    const QImage shown
        = fits ? image_ : image_.scaled(kViewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    view_->setPixmap(QPixmap::fromImage(shown));
}

void PicturePreview::openPreviewWindow()
{
    if (image_.isNull()) return;
    // A dialog, so that Esc closes it.
    QDialog window(this);
    window.setWindowTitle(QStringLiteral("Preview"));
    auto* picture = new QLabel(&window);
    picture->setPixmap(QPixmap::fromImage(image_));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
    // Blocks until the dialog closes; the label and layout are its children and go with it.
    window.exec();
}
