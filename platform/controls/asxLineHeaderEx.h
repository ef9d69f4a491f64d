#pragma once

#include "platform/controls/Control.h"

// A header: a caption followed by a rounded line to the right edge.
class asxLineHeaderEx : public Control {
    Q_OBJECT
public:
    explicit asxLineHeaderEx(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
};
