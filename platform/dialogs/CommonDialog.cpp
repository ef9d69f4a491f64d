/*
 * Turns the Filter text into entries the file dialogs take, runs an open or save dialog through
 * FileDialogs, and writes the result back into FileName and FilterIndex. parseFilter reads the
 * text as pairs of a description and a pattern list. Each pattern is rewritten by caseBlindPattern
 * so that matching ignores letter case. A lone "*.ext" pattern also gives the save dialog a
 * default suffix. FilterIndex is 1-based here and 0-based in the request and result.
 */
#include "platform/dialogs/CommonDialog.h"

#include "platform/AppError.h"
#include "platform/dialogs/FileDialogs.h"

#include <QRegularExpression>

// Each letter that has two cases becomes a bracket class of both, so "*.Jpg" gives
// "*.[jJ][pP][gG]"; '*', '.' and digits stay as they are. Four characters per input character is
// the largest the output can grow.
QString CommonDialog::caseBlindPattern(const QString& pattern)
{
    QString blind;
    blind.reserve(pattern.size() * 4);
    for (const QChar c : pattern) {
        const QChar lower = c.toLower();
        const QChar upper = c.toUpper();
        if (lower == upper) {
            blind += c;
        } else {
            blind += QLatin1Char('[');
            blind += lower;
            blind += upper;
            blind += QLatin1Char(']');
        }
    }
    return blind;
}

QList<CommonDialog::FilterEntry> CommonDialog::parseFilter(const QString& filter)
{
    QList<FilterEntry> entries;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Parts are read two at a time, so a trailing description with no pattern part is ignored:
    // "A|*.a|B" yields one entry.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        FilterEntry entry;
        entry.description = parts.at(i).trimmed();
        for (const QString& pattern : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString trimmed = pattern.trimmed();
            if (!trimmed.isEmpty())
                entry.patterns << trimmed;
        }
        if (entry.patterns.isEmpty())
            continue;
        QStringList blind;
        for (const QString& pattern : entry.patterns)
            blind << caseBlindPattern(pattern);
        // With no description, the patterns themselves are shown, as in "*.jpg;*.png".
        const QString shown = entry.description.isEmpty() ? entry.patterns.join(QLatin1Char(';')) : entry.description;
        // Qt reads the patterns from the last bracket of the text; the description keeps
        // its own brackets in front of them and is all the user sees.
        entry.qtNameFilter = shown + QStringLiteral(" (") + blind.join(QLatin1Char(' ')) + QLatin1Char(')');
        // Only a single pattern of the form "*.ext" with letters or digits gives a suffix; "*.*"
        // fails the match.
        static const QRegularExpression plainExtension(QStringLiteral("^\\*\\.([A-Za-z0-9]+)$"));
        if (entry.patterns.size() == 1) {
            const QRegularExpressionMatch match = plainExtension.match(entry.patterns.constFirst());
            if (match.hasMatch())
                entry.defaultSuffix = match.captured(1);
        }
        entries << entry;
    }
    return entries;
}

void CommonDialog::ShowOpen() { show(false); }

void CommonDialog::ShowSave() { show(true); }

void CommonDialog::show(bool save)
{
    const QList<FilterEntry> entries = parseFilter(Filter);
    FileDialogs::Request request;
    request.kind = save ? FileDialogs::Kind::Save : FileDialogs::Kind::Open;
    request.parent = m_owner;
    request.title = DialogTitle;
    request.initialDir = InitDir;
    request.fileName = FileName;
    request.hideFilterDetails = true;
    for (const FilterEntry& entry : entries) {
        request.nameFilters << entry.qtNameFilter;
        request.defaultSuffixes << entry.defaultSuffix;
    }
    // An index past the list (one kept from a dialog with more filters) starts on the
    // first filter, as the system dialog did.
    const int wanted = FilterIndex - 1;
    // FilterIndex 3 with two entries, or FilterIndex 0 (wanted -1), both start on filter 0.
    request.filterIndex = wanted >= 0 && wanted < entries.size() ? wanted : 0;
    request.confirmOverwrite = save && (Flags & cdlOFNOverwritePrompt) != 0;

    const FileDialogs::Result result = FileDialogs::run(request);
    if (!result.accepted) {
        if (CancelError)
            throw AppError(ErrorNumber::CancelError, QStringLiteral("Cancel was selected."));
        return;
    }
    FileName = result.path;
    // With no filters, FilterIndex is left unchanged; otherwise the 0-based result is stored as
    // 1-based.
    if (!entries.isEmpty())
        FilterIndex = result.filterIndex + 1;
}
