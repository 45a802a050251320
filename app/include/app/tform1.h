#pragma once
// The main window: the picture on the left, and on the right the command
// file's name with a browse button, the move-limit field and the buttons
// that draw, save and clear. Controls sit at fixed places, as designed.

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
