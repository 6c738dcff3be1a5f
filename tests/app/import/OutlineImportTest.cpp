// Files of several items: OPML outlines under each notes setting, index-card files and typed screenplays.
#include "ImportTestSupport.h"

#include "platform/foundation/PropertyList.h"

namespace {

// The character reference &#10; reaches the importer as a real line break inside the node text.
// The expected title "Act One" therefore also covers turning a line break into a space. "Ending"
// has neither a note nor children.
const QByteArray plan = "<?xml version=\"1.0\"?><opml version=\"2.0\"><head><title>The Plan</title></head><body>"
                        "<outline text=\"Act&#10;One\" _note=\"Opening act.\">"
                        "<outline text=\"Meeting\" _note=\"They meet.\"/></outline>"
                        "<outline text=\"Ending\"/></body></opml>";

} // namespace

class OutlineImport : public ImportTest {
protected:
    // The synopsis is looked up in the document's search index strings under the item's
    // identifier, so these checks also depend on the import having filled that index.
    QString synopsis(const PLMBinderDocumentPointer& item) const
    {
        return document->searchIndexStrings().value(item->uniqueID()).synopsis;
    }
    // An item without a notes storage gives an empty string, so a missing note shows up as a
    // failed comparison instead of a null dereference.
    QString notes(const PLMBinderDocumentPointer& item) const
    {
        const std::shared_ptr<JXTextStorage> storage = document->notesTextStorageForBinderDocument(item);
        return storage ? storage->string() : QString();
    }
};

TEST_F(OutlineImport, NotesGoWhereTheSettingSays)
{
    // One file serves five imports: three in the loop, one with node texts as main text and one
    // with the folder option.
    const QString path = writeFile(QStringLiteral("Plan.opml"), plan);
    struct Case {
        qint64 notesType;
        // Top-level outlines joined by a bar, with children in brackets where the outline helper
        // shows them.
        QString shape;
    };
    // With notes as main text, a node with children is a text with children under it.
    for (const Case& c : {Case {0, QStringLiteral("Act One [Meeting]|Ending")},
             Case {1, QStringLiteral("Act One|Ending")}, Case {2, QStringLiteral("Act One [Meeting]|Ending")}}) {
        SCOPED_TRACE(c.notesType);
        // The setting has to be stored before the import call below, since each pass reads the
        // same file and differs only in this value.
        setDefault(QStringLiteral("PLMOPMLNotesImportType"), c.notesType);
        const std::optional<PLMBinderDocumentList> items = importer().binderDocumentsFromOPMLFile(path);
        ASSERT_TRUE(items);
        ASSERT_EQ(items->size(), 2);
        QStringList shape;
        for (const PLMBinderDocumentPointer& item : *items)
            shape << outline(item);
        EXPECT_EQ(shape.join(QLatin1Char('|')), c.shape);
        const PLMBinderDocumentPointer act = items->first();
        // With notes type 1 the expected shape shows no brackets after "Act One", so this lookup
        // is what proves that "Meeting" is still its child there.
        const PLMBinderDocumentPointer meeting = act->binderChildAtIndex(0);
        ASSERT_TRUE(meeting);
        EXPECT_EQ(act->title(), QStringLiteral("Act One"));
        // Only the top-level items take the file's dates.
        EXPECT_EQ(act->modifiedDate(), QFileInfo(path).lastModified());
        // Type 0 puts the note in the synopsis and makes the node with children a folder.
        if (c.notesType == 0) {
            EXPECT_EQ(synopsis(meeting), QStringLiteral("They meet."));
            EXPECT_EQ(act->type(), PLMBinderDocument::FolderType);
        } else if (c.notesType == 1) {
            // Type 1 uses the main text for the note, so the parent has to be a text item to hold
            // "Opening act." itself.
            EXPECT_EQ(act->type(), PLMBinderDocument::TextType);
            EXPECT_EQ(mainText(act), QStringLiteral("Opening act."));
            EXPECT_EQ(mainText(meeting), QStringLiteral("They meet."));
        } else {
            // Type 2 fills the document notes, and the empty synopsis shows that the note was not
            // stored in both places.
            EXPECT_EQ(notes(meeting), QStringLiteral("They meet."));
            EXPECT_TRUE(synopsis(meeting).isEmpty());
        }
    }

    // Node texts as main texts: untitled items holding their texts.
    setDefault(QStringLiteral("PLMOPMLImportAsMainText"), true);
    // The notes setting is still 2 from the last pass of the loop. The item checked is "Ending",
    // which has no note, so its main text can only come from the node text.
    const std::optional<PLMBinderDocumentList> texts = importer().binderDocumentsFromOPMLFile(path);
    ASSERT_TRUE(texts);
    EXPECT_TRUE(texts->at(1)->title().isEmpty());
    EXPECT_EQ(mainText(texts->at(1)), QStringLiteral("Ending"));
    // Switched off again so that the folder import below does not run with both options on.
    setDefault(QStringLiteral("PLMOPMLImportAsMainText"), false);

    // The folder option: one folder named after the outline.
    setDefault(QStringLiteral("PLMCreateFolderForOPMLItems"), true);
    // The file is named "Plan" and its head title is "The Plan", so the expected folder title
    // shows which of the two is used. The child count of 2 leaves out "Meeting", which sits one
    // level deeper.
    const std::optional<PLMBinderDocumentList> folder = importer().binderDocumentsFromOPMLFile(path);
    ASSERT_TRUE(folder);
    ASSERT_EQ(folder->size(), 1);
    EXPECT_EQ(folder->first()->title(), QStringLiteral("The Plan"));
    EXPECT_EQ(folder->first()->childCount(), 2);

    // This input is well-formed XML without an OPML outline. The result must be no list at all,
    // not an empty one.
    EXPECT_FALSE(importer().binderDocumentsFromOPMLFile(writeFile(QStringLiteral("bad.opml"), "<html>no</html>")));
}

TEST_F(OutlineImport, IndexCardsBecomeTextItems)
{
    // The second card has neither title nor notes. It must still become an item, with an empty
    // title and its synopsis kept.
    const QVariantMap cards {{QStringLiteral("cardList"),
        QVariantList {QVariantMap {{QStringLiteral("title"), QStringLiteral("Card A")},
                          {QStringLiteral("synopsis"), QStringLiteral("First card.")},
                          {QStringLiteral("notes"), QStringLiteral("Notes of A.")}},
            QVariantMap {{QStringLiteral("synopsis"), QStringLiteral("Untitled card.")}}}}};
    const QString path = pathFor(QStringLiteral("cards.indexcard"));
    ASSERT_TRUE(platform::writePropertyListFile(cards, path));
    const std::optional<PLMBinderDocumentList> items = importer().binderDocumentsFromIndexCardFile(path);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2);
    EXPECT_EQ(items->at(0)->title(), QStringLiteral("Card A"));
    EXPECT_EQ(mainText(items->at(0)), QStringLiteral("Notes of A."));
    EXPECT_EQ(synopsis(items->at(0)), QStringLiteral("First card."));
    EXPECT_TRUE(items->at(1)->title().isEmpty());
    EXPECT_EQ(synopsis(items->at(1)), QStringLiteral("Untitled card."));
    // Content that cannot be read as a property list gives no list, the same way a wrong OPML file
    // does.
    EXPECT_FALSE(importer().binderDocumentsFromIndexCardFile(writeFile(QStringLiteral("list.plist"), "not a plist")));
}

TEST_F(OutlineImport, ATypedScreenplaySplitIntoScenes)
{
    // Two scene headings make two scenes. The indented name and speech belong to the first one and
    // must not start a scene of their own.
    const QByteArray screenplay = "INT. KITCHEN - DAY\n\nAnna cooks.\n\n          ANNA\n     It burns.\n\n"
                                  "EXT. GARDEN - NIGHT THAT LASTS LONGER THAN ANY OTHER NIGHT OF THE YEAR\n\n"
                                  "Silence.\n";
    const QString path = writeFile(QStringLiteral("Film.txt"), screenplay);
    const PLMBinderDocumentPointer research = binder().researchFolder();
    const PLMBinderDocumentList scenes
        = importer().importPlainTextScreenplayFile_intoParent_atIndex(path, research, -1);
    ASSERT_EQ(scenes.size(), 2);
    EXPECT_EQ(scenes.at(0)->title(), QStringLiteral("INT. KITCHEN - DAY"));
    // The long heading is cut after 50 characters.
    EXPECT_TRUE(scenes.at(1)->title().startsWith(
        QStringLiteral("EXT. GARDEN - NIGHT THAT LASTS LONGER THAN ANY OTHER NIGHT OF THE YEAR").left(50)));
    // The heading has 70 characters. Together with the check above, the title must keep the first
    // 50 and may end in at most nine more.
    EXPECT_LT(scenes.at(1)->title().size(), 60);
    for (const PLMBinderDocumentPointer& scene : scenes) {
        EXPECT_EQ(scene->textMode(), 1u);
        // The scenes come back already inserted in the binder, directly under the given parent.
        EXPECT_EQ(scene->binderParent(), research);
    }
    EXPECT_TRUE(mainText(scenes.at(0)).contains(QStringLiteral("It burns.")));

    // Whole, as one script item titled after the file; Mac OS Roman keeps its accents.
    importer().setSplitsPlainTextScreenplay(false);
    // The byte 0x83 before a space is not valid UTF-8, and in Mac OS Roman it is the accented
    // capital E. The space also ends the hex escape in the literal; a hex digit there would be
    // read as part of it.
    const QString roman = writeFile(QStringLiteral("Roman.txt"), "INT. CAF\x83 - DAY\n\nThey sit.\n");
    const PLMBinderDocumentList whole
        = importer().importPlainTextScreenplayFile_intoParent_atIndex(roman, research, -1);
    ASSERT_EQ(whole.size(), 1);
    // Without splitting, the title comes from the file name and not from the heading inside the
    // text.
    EXPECT_EQ(whole.first()->title(), QStringLiteral("Roman"));
    EXPECT_TRUE(mainText(whole.first()).contains(QStringLiteral("CAF\u00c9")));
}
