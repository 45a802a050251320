#pragma once
// The save dialog's preview pane: the size and a view of the picture file
// selected in the dialog, and a button that shows it at full size.

#include <QImage>
#include <QWidget>

class QLabel;
class QToolButton;

class PicturePreview : public QWidget {
    Q_OBJECT

public:
    explicit PicturePreview(QWidget* parent = nullptr);

    // Shows the file at `path`, or "(None)" when it is not a readable picture.
    void showFile(const QString& path);

private:
    void showImage(const QImage& image);
    void openPreviewWindow();

    QLabel* caption_;
    QLabel* view_;
    QToolButton* previewButton_;
    QImage image_;
};
