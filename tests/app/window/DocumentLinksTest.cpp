// Document links typed between "[[" and "]]" in an editor, links made for a chosen item, and the bookmarks
// back to the linking item.

#include "WindowTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"

namespace {

// What the faked new-link sheet was given: the text selected in the view and the title of the
// edited item. Both are copied at the moment of the call, because the selection has moved on by
// the time a test looks.
struct SheetRequest {
    QString selectedText;
    QString item;
};

} // namespace

// Types into the editor of a real project window and checks the text, the link attributes and the
// bookmarks that result. Requests for the new-link sheet end up in the sheets list, so a test can
// tell a link made directly from one that had to ask.
class DocumentLinksTest : public ProjectWindowTest {
protected:
    // Opens "s1" (text "Scene 1.") in the main editor with the insertion point at its end; the new-link sheet
    // is faked.
    void openScene()
    {
        // The window comes first, since pane() and textView() are reached through its controller.
        openWindow();
        PLMProjectObjects::of(*document).setNewPlumenerLinkSheetPresenter(
            [this](platform::TextView& view, const PLMBinderDocumentPointer& edited) {
                // An edited item that is null is recorded as an empty title.
                sheets.append({view.string().mid(view.selectedRange().location, view.selectedRange().length),
                    edited ? edited->title() : QString()});
            });
        // Both preferences are set outright, so a test starts from a known state and switches off
        // only what it is about.
        setDefault(QStringLiteral("PLMEnableSmartPlumenerLinks"), true);
        setDefault(QStringLiteral("PLMCreateBackLinkBookmarks"), true);
        pane()->setBinderDocuments({item(QStringLiteral("s1"))});
        ASSERT_TRUE(textView());
        textView()->setFocus(Qt::OtherFocusReason);
        // "Scene 1." has 8 characters, so typing starts at index 8, the position the tests count
        // from.
        textView()->setSelectedRange(platform::Range(textView()->string().size(), 0));
    }
    PLMDocumentViewController* pane() const { return controller->mainDocumentViewController(); }
    JXBaseTextView* textView() const { return pane()->firstTextView(); }
    // Types each piece as one insertion, letting the event's undo group close after each.
    void type(const QStringList& pieces)
    {
        // How the text is cut into pieces matters: "[[part]" followed by "]" ends with a single
        // typed bracket, while "[[part" followed by "]]" brings both closing brackets in one
        // insertion, as a paste does.
        for (const QString& piece : pieces) {
            textView()->insertText(piece);
            QTest::qWait(20);
        }
    }
    // The target of the link at the index, or empty.
    QString linkAt(qsizetype index) const
    {
        // The attribute may hold a QUrl or a string, so both are brought to a string before
        // comparing. Where there is no link the empty variant turns into an empty string.
        const QVariant link = textView()->textStorage()->attribute(platform::LinkAttributeName, index);
        return link.typeId() == QMetaType::QUrl ? link.toUrl().toString() : link.toString();
    }
    static QString linkTo(const PLMBinderDocumentPointer& target)
    {
        // The address is built from the item's unique ID and not its title, so it still matches
        // after the item is renamed.
        return JXURLAdditions::plumenerLinkURLFromUniqueID(target->uniqueID());
    }
    int backLinksOf(const QString& name) const
    {
        // Counts the bookmarks that point to "s1" instead of looking for one, so that a duplicate
        // shows up as 2.
        int count = 0;
        for (const QVariant& bookmark : item(name)->bookmarks())
            count += bookmark.toMap().value(PLMBookmarkDocumentUUIDKey).toString() == uuids.value("s1");
        return count;
    }

    QList<SheetRequest> sheets;
};

// Runs a table of typed texts through one editor. Only a title closed by a single typed bracket,
// within the same paragraph and not too far back, is turned into a link or sent to the sheet.
TEST_F(DocumentLinksTest, TypedBracketsLinkOnlyAClosedTitleInTheirParagraph)
{
    struct Case {
        const char* name;
        bool enabled;
        QStringList typed;
        QString text; // after "Scene 1."
        QString linkedTitle; // what carries the link, empty for none
        int sheets;
    };
    const QString far = QStringLiteral("x").repeated(300);
    // In the first row the 8 characters "[[part]]" give way to the 4 of the item's own title,
    // "Part". An unknown title also loses its brackets, but goes to the sheet once. In the other
    // rows the typed text stays exactly as it was.
    const QList<Case> cases {
        {"title in other case", true, {"[[part]", "]"}, "Part", "Part", 0},
        {"unknown title", true, {"[[Nowhere]", "]"}, "Nowhere", "", 1},
        {"preference off", false, {"[[part]", "]"}, "[[part]]", "", 0},
        {"pasted brackets", true, {"[[part", "]]"}, "[[part]]", "", 0},
        {"previous paragraph", true, {"[[\npart]", "]"}, "[[\npart]]", "", 0},
        {"300 characters back", true, {"[[" + far + "]", "]"}, "[[" + far + "]]", "", 0},
    };
    openScene();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each row starts again from the same text, insertion point and empty sheet list, so index
        // 8 is the first character after "Scene 1." in every row.
        textView()->setString(QStringLiteral("Scene 1."));
        textView()->setSelectedRange(platform::Range(8, 0));
        sheets.clear();
        setDefault(QStringLiteral("PLMEnableSmartPlumenerLinks"), test.enabled);
        type(test.typed);
        EXPECT_EQ(textView()->string(), QStringLiteral("Scene 1.") + test.text);
        EXPECT_EQ(sheets.size(), test.sheets);
        if (!test.linkedTitle.isEmpty()) {
            // The first and last characters of the title are both checked: for "Part" these are 8
            // and 11.
            EXPECT_EQ(linkAt(8), linkTo(item(test.linkedTitle)));
            EXPECT_EQ(linkAt(8 + test.linkedTitle.size() - 1), linkTo(item(test.linkedTitle)));
            EXPECT_EQ(textView()->textStorage()->attribute(platform::ToolTipAttributeName, 8), QVariant(QString()));
        } else {
            EXPECT_TRUE(linkAt(8).isEmpty());
        }
        if (test.sheets) {
            // The sheet saw the bare title selected; afterwards the insertion point follows it.
            EXPECT_EQ(sheets.first().selectedText, QStringLiteral("Nowhere"));
            EXPECT_EQ(sheets.first().item, QStringLiteral("s1"));
            EXPECT_EQ(textView()->selectedRange(), platform::Range(textView()->string().size(), 0));
        }
    }
}

// Checks that one undo takes back a whole typed link, then that the search back for "[[" stops at
// content that replacing the text would destroy.
TEST_F(DocumentLinksTest, TypedLinkNeverSwallowsLinksPicturesOrNotesAndUndoesToTheTypedBracket)
{
    openScene();
    type({"[[part]", "]"});
    ASSERT_EQ(textView()->string(), QStringLiteral("Scene 1.Part"));
    ASSERT_EQ(backLinksOf(QStringLiteral("Part")), 1);

    // Undo gives back the text as it was before the last bracket.
    textView()->undoManager()->undo();
    // The bracket, the replacement and the link go in one step, and the title is again in the
    // lower case in which it was typed.
    EXPECT_EQ(textView()->string(), QStringLiteral("Scene 1.[[part]"));
    EXPECT_TRUE(linkAt(8).isEmpty());

    // A "[[" before a link, a picture or a note anchor is not reached through it: they are never swallowed.
    struct Barrier {
        const char* name;
        QString text; // after "Scene 1.[[", then "]" is typed
        QString attribute; // given to the middle character, none for a bare character
        QVariant value;
    };
    // The picture is a bare attachment character within the text, so its row needs no attribute.
    const QString picture = QString(platform::AttachmentCharacter);
    const QList<Barrier> barriers {
        {"link", QStringLiteral("Part more]"), platform::LinkAttributeName, linkTo(item(QStringLiteral("Part")))},
        {"picture", QStringLiteral("Pa") + picture + QStringLiteral("rt]"), QString(), QVariant()},
        {"inline footnote", QStringLiteral("Part more]"), JXFootnoteAttributeName, QVariant(1)},
        {"inline annotation", QStringLiteral("Part more]"), JXAnnotationAttributeName, QVariant(QColor(Qt::red))},
        {"comment anchor", QStringLiteral("Part more]"), JXCommentAttributeName, QVariant(QStringLiteral("c1"))},
    };
    platform::TextStorage* storage = textView()->textStorage();
    for (const Barrier& barrier : barriers) {
        SCOPED_TRACE(barrier.name);
        const QString before = QStringLiteral("Scene 1.[[") + barrier.text;
        textView()->setString(before);
        // "Scene 1.[[" takes up indexes 0 to 9, so the range covers 11 and 12, the "ar" of "Part".
        // The mark lies inside the candidate title with plain text on both sides, where a look at
        // the two ends alone would miss it.
        if (!barrier.attribute.isEmpty())
            storage->addAttribute(barrier.attribute, barrier.value, platform::Range(11, 2));
        textView()->setSelectedRange(platform::Range(storage->length(), 0));
        type({"]"});
        EXPECT_EQ(textView()->string(), before + u']');
        // The list has been empty since openScene(), as "[[part]]" found its item; a request here
        // would mean that the text was taken for an unknown title.
        EXPECT_TRUE(sheets.isEmpty());
        if (!barrier.attribute.isEmpty())
            EXPECT_EQ(storage->attribute(barrier.attribute, 11), barrier.value);
    }
}

TEST_F(DocumentLinksTest, BackLinksAreMadeOnceAndNeverOnRoots)
{
    openScene();
    // Three links in a row, with the spaces typed as insertions of their own. "[[Part]" and
    // "[[PART]" name the same item, so the second must not add another bookmark.
    type({"[[draft]", "]", " ", "[[Part]", "]", " ", "[[PART]", "]"});
    EXPECT_EQ(textView()->string(), QStringLiteral("Scene 1.Draft Part Part"));
    EXPECT_EQ(linkAt(8), linkTo(item(QStringLiteral("Draft"))));
    // The link to Draft is made all the same; only the bookmark back is left out.
    EXPECT_TRUE(item(QStringLiteral("Draft"))->bookmarks().isEmpty());
    EXPECT_EQ(backLinksOf(QStringLiteral("Part")), 1);
    const QVariantMap bookmark = item(QStringLiteral("Part"))->bookmarks().first().toMap();
    // The whole map is compared: a back link has an empty title and URL and refers to its item by
    // UUID alone.
    EXPECT_EQ(bookmark,
        (QVariantMap {{PLMBookmarkTitleKey, QString()}, {PLMBookmarkURLStringKey, QString()},
            {PLMBookmarkDocumentUUIDKey, uuids.value("s1")}}));

    // Without the preference no bookmark comes, unless the caller ignores it.
    setDefault(QStringLiteral("PLMCreateBackLinkBookmarks"), false);
    // The first argument is the item that would receive the bookmark, the second the one it would
    // point to. Chapter has to be empty after this call for the count of 1 below to come from the
    // next one.
    controller->addBackLinkBookmarkIfNecessaryToBinderDocument_referencedDocument(
        item(QStringLiteral("Chapter")), item(QStringLiteral("s1")));
    EXPECT_TRUE(item(QStringLiteral("Chapter"))->bookmarks().isEmpty());
    controller->addBackLinkBookmarkIfNecessaryToBinderDocument_referencedDocument_ignoreBacklinksPreference(
        item(QStringLiteral("Chapter")), item(QStringLiteral("s1")), true);
    EXPECT_EQ(item(QStringLiteral("Chapter"))->bookmarks().size(), 1);
}

// Covers the three outcomes of linking: selected words carry the link, selected white space gets
// the title put before it, and a missing target leads to the sheet.
TEST_F(DocumentLinksTest, LinkingAChosenItemLinksTheSelectionOrInsertsTheTitle)
{
    openScene();
    const PLMBinderDocumentPointer part = item(QStringLiteral("Part"));
    // "Scene" selected: it becomes the link's text.
    textView()->setSelectedRange(platform::Range(0, 5));
    controller->createPlumenerLinkInTextView_forBinderDocument_linkID(*textView(), item("s1"), part->uniqueID());
    EXPECT_EQ(textView()->string(), QStringLiteral("Scene 1."));
    EXPECT_EQ(linkAt(0), linkTo(part));
    EXPECT_EQ(linkAt(4), linkTo(part));
    // The link covers 0 to 4, the word "Scene"; index 5 is the space after it.
    EXPECT_TRUE(linkAt(5).isEmpty());
    EXPECT_EQ(textView()->undoManager()->undoActionName(), QStringLiteral("Document Link"));
    EXPECT_EQ(backLinksOf(QStringLiteral("Part")), 1);

    // Only white space selected: the title goes in at its start and the spaces stay.
    textView()->setSelectedRange(platform::Range(8, 0));
    textView()->insertText(QStringLiteral("   "));
    textView()->setSelectedRange(platform::Range(8, 3));
    // The three spaces lie at 8 to 10. "Part" goes in at 8 and ends at 11, which makes 12 the
    // first space, still without a link.
    controller->createPlumenerLinkInTextView_forBinderDocument_linkID(*textView(), item("s1"), part->uniqueID());
    EXPECT_EQ(textView()->string(), QStringLiteral("Scene 1.Part   "));
    EXPECT_EQ(linkAt(8), linkTo(part));
    EXPECT_TRUE(linkAt(12).isEmpty());

    // Without a target the sheet is asked for.
    controller->createPlumenerLinkInTextView_forBinderDocument_linkID(*textView(), item("s1"), QString());
    // Exactly one request in the whole test also shows that the two calls with a target did not
    // ask.
    EXPECT_EQ(sheets.size(), 1);
}

TEST_F(DocumentLinksTest, LinksTakeTheirTargetsTitlesExceptPlaceholders)
{
    openScene();
    type({"[[part]", "]", " <$title>"});
    ASSERT_EQ(textView()->string(), QStringLiteral("Scene 1.Part <$title>"));
    // "<$title>" takes up the 8 characters from index 13. It is linked to another item, Parent, so
    // a wrong replacement would show up as that item's title.
    textView()->textStorage()->addAttribute(
        platform::LinkAttributeName, linkTo(item(QStringLiteral("Parent"))), platform::Range(13, 8));
    item(QStringLiteral("Part"))->setTitle(QStringLiteral("Part One"));

    textView()->setSelectedRange(platform::Range(0, textView()->string().size()));
    controller->updatePlumenerLinksInTextViewToUseTargetTitles(*textView());
    EXPECT_EQ(textView()->string(), QStringLiteral("Scene 1.Part One <$title>"));
    // "Part One" runs from 8 to 15, so the link has to cover the characters the longer title
    // added.
    EXPECT_EQ(linkAt(15), linkTo(item(QStringLiteral("Part"))));

    int beeps = 0;
    const auto previous = platform::setBeepHandler([&beeps] { ++beeps; });
    textView()->setSelectedRange(platform::Range(0, 5));
    // "Scene" holds no link, so there is nothing to update and one beep is expected.
    controller->updatePlumenerLinksInTextViewToUseTargetTitles(*textView());
    EXPECT_EQ(beeps, 1);
    // The handler refers to the local counter, so the previous one is put back before the test
    // returns.
    platform::setBeepHandler(previous);
}
