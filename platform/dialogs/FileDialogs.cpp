/*
 * Runs an open, save or folder dialog for a Request and reports whether it was accepted, the path
 * chosen and the 0-based filter in use. An installed handler takes the request instead of the
 * dialog. The kind sets the accept and file modes. For saves, the default suffix follows whichever
 * filter is in use, both at the start and whenever the user picks another one.
 */
#include "platform/dialogs/FileDialogs.h"

#include <QComboBox>
#include <QFileDialog>

namespace {
FileDialogs::Handler& handler()
{
    static FileDialogs::Handler instance;
    return instance;
}

FileDialogs::Result runQtDialog(const FileDialogs::Request& request)
{
    int filterInUse = 0; // outlives the dialog, whose combo box writes it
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
    if (request.hideFilterDetails)
        dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Only a save dialog takes a suffix; value() gives an empty string for an index past the list,
    // which clears it.
    auto useDefaultSuffix = [&dialog, &request](int index) {
        if (request.kind == FileDialogs::Kind::Save)
            dialog.setDefaultSuffix(request.defaultSuffixes.value(index));
    };
    if (!request.nameFilters.isEmpty()) {
        dialog.setNameFilters(request.nameFilters);
        // The requested index is clamped into the list: 5 with three filters gives 2, and -1 gives
        // 0.
        filterInUse = qBound(0, request.filterIndex, int(request.nameFilters.size()) - 1);
        dialog.selectNameFilter(request.nameFilters.at(filterInUse));
        useDefaultSuffix(filterInUse);
        // The combo box may show the filters shortened, so follow its position rather
        // than its text.
        if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
            // A negative index, sent when the combo box is emptied, is ignored.
            QObject::connect(types, &QComboBox::currentIndexChanged, &dialog, [&filterInUse, useDefaultSuffix](int index) {
                if (index < 0)
                    return;
                filterInUse = index;
                useDefaultSuffix(index);
            });
        }
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);

    FileDialogs::Result result;
    // A rejected dialog, or one with no selection, returns the default result, which is not
    // accepted.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return result;
    result.accepted = true;
    result.path = dialog.selectedFiles().constFirst();
    // When the selected filter text is not found among the request's filters, the position
    // followed through the combo box is used instead.
    const int named = int(request.nameFilters.indexOf(dialog.selectedNameFilter()));
    result.filterIndex = named >= 0 ? named : filterInUse;
    return result;
}
} // namespace

FileDialogs::Result FileDialogs::run(const Request& request)
{
    // An installed handler replaces the dialog entirely.
    return handler() ? handler()(request) : runQtDialog(request);
}

void FileDialogs::setHandler(Handler replacement) { handler() = std::move(replacement); }
