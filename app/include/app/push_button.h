#pragma once
// The window's push buttons. A focused button is pressed by Enter as by
// Space, so that a keyboard user who tabs to "Vykreslit" gets a drawing;
// none of them is a default button, so Enter elsewhere presses nothing.

#include <QPushButton>

class PushButton : public QPushButton {
    Q_OBJECT

public:
    PushButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
