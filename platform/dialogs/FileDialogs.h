#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The system open, save and folder dialogs, behind a seam so tests can answer them.
class FileDialogs {
public:
    enum class Kind { Open, Save, Folder };

    struct Request {
        Kind kind = Kind::Open;
        QWidget* parent = nullptr;
        QString title;
        QString initialDir;
        QString fileName;
        QStringList nameFilters; // "Description (*.jpg *.png)"
        int filterIndex = 0;     // 0-based position in nameFilters
        bool confirmOverwrite = false;
        // Show each filter's description only, without Qt's pattern list after it (the
        // description already names its file types).
        bool hideFilterDetails = false;
        // Save: per filter, the extension a name typed without one gets ("" for none).
        // Added before the dialog checks for an existing file, so the overwrite question
        // covers the name that is really written.
        QStringList defaultSuffixes;
    };

    struct Result {
        bool accepted = false;
        QString path;
        int filterIndex = 0; // 0-based position of the filter in use when accepted
    };

    using Handler = std::function<Result(const Request&)>;

    static Result run(const Request& request);

    // nullptr restores the real dialogs.
    static void setHandler(Handler handler);
};
