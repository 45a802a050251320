#pragma once
// Shared by the window tests: paths in the scratch folder, command files,
// reaching the window's controls by name, and answering modal dialogs.

#include "support/scratch_dir.h"

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace test_support {

// A file in a test's scratch folder (support/scratch_dir.h), named as Qt
// names files.
inline QString scratchPath(const zelva::test_support::ScratchDir& dir, const QString& name)
{
    return QFile::decodeName(dir.path(QFile::encodeName(name).toStdString()).c_str());
}

// support/scratch_dir.h's whole-file writing and reading for Qt's names and
// bytes; both throw when the file cannot be written or read in full.
inline void writeFile(const QString& name, const QByteArray& bytes)
{
    zelva::test_support::write_file(QFile::encodeName(name).toStdString(), bytes.toStdString());
}

inline QByteArray readFile(const QString& name)
{
    return QByteArray::fromStdString(zelva::test_support::read_file(QFile::encodeName(name).toStdString()));
}

// `prefix`, then `count` copies of `unit`, then `suffix`: long command files
// whose runs last long enough for timers to fire in the middle.
inline QByteArray repeated(const QByteArray& prefix, const QByteArray& unit, int count,
                           const QByteArray& suffix)
{
    return prefix + unit.repeated(count) + suffix;
}

template <typename Control>
Control* control(QWidget& window, const char* name)
{
    return window.findChild<Control*>(QString::fromLatin1(name));
}

// Shows `window` and makes it the active one. Under a bare X server there is
// no window manager to activate a new window, so the test asks for it.
inline bool showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// The OK of a dialog. QFileDialog keeps its accept() protected, though it
// checks the chosen name there; calling through QDialog reaches it.
inline void confirmDialog(QDialog* dialog)
{
    dialog->accept();
}

// Puts `name` into a file dialog's name box, as typing it would.
// QFileDialog::selectFile() leaves the box alone while it has the keyboard
// focus, which it gets as soon as the dialog is activated: on a loaded
// machine the dialog may already be active when the test answers it, and the
// name would silently stay out, so that OK only enters a folder.
inline void enterFileName(QFileDialog* dialog, const QString& name)
{
    auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY2(nameBox, "the file dialog has no name box");
    nameBox->setText(name);
}

// Answers the next modal window of type Dialog. exec() blocks the test, so a
// timer looks for the window from inside that loop and runs the action on it.
//
// A window that never opens, or one the action leaves open (a check in it
// that failed, a name the dialog refused), would otherwise block the test
// until the whole run times out. After kGiveUpMs the answer records a failure
// and closes every modal window still open, so the test fails at once and
// says why. It belongs to the test function that made it: should that
// function end first, it goes away rather than answer the next test's window.
template <typename Dialog>
class ModalAnswer : public QObject {
public:
    static constexpr int kPollMs = 10;
    static constexpr int kGiveUpMs = 10000;

    explicit ModalAnswer(std::function<void(Dialog*)> action)
        : QObject(qApp),
          action_(std::move(action)),
          testFunction_(currentTest())
    {
        connect(&poll_, &QTimer::timeout, this, &ModalAnswer::check);
        poll_.start(kPollMs);
        waited_.start();
    }

private:
    static QString currentTest()
    {
        return QString::fromLatin1(QTest::currentTestFunction()) + u'/'
            + QString::fromLatin1(QTest::currentDataTag());
    }

    void check()
    {
        if (currentTest() != testFunction_) {
            deleteLater();
            return;
        }
        if (!answered_) {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (dialog && dialog->isVisible()) {
                answer(dialog);
            } else if (waited_.hasExpired(kGiveUpMs)) {
                giveUp("never opened");
            }
            return;
        }
        if (!dialog_ || !dialog_->isVisible()) {
            deleteLater();
        } else if (waited_.hasExpired(kGiveUpMs)) {
            giveUp("stayed open after the answer");
        }
    }

    void answer(Dialog* dialog)
    {
        answered_ = true;
        dialog_ = dialog;
        waited_.restart();
        action_(dialog);
    }

    void giveUp(const char* why)
    {
        poll_.stop();
        deleteLater();
        const QByteArray message = QByteArray("modal ") + Dialog::staticMetaObject.className() + ' ' + why
            + ", given up after " + QByteArray::number(kGiveUpMs) + " ms";
        QTest::qFail(message.constData(), __FILE__, __LINE__);
        // Each one's exec() returns once the test's own loop runs again.
        for (int guard = 0; guard < 10 && QApplication::activeModalWidget(); ++guard) {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                modal->reject();
            } else {
                QApplication::activeModalWidget()->close();
            }
        }
    }

    std::function<void(Dialog*)> action_;
    const QString testFunction_;
    QTimer poll_;
    QElapsedTimer waited_;
    QPointer<Dialog> dialog_;
    bool answered_ = false;
};

template <typename Dialog>
void onNextModal(std::function<void(Dialog*)> action)
{
    new ModalAnswer<Dialog>(std::move(action));
}

}  // namespace test_support
