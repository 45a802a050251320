#pragma once
// The main window: the picture on the left, and on the right the command
// file's name with a browse button, the move-limit field and the buttons
// that draw, save and clear. Controls sit at fixed places, as designed.
//
// Handlers during a run: a press of Button2 makes a run (turtle/run.h) and
// runs it to its end; its after-move hook processes the window's events
// after every forward move (RunPacer), so every other handler can run in
// the middle of a run, between a move and the next command. Button4Click blanks the picture and resets its
// pen, and Button3Click saves the picture as drawn so far: both touch only the picture, which the run keeps
// drawing on. Button1Click only sets Edit1's text, which the run read once at its start. Typing into CSTahu
// changes the limit the run reads before its next command. A second press of Button2 is ignored while a run
// is under way. closeEvent defers a user's close until the run ends, but lets the run be abandoned when the
// application quits. The turtle and the run's counts live in the run, out of reach of all of these.

#include "app/open_dialog.h"
#include "app/save_picture_dialog.h"

#include <QWidget>

class PictureView;
class QLabel;
class QLineEdit;
class QPushButton;
class TCSpinEdit;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

public slots:
    // The handlers. They may throw; they are connected through the error guard.
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void createControls();
    void arrangeTabOrder();
    void connectHandler(QPushButton* button, void (TForm1::*handler)());
    void runHandler(void (TForm1::*handler)());
    void drawCommandFile(const QString& commandFile);

    PictureView* Image1;
    QLineEdit* Edit1;
    QPushButton* Button1;
    OpenDialog OpenDialog1;
    QPushButton* Button2;
    TCSpinEdit* CSTahu;
    QLabel* Label1;
    QPushButton* Button3;
    SavePictureDialog SavePictureDialog1;
    QPushButton* Button4;

    bool runActive_ = false;
    bool closeRequested_ = false;
    // The application was asked to quit: its windows' closes are not deferred.
    bool quitRequested_ = false;
    // The run under way stops at its next command.
    bool abandonRun_ = false;
};

// The one main window, set while it exists.
extern TForm1* Form1;
