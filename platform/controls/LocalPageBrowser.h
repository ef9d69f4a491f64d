#pragma once

#include <QTextBrowser>
#include <QUrl>

// A page viewer for the program's own pages: it shows HTML files from one folder and
// follows links only to files inside that folder. Links and pictures anywhere else (other
// folders, other machines) are refused: nothing is fetched and the page stays.
class LocalPageBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit LocalPageBrowser(QWidget* parent = nullptr);

    // The folder the browser keeps to.
    QString rootFolder() const { return m_root; }
    void setRootFolder(const QString& folder);

    // Shows the page at `address` (a path or a file URL); a page that is missing or lies
    // outside the folder shows a short note instead.
    void Navigate(const QString& address);

    // True for a URL naming an existing file inside the folder (links are resolved
    // against the page shown).
    bool isInsideRoot(const QUrl& url) const;

    // Pages, pictures, style sheets and any other resource come from inside the folder
    // only; anything else is an empty resource.
    QVariant loadResource(int type, const QUrl& name) override;

signals:
    // A link or picture that the browser would not follow.
    void refused(const QUrl& url);

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    QUrl resolved(const QUrl& url) const;
    void showMissingPage();

    QString m_root; // canonical, without a trailing separator
};
