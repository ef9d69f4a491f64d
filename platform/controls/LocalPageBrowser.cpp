#include "platform/controls/LocalPageBrowser.h"

#include <QDir>
#include <QFileInfo>

LocalPageBrowser::LocalPageBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setOpenExternalLinks(false);
    setOpenLinks(true); // through doSetSource, which keeps to the folder
    setUndoRedoEnabled(false);
}

void LocalPageBrowser::setRootFolder(const QString& folder)
{
    m_root = QFileInfo(folder).canonicalFilePath();
    setSearchPaths(m_root.isEmpty() ? QStringList() : QStringList{m_root});
}

QUrl LocalPageBrowser::resolved(const QUrl& url) const
{
    if (url.isRelative() && source().isValid())
        return source().resolved(url);
    return url;
}

bool LocalPageBrowser::isInsideRoot(const QUrl& url) const
{
    if (m_root.isEmpty())
        return false;
    const QUrl full = resolved(url);
    if (!full.isLocalFile())
        return false;
    const QFileInfo file(full.toLocalFile());
    const QString canonical = file.canonicalFilePath(); // links followed; "" when missing
    return !canonical.isEmpty() && file.isFile() && canonical.startsWith(m_root + QLatin1Char('/'));
}

void LocalPageBrowser::Navigate(const QString& address)
{
    const QUrl url = address.contains(QLatin1String("://")) ? QUrl(address) : QUrl::fromLocalFile(address);
    if (!isInsideRoot(url)) {
        showMissingPage();
        return;
    }
    setSource(url);
}

void LocalPageBrowser::showMissingPage()
{
    clearHistory();
    setPlainText(tr("This page is not here."));
}

QVariant LocalPageBrowser::loadResource(int type, const QUrl& name)
{
    if (!isInsideRoot(name)) {
        emit refused(resolved(name));
        // Empty but not null: for a null answer the document reads a local file itself.
        return QVariant(QByteArray());
    }
    return QTextBrowser::loadResource(type, name);
}

void LocalPageBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    // A link to a place on the page shown stays on it.
    const QUrl full = resolved(name);
    if (!isInsideRoot(full)) {
        emit refused(full);
        return;
    }
    QTextBrowser::doSetSource(full, type);
}
