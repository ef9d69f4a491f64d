#pragma once

#include "platform/controls/Control.h"

// A rounded container for other controls. While disabled, everything in it is inert.
// Its caption is drawn along its left side, vertically centred: the main window's status
// bar is a panel showing its line of text there.
class asxPanel : public Control {
    Q_OBJECT
public:
    explicit asxPanel(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
};
