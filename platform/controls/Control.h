#pragma once

#include "platform/units/Colour.h"

#include <QWidget>

#include <optional>

// What every interface control shares: its place and size in its container, held in
// twips as single-precision values (the layouts compute them that way and read back what
// they wrote), its visibility, enabled state, stacking, hint text and face colour.
//
// A value the control cannot take (a negative size, a position beyond any screen, not a
// number) throws AppError 380 "Invalid property value" and leaves the control as it was:
// the layouts skip such a statement and go on with the next.
class Control : public QWidget {
    Q_OBJECT
public:
    explicit Control(QWidget* parent = nullptr);

    float Left() const;
    float Top() const;
    float Width() const;
    float Height() const;
    void setLeft(float twips);
    void setTop(float twips);
    void setWidth(float twips);
    void setHeight(float twips);
    // Moves and optionally resizes in one step; all values are checked before any applies.
    void Move(float left, std::optional<float> top = std::nullopt, std::optional<float> width = std::nullopt,
              std::optional<float> height = std::nullopt);

    // The control's own flags, whatever its container's state (QWidget::isVisible() and
    // isEnabled() also look at the container). Set them with setVisible / setEnabled.
    bool Visible() const { return !isHidden(); }
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

    // 0 brings the control in front of its siblings, 1 sends it behind them.
    void ZOrder(int position = 0);

    // The hint under the pointer, shown exactly as written ("&" included, never as markup).
    QString ToolTipText() const { return m_toolTipText; }
    void setToolTipText(const QString& text);

    ColourValue BackColor() const { return m_backColor; }
    void setBackColor(ColourValue colour);

protected:
    // The face colour as Qt wants it.
    QColor backQColor() const;

private:
    void applyGeometry();
    void adoptPixelGeometry() const;

    // What was set, in twips; follows the pixels when something else placed the widget.
    mutable float m_left = 0;
    mutable float m_top = 0;
    mutable float m_width = 0;
    mutable float m_height = 0;
    ColourValue m_backColor = rgbColour(236, 233, 216);
    QString m_toolTipText;
};
