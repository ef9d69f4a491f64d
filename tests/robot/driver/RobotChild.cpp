/*
 * Drives the X server as a person would and reads back what it shows, all through one X
 * connection. A chord or a character becomes an X key name (chordParts, keyName, xKeyNameOf), then
 * a keycode with a Shift flag (stroke), and goes out as an XTest event (sendKey), each followed by
 * an XSync so the server has processed it before the call returns. Gestures space their events
 * with a fixed 25 ms pause. The reading side pulls window properties, attributes and root-window
 * pixels through Xlib, clearing the connection's recorded error where a window may vanish
 * mid-read.
 */
#include "robot/driver/RobotChild.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>

namespace {

// The pause between the events of one gesture: a person's finger, not a wait for the
// program (which is never waited for this way).
constexpr std::chrono::milliseconds kFingerPause{25};

// Splits on '+', dropping empty pieces: "Ctrl+Shift+Z" gives three parts.
QStringList chordParts(const QString& chord)
{
    // "Ctrl++" would be Ctrl and the plus key; the program has no such shortcut.
    return chord.split(QLatin1Char('+'), Qt::SkipEmptyParts);
}

// Maps the short modifier names, in any case, to the left-hand X keys; "F4" or "Escape" pass
// through unchanged as X names, and "O" becomes "o".
QString keyName(const QString& part)
{
    static const std::pair<const char*, const char*> kModifiers[]
        = {{"Ctrl", "Control_L"}, {"Shift", "Shift_L"}, {"Alt", "Alt_L"}};
    for (const auto& [shortName, name] : kModifiers) {
        if (part.compare(QLatin1String(shortName), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(name);
    }
    // A single letter as the lower-case key (a shortcut's letter is the key, not Shift+it).
    if (part.size() == 1 && part.at(0).isLetter())
        return part.toLower();
    return part;
}

// The X key name for a typed character: the signs in the table by name, anything else as itself,
// so "A" and "7" are looked up as X names of their own.
QString xKeyNameOf(QChar c)
{
    static const std::pair<char, const char*> kSigns[]
        = {{' ', "space"},       {'.', "period"},     {',', "comma"},      {'-', "minus"},     {'_', "underscore"},
           {'/', "slash"},       {':', "colon"},      {';', "semicolon"},  {'@', "at"},        {'\n', "Return"},
           {'(', "parenleft"},   {')', "parenright"}, {'!', "exclam"},     {'?', "question"},  {'=', "equal"},
           {'\'', "apostrophe"}, {'"', "quotedbl"},   {'&', "ampersand"},  {'+', "plus"},      {'*', "asterisk"},
           {'#', "numbersign"},  {'%', "percent"},    {'~', "asciitilde"}, {'\\', "backslash"}};
    for (const auto& [sign, name] : kSigns) {
        if (c == QLatin1Char(sign))
            return QString::fromLatin1(name);
    }
    return QString(c);
}

} // namespace

RobotChild::RobotChild(const QString& display) : m_x(display) {}

void RobotChild::pause() { std::this_thread::sleep_for(kFingerPause); }

// XSync waits until the server has handled every request so far, which is what lets each hand's
// call return with its event taken.
void RobotChild::sent() { XSync(m_x.get(), False); }

void RobotChild::moveTo(QPoint screenPoint)
{
    // Screen -1 lets XTest use the screen the pointer is on, and CurrentTime sends the event
    // without delay.
    XTestFakeMotionEvent(m_x.get(), -1, screenPoint.x(), screenPoint.y(), CurrentTime);
    sent();
}

void RobotChild::pressButton(int button)
{
    XTestFakeButtonEvent(m_x.get(), static_cast<unsigned>(button), True, CurrentTime);
    sent();
}

void RobotChild::releaseButton(int button)
{
    XTestFakeButtonEvent(m_x.get(), static_cast<unsigned>(button), False, CurrentTime);
    sent();
}

RobotChild::KeyStroke RobotChild::stroke(const QString& key) const
{
    // An unknown name gives code 0, and so does a symbol that no key on the keyboard carries.
    const KeySym symbol = XStringToKeysym(key.toLatin1().constData());
    if (symbol == NoSymbol)
        return {};
    KeyStroke result;
    result.code = XKeysymToKeycode(m_x.get(), symbol);
    // For "A", level 0 of its key is "a" and level 1 is "A", so shifted is set; for "a" it is not.
    if (result.code != 0) {
        // The symbol on the key's shifted level only: Shift must be held for it.
        result.shifted = XkbKeycodeToKeysym(m_x.get(), static_cast<KeyCode>(result.code), 0, 0) != symbol
            && XkbKeycodeToKeysym(m_x.get(), static_cast<KeyCode>(result.code), 0, 1) == symbol;
    }
    return result;
}

void RobotChild::sendKey(unsigned int code, bool down)
{
    XTestFakeKeyEvent(m_x.get(), code, down ? True : False, CurrentTime);
    sent();
}

void RobotChild::keyDown(const QString& key) { sendKey(stroke(key).code, true); }

void RobotChild::keyUp(const QString& key) { sendKey(stroke(key).code, false); }

// Keys go down in order and come up in reverse: for "Ctrl+Shift+Z", Control_L, Shift_L, z go down,
// then z, Shift_L, Control_L come up, each with a finger's pause.
void RobotChild::press(const QString& chord)
{
    QStringList keys;
    for (const QString& part : chordParts(chord))
        keys << keyName(part);
    for (const QString& key : keys) {
        keyDown(key);
        pause();
    }
    for (auto key = keys.crbegin(); key != keys.crend(); ++key) {
        keyUp(*key);
        pause();
    }
}

// The last part is the key; the others are released in the order they were pressed, before the key
// itself comes up. The chord needs at least one part for takeLast.
void RobotChild::pressLettingModifiersGoFirst(const QString& chord)
{
    QStringList keys;
    for (const QString& part : chordParts(chord))
        keys << keyName(part);
    const QString last = keys.takeLast();
    for (const QString& modifier : keys) {
        keyDown(modifier);
        pause();
    }
    keyDown(last);
    pause();
    for (const QString& modifier : keys) {
        keyUp(modifier);
        pause();
    }
    keyUp(last);
    pause();
}

void RobotChild::type(const QString& text)
{
    // The Shift key's code is looked up once and wrapped round every character whose symbol sits
    // on a shifted level, as "A".
    const unsigned int shift = stroke(QStringLiteral("Shift_L")).code;
    for (const QChar c : text) {
        const KeyStroke key = stroke(xKeyNameOf(c));
        // Characters the keyboard cannot produce are left out silently, so the text typed can be
        // shorter than the text asked for.
        if (key.code == 0)
            continue;
        if (key.shifted)
            sendKey(shift, true);
        sendKey(key.code, true);
        pause();
        sendKey(key.code, false);
        if (key.shifted)
            sendKey(shift, false);
        pause();
    }
}

void RobotChild::activate(unsigned long window)
{
    Display* x = m_x.get();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // asked by a taskbar, not by the program
    event.xclient.data.l[1] = CurrentTime;
    // Sent to the root with the substructure masks, where the window manager takes such requests,
    // not to the window itself.
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    sent();
}

namespace {

// A property of 32-bit numbers (CARDINAL): `count` of them, or none when the window has no
// such property (yet).
QList<long> cardinals(Display* x, Window window, Atom property, long count)
{
    Atom type = None;
    int format = 0;
    unsigned long found = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    QList<long> numbers;
    // Only the exact count of 32-bit items is accepted; Xlib returns format-32 items as longs,
    // hence the long pointer below.
    if (XGetWindowProperty(x, window, property, 0, count, False, XA_CARDINAL, &type, &format, &found, &after, &data)
            == Success
        && data && format == 32 && found == static_cast<unsigned long>(count)) {
        const auto* values = reinterpret_cast<const long*>(data);
        numbers = QList<long>(values, values + count);
    }
    if (data)
        XFree(data);
    return numbers;
}

} // namespace

bool RobotChild::windowManagerCaughtUp(int limitMs)
{
    // The question: the frame a window would get, asked for a window of the robot's own
    // that is never shown; the answer is a property the window manager puts on it.
    Display* x = m_x.get();
    // A 1x1 window that is never mapped, so the question cannot change what the screen shows.
    const Window asking = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
    const Atom extents = XInternAtom(x, "_NET_FRAME_EXTENTS", False);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = asking;
    event.xclient.message_type = XInternAtom(x, "_NET_REQUEST_FRAME_EXTENTS", False);
    event.xclient.format = 32;
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    sent();
    bool answered = false;
    // Looks for the property every 10 ms; only the sleeps are counted, so the real time can run a
    // little past limitMs, and a limit of 0 still looks once.
    for (int waited = 0; !answered && waited <= limitMs; waited += 10) {
        answered = !cardinals(x, asking, extents, 4).isEmpty();
        if (!answered)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The question window is destroyed whatever the answer, and the XSync makes sure it is gone
    // before returning.
    XDestroyWindow(x, asking);
    sent();
    return answered;
}

QSize RobotChild::screenSize() const
{
    Display* x = m_x.get();
    return QSize(DisplayWidth(x, DefaultScreen(x)), DisplayHeight(x, DefaultScreen(x)));
}

QImage RobotChild::screen(QRect area) const
{
    const QRect whole(QPoint(0, 0), screenSize());
    // An empty area means the whole screen; any other is clipped to it, so (-5, -5) sized 10x10
    // becomes (0, 0) sized 5x5, and an area wholly off the screen gives a null image.
    area = area.isEmpty() ? whole : area.intersected(whole);
    if (area.isEmpty())
        return {};
    Display* x = m_x.get();
    XImage* image = XGetImage(x, DefaultRootWindow(x), area.x(), area.y(), static_cast<unsigned>(area.width()),
                              static_cast<unsigned>(area.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage picture(area.size(), QImage::Format_RGB32);
    // Pixels already laid out as 32-bit 0xRRGGBB are copied straight with alpha forced opaque; any
    // other layout goes through XGetPixel pixel by pixel.
    const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xff0000 && image->green_mask == 0xff00
        && image->blue_mask == 0xff;
    for (int y = 0; y < area.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        if (direct) {
            // Rows are stepped by bytes_per_line, which may be more than the width times 4.
            const auto* source = reinterpret_cast<const quint32*>(image->data + y * image->bytes_per_line);
            for (int px = 0; px < area.width(); ++px)
                row[px] = 0xff000000u | (source[px] & 0xffffffu);
        } else {
            for (int px = 0; px < area.width(); ++px) {
                const unsigned long value = XGetPixel(image, px, y);
                row[px] = qRgb(int((value & image->red_mask) >> 16), int((value & image->green_mask) >> 8),
                               int(value & image->blue_mask));
            }
        }
    }
    XDestroyImage(image);
    return picture;
}

namespace {

QString textProperty(Display* x, Window window, Atom property, Atom type)
{
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    QString text;
    // The length counts 32-bit units, so 1024 allows up to 4096 bytes of text; STRING is read as
    // Latin-1 and other types as UTF-8, and data that is not 8-bit gives an empty text.
    if (XGetWindowProperty(x, window, property, 0, 1024, False, type, &actual, &format, &count, &after, &data) == Success
        && data && format == 8)
        text = type == XA_STRING ? QString::fromLatin1(reinterpret_cast<const char*>(data), int(count))
                                 : QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
    if (data)
        XFree(data);
    return text;
}

} // namespace

QList<RobotChild::ScreenWindow> RobotChild::windows() const
{
    Display* x = m_x.get();
    const Window root = DefaultRootWindow(x);
    const Atom clientList = XInternAtom(x, "_NET_CLIENT_LIST_STACKING", False);
    const Atom utf8 = XInternAtom(x, "UTF8_STRING", False);
    const Atom netName = XInternAtom(x, "_NET_WM_NAME", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    QList<ScreenWindow> found;
    // Up to 4096 client windows in stacking order, bottom first; without the list on the root the
    // result is empty.
    if (XGetWindowProperty(x, root, clientList, 0, 4096, False, XA_WINDOW, &type, &format, &count, &after, &data) != Success
        || !data) {
        return found;
    }
    const auto* ids = reinterpret_cast<const Window*>(data);
    for (unsigned long i = 0; i < count; ++i) {
        ScreenWindow window;
        window.id = ids[i];
        window.title = textProperty(x, ids[i], netName, utf8);
        // _NET_WM_NAME first, falling back to the older WM_NAME when it is missing or empty.
        if (window.title.isEmpty())
            window.title = textProperty(x, ids[i], XA_WM_NAME, XA_STRING);
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(x, ids[i], &attributes))
            continue; // gone meanwhile
        window.mapped = attributes.map_state == IsViewable;
        int left = 0;
        int top = 0;
        Window child = 0;
        // The client's own origin translated to root coordinates gives the inside's top-left on
        // the screen, inside any frame.
        XTranslateCoordinates(x, ids[i], root, 0, 0, &left, &top, &child);
        window.rect = QRect(left, top, attributes.width, attributes.height);
        found.append(window);
    }
    XFree(data);
    m_x.hadError(); // a window that went while it was read is simply left out
    return found;
}

QMargins RobotChild::frameExtents(unsigned long window) const
{
    Display* x = m_x.get();
    // A window without the property, or one that has gone, gives no margins, and the error is
    // cleared so it does not reach a later check. The four values are reordered into QMargins'
    // left, top, right, bottom: {1, 1, 22, 4} becomes QMargins(1, 22, 1, 4).
    const QList<long> sides = cardinals(x, window, XInternAtom(x, "_NET_FRAME_EXTENTS", False), 4);
    m_x.hadError();
    // Left, right, top, bottom.
    return sides.isEmpty() ? QMargins() : QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
}
