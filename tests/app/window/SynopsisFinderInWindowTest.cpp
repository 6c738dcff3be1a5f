// The Synopsis Finder of a project window: searches over titles and synopses, the results' summaries, the card
// that edits the item's own synopsis, Escape, picture drops, and a copied item link read back from the X
// clipboard.
#include "WindowTestSupport.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/ports/PLMSynopsisFinderWindowPort.h"
#include "app/search/PLMFindSynopsisPanelController.h"
#include "app/shell/PLMAppDelegate.h"
#include "framework/conversion/JXFormattedTextPasteboard.h"
#include "framework/foundation/desktop/JXURLValidityChecking.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/DragOperation.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextStorage.h"
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QStackedWidget>
#include <QUrl>

namespace synopsisfindertest {

// A 4 by 4 picture of one colour, so reading a single pixel back from a stored file tells which
// picture was stored.
QByteArray pngData(const QColor& colour)
{
    return testpictures::png(QSize(4, 4), colour, QImage::Format_ARGB32);
}

// The text is one attachment character carrying a PNG file, which is a clipping of exactly one
// image. Passing more text in after makes it a mixed clipping, which the finder must refuse.
platform::MutableAttributedString imageText(const QString& after = {})
{
    platform::MutableAttributedString text(QString(platform::AttachmentCharacter),
        {{platform::AttachmentAttributeName,
            platform::identityValue(platform::TextAttachment::make(
                platform::FileWrapper::regularFile(pngData(Qt::blue), QStringLiteral("photo.png"))))}});
    if (!after.isEmpty())
        text.append(platform::AttributedString(after));
    return text;
}

} // namespace synopsisfindertest

using namespace synopsisfindertest;

class SynopsisFinderInWindowTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        touchedDefaults << PLMSynopsisFinderUsesRegEx << QStringLiteral("SynopsisFinder")
                        << QStringLiteral("PLMSynopsisFinderSplitViewFrames");
        // The regular expression mode outlives a panel because it is kept in the user defaults, so
        // it is removed here and each test starts from the unset value.
        platform::UserDefaults::standard().removeObject(PLMSynopsisFinderUsesRegEx);
        PLMFindSynopsisPanelController::install();
    }
    void TearDown() override
    {
        // Only the link test registers its document with the shared controller, but the removal
        // runs after every test, so it has to cope with a document that was never added. The check
        // covers tests that open no window. It comes before the base teardown, while the document
        // is still at hand.
        if (document)
            platform::DocumentController::shared().removeDocument(document.get());
        ProjectWindowTest::TearDown();
        setSynopsisFinderMaker(nullptr);
    }

    // Opens the window with synopses in scenes 1 to 4 (scene 3 untitled) and the finder shown.
    void openWithSynopses()
    {
        openWindow();
        const QList<std::pair<QString, QString>> synopses {{QStringLiteral("s1"), QStringLiteral("The café opens")},
            {QStringLiteral("s2"), QStringLiteral("A storm\nrolls in")},
            {QStringLiteral("s3"), QStringLiteral("Regulars argue at the cafe")},
            {QStringLiteral("s4"), QStringLiteral("They meet (again)")}};
        item(QStringLiteral("s3"))->setTitle(QString());
        PLMSearchIndexStringsTable strings;
        for (const auto& [name, synopsis] : synopses) {
            // The synopsis goes into the project's own text storage for the card to show, and the
            // same string goes into the table of search strings for the search to find. Both have
            // to agree, since a result found by one is displayed from the other.
            const std::shared_ptr<platform::TextStorage> text
                = document->synopsisTextStorageForBinderDocument(item(name));
            // An ASSERT needs a function that returns void, and on failure it leaves this helper
            // only; the calling test goes on to its next line.
            ASSERT_TRUE(text);
            text->replaceCharacters(platform::Range(0, text->length()), synopsis);
            strings.insert(uuids.value(name), {item(name)->title(), {}, synopsis, {}, {}});
        }
        // The draft folder's title would match too: the roots are never found.
        strings.insert(uuids.value(QStringLiteral("Draft")), {QStringLiteral("Draft café"), {}, {}, {}, {}});
        // The title "Scene five" is given to s5 only in this table and not on the item itself. A
        // search for "Scene f" that finds s5 therefore matched the search strings. Its synopsis
        // stays empty for the test that types into an empty card.
        strings.insert(uuids.value(QStringLiteral("s5")), {QStringLiteral("Scene five"), {}, {}, {}, {}});
        document->setSearchIndexStrings(strings);
        controller->runCommand(platform::CommandId {u"orderFrontSynopsisFinder"}, nullptr);
        // The window hands out the finder by its port type. The cast gives the tests the concrete
        // panel and yields null if another kind of finder was made.
        panel = dynamic_cast<PLMFindSynopsisPanelController*>(controller->synopsisFinder());
        ASSERT_TRUE(panel);
    }
    // Results carry only unique IDs, so they are turned back into the short names the tests use.
    // The order of the results is kept, which lets a test check the order as well.
    QStringList foundNames() const
    {
        QStringList names;
        for (const PLMSynopsisFinderResult& result : panel->currentSearchResults())
            names << uuids.key(result.binderUUID);
        return names;
    }
    // Searches and waits until the first result (or nothing) shows on the card.
    void searchAndShowFirst(const QString& string)
    {
        panel->searchWithString(string);
        // A search by itself selects no row, so the first one is selected here to bring its item
        // to the card. With no results there is no row to select.
        if (!panel->currentSearchResults().isEmpty())
            panel->tableView()->selectRowIndexes(platform::IndexSet {0});
        const QString first
            = panel->currentSearchResults().isEmpty() ? QString() : panel->currentSearchResults().first().binderUUID;
        // The card follows the selection only after events have run, hence the wait. When nothing
        // is found both sides are empty strings, so the same condition also waits for the card to
        // lose its item.
        ASSERT_TRUE(waitUntil([&] {
            const PLMBinderDocumentPointer shown = panel->binderDocument();
            return (shown ? shown->uniqueID() : QString()) == first;
        }));
    }
    // The dragging info keeps just a pointer to the data, so the caller's QMimeData must live
    // until the drop call has returned.
    static platform::DraggingInfo dragOf(const QMimeData& data)
    {
        platform::DraggingInfo info;
        info.data = &data;
        return info;
    }

    PLMFindSynopsisPanelController* panel = nullptr;
};

TEST_F(SynopsisFinderInWindowTest, SearchesTitlesAndSynopsesPlainAndByRegularExpression)
{
    openWithSynopses();
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Synopsis Finder (Novel)"));
    // The focus may reach the field only after the window has handled its events, so it is waited
    // for and not read at once.
    EXPECT_TRUE(waitUntil([&] { return panel->searchField()->hasFocus(); }));
    struct Case {
        const char* string;
        bool regEx;
        QStringList found;
    };
    // "storm rolls" finds nothing because the synopsis of s2 has a line break between the two
    // words, and a plain search does not treat it as a space. "^S[12]$" shows that the anchors
    // apply to a whole title and that case is ignored in patterns too. The empty string finds
    // nothing in either mode, though an empty pattern would match everywhere.
    const QList<Case> cases {
        // Case and diacritics are ignored; the matching draft folder is left out; binder order.
        {"CAFE", false, {u"s1"_qs, u"s3"_qs}},
        {"Scene f", false, {u"s5"_qs}},
        {"storm rolls", false, {}},
        {"st.rm", false, {}},
        {"st.rm", true, {u"s2"_qs}},
        {"^S[12]$", true, {u"s1"_qs, u"s2"_qs}},
        // An invalid pattern searches as plain text.
        {"(again", true, {u"s4"_qs}},
        {"", false, {}},
        {"", true, {}},
    };
    for (const Case& c : cases) {
        // toggleRegEx() only flips the mode, so it is called just when the case wants the other
        // one. The last case uses patterns, which leaves the mode on for the two checks after the
        // loop.
        if (panel->usesRegEx() != c.regEx)
            panel->toggleRegEx();
        panel->searchWithString(QString::fromUtf8(c.string));
        EXPECT_EQ(foundNames(), c.found) << c.string << (c.regEx ? " (regex)" : "");
        // The table has to show as many rows as there are results, including none after a search
        // that fails.
        EXPECT_EQ(panel->tableView()->numberOfRows(), c.found.size());
    }
    // The mode is kept for the next panel.
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey(PLMSynopsisFinderUsesRegEx));
    EXPECT_TRUE(panel->searchMenu()->actions().first()->isChecked());
}

TEST_F(SynopsisFinderInWindowTest, SummariesShowTitleDashAndSynopsisOnOneLine)
{
    struct Case {
        QString title;
        bool automatic;
        QString synopsis;
        QString summary;
        bool italicTitle;
    };
    const QString dash = QStringLiteral(" \u2014 ");
    // Each line break, tab and carriage return becomes one space and nothing is trimmed, so "in\r"
    // ends as "in " with a space. The dash appears only between a title and a synopsis that are
    // both shown; with either one missing, the other stands alone.
    const QList<Case> cases {
        {u"Harbour"_qs, false, u"A storm\nrolls\tin\r"_qs, u"Harbour"_qs + dash + u"A storm rolls in "_qs, false},
        // An automatic title is made from the synopsis: only the synopsis shows.
        {u"Regulars argue"_qs, true, u"Regulars argue"_qs, u"Regulars argue"_qs, false},
        {u"Untitled"_qs, true, QString(), u"Untitled"_qs, true},
        {u"Harbour"_qs, false, QString(), u"Harbour"_qs, false},
        {QString(), false, u"Only a synopsis"_qs, u"Only a synopsis"_qs, false},
    };
    for (const Case& c : cases) {
        // The summary is built by a static method from the three values alone, so this test needs
        // neither a window nor a project.
        const platform::AttributedString summary
            = PLMFindSynopsisPanelController::attributedStringForTitle_isAutoTitle_andSynopsis(
                c.title, c.automatic, c.synopsis);
        EXPECT_EQ(summary.string(), c.summary) << c.title.toStdString();
        const platform::Attributes first = summary.attributesAtIndex(0);
        // A font without an italic face can be slanted by an obliqueness attribute instead, so
        // either one counts as italic.
        const bool italic = first.value(platform::FontAttributeName).value<QFont>().italic()
            || first.contains(platform::ObliquenessAttributeName);
        EXPECT_EQ(italic, c.italicTitle) << c.title.toStdString();
        const auto paragraph = first.value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>();
        // A summary longer than the column must end in an ellipsis and not wrap, as each result
        // has one line.
        EXPECT_EQ(paragraph.lineBreakMode(), platform::LineBreakMode::TruncatingTail);
        // The separator and the synopsis are dark grey, a title in the list's own colour.
        const qsizetype synopsisAt = summary.string().indexOf(dash);
        // Summaries without a dash give -1 here and are skipped. For "Harbour" the separator
        // starts at 7, so the colour read below, at 8, is that of the dash itself.
        if (synopsisAt > 0) {
            EXPECT_FALSE(first.contains(platform::ForegroundColorAttributeName));
            const QColor grey = summary.attributesAtIndex(synopsisAt + 1)
                                    .value(platform::ForegroundColorAttributeName)
                                    .value<QColor>();
            // The colour is compared with a tolerance because its components may be rounded when
            // stored.
            EXPECT_NEAR(grey.redF(), 0.25, 0.01);
        }
    }
}

TEST_F(SynopsisFinderInWindowTest, TheCardEditsTheItemsOwnSynopsisAndTitle)
{
    openWithSynopses();
    searchAndShowFirst(QStringLiteral("storm"));
    const PLMBinderDocumentPointer harbour = item(QStringLiteral("s2"));
    ASSERT_EQ(panel->binderDocument(), harbour);
    EXPECT_EQ(panel->currentTabIdentifier(), QStringLiteral("SYNOPSIS"));
    JXLinedTextView* card = panel->indexCardView()->textView();
    // The card shows the project's own synopsis text, the search string selected.
    EXPECT_EQ(card->textStorage(), document->synopsisTextStorageForBinderDocument(harbour).get());
    // In "A storm" the searched word starts at 2 and is 5 characters long.
    EXPECT_EQ(card->selectedRange(), platform::Range(2, 5));

    QList<QVariantMap> changes;
    // Only notifications posted for this document are collected, so changes in another project
    // could not satisfy the wait below.
    const platform::ObserverToken token
        = platform::observe(QStringLiteral("PLMContentsOfBinderDocumentDidChangeNotification"),
            document->notificationObject(), [&](const platform::Notification& n) { changes << n.userInfo; });
    // The caret is moved to the start first, since typing over the selected "storm" would replace
    // it.
    card->setSelectedRange(platform::Range(0, 0));
    card->insertText(QStringLiteral("Big "));
    EXPECT_EQ(document->synopsisStringForBinderDocument(harbour), QStringLiteral("Big A storm\nrolls in"));
    EXPECT_TRUE(document->binderDocumentIsUnsaved(harbour));
    // The notification arrives once events have run, while the synopsis and the unsaved mark
    // checked above are up to date right after the typing.
    ASSERT_TRUE(waitUntil([&] { return !changes.isEmpty(); }));
    EXPECT_TRUE(changes.last().value(QStringLiteral("SynopsisChanged")).toBool());
    // The row follows the new synopsis.
    EXPECT_EQ(panel->currentSearchResults().first().attributedString.string(),
        QStringLiteral("s2 \u2014 Big A storm rolls in"));

    // A title typed on the card renames the item; the focus goes on to the synopsis.
    QLineEdit* title = panel->indexCardView()->textField();
    title->setFocus();
    title->setText(QStringLiteral("Harbour"));
    // The rename takes the title from the card's field, so the field is filled first. The row in
    // the list must then follow without a new search.
    panel->renameBinderDocument();
    EXPECT_EQ(harbour->title(), QStringLiteral("Harbour"));
    EXPECT_EQ(panel->currentSearchResults().first().attributedString.string(),
        QStringLiteral("Harbour \u2014 Big A storm rolls in"));

    // Typing into an empty synopsis changes the item's icon state.
    int iconChanges = 0;
    const platform::ObserverToken icons = platform::observe(PLMIconStateOfTextDocumentsDidChangeNotification, nullptr,
        [&](const platform::Notification&) { ++iconChanges; });
    searchAndShowFirst(QStringLiteral("Scene f"));
    ASSERT_EQ(panel->binderDocument(), item(QStringLiteral("s5")));
    // The same text view now serves s5: the card keeps its view and exchanges the text shown in
    // it, so the pointer taken earlier is still good.
    card->insertText(QStringLiteral("Finale"));
    EXPECT_EQ(document->synopsisStringForBinderDocument(item(QStringLiteral("s5"))), QStringLiteral("Finale"));
    // At least one notification is asked for and not exactly one, as the test does not depend on
    // how often the change is announced.
    EXPECT_GE(iconChanges, 1);

    // Nothing found: the card goes blank.
    searchAndShowFirst(QStringLiteral("nothing like it"));
    EXPECT_EQ(panel->currentTabIdentifier(), QStringLiteral("MESSAGE"));
}

TEST_F(SynopsisFinderInWindowTest, EscapeEmptiesTheFieldThenClosesThePanel)
{
    openWithSynopses();
    panel->searchWithString(QStringLiteral("cafe"));
    // The two results are s1 and s3, in binder order, so row 1 is s3.
    ASSERT_EQ(panel->currentSearchResults().size(), 2);
    ASSERT_TRUE(waitUntil([&] { return panel->searchField()->hasFocus(); }));
    // Down moves the results' selection from the field; the row's item shows.
    QTest::keyClick(panel->searchField(), Qt::Key_Down);
    // The first Down lands on row 0, which shows that the search left no row selected. The keys go
    // to the search field, yet the table's selection moves.
    EXPECT_EQ(panel->tableView()->selectedRow(), 0);
    QTest::keyClick(panel->searchField(), Qt::Key_Down);
    EXPECT_EQ(panel->tableView()->selectedRow(), 1);
    EXPECT_TRUE(waitUntil([&] { return panel->binderDocument() == item(QStringLiteral("s3")); }));

    // With text in the field Escape only clears the search and its results. The second Escape
    // meets an empty field and closes the panel.
    QTest::keyClick(panel->searchField(), Qt::Key_Escape);
    EXPECT_TRUE(panel->searchField()->text().isEmpty());
    EXPECT_TRUE(panel->currentSearchResults().isEmpty());
    EXPECT_TRUE(panel->isVisible());
    QTest::keyClick(panel->searchField(), Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(SynopsisFinderInWindowTest, PictureDropsTakeOnlyImagesAndMarkThemCustomOnceStored)
{
    openWithSynopses();
    searchAndShowFirst(QStringLiteral("storm"));
    const PLMBinderDocumentPointer harbour = item(QStringLiteral("s2"));
    ASSERT_EQ(panel->binderDocument(), harbour);
    // The path is asked for on each call, and the file's presence on disk is what tells whether a
    // picture is stored.
    const auto picturePath = [&] { return document->pathOfIndexCardPictureForBinderDocument(harbour); };

    // Refused: a text with an image and more, a file that is no picture, a picture file that cannot be read.
    QMimeData mixed;
    mixed.setData(
        JXPasteboardTypeFormattedText, JXFormattedTextPasteboard::dataWithAttributedString(imageText(u"x"_qs)));
    const QString textFile = folder.filePath(QStringLiteral("notes.txt"));
    documenttest::writeBytes(textFile, "not a picture");
    QMimeData textDrop;
    textDrop.setUrls({QUrl::fromLocalFile(textFile)});
    const QString fakePicture = folder.filePath(QStringLiteral("fake.png"));
    // The name ends in .png but the bytes are not a picture, so a check of the file name alone
    // would let it through.
    documenttest::writeBytes(fakePicture, "no PNG inside");
    QMimeData fakeDrop;
    fakeDrop.setUrls({QUrl::fromLocalFile(fakePicture)});
    // The drops are listed by pointer because a QMimeData cannot be copied. Each is given to both
    // calls, since accepting has to refuse by itself and not count on an earlier validation. A
    // refused drop must leave neither the custom mark nor a file behind.
    for (const QMimeData* data : {&mixed, &textDrop, &fakeDrop}) {
        EXPECT_FALSE(panel->imageView_validateDrop(dragOf(*data))) << data->formats().join(u' ').toStdString();
        EXPECT_FALSE(panel->imageView_acceptDrop(dragOf(*data))) << data->formats().join(u' ').toStdString();
        EXPECT_FALSE(panel->hasCustomIndexCardImage());
        EXPECT_FALSE(QFileInfo::exists(picturePath()));
    }

    // A clipping of one image sets the picture.
    QMimeData clipping;
    clipping.setData(JXPasteboardTypeFormattedText, JXFormattedTextPasteboard::dataWithAttributedString(imageText()));
    EXPECT_TRUE(panel->imageView_validateDrop(dragOf(clipping)));
    ASSERT_TRUE(panel->imageView_acceptDrop(dragOf(clipping)));
    EXPECT_TRUE(panel->hasCustomIndexCardImage());
    // The pixel is read from the stored file and not from the view, so it proves that the picture
    // reached the project's folder.
    EXPECT_EQ(QImage(picturePath()).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_TRUE(panel->imageView()->hasImage());

    // An image file replaces it; showing the picture lets it be cleared.
    const QString png = folder.filePath(QStringLiteral("red.png"));
    documenttest::writeBytes(png, pngData(Qt::red));
    QMimeData fileDrop;
    fileDrop.setUrls({QUrl::fromLocalFile(png)});
    ASSERT_TRUE(panel->imageView_acceptDrop(dragOf(fileDrop)));
    EXPECT_EQ(QImage(picturePath()).pixelColor(0, 0), QColor(Qt::red));
    // Having a picture is not enough: it can be cleared only while the item shows its picture in
    // place of the synopsis.
    EXPECT_FALSE(panel->canClearIndexCardPicture());
    panel->chooseShowSynopsisOrPicture(102);
    EXPECT_TRUE(harbour->showsSynopsisImage());
    ASSERT_TRUE(panel->canClearIndexCardPicture());
    // Clearing removes the stored file together with the custom mark, so the item is back to
    // having no picture of its own.
    panel->clearIndexCardPicture();
    EXPECT_FALSE(QFileInfo::exists(picturePath()));
    EXPECT_FALSE(panel->hasCustomIndexCardImage());

    // Without an item on the card nothing is taken.
    searchAndShowFirst(QStringLiteral("nothing like it"));
    // This is the same clipping that was accepted above, so the missing item is the only reason
    // for the refusal.
    EXPECT_FALSE(panel->imageView_validateDrop(dragOf(clipping)));
    EXPECT_FALSE(panel->imageView_acceptDrop(dragOf(clipping)));
}

TEST_F(SynopsisFinderInWindowTest, CopiedLinkOfAProjectWithHashAndPercentOnADisplay)
{
    // The link is read back by another program through the real clipboard, so the test needs a
    // display and the xclip tool.
    REQUIRE_DISPLAY_RUN();
    REQUIRE_TOOL("xclip");
    // A package whose path holds the characters a link must escape.
    const QString oddPath = folder.filePath(QStringLiteral("No #1 at 100% ?&.plum"));
    // The package is renamed before the window opens, and packagePath has to follow, so that the
    // project is opened under the new name and its links are made from it.
    ASSERT_TRUE(QDir().rename(packagePath, oddPath));
    packagePath = oddPath;
    openWithSynopses();
    // The link handling at the end looks for an open project, so the document has to be registered
    // with the shared controller. TearDown() takes it out again.
    platform::DocumentController::shared().addDocument(document);
    searchAndShowFirst(QStringLiteral("storm"));
    panel->showWindow();
    QTest::qWait(100);
    EXPECT_TRUE(panel->grab().save(testtools::screenshotPath(QStringLiteral("synopsis-finder.png"))));
    panel->copyDocumentLink();

    // The clipboard is this process's: it answers xclip while the events run.
    QProcess xclip;
    xclip.start(
        testtools::findTool(u"xclip"_qs), {u"-o"_qs, u"-selection"_qs, u"clipboard"_qs, u"-t"_qs, u"text/uri-list"_qs});
    // Each try blocks for at most 20 ms and then lets this process handle events. One long
    // blocking wait would hang, because xclip waits for this process to hand over the clipboard
    // while this process waits for xclip.
    ASSERT_TRUE(waitUntil([&] {
        xclip.waitForFinished(20);
        return xclip.state() == QProcess::NotRunning;
    }));
    // A URI list may hold several lines ending in a carriage return and a line feed. The first one
    // is taken and the trim drops what is left of its ending.
    const QString listed = QString::fromUtf8(xclip.readAllStandardOutput()).split(u'\n').first().trimmed();
    const QUrl link(listed);
    ASSERT_TRUE(link.isValid()) << listed.toStdString();
    EXPECT_EQ(link.scheme(), QStringLiteral("x-plumener-item"));
    // Unescaped, "#" would begin a fragment, "?" a query and "%" an escape, and the path would be
    // cut or changed. Decoding the path fully has to give back the folder name with all of them.
    EXPECT_EQ(QDir::cleanPath(link.path(QUrl::FullyDecoded)), QDir::cleanPath(oddPath)) << listed.toStdString();
    EXPECT_EQ(JXURLValidityChecking::queryAsDictionary(link).value(QStringLiteral("id")).toString(), uuids[u"s2"_qs]);

    // The program's link handling brings the open project to the item.
    QStringList opened;
    PLMAppDelegate::setItemLinkHandler([&](PLMProjectPort& project, const QVariantMap& query) {
        opened << project.projectPath() + u'|' + query.value(QStringLiteral("id")).toString();
    });
    {
        PLMAppDelegate delegate;
        delegate.handleLaunchURL(link);
    }
    // The handler is static and writes to a local list by reference, so it must be removed before
    // this test returns.
    PLMAppDelegate::setItemLinkHandler(nullptr);
    // One entry means that the handler ran exactly once, with the open project and the item's ID.
    EXPECT_EQ(opened, QStringList {document->projectPath() + u'|' + uuids[u"s2"_qs]});
    EXPECT_EQ(QDir::cleanPath(document->projectPath()), QDir::cleanPath(oddPath));
}
