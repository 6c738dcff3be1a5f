/*
 * Checks the Quick Look thumbnail and HTML preview that a project package carries. The fixture
 * opens a project and points the writer at an empty settings folder; the tests then change the
 * binder, the compile options or the settings file, have the files written by a save or by the
 * writer itself, and read the preview back from the package. Filtering, list building, title
 * layout and template filling are also called directly, without going through a file.
 */
#include "DocumentTestSupport.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/document/PLMQuickLookWriter.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"

#include <QRegularExpression>

namespace quicklooktest {

QString previewPath(const QString& package)
{
    return QDir(package).filePath(QStringLiteral("QuickLook/Preview.html"));
}

QString readPreview(const QString& package)
{
    // Decoding turns malformed UTF-8 into U+FFFD, which the large-draft test relies on to notice a
    // broken character.
    return QString::fromUtf8(documenttest::readBytes(previewPath(package)));
}

QStringList topLevelTitles(const QString& html)
{
    QStringList titles;
    // Titles come back in page order and still HTML-escaped. Nested items use another paragraph
    // class and are not matched.
    QRegularExpressionMatchIterator it
        = QRegularExpression(QStringLiteral("<p class=\"topLevelItemTitle\">([^<]*)</p>")).globalMatch(html);
    while (it.hasNext())
        titles << it.next().captured(1);
    return titles;
}

} // namespace quicklooktest

using namespace quicklooktest;

class QuickLookTest : public OpenedProjectTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the next step already uses the document.
        OpenedProjectTest::SetUp();
        // No settings of the user's own Application Support folder.
        document->projectPrinting().quickLookWriter().setSettingsFolder(pathFor(QStringLiteral("Support")));
        // The folder exists but starts without a qlSettings.txt, so a test sees custom settings
        // only after writing that file.
        QDir().mkpath(pathFor(QStringLiteral("Support")));
    }

    QString package() const { return project->builder.path; }
};

TEST_F(QuickLookTest, AManualSaveWritesTheThumbnailAndAPreviewWithTheTitleAsText)
{
    REQUIRE_TOOL("identify");
    REQUIRE_TOOL("xmllint");
    // The options are read, given one new entry and set again, so the other compile options keep
    // their values.
    QVariantMap options = document->compileDraftHelper().projectCompileOptions();
    options.insert(PLMCompileProjectDocumentTitle, QStringLiteral("A<b>&"));
    document->compileDraftHelper().setProjectCompileOptions(options);

    // An automatic save writes neither file; a save the user asks for writes both. (Opening, which built the
    // search strings, wrote them first.)
    EXPECT_TRUE(QFileInfo::exists(previewPath(package())));
    // The folder made on opening is removed first; otherwise its old preview would hide whether
    // the automatic save wrote one.
    ASSERT_TRUE(QDir(QDir(package()).filePath(QStringLiteral("QuickLook"))).removeRecursively());
    ASSERT_TRUE(document->saveDocument(nullptr));
    EXPECT_FALSE(QFileInfo::exists(previewPath(package())));
    // A non-null sender is what marks a save as asked for by the user; any QObject will do.
    QObject sender;
    ASSERT_TRUE(document->saveDocument(&sender));

    const QString thumbnail = QDir(package()).filePath(QStringLiteral("QuickLook/Thumbnail.jpg"));
    const testtools::ToolResult identify = testtools::runTool(
        QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %wx%h"), thumbnail});
    EXPECT_EQ(QString::fromUtf8(identify.standardOutput).trimmed(), QStringLiteral("JPEG 720x944"));

    const testtools::ToolResult lint = testtools::runTool(
        QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), previewPath(package())});
    // The error output is checked as well as the exit code, since xmllint can complain about HTML
    // and still exit with 0.
    EXPECT_EQ(lint.exitCode, 0) << lint.standardError.toStdString();
    EXPECT_TRUE(lint.standardError.isEmpty()) << lint.standardError.toStdString();
    const QString html = readPreview(package());
    EXPECT_TRUE(html.contains(QStringLiteral("<title>A&lt;b&gt;&amp;</title>"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("A<b>")));
    // The template's own per cent signs survive the filling.
    EXPECT_TRUE(html.contains(QStringLiteral("font-size: 100%;")));
    // The draft's chapter, its scenes inside.
    EXPECT_EQ(topLevelTitles(html), QStringList {QStringLiteral("Chapter One")});
    // The scene sits inside the chapter, so its title has the nested class and its text follows
    // directly.
    EXPECT_TRUE(html.contains(QStringLiteral("<p class=\"itemTitle\">Scene</p>\n<p class=\"itemText\">The storm.</p>")))
        << html.toStdString();
}

TEST_F(QuickLookTest, ThumbnailTitlesShrinkThenAreCutToThreeLines)
{
    struct Case {
        const char* name;
        QString title;
        QString abbreviated;
        QString drawn;
        double size;
        bool truncated;
    };
    // Thirty characters repeated twelve times make 360, far more than three lines can hold even at
    // the smallest size.
    const QString longTitle = QStringLiteral("the very long title of a book ").repeated(12);
    // Titles are drawn in capitals, and an abbreviated title is used instead of the full one when
    // given. Both short texts stay at size 64; the long one goes down to 40 and is still too long,
    // so it is marked as truncated.
    const Case cases[] = {
        {"short", QStringLiteral("Book"), QString(), QStringLiteral("BOOK"), 64, false},
        {"abbreviated", longTitle, QStringLiteral("Short"), QStringLiteral("SHORT"), 64, false},
        {"cut", longTitle, QString(), longTitle.toUpper(), 40, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const PLMQuickLookWriter::TitleLayout layout
            = PLMQuickLookWriter::thumbnailTitleLayout(row.title, row.abbreviated);
        // For the cut title the text is still the whole upper-case string; the cut shows in the
        // flag and in the height, not in the text.
        EXPECT_EQ(layout.text, row.drawn);
        EXPECT_DOUBLE_EQ(layout.fontSize, row.size);
        EXPECT_EQ(layout.truncated, row.truncated);
        EXPECT_LE(layout.size.width(), 620);
        if (row.truncated) {
            // Three lines of the measured ones are kept.
            EXPECT_GT(layout.lineCount, 3);
            // Three lines at size 40 come to 120, so the height must lie between 108 and 192,
            // leaving room for the line spacing of different fonts.
            EXPECT_GT(layout.size.height(), 3 * 40 * 0.9);
            EXPECT_LT(layout.size.height(), 3 * 40 * 1.6);
        }
    }
}

TEST_F(QuickLookTest, PreviewListsFollowTheDraftAndTheSettings)
{
    PLMQuickLookWriter& writer = document->projectPrinting().quickLookWriter();
    const QUrl url = QUrl::fromLocalFile(package());

    // An empty draft lists the top level.
    PLMBinderController* binder = PLMBinderController::of(document->binderController());
    const PLMBinderDocumentPointer chapter = item(project->chapter);
    // Taking the chapter out empties the draft. The pointer is kept because the chapter goes back
    // in for the checkbox part.
    binder->draftFolder()->removeChild(chapter);
    ASSERT_TRUE(writer.saveQuickLookPreviewToProjectURL(url));
    EXPECT_EQ(topLevelTitles(readPreview(package())),
        (QStringList {QStringLiteral("Draft"), QStringLiteral("Research"), QStringLiteral("Trash")}));

    // Twelve top-level items when the settings ask for them: ten and "More...".
    PLMBinderDocumentList top = binder->contents();
    // Draft, Research and Trash plus nine new folders make twelve, two more than the preview
    // lists.
    for (int i = 0; i < 9; ++i)
        top.append(
            documenttest::ProjectBuilder::makeItem(PLMBinderDocument::FolderType, QStringLiteral("Top %1").arg(i)));
    binder->setContents(top);
    ASSERT_EQ(binder->contents().size(), 12);
    // The second line has no equals sign and must not stop the preview from being written.
    documenttest::writeBytes(
        pathFor(QStringLiteral("Support/qlSettings.txt")), "AlwaysShowNonDraftItems = yes\nnonsense line\n");
    ASSERT_TRUE(writer.saveQuickLookPreviewToProjectURL(url));
    QString html = readPreview(package());
    // Only ten of the twelve titles appear. The "(More...)" line has the item text class, so it is
    // not counted among them.
    EXPECT_EQ(topLevelTitles(html).size(), 10);
    EXPECT_TRUE(html.contains(QStringLiteral("<hr/>\n<p class=\"itemText\" align=\"right\">(More...)</p>")));

    // A checkbox field named in the text settings filters the items; "CheckboxShows = on" lists the ticked.
    PLMProjectModelsPort::of(*document).projectContents().customMetaDataList = {QVariantMap {
        {PLMCustomMetaDataIdentifierKey, QStringLiteral("ready")}, {PLMCustomMetaDataTitleKey, QStringLiteral("Ready")},
        {PLMCustomMetaDataTypeKey, qint64(1)}, {PLMCustomMetaDataDefaultCheckboxStateKey, false}}};
    binder->draftFolder()->addChild(chapter);
    // The field defaults to unticked, so ticking this one scene is what lets it through the
    // filter.
    item(project->scene)->setBool_forCustomMetaDataKey(true, QStringLiteral("ready"));
    documenttest::writeBytes(
        pathFor(QStringLiteral("Support/qlSettings.txt")), "CustomMetaDataCheckbox = Ready\nCheckboxShows = on\n");
    // The settings file has just been rewritten, so the new values must be read from disk and not
    // from an earlier preview.
    const std::optional<QVariantMap> settings = writer.customSettingsInfo();
    ASSERT_TRUE(settings);
    // The file names the field by its title, "Ready", while the settings hold its identifier,
    // "ready", the key under which items store their value.
    EXPECT_EQ(settings->value(PLMQuickLookCustomMetaDataFieldIDKey).toString(), QStringLiteral("ready"));
    const PLMBinderDocumentList children = chapter->binderChildren();
    const PLMBinderDocumentList included
        = writer.includedBinderDocumentsFromDocuments_customSettingsInfo(children, settings);
    ASSERT_EQ(included.size(), 1);
    EXPECT_EQ(included.first(), item(project->scene));
    // Root folders always pass.
    EXPECT_TRUE(writer.includesBinderDocument_customSettingsInfo(binder->researchFolder(), settings));

    // An item with neither synopsis nor text shows its display title only.
    const PLMBinderDocumentPointer empty
        = documenttest::ProjectBuilder::makeItem(PLMBinderDocument::TextType, QString());
    // The item is passed as a nested one, so it gets the nested title class. The null last
    // argument shows that a caller may do without the answer about text.
    const QString list = writer.quickLookListHTMLForBinderDocuments_isRoot_customSettingsInfo_lastItemAddedHadText(
        {empty}, false, {}, nullptr);
    EXPECT_EQ(list,
        QStringLiteral("<ul>\n<li>\n<p class=\"itemTitle\">%1</p>\n</li>\n</ul>")
            .arg(PLMQuickLookWriter::htmlCompatibleString(empty->displayTitleForMainDocument(document.get()))));
    // No items must give an empty string, not an empty list element.
    EXPECT_TRUE(
        writer.quickLookListHTMLForBinderDocuments_isRoot_customSettingsInfo_lastItemAddedHadText({}, true, {}, nullptr)
            .isEmpty());
}

// The list of a large draft is written in parts: whole, and no character pair is cut where a part ends
// (the second title shifts every pair by one place).
TEST_F(QuickLookTest, ThePreviewOfALargeDraftHoldsItsWholeList)
{
    PLMQuickLookWriter& writer = document->projectPrinting().quickLookWriter();
    PLMBinderController* binder = PLMBinderController::of(document->binderController());
    // A string of 250 placeholder units has each one replaced by a whole emoji. An emoji takes two
    // UTF-16 units, so the result is 500 units long.
    const QString faces = QString(250, QChar(0xD83D)).replace(QChar(0xD83D), QStringLiteral("\U0001F600"));
    for (const QString& prefix : {QStringLiteral("S"), QStringLiteral("Sc")}) {
        SCOPED_TRACE(prefix.toStdString());
        PLMBinderDocumentList scenes;
        for (int i = 0; i < 600; ++i) {
            const PLMBinderDocumentPointer scene
                = documenttest::ProjectBuilder::makeItem(PLMBinderDocument::TextType, prefix + QString::number(i));
            // The preview takes an item's text from the search index strings, so setting them
            // gives the scene its text without any content file.
            document->setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(
                scene, faces + QStringLiteral(" & more"), {}, {}, {});
            scenes.append(scene);
        }
        // This replaces the draft's children, so the second round does not also list the scenes of
        // the first.
        binder->draftFolder()->setBinderChildren(scenes);
        // The list built in one piece is the reference for the one written to the file in parts.
        const QString list = writer.quickLookListHTMLForBinderDocuments_isRoot_customSettingsInfo_lastItemAddedHadText(
            scenes, true, writer.customSettingsInfo(), nullptr);
        // The emoji alone give 600 × 500 = 300,000 units, above the 262,144 required here, so the
        // list is long enough to be written in several parts.
        ASSERT_GT(list.size(), 2 * 128 * 1024);
        ASSERT_TRUE(writer.saveQuickLookPreviewToProjectURL(QUrl::fromLocalFile(package())));
        const QString html = readPreview(package());
        EXPECT_TRUE(html.contains(list));
        // Half a surrogate pair cannot be encoded as UTF-8 and would come back as the replacement
        // character.
        EXPECT_FALSE(html.contains(QChar(QChar::ReplacementCharacter)));
    }
}

TEST_F(QuickLookTest, AFileNamedQuickLookIsLeftAlone)
{
    // The real folder must go first so that a plain file can take its name.
    ASSERT_TRUE(QDir(QDir(package()).filePath(QStringLiteral("QuickLook"))).removeRecursively());
    documenttest::writeBytes(QDir(package()).filePath(QStringLiteral("QuickLook")), "not a folder");
    document->saveQuickLookThumbnailAndPreviewToProjectURL(QUrl::fromLocalFile(package()));
    EXPECT_EQ(
        documenttest::readBytes(QDir(package()).filePath(QStringLiteral("QuickLook"))), QByteArray("not a folder"));
}

TEST(QuickLookTemplateTest, PlaceholdersAreFilledInOnePass)
{
    // The title's value is itself a placeholder. Filling one placeholder after the other would
    // turn it into "L"; in a single pass it stays as text in both title places. The lone per cent
    // sign is kept too.
    EXPECT_EQ(PLMQuickLookWriter::filledPreviewTemplate(QStringLiteral("<t>{{title}}</t>{{list}} 50% {{title}}"),
                  QStringLiteral("{{list}}"), QStringLiteral("L")),
        QStringLiteral("<t>{{list}}</t>L 50% {{list}}"));
}
