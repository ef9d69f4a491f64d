#pragma once

#include "canvas/tools/ToolEnding.h"
#include "effects/FloatingBarButtons.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

class EffectEngine;
class EffectRunner;
class PhotoDocument;
class ToolPanels;
class ImageSurface;
class ProgressPanel;
class QTimer;
class QWidget;
class asxPager;
class asxToolButton;
class asxToolbar;

// What the frames work with in the main window: the window, their button and bar (FT5 in
// hPager1, which lines up with FT1), the photo and its copies, their working picture, the
// progress panel and the timer that builds every bar's previews.
struct FramesParts {
    QWidget* window = nullptr;
    asxToolButton* cmdTool7 = nullptr;
    asxToolbar* FT5 = nullptr;
    asxPager* hPager1 = nullptr;
    asxToolbar* FT1 = nullptr;
    ImageSurface* picCanvas = nullptr;
    ImageSurface* picThumb = nullptr;
    ImageSurface* pic2nd = nullptr;
    ImageSurface* picBuffer = nullptr;
    ImageSurface* picFrame1 = nullptr;
    ProgressPanel* pnlProgress = nullptr;
    QTimer* tmrLoadFX = nullptr;
};

// The frames tool: its button opens the frames bar (FT5, held by hPager1), whose eight
// buttons lay a frame around the whole photo. A frame always goes around the photo as the
// last other edit left it (picThumb), so choosing another frame replaces the one shown;
// the next other edit makes the frame part of the photo.
//
// The bar shows pictures drawn with the program, never the photo: the frame previews on the
// photo and the set-up that would build every bar's previews at once are here as they
// always were, but nothing starts them.
class Frames : public QObject {
    Q_OBJECT
public:
    static constexpr int kFrameCount = 8;

    // The other bars' preview sets, for the set-up that would build them all at once.
    struct OtherPreviewSets {
        std::function<void()> CreateThumbnailSFX;
        std::function<void()> CreateCMSFX;
        std::function<void()> CreateTHMRorationSFX;
        std::function<void()> CreateBCSSFX;
    };

    // Connects the tool button, the frames bar and the set-up's timer.
    Frames(const FramesParts& parts, toolEnding::Parts ending, PhotoDocument& photo, ToolPanels& panels,
           EffectRunner& runner);

    // Puts the canvas tools to rest and shows or hides the frames bar. Nothing happens
    // without a photo; the button stays latched when the bar closes.
    void cmdTool7_Click();
    // "keyFrame1" to "keyFrame8" lay that frame, with progress (FloatingBarButtons); any
    // other key does nothing.
    void FT5_ButtonClick(int index, const QString& key);

    // fFramePicture1 to fFramePicture8: frame n (1 to 8) around the photo without frame.
    // A frame that cannot get memory, even after the history gave up its oldest steps,
    // leaves the photo as it was and says so.
    void fFramePicture(int frame);

    // Empty: the bar keeps the pictures it was designed with.
    void CreateFrameThumbnails();
    // fFrameThumbnail1 to fFrameThumbnail8: frame n laid on the small working copy, as the
    // picture of its bar button. Nothing starts them.
    void fFrameThumbnail(int frame);
    // Would build the previews of every effect bar at once; only its timer starts it, and
    // nothing starts the timer.
    void SetupFoto4FX();
    void tmrLoadFX_Timer();
    void setOtherPreviewSets(OtherPreviewSets sets) { m_previewSets = std::move(sets); }

    // PF1 to PF8: the frame's cross-section, outer edge first (null when the picture that
    // ships with the program is missing; the frame then fails as the engine refuses it).
    const QImage& PF(int frame);

    // The bar button of frame n: 1, 3, ..., 15.
    static int buttonOf(int frame) { return 2 * frame - 1; }

private:
    std::vector<FloatingBarButtons::Row> barRows();
    void layFrame(int frame);
    EffectEngine& engine();

    FramesParts m_parts;
    toolEnding::Parts m_ending;
    PhotoDocument& m_photo;
    ToolPanels& m_panels;
    EffectRunner& m_runner;
    std::array<QImage, kFrameCount> m_strips;
    OtherPreviewSets m_previewSets;
    FloatingBarButtons m_bar;
};
