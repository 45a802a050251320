#pragma once
// The move-limit field: a one-line text box with an up and a down button at
// its right end. Its number is its text; there is no separate stored number.
//
// Reading the value accepts only a whole decimal integer (optional leading
// blanks, an optional sign, one or more digits, nothing after) within 32 bits;
// any other text is replaced by "0" and reads as 0, silently. Steps of 1 by
// the arrow keys and the spin buttons wrap around at the 32-bit limits.
//
// Typed characters are tested before they reach the text (digits, signs, the
// locale's decimal separator and control characters other than Enter pass),
// but pasting and cutting are allowed: pasted text skips that test, and the
// reading rule turns whatever is not a number into "0" at the next read.

#include <QLineEdit>

#include <cstdint>
#include <optional>

class SpinButton;

class TCSpinEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TCSpinEdit(QWidget* parent = nullptr);

    // Reads the text by the rule above; may replace it by "0". A run
    // asks before every command, so the parsed value is kept until the text
    // changes.
    std::int32_t value()
    {
        if (!valueKnown_) readText();
        return value_;
    }
    // Writes `value` in plain decimal: a minus sign when negative, nothing else.
    void setValue(std::int32_t value);

    void stepBy(std::int32_t step);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The reading rule: the number the text stands for, if it is one.
    static std::optional<std::int32_t> parseValue(QStringView text);
    // The typed-character test.
    static bool acceptsTypedCharacter(QChar c, QChar decimalSeparator);

    void readText();
    void forgetValue() { valueKnown_ = false; }
    bool acceptsTypedText(const QString& text) const;
    void placeSpinButtons();

    SpinButton* upButton_;
    SpinButton* downButton_;
    std::int32_t value_ = 0;
    bool valueKnown_ = false;
};
