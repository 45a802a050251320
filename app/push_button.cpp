#include "app/push_button.h"

#include <QKeyEvent>

PushButton::PushButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    // Qt's auto-default buttons take Enter too, but they are made for
    // dialogs, where the focused one becomes the default and is drawn so.
    // These stay plain and answer the Enter sent to themselves.
    setAutoDefault(false);
}

void PushButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // Like an auto-default button: one press per key stroke, on the key's way down.
    if (isEnabled()) click();
    event->accept();
}
