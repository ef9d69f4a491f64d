#pragma once

#include "shell/CommandRights.h"

#include <QImage>
#include <QObject>

#include <functional>

class CanvasSelection;
class EffectEngine;
struct EffectMember;
struct LassoVariant;
class ImageSurface;
class ProgressPanel;
class QTimer;
class QWidget;

// What the runner works with in the main window: the window its messages are shown over, the photo and its copies (the one without
// frame, the small working copy, the lasso's result), the colour-mode previews it empties,
// the progress panel, the toolbar timer that greys the bars while work runs, and the
// commands' rights.
struct EffectRunnerParts {
    QWidget* window = nullptr;
    ImageSurface* picCanvas = nullptr;
    ImageSurface* picThumb = nullptr;
    ImageSurface* pic2nd = nullptr;
    ImageSurface* picLasso = nullptr;
    ImageSurface* picCM1 = nullptr;
    ImageSurface* picCM2 = nullptr;
    ImageSurface* picCM3 = nullptr;
    ImageSurface* picCM4 = nullptr;
    ProgressPanel* pnlProgress = nullptr;
    QTimer* tmrTBHandler = nullptr;
    // Whether an effect may be put on the photo now (a tool may hold it).
    commandRights::Parts rights;
};

// Runs the effects and adjustments of the main window through one procedure: load the
// photo into the engine, limit it to the armed selection, run the operation, keep an undo
// point, put the result back, refresh the photo's copies, mark the photo changed and drop
// the selection. An operation that cannot get the memory it needs, even after the history
// gave up its oldest steps, changes nothing of that: no undo point, no changed mark, the
// selection kept, and the child is told. It also drives the progress panel from the
// engine's reports and makes the small working copy of the photo that previews start from.
//
// Only one effect runs at a time: the runner holds the busy guard, and while the engine
// works off the window's thread the window runs only events that are not input (it
// repaints, its timers tick, the progress shows), so no click can start a second edit
// inside the first. The result, its undo point and the changed mark are put in place once,
// after the work has ended.
class EffectRunner : public QObject {
    Q_OBJECT
public:
    EffectRunner(const EffectRunnerParts& parts, CanvasSelection& selection, EffectEngine& engine);

    // The effect application procedure for one member.
    void run(const EffectMember& member);

    // The freehand form of an effect; run by `run` when a lasso outline is armed. False
    // when it could not get memory: then nothing changed and the outline stays.
    bool runLassoVariant(const LassoVariant& variant);

    // Runs one engine operation. When it cannot get the memory it needs, the photo's
    // history gives up its oldest steps and it runs again, until it is done or there is
    // nothing left to give up; then the child is told. Returns whether it was done.
    bool runMakingRoom(const std::function<bool()>& operation);

    // The language file's words for an effect that could not get memory, and its default.
    static constexpr const char* kNoMemorySection = "MsgEffectMemory";
    static constexpr const char* kNoMemory
        = "There is not enough memory on this computer for this effect. Your photo has not been changed.";

    // The engine's progress reports: they show, move and hide the progress panel; the
    // window paints it while the engine works.
    void PixTwix1_Progress(int percent);

    // Empties the colour-mode previews and makes the small working copy of the photo
    // (480 pixels on its longer side) that previews start from.
    void CreateDummyPicture();

    // The texture picture laid over the photo by Texture and the adjustments' lasso forms.
    const QImage& picTexture();

    EffectEngine& engine() { return m_engine; }

private:
    void runSteps(const EffectMember& member);
    void tellNoMemory();
    bool buildRegion(const EffectMember& member, bool& handedToLasso);

    EffectRunnerParts m_parts;
    CanvasSelection& m_selection;
    EffectEngine& m_engine;
    QImage m_texture;
};
