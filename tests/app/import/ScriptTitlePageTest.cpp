// The title page of an FDX or Fountain file becomes a "Title Page" text item before the script, whether the
// file is imported whole or split into scenes.
#include "ImportTestSupport.h"

#include "app/importpanels/PLMImportSplitter.h"
#include "support/ExternalTool.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

QByteArray titlePageFdx(const QString& titlePage)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><FinalDraft DocumentType=\"Script\" "
                           "Version=\"2\"><Content><Paragraph Type=\"Scene Heading\"><Text>INT. HOUSE - DAY</Text>"
                           "</Paragraph><Paragraph Type=\"Action\"><Text>Rain.</Text></Paragraph></Content>")
        + titlePage + QStringLiteral("</FinalDraft>"))
        .toUtf8();
}

// The words of an FDX file's title page, read apart from the program's reader.
QStringList fdxTitlePageWords(const QByteArray& data)
{
    QStringList words;
    QXmlStreamReader xml(data);
    QStringList path;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            path << xml.name().toString();
        else if (xml.isEndElement())
            path.removeLast();
        // The page's own paragraphs, not its header and footer.
        if (xml.isStartElement() && path.endsWith(QStringLiteral("Text"))
            && path.mid(0, 3)
                == QStringList(
                    {QStringLiteral("FinalDraft"), QStringLiteral("TitlePage"), QStringLiteral("Content")})) {
            words << xml.readElementText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            path.removeLast();
        }
    }
    return words;
}

// Every word, in order, somewhere in the item's text.
bool holdsInOrder(const QString& text, const QStringList& texts)
{
    qsizetype from = 0;
    for (const QString& part : texts) {
        from = text.indexOf(part, from);
        if (from < 0)
            return false;
        from += part.size();
    }
    return true;
}

// The folder of the peers' test files beside the source tree (or beside the folder of worktrees).
QString titlePagePeerFolder(const QString& name)
{
    QDir dir(qEnvironmentVariable("PLM_SOURCE_DIR"));
    for (int up = 0; up < 3 && dir.cdUp(); ++up) {
        if (const QString folder = dir.filePath(QStringLiteral("shared/") + name); QFileInfo(folder).isDir())
            return folder;
    }
    return QString();
}

} // namespace

class ScriptTitlePage : public ImportTest {
protected:
    enum class Road { WholeFile, Split };

    void SetUp() override
    {
        PLMImportSplitter::install();
        ImportTest::SetUp();
        touchedDefaults << PLMImportAndSplitScriptSeparator;
    }
    void TearDown() override
    {
        setImportSplittingMaker(nullptr);
        ImportTest::TearDown();
    }
    // The items one road adds to the end of Research.
    PLMBinderDocumentList imported(const QString& path, Road road)
    {
        const PLMBinderDocumentPointer research = binder().researchFolder();
        const qsizetype before = research->childCount();
        if (road == Road::WholeFile)
            importer().importFiles_intoParent_atIndex({path}, research, -1);
        else
            importer().importAndSplitFile_intoParent_atIndex(path, research, before);
        PLMBinderDocumentList items;
        for (qsizetype i = before; i < research->childCount(); ++i)
            items << research->binderChildAtIndex(i);
        return items;
    }
};

TEST_F(ScriptTitlePage, ComesBeforeTheScriptOnBothRoads)
{
    struct Case {
        const char* name;
        const char* file;
        QByteArray data;
        QString titlePage; // empty: no title page item
        QString script; // the whole file's item, or the first scene's
    };
    const Case cases[] = {
        {"Fountain keys in the usual order, a value of several lines below its key", "Play.fountain",
            "Author: Someone\nTitle: The Play\nCredit: written by\nContact:\n    12 Long Road\n\tSmalltown\n"
            "Copyright: (c) 2026\n\nINT. HOUSE - DAY\n\nRain.\n",
            QStringLiteral("Title: The Play\nCredit: written by\nAuthor: Someone\nContact:\n   12 Long Road\n"
                           "   Smalltown\nCopyright: (c) 2026"),
            QStringLiteral("INT. HOUSE - DAY")},
        {"Fountain without a title page", "Plain.fountain", "INT. HOUSE - DAY\n\nRain.\n", QString(),
            QStringLiteral("INT. HOUSE - DAY")},
        {"Fountain whose first block is no title page", "Cut.fountain",
            "Rain falls.\nCUT TO:\n\nINT. HOUSE - DAY\n\nRain.\n", QString(), QStringLiteral("Rain falls.")},
        {"FDX", "Play.fdx",
            titlePageFdx(QStringLiteral("<TitlePage><Content><Paragraph Alignment=\"Center\"><Text>THE PLAY</Text>"
                                        "</Paragraph><Paragraph><Text>by Someone</Text></Paragraph></Content>"
                                        "</TitlePage>")),
            QStringLiteral("THE PLAY\nby Someone"), QStringLiteral("INT. HOUSE - DAY")},
        {"FDX with an empty title page", "Empty.fdx",
            titlePageFdx(QStringLiteral("<TitlePage><Content><Paragraph><Text> </Text></Paragraph></Content>"
                                        "</TitlePage>")),
            QString(), QStringLiteral("INT. HOUSE - DAY")},
    };
    for (const Road road : {Road::WholeFile, Road::Split}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (road == Road::Split ? ", split" : ", whole file"));
            const PLMBinderDocumentList items = imported(writeFile(QString::fromLatin1(c.file), c.data), road);
            ASSERT_FALSE(items.isEmpty());
            qsizetype script = 0;
            if (!c.titlePage.isEmpty()) {
                ASSERT_GE(items.size(), 2);
                const PLMBinderDocumentPointer& titlePage = items.first();
                EXPECT_EQ(titlePage->title(), QStringLiteral("Title Page"));
                EXPECT_EQ(titlePage->type(), PLMBinderDocument::TextType);
                EXPECT_EQ(titlePage->textMode(), 0u);
                EXPECT_EQ(mainText(titlePage).trimmed(), c.titlePage);
                EXPECT_EQ(indexedText(titlePage).trimmed(), c.titlePage);
                script = 1;
            }
            for (const PLMBinderDocumentPointer& item : items.mid(script))
                EXPECT_NE(item->title(), QStringLiteral("Title Page"));
            EXPECT_EQ(items.at(script)->textMode(), 1u);
            EXPECT_TRUE(mainText(items.at(script)).startsWith(c.script)) << mainText(items.at(script)).toStdString();
            EXPECT_FALSE(mainText(items.at(script)).contains(QLatin1String("Someone")));
        }
    }
}

// A title page in a file of a folder being imported comes in beside its script, inside that folder.
TEST_F(ScriptTitlePage, FollowsItsScriptIntoAFolder)
{
    writeFile(QStringLiteral("Scripts/Play.fountain"), "Title: The Play\n\nINT. HOUSE - DAY\n\nRain.\n");
    const PLMBinderDocumentPointer research = binder().researchFolder();
    const qsizetype before = research->childCount();
    importer().importFiles_intoParent_atIndex({pathFor(QStringLiteral("Scripts"))}, research, -1);
    ASSERT_EQ(research->childCount(), before + 1);
    EXPECT_EQ(outline(research->binderChildAtIndex(before)), QStringLiteral("Scripts [Title Page, Play]"));
}

TEST_F(ScriptTitlePage, PeerFdxFilesKeepTheirTitlePages)
{
    const QString folder = titlePagePeerFolder(QStringLiteral("peer6"));
    if (folder.isEmpty())
        SKIP_OR_FAIL_IN_CI() << "the peers' test files (shared/peer6) are not beside the source tree";
    QDirIterator files(folder, {QStringLiteral("*.fdx")}, QDir::Files, QDirIterator::Subdirectories);
    qsizetype withTitlePages = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList expected = fdxTitlePageWords(file.readAll());
        withTitlePages += expected.isEmpty() ? 0 : 1;
        for (const Road road : {Road::WholeFile, Road::Split}) {
            SCOPED_TRACE(path.toStdString() + (road == Road::Split ? ", split" : ", whole file"));
            const PLMBinderDocumentList items = imported(path, road);
            ASSERT_FALSE(items.isEmpty());
            const bool titlePage = items.first()->title() == QStringLiteral("Title Page");
            EXPECT_EQ(titlePage, !expected.isEmpty());
            if (titlePage)
                EXPECT_TRUE(holdsInOrder(mainText(items.first()), expected))
                    << mainText(items.first()).toStdString() << "\nexpected: " << expected.join(u'|').toStdString();
        }
    }
    // The set holds title pages at all, or the comparison proves nothing.
    EXPECT_GT(withTitlePages, 0);
}
