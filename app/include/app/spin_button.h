#pragma once
// One of the two small buttons at the right end of the spin field.
//
// A click steps once, on release with the pointer still over the button.
// Held down, the button steps again 400 ms after the press and then every
// 100 ms, each time only while the pointer is over it: moving off pauses the
// repetition, moving back resumes it. Releasing elsewhere adds no step. The
// button never takes the keyboard focus.

#include <QTimer>
#include <QWidget>

class SpinButton : public QWidget {
    Q_OBJECT

public:
    enum class Direction { Up, Down };

    SpinButton(Direction direction, QWidget* parent);

    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kRepeatMs = 100;

signals:
    void pressed();
    void stepRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void repeat();
    void setPointerOver(bool over);

    const Direction direction_;
    QTimer repeatTimer_;
    bool held_ = false;
    bool pointerOver_ = false;
};
