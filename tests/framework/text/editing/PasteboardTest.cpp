/*
 * Drives paste, copy and drop on a JXBaseTextView and checks the return value, the resulting
 * string, its attributes and the name of the undo step. Most tests build a QMimeData, hand it to
 * the view and read the outcome from the fixture's view and storage. PasteFixture swaps the view
 * of FormattingFixture for one whose link-drop keys and drop events the test controls. The copy
 * granularity is static in JXBaseTextView, so a copy from one view decides how a later paste into
 * another treats spaces. The clipboard test runs once in this process, and a second test starts it
 * again in a child process under Xvfb.
 */
#include "framework/text/formatting/FormattingFixture.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextContainer.h"
#include "support/ExternalTool.h"
#include "support/RangePrinting.h"
#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUrl>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::PasteboardType;
using platform::Range;

namespace {

// A base view whose link-drop keys can be held for the test.
class LinkDropView : public JXBaseTextView {
public:
    bool linkKeysHeld = false;
    // Answers from the flag, so a test can change the reply between two pastes into the same view.
    bool linkDropModifiersAreHeld() const override { return linkKeysHeld; }
    // QWidget keeps dropEvent protected; this forwarder lets a test deliver a drop directly,
    // without a drag session.
    void drop(QDropEvent* event) { dropEvent(event); }
};

// Gives the base fixture a LinkDropView and keeps a second, typed pointer to it. The fixture's
// view member owns the object, so linkView stays valid only as long as view is not replaced.
struct PasteFixture : FormattingFixture {
    LinkDropView* linkView = nullptr;
    PasteFixture()
    {
        auto owned = std::make_unique<LinkDropView>();
        // The raw pointer is taken before the move, because owned is null afterwards.
        linkView = owned.get();
        view = std::move(owned);
        view->resize(400, 300);
        view->layoutManager()->setBackgroundLayoutEnabled(false);
        // The picture test depends on this: it expects an image file to arrive as an attachment.
        view->setImportsGraphics(true);
    }
};

// Puts local paths on a pasteboard as file URLs, in the order given. The caller owns the returned
// object; the tests here wrap it in a unique_ptr at once.
QMimeData* fileURLData(const QStringList& paths)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

// Gives each test its own set of files: a picture, a text file, a name with two extensions and a
// folder.
class PasteFiles : public TemporaryFolderTest {
protected:
    QString image;
    QString textFile;
    QString twoExtensions;
    void SetUp() override
    {
        // The base set-up comes first, because everything below is created in its folder.
        TemporaryFolderTest::SetUp();
        // The picture is really encoded, so the contents of the file as well as its suffix say
        // PNG.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        image = pathFor(QStringLiteral("picture.png"));
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its picture.
        ASSERT_TRUE(picture.save(image));
        textFile = writeFile(QStringLiteral("notes.txt"), "some notes\n");
        twoExtensions = writeFile(QStringLiteral("archive.tar.gz"), "not really");
        QDir(folder()).mkdir(QStringLiteral("Folder"));
    }
};

TEST_F(PasteFiles, OnlyImageFilesAreInsertedInAnImageOnlyView)
{
    PasteFixture fixture;
    // A folder is also a file URL, so it must be refused by the same step as a text file.
    for (const QString& refused : {textFile, pathFor(QStringLiteral("Folder"))}) {
        std::unique_ptr<QMimeData> data(fileURLData({refused}));
        EXPECT_FALSE(fixture.view->readSelectionFromPasteboard(*data, PasteboardType::FileURL))
            << refused.toStdString();
        // A refusal must leave the text alone as well as return false; the view is shared by all
        // the cases, so leftovers would show in the next one.
        EXPECT_TRUE(fixture.view->string().isEmpty());
    }
    // One file of another kind refuses the whole list.
    std::unique_ptr<QMimeData> mixed(fileURLData({image, textFile}));
    EXPECT_FALSE(fixture.view->readSelectionFromPasteboard(*mixed, PasteboardType::FileURL));
    EXPECT_TRUE(fixture.view->string().isEmpty());

    // This one object is read three times below, so reading must leave the pasteboard data intact.
    std::unique_ptr<QMimeData> picture(fileURLData({image}));
    EXPECT_TRUE(fixture.view->readSelectionFromPasteboard(*picture, PasteboardType::FileURL));
    // An image takes up one character of the text, so the whole string is the attachment
    // character.
    EXPECT_EQ(fixture.view->string(), QString(platform::AttachmentCharacter));

    // With the link-drop keys held the image is not inserted either: the paste makes a link instead.
    fixture.setText(AttributedString());
    fixture.linkView->linkKeysHeld = true;
    // The overload that names a type gives up once that type is refused, while the one on the next
    // line goes on to the URL. The same data therefore gives false here and true there.
    EXPECT_FALSE(fixture.view->readSelectionFromPasteboard(*picture, PasteboardType::FileURL));
    EXPECT_TRUE(fixture.view->readSelectionFromPasteboard(*picture, false));
    // The link is titled by the file name without its extension: "picture.png" gives "picture".
    EXPECT_EQ(fixture.view->string(), QStringLiteral("picture"));
}

TEST_F(PasteFiles, AFileURLBecomesALinkTitledByItsName)
{
    PasteFixture fixture;
    std::unique_ptr<QMimeData> data(fileURLData({twoExtensions}));
    // The file step refuses the archive; the URL step links it.
    EXPECT_TRUE(fixture.view->readSelectionFromPasteboard(*data, false));
    // Only the last extension is dropped, so "archive.tar.gz" becomes "archive.tar" and not
    // "archive".
    EXPECT_EQ(fixture.view->string(), QStringLiteral("archive.tar"));
    // The title is shortened but the link is not: it still holds the full file URL.
    EXPECT_EQ(fixture.storage().attribute(platform::LinkAttributeName, 0).toUrl(), QUrl::fromLocalFile(twoExtensions));
    EXPECT_EQ(fixture.closeUndoStep(), QStringLiteral("Paste"));
}

TEST(PastePlainText, OverAnOutsideLinkLosesTheLinkOverAnInternalOneKeepsIt)
{
    struct Case {
        QString link;
        bool keeps;
    };
    for (const Case& each :
        {Case {QStringLiteral("https://example.com/"), false}, Case {QStringLiteral("plumlnk://item/1234"), true}}) {
        PasteFixture fixture;
        platform::MutableAttributedString text(QStringLiteral("see site now"));
        // Range(4, 4) is the word "site", and the selection below covers exactly the same
        // characters, so the paste replaces the whole link.
        text.addAttribute(platform::LinkAttributeName, QUrl(each.link), Range(4, 4));
        fixture.setText(AttributedString(text));
        fixture.view->setSelectedRange(Range(4, 4));
        QMimeData data;
        data.setText(QStringLiteral("page"));
        ASSERT_TRUE(fixture.view->readSelectionFromPasteboard(data, false));
        // This is fatal because the index checked next lies in the pasted word only if the
        // replacement went as planned.
        ASSERT_EQ(fixture.view->string(), QStringLiteral("see page now"));
        // Index 5 is the "a" of "page", which starts at 4. An absent attribute comes back as an
        // invalid QVariant.
        EXPECT_EQ(fixture.storage().attribute(platform::LinkAttributeName, 5).isValid(), each.keeps)
            << each.link.toStdString();
    }
}

TEST(AttributedPaste, SmartSpacesOnlyAfterAWordCopy)
{
    for (const auto granularity : {platform::SelectionGranularity::Word, platform::SelectionGranularity::Character}) {
        PasteFixture source;
        source.setText(AttributedString(QStringLiteral("alpha beta")));
        source.view->setSelectionGranularity(granularity);
        source.view->setSelectedRange(Range(6, 4));
        QMimeData copied;
        // Writes "beta" into a local object instead of the clipboard, and also records the
        // granularity in the static value checked next.
        source.view->writeSelectionToPasteboard(copied);
        EXPECT_EQ(JXBaseTextView::copyGranularity(), qint64(granularity));

        PasteFixture target;
        target.setText(AttributedString(QStringLiteral("one two")));
        // The insertion point is right after "one", with a space already behind it. A word copy
        // therefore needs one new space, in front: "one beta two". A character copy gets none:
        // "onebeta two".
        target.view->setSelectedRange(Range(3, 0));
        ASSERT_TRUE(target.view->readSelectionFromPasteboard(copied, false));
        EXPECT_EQ(target.view->string(),
            granularity == platform::SelectionGranularity::Word ? QStringLiteral("one beta two")
                                                                : QStringLiteral("onebeta two"));
        // The paste clears the recorded granularity, so a later paste does not inherit the spacing
        // of this copy.
        EXPECT_EQ(JXBaseTextView::copyGranularity(), 0);
    }
}

TEST(AttributedPaste, StaysInTheTableCellOfTheInsertionPoint)
{
    PasteFixture fixture;
    auto table = std::make_shared<platform::TextTable>(1);
    platform::ParagraphStyle cellStyle;
    cellStyle.setTextBlocks({std::make_shared<platform::TextTableBlock>(table, 0, 1, 0, 1)});
    platform::MutableAttributedString text(QStringLiteral("Before\n"));
    text.append(AttributedString(
        QStringLiteral("cell\n"), {{platform::ParagraphStyleAttributeName, QVariant::fromValue(cellStyle)}}));
    text.append(AttributedString(QStringLiteral("After")));
    fixture.setText(AttributedString(text));
    // "Before\n" fills 0 to 6 and the cell starts at 7, so index 9 lies between "ce" and "ll".
    fixture.view->setSelectedRange(Range(9, 0));
    ASSERT_TRUE(fixture.view->jxPasteAttributedStringAtSelection(AttributedString(QStringLiteral("p\nq\n"))));
    EXPECT_EQ(fixture.view->string(), QStringLiteral("Before\ncep\nq\nll\nAfter"));
    // After the paste these are the "p", the "q" and the first "l", one from each of the three
    // paragraphs that the cell paragraph has become.
    for (const qsizetype index : {9, 11, 13}) {
        const auto style = fixture.storage()
                               .attribute(platform::ParagraphStyleAttributeName, index)
                               .value<platform::ParagraphStyle>();
        ASSERT_EQ(style.textBlocks().size(), 1) << index;
        EXPECT_EQ(style.textBlocks().first(), cellStyle.textBlocks().first()) << index;
    }
}

TEST(AttributedPaste, ARefusedChangeInsertsNothing)
{
    struct Refusing : JXBaseTextViewDelegate {
        std::optional<bool> textViewShouldChangeTextInRanges(
            platform::TextView&, const QList<Range>&, const std::optional<QStringList>&) override
        {
            return false;
        }
    } refusing;
    PasteFixture fixture;
    fixture.setText(AttributedString(QStringLiteral("text")));
    fixture.view->setSelectedRange(Range(1, 2));
    fixture.view->setDelegate(&refusing);
    // Starts from a value other than 0, so the check below shows that even a refused paste resets
    // it.
    JXBaseTextView::setCopyGranularity(1);
    EXPECT_FALSE(fixture.view->jxPasteAttributedStringAtSelection(AttributedString(QStringLiteral("x"))));
    EXPECT_EQ(fixture.view->string(), QStringLiteral("text"));
    EXPECT_EQ(fixture.view->selectedRange(), Range(1, 2));
    EXPECT_EQ(JXBaseTextView::copyGranularity(), 0);
    fixture.view->setDelegate(nullptr);
}

// Copy and paste through the system clipboard: in this process, and (when the tools are there) once more in
// a child of this test program on a real X server.
TEST(PasteboardClipboard, CopyAndPasteThroughTheClipboard)
{
    PasteFixture source;
    platform::MutableAttributedString text(QStringLiteral("plain bold"));
    text.addAttribute(platform::LinkAttributeName, QUrl(QStringLiteral("https://example.com/")), Range(6, 4));
    source.setText(AttributedString(text));
    source.view->setSelectedRange(Range(6, 4));
    source.view->copy();
    PasteFixture target;
    target.setText(AttributedString(QStringLiteral("x")));
    target.view->setSelectedRange(Range(1, 0));
    target.view->paste();
    EXPECT_EQ(target.view->string(), QStringLiteral("xbold"));
    // Index 2 is the "o" of "xbold", inside the pasted text, so the link has come through the
    // clipboard with it.
    EXPECT_TRUE(target.storage().attribute(platform::LinkAttributeName, 2).isValid());
}

TEST(PasteboardClipboard, UnderXvfb)
{
    // The variable is set only for the child below, so a child can never start another child.
    if (qEnvironmentVariableIsSet("PLM_PASTE_UNDER_XVFB"))
        GTEST_SKIP() << "the child run itself";
    REQUIRE_TOOL("xvfb-run");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Overrides the platform plugin inherited from this process, so the child really talks to the
    // X server.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("PLM_PASTE_UNDER_XVFB"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    // With -a xvfb-run picks a free display number, so parallel runs do not collide. The filter
    // names the clipboard test literally and must follow it if it is renamed.
    child.start(QStringLiteral("xvfb-run"),
        {QStringLiteral("-a"), QCoreApplication::applicationFilePath(),
            QStringLiteral("--gtest_filter=PasteboardClipboard.CopyAndPasteThroughTheClipboard")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // The exit code alone is not enough: a filter that matches nothing, or a skipped test, also
    // ends with 0.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

} // namespace

namespace {

// The selection before a drop is readable while the drop inserts, from every page of the text, and gone
// afterwards.
TEST(Drops, PreDropSelectionKeptWhileTheDropInserts)
{
    struct Watcher : JXBaseTextViewDelegate {
        JXBaseTextView* otherPage = nullptr;
        std::optional<QList<Range>> seen;
        std::optional<bool> textViewShouldChangeTextInRanges(
            platform::TextView&, const QList<Range>&, const std::optional<QStringList>&) override
        {
            // The delegate is asked before the text changes, so this reads the selection in the
            // middle of the drop, and from the other page.
            seen = otherPage->preDropSelectedRanges();
            return true;
        }
    } watcher;
    PasteFixture fixture;
    fixture.setText(AttributedString(QStringLiteral("one two three")));
    auto secondContainer = std::make_shared<platform::TextContainer>(QSizeF(400, 300));
    // Both containers hang on one layout manager, which makes the two views pages of the same
    // text.
    fixture.view->layoutManager()->addTextContainer(secondContainer);
    JXBaseTextView secondPage(secondContainer);
    watcher.otherPage = &secondPage;
    fixture.view->setDelegate(&watcher);
    fixture.view->setSelectedRange(Range(4, 3));
    QMimeData data;
    data.setText(QStringLiteral("X"));
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    fixture.linkView->drop(&drop);
    // secondPage is destroyed before the fixture, so the delegate that points to it is detached
    // first.
    fixture.view->setDelegate(nullptr);
    ASSERT_TRUE(watcher.seen.has_value());
    EXPECT_EQ(*watcher.seen, QList<Range> {Range(4, 3)});
    EXPECT_FALSE(secondPage.preDropSelectedRanges().has_value());
    // Checks only that the text arrived; where it lands depends on the layout at the drop point.
    EXPECT_TRUE(fixture.view->string().contains(u'X'));
}

} // namespace
