#include "output/slideshow/SlideShow.h"

#include "output/slideshow/SlideShowDelay.h"
#include "output/slideshow/SlideShowFiles.h"
#include "output/slideshow/frmSlideShow.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/dialogs/FileDialogs.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/system/UserFolders.h"
#include "shell/ErrorTrap.h"
#include "shell/basMisc.h"

#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include <utility>

namespace {

// Where the picker opens: the user's pictures, else the home folder.
QString pickerStartFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QDir(pictures).exists())
        return pictures;
    return userFolders::home();
}

} // namespace

SlideShow::SlideShow(const SlideShowParts& parts) : m_parts(parts)
{
    QObject::connect(m_parts.tmrSlideShow, &QTimer::timeout, m_parts.tmrSlideShow, [this] { tmrSlideShow_Timer(); });
    QObject::connect(&m_nextPhoto, &PhotoLoader::photoReady, m_parts.tmrSlideShow, [this] {
        if (m_rowAwaited >= 0)
            showRead(std::exchange(m_rowAwaited, -1));
    });
}

SlideShow::~SlideShow()
{
    if (m_window)
        delete m_window.data();
}

frmSlideShow* SlideShow::window() const { return m_window.data(); }

void SlideShow::StartSlideShow()
{
    listFiles(*m_parts.listBoxName);
    if (m_parts.txtSSPath->isEmpty())
        return;
    auto* window = new frmSlideShow(m_parts.owner, *this);
    m_window = window;
    // The first photo decodes while the window opens, ready for the first tick.
    fitDecodesToScreen();
    prefetchAfter(m_parts.listBoxName->currentRow());
    DialogRunner::runModal(window);
}

void SlideShow::SetupSlideShow()
{
    // A picker that fails leaves everything as it was, without a message.
    ignoreErrors([this] {
        FileDialogs::Request request;
        request.kind = FileDialogs::Kind::Folder;
        request.parent = m_parts.owner;
        request.title = ReadLanguageText(QStringLiteral("DlgSSBrowse"), QStringLiteral("Choose photos for your slideshow:"));
        request.initialDir = pickerStartFolder();
        const FileDialogs::Result chosen = FileDialogs::run(request);
        if (!chosen.accepted || chosen.path.isEmpty())
            return;
        *m_parts.txtSSPath = chosen.path;
        m_parts.tmrSlideShow->start(); // the interval is set again at every tick
    });
}

QString SlideShow::BrowseForFolder()
{
    SetupSlideShow();
    return *m_parts.txtSSPath;
}

void SlideShow::listFiles(QListWidget& list)
{
    list.clear();
    const QString folder = BrowseForFolder();
    list.addItems(slideShowFiles::photoNames(folder));
}

QString SlideShow::photoPath(int row) const
{
    const QListWidgetItem* item = m_parts.listBoxName->item(row);
    if (!item)
        return {};
    return QDir(*m_parts.txtSSPath).filePath(item->text());
}

void SlideShow::prefetchAfter(int row)
{
    const int count = m_parts.listBoxName->count();
    if (count == 0)
        return;
    // With one photo that is the same photo again: read afresh, as every tick reads its
    // file, but still away from the screen's thread.
    const int next = row >= count - 1 ? 0 : row + 1;
    m_nextPhoto.load(PhotoLoader::Request{photoPath(next), m_bound, QSize()});
}

void SlideShow::fitDecodesToScreen()
{
    QSize bound;
    const ImageView* view = m_window && m_window->XShow1 ? m_window->XShow1->view() : nullptr;
    if (view && view->isVisible() && !view->size().isEmpty()) {
        bound = view->size() * view->devicePixelRatioF();
    } else {
        const QScreen* screen = m_parts.owner ? m_parts.owner->screen() : QGuiApplication::primaryScreen();
        if (screen)
            bound = screen->size() * screen->devicePixelRatio();
    }
    if (bound.isValid() && !bound.isEmpty())
        m_bound = bound; // a photo read ahead for another size is read again when taken
}

void SlideShow::tmrSlideShow_Timer()
{
    QTimer& timer = *m_parts.tmrSlideShow;
    const int interval = slideShowDelay::intervalFor(*m_parts.txtSSSFX, timer.interval());
    if (interval != timer.interval())
        timer.setInterval(interval);
    // The photo of the tick before is still on its way: this tick waits for it too, or the
    // show would skip photos on a slow disk.
    if (waitingForPhoto())
        return;

    QListWidget& list = *m_parts.listBoxName;
    const int position = list.currentRow();
    const int next = position >= list.count() - 1 ? 0 : position + 1;
    if (!m_window || list.count() == 0) {
        list.setCurrentRow(next);
        return; // nothing to show: the screen stays black
    }
    fitDecodesToScreen();
    // A file that is no photo (broken, or not a picture at all) is passed over at its turn:
    // the next photo that loads shows now, not a whole delay later. Once round the list at
    // most; when none loads, the one on screen stays.
    m_triesLeft = list.count();
    showWhenRead(next);
}

void SlideShow::showWhenRead(int row)
{
    // Read ahead since the last photo showed (read again only if the screen's size or the
    // file changed meanwhile).
    m_nextPhoto.load(PhotoLoader::Request{photoPath(row), m_bound, QSize()});
    if (m_nextPhoto.photoDone())
        showRead(row);
    else
        m_rowAwaited = row;
}

void SlideShow::showRead(int row)
{
    if (!m_window)
        return;
    QListWidget& list = *m_parts.listBoxName;
    list.setCurrentRow(row);
    QImage photo;
    ignoreErrors([&] { photo = m_nextPhoto.takePhoto(); });
    if (photo.isNull()) {
        if (--m_triesLeft > 0 && list.count() > 0)
            showWhenRead(row >= list.count() - 1 ? 0 : row + 1);
        return;
    }
    ImageSurface& XShow1 = *m_window->XShow1;
    XShow1.setPicture(photo);
    XShow1.setViewMode(viewGeometry::Fit);
    XShow1.setViewAlignment(viewGeometry::Centre);
    prefetchAfter(row);
}

void SlideShow::EndSlideShow()
{
    if (frmSlideShow* window = m_window.data()) {
        m_window.clear();
        window->hide();
        window->deleteLater();
    }
    m_parts.txtSSPath->clear();
    m_parts.tmrSlideShow->stop();
    m_rowAwaited = -1;
    m_nextPhoto.drop();
}
