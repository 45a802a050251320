// The main window's first state and layout, and what a key does on each
// control that has the focus.

#include "main_window_support.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace test_support;

// Checks the freshly started window against fixed expectations, then sends it keys and looks at
// the effects. The geometry and key tests are driven by tables, with one row for each control or
// for each pair of control and key. Key effects are not observed directly: they are read from the
// work file, from two pixels of the picture and from whether a file dialog opened. Qt Test calls
// init() and cleanup() around every row, so no row sees the focus, picture or texts another one
// left.
class MainWindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init() { window_.start(); }
    void cleanup() { window_.stop(); }

    void firstShow();
    void controls_data();
    void controls();
    void tabOrder();
    void keyOnFocusedControl_data();
    void keyOnFocusedControl();

private:
    WindowUnderTest window_;
};

void MainWindowLayoutTest::firstShow()
{
    QCOMPARE(Form1, &window_.window());
    QCOMPARE(window_.window().windowTitle(), QString("Form1"));
    QVERIFY(window_.edit1()->hasFocus());
    // The whole name is selected, so typing replaces it at once.
    QCOMPARE(window_.edit1()->selectedText(), QString("soubor.txt"));
    QCOMPARE(window_.moveLimit()->text(), QString("1000000"));
    QVERIFY(!anyPixel(window_.picture(), kBlack));
    // Everything fits inside the window.
    QVERIFY(window_.window().childrenRect().right() < window_.window().width());
    // QRect's right() and bottom() are the last pixels inside the rectangle, so strictly less than
    // the size is the exact test. A control at x 712 that is 265 wide ends at 976 and needs a
    // window at least 977 wide.
    QVERIFY(window_.window().childrenRect().bottom() < window_.window().height());
}

void MainWindowLayoutTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    // The picture has no caption. It is neither a push button nor a line edit, so controls()
    // compares only its geometry and the empty text goes unused.
    QTest::newRow("Image1") << "Image1" << QRect(8, 8, 700, 700) << "";
    QTest::newRow("Edit1") << "Edit1" << QRect(712, 8, 225, 21) << "soubor.txt";
    QTest::newRow("Button1") << "Button1" << QRect(944, 8, 33, 25) << "...";
    QTest::newRow("Button2") << "Button2" << QRect(712, 64, 265, 33) << "Vykreslit";
    QTest::newRow("CSTahu") << "CSTahu" << QRect(776, 32, 201, 22) << "1000000";
    QTest::newRow("Button3") << "Button3" << QRect(712, 112, 265, 33) << "Ulozit vysledek";
    QTest::newRow("Button4") << "Button4" << QRect(712, 152, 265, 33) << "Clear";
}

void MainWindowLayoutTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    auto* widget = window_.window().findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
    if (auto* pushButton = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(pushButton->text(), caption);
        // In a dialog, a default or auto-default button would also react to Enter pressed in
        // another control. Here Enter is meant to act only on the control with the focus.
        QVERIFY(!pushButton->autoDefault() && !pushButton->isDefault());
    } else if (auto* lineEdit = qobject_cast<QLineEdit*>(widget)) {
        QCOMPARE(lineEdit->text(), caption);
    }
}

// Starts from Edit1, which has the focus when the window opens. Each Tab goes to whatever has the
// focus by then, so one wrong step shows at once; the sixth Tab returns to Edit1 and closes the
// circle.
void MainWindowLayoutTest::tabOrder()
{
    const char* order[] = {"Button1", "Button2", "CSTahu", "Button3", "Button4", "Edit1"};
    for (const char* name : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString(name));
    }
}

void MainWindowLayoutTest::keyOnFocusedControl_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("draws");
    QTest::addColumn<bool>("clears");
    QTest::addColumn<bool>("opensDialog");
    // Kept as int because Qt Test wants the values in a row to have the type of their column, and
    // a Qt::Key would not match.
    const int enter = Qt::Key_Return;
    const int keypadEnter = Qt::Key_Enter;
    const int space = Qt::Key_Space;
    QTest::newRow("draw button, Enter") << "Button2" << enter << true << false << false;
    QTest::newRow("draw button, keypad Enter") << "Button2" << keypadEnter << true << false << false;
    QTest::newRow("draw button, Space") << "Button2" << space << true << false << false;
    QTest::newRow("browse button, Enter") << "Button1" << enter << false << false << true;
    QTest::newRow("save button, Enter") << "Button3" << enter << false << false << true;
    QTest::newRow("clear button, Enter") << "Button4" << enter << false << true << false;
    QTest::newRow("clear button, keypad Enter") << "Button4" << keypadEnter << false << true << false;
    // Enter in the two edit fields must do nothing: no run, no clearing and no dialog.
    QTest::newRow("move limit, Enter") << "CSTahu" << enter << false << false << false;
    QTest::newRow("move limit, keypad Enter") << "CSTahu" << keypadEnter << false << false << false;
    QTest::newRow("file name, Enter") << "Edit1" << enter << false << false << false;
    QTest::newRow("file name, keypad Enter") << "Edit1" << keypadEnter << false << false << false;
}

// A line is drawn first and the command file then changed, so each effect
// shows on its own: a run writes the new commands and adds a second line,
// Clear leaves no black, and neither happens otherwise.
void MainWindowLayoutTest::keyOnFocusedControl()
{
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(bool, draws);
    QFETCH(bool, clears);
    QFETCH(bool, opensDialog);
    window_.draw("p(1)f(100)");
    writeFile("cmd.txt", "p(1)r(90)f(100)");
    // The first run wrote this file. With it gone, finding it after the key press can only mean
    // that a second run took place.
    QVERIFY(QFile::remove("data.txt"));
    // Answered in every row, so that a dialog where none belongs fails the
    // row instead of blocking it.
    bool dialogOpened = false;
    onNextModal<QFileDialog>([&](QFileDialog* dialog) {
        dialogOpened = true;
        dialog->reject();
    });
    auto* target = window_.window().findChild<QWidget*>(focused);
    QVERIFY(target);
    target->setFocus();
    QVERIFY(target->hasFocus());
    // A keypad's Enter always comes with the keypad modifier.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(target, Qt::Key(key), modifiers);
    QCOMPARE(dialogOpened, opensDialog);
    QCOMPARE(QFile::exists("data.txt"), draws);
    // The work file holds one command per line, each ended by CR and LF, so this also shows that
    // the run read the changed command file.
    if (draws) QCOMPARE(readFile("data.txt"), QByteArray("p 1\r\nr 90\r\nf 100\r\n"));
    // The second line goes right from the centre and covers (400, 350); the first went up and
    // covers (350, 300). A run leaves both black, Clear leaves both white, and a dialog or no
    // effect leaves only the first line's pixel black.
    QCOMPARE(window_.picture().pixel(400, 350), draws ? kBlack : kWhite);
    QCOMPARE(window_.picture().pixel(350, 300), clears ? kWhite : kBlack);
}

// This main creates a QApplication, which the widgets and their focus need.
QTEST_MAIN(MainWindowLayoutTest)
#include "main_window_layout_test.moc"
