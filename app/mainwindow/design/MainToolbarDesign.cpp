/*
 * Lays out the main toolbar: its place and size, its face colour and hand cursor, then twenty-four
 * buttons in a fixed order. The first twelve are keyless placeholders and separators, sized in
 * twips so that the keyed commands start past the large buttons they lie under. command builds
 * each keyed button from its key, an SVG named after its picture and its tool tip. The order of
 * the addButton calls fixes every place number, so inserting a button shifts each later place and
 * would have to move kFirstCommandPlace with it.
 */
#include "app/mainwindow/design/MainToolbarDesign.h"

#include "platform/controls/Artwork.h"
#include "platform/controls/asxToolbar.h"
#include "platform/units/Twips.h"
#include "shell/FormStyle.h"

#include <QCursor>

namespace {

// An empty place: two of them and a separator span one large button (1560 twips and the
// 60 between two of them), so the keyed commands start right of the last large button.
constexpr float kPlaceholderWidth = 690;

// Two of these take 1380 of the 1620 twips a large button and its gap span. The width is converted
// to pixels once, when the button is made; the button has no key or picture.
ToolbarButton placeholder() { return {.widthPixels = twips::toPixelsX(kPlaceholderWidth)}; }

ToolbarButton separator(bool visible = true) { return {.style = ToolbarButton::Separator, .visible = visible}; }

// A picture name of "slideshow", for example, loads "icons/slideshow.svg". Visible and enabled
// default to true, so only hidden or disabled commands pass them.
ToolbarButton command(const char* key, const char* picture, const char* hint, bool visible = true, bool enabled = true)
{
    return {.key = QString::fromLatin1(key),
            .toolTipText = QString::fromLatin1(hint),
            .picture = artwork::icon(QStringLiteral("icons/%1.svg").arg(QLatin1String(picture))),
            .visible = visible,
            .enabled = enabled};
}

} // namespace

void designMainToolbar(asxToolbar& Toolbar1)
{
    Toolbar1.Move(0, 0, 13785, 855);
    Toolbar1.setBackColor(formStyle::kFaceColour);
    Toolbar1.setCursor(Qt::PointingHandCursor);

    // Four groups of three buttons fill places 1 to 12, so the first command lands on place 13.
    for (int group = 0; group < 4; ++group) { // 1 to 12: under Open, Save, Print, Scan
        Toolbar1.addButton(placeholder());
        Toolbar1.addButton(placeholder());
        Toolbar1.addButton(separator());
    }
    Toolbar1.addButton(command("keySlideShow", "slideshow", "Slideshow"));               // 13
    // This separator is hidden together with the e-mail button after it, so no stray separator
    // shows while e-mail is off.
    Toolbar1.addButton(separator(false));                                                // 14
    Toolbar1.addButton(command("keyEmail", "email", "E-mail Photo to a Friend", false)); // 15
    Toolbar1.addButton(separator());                                                     // 16
    // Copy and Paste are made with enabled set to false and stay disabled until other code enables
    // them.
    Toolbar1.addButton(command("keyCopy", "copy", "Copy Entire Photo", true, false));    // 17
    Toolbar1.addButton(command("keyPaste", "paste", "Paste", true, false));              // 18
    Toolbar1.addButton(separator());                                                     // 19
    Toolbar1.addButton(command("keyUndo", "undo", "Undo"));                              // 20
    Toolbar1.addButton(command("keyRedo", "redo", "Redo"));                              // 21
    Toolbar1.addButton(separator());                                                     // 22
    Toolbar1.addButton(command("keyIdeas", "ideas", "Ideas"));                           // 23
    Toolbar1.addButton(command("keyHelp", "help", "Help"));                              // 24
}
