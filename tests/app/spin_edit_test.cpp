// The move-limit field on its own: the reading rule, stepping, the test of
// typed characters, the spin buttons and the focus rules.

#include "app/spin_button.h"
#include "app/tcspinedit.h"
#include "test_support.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>

#include <cstddef>
#include <cstdint>
#include <vector>

using test_support::showActive;

class SpinEditTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readingRule_data();
    void readingRule();
    void valueFollowsEveryEdit();
    void stepping_data();
    void stepping();
    void typedCharacters_data();
    void typedCharacters();
    void pastedTextIsReadByTheRule();
    void spinButtonClickStepsOnce();
    void heldSpinButtonRepeats();
    void releaseOffTheButtonAddsNoStep();
    void spinButtonPressFocusesTheText();
    void tabSelectsAllAndLeavingReadsTheValue();

private:
    SpinButton* button(const char* name) { return field_->findChild<SpinButton*>(QString::fromLatin1(name)); }

    // A field between two line edits, so that the focus can come and go.
    QWidget* window_ = nullptr;
    QLineEdit* before_ = nullptr;
    TCSpinEdit* field_ = nullptr;
};

void SpinEditTest::init()
{
    window_ = new QWidget;
    auto* layout = new QVBoxLayout(window_);
    before_ = new QLineEdit(window_);
    field_ = new TCSpinEdit(window_);
    field_->setFixedSize(201, 22);
    layout->addWidget(before_);
    layout->addWidget(field_);
    layout->addWidget(new QLineEdit(window_));
    QVERIFY(showActive(window_));
    before_->setFocus();
}

void SpinEditTest::cleanup()
{
    delete window_;
    window_ = nullptr;
}

void SpinEditTest::readingRule_data()
{
    const QString separator = QLocale().decimalPoint();
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::int32_t>("value");
    QTest::addColumn<QString>("textAfter");
    QTest::newRow("plain") << "1000000" << 1000000 << "1000000";
    QTest::newRow("plus sign stays") << "+7" << 7 << "+7";
    QTest::newRow("leading zeros stay") << "007" << 7 << "007";
    QTest::newRow("negative") << "-5" << -5 << "-5";
    QTest::newRow("leading blanks") << "  12" << 12 << "  12";
    QTest::newRow("largest") << "2147483647" << 2147483647 << "2147483647";
    QTest::newRow("smallest") << "-2147483648" << INT32_MIN << "-2147483648";
    QTest::newRow("one above largest") << "2147483648" << 0 << "0";
    QTest::newRow("one below smallest") << "-2147483649" << 0 << "0";
    QTest::newRow("far too many digits") << "99999999999999999999" << 0 << "0";
    QTest::newRow("empty") << "" << 0 << "0";
    QTest::newRow("minus alone") << "-" << 0 << "0";
    QTest::newRow("sign after a digit") << "1-2" << 0 << "0";
    QTest::newRow("decimal separator") << "1" + separator + "5" << 0 << "0";
    QTest::newRow("trailing blank") << "12 " << 0 << "0";
    QTest::newRow("blank after the sign") << "- 5" << 0 << "0";
    QTest::newRow("letter") << "12a" << 0 << "0";
}

void SpinEditTest::readingRule()
{
    QFETCH(QString, text);
    QFETCH(std::int32_t, value);
    QFETCH(QString, textAfter);
    field_->setText(text);
    QCOMPARE(field_->value(), value);
    QCOMPARE(field_->text(), textAfter);
}

// The value is kept between reads; it must never outlive the text it came from.
void SpinEditTest::valueFollowsEveryEdit()
{
    field_->setValue(5);
    QCOMPARE(field_->value(), 5);
    field_->setFocus();
    field_->end(false);
    QTest::keyClicks(field_, "7");
    QCOMPARE(field_->value(), 57);
    QTest::keyClick(field_, Qt::Key_Backspace);
    QTest::keyClick(field_, Qt::Key_Backspace);
    QCOMPARE(field_->value(), 0);
    QCOMPARE(field_->text(), QString("0"));
    field_->setText("-3");
    QCOMPARE(field_->value(), -3);
}

void SpinEditTest::stepping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("textAfter");
    QTest::newRow("up") << "41" << int(Qt::Key_Up) << "42";
    QTest::newRow("up from empty") << "" << int(Qt::Key_Up) << "1";
    QTest::newRow("up from text that is no number") << "1-2" << int(Qt::Key_Up) << "1";
    QTest::newRow("down below zero") << "0" << int(Qt::Key_Down) << "-1";
    QTest::newRow("plus sign dropped") << "+7" << int(Qt::Key_Down) << "6";
    QTest::newRow("up wraps around") << "2147483647" << int(Qt::Key_Up) << "-2147483648";
    QTest::newRow("down wraps around") << "-2147483648" << int(Qt::Key_Down) << "2147483647";
}

void SpinEditTest::stepping()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QString, textAfter);
    field_->setText(text);
    field_->setFocus();
    QTest::keyClick(field_, Qt::Key(key));
    QCOMPARE(field_->text(), textAfter);
}

void SpinEditTest::typedCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("textAfter");
    QTest::newRow("digits and signs") << "+-0123456789"
                                      << "+-0123456789";
    QTest::newRow("decimal separator") << "1" + QLocale().decimalPoint() << "1" + QLocale().decimalPoint();
    QTest::newRow("letters") << "aZ"
                             << "";
    QTest::newRow("blank") << "1 2"
                           << "12";
    QTest::newRow("other punctuation") << "1*/e"
                                       << "1";
    QTest::newRow("enter") << "4\r"
                           << "4";
}

// The field starts empty; the characters arrive as key strokes.
void SpinEditTest::typedCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QString, textAfter);
    field_->clear();
    field_->setFocus();
    QTest::keyClicks(field_, typed);
    QCOMPARE(field_->text(), textAfter);
}

// Paste is allowed and skips the typed-character test; the reading rule
// then settles the text.
void SpinEditTest::pastedTextIsReadByTheRule()
{
    QApplication::clipboard()->setText("12ab");
    field_->clear();
    field_->setFocus();
    QTest::keyClick(field_, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field_->text(), QString("12ab"));
    QCOMPARE(field_->value(), 0);
    QCOMPARE(field_->text(), QString("0"));
}

void SpinEditTest::spinButtonClickStepsOnce()
{
    field_->setValue(10);
    QTest::mouseClick(button("upButton"), Qt::LeftButton);
    QCOMPARE(field_->text(), QString("11"));
    QTest::mouseClick(button("downButton"), Qt::LeftButton);
    QTest::mouseClick(button("downButton"), Qt::LeftButton);
    QCOMPARE(field_->text(), QString("9"));
}

// Held 1050 ms: repeats at 400, 500, ..., 1000 ms, 7 in all, and then the
// click's own step on release: 10 ends at 18. A loaded virtual display may
// shift the timers by one repeat either way; the release step is exact.
// How many repeats come in a given time is not certain: a tick can come late,
// and Qt merges the ticks a busy machine misses. What is certain: each
// repeat adds one step, the first comes no sooner than 400 ms after the
// press and the k-th no sooner than 400 + 100 (k - 1) ms after it, and the
// release adds one more.
void SpinEditTest::heldSpinButtonRepeats()
{
    field_->setValue(10);
    SpinButton* up = button("upButton");
    QElapsedTimer sincePress;
    std::vector<qint64> repeatedAtNs;
    QObject listener;
    connect(up, &SpinButton::stepRequested, &listener,
            [&] { repeatedAtNs.push_back(sincePress.nsecsElapsed()); });
    sincePress.start();
    QTest::mousePress(up, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(repeatedAtNs.size() >= 3, 10000);
    const std::int32_t repeated = field_->value();
    QCOMPARE(repeated, 10 + std::int32_t(repeatedAtNs.size()));
    for (std::size_t k = 0; k < repeatedAtNs.size(); ++k) {
        const qint64 earliestNs = (400 + 100 * qint64(k)) * 1000000;
        QVERIFY2(repeatedAtNs[k] >= earliestNs,
                 qPrintable(QString("repeat %1 came %2 ns after the press").arg(k + 1).arg(repeatedAtNs[k])));
    }
    QTest::mouseRelease(up, Qt::LeftButton);
    QCOMPARE(field_->value(), repeated + 1);
}

void SpinEditTest::releaseOffTheButtonAddsNoStep()
{
    field_->setValue(10);
    SpinButton* up = button("upButton");
    const QPoint outside(-40, up->height() / 2);
    QTest::mousePress(up, Qt::LeftButton);
    QMouseEvent moveOff(QEvent::MouseMove, outside, up->mapToGlobal(outside), Qt::NoButton, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(up, &moveOff);
    // Long enough for three repeats, had the pointer stayed on the button.
    QTest::qWait(750);
    QTest::mouseRelease(up, Qt::LeftButton, Qt::NoModifier, outside);
    QCOMPARE(field_->text(), QString("10"));
}

void SpinEditTest::spinButtonPressFocusesTheText()
{
    field_->setText("25");
    QVERIFY(before_->hasFocus());
    SpinButton* down = button("downButton");
    QTest::mouseClick(down, Qt::LeftButton);
    QVERIFY(field_->hasFocus());
    QVERIFY(!down->hasFocus());
    QCOMPARE(field_->text(), QString("24"));
    // Focus by the mouse selects nothing: typing adds to the text.
    QVERIFY(!field_->hasSelectedText());
}

void SpinEditTest::tabSelectsAllAndLeavingReadsTheValue()
{
    field_->setText("1-");
    QTest::keyClick(before_, Qt::Key_Tab);
    QVERIFY(field_->hasFocus());
    QCOMPARE(field_->selectedText(), QString("1-"));
    QTest::keyClick(field_, Qt::Key_Tab);
    QVERIFY(!field_->hasFocus());
    QCOMPARE(field_->text(), QString("0"));
}

QTEST_MAIN(SpinEditTest)
#include "spin_edit_test.moc"
