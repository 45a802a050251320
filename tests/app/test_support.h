#pragma once
// Shared by the window tests: a scratch working directory, command files,
// reaching the window's controls by name, and answering modal dialogs.

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace test_support {

// Drawing runs write "data.txt" into the current directory: each test gets
// its own, removed afterwards.
class WorkDir {
public:
    WorkDir() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~WorkDir() { QDir::setCurrent(previous_); }
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QString previous_;
    QTemporaryDir dir_;
};

inline bool writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// `prefix`, then `count` copies of `unit`, then `suffix`: long command files
// whose runs last long enough for timers to fire in the middle.
inline QByteArray repeated(const QByteArray& prefix, const QByteArray& unit, int count, const QByteArray& suffix)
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

// Runs `action` on the next modal window of type Dialog once it is open.
// exec() blocks the test, so a timer looks for it from inside that loop.
template <typename Dialog>
void onNextModal(std::function<void(Dialog*)> action)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(dialog);
    });
    timer->start();
}

}  // namespace test_support
