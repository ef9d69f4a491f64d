/*
 * Keeps a list of places numbered from 1 and lays them out lazily: each change marks the layout
 * dirty, and painting, hit-testing and measuring lay it out again on demand into one rectangle per
 * place. Places before the command room sit left to right at their natural widths. Places from the
 * room's first one on are squeezed to fit left of the room's right edge, first by narrowing them
 * proportionally and then by scrolling them between two arrow widgets. Mouse handling tracks one
 * held place and one hovered place, and raises a click only when a press and its release land on
 * the same place.
 */
#include "platform/controls/asxToolbar.h"

#include "platform/AppError.h"
#include "platform/controls/CaptionText.h"
#include "platform/controls/ControlStyle.h"
#include "platform/controls/PagerArrow.h"
#include "platform/units/Twips.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {
constexpr int kPadding = 3;     // around the row of buttons
constexpr int kButtonInset = 8; // picture or caption to the button's edge
constexpr int kSeparatorWidth = 12;
// A button with neither picture nor caption gets this width.
constexpr int kEmptyButtonWidth = 32;
// A caption wraps at this width, or at the picture's width when that is wider.
constexpr int kCaptionWrapWidth = 96;
constexpr int kGap = 1; // between two places
// What a short command room leaves of the space round pictures and of a separator.
constexpr int kNarrowInset = 1;
constexpr int kNarrowSeparatorWidth = 4;
// Width of each of the two scrolling arrows of the command room.
constexpr int kRoomArrowWidth = 20;
} // namespace

asxToolbar::asxToolbar(QWidget* parent) : Control(parent)
{
    // Tracking lets mouseMoveEvent see the pointer with no button held, so the hover face follows
    // it.
    setMouseTracking(true);
    Move(0, 0, 6000, 855);
}

const ToolbarButton& asxToolbar::at(int index) const
{
    // Indexes are 1-based and separators count, so valid indexes run 1..ButtonCount(); 0 and
    // negatives are refused too.
    if (index < 1 || index > ButtonCount())
        throw AppError(kIndexOutOfBounds, QStringLiteral("Index out of bounds"));
    return m_buttons[index - 1];
}

ToolbarButton& asxToolbar::at(int index)
{
    // Shares the bounds check of the const overload rather than repeating it.
    return const_cast<ToolbarButton&>(static_cast<const asxToolbar*>(this)->at(index));
}

int asxToolbar::addButton(const ToolbarButton& button)
{
    m_buttons.append(button);
    changed();
    // The new count is the index of the place just appended.
    return ButtonCount();
}

void asxToolbar::setIconSize(const QSize& size)
{
    m_iconSize = size;
    changed();
}

// The timers set the buttons' states ten times a second: a state set again as it was draws
// nothing, so an idle window puts nothing on the screen.
void asxToolbar::setButtonEnabled(int index, bool enabled)
{
    ToolbarButton& button = at(index);
    if (button.enabled == enabled)
        return;
    button.enabled = enabled;
    // A held button that becomes disabled drops the hold, so its release raises nothing.
    if (!enabled && m_pressedIndex == index)
        m_pressedIndex = -1;
    // Only the look changes, not any width, so a repaint is enough and the layout is kept.
    update();
}

void asxToolbar::setButtonVisible(int index, bool visible)
{
    ToolbarButton& button = at(index);
    if (button.visible == visible)
        return;
    button.visible = visible;
    if (!visible && m_pressedIndex == index)
        m_pressedIndex = -1;
    // Hiding or showing changes which places take room, so the bar is laid out again.
    changed();
}

void asxToolbar::setButtonPressed(int index, bool pressed)
{
    ToolbarButton& button = at(index);
    if (button.pressed == pressed)
        return;
    button.pressed = pressed;
    // The latched look does not change any width, so no new layout is needed.
    update();
}

void asxToolbar::setButtonCaption(int index, const QString& text)
{
    ToolbarButton& button = at(index);
    if (button.caption == text)
        return;
    button.caption = text;
    // The caption feeds naturalWidth, so the bar must be laid out again.
    changed();
}

// No redraw: the text is read only when the tooltip event arrives.
void asxToolbar::setButtonToolTipText(int index, const QString& text) { at(index).toolTipText = text; }

void asxToolbar::setButtonPicture(int index, const QIcon& picture)
{
    ToolbarButton& button = at(index);
    // Copies of one icon share a cache key, so setting the same icon again costs no layout; an
    // icon equal in pixels but built anew still lays the bar out.
    if (button.picture.cacheKey() == picture.cacheKey())
        return;
    button.picture = picture;
    changed();
}

void asxToolbar::RefreshBar() { changed(); }

void asxToolbar::setCommandRoom(int firstIndex, float rightTwips)
{
    // The arrows are made the first time a room is set and are kept afterwards; placeCommandArrows
    // hides them whenever the room does not scroll.
    if (firstIndex > 0 && !m_back) {
        m_back = new PagerArrow(this, Qt::Horizontal, -1, [this] { scrollCommands(-1); });
        m_forward = new PagerArrow(this, Qt::Horizontal, 1, [this] { scrollCommands(1); });
    }
    // The scroll position starts over only when the room's first place moves; a new right edge
    // alone keeps what was scrolled to.
    if (firstIndex != m_roomFirst)
        m_firstShown = firstIndex;
    m_roomFirst = firstIndex;
    m_roomRight = rightTwips;
    changed();
}

QWidget* asxToolbar::commandArrow(int direction) const { return direction < 0 ? m_back : m_forward; }

bool asxToolbar::commandArrowAvailable(int direction) const
{
    const PagerArrow* arrow = direction < 0 ? m_back : m_forward;
    return arrow && !arrow->isHidden() && arrow->available();
}

void asxToolbar::scrollCommands(int direction)
{
    // Brings m_roomScrolls and m_moreAfter up to date before they are read.
    layoutButtons();
    // Going back needs no check here: the loop below stops at the room's first place.
    if (!m_roomScrolls || (direction > 0 && !m_moreAfter))
        return;
    // The next button that way becomes the first shown; separators are passed over.
    for (int index = m_firstShown + direction; index >= m_roomFirst && index <= ButtonCount(); index += direction) {
        const ToolbarButton& button = m_buttons[index - 1];
        if (button.visible && button.style != ToolbarButton::Separator) {
            m_firstShown = index;
            changed();
            return;
        }
    }
}

int asxToolbar::commandRoomStart() const
{
    int x = kPadding;
    // Same count of fixed places as layoutButtons, so the result equals the x at which that method
    // starts the room.
    const int fixedPlaces = m_roomFirst > 0 ? std::min(m_roomFirst - 1, ButtonCount()) : ButtonCount();
    for (int i = 0; i < fixedPlaces; ++i)
        if (m_buttons[i].visible)
            x += naturalWidth(m_buttons[i]) + kGap;
    return x;
}

int asxToolbar::leastCommandRoom() const
{
    int widest = 0;
    for (int i = std::max(m_roomFirst, 1) - 1; i < ButtonCount(); ++i)
        if (m_buttons[i].visible)
            widest = std::max(widest, narrowWidth(m_buttons[i]));
    // Matches the scrolling layout, which keeps one arrow and one gap clear at each end; e.g. a
    // widest narrow place of 52 gives 52 + 2 × 21 = 94.
    return widest + 2 * (kRoomArrowWidth + kGap);
}

void asxToolbar::changed()
{
    m_layoutDirty = true;
    // A bar is laid out when it is next painted, hit or measured: filled button by button,
    // it would otherwise measure every caption again for each button added. The arrows of
    // a command room are widgets of their own and must be placed now.
    if (m_back) {
        layoutButtons();
        // The arrows must be placed after the layout, because placeCommandArrows reads
        // m_roomArrows, m_roomScrolls and m_moreAfter from it.
        placeCommandArrows();
    }
    update();
}

void asxToolbar::placeCommandArrows()
{
    if (!m_back)
        return;
    m_back->setVisible(m_roomScrolls);
    m_forward->setVisible(m_roomScrolls);
    if (!m_roomScrolls)
        return;
    const QRect& r = m_roomArrows;
    m_back->setGeometry(r.left(), r.top(), kRoomArrowWidth, r.height());
    // The forward arrow's right edge sits on the room's right edge.
    m_forward->setGeometry(r.right() + 1 - kRoomArrowWidth, r.top(), kRoomArrowWidth, r.height());
    bool before = false;
    for (int index = m_roomFirst; index < m_firstShown; ++index)
        before = before || (m_buttons[index - 1].visible && m_buttons[index - 1].style != ToolbarButton::Separator);
    m_back->setAvailable(before);
    m_forward->setAvailable(m_moreAfter);
}

int asxToolbar::naturalWidth(const ToolbarButton& button) const
{
    // A width fixed in the design overrides picture, caption and separator alike.
    if (button.widthPixels > 0)
        return button.widthPixels;
    if (button.style == ToolbarButton::Separator)
        return kSeparatorWidth;
    int content = button.picture.isNull() ? 0 : m_iconSize.width();
    const QString caption = captionText(button.caption);
    if (!caption.isEmpty()) {
        const QFontMetrics metrics(controlStyle::captionFont(*this));
        const int wrapAt = std::max(content, kCaptionWrapWidth);
        const QRect text = metrics.boundingRect(QRect(0, 0, wrapAt, 1000), Qt::TextWordWrap | Qt::AlignCenter, caption);
        content = std::max(content, text.width());
    }
    // E.g. a 32-pixel picture over a caption measured 50 wide gives content 50 and a width of 50 +
    // 2 × 8 = 66.
    return content == 0 ? kEmptyButtonWidth : content + 2 * kButtonInset;
}

int asxToolbar::narrowWidth(const ToolbarButton& button) const
{
    const int natural = naturalWidth(button);
    if (button.widthPixels > 0)
        return natural;
    if (button.style == ToolbarButton::Separator)
        return std::min(natural, kNarrowSeparatorWidth);
    // The inset drops from 8 to 1 on each side, taking 14 off: the 66-wide button above narrows to
    // 52. Fixed-width and empty buttons keep their width.
    return natural == kEmptyButtonWidth ? natural : natural - 2 * (kButtonInset - kNarrowInset);
}

void asxToolbar::layoutButtons() const
{
    if (!m_layoutDirty)
        return;
    m_rects.clear();
    // The scroll state is reset here and set again only by layoutCommandRoom, whenever the room
    // must scroll.
    m_roomScrolls = false;
    m_moreAfter = false;
    int x = kPadding;
    // Clamped at 0 so a bar lower than its padding gets empty rectangles rather than negative
    // heights.
    const int buttonHeight = std::max(0, height() - 2 * kPadding);
    const int fixedPlaces = m_roomFirst > 0 ? std::min(m_roomFirst - 1, ButtonCount()) : ButtonCount();
    for (int i = 0; i < fixedPlaces; ++i) {
        const ToolbarButton& button = m_buttons[i];
        if (!button.visible) {
            // An empty rectangle keeps m_rects aligned with m_buttons, so index - 1 finds the
            // place in both.
            m_rects.append(QRect());
            continue;
        }
        const int width = naturalWidth(button);
        m_rects.append(QRect(x, kPadding, width, buttonHeight));
        x += width + kGap;
    }
    // Reached only when a room exists and starts within the places; a room starting past the last
    // place leaves everything fixed.
    if (fixedPlaces < ButtonCount())
        layoutCommandRoom(x);
    m_layoutDirty = false;
}

void asxToolbar::layoutCommandRoom(int x) const
{
    const int buttonHeight = std::max(0, height() - 2 * kPadding);
    // The room ends at the narrower of the bar's inner edge and the given right edge in twips.
    const int end = std::min(width() - kPadding, twips::toPixelsX(m_roomRight));
    QList<int> places; // visible places of the room, from 0
    int natural = 0;
    int narrow = 0;
    for (int i = m_roomFirst - 1; i < ButtonCount(); ++i) {
        // One rectangle per room place, hidden or not, keeps m_rects the same length as m_buttons;
        // visible places get filled in below.
        m_rects.append(QRect());
        if (!m_buttons[i].visible)
            continue;
        places.append(i);
        natural += naturalWidth(m_buttons[i]) + kGap;
        narrow += narrowWidth(m_buttons[i]);
    }
    const int room = end - x;
    // Each visible place adds at least one more to natural than to narrow, so natural <= narrow
    // holds only for a room with no visible places; it also keeps the share below from dividing by
    // zero.
    if (natural - kGap <= room || natural <= narrow) {
        for (int i : places) {
            const int width = naturalWidth(m_buttons[i]);
            m_rects[i] = QRect(x, kPadding, width, buttonHeight);
            x += width + kGap;
        }
        return;
    }
    if (narrow <= room) {
        // Each place gives up the same share of what it has beyond its narrow width.
        const double share = double(room - narrow) / double(natural - narrow);
        for (int i : places) {
            const int wide = naturalWidth(m_buttons[i]);
            const int slim = narrowWidth(m_buttons[i]);
            // With that share: 36 + int(0.6 × 15) = 45 and 26 + int(0.6 × 15) = 35, filling the 80
            // exactly. A slot includes its share of the gap, and the rectangle never grows past
            // the natural width.
            const int slot = slim + static_cast<int>(share * (wide + kGap - slim));
            m_rects[i] = QRect(x, kPadding, std::min(slot, wide), buttonHeight);
            x += slot;
        }
        return;
    }
    // Too long even narrowed: the places scroll between two arrows, showing those that fit
    // whole from the first shown on.
    m_roomScrolls = true;
    // The arrow strip spans the whole room; placeCommandArrows puts one arrow at each end of it.
    m_roomArrows = QRect(x, kPadding, std::max(0, end - x), buttonHeight);
    const int last = end - kRoomArrowWidth - kGap;
    int at = x + kRoomArrowWidth + kGap;
    for (int i : places) {
        // m_firstShown is a 1-based place number while i is 0-based; places scrolled out before it
        // keep empty rectangles.
        if (i + 1 < m_firstShown)
            continue;
        const int width = narrowWidth(m_buttons[i]);
        // Places that do not fit whole are not drawn at all, and the ones after them are dropped
        // with them.
        if (at + width > last) {
            for (int rest : places)
                m_moreAfter = m_moreAfter || (rest >= i && m_buttons[rest].style != ToolbarButton::Separator);
            break;
        }
        m_rects[i] = QRect(at, kPadding, width, buttonHeight);
        at += width;
    }
}

QRect asxToolbar::buttonRect(int index) const
{
    // Called for its bounds check alone, so a bad index throws before m_rects is read.
    at(index);
    layoutButtons();
    return m_rects[index - 1];
}

int asxToolbar::buttonAt(const QPoint& point) const
{
    layoutButtons();
    for (int i = 0; i < m_rects.size(); ++i) {
        const ToolbarButton& button = m_buttons[i];
        // Separators and hidden places count as bar space, so a click on them goes to BarClick.
        if (button.visible && button.style != ToolbarButton::Separator && m_rects[i].contains(point))
            return i + 1;
    }
    return 0;
}

bool asxToolbar::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = buttonAt(help->pos());
        // Bar space has no tooltip, so the open tip is hidden.
        const QString text = index > 0 ? m_buttons[index - 1].toolTipText : QString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), plainToolTip(text), this, buttonRect(index));
        // Handled here whether or not a tip was shown, so the base class never shows a tip of its
        // own.
        return true;
    }
    return Control::event(event);
}

void asxToolbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor back = backQColor();
    painter.fillRect(rect(), back);
    painter.setPen(QPen(back.darker(115), 1));
    // The half-pixel offset puts the antialiased 1-pixel line on whole pixels along the bar's
    // bottom edge.
    painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
    layoutButtons();
    for (int index = 1; index <= ButtonCount(); ++index)
        paintButton(painter, index);
}

void asxToolbar::paintButton(QPainter& painter, int index) const
{
    const ToolbarButton& button = m_buttons[index - 1];
    const QRect r = m_rects[index - 1];
    if (!button.visible || r.isEmpty())
        return;
    if (button.style == ToolbarButton::Separator) {
        const qreal x = r.center().x() + 0.5;
        painter.setPen(QPen(backQColor().darker(130), 2, Qt::SolidLine, Qt::RoundCap));
        // The separator line covers the middle 60% of the place's height.
        painter.drawLine(QPointF(x, r.top() + r.height() * 0.2), QPointF(x, r.bottom() - r.height() * 0.2));
        return;
    }
    const bool active = isEnabled() && button.enabled;
    // A held button looks pressed only while the pointer is still over it, matching
    // mouseReleaseEvent, which clicks only on release over the same place.
    const bool held = active && m_pressedIndex == index && m_hovered == index;
    if (button.pressed || held)
        controlStyle::drawFace(painter, r, backQColor().darker(112), true);
    else if (active && m_hovered == index)
        controlStyle::drawFace(painter, r, QColor(Qt::white), false);

    const QIcon::Mode mode = active ? QIcon::Normal : QIcon::Disabled;
    QRect content = r.adjusted(kButtonInset / 2, kButtonInset / 2, -kButtonInset / 2, -kButtonInset / 2);
    // The 1-pixel shift makes the picture and caption look pushed in along with the face.
    if (button.pressed || held)
        content.translate(1, 1);
    const QFont font = controlStyle::captionFont(*this);
    const QString caption = captionText(button.caption);
    int captionHeight = 0;
    if (!caption.isEmpty()) {
        const QFontMetrics metrics(font);
        // The caption gets at most half of the content height, so a long wrapped caption cannot
        // crowd out the picture.
        captionHeight = std::min(
            content.height() / 2,
            metrics.boundingRect(QRect(0, 0, content.width(), 1000), Qt::TextWordWrap | Qt::AlignCenter, caption).height());
    }
    if (!button.picture.isNull()) {
        const QRect pictureArea(content.left(), content.top(), content.width(),
                                content.height() - captionHeight - (captionHeight ? 2 : 0));
        // boundedTo keeps the picture from growing past the design's icon size; it only shrinks,
        // keeping its aspect ratio, when the bar is too low.
        QSize size = m_iconSize.scaled(pictureArea.size().boundedTo(m_iconSize), Qt::KeepAspectRatio);
        const QRect target(pictureArea.center() - QPoint(size.width() / 2, size.height() / 2), size);
        button.picture.paint(&painter, target, Qt::AlignCenter, mode);
    }
    if (captionHeight > 0) {
        painter.setFont(font);
        painter.setPen(active ? controlStyle::kText : controlStyle::kDisabledText);
        const QRect textArea(content.left(), content.bottom() - captionHeight + 1, content.width(), captionHeight);
        const int vertical = button.picture.isNull() ? Qt::AlignVCenter : Qt::AlignTop;
        // Without a picture the caption is centred in the whole content area; with one it sits at
        // the top of the strip below the picture.
        painter.drawText(button.picture.isNull() ? content : textArea, Qt::TextWordWrap | Qt::AlignHCenter | vertical,
                         caption);
    }
}

void asxToolbar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        // Other buttons are left to the parent.
        event->ignore();
        return;
    }
    const int index = buttonAt(event->position().toPoint());
    // A press on a disabled button holds nothing (-1); a press on bar space holds 0, so a release
    // there can raise BarClick.
    m_pressedIndex = (index > 0 && !m_buttons[index - 1].enabled) ? -1 : index;
    update();
}

void asxToolbar::mouseMoveEvent(QMouseEvent* event)
{
    const int index = buttonAt(event->position().toPoint());
    // Repaints only when the pointer crosses into another place, not on every move.
    if (index != m_hovered) {
        m_hovered = index;
        update();
    }
}

void asxToolbar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int pressed = m_pressedIndex;
    m_pressedIndex = -1;
    // The hold ends on any left release, even one that raises nothing, so the pressed face goes
    // away.
    update();
    if (pressed < 0 || !isEnabled())
        return;
    const QPoint point = event->position().toPoint();
    const int released = buttonAt(point);
    if (released != pressed)
        return;
    if (pressed == 0) {
        // The release may land outside the bar, where buttonAt also answers 0, so bar clicks
        // require the point to be inside.
        if (rect().contains(point))
            emit BarClick();
        return;
    }
    const ToolbarButton& button = m_buttons[pressed - 1];
    // Checked again because the button's state may have changed between press and release.
    if (!button.enabled || !button.visible)
        return;
    const QString key = button.key; // the handler may change the bar or close the window
    emit ButtonClick(pressed, key);
}

void asxToolbar::leaveEvent(QEvent* event)
{
    Control::leaveEvent(event);
    m_hovered = 0;
    update();
}

void asxToolbar::resizeEvent(QResizeEvent* event)
{
    Control::resizeEvent(event);
    // Height sets the button height and width can shrink the command room, so the bar is laid out
    // again.
    changed();
}

void asxToolbar::changeEvent(QEvent* event)
{
    Control::changeEvent(event);
    // Caption widths depend on the font, so every place is measured again.
    if (event->type() == QEvent::FontChange)
        changed();
    // Drops a hold when the bar is disabled, so its release raises nothing once enabled again.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        m_pressedIndex = -1;
}
