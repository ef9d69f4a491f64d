#include "canvas/PhotoDocument.h"

#include "app/AppState.h"
#include "app/ErrorTrap.h"
#include "app/basMisc.h"
#include "app/mainwindow/MainSettings.h"
#include "app/mainwindow/MainWindow.h"
#include "canvas/StatusLine.h"
#include "effects/Effects.h"
#include "platform/Twips.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolbar.h"
#include "platform/image/ImageFiles.h"
#include "platform/image/ImageSurface.h"
#include "platform/image/ViewGeometry.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

bool PhotoDocument::SetupNewPhoto(Road road, const QString& path)
{
    QImage picture;
    if (!trapErrors(&w, [&] { picture = imageFiles::read(path); }))
        return false;

    // The tool column shows on every road: the own dialog's road showed only its pager,
    // which left the tools hidden after the first photo.
    w.Pager1->setVisible(true);
    w.SidePanel1->setVisible(true);
    if (ImageView* canvas = w.picCanvas->view())
        canvas->setVisible(true);
    w.picCanvas->SaveUndoPoint();
    w.picCanvas->setPicture(picture);
    ResizePicCanvas();
    appState().gPhotoLoaded = true;
    w.picThumb->setPicture(w.picCanvas->Picture());
    w.effects().CreateDummyPicture();
    ShowPhotoSizeInStatusBar();
    appState().gPhotoModified = false;
    if (road == Road::OwnOpenDialog)
        w.settings().chkLMButtons();
    return true;
}

bool PhotoDocument::SetupPastedPhoto()
{
    // Each step after the picture is taken runs whatever became of the one before; the
    // picture itself must come first: without it the old photo would lose its changed
    // mark, or an empty canvas would count as a photo.
    try {
        w.picCanvas->PasteFromClipboard();
    } catch (const std::exception&) {
        return false;
    }
    // A paste may bring the first photo of the window: the canvas and the tools show
    // with it, as on every other road.
    w.Pager1->setVisible(true);
    w.SidePanel1->setVisible(true);
    if (ImageView* canvas = w.picCanvas->view())
        canvas->setVisible(true);
    ignoreErrors([&] { w.picCanvas->ClearFreehandSelection(); });
    ignoreErrors([&] { w.picCanvas->Refresh(); });
    ignoreErrors([&] { w.picCanvas->setMouseMode(0); });
    ignoreErrors([&] { ResizePicCanvas(); });
    appState().gPhotoLoaded = true;
    ignoreErrors([&] { w.picThumb->setPicture(w.picCanvas->Picture()); });
    ignoreErrors([&] { w.effects().CreateDummyPicture(); });
    appState().gPhotoModified = false;
    ignoreErrors([&] { w.Toolbar1->setButtonEnabled(MainWindow::kCopyButton, true); });
    ignoreErrors([&] { ShowPhotoSizeInStatusBar(); });
    return true;
}

void PhotoDocument::ResizePicCanvas()
{
    w.picCanvas->setViewMode(viewGeometry::Fit);
    w.picCanvas->setViewAlignment(viewGeometry::Centre);
}

void PhotoDocument::ShowPhotoSizeInStatusBar()
{
    const QString caption = ReadLanguageText(QStringLiteral("Statusbar"), QStringLiteral("Lumeno"));
    w.SBar->setCaption(photoSizeStatusLine(caption, w.picCanvas->ImageWidth(), w.picCanvas->ImageHeight(),
                                           twips::perPixelX(), twips::perPixelY()));
}

void PhotoDocument::tmrLoadPhoto_Timer()
{
    w.tmrLoadPhoto->stop();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    SetupNewPhoto(Road::OwnOpenDialog, w.holders.txtSimplePath);
}

void PhotoDocument::ColorPickerMode()
{
    w.picCanvas->setMouseIcon(w.picTarget[1]);
    w.picCanvas->setMousePointer(appState().gColourPickMode ? ImageView::kCustomPointer : ImageView::kDefaultPointer);
}

void PhotoDocument::setRDMode(bool on)
{
    m_rdMode = on;
    w.picCanvas->setMouseIcon(w.picTarget[0]);
    w.picCanvas->setMousePointer(on ? ImageView::kCustomPointer : ImageView::kDefaultPointer);
}
