// Items copied to the clipboard: titles and index-card rich text, UUID lists, an image's picture, link lists,
// the outside link of one item and the joined text of the selected texts. Other programs read what is written.

#include "WindowTestSupport.h"

#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMGroupViewController.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/io/RtfReader.h"
#include "support/ExternalTool.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QUrlQuery>

// Drives the window's item commands on a real project and checks what they produce, either on the
// system clipboard or as mime data and joined text returned straight to the test. Each test calls
// openWindow() before it runs a command, since the commands are reached through the controller,
// and the helpers here work on the folder, document and uuids of the fixture. Results are first
// compared inside the process. Three tests then pass the written data or link to an external
// program, so that a mistake shared by the program's own writer and reader would still show.
class ItemCopyingTest : public ProjectWindowTest {
protected:
    // Returns a value, so it can only use EXPECT: a fatal ASSERT needs a void function. The QFile
    // closes on return, which flushes the bytes before an external tool opens the path.
    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    void setSynopsis(const QString& name, const QString& synopsis)
    {
        document->setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(uuids.value(name), synopsis);
    }
    // The mime data belongs to the clipboard and may become invalid once its contents change, so
    // fetch it again after each copy instead of keeping the pointer.
    const QMimeData* clipboard() const { return QGuiApplication::clipboard()->mimeData(); }
};

TEST_F(ItemCopyingTest, IndexCardsCopyAsUnderlinedTitlesWithTheirSynopsesThatOtherProgramsRead)
{
    openWindow();
    setSynopsis(QStringLiteral("s1"), QStringLiteral("The storm breaks."));
    setSynopsis(QStringLiteral("s3"), QStringLiteral("Morning after."));
    // The cards are selected on the focused editor's corkboard and copied from there.
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    pane->setBinderDocuments({item("s1"), item("s2"), item("s3"), item("s4")});
    // The view mode is switched before the corkboard is asked for, and the corkboard gets the
    // focus before its rows are selected.
    pane->setEditorViewMode(2);
    PLMGroupViewController* corkboard = pane->corkboardController();
    ASSERT_TRUE(corkboard && corkboard->view());
    corkboard->view()->setFocus(Qt::OtherFocusReason);
    // Three of the four cards, so a copy that took the whole corkboard would show up as an extra
    // "s4".
    corkboard->selectRows({0, 1, 2});
    // The style follows the focus. Checking it first makes a wrong style fail here and not as a
    // puzzling difference in the text below.
    ASSERT_EQ(controller->itemCommands().copyStyleOfFirstResponder(), PLMWindowItemCommands::ItemCopyStyle::IndexCards);
    controller->itemCommands().copy();
    const QMimeData* data = clipboard();
    ASSERT_TRUE(data->hasFormat(PLMPasteboardTypeRTF));
    // Unreadable data becomes an empty list, which fails the comparison without dereferencing an
    // empty optional.
    EXPECT_EQ(platform::readPropertyList(data->data(PLMPasteboardTypeBinderUUID)).value_or(QVariant()).toStringList(),
        (QStringList {uuids.value("s1"), uuids.value("s2"), uuids.value("s3")}));

    // Cards are separated by a blank line. "s2" has no synopsis, so its title is followed directly
    // by that blank line, with no empty synopsis line of its own.
    const QString expected = QStringLiteral("s1\nThe storm breaks.\n\ns2\n\ns3\nMorning after.");
    EXPECT_EQ(data->text(), expected);
    const std::optional<platform::AttributedString> rich = platform::RtfReader::read(data->data(PLMPasteboardTypeRTF));
    ASSERT_TRUE(rich);
    // Trimmed because a paragraph end after the last card is no difference in content.
    EXPECT_EQ(rich->string().trimmed(), expected);
    // Offsets of the three titles in the expected text: "s1" and its break take 0 to 2, the 17
    // characters of the synopsis 3 to 19, two breaks 20 and 21, so "s2" starts at 22 and, after
    // two more breaks, "s3" at 26.
    for (const qsizetype title : {0, 22, 26}) {
        SCOPED_TRACE(title);
        EXPECT_EQ(
            rich->attribute(platform::UnderlineStyleAttributeName, title).toInt(), platform::UnderlineStyle::Single);
    }
    // Offset 3 is the first letter of the synopsis, just past the title's line break: the
    // underline must not run on. A missing attribute also reads as 0.
    EXPECT_EQ(rich->attribute(platform::UnderlineStyleAttributeName, 3).toInt(), 0);

    // LibreOffice reads the same text from the RTF.
    REQUIRE_TOOL("soffice");
    const QString rtf = writeFile(QStringLiteral("cards.rtf"), data->data(PLMPasteboardTypeRTF));
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("out"))));
    const testtools::ToolResult converted
        = testtools::convertWithLibreOffice(rtf, QStringLiteral("txt"), folder.filePath(QStringLiteral("out")));
    ASSERT_EQ(converted.exitCode, 0) << converted.standardError.toStdString();
    QFile text(folder.filePath(QStringLiteral("out/cards.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    QString read = QString::fromUtf8(text.readAll());
    // A byte order mark and CRLF line ends come from the text export, not from the cards, so they
    // are removed before comparing.
    read.remove(QChar(0xFEFF)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(read.trimmed(), expected);
}

TEST_F(ItemCopyingTest, CopiedItemsCarryTheirUUIDsAndAnImageItsPictureInLZW)
{
    openWindow();
    // The photo's file.
    const PLMBinderDocumentPointer photo
        = controller->binderController()->firstBinderDocumentWithTitle(QStringLiteral("Photo"));
    ASSERT_TRUE(photo);
    photo->setPathExtension(QStringLiteral("png"));
    // QImage::save creates no folders, so the photo's container has to exist first.
    QDir().mkpath(document->documentContainerPathForBinderDocument(photo));
    // Width and height differ so that swapped dimensions would be noticed in the geometry checked
    // at the end.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(document->filePathForBinderDocument(photo), "PNG"));

    const auto titles = controller->itemCommands().mimeDataForCopiedDocuments_style(
        {item("s2"), item("Part")}, PLMWindowItemCommands::ItemCopyStyle::TitlesOnly);
    EXPECT_EQ(titles->text(), QStringLiteral("s2\nPart"));
    EXPECT_FALSE(titles->hasFormat(PLMPasteboardTypeTIFF));
    EXPECT_FALSE(titles->hasFormat(PLMPasteboardTypeRTF));
    const auto picture = controller->itemCommands().mimeDataForCopiedDocuments_style(
        {photo}, PLMWindowItemCommands::ItemCopyStyle::TitlesOnly);
    EXPECT_EQ(picture->text(), QStringLiteral("Photo"));
    ASSERT_TRUE(picture->hasFormat(PLMPasteboardTypeTIFF));

    REQUIRE_TOOL("python3");
    const QString list = writeFile(QStringLiteral("uuids.plist"), titles->data(PLMPasteboardTypeBinderUUID));
    // The script prints only if the data loads as a property list of strings. Otherwise the output
    // is empty and the comparison fails.
    const testtools::ToolResult read = testtools::runTool(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import plistlib,sys; print('|'.join(plistlib.load(open(sys.argv[1],'rb'))))"), list});
    EXPECT_EQ(QString::fromUtf8(read.standardOutput).trimmed(), uuids.value("s2") + u'|' + uuids.value("Part"));

    REQUIRE_TOOL("identify");
    const QString tiff = writeFile(QStringLiteral("photo.tiff"), picture->data(PLMPasteboardTypeTIFF));
    const testtools::ToolResult identified
        = testtools::runTool(QStringLiteral("identify"), {QStringLiteral("-verbose"), tiff});
    EXPECT_TRUE(identified.standardOutput.contains("Compression: LZW")) << identified.standardOutput.toStdString();
    EXPECT_TRUE(identified.standardOutput.contains("Geometry: 40x30"));
}

TEST_F(ItemCopyingTest, LinkListsTakeTitledItemsOrBeepAndLeaveTheClipboard)
{
    openWindow();
    int beeps = 0;
    // The handler counts through a reference to the local, so the previous handler goes back
    // before the test ends.
    const auto previous = platform::setBeepHandler([&beeps] { ++beeps; });
    item("a")->setTitle(QString());
    item("b")->setTitle(QString());
    binder().setFocus(Qt::OtherFocusReason);
    selectInBinder({QStringLiteral("a"), QStringLiteral("s1"), QStringLiteral("b")});

    controller->itemCommands().copyTitledDocumentsAsStructuredPlumenerLinksList();
    // The two untitled items are left out entirely, without even an empty line.
    EXPECT_EQ(clipboard()->text(), QStringLiteral("s1\n"));
    controller->itemCommands().copyAsPlumenerLinksToC();
    // In the binder's order: "s1" (in Chapter) comes before "a" and "b" (in Part).
    EXPECT_EQ(clipboard()->text(), QStringLiteral("s1\n\n"));
    const std::optional<QVariant> list = platform::readPropertyList(clipboard()->data(PLMWindowItemCommands::LinksToC));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->toStringList(), (QStringList {uuids.value("s1"), uuids.value("a"), uuids.value("b")}));

    // Replaces everything on the clipboard, including the link list of the previous copy, so the
    // format check below can only find what the next command wrote.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    selectInBinder({QStringLiteral("a"), QStringLiteral("b")});
    controller->itemCommands().copyTitledDocumentsAsPlumenerLinksToC();
    // Counted from the start of the test, so this also shows that the two earlier copies made no
    // beep.
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(clipboard()->text(), QStringLiteral("kept"));
    EXPECT_FALSE(clipboard()->hasFormat(PLMWindowItemCommands::LinksToC));
    platform::setBeepHandler(previous);
}

TEST_F(ItemCopyingTest, OutsideLinkOfAProjectPathWithSpacesParsesBack)
{
    // The project lives in a folder whose name holds spaces and a percent sign.
    const QString spaced = folder.filePath(QStringLiteral("My Drafts 100%/The Novel.plum"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(spaced).absolutePath()));
    // Moved before the window opens, with packagePath following. The parent folder is made first
    // because a rename does not create it.
    ASSERT_TRUE(QDir().rename(packagePath, spaced));
    packagePath = spaced;
    openWindow();
    binder().setFocus(Qt::OtherFocusReason);
    selectInBinder({QStringLiteral("s2")});
    controller->itemCommands().copyDocumentLinkFromBinder();
    const QString link = clipboard()->text();
    EXPECT_TRUE(link.startsWith(QStringLiteral("x-plumener-item://")));
    // A raw space would end the link early in many programs, and a raw percent sign would read as
    // the start of an escape.
    EXPECT_FALSE(link.contains(u' '));
    EXPECT_EQ(clipboard()->urls(), QList<QUrl> {QUrl(link)});
    // The program's own handler of such links finds the project.
    EXPECT_EQ(QUrl(link).path(QUrl::FullyDecoded), document->projectPath());

    REQUIRE_TOOL("python3");
    // Host and path are printed together, so a part of the path that slipped into the host would
    // not go unnoticed.
    const testtools::ToolResult parsed = testtools::runTool(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import sys, urllib.parse as p; u = p.urlsplit(sys.argv[1]); "
                           "print(p.unquote(u.netloc + u.path)); print(p.parse_qs(u.query)['id'][0])"),
            link});
    const QStringList lines = QString::fromUtf8(parsed.standardOutput).trimmed().split(u'\n');
    // A script that fails before printing still yields one empty line after the split, so the
    // count of two catches it and the error output is shown.
    ASSERT_EQ(lines.size(), 2) << parsed.standardError.toStdString();
    EXPECT_EQ(lines.at(0), document->projectPath());
    EXPECT_EQ(lines.at(1), uuids.value("s2"));

    // Two items: no link, a beep.
    int beeps = 0;
    const auto previous = platform::setBeepHandler([&beeps] { ++beeps; });
    selectInBinder({QStringLiteral("s2"), QStringLiteral("s3")});
    controller->itemCommands().copyDocumentLinkFromBinder();
    EXPECT_EQ(beeps, 1);
    platform::setBeepHandler(previous);
}

TEST_F(ItemCopyingTest, JoinedTextPutsOneSeparatorBetweenTextsAndSkipsEmptyOnes)
{
    openWindow();
    setDefault(QStringLiteral("PLMMergedDocumentSeparatorBreaks"), 0);
    setDefault(QStringLiteral("PLMMergedDocumentCustomSeparator"), QStringLiteral("* * *"));
    // "a" has no text, "Part" is a folder without text.
    const PLMBinderDocumentList items {item("s1"), item("a"), item("Part"), item("s2")};
    // Four items but only two with text, hence a single separator and not three. With the setting
    // at 0 the custom separator stands on a line of its own.
    EXPECT_EQ(controller->itemCommands().joinedTextOfBinderDocuments(items).string(),
        QStringLiteral("Scene 1.\n* * *\nScene 2."));
    // The custom separator is still set but no longer used: 1 gives one line break, and 2 below
    // gives a blank line.
    setDefault(QStringLiteral("PLMMergedDocumentSeparatorBreaks"), 1);
    EXPECT_EQ(
        controller->itemCommands().joinedTextOfBinderDocuments(items).string(), QStringLiteral("Scene 1.\nScene 2."));
    setDefault(QStringLiteral("PLMMergedDocumentSeparatorBreaks"), 2);
    EXPECT_EQ(
        controller->itemCommands().joinedTextOfBinderDocuments(items).string(), QStringLiteral("Scene 1.\n\nScene 2."));

    binder().setFocus(Qt::OtherFocusReason);
    selectInBinder({QStringLiteral("s1"), QStringLiteral("a"), QStringLiteral("s2")});
    // The setting is still 2 from above, so the copied text has the blank line, and the plain and
    // rich forms must agree on it.
    controller->itemCommands().copyTextOfSelectedDocuments();
    EXPECT_EQ(clipboard()->text(), QStringLiteral("Scene 1.\n\nScene 2."));
    const std::optional<platform::AttributedString> rich = platform::TextView::richTextFromPasteboard(*clipboard());
    ASSERT_TRUE(rich);
    EXPECT_EQ(rich->string(), QStringLiteral("Scene 1.\n\nScene 2."));
}
