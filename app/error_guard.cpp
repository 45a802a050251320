#include "app/error_guard.h"

#include "app/application_title.h"
#include "app/error_text.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <stdexcept>

void runGuarded(QWidget* parent, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        showErrorBox(parent, error);
    } catch (...) {
        // Nothing of ours throws anything else, but nothing may cross Qt's frames.
        showErrorBox(parent, std::runtime_error("Unknown error"));
    }
}

void showErrorBox(QWidget* parent, const std::exception& error)
{
    // A button held down while the error arose would otherwise keep the mouse.
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();

    const QString title = applicationTitle(QCoreApplication::applicationFilePath());
    const QString text = errorBoxText(QString::fromLocal8Bit(error.what()));
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.exec();
}
