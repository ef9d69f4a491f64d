#pragma once

#include "platform/image/document/UndoHistory.h"
#include "platform/image/files/AdmittedPicture.h"
#include "platform/image/pixels/LassoMask.h"
#include "platform/units/Colour.h"

#include <QImage>
#include <QObject>
#include <QPolygon>
#include <QRect>

#include <functional>
#include <stop_token>

class PictureClipboard;
class QPainter;

// The picture of an image surface and everything kept with it: its undo history, its
// selection (rectangle, ellipse or freehand outline with its mask) and the colours it is
// shown with. No widgets: the hidden surfaces of the program are just documents, and the
// visible canvas is a document shown by an ImageView.
//
// The picture is held in Format_RGB32 and shared on copy, so Picture(), undo points and
// working copies cost nothing until someone writes. Every operation that fails throws
// AppError and leaves the document as it was.
class ImageDocument : public QObject {
    Q_OBJECT
public:
    // Selection outlines drawn by a view.
    enum Shape { ShapeNone = 0, ShapeRectangle = 1, ShapeEllipse = 2 };

    explicit ImageDocument(QObject* parent = nullptr);
    ~ImageDocument() override;

    // --- The picture ---------------------------------------------------------------
    // An independent copy: later changes on either side leave the other alone.
    QImage Picture() const { return m_picture; }
    // Replaces the picture with a copy of `picture` (any format; transparency is laid
    // over white). A null picture empties the surface.
    void setPicture(const QImage& picture);
    // A new photo from outside the program (a file, the clipboard, a scanner): only as the
    // picture gate admitted it.
    void setNewPhoto(const AdmittedPicture& photo);
    int ImageWidth() const { return m_picture.width(); }
    int ImageHeight() const { return m_picture.height(); }
    bool isEmpty() const { return m_picture.isNull(); }
    // The handle another surface's MergeSelectionImage takes: the picture itself, shared.
    QImage ImageHandle() const { return m_picture; }
    // Empties the surface. The undo history stays.
    void ClearImage();

    // --- Files -----------------------------------------------------------------------
    // Replaces the picture with the file's (BMP, JPEG, GIF, PNG, TIFF, TGA). On failure the
    // document stays exactly as it was.
    void LoadFile(const QString& path);
    // Writes the picture in the format of the path's extension (.bmp, .jpg, .jpeg, .gif,
    // .png, .tif, .tiff, .tga, any case). Nothing is lost when it fails.
    void SaveFile(const QString& path);

    // --- Undo history -----------------------------------------------------------------
    void SaveUndoPoint();
    // After an edit that changed only part of the picture since the last undo point: that
    // point keeps only the smallest rectangle round the changed pixels (found by comparing
    // the two pictures), unless most of the picture changed.
    void LimitNewestUndoPointToChange();
    void Undo();
    void Redo();
    UndoHistory& history() { return m_history; }
    const UndoHistory& history() const { return m_history; }

    // --- Edits ---------------------------------------------------------------------------
    // Resamples smoothly to width x height; 0 for one side keeps the aspect ratio (rounded
    // to the nearest pixel, at least 1).
    void ResizeImage(int width, int height);
    // The picture becomes `source` scaled smoothly to `longerSide` pixels on its longer
    // side, the other side as ResizeImage(longerSide, 0) or (0, longerSide) gives it; for
    // the small working copies of a large photo, made without a full-size copy in between.
    // An empty source throws as ResizeImage does on an empty surface.
    void setReducedPicture(const QImage& source, int longerSide);
    // The size setReducedPicture gives a source of size `from`.
    static QSize reducedSize(QSize from, int longerSide);
    // The longer side the last setReducedPicture made; 0 before any. Whoever makes a new
    // photo's small pictures ahead makes this one too.
    int reducedSide() const { return m_reducedSide; }
    // The size ResizeImage(width, height) gives a picture of size `from`.
    static QSize resizedSize(QSize from, int width, int height);
    // Turns the picture clockwise by `degrees` about its centre onto a picture just large
    // enough to hold all of it, read back bilinearly; the corners left over take the back
    // colour.
    void TurnPicture(double degrees);
    // Cuts the picture to the rectangle, clipped to the picture; a negative width or
    // height counts from the other corner.
    void Crop(int left, int top, int width, int height);
    void ConvertToGrey();
    // The picture is always held at 24 bits of colour; 24 (and 32) are accepted.
    int BitDepth() const { return 24; }
    void setBitDepth(int bits);
    // Colours in the program's layout, red in the low byte. Outside the picture GetPixel
    // gives the back colour and SetPixel does nothing.
    ColourValue GetPixel(int x, int y) const;
    void SetPixel(int x, int y, ColourValue colour);
    // Changes pixels in place on the picture's scanlines, as a run of SetPixel would, and
    // like it signals nothing. `edit` must keep the size and the format. The first write
    // after an undo point copies the picture once (it was shared with the history).
    void EditPixels(const std::function<void(QImage& picture)>& edit);
    // Takes the pixels of `handle` inside the freehand outline and keeps its own outside
    // it. `opacity` in percent blends the two (100 takes the other picture's pixels
    // as they are); `bitsPerPixel`, `reserved1` and `reserved2` are accepted as the
    // program passes them (32, 0, 0). Without an outline nothing changes.
    void MergeSelectionImage(const QImage& handle, int bitsPerPixel = 32, int reserved1 = 0, int reserved2 = 0,
                             int opacity = 100);

    // --- Selection ------------------------------------------------------------------------
    // In image pixels. (0, 0, 0, 0) means no selection. Width and height may be negative
    // (a drag up or to the left) and are kept as given. A picture of another size (load,
    // resize, crop, undo) drops the selection and the freehand outline: their pixels are
    // gone; a picture of the same size keeps them.
    void SetSelection(int left, int top, int width, int height);
    void GetSelection(int& left, int& top, int& width, int& height) const;
    int SelectionShape() const { return m_selectionShape; }
    void setSelectionShape(int shape);
    // The ellipse inside the box at (x, y) of width w and height h.
    void SelectEllipse(int x, int y, int width, int height);
    // The freehand outline in image pixels, clipped to the picture; the selection becomes
    // its bounding box, with Width and Height counted as right minus left and bottom
    // minus top, so the box's last column is Left + Width.
    void SetFreehandSelection(const QPolygon& outline);
    QPolygon FreehandOutline() const { return m_outline; }
    bool HasFreehandSelection() const { return !m_outline.isEmpty(); }
    // The inside of the freehand outline, rows counted from the top, for work on
    // scanlines; empty without an outline.
    const LassoMask& FreehandMask() const { return m_mask; }
    // Nonzero inside the freehand outline. Rows count from the bottom: callers pass
    // ImageHeight() - y for the pixel row y counted from the top.
    int SelectionMaskAt(int x, int yFromBottom) const;
    // Drops the freehand outline; the selection rectangle stays until SetSelection.
    void ClearFreehandSelection();

    // --- Display colours -----------------------------------------------------------------
    ColourValue BackColor() const { return m_backColour; }
    void setBackColor(ColourValue colour);
    // With Transparent 1, pixels of the transparent colour are not drawn, so the
    // background shows through. A display matter only: the picture's data and every saved
    // file keep those pixels.
    ColourValue TransparentColor() const { return m_transparentColour; }
    void setTransparentColor(ColourValue colour);
    int Transparent() const { return m_transparent ? 1 : 0; }
    void setTransparent(int on);

    // --- Output ---------------------------------------------------------------------------
    // The whole picture to or from the clipboard as a bitmap. Pasting without a picture on
    // the clipboard, or with one the picture gate refuses, throws a sentence saying it
    // could not be pasted and changes nothing; a large picture reports Progress as it comes.
    void CopyToClipboard() const;
    void PasteFromClipboard();
    // The picture Paste would take, left off the document: for a caller that puts it in
    // place itself, by its own rules for a new photo. A paste no longer wanted once `stop`
    // is asked ends with ReadStopped (no sentence: nothing is said).
    AdmittedPicture pictureOnClipboard(const std::stop_token& stop = {});
    // The clipboard those two use: the window system's unless another is handed here. It
    // must outlive the document.
    void setClipboard(PictureClipboard& clipboard) { m_clipboard = &clipboard; }
    // Draws the whole picture scaled into the rectangle (device pixels of the painter),
    // smoothly, honouring the transparent colour.
    void DrawToDC(QPainter& painter, int left, int top, int width, int height) const;
    // The picture as shown: with the transparent colour made see-through when it is on.
    QImage displayPicture() const;

    // Changes whenever the picture changes, also for SetPixel (which signals nothing: the
    // program refreshes the view after a run of them).
    quint64 revision() const { return m_revision; }
    // Changes when the picture is replaced or edited as a whole, not for SetPixel.
    quint64 replacements() const { return m_replacements; }

signals:
    // Long work (LoadFile, SaveFile, ResizeImage, TurnPicture, ConvertToGrey, MergeSelectionImage) reports its
    // progress in percent and ends with exactly one 100. Only pictures large enough to
    // take a noticeable time report at all. When something listens (the canvas shows the
    // progress), their work (except LoadFile's) runs off this thread, which meanwhile runs
    // its events except user input, and the document changes only once the work has ended
    // (runShowingProgress, platform/threads/WorkOffUiThread.h). Meanwhile the document
    // refuses every other change to its picture or history in plain words (AppError): the
    // edit's result would overwrite it. Whoever may change the photo at any time waits
    // for the work instead (canvas/ChangeQueue.h).
    void Progress(int percent);
    // The picture or the display colours changed; views redraw.
    void changed();
    // The selection (rectangle, shape or outline) changed; views redraw the outline.
    void selectionChanged();

private:
    // The one way a new picture is put in place: drops a selection that no longer fits.
    void replacePicture(QImage picture);
    bool reportsProgress() const;
    void reportProgress(int percent);
    // A large picture's work (`large`) runs off this thread with its progress signalled
    // when something listens; any other runs here. The work reads only what it holds. An
    // edit's work (`edits`) holds every other change back until its result is in place; a
    // save's changes nothing and holds nothing back.
    using Work = std::function<QImage(const std::function<void(int percent)>& report)>;
    QImage madeByLongWork(bool large, const Work& work, bool edits = true);
    // Throws when a long edit of this document waits for its work: `what` cannot be done now.
    void refuseWhileEditWaits(const QString& what) const;
    void touch();

    QImage m_picture;
    int m_reducedSide = 0;
    UndoHistory m_history;
    PictureClipboard* m_clipboard;
    struct Selection {
        int left = 0, top = 0, width = 0, height = 0; // as given; may be negative
    };
    Selection m_selection;
    int m_selectionShape = ShapeNone;
    QPolygon m_outline;
    LassoMask m_mask;
    ColourValue m_backColour = rgbColour(255, 255, 255);
    ColourValue m_transparentColour = rgbColour(255, 255, 255);
    bool m_transparent = false;
    quint64 m_revision = 0;
    quint64 m_replacements = 0;
    bool m_editWaiting = false; // a long edit's work runs off this thread
};
