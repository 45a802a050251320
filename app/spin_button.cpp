/*
 * Turns mouse input into step requests for an owner that does the counting. A left press starts a
 * hold and a timer, moves record whether the pointer is still inside, and each timeout or the
 * release asks for one step if it is. The hold and pointer flags also decide whether the button is
 * painted sunken.
 */
#include "app/spin_button.h"

#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

SpinButton::SpinButton(Direction direction, QWidget* parent) : QWidget(parent), direction_(direction)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    // Moves must arrive even when the event carries no button state.
    setMouseTracking(true);
    repeatTimer_.setTimerType(Qt::PreciseTimer);
    connect(&repeatTimer_, &QTimer::timeout, this, &SpinButton::repeat);
}

void SpinButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || held_) return;
    held_ = true;
    // Setting this also triggers the sunken repaint, since changing held_ alone repaints nothing.
    setPointerOver(true);
    emit pressed();
    repeatTimer_.start(kFirstRepeatMs);
}

void SpinButton::mouseMoveEvent(QMouseEvent* event)
{
    if (held_) setPointerOver(rect().contains(event->position().toPoint()));
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !held_) return;
    held_ = false;
    repeatTimer_.stop();
    const bool releasedOver = rect().contains(event->position().toPoint());
    setPointerOver(false);
    // The press itself never steps, so a quick click gives one step here, and a hold through three
    // timeouts gives 3 + 1 = 4.
    if (releasedOver) emit stepRequested();
}

void SpinButton::repeat()
{
    // The first timeout ends the initial delay; from then on the cadence is fixed.
    if (repeatTimer_.interval() != kRepeatMs) repeatTimer_.start(kRepeatMs);
    // The timer keeps running while the pointer is outside, so dragging back in resumes stepping
    // without a new initial delay.
    if (pointerOver_) emit stepRequested();
}

void SpinButton::setPointerOver(bool over)
{
    if (pointerOver_ == over) return;
    pointerOver_ = over;
    update();
}

void SpinButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= (held_ && pointerOver_) ? QStyle::State_Sunken : QStyle::State_Raised;
    painter.drawPrimitive(QStyle::PE_PanelButtonCommand, option);

    option.rect = rect().adjusted(2, 2, -2, -2);
    const auto arrow
        = direction_ == Direction::Up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown;
    painter.drawPrimitive(arrow, option);
}
