// The system's own link URLs and the link sheet: what it shows for the link at the selection or on the
// clipboard, the links its fields make, and what applying does to selections, links under the caret and new
// linked text.
#include "TextCommandsSupport.h"

#include "framework/text/JXTextLinkSheetController.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Sheets.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace {

TEST(InternalLinks, RecognisedAndMade)
{
    using namespace JXURLAdditions;
    // The same ID follows both schemes, so the checks below differ only by scheme: each helper
    // must accept its own scheme and answer with an empty ID for the other one.
    const QString id = QStringLiteral("0A1B2C3D-AAAA-4BBB-8CCC-1234567890AB");
    const QVariant itemLink = QString(QStringLiteral("plumlnk://") + id);
    const QVariant commentLink = QString(QStringLiteral("plumcmt://") + id);
    EXPECT_TRUE(isPlumenerLink(itemLink));
    EXPECT_FALSE(isCommentLink(itemLink));
    EXPECT_TRUE(isCommentLink(commentLink));
    EXPECT_TRUE(isCustomTextLink(itemLink) && isCustomTextLink(commentLink));
    EXPECT_EQ(plumenerLinkUniqueID(itemLink), id);
    EXPECT_EQ(commentUniqueID(commentLink), id);
    EXPECT_TRUE(plumenerLinkUniqueID(commentLink).isEmpty());
    EXPECT_EQ(plumenerLinkURLFromUniqueID(id), itemLink.toString());
    // An ID that can't stand in such a link yields an empty string, so a caller has to test the
    // result before storing it as a link.
    EXPECT_TRUE(plumenerLinkURLFromUniqueID(QStringLiteral("has space")).isEmpty());

    // A URL is tested in any case, a string as written; other values are no links.
    const QVariant capitals = QUrl(QStringLiteral("PLUMLNK://") + id);
    // QUrl lowers the scheme while parsing, which is why the capitals vanish here, while the
    // QString in the next check keeps them and fails the match.
    EXPECT_TRUE(isPlumenerLink(capitals));
    EXPECT_FALSE(isPlumenerLink(QVariant(QStringLiteral("PLUMLNK://") + id)));
    EXPECT_FALSE(isCustomTextLink(QVariant(42)));
    EXPECT_FALSE(isCustomTextLink(QVariant(QUrl(QStringLiteral("https://example.com")))));
}

class TypeMatching : public TemporaryFolderTest { };

TEST_F(TypeMatching, FileTypesMatchExactly)
{
    const QString path = pathFor(QStringLiteral("page.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body>x</body></html>");
    file.close();
    const QVariant url = QUrl::fromLocalFile(path);
    EXPECT_TRUE(JXURLAdditions::typeIdentifierMatchesTypes(url, {QStringLiteral("text/html")}));
    // text/html only inherits from text/plain: no match.
    EXPECT_FALSE(JXURLAdditions::typeIdentifierMatchesTypes(url, {QStringLiteral("text/plain")}));
    // The name alone decides nothing: no file was written at this path, so even the type its
    // extension suggests does not match.
    EXPECT_FALSE(JXURLAdditions::typeIdentifierMatchesTypes(
        QUrl::fromLocalFile(pathFor(QStringLiteral("missing.html"))), {QStringLiteral("text/html")}));
}

// A window with a base text view, the shared sheet, an empty clipboard and no remembered link type; alerts
// are recorded.
class LinkSheet : public ::testing::Test {
protected:
    CommandEditor editor {true};
    // The sheet is shared by the whole process and outlives the editor of each test. Whatever a
    // test leaves in it is still there for the next one, hence the closing in TearDown.
    JXTextLinkSheetController& sheet = JXTextLinkSheetController::sharedInstance();
    QStringList alerts;
    platform::Alert::Presenter previousPresenter;

    void SetUp() override
    {
        // The sheet reads the clipboard when it opens, so a link left there by another test would
        // show up in place of the expected row and text.
        QApplication::clipboard()->clear();
        platform::UserDefaults::standard().removeObject(PLMSelectedTextLinkTypeKey);
        // The presenter stands in for the alert panel: it notes the message and answers at once,
        // so no test waits for a click. It captures this fixture, so it must not stay installed
        // after the test; the one it replaces is kept for TearDown.
        previousPresenter = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alerts.append(alert.messageText);
            return platform::Alert::Response();
        });
    }
    void TearDown() override
    {
        // A test may end with the sheet still open, by design or after a failed check. It is
        // closed here, while the editor still exists, because the sheet holds on to the editor's
        // view. Code 0 closes without applying.
        if (sheet.window()->isVisible())
            sheet.closeLinkSheet(0);
        platform::Alert::setPresenter(previousPresenter);
        QApplication::clipboard()->clear();
    }

    void open() { sheet.orderFrontWithTextView(editor.view); }
    // Follows the order of a user's actions: choose the row, run the action of that choice, then
    // type. The text goes in last so that nothing done for the new row can replace it.
    void enter(int row, const QString& text)
    {
        sheet.selectRow(row);
        sheet.changePrefix();
        sheet.linkTextField()->setText(text);
    }
};

TEST_F(LinkSheet, FieldsMakeLinks)
{
    // The expected value is a QVariant because the kind of result matters as well as its text: a
    // QUrl for ordinary links, a QString for internal ones, and an invalid value when the fields
    // make no link.
    struct Case {
        int row;
        QString text;
        QVariant expected;
    };
    const Case cases[] = {
        {0, QStringLiteral("example.com/a b/\u00E9t\u00E9"),
            QUrl(QStringLiteral("http://example.com/a%20b/%C3%A9t%C3%A9"))},
        {0, QStringLiteral("https://example.com"), QUrl(QStringLiteral("https://example.com"))},
        {1, QStringLiteral("FILE:///tmp/my notes.txt"), QUrl::fromLocalFile(QStringLiteral("/tmp/my notes.txt"))},
        {2, QStringLiteral("me@example.com"), QUrl(QStringLiteral("mailto:me@example.com"))},
        {2, QStringLiteral("mailto:me@example.com"), QUrl(QStringLiteral("mailto:me@example.com"))},
        {3, QStringLiteral("plumlnk://AbCd-12"), QStringLiteral("plumlnk://AbCd-12")},
        {3, QStringLiteral("ftp://example.com/f"), QUrl(QStringLiteral("ftp://example.com/f"))},
        {3, QString(), QVariant()},
        {3, QStringLiteral("no scheme"), QVariant()},
    };
    for (const Case& c : cases) {
        // The links are made from the fields alone, so the sheet is never opened on a view here.
        // The window is asked for before the fields are touched, and its result is not needed.
        sheet.window();
        enter(c.row, c.text);
        EXPECT_EQ(sheet.linkURL(), c.expected) << c.row << " " << c.text.toStdString();
    }
}

TEST_F(LinkSheet, FieldsFollowTheCurrentLink)
{
    struct Case {
        QString link;
        int row;
        QString prefix;
        QString field;
        bool https;
    };
    const Case cases[] = {
        {QStringLiteral("HTTPS://example.com/%C3%A9"), 0, QStringLiteral("https://"),
            QStringLiteral("example.com/\u00E9"), true},
        {QStringLiteral("http://example.com"), 0, QStringLiteral("http://"), QStringLiteral("example.com"), false},
        {QStringLiteral("mailto:me@example.com"), 2, QStringLiteral("mailto:"), QStringLiteral("me@example.com"),
            false},
        {QStringLiteral("file:///tmp/a%20b.txt"), 1, QStringLiteral("file://"), QStringLiteral("/tmp/a b.txt"), false},
        {QStringLiteral("file://%zz"), 1, QStringLiteral("file://"), QString(), false},
        {QStringLiteral("ftp://example.com/f"), 3, QString(), QStringLiteral("ftp://example.com/f"), false},
    };
    for (const Case& c : cases) {
        // The link is stored as a plain string, not a QUrl, so the sheet has to parse it itself,
        // capitals and broken escapes included.
        editor.setText(AttributedString(QStringLiteral("linked"), {{platform::LinkAttributeName, c.link}}));
        editor.select(0, 6);
        open();
        EXPECT_EQ(sheet.selectedRow(), c.row) << c.link.toStdString();
        EXPECT_EQ(sheet.prefixTextField()->text(), c.prefix) << c.link.toStdString();
        EXPECT_EQ(sheet.linkTextField()->text(), c.field) << c.link.toStdString();
        EXPECT_EQ(sheet.usesHTTPS(), c.https) << c.link.toStdString();
        sheet.closeLinkSheet(0);
        // After closing, the shared sheet must let go of the view, or it would point at an editor
        // that is gone once the test ends.
        EXPECT_EQ(sheet.textView(), nullptr);
    }
}

TEST_F(LinkSheet, InternalLinksGiveWayToTheClipboard)
{
    const QString internal = QStringLiteral("plumlnk://0A1B2C3D-AAAA-4BBB-8CCC-1234567890AB");
    editor.setText(AttributedString(QStringLiteral("see this"), {{platform::LinkAttributeName, internal}}));
    editor.select(0, 3);
    open();
    // With an empty clipboard the internal link is still shown, whole and without a prefix.
    EXPECT_EQ(sheet.selectedRow(), int(JXTextLinkSheetController::OtherLink));
    EXPECT_EQ(sheet.prefixTextField()->text(), QString());
    EXPECT_EQ(sheet.linkTextField()->text(), internal);
    sheet.closeLinkSheet(0);

    auto* data = new QMimeData();
    data->setUrls({QUrl(QStringLiteral("https://example.org/page"))});
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
    // The selection has not changed since the first opening; the web link on the clipboard alone
    // makes the difference and wins over the internal link.
    open();
    EXPECT_EQ(sheet.selectedRow(), int(JXTextLinkSheetController::WebLink));
    EXPECT_EQ(sheet.linkTextField()->text(), QStringLiteral("example.org/page"));
    sheet.closeLinkSheet(0);

    // No link anywhere: the row chosen last.
    QApplication::clipboard()->clear();
    editor.setText(AttributedString(QStringLiteral("plain"), fontAttributes(12)));
    platform::UserDefaults::standard().setInteger(PLMSelectedTextLinkTypeKey, 2);
    open();
    EXPECT_EQ(sheet.selectedRow(), int(JXTextLinkSheetController::EmailLink));
    EXPECT_EQ(sheet.prefixTextField()->text(), QStringLiteral("mailto:"));
}

TEST_F(LinkSheet, ApplyingToSelectionsCaretsAndNewText)
{
    editor.setText(AttributedString(QStringLiteral("one two three"), fontAttributes(12)));
    // In "one two three" these ranges are "one" (0 to 2) and "three" (8 to 12). The "two" between
    // them must stay without a link, which the check at index 5 covers.
    editor.view->setSelectedRanges({Range(0, 3), Range(8, 5)}, platform::SelectionAffinity::Downstream, false);
    open();
    enter(0, QStringLiteral("example.com"));
    // Code 1 applies the fields, where 0 only closes the sheet.
    sheet.closeLinkSheet(1);
    const QVariant web = QUrl(QStringLiteral("http://example.com"));
    EXPECT_EQ(editor.storage->attribute(platform::LinkAttributeName, 0), web);
    EXPECT_EQ(editor.storage->attribute(platform::LinkAttributeName, 10), web);
    EXPECT_FALSE(editor.storage->attribute(platform::LinkAttributeName, 5).isValid());
    EXPECT_EQ(editor.undoName(), QStringLiteral("Link"));
    EXPECT_FALSE(sheet.window()->isVisible());

    // The caret inside a link: the whole link points elsewhere and no text goes in.
    editor.select(1, 0);
    open();
    enter(2, QStringLiteral("me@example.com"));
    sheet.closeLinkSheet(1);
    EXPECT_EQ(editor.string(), QStringLiteral("one two three"));
    Range linked;
    // The search is limited to the whole text and reports how far the same link reaches. Range(0,
    // 3) shows that the link was replaced as one piece and not split at the caret.
    EXPECT_EQ(editor.storage->attribute(platform::LinkAttributeName, 1, &linked, Range(0, 13)),
        QVariant(QUrl(QStringLiteral("mailto:me@example.com"))));
    EXPECT_EQ(linked, Range(0, 3));

    // The caret at the end after a link: the address goes in as new linked text (the web row adds its
    // prefix, the others insert the text as typed).
    editor.select(13, 0);
    open();
    enter(0, QStringLiteral("example.org"));
    sheet.closeLinkSheet(1);
    EXPECT_EQ(editor.string(), QStringLiteral("one two threehttp://example.org"));
    EXPECT_EQ(editor.storage->attribute(platform::LinkAttributeName, 20),
        QVariant(QUrl(QStringLiteral("http://example.org"))));
    // One undo takes away the inserted text together with its link.
    editor.view->undoManager()->undo();
    EXPECT_EQ(editor.string(), QStringLiteral("one two three"));

    // The caret stands before "two", with an unlinked space on its left. The 14 characters go in
    // at 4 to 17, and the internal link is stored as a string, not a QUrl.
    editor.select(4, 0);
    open();
    enter(3, QStringLiteral("plumlnk://AbCd"));
    sheet.closeLinkSheet(1);
    EXPECT_EQ(editor.string(), QStringLiteral("one plumlnk://AbCdtwo three"));
    EXPECT_EQ(editor.storage->attribute(platform::LinkAttributeName, 4), QVariant(QStringLiteral("plumlnk://AbCd")));
}

TEST_F(LinkSheet, TextThatMakesNoLinkKeepsTheSheetOpen)
{
    editor.setText(AttributedString(QStringLiteral("word"), fontAttributes(12)));
    editor.select(0, 4);
    open();
    enter(3, QStringLiteral("not a link"));
    sheet.closeLinkSheet(1);
    // Comparing the whole list also proves that the alert came up exactly once.
    EXPECT_EQ(alerts, QStringList {QStringLiteral("The link does not point to a valid URL.")});
    EXPECT_TRUE(sheet.window()->isVisible());
    // The sheet keeps its view after the alert, so the user can correct the text and apply again.
    EXPECT_EQ(sheet.textView(), editor.view);
    sheet.closeLinkSheet(0);
    EXPECT_FALSE(editor.storage->attribute(platform::LinkAttributeName, 0).isValid());

    // A view that refuses the change keeps its text.
    editor.refuses = true;
    open();
    enter(0, QStringLiteral("example.com"));
    sheet.closeLinkSheet(1);
    // The same entry makes a link when the view accepts changes, so the missing attribute here is
    // due to the refusal.
    EXPECT_FALSE(editor.storage->attribute(platform::LinkAttributeName, 0).isValid());
}

} // namespace
