#pragma once

#include <QWidget>

class ImageSurface;
class SlideShow;

// The slide show's window: full screen, black, one picture fitted and centred. Escape, a
// click on the picture or closing the window ends the show; Space pauses and resumes it.
class frmSlideShow : public QWidget {
    Q_OBJECT
public:
    frmSlideShow(QWidget* owner, SlideShow& show);
    ~frmSlideShow() override;

    void Form_Load();
    void Form_Resize();
    void Form_KeyUp(int KeyCode, int Shift);
    void XShow1_Click();

    ImageSurface* XShow1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    SlideShow& m_show;
};
