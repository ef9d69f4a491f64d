#pragma once

#include <QHash>
#include <QIconEngine>
#include <QPixmap>
#include <QSvgRenderer>

#include <memory>
#include <optional>

// Draws an SVG picture at any size for QIcon, without relying on Qt's plugin for it.
// Pixmaps are kept per size and mode, so a button repainting costs no new drawing.
class SvgIconEngine : public QIconEngine {
public:
    explicit SvgIconEngine(const QString& fileName);

    // Parses the file the first time it is asked: a window holds many icons it never
    // shows at once, and reading them all would hold up its first paint.
    bool isValid() const { return renderer().isValid(); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    QPixmap render(const QSize& deviceSize, QIcon::Mode mode);
    QSvgRenderer& renderer() const;

    QString m_fileName;
    // Shared with the engine's copies, so a picture is parsed once whichever copy draws first.
    std::shared_ptr<std::unique_ptr<QSvgRenderer>> m_renderer;
    QHash<quint64, QPixmap> m_cache;
    std::optional<bool> m_fileFound; // looked for on the first isNull()
};
