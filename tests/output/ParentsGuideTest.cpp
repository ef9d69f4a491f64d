/*
 * Checks that the parents' page of the built-in guide and the grown-ups page shipped with the
 * assets both name every entry of kParentsLookFor, so the two texts cannot drift apart.
 */
#include "GuideText.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>

namespace {

// The words a parent looks for: how the options open, and where the mail server is set.
const QStringList kParentsLookFor{QStringLiteral("Ctrl+Shift+O"), QStringLiteral("Lumeno.ini"),
                                  QStringLiteral("[Mail Server]"), QStringLiteral("Host"), QStringLiteral("Port")};

// Joins the rows of the page titled "For parents" as "name text" lines. It returns an empty string
// when no page has that title, and the first test rejects that.
QString parentsPageOfTheGuide()
{
    int count = 0;
    const GuidePage* pages = guidePages(count);
    for (int i = 0; i < count; ++i) {
        if (QString::fromUtf8(pages[i].title) != QLatin1String("For parents"))
            continue;
        QString text;
        for (int row = 0; row < pages[i].rowCount; ++row)
            text += QString::fromUtf8(pages[i].rows[row].name) + QLatin1Char(' ')
                + QString::fromUtf8(pages[i].rows[row].text) + QLatin1Char('\n');
        return text;
    }
    return {};
}

TEST(ParentsGuide, TheGuideSaysHowToOpenTheOptionsAndWhereTheMailServerIsSet)
{
    const QString page = parentsPageOfTheGuide();
    ASSERT_FALSE(page.isEmpty()) << "the guide has a page for parents";
    for (const QString& words : kParentsLookFor)
        EXPECT_TRUE(page.contains(words)) << words.toStdString();
}

TEST(ParentsGuide, TheIdeasTipsForGrownUpsSayTheSame)
{
    // LUMENO_SOURCE_DIR is joined to the literal, so the page is read from the source tree rather
    // than from the build.
    QFile file(QStringLiteral(LUMENO_SOURCE_DIR "/assets/data/grown-ups.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    for (const QString& words : kParentsLookFor)
        EXPECT_TRUE(page.contains(words)) << words.toStdString();
}

} // namespace
