#include "platform/controls/CaptionText.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTextDocument>

QString captionText(const QString& caption)
{
    const QChar ampersand(u'&');
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c != ampersand) {
            shown.append(c);
            continue;
        }
        const bool hasNext = i + 1 < caption.size();
        if (hasNext && caption.at(i + 1) == ampersand) {
            shown.append(ampersand);
            ++i;
        } else if (!(hasNext && caption.at(i + 1).isLetter())) {
            shown.append(ampersand); // a lone "&" before a blank, a digit or the end stays
        }
    }
    return shown;
}

void setCaption(QLabel& label, const QString& caption)
{
    label.setTextFormat(Qt::PlainText);
    label.setText(captionText(caption));
}

void setCaption(QAbstractButton& button, const QString& caption)
{
    // Qt buttons read "&" as their own access-key marker; doubling every ampersand of the
    // resolved caption makes them show it literally and grab no shortcut.
    QString escaped = captionText(caption);
    escaped.replace(u'&', QStringLiteral("&&"));
    button.setText(escaped);
}

QString shownCaption(const QAbstractButton& button)
{
    QString shown = button.text();
    shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return shown;
}

QString plainToolTip(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}
