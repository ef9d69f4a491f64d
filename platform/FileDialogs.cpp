/*
 * Runs the open, save and folder dialogs through one static entry point. run() hands the request
 * to a replacement handler when one is set, and otherwise builds a QFileDialog from it. The
 * handler is a function-local static, so setHandler changes every later run until it is replaced.
 */
#include "platform/FileDialogs.h"

#include <QFileDialog>

namespace {
FileDialogs::Handler& handler()
{
    static FileDialogs::Handler instance;
    return instance;
}

FileDialogs::Result runQtDialog(const FileDialogs::Request& request)
{
    QFileDialog dialog(request.parent, request.title, request.initialDir);
    switch (request.kind) {
    case FileDialogs::Kind::Open:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileDialogs::Kind::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!request.confirmOverwrite)
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        break;
    case FileDialogs::Kind::Folder:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!request.nameFilters.isEmpty()) {
        dialog.setNameFilters(request.nameFilters);
        // An out-of-range filterIndex is clamped: with three filters, -1 selects the first and 7
        // the third.
        const int index = qBound(0, request.filterIndex, int(request.nameFilters.size()) - 1);
        dialog.selectNameFilter(request.nameFilters.at(index));
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);

    FileDialogs::Result result;
    // A cancelled dialog, or one accepted with nothing chosen, returns the default Result: not
    // accepted, empty path, filter 0.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return result;
    result.accepted = true;
    result.path = dialog.selectedFiles().constFirst();
    // indexOf gives -1 when the chosen filter is not in the request's list, including an empty
    // list; qMax turns that into 0.
    result.filterIndex = qMax(0, int(request.nameFilters.indexOf(dialog.selectedNameFilter())));
    return result;
}
} // namespace

FileDialogs::Result FileDialogs::run(const Request& request)
{
    return handler() ? handler()(request) : runQtDialog(request);
}

void FileDialogs::setHandler(Handler replacement) { handler() = std::move(replacement); }
