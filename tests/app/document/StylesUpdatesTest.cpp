// Project-wide style updates: finding the texts that use a style (loaded and closed), redefining and
// deleting styles across them, the confirmations, and the styled-items list of the folder sync.

#include "DocumentTestSupport.h"

#include "app/ports/PLMProjectStylesPort.h"
#include "framework/controls/PLMProgressPanel.h"
#include "framework/styles/JXStyle.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "tests/framework/styles/StyleTestSupport.h"

using documenttest::writeBytes;

namespace {

// Builds a style whose one attribute is a font of the given size, with the flags for font and font
// size switched on. The name derives from the identifier, so "P" becomes "Style P", the name the
// progress titles are checked against.
JXStyleRef sizedStyle(const QString& uuid, qint64 type, int size)
{
    JXStyleRef style = JXStyle::create();
    style->setUUID(uuid);
    style->setName(QStringLiteral("Style %1").arg(uuid));
    style->setType(type);
    style->setAffectsFont(true);
    style->setAffectsFontSize(true);
    style->setAttributes({{platform::FontAttributeName, styletests::font("DejaVu Serif", size)}});
    return style;
}

// Reads the font of the first character alone. That is enough here because the fixture gives a
// whole main text one font.
double sizeAt(const platform::AttributedString& text)
{
    return text.attribute(platform::FontAttributeName, 0).value<QFont>().pointSizeF();
}

} // namespace

// Prepares four texts in two states, so that a style update has to deal with storages in memory as
// well as files on disk. The set-up adds an extra item, registers a paragraph and a character
// style, applies them, then closes two of the texts. Tests call the document's style callbacks
// directly, as the styles manager would, and inspect the storages, the undo managers, the progress
// panel and the recorded alerts.
class StylesUpdates : public OpenedProjectTest {
protected:
    void SetUp() override
    {
        OpenedProjectTest::SetUp();
        extra = document->binderController()->preparedNewTextDocumentWithTitle(QStringLiteral("Extra"));
        document->binderController()->insertBinderDocument_inParent_atIndex(
            extra, document->binderController()->draftFolder(), -1);
        // The text goes in before the styles are applied, since the range styled below is taken
        // from the storage's length at that time.
        document->mainTextStorageForBinderDocument(extra)->replaceCharacters(
            platform::Range(0, 0), QStringLiteral("Extra text."));
        items = {item(project->scene), item(project->untitled), item(project->notes), extra};
        document->stylesManager().setStyles({sizedStyle(QStringLiteral("P"), JXStyleType::Paragraph, 12),
            sizedStyle(QStringLiteral("C"), JXStyleType::Character, 12)});
        document->stylesManager().saveStylesToDisk(document->stylesManager().styles());
        // Every text carries the paragraph style "P" at 12 points; the extra item's notes the character "C".
        for (const PLMBinderDocumentPointer& text : items) {
            const auto storage = document->mainTextStorageForBinderDocument(text);
            const platform::Range all(0, storage->length());
            storage->addAttribute(platform::FontAttributeName, styletests::font("DejaVu Serif", 12), all);
            storage->addAttribute(JXParagraphStyleIDAttributeName, QStringLiteral("P"), all);
            // The storage was edited directly, so the document is told here that the main text has
            // changed; the closed texts must reach their files with the style in them.
            document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(text, PLMMainTextChange, false);
        }
        const auto notes = document->notesTextStorageForBinderDocument(extra);
        notes->replaceCharacters(platform::Range(0, 0), QStringLiteral("A note."));
        // "A note." has seven characters, so the range 0 to 7 covers all of it.
        notes->addAttribute(JXCharacterStyleIDAttributeName, QStringLiteral("C"), platform::Range(0, 7));
        document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(extra, 8, false);
        // Saved, then the untitled scene and the research notes closed: two texts loaded, two on disk.
        ASSERT_TRUE(document->closeTextStoragesWithUniqueIDs({items[1]->uniqueID(), items[2]->uniqueID()}));
        // These assertions secure the split the tests rely on. A fatal failure in SetUp keeps the
        // test body from running on a wrong starting state.
        ASSERT_FALSE(document->areTextStoragesLoadedForBinderDocument(items[1]));
        ASSERT_TRUE(document->areTextStoragesLoadedForBinderDocument(items[0]));
        // The standard defaults outlive a single test. A suppression left set would skip the
        // alerts that the confirmation test counts.
        platform::UserDefaults::standard().removeObject(QStringLiteral("PLMSuppressStyleRedefinitionWarning"));
        platform::UserDefaults::standard().removeObject(QStringLiteral("PLMSuppressStyleDeletionWarning"));
    }

    // A text's files lie in a folder named after its unique ID within the data folder, for example
    // <ID>/content.styles for the styles of the main text.
    QString stylesFile(const PLMBinderDocumentPointer& text, const char* name) const
    {
        return QDir(document->dataFolderPath()).filePath(text->uniqueID() + u'/' + QString::fromLatin1(name));
    }

    PLMBinderDocumentPointer extra;
    // The order matters, as tests pick texts by index: 0 is the scene (loaded), 1 the untitled
    // scene (closed), 2 the research notes (closed) and 3 the extra item (loaded).
    PLMBinderDocumentList items;
};

TEST_F(StylesUpdates, MatchesLoadedTextsByKindAndClosedOnesByTheirStylesFiles)
{
    QStringList closed;
    // Kind 0 looks for both styles at once. All four main texts carry "P", and the extra item is
    // one entry that lists "P" for its main text and "C" for its notes.
    auto matches = document->documentUniqueIDsAndInfoMatchingStyleIDs_type_closedDocUniqueIDs(
        {QStringLiteral("P"), QStringLiteral("C")}, 0, &closed);
    EXPECT_EQ(matches.size(), 4);
    EXPECT_EQ(matches.value(extra->uniqueID()).mainText, QStringList {QStringLiteral("P")});
    EXPECT_EQ(matches.value(extra->uniqueID()).notesText, QStringList {QStringLiteral("C")});
    EXPECT_EQ(matches.value(items[1]->uniqueID()).mainText, QStringList {QStringLiteral("P")});
    // Compared as sets, because the order in which closed texts are reported is not part of the
    // contract.
    EXPECT_EQ(
        QSet<QString>(closed.cbegin(), closed.cend()), (QSet<QString> {items[1]->uniqueID(), items[2]->uniqueID()}));

    // Kind 1 (paragraph) no longer finds the character style in the loaded notes; closed files ignore kinds.
    closed.clear();
    // Nothing matches: the one use of "C" is a character style in loaded notes, and the files of
    // the closed texts hold "P".
    matches
        = document->documentUniqueIDsAndInfoMatchingStyleIDs_type_closedDocUniqueIDs({QStringLiteral("C")}, 1, &closed);
    EXPECT_TRUE(matches.isEmpty());
    matches
        = document->documentUniqueIDsAndInfoMatchingStyleIDs_type_closedDocUniqueIDs({QStringLiteral("C")}, 2, &closed);
    EXPECT_EQ(matches.keys(), QStringList {extra->uniqueID()});
    EXPECT_TRUE(closed.isEmpty());
}

// Calls the redefinition callback by hand, with one loaded text in a view and another merely
// loaded, to show that both are updated but their undo histories are treated differently.
TEST_F(StylesUpdates, RedefinitionUpdatesLoadedAndClosedTextsAndClosesTheClosedOnesAgain)
{
    // The extra item is shown in a text view, the scene only loaded; both have undo history.
    const PLMBinderDocumentPointer loaded = items[0];
    JXBaseTextView view;
    // The view's layout manager takes over the document's own storage instead of a copy, so an
    // update of the document's text is also an update of what the view shows. The assertion after
    // it confirms the shared object.
    view.layoutManager()->replaceTextStorage(*document->mainTextStorageForBinderDocument(extra));
    ASSERT_EQ(view.textStorage(), document->mainTextStorageForBinderDocument(extra).get());
    for (const PLMBinderDocumentPointer& text : {loaded, extra})
        document->undoManagerForBinderDocument(text)->registerUndo(this, [] {});
    // The old style is rebuilt from its values before the change. The manager's style object is
    // altered in place below, so keeping a mere reference to it would lose the 12 point state.
    const JXStyleRef oldStyle = JXStyle::create(document->stylesManager().styleWithID(QStringLiteral("P"))->values());
    document->stylesManager()
        .styleWithID(QStringLiteral("P"))
        ->setAttributes({{platform::FontAttributeName, styletests::font("DejaVu Serif", 20)}});

    // The view passed is the one in which the redefinition took place, which sets its text apart
    // from the others during the update.
    EXPECT_TRUE(document->stylesManager_didRedefineStylesWithIDs_inTextView_oldStylesInfo(
        document->stylesManager(), {QStringLiteral("P")}, &view, {{QStringLiteral("P"), oldStyle}}));

    EXPECT_EQ(sizeAt(*document->mainTextStorageForBinderDocument(loaded)), 20);
    EXPECT_EQ(sizeAt(*view.textStorage()), 20);
    // The scene's undo steps are dropped, while those of the text in the passed view are kept.
    // Both had one registered above, so the difference comes from the update.
    EXPECT_FALSE(document->undoManagerForBinderDocument(loaded)->canUndo());
    EXPECT_TRUE(document->undoManagerForBinderDocument(extra)->canUndo());
    EXPECT_TRUE(document->areTextStoragesLoadedForBinderDocument(loaded));
    EXPECT_FALSE(document->undoManager() && document->undoManager()->canUndo());
    // Has to be checked before the sizes are read back at the end, because asking for the main
    // text of a closed item loads it.
    EXPECT_FALSE(document->areTextStoragesLoadedForBinderDocument(items[1]));
    EXPECT_FALSE(document->areTextStoragesLoadedForBinderDocument(items[2]));
    EXPECT_EQ(PLMProjectStylesPort::of(*document).stylesUpdatePanel()->title(),
        QStringLiteral("Updating \"Style P\" style in all documents..."));
    // The progress counts one step for a text: two loaded and two closed make 4.
    EXPECT_EQ(PLMProjectStylesPort::of(*document).stylesUpdatePanel()->value(), 4);
    EXPECT_FALSE(PLMProjectStylesPort::of(*document).stylesUpdatePanel()->isRunning());
    // The closed texts were saved with the new size: read back from their files.
    for (const PLMBinderDocumentPointer& closed : {items[1], items[2]})
        EXPECT_EQ(sizeAt(*document->mainTextStorageForBinderDocument(closed)), 20) << closed->title().toStdString();
}

// Deletes a style of either kind in turn. The progress value shows how many texts the search by
// kind found, and the attribute checks show that the ID is gone from them.
TEST_F(StylesUpdates, DeletionSearchesByTheStylesKindAndRemovesItsID)
{
    // The character style: only the extra item's notes carry it.
    EXPECT_TRUE(document->stylesManager_didDeleteStyleWithID_name_type(
        document->stylesManager(), QStringLiteral("C"), QStringLiteral("Style C"), JXStyleType::Character));
    const auto notes = document->notesTextStorageForBinderDocument(extra);
    EXPECT_FALSE(notes->attribute(JXCharacterStyleIDAttributeName, 0).isValid());
    EXPECT_EQ(PLMProjectStylesPort::of(*document).stylesUpdatePanel()->value(), 1);

    // The paragraph style: all four texts, the closed ones closed again without it.
    EXPECT_TRUE(document->stylesManager_didDeleteStyleWithID_name_type(
        document->stylesManager(), QStringLiteral("P"), QStringLiteral("Style P"), JXStyleType::Paragraph));
    // The count starts afresh for the second deletion: 4 for this run, not 5 with the earlier one
    // added.
    EXPECT_EQ(PLMProjectStylesPort::of(*document).stylesUpdatePanel()->value(), 4);
    EXPECT_EQ(PLMProjectStylesPort::of(*document).stylesUpdatePanel()->title(),
        QStringLiteral("Removing \"Style P\" style from all documents..."));
    // Checked ahead of the loop, which loads the closed texts again in order to look at their
    // attributes.
    EXPECT_FALSE(document->areTextStoragesLoadedForBinderDocument(items[1]));
    for (const PLMBinderDocumentPointer& text : items)
        EXPECT_FALSE(
            document->mainTextStorageForBinderDocument(text)->attribute(JXParagraphStyleIDAttributeName, 0).isValid());
}

TEST_F(StylesUpdates, ConfirmationsAnsweredSuppressedAndDeclined)
{
    // One row for an operation and an answer: the first button allows it, the second declines it.
    struct Case {
        bool deletion;
        qint64 answer;
        bool expected;
    };
    for (const Case& c :
        {Case {false, platform::AlertFirstButtonReturn, true}, Case {false, platform::AlertSecondButtonReturn, false},
            Case {true, platform::AlertFirstButtonReturn, true},
            Case {true, platform::AlertSecondButtonReturn, false}}) {
        // The recorded alerts are emptied in each pass, so a size of 1 means that this very
        // question was put once.
        alerts.clear();
        alertAnswers = {c.answer};
        // The callbacks return an optional, and comparing it with a plain bool also fails if it is
        // empty. A missing answer therefore cannot pass for a refusal.
        const std::optional<bool> allowed = c.deletion
            ? document->stylesManager_shouldDeleteStyleWithName(document->stylesManager(), QStringLiteral("Body"))
            : document->stylesManager_shouldAllowRedefinitionOfStyleWithName(
                document->stylesManager(), QStringLiteral("Body"));
        EXPECT_EQ(allowed, c.expected);
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts[0].title,
            c.deletion
                ? QStringLiteral("The \"Body\" style will be deleted and removed from text throughout the project.")
                : QStringLiteral("The \"Body\" style will be updated throughout the project."));
        EXPECT_EQ(alerts[0].buttons, (QStringList {QStringLiteral("OK"), QStringLiteral("Cancel")}));
    }
    alerts.clear();
    // Without a name the question uses a general wording. The returned answer is ignored here,
    // since the title is what is being checked.
    document->stylesManager_shouldAllowRedefinitionOfStyleWithName(document->stylesManager(), QString());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].title, QStringLiteral("Styles will be updated throughout the project."));

    // Suppressed: no alert, and the operation goes ahead.
    platform::UserDefaults::standard().setBool(QStringLiteral("PLMSuppressStyleDeletionWarning"), true);
    alerts.clear();
    // The expected true now comes without a question, as the empty alert list confirms.
    EXPECT_EQ(
        document->stylesManager_shouldDeleteStyleWithName(document->stylesManager(), QStringLiteral("Body")), true);
    EXPECT_TRUE(alerts.isEmpty());
    // Removed again so that the suppression does not reach tests that run later in the same
    // process.
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMSuppressStyleDeletionWarning"));
}

// Loaded texts are judged by their attributes in memory and closed ones by their styles files, so
// the test changes files for the closed items and leaves their storages alone.
TEST_F(StylesUpdates, StyledItemsLoadedAndClosed)
{
    // Loaded: the styled scene and extra; the chapter folder is loaded without styles.
    document->textStoragesForDocument(item(project->chapter));
    // Closed: the untitled scene's styles file emptied (a leftover), the research notes' removed.
    writeBytes(stylesFile(items[1], "content.styles"), QByteArray());
    QFile::remove(stylesFile(items[2], "content.styles"));
    // If this text were loaded, its storage would still carry "P" and the emptied file would not
    // decide the outcome.
    ASSERT_FALSE(document->areTextStoragesLoadedForBinderDocument(items[1]));
    const QStringList styled = document->uniqueIDsOfAllBinderDocumentsWithStyles();
    // An empty styles file and a missing one both mean no styles, so the two loaded texts remain.
    // The loaded chapter shows that being loaded is not enough.
    EXPECT_EQ(QSet<QString>(styled.cbegin(), styled.cend()), (QSet<QString> {items[0]->uniqueID(), extra->uniqueID()}));

    // A closed item with a non-empty notes styles file counts.
    writeBytes(stylesFile(items[1], "notes.styles"), "P");
    EXPECT_TRUE(document->uniqueIDsOfAllBinderDocumentsWithStyles().contains(items[1]->uniqueID()));
}

// Covers the two paths that must be ignored: the project's own and an empty one. Neither may
// change the number of styles or raise an alert.
TEST_F(StylesUpdates, ImportingTheProjectItselfDoesNothing)
{
    const qsizetype before = document->stylesManager().styles().size();
    PLMProjectStylesPort::of(*document).importStylesFromPath(document->fileURL().toLocalFile());
    PLMProjectStylesPort::of(*document).importStylesFromPath(QString());
    EXPECT_EQ(document->stylesManager().styles().size(), before);
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(StylesUpdates, RedefinedClosedTextReadsWithTheNewSizeInLibreOffice)
{
    // The check relies on an outside reader of RTF, so it needs LibreOffice's command-line
    // program.
    REQUIRE_TOOL("soffice");
    const JXStyleRef oldStyle = JXStyle::create(document->stylesManager().styleWithID(QStringLiteral("P"))->values());
    document->stylesManager()
        .styleWithID(QStringLiteral("P"))
        ->setAttributes({{platform::FontAttributeName, styletests::font("DejaVu Serif", 20)}});
    // No view is passed: the redefinition is not tied to a text on screen. The closed text is
    // updated through its file all the same.
    document->stylesManager_didRedefineStylesWithIDs_inTextView_oldStylesInfo(
        document->stylesManager(), {QStringLiteral("P")}, nullptr, {{QStringLiteral("P"), oldStyle}});
    // The text must be closed again at this point, since the file copied next is taken as the
    // finished result.
    ASSERT_FALSE(document->areTextStoragesLoadedForBinderDocument(items[1]));

    const QString copy = pathFor(QStringLiteral("closed.rtf"));
    // The conversion works on a copy in the test's folder, which leaves the project's own file out
    // of it.
    ASSERT_TRUE(QFile::copy(stylesFile(items[1], "content.rtf"), copy));
    const testtools::ToolResult converted = testtools::convertWithLibreOffice(copy, QStringLiteral("html"), folder());
    ASSERT_EQ(converted.exitCode, 0) << converted.standardError.toStdString();
    // The converter names its output after the input, so closed.rtf becomes closed.html in the
    // same folder.
    const QString html = QString::fromUtf8(documenttest::readBytes(pathFor(QStringLiteral("closed.html"))));
    // The text itself is in the new size (the style tags around it keep the document's own).
    EXPECT_TRUE(html.contains(QStringLiteral("font-size: 20pt\">Morning"))) << html.toStdString();
}
