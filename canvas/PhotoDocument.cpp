#include "canvas/PhotoDocument.h"

#include "canvas/StatusLine.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/ProgressBarXP.h"
#include "platform/image/files/BackgroundPhotoRead.h"
#include "platform/AppError.h"
#include "platform/image/document/UndoHistory.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/memory/ImageLimits.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/image/view/ViewGeometry.h"
#include "platform/Twips.h"
#include "shell/AppState.h"
#include "shell/basMisc.h"
#include "shell/BusyGuard.h"
#include "shell/CommandRights.h"
#include "shell/ErrorTrap.h"
#include "shell/MainForm.h"
#include "shell/MainSettings.h"
#include "shell/panels/ProgressPanel.h"

#include <QImageReader>
#include <QTimer>

#include <exception>
#include <utility>

PhotoDocument::PhotoDocument(MainForm& form, MainSettings& settings) : w(form), m_settings(settings)
{
    QObject::connect(w.tmrLoadPhoto, &QTimer::timeout, this, [this] { tmrLoadPhoto_Timer(); });
}

PhotoDocument::~PhotoDocument() = default;

QImage PhotoDocument::readShowingProgress(const QString& path)
{
    // A large photo takes a moment: the progress display shows while it decodes, the
    // window keeps painting, and nothing else may start meanwhile. The display is gone
    // before any "Error" box.
    BusyGuard guard; // held already when a road calls this inside its own long work
    ProgressPanel& panel = *w.pnlProgress;
    bool shown = false;
    auto progress = [&](int percent) {
        if (!shown) {
            shown = true;
            panel.raise();
            panel.setVisible(true);
        }
        panel.pBar1->setValue(percent);
        BusyGuard::processNonInputEvents();
    };
    struct HideWhenDone {
        ProgressPanel& panel;
        const bool& shown;
        ~HideWhenDone()
        {
            if (shown)
                panel.setVisible(false);
        }
    } hide{panel, shown};
    return imageFiles::read(path, progress);
}

// A photo that opened once opens again: the memory the history holds (its kept buffers,
// its old steps) is given back as long as the read lacks it. A picture too large to edit
// at all costs no steps.
QImage PhotoDocument::readMakingRoom(const QString& path)
{
    for (;;) {
        try {
            return readShowingProgress(path);
        } catch (const AppError& error) {
            const QSize size = QImageReader(path).size();
            if (error.number() != ErrorNumber::OutOfMemory
                || (size.isValid() && !imageLimits::fits(size.width(), size.height()))
                || !w.picCanvas->history().giveUpOldSteps())
                throw;
        }
    }
}

bool PhotoDocument::SetupNewPhoto(Road road, const QString& path)
{
    QImage picture;
    if (!trapErrors(&w, [&] { picture = readMakingRoom(path); }))
        return false;
    placeNewPhoto(road, picture);
    return true;
}

void PhotoDocument::placeNewPhoto(Road road, const QImage& picture)
{
    // The tool column shows on every road: the own dialog's road showed only its pager,
    // which left the tools hidden after the first photo.
    w.Pager1->setVisible(true);
    w.SidePanel1->setVisible(true);
    if (ImageView* canvas = w.picCanvas->view())
        canvas->setVisible(true);
    w.picCanvas->SaveUndoPoint();
    w.picCanvas->setPicture(picture);
    ResizePicCanvas();
    markPhotoLoaded();
    w.picThumb->setPicture(w.picCanvas->Picture());
    announcePictureChanged();
    ShowPhotoSizeInStatusBar();
    appState().markPhotoUnchanged(w.picCanvas->Picture());
    if (road == Road::OwnOpenDialog)
        m_settings.chkLMButtons();
}

void PhotoDocument::OpenStartupPhoto(const QString& path, std::function<void()> done)
{
    m_startupDone = std::move(done);
    m_startupRead = BackgroundPhotoRead::takeEarly(path);
    if (!m_startupRead)
        m_startupRead = std::make_unique<BackgroundPhotoRead>(path);
    connect(m_startupRead.get(), &BackgroundPhotoRead::previewReady, this, &PhotoDocument::showStartupPreview);
    connect(m_startupRead.get(), &BackgroundPhotoRead::photoReady, this, &PhotoDocument::finishStartupPhoto);
    if (m_startupRead->photoDone())
        finishStartupPhoto();
    else if (m_startupRead->previewDone())
        showStartupPreview();
}

void PhotoDocument::showStartupPreview()
{
    ImageView* canvas = w.picCanvas->view();
    if (!m_startupRead || m_startupRead->photoDone() || m_startupRead->preview().isNull() || !canvas
        || !w.picCanvas->isEmpty())
        return;
    canvas->showStandIn(m_startupRead->preview(), m_startupRead->photoSize());
    canvas->setVisible(true);
    ignoreErrors([&] { ShowPhotoSizeInStatusBar(m_startupRead->photoSize().width(), m_startupRead->photoSize().height()); });
}

void PhotoDocument::finishStartupPhoto()
{
    if (!m_startupRead)
        return;
    // Deleted later: this may run inside the read's own signal.
    BackgroundPhotoRead* read = m_startupRead.release();
    read->deleteLater();
    ImageView* canvas = w.picCanvas->view();
    if (canvas)
        canvas->dropStandIn();
    if (appState().gPhotoLoaded) {
        // The user opened or pasted a photo meanwhile: that one stays.
    } else if (read->photoFailed()) {
        trapErrors(&w, [&] { read->takePhoto(); }); // says why
        if (canvas && w.picCanvas->isEmpty())
            canvas->setVisible(false);
    } else {
        trapErrors(&w, [&] { placeNewPhoto(Road::StartUp, read->takePhoto()); });
    }
    if (const std::function<void()> done = std::exchange(m_startupDone, nullptr))
        done();
}

bool PhotoDocument::SetupPastedPhoto()
{
    // Each step after the picture is taken runs whatever became of the one before; the
    // picture itself must come first: without it the old photo would lose its changed
    // mark, or an empty canvas would count as a photo.
    const bool hadPhoto = appState().gPhotoLoaded;
    const QImage before = w.picCanvas->Picture();
    std::exception_ptr failure;
    {
        // Another program's picture comes while the window paints: nothing else may start.
        BusyGuard busy;
        try {
            w.picCanvas->PasteFromClipboard();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // A picture that does not come whole is not pasted, and the user is told so.
    if (failure) {
        trapErrors(&w, [&] { std::rethrow_exception(failure); });
        return false;
    }
    // The photo the paste replaced stays one Undo away, as on every road to a new photo:
    // a key press must not lose a child's work.
    if (hadPhoto)
        ignoreErrors([&] { w.picCanvas->history().store(before); });
    // A paste may bring the first photo of the window: the canvas and the tools show
    // with it, as on every other road.
    w.Pager1->setVisible(true);
    w.SidePanel1->setVisible(true);
    if (ImageView* canvas = w.picCanvas->view())
        canvas->setVisible(true);
    runEachStep({
        [&] { w.picCanvas->ClearFreehandSelection(); },
        [&] { w.picCanvas->Refresh(); },
        [&] { w.picCanvas->setMouseMode(mouseMode::kNone); },
        [&] { ResizePicCanvas(); },
    });
    markPhotoLoaded();
    runEachStep({
        [&] { w.picThumb->setPicture(w.picCanvas->Picture()); },
        [&] { announcePictureChanged(); },
    });
    // A pasted picture has never been saved: leaving, or opening another photo over it,
    // asks first. The photo it replaced stays one Undo away.
    appState().gPhotoModified = true;
    runEachStep({
        [&] { w.Toolbar1->setButtonEnabled(MainForm::kCopyButton, true); },
        [&] { ShowPhotoSizeInStatusBar(); },
    });
    return true;
}

void PhotoDocument::markPhotoLoaded()
{
    appState().gPhotoLoaded = true;
    // Save and Print wait for a photo; a tool that is on keeps them grey.
    commandRights::showOnButton(w, commandRights::Command::Save);
    commandRights::showOnButton(w, commandRights::Command::Print);
}

void PhotoDocument::ResizePicCanvas()
{
    w.picCanvas->setViewMode(viewGeometry::Fit);
    w.picCanvas->setViewAlignment(viewGeometry::Centre);
}

void PhotoDocument::ShowPhotoSizeInStatusBar()
{
    ShowPhotoSizeInStatusBar(w.picCanvas->ImageWidth(), w.picCanvas->ImageHeight());
}

void PhotoDocument::ShowPhotoSizeInStatusBar(int width, int height)
{
    const QString caption = ReadLanguageText(QStringLiteral("Statusbar"), QStringLiteral("Lumeno"));
    w.SBar->setCaption(photoSizeStatusLine(caption, width, height, twips::perPixelX(), twips::perPixelY()));
}

void PhotoDocument::tmrLoadPhoto_Timer()
{
    // Other work under way: the timer keeps running and loads the photo after it.
    BusyGuard guard;
    if (!guard)
        return;
    w.tmrLoadPhoto->stop();
    BusyGuard::processNonInputEvents();
    SetupNewPhoto(Road::OwnOpenDialog, w.holders.txtSimplePath);
}

void PhotoDocument::ColorPickerMode()
{
    w.picCanvas->setMouseIcon(w.picTarget[MainForm::kColourPickerPointer]);
    w.picCanvas->setMousePointer(appState().gColourPickMode ? ImageView::kCustomPointer : ImageView::kDefaultPointer);
}

void PhotoDocument::setRDMode(bool on)
{
    m_rdMode = on;
    w.picCanvas->setMouseIcon(w.picTarget[MainForm::kRedEyePointer]);
    w.picCanvas->setMousePointer(on ? ImageView::kCustomPointer : ImageView::kDefaultPointer);
}
