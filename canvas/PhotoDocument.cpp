#include "canvas/PhotoDocument.h"

#include "canvas/StatusLine.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/ProgressBarXP.h"
#include "platform/AppError.h"
#include "platform/image/document/UndoHistory.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/files/PictureGate.h"
#include "platform/image/files/ReadHooks.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/image/geometry/ViewGeometry.h"
#include "platform/system/StartTrace.h"
#include "platform/units/Twips.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/CanvasMouseRules.h"
#include "canvas/tools/ToolFlags.h"
#include "shell/basMisc.h"
#include "shell/BusyGuard.h"
#include "shell/CommandRights.h"
#include "shell/ErrorTrap.h"
#include "shell/SettingsHolders.h"
#include "shell/StoppableRead.h"
#include "shell/MainSettings.h"
#include "shell/panels/ProgressPanel.h"

#include <QScopedValueRollback>
#include <QTimer>

#include <exception>
#include <stop_token>
#include <utility>
#include <vector>

PhotoDocument::PhotoDocument(const PhotoDocumentParts& parts, commandRights::Parts rights, MainSettings& settings)
    : m_parts(parts), m_rights(rights), m_settings(settings), m_changes(parts.window)
{
    QObject::connect(m_parts.tmrLoadPhoto, &QTimer::timeout, this, [this] { tmrLoadPhoto_Timer(); });
}

PhotoDocument::~PhotoDocument() = default;

namespace {

// The progress display while a large photo is read: up at the read's first report, gone
// again before any "Error" box.
class ReadProgress {
public:
    explicit ReadProgress(ProgressPanel& panel) : m_panel(panel) {}
    ~ReadProgress()
    {
        if (m_shown)
            m_panel.setVisible(false);
    }
    ReadProgress(const ReadProgress&) = delete;
    ReadProgress& operator=(const ReadProgress&) = delete;

    void show(int percent)
    {
        if (!m_shown) {
            m_shown = true;
            m_panel.raise();
            m_panel.setVisible(true);
        }
        m_panel.pBar1->setValue(percent);
    }

private:
    ProgressPanel& m_panel;
    bool m_shown = false;
};

} // namespace

std::optional<AdmittedPicture> PhotoDocument::readShowingProgress(const QString& path)
{
    // The window's thread only waits, the window painting meanwhile; nothing else may
    // start. The photo read ahead for this file is taken as far as it has come.
    BusyGuard guard; // held already when a road calls this inside its own long work
    m_chosenPhoto.makeSmallPictures(smallPicturesOfNewPhoto());
    m_chosenPhoto.load(path);
    ReadProgress progress(*m_parts.pnlProgress);
    const auto showProgress = [&] {
        if (!m_chosenPhoto.photoDone() && m_chosenPhoto.progress() >= 0)
            progress.show(m_chosenPhoto.progress());
    };
    const QMetaObject::Connection news = connect(&m_chosenPhoto, &PhotoLoader::progressed, this, showProgress);
    showProgress();
    bool done = false;
    {
        // Escape or leaving drops the photo asked for, which ends the wait.
        const StoppableRead stoppable([this] { m_chosenPhoto.drop(); });
        done = m_chosenPhoto.waitWithEvents();
    }
    disconnect(news);
    if (!done) {
        m_chosenPhoto.drop(); // stopped, or the program is leaving: nothing more to show
        return std::nullopt;
    }
    return m_chosenPhoto.takePhoto();
}

// A photo that opened once opens again: the memory the history holds (its kept buffers,
// its old steps) is given back as long as the read lacks it. A picture too large to edit
// at all costs no steps.
std::optional<AdmittedPicture> PhotoDocument::readMakingRoom(const QString& path)
{
    for (;;) {
        try {
            return readShowingProgress(path);
        } catch (const AppError& error) {
            // Only a picture that lacked memory may open once the history gives some
            // back, and only one within the program's limit; the gate's own size probe
            // tells, with no reader but the one for the file's content.
            if (error.number() != ErrorNumber::OutOfMemory)
                throw;
            const std::optional<QSize> size = pictureGate::sizeOfFile(path);
            if ((size && !pictureGate::admitsSize(*size)) || !m_parts.picCanvas->history().giveUpOldSteps())
                throw;
        }
    }
}

bool PhotoDocument::SetupNewPhoto(Road road, const QString& path)
{
    std::optional<AdmittedPicture> picture;
    bool read = false;
    {
        // The start-up photo that comes meanwhile waits for this one: it stays out when
        // this one comes in, and comes in when this one cannot.
        const QScopedValueRollback reading(m_readingNewPhoto, true);
        BusyGuard guard; // held already when a road calls this inside its own long work
        read = trapErrors(m_parts.window,
                          [&] {
                              picture = readMakingRoom(path);
                              if (picture)
                                  adopt(*picture, road == Road::StartUp ? Source::StartUp : Source::File);
                          })
            && picture;
        if (read && road == Road::OwnOpenDialog)
            m_settings.chkLMButtons();
    }
    if (m_startupRead && m_startupRead->photoDone())
        finishStartupPhoto();
    return read;
}

void PhotoDocument::ReadAhead(const QString& path)
{
    m_chosenPhoto.makeSmallPictures(smallPicturesOfNewPhoto());
    m_chosenPhoto.load(path);
}

// What the window scales a new photo to as it shows it: the canvas's fitted picture and
// the effects' working copy (at the side it was made last). Made on the read's thread,
// they are ready when the photo comes.
std::function<std::vector<QSize>(QSize)> PhotoDocument::smallPicturesOfNewPhoto() const
{
    QSize view;
    qreal ratio = 1;
    if (const ImageView* canvas = m_parts.picCanvas->view()) {
        view = canvas->contentsRect().size();
        ratio = canvas->devicePixelRatioF();
    }
    const int workingCopySide = m_parts.pic2nd->reducedSide();
    return [view, ratio, workingCopySide](QSize photo) {
        std::vector<QSize> sizes;
        if (!view.isEmpty())
            sizes.push_back(viewGeometry::pictureRect(photo, view, viewGeometry::Fit, viewGeometry::Centre, 0, 0).size()
                            * ratio);
        if (workingCopySide > 0)
            sizes.push_back(ImageDocument::reducedSize(photo, workingCopySide));
        return sizes;
    };
}

void PhotoDocument::DropReadAhead() { m_chosenPhoto.drop(); }

void PhotoDocument::adopt(const AdmittedPicture& picture, Source source)
{
    ImageSurface& canvas = *m_parts.picCanvas;
    // Whether there is a photo to keep is read now, after whatever wait brought this one.
    if (photoFlags().gPhotoLoaded)
        canvas.SaveUndoPoint();
    canvas.setNewPhoto(picture);
    markPhotoLoaded();
    if (source == Source::File || source == Source::StartUp)
        ownPhotoFlags().markPhotoUnchanged(canvas.Picture());
    else
        photoChanges::markEdited(); // leaving, or opening another photo over it, asks first
    // Each step runs whatever became of the one before: the picture and its flags are in.
    runEachStep({
        [&] {
            m_parts.Pager1->setVisible(true);
            m_parts.SidePanel1->setVisible(true);
            if (ImageView* view = canvas.view())
                view->setVisible(true);
        },
        [&] { canvas.ClearFreehandSelection(); },
        [&] { canvas.setMouseMode(mouseMode::kNone); },
        [&] { ResizePicCanvas(); },
        [&] { canvas.Refresh(); },
        [&] { m_parts.picThumb->setPicture(canvas.Picture()); },
        [&] { announcePictureChanged(); },
        [&] { ShowPhotoSizeInStatusBar(); },
    });
}

void PhotoDocument::OpenStartupPhoto(const QString& path, std::function<void()> done)
{
    m_startupDone = std::move(done);
    m_startupRead = PhotoLoader::takeEarly(path);
    if (!m_startupRead) {
        m_startupRead = std::make_unique<PhotoLoader>();
        m_startupRead->load(PhotoLoader::withScreenPreview(path));
    }
    connect(m_startupRead.get(), &PhotoLoader::previewReady, this, &PhotoDocument::showStartupPreview);
    connect(m_startupRead.get(), &PhotoLoader::photoReady, this, &PhotoDocument::finishStartupPhoto);
    if (m_startupRead->photoDone())
        finishStartupPhoto();
    else if (m_startupRead->previewDone())
        showStartupPreview();
}

void PhotoDocument::showStartupPreview()
{
    startTrace::mark("preview handed to the canvas");
    ImageView* canvas = m_parts.picCanvas->view();
    if (!m_startupRead || m_startupRead->photoDone() || m_startupRead->preview().isNull() || !canvas
        || !m_parts.picCanvas->isEmpty())
        return;
    canvas->showStandIn(m_startupRead->preview(), m_startupRead->photoSize());
    canvas->setVisible(true);
    if (!m_statusBeforeStandIn)
        m_statusBeforeStandIn = m_parts.SBar->Caption();
    ignoreErrors([&] { ShowPhotoSizeInStatusBar(m_startupRead->photoSize().width(), m_startupRead->photoSize().height()); });
}

void PhotoDocument::finishStartupPhoto()
{
    if (!m_startupRead || m_readingNewPhoto || m_startupWaitsForWork)
        return;
    // A change like any other: it waits for the work that holds the program (another
    // program's picture being pasted, a scan, an edit) and comes in after it, never in its
    // middle.
    m_startupWaitsForWork = true;
    m_startupWaitsForWork = !m_changes.submit([this] {
        m_startupWaitsForWork = false;
        if (!m_startupRead || m_readingNewPhoto)
            return;
        BusyGuard guard;
        takeStartupPhoto();
    });
}

void PhotoDocument::takeStartupPhoto()
{
    // Deleted later: this may run inside the read's own signal.
    PhotoLoader* read = m_startupRead.release();
    read->deleteLater();
    ImageView* canvas = m_parts.picCanvas->view();
    if (canvas)
        canvas->dropStandIn();
    if (photoFlags().gPhotoLoaded) {
        // The user opened, pasted or scanned a photo meanwhile: that one stays.
    } else if (read->photoFailed()) {
        // The stand-in's size goes with it: no size of a photo that never came stays.
        if (m_statusBeforeStandIn && m_parts.picCanvas->isEmpty())
            m_parts.SBar->setCaption(*m_statusBeforeStandIn);
        trapErrors(m_parts.window, [&] { read->takePhoto(); }); // says why
        if (canvas && m_parts.picCanvas->isEmpty())
            canvas->setVisible(false);
    } else {
        trapErrors(m_parts.window, [&] { adopt(read->takePhoto(), Source::StartUp); });
    }
    if (const std::function<void()> done = std::exchange(m_startupDone, nullptr))
        done();
}

bool PhotoDocument::SetupPastedPhoto()
{
    AdmittedPicture picture;
    std::exception_ptr failure;
    bool pasted = false;
    {
        // Another program's picture comes while the window paints: nothing else may start,
        // and nothing else changes the photo until the pasted one is in place. Escape or
        // leaving stops it, and nothing is pasted nor said.
        BusyGuard busy;
        std::stop_source stop;
        try {
            const StoppableRead stoppable([&stop] { stop.request_stop(); });
            picture = m_parts.picCanvas->pictureOnClipboard(stop.get_token());
        } catch (const ReadStopped&) {
            return false;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure) {
            // The start-up photo read meanwhile was asked for first: it comes in first, and
            // the pasted photo over it leaves it one Undo away.
            if (m_startupRead && m_startupRead->photoDone() && !m_readingNewPhoto)
                takeStartupPhoto();
            pasted = trapErrors(m_parts.window, [&] { adopt(picture, Source::Paste); });
        }
    }
    // A picture that does not come whole is not pasted, and the user is told so.
    if (failure)
        trapErrors(m_parts.window, [&] { std::rethrow_exception(failure); });
    return pasted;
}

void PhotoDocument::markPhotoLoaded()
{
    ownPhotoFlags().gPhotoLoaded = true;
    // Save, Print, Copy and E-mail wait for a photo; a tool that is on keeps them grey.
    commandRights::showOnButtons(m_rights);
}

void PhotoDocument::ResizePicCanvas()
{
    m_parts.picCanvas->setViewMode(viewGeometry::Fit);
    m_parts.picCanvas->setViewAlignment(viewGeometry::Centre);
}

void PhotoDocument::ShowPhotoSizeInStatusBar()
{
    ShowPhotoSizeInStatusBar(m_parts.picCanvas->ImageWidth(), m_parts.picCanvas->ImageHeight());
}

void PhotoDocument::ShowPhotoSizeInStatusBar(int width, int height)
{
    const QString caption = ReadLanguageText(QStringLiteral("Statusbar"), QStringLiteral("Lumeno"));
    m_parts.SBar->setCaption(photoSizeStatusLine(caption, width, height, twips::perPixelX(), twips::perPixelY()));
}

void PhotoDocument::tmrLoadPhoto_Timer()
{
    // Other work under way: the timer keeps running and loads the photo after it.
    if (BusyGuard::isBusy())
        return;
    m_parts.tmrLoadPhoto->stop();
    // A tool that holds Open came on since the dialog's OK: the photo does not come in
    // under it later, behind the child's back.
    if (!commandRights::mayActNow(m_rights, commandRights::Command::Open)) {
        DropReadAhead();
        return;
    }
    BusyGuard guard;
    // No events need to run first: the read never holds the window's thread, which paints
    // where the dialog was whenever the photo is not there yet.
    SetupNewPhoto(Road::OwnOpenDialog, m_parts.holders->txtSimplePath);
}

void PhotoDocument::ColorPickerMode()
{
    m_parts.picCanvas->setMouseIcon((*m_parts.picTarget)[canvasMouseRules::kColourPicker]);
    m_parts.picCanvas->setMousePointer(toolFlags().gColourPickMode ? ImageView::kCustomPointer : ImageView::kDefaultPointer);
}

void PhotoDocument::setRDMode(bool on)
{
    m_rdMode = on;
    m_parts.picCanvas->setMouseIcon((*m_parts.picTarget)[canvasMouseRules::kRedEye]);
    m_parts.picCanvas->setMousePointer(on ? ImageView::kCustomPointer : ImageView::kDefaultPointer);
}
