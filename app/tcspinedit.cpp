#include "app/tcspinedit.h"

#include "app/spin_button.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QStyle>

namespace {

constexpr int kSpinButtonWidth = 15;

}  // namespace

TCSpinEdit::TCSpinEdit(QWidget* parent)
    : QLineEdit(parent),
      upButton_(new SpinButton(SpinButton::Direction::Up, this)),
      downButton_(new SpinButton(SpinButton::Direction::Down, this))
{
    upButton_->setObjectName("upButton");
    downButton_->setObjectName("downButton");
    setTextMargins(0, 0, kSpinButtonWidth, 0);
    connect(this, &QLineEdit::textChanged, this, &TCSpinEdit::forgetValue);

    for (SpinButton* button : {upButton_, downButton_}) {
        // The buttons never keep the focus: a press hands it to the text.
        connect(button, &SpinButton::pressed, this, [this] { setFocus(Qt::MouseFocusReason); });
    }
    connect(upButton_, &SpinButton::stepRequested, this, [this] { stepBy(1); });
    connect(downButton_, &SpinButton::stepRequested, this, [this] { stepBy(-1); });
}

std::optional<std::int32_t> TCSpinEdit::parseValue(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;

    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    // The magnitude may reach 2^31 only for a negative number.
    const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t magnitude = 0;
    const qsizetype firstDigit = i;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > limit) return std::nullopt;
    }
    if (i == firstDigit) return std::nullopt;
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

void TCSpinEdit::readText()
{
    const std::optional<std::int32_t> parsed = parseValue(text());
    if (!parsed) setText(QStringLiteral("0"));
    value_ = parsed.value_or(0);
    valueKnown_ = true;
}

void TCSpinEdit::setValue(std::int32_t value)
{
    setText(QString::number(value));
    value_ = value;
    valueKnown_ = true;
}

void TCSpinEdit::stepBy(std::int32_t step)
{
    // Wraps around at the 32-bit limits, with no bound of its own.
    const auto sum = static_cast<std::uint32_t>(value()) + static_cast<std::uint32_t>(step);
    setValue(static_cast<std::int32_t>(sum));
}

bool TCSpinEdit::acceptsTypedCharacter(QChar c, QChar decimalSeparator)
{
    if (c == u'\r' || c == u'\n') return false;
    // Control characters carry editing commands (Backspace, Ctrl+C, Ctrl+V ...).
    if (c.unicode() < 32 || c.unicode() == 0x7F) return true;
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == decimalSeparator;
}

bool TCSpinEdit::acceptsTypedText(const QString& text) const
{
    const QString separator = locale().decimalPoint();
    const QChar decimalSeparator = separator.isEmpty() ? QChar(u'.') : separator.front();
    for (QChar c : text) {
        if (!acceptsTypedCharacter(c, decimalSeparator)) return false;
    }
    return true;
}

void TCSpinEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up: stepBy(1); return;
    case Qt::Key_Down: stepBy(-1); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: QApplication::beep(); return;
    default: break;
    }
    // Ctrl (Cmd) combinations are editing commands such as copy and paste,
    // whatever text the platform attaches to them.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!command && !acceptsTypedText(event->text())) {
        QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TCSpinEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Leaving the field settles its text. A popup menu or another window taking
    // over leaves the focus inside the field, so those do not count.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) value();
}

void TCSpinEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    placeSpinButtons();
}

void TCSpinEdit::placeSpinButtons()
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int left = width() - frame - kSpinButtonWidth;
    const int innerHeight = height() - 2 * frame;
    const int upHeight = innerHeight / 2;
    upButton_->setGeometry(left, frame, kSpinButtonWidth, upHeight);
    downButton_->setGeometry(left, frame + upHeight, kSpinButtonWidth, innerHeight - upHeight);
}
