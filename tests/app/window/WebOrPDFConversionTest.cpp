// Web page and PDF research items turned into text items from the project window: the command validated
// for the selection, a mixed selection only beeping, a LibreOffice-made PDF and a web archive becoming
// content.rtf with their text, the web item's original address kept as a bookmark, a linked PDF's outside
// file left alone and an unreadable PDF keeping its item behind a "File Error".

#include "WindowTestSupport.h"

#include "app/shell/PLMMainMenu.h"
#include "framework/conversion/JXWebArchiveWriter.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/io/RtfReader.h"
#include "support/ExternalTool.h"
#include "support/PictureBytes.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// A missing file and an empty one both come back as an empty array, so the PDF made in the first
// test is asserted non-empty before it serves as a reference.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Alerts and beeps are recorded rather than shown or sounded, so a conversion that asks questions
// runs through without anyone at the screen. The tests read the recorded titles, texts and beep
// count to tell what was asked, and in which order.
class WebOrPDFConversionTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        // The presenter and the beep handler capture this fixture, so both must be put back before
        // it is destroyed.
        previousPresenter = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alertTitles << alert.messageText;
            alertTexts << alert.informativeText;
            // Queued answers are used up in order, and an empty queue presses the first button.
            // With {first, second} queued, the first alert is agreed to, the second declined, and
            // a third gets the first button again.
            return platform::Alert::Response {
                answers.isEmpty() ? platform::AlertFirstButtonReturn : answers.takeFirst(), false};
        });
        previousBeep = platform::setBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        // The handlers go back before the base class tears down, so nothing raised during that
        // work reaches this fixture's lists.
        platform::Alert::setPresenter(previousPresenter);
        platform::setBeepHandler(previousBeep);
        ProjectWindowTest::TearDown();
    }

    // Files a new leaf under Research and puts its content file on disk, either as real bytes or,
    // when linkTarget is given, as a link to that file; content is ignored in that case. The open
    // binder view isn't told, so tests that select the item reload the binder first.
    PLMBinderDocumentPointer addResearch(PLMMainDocument& project, qint64 type, const QString& title,
        const QString& extension, const QByteArray& content, const QString& linkTarget = {})
    {
        auto item = PLMBinderDocument::initLeaf();
        item->setType(type);
        item->setTitle(title);
        item->setPathExtension(extension);
        project.binderDocumentForUniqueID(uuids.value(QStringLiteral("Research")))->addChild(item);
        // The path is asked for only once the item has its type, extension and parent. Its folder
        // may not exist yet, hence the mkpath.
        const QString path = project.filePathForBinderDocument_resolvingAliases(item, false);
        QDir().mkpath(QFileInfo(path).path());
        if (!linkTarget.isEmpty())
            EXPECT_TRUE(QFile::link(linkTarget, path));
        else if (QFile file(path); file.open(QIODevice::WriteOnly))
            file.write(content);
        // Registered under its title like the other items, so each title must be used once per
        // test: a second insert would replace the first id.
        uuids.insert(title, item->uniqueID());
        return item;
    }

    // The main menu's item, validated along the responder chain as the menu does before it opens.
    platform::MenuItem& menuItem()
    {
        // Built on first use and kept in the fixture, because the returned reference points into
        // this menu.
        if (!menu)
            menu = std::make_unique<PLMMainMenu>();
        platform::MenuItem* found = menu->itemWithAction(platform::CommandId {u"convertWebOrPDFDocumentToText"});
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // Validated afresh on each call, so the result follows the selection at that moment.
    bool commandEnabled() { return menuItem().validate(); }
    // Performs the action without validating first; tests that expect a conversion check
    // commandEnabled() or the selection beforehand.
    void convert() { menuItem().performAction(); }
    // Reads the text back from the file on disk rather than from the document's memory, so it also
    // shows that the conversion was written out. A file that is missing or can't be read as RTF
    // gives an empty string.
    QString contentText(const PLMBinderDocumentPointer& item) const
    {
        const QString path = document->filePathForBinderDocument_resolvingAliases(item, false);
        const auto text = platform::RtfReader::read(fileBytes(path));
        return text ? text->string() : QString();
    }

    std::unique_ptr<PLMMainMenu> menu;
    platform::Alert::Presenter previousPresenter;
    std::function<void()> previousBeep;
    // Titles and texts are appended together, so the same index means the same alert as long as
    // both lists are cleared together.
    QStringList alertTitles;
    QStringList alertTexts;
    // Button codes for the coming alerts, the next one at the front.
    QList<qint64> answers;
    int beeps = 0;
};

TEST_F(WebOrPDFConversionTest, SelectedWebAndPDFItemsBecomeTextItems)
{
    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("pdftotext");
    QTemporaryDir outside;
    // Paper.txt is turned into Paper.pdf in the same outside folder, which gives the test a real
    // PDF with a known text layer.
    const QString source = QDir(outside.path()).filePath(QStringLiteral("Paper.txt"));
    if (QFile file(source); file.open(QIODevice::WriteOnly))
        file.write("Quantum gravity and the early universe.\n");
    const testtools::ToolResult made = testtools::convertWithLibreOffice(source, QStringLiteral("pdf"), outside.path());
    ASSERT_EQ(made.exitCode, 0) << made.standardError.toStdString();
    const QString pdfPath = QDir(outside.path()).filePath(QStringLiteral("Paper.pdf"));
    const QByteArray pdf = fileBytes(pdfPath);
    ASSERT_FALSE(pdf.isEmpty());
    // The reference text comes from pdftotext itself, with "-" sending it to standard output. Both
    // sides are simplified, since line breaks and the form feed that ends a page would otherwise
    // make equal texts differ.
    const QString extracted = QString::fromUtf8(
        testtools::runTool(QStringLiteral("pdftotext"), {pdfPath, QStringLiteral("-")}).standardOutput)
                                  .simplified();

    // The linked item gets its own copy as a target, so a change to that file can be told apart by
    // comparing it with the bytes in pdf.
    QString linkedPath = QDir(outside.path()).filePath(QStringLiteral("Linked.pdf"));
    QFile::copy(pdfPath, linkedPath);
    openWindow();
    {
        PLMMainDocument& project = *document;
        addResearch(project, PLMBinderDocument::PDFType, QStringLiteral("Paper"), QStringLiteral("pdf"), pdf);
        const auto page = addResearch(project, PLMBinderDocument::WebArchiveType, QStringLiteral("Page"),
            QStringLiteral("webarchive"),
            JXWebArchiveWriter::webArchiveWithHTML(
                "<html><body><p>Rain over the harbour.</p></body></html>", QStringLiteral("https://example.org/rain")));
        // The address is set on the item as well as in the archive; after conversion it is
        // expected as the item's single bookmark.
        page->mutableMediaSettings().insert(QStringLiteral("OriginalURL"), QStringLiteral("https://example.org/rain"));
        addResearch(
            project, PLMBinderDocument::PDFType, QStringLiteral("Linked"), QStringLiteral("pdf"), {}, linkedPath);
        addResearch(project, PLMBinderDocument::PDFType, QStringLiteral("Broken"), QStringLiteral("pdf"), "not a pdf");
    }
    // The items were added to the project behind the view's back, so the binder must reload and
    // Research must be open before their rows can be selected.
    controller->binder()->reloadData();
    controller->binder()->expandItem(item(QStringLiteral("Research")));
    QApplication::processEvents();

    // A text item in the selection: disabled, and sent anyway it only beeps.
    binder().setFocus();
    selectInBinder({QStringLiteral("Paper"), QStringLiteral("s1")});
    QApplication::processEvents();
    // Without both rows selected, the disabled command below would prove nothing about a mixed
    // selection.
    ASSERT_EQ(controller->currentSelection().size(), 2) << selectedInBinder().join(u',').toStdString();
    EXPECT_FALSE(commandEnabled());
    // Sent anyway (by a shortcut of the author's): only the beep.
    document->runCommand(platform::CommandId {u"convertWebOrPDFDocumentToText"}, nullptr);
    // The refusal comes before any question: one beep, no alert.
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(alertTitles.isEmpty());
    // Paper could be converted alone, but one unsuitable item in the selection holds back all of
    // it.
    EXPECT_EQ(item(QStringLiteral("Paper"))->type(), PLMBinderDocument::PDFType);

    selectInBinder({QStringLiteral("Paper")});
    QApplication::processEvents();
    EXPECT_TRUE(commandEnabled());
    selectInBinder(
        {QStringLiteral("Paper"), QStringLiteral("Page"), QStringLiteral("Linked"), QStringLiteral("Broken")});
    QApplication::processEvents();
    ASSERT_EQ(controller->currentSelection().size(), 4) << selectedInBinder().join(u',').toStdString();
    ASSERT_TRUE(commandEnabled());
    convert();
    // No answers are queued, so each alert gets its first button. One question about outside files
    // comes from Linked and one error from Broken, and that error doesn't keep the other three
    // from being converted.
    EXPECT_EQ(alertTitles,
        QStringList({QStringLiteral("Action cannot be undone"), QStringLiteral("Read files from outside the project?"),
            QStringLiteral("File Error")}));

    const PLMBinderDocumentPointer paper = item(QStringLiteral("Paper"));
    EXPECT_EQ(paper->type(), PLMBinderDocument::TextType);
    const QString folderPath = QFileInfo(document->filePathForBinderDocument_resolvingAliases(paper, false)).path();
    // The folder holds the new text only, so the old PDF content must be gone.
    EXPECT_EQ(QDir(folderPath).entryList(QDir::Files), QStringList({QStringLiteral("content.rtf")}));
    EXPECT_EQ(contentText(paper).simplified(), extracted);
    // A PDF item brings no address along, so it gains no bookmark, unlike the web page below.
    EXPECT_TRUE(paper->bookmarks().isEmpty());

    const PLMBinderDocumentPointer page = item(QStringLiteral("Page"));
    EXPECT_EQ(page->type(), PLMBinderDocument::TextType);
    EXPECT_TRUE(contentText(page).contains(QStringLiteral("Rain over the harbour.")))
        << contentText(page).toStdString();
    ASSERT_EQ(page->bookmarks().size(), 1);
    EXPECT_EQ(page->bookmarks().first().toMap().value(QStringLiteral("Title")), QStringLiteral("Original URL"));
    EXPECT_EQ(page->bookmarks().first().toMap().value(QStringLiteral("URLString")),
        QStringLiteral("https://example.org/rain"));

    const PLMBinderDocumentPointer linked = item(QStringLiteral("Linked"));
    EXPECT_EQ(linked->type(), PLMBinderDocument::TextType);
    // Replacing the item's content may remove the link but must not follow it to the target.
    EXPECT_EQ(fileBytes(linkedPath), pdf) << "the outside file stays";
    EXPECT_EQ(contentText(linked).simplified(), extracted);
    const QString linkedFolder = QFileInfo(document->filePathForBinderDocument_resolvingAliases(linked, false)).path();
    // QDir::System is added because Qt lists links with a missing target only with that filter; a
    // leftover link would show up either way.
    EXPECT_EQ(QDir(linkedFolder).entryList(QDir::Files | QDir::System), QStringList({QStringLiteral("content.rtf")}));

    const PLMBinderDocumentPointer broken = item(QStringLiteral("Broken"));
    EXPECT_EQ(broken->type(), PLMBinderDocument::PDFType);
    // The unreadable item keeps its exact bytes as well as its type.
    EXPECT_EQ(fileBytes(document->filePathForBinderDocument_resolvingAliases(broken, false)), QByteArray("not a pdf"));
}

// A received project's web page items may name pictures anywhere on this machine: converted to text, they
// take pictures only from what the archive carries or from inside the page's own folder; a canary picture
// outside never reaches the project, and its place shows a mark.
TEST_F(WebOrPDFConversionTest, ConvertedPagesTakeNoPictureFromOutside)
{
    // The marker follows a complete PNG in the outside file. The picture can therefore still be
    // decoded, and a copy of its bytes anywhere in the project gives itself away.
    const QByteArray canary = "CANARY-0220-WEB";
    const QByteArray png = testpictures::png(QSize(3, 3), Qt::green);
    QTemporaryDir outside;
    const QString canaryPath = QDir(outside.path()).filePath(QStringLiteral("canary.png"));
    if (QFile file(canaryPath); file.open(QIODevice::WriteOnly))
        file.write(png + canary);
    const QString canaryURL = QUrl::fromLocalFile(canaryPath).toString();
    // The archive claims an address in the outside folder, so that a relative picture would land there.
    const QString claimed = QUrl::fromLocalFile(QDir(outside.path()).filePath(QStringLiteral("page.html"))).toString();
    // Three pictures, three cases: "canary.png" resolves against the claimed address to the
    // outside file, %1 names that file outright, and "own.png" resolves to the address of the one
    // subresource. No own.png exists on disk, so it can only come from the archive.
    const QVariantMap archive {
        {QStringLiteral("WebMainResource"),
            QVariantMap {{QStringLiteral("WebResourceData"),
                             QStringLiteral("<html><body><p>Harbour <img src=\"canary.png\"> <img src=\"%1\"> "
                                            "<img src=\"own.png\"></p></body></html>")
                                 .arg(canaryURL)
                                 .toUtf8()},
                {QStringLiteral("WebResourceMIMEType"), QStringLiteral("text/html")},
                {QStringLiteral("WebResourceTextEncodingName"), QStringLiteral("UTF-8")},
                {QStringLiteral("WebResourceURL"), claimed}}},
        {QStringLiteral("WebSubresources"),
            QVariantList {QVariantMap {{QStringLiteral("WebResourceData"), png},
                {QStringLiteral("WebResourceMIMEType"), QStringLiteral("image/png")},
                {QStringLiteral("WebResourceURL"),
                    QUrl::fromLocalFile(QDir(outside.path()).filePath(QStringLiteral("own.png"))).toString()}}}}};
    openWindow();
    addResearch(*document, PLMBinderDocument::WebArchiveType, QStringLiteral("Archive"), QStringLiteral("webarchive"),
        platform::writeBinaryPropertyList(archive));
    // A saved page in the package whose pictures climb out of its folder or name the outside file.
    const auto saved = addResearch(
        *document, PLMBinderDocument::WebArchiveType, QStringLiteral("Saved"), QStringLiteral("html"), {});
    // The item is created with an empty file first, because the page's relative picture path can
    // be worked out only once the page's own place is known.
    const QString savedPath = document->filePathForBinderDocument_resolvingAliases(saved, false);
    if (QFile file(savedPath); file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral("<html><body><p>Quay <img src=\"%1\"> <img src=\"%2\"></p></body></html>")
                       .arg(QFileInfo(savedPath).dir().relativeFilePath(canaryPath), canaryURL)
                       .toUtf8());

    for (const QString& title : {QStringLiteral("Archive"), QStringLiteral("Saved")}) {
        SCOPED_TRACE(title.toStdString());
        // A picture that is left out doesn't fail the conversion; the page still becomes text.
        ASSERT_TRUE(document->convertWebBinderDocumentToTextBinderDocument(item(title)));
        const PLMBinderDocumentPointer converted = item(title);
        EXPECT_EQ(converted->type(), PLMBinderDocument::TextType);
        const QString folderPath
            = QFileInfo(document->filePathForBinderDocument_resolvingAliases(converted, false)).path();
        // Each file in the item's folder is searched, since a picture could also be stored beside
        // content.rtf.
        for (const QString& name : QDir(folderPath).entryList(QDir::Files)) {
            const QByteArray bytes = fileBytes(QDir(folderPath).filePath(name));
            // RTF usually holds picture data as hexadecimal digits, so the marker is looked for in
            // that form too: "CAN" would appear there as 43414e.
            EXPECT_FALSE(bytes.contains(canary) || bytes.contains(canary.toHex())) << name.toStdString();
        }
        // The mark gives only the file name, even where the page wrote a longer path or a file
        // URL.
        EXPECT_TRUE(contentText(converted).contains(QStringLiteral("[Picture left out: canary.png]")))
            << contentText(converted).toStdString();
    }
    // The archive's own picture is taken in.
    const auto archived = document->mainTextStorageForBinderDocument(item(QStringLiteral("Archive")));
    ASSERT_TRUE(archived);
    // U+FFFC stands in the text for an embedded object. Exactly one is expected, for own.png; the
    // two canary pictures appear as plain text marks.
    EXPECT_EQ(archived->string().count(QChar(0xFFFC)), 1) << archived->string().toStdString();
    EXPECT_EQ(fileBytes(canaryPath), png + canary);
}

// A received project's web page and PDF items whose content files are links to files outside it: converted,
// or shown, they read those files only after a question that names them; declined, nothing of them is read
// and the items stay as they were, without a second question.
TEST_F(WebOrPDFConversionTest, LinkedItemsReadOutsideFilesOnlyAfterTheWritersYes)
{
    REQUIRE_TOOL("soffice");
    QTemporaryDir outside;
    const QByteArray canary = "CANARY-LINKED-PAGE";
    const QString page = QDir(outside.path()).filePath(QStringLiteral("secret.html"));
    if (QFile file(page); file.open(QIODevice::WriteOnly))
        file.write("<html><body><p>" + canary + "</p></body></html>");
    const QString source = QDir(outside.path()).filePath(QStringLiteral("Secret.txt"));
    if (QFile file(source); file.open(QIODevice::WriteOnly))
        file.write(canary + "\n");
    ASSERT_EQ(testtools::convertWithLibreOffice(source, QStringLiteral("pdf"), outside.path()).exitCode, 0);
    const QString pdf = QDir(outside.path()).filePath(QStringLiteral("Secret.pdf"));
    openWindow();
    addResearch(*document, PLMBinderDocument::WebArchiveType, QStringLiteral("Page"), QStringLiteral("html"), {}, page);
    addResearch(*document, PLMBinderDocument::PDFType, QStringLiteral("Paper"), QStringLiteral("pdf"), {}, pdf);
    controller->binder()->reloadData();
    controller->binder()->expandItem(item(QStringLiteral("Research")));
    QApplication::processEvents();
    // Canonical paths are compared because the temporary folder may itself be reached through a
    // link, and the document reports the resolved target.
    const QStringList targets {QFileInfo(page).canonicalFilePath(), QFileInfo(pdf).canonicalFilePath()};
    EXPECT_EQ(document->outsideTargetOfContentOfBinderDocument(item(QStringLiteral("Page"))), targets.at(0));

    // Declined: one question names both files; nothing is converted and nothing failed.
    selectInBinder({QStringLiteral("Page"), QStringLiteral("Paper")});
    QApplication::processEvents();
    ASSERT_EQ(controller->currentSelection().size(), 2);
    // Both lists are emptied together, so that index 1 below is the text of the second alert.
    alertTitles.clear();
    alertTexts.clear();
    // The first answer agrees to the conversion as such, the second declines reading the outside
    // files.
    answers = {platform::AlertFirstButtonReturn, platform::AlertSecondButtonReturn};
    convert();
    // The exact list also rules out a "File Error": a declined item counts as left alone, not as
    // failed.
    ASSERT_EQ(alertTitles,
        QStringList(
            {QStringLiteral("Action cannot be undone"), QStringLiteral("Read files from outside the project?")}));
    for (const QString& target : targets)
        EXPECT_TRUE(alertTexts.at(1).contains(target)) << alertTexts.at(1).toStdString();
    EXPECT_EQ(item(QStringLiteral("Page"))->type(), PLMBinderDocument::WebArchiveType);
    EXPECT_EQ(item(QStringLiteral("Paper"))->type(), PLMBinderDocument::PDFType);
    // The content file is still the link, not a copy made while asking.
    EXPECT_TRUE(QFileInfo(document->filePathForBinderDocument_resolvingAliases(item(QStringLiteral("Page")), false))
                    .isSymLink());
    // The answer holds: the editor shows no page, and asks nothing.
    alertTitles.clear();
    binder().setFocus();
    selectInBinder({QStringLiteral("Page")});
    QApplication::processEvents();
    EXPECT_TRUE(alertTitles.isEmpty()) << alertTitles.join(u',').toStdString();
    const QString shown = QStringLiteral("This item's file is a link to \"%1\", outside the project, and is not shown.")
                              .arg(targets.at(0));
    // The label may appear only after further events, so the window is searched anew until one
    // carries the exact text.
    EXPECT_TRUE(waitUntil([&] {
        const QList<QLabel*> labels = controller->window()->findChildren<QLabel*>();
        return std::any_of(labels.cbegin(), labels.cend(), [&](const QLabel* label) { return label->text() == shown; });
    }));
    EXPECT_TRUE(alertTitles.isEmpty()) << alertTitles.join(u',').toStdString();
    // Both calls rely on the earlier refusal: they return false and raise no alert.
    EXPECT_FALSE(document->mayReadOutsideContentOfBinderDocument(item(QStringLiteral("Page"))));
    EXPECT_FALSE(document->convertWebBinderDocumentToTextBinderDocument(item(QStringLiteral("Page"))));
    EXPECT_TRUE(alertTitles.isEmpty());
    const QString folder
        = QFileInfo(document->filePathForBinderDocument_resolvingAliases(item(QStringLiteral("Page")), false)).path();
    // Links are skipped, because reading Page's own link would open secret.html and find the
    // marker there although nothing had been copied.
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
        if (!file.isSymLink())
            EXPECT_FALSE(fileBytes(file.filePath()).contains(canary)) << file.fileName().toStdString();
}

// Agreed, the linked files are read into the items' own text, and the outside files stay as they were.
TEST_F(WebOrPDFConversionTest, AgreedLinkedItemsAreReadIntoTheProject)
{
    QTemporaryDir outside;
    const QString page = QDir(outside.path()).filePath(QStringLiteral("open.html"));
    if (QFile file(page); file.open(QIODevice::WriteOnly))
        file.write("<html><body><p>Lanterns on the pier.</p></body></html>");
    openWindow();
    addResearch(*document, PLMBinderDocument::WebArchiveType, QStringLiteral("Page"), QStringLiteral("html"), {}, page);
    alertTitles.clear();
    // Called on the document directly, the conversion doesn't ask whether to go on with an action
    // that can't be undone, so only the outside question is recorded. With no answer queued, the
    // first button agrees to it.
    ASSERT_TRUE(document->convertWebBinderDocumentToTextBinderDocument(item(QStringLiteral("Page"))));
    EXPECT_EQ(alertTitles, QStringList {QStringLiteral("Read files from outside the project?")});
    EXPECT_TRUE(alertTexts.last().contains(QFileInfo(page).canonicalFilePath()));
    EXPECT_TRUE(contentText(item(QStringLiteral("Page"))).contains(QStringLiteral("Lanterns on the pier.")));
    EXPECT_EQ(fileBytes(page), QByteArray("<html><body><p>Lanterns on the pier.</p></body></html>"));
}
