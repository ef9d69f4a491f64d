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
