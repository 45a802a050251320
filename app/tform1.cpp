#include "app/tform1.h"

#include "app/error_guard.h"
#include "app/frame_on_screen.h"
#include "app/picture_view.h"
#include "app/push_button.h"
#include "app/run_pacer.h"
#include "app/tcspinedit.h"

#include "base/defaults.h"
#include "picture/bmp_file.h"
#include "run/picture_canvas.h"
#include "turtle/run.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

TForm1* Form1 = nullptr;

namespace {

// The layout was made for this font height (8 points at 96 dpi).
constexpr int kFontPixelSize = 11;
// The window's inside; the controls end 6 pixels from the right, 8 from the bottom.
constexpr QSize kClientSize(983, 716);
// The outer frame as designed, with decorations 8 pixels wider and 38 higher
// than the inside; kept on a screen too small for it (app/frame_on_screen.h).
constexpr QRect kDesignedFrame(QPoint(216, 181), QSize(991, 754));

template <typename Control>
Control* place(Control* control, const char* name, int left, int top, int width, int height)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    return control;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    Form1 = this;
    setWindowTitle(QStringLiteral("Form1"));
    QFont designFont = font();
    designFont.setPixelSize(kFontPixelSize);
    setFont(designFont);
    createControls();
    arrangeTabOrder();
    resize(kClientSize);
    keepFrameOnScreen(*this, kDesignedFrame);

    runHandler(&TForm1::FormCreate);
    // Watches for the application's Quit; see eventFilter().
    QCoreApplication::instance()->installEventFilter(this);
}

TForm1::~TForm1()
{
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::createControls()
{
    Image1 = place(new PictureView(this), "Image1", 8, 8, zelva::kPictureWidth, zelva::kPictureHeight);
    Label1 = place(new QLabel(QStringLiteral("Pocet tahu:"), this), "Label1", 712, 32, 55, 13);
    // The label sizes itself to its caption.
    Label1->adjustSize();
    Edit1 = place(new QLineEdit(QStringLiteral("soubor.txt"), this), "Edit1", 712, 8, 225, 21);
    Button1 = place(new PushButton(QStringLiteral("..."), this), "Button1", 944, 8, 33, 25);
    Button2 = place(new PushButton(QStringLiteral("Vykreslit"), this), "Button2", 712, 64, 265, 33);
    CSTahu = place(new TCSpinEdit(this), "CSTahu", 776, 32, 201, 22);
    CSTahu->setValue(zelva::kDefaultMoveLimit);
    Button3 = place(new PushButton(QStringLiteral("Ulozit vysledek"), this), "Button3", 712, 112, 265, 33);
    Button4 = place(new PushButton(QStringLiteral("Clear"), this), "Button4", 712, 152, 265, 33);

    connectHandler(Button1, &TForm1::Button1Click);
    connectHandler(Button2, &TForm1::Button2Click);
    connectHandler(Button3, &TForm1::Button3Click);
    connectHandler(Button4, &TForm1::Button4Click);

    // At first show the name field has the focus with its text selected.
    Edit1->selectAll();
    Edit1->setFocus();
}

void TForm1::arrangeTabOrder()
{
    // The draw button comes before the move-limit field.
    QWidget::setTabOrder(Edit1, Button1);
    QWidget::setTabOrder(Button1, Button2);
    QWidget::setTabOrder(Button2, CSTahu);
    QWidget::setTabOrder(CSTahu, Button3);
    QWidget::setTabOrder(Button3, Button4);
}

void TForm1::connectHandler(QPushButton* button, void (TForm1::*handler)())
{
    connect(button, &QPushButton::clicked, this, [this, handler] { runHandler(handler); });
}

void TForm1::runHandler(void (TForm1::*handler)())
{
    runGuarded(this, [this, handler] { (this->*handler)(); });
    // Whatever the handler changed in the picture is shown now, not at a
    // run's next repaint.
    Image1->updateIfChanged();
    // A close asked for during a run happens once the run is over.
    if (closeRequested_ && !runActive_) close();
}

void TForm1::FormCreate()
{
    Image1->picture().blank_at_start();
}

void TForm1::Button1Click()
{
    if (!OpenDialog1.execute(this)) return;
    Edit1->setText(OpenDialog1.fileName());
}

void TForm1::Button2Click()
{
    // A press while a run is under way is ignored: a second run would replace
    // the work file that the running one is still reading.
    if (runActive_) return;
    const QScopedValueRollback<bool> active(runActive_, true);
    abandonRun_ = false;
    drawCommandFile(Edit1->text());
}

void TForm1::drawCommandFile(const QString& commandFile)
{
    zelva::turtle::RunRequest request;
    request.command_file = QFile::encodeName(commandFile).toStdString();
    // A limit of 0 is below any move count: the run stops before its next command.
    request.move_limit = [this] { return abandonRun_ ? 0 : CSTahu->value(); };
    RunPacer pacer(*Image1);
    request.after_move = [&pacer] { pacer.afterMove(); };
    request.pen_at_start = Image1->picture().pen();

    zelva::run::PictureCanvas canvas(Image1->picture());
    zelva::turtle::Run run(request, canvas);
    run.run_to_end();
}

void TForm1::Button3Click()
{
    if (!SavePictureDialog1.execute(this)) return;
    zelva::picture::save_bmp(Image1->picture(),
                             QFile::encodeName(SavePictureDialog1.fileName()).toStdString());
}

void TForm1::Button4Click()
{
    Image1->picture().clear();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Closed by the user during a run, the window stays and keeps
    // working; the run goes on to its end, and then the window closes
    // (runHandler).
    if (runActive_ && !quitRequested_) {
        closeRequested_ = true;
        event->ignore();
        return;
    }
    // Closed because the application is quitting (the session ends, for a
    // log-off or shut-down): refusing would hold up the session, so the
    // window goes now and the run with it.
    abandonRun_ = runActive_;
    event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The application's Quit comes from quit() or from the session manager
    // telling the program to end; the application then asks every window to
    // close, and these closes cannot be told from the user's by the close
    // event itself. The filter sees the Quit before the application acts on it.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) quitRequested_ = true;
    return QWidget::eventFilter(watched, event);
}
