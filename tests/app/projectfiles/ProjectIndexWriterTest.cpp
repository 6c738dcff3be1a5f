// The index writer of saves: it keeps each item's element from the last write and makes anew only what
// changed, and its bytes always equal the full writer's, whatever was edited, moved, added or removed.
#include "ProjectFilesTestSupport.h"

#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "app/projectfiles/PLMProjectIndexWriter.h"
#include "framework/foundation/JXXMLDates.h"

#include <random>

using namespace projectfilestest;

namespace {

// The contents of the fixture that holds every element of the index.
PLMProjectIndexContents fullProjectContents(const QString& folder)
{
    // The package and its Files/Data folders have to exist before the write, because QFile creates
    // a file but not the folders above it. Failures here are recorded with EXPECT, since ASSERT
    // can't be used in a function that returns a value, so a caller has to check the result
    // itself.
    const QString package = QDir(folder).filePath(QStringLiteral("Novel.plum"));
    QDir().mkpath(package + QStringLiteral("/Files/Data"));
    QFile file(PLMProjectIndex::plumXMLPathForProjectPath(package));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(readBytes(dataPath(QStringLiteral("FullProject.plumx"))));
    // Closing flushes the buffered bytes, so the read below sees the whole file.
    file.close();
    const platform::XMLElement root = PLMProjectIndex::savedOrBackedUpPlumenerProjectXMLElementForProjectPath(package);
    PLMProjectIndexContents contents;
    PLMProjectIndexReadOptions options;
    // Only the index was put in the package, so the read is told to leave the writing history file
    // out.
    options.readsWritingHistoryFile = false;
    EXPECT_TRUE(PLMProjectIndexContentsIO::readPlumenerProjectXMLElement(root, package, contents, options));
    return contents;
}

PLMBinderDocumentList allItems(const PLMProjectIndexContents& contents)
{
    // Builds the flat list afresh from the tree on each call, so positions in an earlier list no
    // longer hold once an item is added, moved or removed.
    return PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(contents.binderContents);
}

// Random edits through the items' own operations, each touching one value the index holds.
class RandomEditor {
public:
    explicit RandomEditor(unsigned seed)
        : m_random(seed)
    {
    }

    // Gives 0 up to below - 1; below must be at least 1, as a remainder by zero is undefined. The
    // engine advances with every call, so adding or dropping a call shifts all the edits that
    // follow.
    int number(int below) { return int(m_random() % unsigned(below)); }

    void edit(PLMProjectIndexContents& contents)
    {
        // The list is taken again for each edit because the one before may have changed the tree.
        // It can't run empty: no edit touches the top-level list, and removal spares the roots.
        const PLMBinderDocumentList items = allItems(contents);
        const PLMBinderDocumentPointer item = items.at(number(int(items.size())));
        const QString word = QStringLiteral("w%1").arg(number(1000));
        // The ranges keep each part at a fixed width and valid: months 01 to 09, days 10 to 18,
        // minutes 10 to 58. Draws of 2, 5 and 30 give 2024-03-15 10:40:00 +0100. The word and the
        // date are drawn even when the chosen edit uses neither.
        const QDateTime date = JXDateFromXMLStringValue(
            QStringLiteral("2024-0%1-1%2 10:%3:00 +0100").arg(1 + number(9)).arg(number(9)).arg(10 + number(49)));
        switch (number(25)) {
        case 0:
            // Adds &, < and > so that the title has to be escaped, and appends rather than
            // replaces, so repeated hits make it longer.
            item->setTitle(item->title() + QStringLiteral(" & <") + word + QStringLiteral(">"));
            break;
        case 1:
            // Gives -1 to 3, so a negative value is written as well as zero and positive ones.
            item->setLabel(number(5) - 1);
            break;
        case 2:
            item->setStatus(number(5) - 1);
            break;
        case 3:
            item->setModifiedDate(date);
            break;
        case 4:
            item->setIncludeInExport(!item->includeInExport());
            break;
        case 5:
            // One draw in three passes a null string instead of a word, which covers a key losing
            // its value as well as gaining one.
            item->setString_forCustomMetaDataKey(number(3) == 0 ? QString() : word, QStringLiteral("pov"));
            break;
        case 6:
            item->setCorkboardCoordinate_andTimeStamp_forChildBinderDocument(
                QPointF(number(100), number(100) / 4.0), date, *item);
            break;
        case 7:
            // Changes the keywords through the mutable accessor, not a setter, so the writer has
            // to notice an edit that no set call announces. With only the IDs 0 to 3 to draw from,
            // the same ID can be appended more than once.
            item->mutableKeywords().append(QVariantMap {{PLMKeywordIDKey, qint64(number(4))}});
            break;
        case 8:
            item->setBookmarks({QVariantMap {
                {PLMBookmarkTitleKey, word}, {PLMBookmarkURLStringKey, QStringLiteral("https://e.org")}}});
            break;
        case 9:
            // The length is drawn from 0 to 4, so an empty range, a bare insertion point, also
            // occurs.
            item->setSelectedRanges({platform::Range(number(50), number(5))});
            break;
        case 10:
            item->setTargetCount(quint64(number(3000)));
            break;
        case 11:
            item->setGroupViewType(number(5) - 1);
            break;
        case 12:
            item->mutableMediaSettings().insert(PLMMediaImageScaleFactorKey, 0.5 + number(4));
            break;
        case 13:
            item->setOutlinerState({word});
            break;
        case 14: {
            // User data with a comment holding the end of a section, with or without a section elsewhere.
            static const QString forms[] = {QString(), QStringLiteral("<UserData><Note>plain</Note></UserData>"),
                QStringLiteral("<UserData><!-- ends ]]> here --><Note>c</Note></UserData>"),
                QStringLiteral("<UserData><Raw><![CDATA[a <b> c]]></Raw></UserData>")};
            // In XML the characters ]]> end a section only inside CDATA and are plain text within
            // a comment, so the last two forms check that the two uses aren't mixed up. The null
            // form takes the user data away.
            item->setUserXMLDataString(forms[number(4)]);
            break;
        }
        case 15:
            item->setIconFilename(number(2) ? QStringLiteral("Flag (Red Flag).png") : QString());
            break;
        case 16:
            item->setSectionType(number(2) ? word : QString());
            break;
        case 17:
            item->setBinderSeparator(!item->binderSeparator());
            break;
        case 18:
            item->setShowsSynopsisImage(!item->showsSynopsisImage());
            item->setSynopsisImageScaling(quint64(number(2) ? 5 : 0));
            break;
        case 19:
            // No list at all (nullopt) and a list with one entry are distinct states, and edits
            // switch between them.
            item->setSelectedSubdocumentUUIDs(
                number(2) ? std::optional<QStringList>(QStringList {word}) : std::nullopt);
            break;
        case 20:
            moveSomewhere(contents, item);
            break;
        case 21: {
            // A new item somewhere (leaves and folders, empty or not).
            PLMBinderDocumentPointer added = number(2) ? PLMBinderDocument::initLeaf() : PLMBinderDocument::init();
            added->setTitle(number(3) ? word : QString());
            if (number(2))
                added->setIncludeInExport(false);
            const PLMBinderDocumentPointer parent = items.at(number(int(items.size())));
            // The added 1 lets the index equal the child count, which appends: with two children
            // the draw is 0, 1 or 2, and with none it is 0.
            parent->insertChild_atIndex(added, number(int(parent->childCount()) + 1));
            break;
        }
        case 22:
            // Roots stay, since the index can't be written without them. Removing an item takes
            // its whole subtree out of the binder too.
            if (!item->isSpecialRootFolderType() && item->binderParent())
                item->binderParent()->removeChild(item);
            break;
        case 23:
            // Children reordered in place, or the list replaced by the same items reversed.
            if (number(2)) {
                // Comparing b with a instead of a with b turns the usual title order around.
                item->sortChildrenUsingSelector(
                    [](const JXBaseNode& a, const JXBaseNode& b) { return b.title().compare(a.title()); });
            } else {
                // The reversed list is complete before it replaces the children, and it holds the
                // same items, so only their order differs.
                JXBaseNodeList reversed(item->children().crbegin(), item->children().crend());
                item->setChildren(reversed);
            }
            break;
        // Reached by the draw 24 alone, since 0 to 23 have their own cases.
        default:
            // Changes the ID of an item already written, so its earlier element no longer matches.
            // The number is padded to twelve digits: 4711 ends the ID as 000000004711.
            item->setUniqueID(
                QStringLiteral("E0000000-0000-4000-8000-%1").arg(number(1000000), 12, 10, QLatin1Char('0')));
            break;
        }
    }

private:
    // Under another item (another depth) or to another place among its siblings; never a root, never
    // into itself.
    void moveSomewhere(PLMProjectIndexContents& contents, const PLMBinderDocumentPointer& item)
    {
        if (item->isSpecialRootFolderType() || !item->binderParent())
            return;
        // Leaving out the item and its descendants prevents a loop in the tree. The item's present
        // parent passes both conditions, so there is at least one target to draw from.
        PLMBinderDocumentList targets;
        for (const PLMBinderDocumentPointer& candidate : allItems(contents)) {
            if (candidate != item && !candidate->isDescendantOfNode(item))
                targets.append(candidate);
        }
        const PLMBinderDocumentPointer target = targets.at(number(int(targets.size())));
        // Removal comes before the target's children are counted. When the target is the same
        // parent with three children, the count is then two and the index runs from 0 to 2, which
        // still fits.
        item->binderParent()->removeChild(item);
        target->insertChild_atIndex(item, number(int(target->childCount()) + 1));
    }

    std::mt19937 m_random;
};

} // namespace

class ProjectIndexWriter : public ProjectFilesTest { };

// One writer serves every write in the test, because the elements it holds from earlier writes are
// what could go stale; a full write of the same contents is the reference each time.
TEST_F(ProjectIndexWriter, BytesEqualTheFullWriterAfterRandomEditsAndOnlyEditedItemsAreWrittenAnew)
{
    PLMProjectIndexContents contents = fullProjectContents(folder());
    // Stops here if the fixture didn't load, as the loader itself records failures without ending
    // the test.
    ASSERT_EQ(contents.binderContents.size(), 4);
    PLMProjectIndexWriter writer;
    // An ASSERT inside the lambda leaves only the lambda, so the test goes on after a failed
    // comparison. The bytes are compared inside EXPECT_TRUE so that a mismatch reports the first
    // difference instead of two whole files.
    const auto expectSameBytes = [&](const char* when) {
        const std::optional<QByteArray> joined = writer.indexData(contents);
        const std::optional<QByteArray> full = PLMProjectIndexContentsIO::plumenerProjectXMLData(contents);
        ASSERT_TRUE(joined && full) << when;
        EXPECT_TRUE(*joined == *full) << when << ": " << firstDifference(*full, *joined);
    };

    expectSameBytes("first write");
    const qsizetype itemCount = allItems(contents).size();
    EXPECT_EQ(writer.itemsWritten(), itemCount);
    EXPECT_EQ(writer.itemsWrittenAnew(), itemCount);

    // Nothing changed: nothing is written anew, the bytes stay the same.
    expectSameBytes("unchanged");
    // The count went from all items to 0, so it covers the latest write and isn't a running total.
    EXPECT_EQ(writer.itemsWrittenAnew(), 0);
    // One value of one item: that item alone.
    allItems(contents).at(5)->setLabel(3);
    expectSameBytes("one label");
    EXPECT_EQ(writer.itemsWrittenAnew(), 1);
    // Project-level values are written anew every time.
    contents.labelTitle = QStringLiteral("Colour");
    contents.modifiedDate = JXDateFromXMLStringValue(QStringLiteral("2025-01-02 03:04:05 +0100"));
    expectSameBytes("project values");
    // The count is of items only; that the new label title and date reached the output is shown by
    // the byte comparison.
    EXPECT_EQ(writer.itemsWrittenAnew(), 0);

    // A fixed seed makes a failing round come back on the next run.
    RandomEditor editor(2025);
    for (int round = 0; round < 200; ++round) {
        const int edits = 1 + editor.number(4);
        for (int edit = 0; edit < edits; ++edit)
            editor.edit(contents);
        // The temporary string lives until the call ends, so its character pointer stays valid
        // throughout.
        expectSameBytes(("round " + std::to_string(round)).c_str());
        // Only an upper bound can be given: several edits may hit one item, and some change
        // nothing, such as a move that draws a root.
        EXPECT_LE(writer.itemsWrittenAnew(), writer.itemsWritten());
        // Edits pile up from round to round, so stopping at the first failure keeps the report on
        // the round where the bytes first differed.
        if (HasFailure())
            break;
    }
}

TEST_F(ProjectIndexWriter, ABinderWithoutItsRootsFailsAsTheFullWriterDoes)
{
    PLMProjectIndexContents contents;
    contents.binderContents = makeRoots();
    // Dropping one root is enough to make the binder invalid.
    contents.binderContents.removeLast();
    PLMProjectIndexWriter writer;
    platform::Error error;
    // Failure shows in two ways: no data is returned, and the error passed in carries the
    // exception name in its user info.
    EXPECT_FALSE(writer.indexData(contents, &error));
    EXPECT_EQ(error.userInfo.value(QStringLiteral("PLMExceptionName")).toString(), PLMInvalidBinder);
}
