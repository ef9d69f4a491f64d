/*
 * Holds one surface's picture together with its undo history, selection and display colours, and
 * puts every new picture in place through replacePicture, which drops a selection that no longer
 * fits and raises the revision counters through touch. Large work goes through madeByLongWork,
 * which runs it off this thread while a Progress listener is connected and sets m_editWaiting
 * meanwhile; refuseWhileEditWaits then turns away changes to the picture and history. Loading,
 * saving and pasting wrap their progress so that a closing 100 follows on success and on failure
 * alike once progress was reported. Drawing and transparency go through displayPicture.
 */
#include "platform/image/document/ImageDocument.h"

#include "platform/AppError.h"
#include "platform/clipboard/PictureClipboard.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/memory/ImageLimits.h"
#include "platform/image/memory/PictureMemory.h"
#include "platform/image/pixels/PictureDifference.h"
#include "platform/image/pixels/RowBands.h"
#include "platform/threads/WorkOffUiThread.h"

#include <QMetaMethod>
#include <QPainter>
#include <QScopedValueRollback>

#include <algorithm>

ImageDocument::ImageDocument(QObject* parent) : QObject(parent), m_clipboard(&PictureClipboard::system()) {}

ImageDocument::~ImageDocument() = default;

// setPicture first converts any format to the working one; setNewPhoto takes the admitted picture
// as it is.
void ImageDocument::setPicture(const QImage& picture) { replacePicture(imageFiles::toWorkingFormat(picture)); }

void ImageDocument::setNewPhoto(const AdmittedPicture& photo) { replacePicture(photo.picture()); }

// A null picture differs in size from any loaded one, so clearing also drops the selection; the
// history is left alone.
void ImageDocument::ClearImage() { replacePicture(QImage()); }

void ImageDocument::replacePicture(QImage picture)
{
    // Checked before anything changes, so a refusal leaves picture and selection as they were.
    refuseWhileEditWaits(QStringLiteral("change the picture"));
    // A picture of the same size, such as an undo of an edit that kept the size, keeps its
    // selection and outline.
    if (picture.size() != m_picture.size()) {
        // A selection in the old picture's pixels means nothing in a picture of another
        // size, and the freehand mask would no longer fit it.
        m_selection = Selection{};
        m_outline.clear();
        m_mask = LassoMask();
        emit selectionChanged();
    }
    m_picture = std::move(picture);
    touch();
}

void ImageDocument::touch()
{
    ++m_revision;
    ++m_replacements;
    emit changed();
}

bool ImageDocument::reportsProgress() const
{
    // An empty picture gives 0 pixels and so never reports.
    return qint64(m_picture.width()) * m_picture.height() >= imageLimits::kProgressPixels;
}

void ImageDocument::reportProgress(int percent)
{
    if (reportsProgress())
        emit Progress(percent);
}

void ImageDocument::refuseWhileEditWaits(const QString& what) const
{
    if (m_editWaiting)
        throw AppError(ErrorNumber::InvalidPicture,
                       QStringLiteral("cannot %1 while another change to it is still being made").arg(what));
}

QImage ImageDocument::madeByLongWork(bool large, const Work& work, bool edits)
{
    // Work nobody shows the progress of (a hidden surface's) is done at once: the window
    // runs no events in the middle of whatever step asked for it.
    if (!large || !isSignalConnected(QMetaMethod::fromSignal(&ImageDocument::Progress)))
        return work([](int) {});
    // The rollback restores the flag when this returns or throws; `m_editWaiting || edits` keeps a
    // flag already set and leaves it down for a save, which changes nothing.
    const QScopedValueRollback waiting(m_editWaiting, m_editWaiting || edits);
    // The stop token is not used; the work's reports become Progress signals.
    return runShowingProgress<QImage>(
        [&work](std::stop_token, const std::function<void(int)>& report) { return work(report); },
        [this](int percent) { emit Progress(percent); });
}

// --- Files ---------------------------------------------------------------------------------

void ImageDocument::LoadFile(const QString& path)
{
    // Set once the reader reports anything, so a closing 100 only follows progress that was
    // started.
    bool reported = false;
    auto progress = [this, &reported](int percent) {
        reported = true;
        emit Progress(percent);
    };
    AdmittedPicture picture;
    try {
        picture = imageFiles::read(path, progress);
    } catch (...) {
        // The document is untouched here: setNewPhoto is only reached after a successful read.
        if (reported)
            emit Progress(100);
        throw;
    }
    setNewPhoto(picture);
    if (reported)
        emit Progress(100);
}

void ImageDocument::SaveFile(const QString& path)
{
    // A shared copy: the file gets the picture as it was when the save began.
    const QImage picture = m_picture;
    // Decided once from the picture as the save begins, so the opening 0 and the closing 100
    // agree.
    const bool report = reportsProgress();
    auto progress = [this, report](int percent) {
        if (report)
            emit Progress(percent);
    };
    progress(0);
    try {
        // Passed edits false: a save holds nothing back, so other changes may go on while it runs
        // off this thread.
        madeByLongWork(
            report,
            [&picture, &path](const std::function<void(int)>& written) {
                imageFiles::write(picture, path, written);
                // The null result is discarded; madeByLongWork only needs a picture to return.
                return QImage();
            },
            false);
    } catch (...) {
        progress(100);
        throw;
    }
    progress(100);
}

// --- Undo history --------------------------------------------------------------------------

void ImageDocument::SaveUndoPoint()
{
    refuseWhileEditWaits(QStringLiteral("keep an undo step of the picture"));
    m_history.store(m_picture);
}

void ImageDocument::LimitNewestUndoPointToChange()
{
    refuseWhileEditWaits(QStringLiteral("keep an undo step of the picture"));
    // A null picture from newestWholePicture leaves nothing to limit.
    const QImage before = m_history.newestWholePicture();
    if (before.isNull())
        return;
    // For a 1000 by 1000 picture, a changed area of 800 by 700 (560000 pixels, doubled 1120000)
    // exceeds its 1000000 pixels and the step stays whole; 700 by 700 (980000 doubled) is limited.
    const QRect changed = pictureDifference::changedArea(before, m_picture);
    // A patch of most of the picture saves little, and going through it costs a copy.
    if (changed.isNull() || qint64(changed.width()) * changed.height() * 2 > qint64(before.width()) * before.height())
        return;
    m_history.limitNewestTo(changed);
}

void ImageDocument::Undo()
{
    refuseWhileEditWaits(QStringLiteral("undo"));
    // The current picture goes into the history before it is replaced, so Redo can bring it back.
    if (std::optional<QImage> restored = m_history.undo(m_picture))
        replacePicture(std::move(*restored));
}

void ImageDocument::Redo()
{
    refuseWhileEditWaits(QStringLiteral("redo"));
    if (std::optional<QImage> restored = m_history.redo(m_picture))
        replacePicture(std::move(*restored));
}

// --- Selection -----------------------------------------------------------------------------

void ImageDocument::SetSelection(int left, int top, int width, int height)
{
    // Kept as given, unclipped; the selection shape is left as it was.
    m_selection = Selection{left, top, width, height};
    emit selectionChanged();
}

void ImageDocument::GetSelection(int& left, int& top, int& width, int& height) const
{
    left = m_selection.left;
    top = m_selection.top;
    width = m_selection.width;
    height = m_selection.height;
}

void ImageDocument::setSelectionShape(int shape)
{
    // Only 0, 1 and 2 pass; anything else throws and the shape stays.
    if (shape < ShapeNone || shape > ShapeEllipse)
        throw AppError(ErrorNumber::InvalidPropertyValue,
                       QStringLiteral("invalid selection shape %1 (0 none, 1 rectangle, 2 ellipse)").arg(shape));
    m_selectionShape = shape;
    emit selectionChanged();
}

void ImageDocument::SelectEllipse(int x, int y, int width, int height)
{
    m_selection = Selection{x, y, width, height};
    m_selectionShape = ShapeEllipse;
    emit selectionChanged();
}

void ImageDocument::SetFreehandSelection(const QPolygon& outline)
{
    m_outline.clear();
    if (!m_picture.isNull()) {
        // Each point is clamped to the last column and row: in a 100 by 50 picture (-5, 80)
        // becomes (0, 49). With no picture the outline stays empty.
        const int right = m_picture.width() - 1;
        const int bottom = m_picture.height() - 1;
        m_outline.reserve(outline.size());
        for (const QPoint& point : outline)
            m_outline.append(QPoint(std::clamp(point.x(), 0, right), std::clamp(point.y(), 0, bottom)));
    }
    m_mask = LassoMask(m_outline);
    // An empty outline leaves the selection rectangle as it was.
    if (!m_outline.isEmpty()) {
        const QRect box = m_mask.bounds();
        // bounds counts pixels, so a box from column 10 to 20 has width 11 and is stored as 10,
        // right minus left.
        m_selection = Selection{box.left(), box.top(), box.width() - 1, box.height() - 1};
    }
    emit selectionChanged();
}

int ImageDocument::SelectionMaskAt(int x, int yFromBottom) const
{
    // Turns the bottom-based row into a top-based one: in a 100-row picture yFromBottom 100 gives
    // row 0.
    return m_mask.contains(x, m_picture.height() - yFromBottom) ? 1 : 0;
}

void ImageDocument::ClearFreehandSelection()
{
    m_outline.clear();
    m_mask = LassoMask();
    emit selectionChanged();
}

// --- Display colours -------------------------------------------------------------------------

void ImageDocument::setBackColor(ColourValue colour)
{
    // Colour changes emit changed without touch, so revision and replacements stay as they were.
    m_backColour = colour;
    emit changed();
}

void ImageDocument::setTransparentColor(ColourValue colour)
{
    m_transparentColour = colour;
    emit changed();
}

void ImageDocument::setTransparent(int on)
{
    // Any nonzero value turns transparency on.
    m_transparent = on != 0;
    emit changed();
}

QImage ImageDocument::displayPicture() const
{
    // With transparency off or no picture the shared picture is shown, with no copy made.
    if (!m_transparent || m_picture.isNull())
        return m_picture;
    QImage shown = pictureMemory::allocate(m_picture.size(), QImage::Format_ARGB32);
    if (shown.isNull())
        return m_picture; // no memory to spare for the see-through copy: show it whole
    // Alpha is masked off on both sides so only red, green and blue are compared; a match becomes
    // fully clear (0), and any other pixel is made opaque.
    const QRgb key = colourToQRgb(m_transparentColour) & 0x00FFFFFFu;
    uchar* const shownBits = shown.bits();
    const qsizetype shownStride = shown.bytesPerLine();
    // Each band writes only its own rows of `shown`, addressed from one bits() pointer and the
    // stride.
    rowBands::run(m_picture.height(), m_picture.width(), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const auto* source = reinterpret_cast<const QRgb*>(m_picture.constScanLine(y));
            auto* target = reinterpret_cast<QRgb*>(shownBits + y * shownStride);
            for (int x = 0; x < m_picture.width(); ++x)
                target[x] = (source[x] & 0x00FFFFFFu) == key ? 0u : (source[x] | 0xFF000000u);
        }
    });
    return shown;
}

// --- Output --------------------------------------------------------------------------------

void ImageDocument::CopyToClipboard() const
{
    if (m_picture.isNull())
        throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("there is no picture to copy"));
    // The copy goes to the window system's clipboard unless setClipboard handed another.
    m_clipboard->setImage(m_picture);
}

void ImageDocument::PasteFromClipboard() { setNewPhoto(pictureOnClipboard()); }

AdmittedPicture ImageDocument::pictureOnClipboard(const std::stop_token& stop)
{
    bool reported = false;
    ReadHooks hooks;
    hooks.stop = stop;
    hooks.progress = [this, &reported](int percent) {
        reported = true;
        emit Progress(percent);
    };
    AdmittedPicture pasted;
    try {
        pasted = m_clipboard->image(hooks);
    } catch (const AppError& refusal) {
        if (reported)
            emit Progress(100);
        // The refusal keeps its number, and its description completes the sentence after "it".
        throw AppError(
            refusal.number(),
            QStringLiteral("The picture on the clipboard could not be pasted: it %1.").arg(refusal.description()));
    } catch (...) {
        if (reported)
            emit Progress(100);
        throw;
    }
    if (reported)
        emit Progress(100);
    // A read that returned without throwing but gave no picture gets its own sentence.
    if (pasted.isNull())
        throw AppError(ErrorNumber::InvalidPicture,
                       QStringLiteral("The picture on the clipboard could not be pasted: no full-size picture "
                                      "came from the program that copied it."));
    return pasted;
}

void ImageDocument::DrawToDC(QPainter& painter, int left, int top, int width, int height) const
{
    // Nothing is drawn for an empty picture or an empty rectangle.
    if (m_picture.isNull() || width <= 0 || height <= 0)
        return;
    QImage shown = displayPicture();
    // Shrinking in one smooth step averages every pixel; the painter's own smoothing
    // would skip most of a large photo's pixels and alias.
    if (width < shown.width() || height < shown.height()) {
        // Only a shrink on either side is done here; enlarging is left to the painter's smooth
        // transform.
        QImage fitted = shown.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // When scaling fails and gives a null picture, the unscaled picture is drawn and the
        // painter scales it.
        if (!fitted.isNull())
            shown = std::move(fitted);
    }
    // Saving and restoring keeps the render hint from staying on the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRect(left, top, width, height), shown);
    painter.restore();
}
