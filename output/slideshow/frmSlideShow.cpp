#include "output/slideshow/frmSlideShow.h"

#include "shell/KeyPreview.h"
#include "output/slideshow/SlideShow.h"
#include "platform/desktop/KeyCodes.h"
#include "platform/image/view/ImageSurface.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

frmSlideShow::frmSlideShow(QWidget* owner, SlideShow& show) : QWidget(owner, Qt::Window), m_show(show)
{
    setObjectName(QStringLiteral("frmSlideShow"));
    setWindowTitle(QStringLiteral("Lumeno"));
    XShow1 = new ImageSurface(this);
    ImageView* view = XShow1->createView(this);
    connect(view, &ImageView::Click, this, &frmSlideShow::XShow1_Click);
    new KeyPreview(this, [this](int keyCode, int shift) { Form_KeyUp(keyCode, shift); });
    // The whole screen the main window is on, placed there before it is shown.
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    setWindowState(Qt::WindowFullScreen);
    Form_Load();
}

frmSlideShow::~frmSlideShow() = default;

void frmSlideShow::Form_Load()
{
    XShow1->setBorderStyle(0);
    XShow1->setBackColor(rgbColour(0, 0, 0));
    QPalette black = palette();
    black.setColor(QPalette::Window, QColor(colourToQRgb(XShow1->BackColor())));
    setPalette(black);
    setAutoFillBackground(true);
    Form_Resize();
}

void frmSlideShow::Form_Resize()
{
    if (ImageView* view = XShow1->view())
        view->setGeometry(0, 0, width(), height());
}

void frmSlideShow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmSlideShow::Form_KeyUp(int KeyCode, int)
{
    if (KeyCode == keyCodes::kEscape) {
        m_show.EndSlideShow();
    } else if (KeyCode == keyCodes::kSpace) {
        if (QTimer* timer = m_show.timer(); timer->isActive())
            timer->stop();
        else
            timer->start(); // the next photo after one whole interval
    }
}

void frmSlideShow::XShow1_Click() { m_show.EndSlideShow(); }

void frmSlideShow::closeEvent(QCloseEvent* event)
{
    // Alt+F4 or the window manager's close button: the show ends just as with Escape, so
    // the timer does not go on ticking behind the main window.
    event->accept();
    m_show.EndSlideShow();
}
