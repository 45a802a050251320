#pragma once
// Shared by the main window's tests: the window in a scratch folder of its
// own, its controls by name, a drawing run started as a user starts one, and
// checks of the picture's pixels.

#include "app/picture_view.h"
#include "app/tcspinedit.h"
#include "app/tform1.h"
#include "test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>

#include <memory>

namespace test_support {

inline constexpr zelva::Color kBlack = 0x000000;
inline constexpr zelva::Color kWhite = 0xFFFFFF;

// The first pixel whose colour differs from `expected(x, y)`, as text; empty if none.
template <typename Expected>
QString firstMismatch(const zelva::picture::Picture& picture, Expected expected)
{
    for (int y = 0; y < 700; ++y) {
        for (int x = 0; x < 700; ++x) {
            if (picture.pixel(x, y) != expected(x, y)) {
                return QString::asprintf("pixel (%d, %d) is %06X", x, y, picture.pixel(x, y));
            }
        }
    }
    return {};
}

inline bool anyPixel(const zelva::picture::Picture& picture, zelva::Color colour)
{
    for (int y = 0; y < 700; ++y) {
        for (int x = 0; x < 700; ++x) {
            if (picture.pixel(x, y) == colour) return true;
        }
    }
    return false;
}

// The main window for one test function: start() in the test's init(),
// stop() in its cleanup(). Drawing runs write "data.txt" into the current
// directory, so each window gets a scratch folder of its own as that.
class WindowUnderTest {
public:
    void start()
    {
        workDir_ = std::make_unique<zelva::test_support::ScratchDir>();
        window_ = std::make_unique<TForm1>();
        QVERIFY(showActive(window_.get()));
    }

    void stop()
    {
        window_.reset();
        workDir_.reset();
    }

    TForm1& window() { return *window_; }
    const zelva::test_support::ScratchDir& workDir() const { return *workDir_; }

    QPushButton* button(const char* name) { return control<QPushButton>(*window_, name); }
    QLineEdit* edit1() { return control<QLineEdit>(*window_, "Edit1"); }
    TCSpinEdit* moveLimit() { return control<TCSpinEdit>(*window_, "CSTahu"); }
    zelva::picture::Picture& picture() { return control<PictureView>(*window_, "Image1")->picture(); }

    // Clicks the draw button with `commands` as the command file "cmd.txt".
    void draw(const QByteArray& commands)
    {
        writeFile("cmd.txt", commands);
        edit1()->setText("cmd.txt");
        QTest::mouseClick(button("Button2"), Qt::LeftButton);
    }

private:
    std::unique_ptr<zelva::test_support::ScratchDir> workDir_;
    std::unique_ptr<TForm1> window_;
};

}  // namespace test_support
