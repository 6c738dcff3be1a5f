// Counts of one item, sums over an item and its descendants, and targets combined in one unit.

#include "DocumentTestSupport.h"
#include "app/document/PLMItemTextSummaries.h"

#include "framework/text/JXTextStorage.h"
#include "platform/foundation/UserDefaults.h"

namespace {

// Sets the preference for the test's lifetime and restores what was there.
class IncludedItemsPreference {
public:
    // The old value is read in the initialisers, before the body overwrites it. Reading it later
    // would save the test's value as the old one.
    explicit IncludedItemsPreference(bool on)
        : m_had(defaults().hasKey(PLMOutlinerTotalColumnsCountOnlyIncludedItems))
        , m_old(defaults().boolForKey(PLMOutlinerTotalColumnsCountOnlyIncludedItems))
    {
        defaults().setObject(PLMOutlinerTotalColumnsCountOnlyIncludedItems, on);
    }
    // A preference that wasn't set is removed again and not written back as false, so that hasKey
    // gives the same answer as before the test.
    ~IncludedItemsPreference()
    {
        if (m_had)
            defaults().setObject(PLMOutlinerTotalColumnsCountOnlyIncludedItems, m_old);
        else
            defaults().removeObject(PLMOutlinerTotalColumnsCountOnlyIncludedItems);
    }

private:
    // Static, so the member initialisers can use it before the object is complete.
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }
    bool m_had;
    bool m_old;
};

} // namespace

// Items are built with text placed straight into the search strings, so counts can be tested
// without loading text storages or writing files.
class CountsAndTargets : public OpenedProjectTest {
protected:
    // A closed item of the type under the parent whose indexed text is the given one.
    PLMBinderDocumentPointer add(const PLMBinderDocumentPointer& parent, const QString& text,
        qint64 type = PLMBinderDocument::TextType, quint64 target = 0, qint64 targetType = 0)
    {
        // The text is indexed under the item's unique identifier, which is where the counts of a
        // closed item come from. The returned item is already in the binder, so a later add can
        // use it as parent.
        PLMBinderController& binder = *PLMBinderController::of(document->binderController());
        PLMBinderDocumentPointer item = binder.preparedNewDocumentWithTitle_type(QStringLiteral("Item"), type);
        binder.insertBinderDocument_inParent_atIndex(item, parent, -1);
        PLMProjectSearchStringsPort::of(*document).mutableSearchIndexStrings()[item->uniqueID()].text = text;
        item->setTargetCount(target);
        item->setTargetCountType(targetType);
        return item;
    }

    PLMBinderDocumentPointer draft() const { return document->binderController()->draftFolder(); }

    // Joined by single spaces with none at the end, so n words make 5n - 1 characters for n above
    // zero: words(5) has 24.
    static QString words(int count) { return QStringList(count, QStringLiteral("word")).join(u' '); }
};

// Blank paragraphs and lines are left out of those two counts, while the character count takes in
// spaces and line ends as well.
TEST_F(CountsAndTargets, CountsOfOneItem)
{
    // In "blank paragraphs", 19 characters are 3 + 2 + 3 + 1 + 9 + 1 with the line ends, and 11
    // remain without white space. In "placeholder lines", four paragraphs have text but two hold
    // just the line count placeholder, in either case and with spaces around it, so two lines
    // count. Line separators divide lines but not paragraphs.
    const struct {
        const char* name;
        QString text;
        quint64 words, characters, withoutSpaces, paragraphs, lines;
    } cases[] = {
        {"empty", QString(), 0, 0, 0, 0, 0},
        {"one line", QStringLiteral("Two words"), 2, 9, 8, 1, 1},
        {"blank paragraphs", QStringLiteral("One\n\n  \t\nTwo three\n"), 3, 19, 11, 2, 2},
        {"placeholder lines", QStringLiteral("Scene\n<$linecount>\n  <$LineCount>  \n\nEnd"), 4, 40, 32, 4, 2},
        {"line separators", QString(QStringLiteral("a\u2028b\u2028\u2028c")), 3, 6, 3, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new item for each case, since a closed item keeps its first word count and a shared
        // one would answer with the previous case's.
        const PLMBinderDocumentPointer item = add(draft(), c.text);
        EXPECT_EQ(document->wordCountForBinderDocument(item), c.words);
        EXPECT_EQ(document->characterCountForBinderDocument(item), c.characters);
        EXPECT_EQ(PLMItemTextSummaries::characterCountWithoutSpacesForBinderDocument(
                      PLMItemTextQueriesPort::of(*document), item),
            c.withoutSpaces);
        EXPECT_EQ(PLMItemTextSummaries::paragraphCountForBinderDocument(PLMItemTextQueriesPort::of(*document), item),
            c.paragraphs);
        EXPECT_EQ(document->lineCountForBinderDocument(item), c.lines);
    }

    // A folder counts its own text; an image counts nothing, whatever its indexed strings say.
    const PLMBinderDocumentPointer folder = add(draft(), QStringLiteral("Folder text"), PLMBinderDocument::FolderType);
    EXPECT_EQ(document->wordCountForBinderDocument(folder), 2u);
    const PLMBinderDocumentPointer image = add(
        document->binderController()->researchFolder(), QStringLiteral("A caption"), PLMBinderDocument::ImageType);
    EXPECT_EQ(document->wordCountForBinderDocument(image), 0u);
    EXPECT_EQ(document->characterCountForBinderDocument(image), 0u);
    EXPECT_EQ(document->lineCountForBinderDocument(image), 0u);
    EXPECT_EQ(PLMItemTextSummaries::paragraphCountForBinderDocument(PLMItemTextQueriesPort::of(*document), image), 0u);
}

// The order of the steps matters: the first count stores a result, the index then changes behind
// it, and loading the text replaces the stored result.
TEST_F(CountsAndTargets, ClosedItemsKeepTheirCachedWordCountUntilLoaded)
{
    const PLMBinderDocumentPointer scene = item(project->scene);
    PLMProjectSearchStringsPort::of(*document).mutableSearchIndexStrings()[scene->uniqueID()].text = QString();
    // This call fills the cache with zero. Without it, the four words put into the index next
    // would be counted.
    EXPECT_EQ(document->wordCountForBinderDocument(scene), 0u);
    PLMProjectSearchStringsPort::of(*document).mutableSearchIndexStrings()[scene->uniqueID()].text = words(4);
    // Still zero, so a stored count of zero is a real entry and isn't mistaken for a missing one.
    EXPECT_EQ(document->wordCountForBinderDocument(scene), 0u);
    // Loading brings in the scene's own text, so the next count is neither the stored zero nor the
    // four words in the index.
    document->textStoragesForDocument(scene);
    EXPECT_EQ(document->wordCountForBinderDocument(scene), 7u); // "It was a dark and stormy night."
}

// Targets in different units are converted at six characters to a word, and the unit that prevails
// among the items is the one reported. A tie goes to words.
TEST_F(CountsAndTargets, CombinedTargets)
{
    // First row: 600 characters are 100 words, plus 100 words makes 200. Second row: 600 + 1200
    // characters plus 100 words at six characters makes 2400. The third shows that a single unit
    // isn't converted, as 601 would lose its remainder. Without a target the result is zero words,
    // even if an item is set to characters.
    const struct {
        const char* name;
        QList<QPair<quint64, qint64>> targets; // count, type (1 characters)
        quint64 combined;
        qint64 type;
    } cases[] = {
        {"one of each", {{600, 1}, {100, 0}}, 200, 0},
        {"more characters", {{600, 1}, {1200, 1}, {100, 0}}, 2400, 1},
        {"characters only", {{601, 1}}, 601, 1},
        {"no targets", {{0, 1}, {0, 0}}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The parent has no target of its own, so the sum over the subtree must equal the sum over
        // the list of its children.
        const PLMBinderDocumentPointer parent = add(draft(), QString(), PLMBinderDocument::FolderType);
        PLMBinderDocumentList children;
        for (const auto& [count, type] : c.targets)
            children.append(add(parent, QString(), PLMBinderDocument::TextType, count, type));
        // Neither unit has this value, so the checks also prove that the call wrote the type. It
        // is reset before the second call for the same reason.
        qint64 type = -1;
        EXPECT_EQ(PLMItemTextQueriesPort::cumulativeTargetForBinderDocuments_targetType(children, &type), c.combined);
        EXPECT_EQ(type, c.type);
        type = -1;
        EXPECT_EQ(document->cumulativeTargetForBinderDocumentIncludingChildren_targetType(parent, &type), c.combined);
        EXPECT_EQ(type, c.type);
        // The type is optional: passing null must give the same sum.
        EXPECT_EQ(document->cumulativeTargetForBinderDocumentIncludingChildren_targetType(parent, nullptr), c.combined);
    }
    // A null item gives a zero target, and the type is still written, as words.
    qint64 type = -1;
    EXPECT_EQ(document->cumulativeTargetForBinderDocumentIncludingChildren_targetType(nullptr, &type), 0u);
    EXPECT_EQ(type, 0);
}

TEST_F(CountsAndTargets, ProgressAllowanceAndMinimum)
{
    // 1500 words of a 1000-word target: capped without an allowance.
    const PLMBinderDocumentPointer scene = add(draft(), words(1500), PLMBinderDocument::TextType, 1000, 0);
    // 1500 of 1000 words would be 150 percent; without an allowance the progress stops at 100.
    EXPECT_EQ(document->targetProgressForBinderDocument(scene), 100);
    scene->setTargetOverrunAllowance(200);
    EXPECT_EQ(document->targetProgressForBinderDocument(scene), 150);
    // The allowance is given as a percentage of the target: 200 of 1000 words is 20.
    EXPECT_EQ(document->cumulativeTargetOverrunAllowanceForBinderDocumentIncludingChildren(scene), 20);
    scene->setTargetMinimum(2000);
    // A minimum above the target is capped: 2000 of 1000 would be 200 percent.
    EXPECT_EQ(document->cumulativeTargetMinimumForBinderDocumentIncludingChildren(scene), 100);
    // Characters count for a character target.
    const PLMBinderDocumentPointer shortScene = add(draft(), QString(50, u'x'), PLMBinderDocument::TextType, 200, 1);
    // 50 characters of 200 is 25 percent. Counted in words the text would be a single one, so the
    // unit does matter here.
    EXPECT_EQ(document->targetProgressForBinderDocument(shortScene), 25);
    // An item without a target has no progress, so the count isn't divided by zero.
    EXPECT_EQ(document->targetProgressForBinderDocument(add(draft(), words(3))), 0);

    // Over a subtree: a 100-word target and a 600-character target make 200 words, of which 300 are written.
    const PLMBinderDocumentPointer chapter = add(draft(), QString(), PLMBinderDocument::FolderType);
    const PLMBinderDocumentPointer first = add(chapter, words(100), PLMBinderDocument::TextType, 100, 0);
    const PLMBinderDocumentPointer second = add(chapter, words(200), PLMBinderDocument::TextType, 600, 1);
    // 300 of 200 words would be 150 percent, capped as for a single item until the chapter itself
    // is set to show its overrun.
    EXPECT_EQ(document->cumulativeTargetProgressForBinderDocumentIncludingChildren(chapter), 100);
    chapter->setShowsTargetOverrun(true);
    EXPECT_EQ(document->cumulativeTargetProgressForBinderDocumentIncludingChildren(chapter), 150);
    // Allowances in either unit join the words' total: 10 words and 120 characters (20 words) of 200.
    first->setTargetOverrunAllowance(10);
    second->setTargetOverrunAllowance(120);
    EXPECT_EQ(document->cumulativeTargetOverrunAllowanceForBinderDocumentIncludingChildren(chapter), 15);
    first->setTargetMinimum(100);
    second->setTargetMinimum(600);
    EXPECT_EQ(document->cumulativeTargetMinimumForBinderDocumentIncludingChildren(chapter), 100);
    first->setTargetMinimum(50);
    // 50 words and 600 characters, which are 100 words, make 150 of 200.
    EXPECT_EQ(document->cumulativeTargetMinimumForBinderDocumentIncludingChildren(chapter), 75);
    EXPECT_EQ(document->cumulativeTargetMinimumForBinderDocumentIncludingChildren(nullptr), 0);
}

// The subtree holds a folder with its own text, an included text, an excluded text and an image,
// so each kind of contribution can be seen in the sums.
TEST_F(CountsAndTargets, SumsOverDescendantsFollowTheIncludedItemsPreference)
{
    // The folder's 60 characters are worth 10 words when joined with the word targets of its
    // children.
    const PLMBinderDocumentPointer part = add(draft(), words(5), PLMBinderDocument::FolderType, 60, 1);
    add(part, words(10), PLMBinderDocument::TextType, 100, 0);
    const PLMBinderDocumentPointer excluded = add(part, words(20), PLMBinderDocument::TextType, 50, 0);
    excluded->setIncludeInExport(false);
    add(part, QStringLiteral("caption"), PLMBinderDocument::ImageType);
    const qsizetype partCharacters = words(5).size();
    // 24 + 49 + 99 = 172. Nothing is added between the items for a separator, and the image's
    // caption is left out.
    const qsizetype allCharacters = partCharacters + words(10).size() + words(20).size();
    {
        // The block ends this preference's life before the next one begins, so the second object
        // saves the restored value and not the false set here.
        IncludedItemsPreference preference(false);
        EXPECT_EQ(document->cumulativeWordCountOfBinderDocumentIncludingChildren(part), 35u);
        EXPECT_EQ(document->cumulativeCharacterCountOfBinderDocumentIncludingChildren(part), quint64(allCharacters));
        // 100 and 50 words plus 60 characters, which are 10 words, make 160. With the preference
        // on, the excluded item's 50 drop out and 110 remain.
        EXPECT_EQ(document->cumulativeTargetForBinderDocumentIncludingChildren_targetType(part, nullptr), 160u);
    }
    IncludedItemsPreference preference(true);
    // The folder's 5 words and the included text's 10; the excluded item's 20 are gone.
    EXPECT_EQ(document->cumulativeWordCountOfBinderDocumentIncludingChildren(part), 15u);
    EXPECT_EQ(document->cumulativeTargetForBinderDocumentIncludingChildren_targetType(part, nullptr), 110u);
    // An excluded parent leaves out its own count and target, but its included descendants still count.
    part->setIncludeInExport(false);
    // Exclusion isn't inherited: the folder's 5 words drop out, but the text below it keeps its
    // 10.
    EXPECT_EQ(document->cumulativeWordCountOfBinderDocumentIncludingChildren(part), 10u);
    EXPECT_EQ(document->cumulativeCharacterCountOfBinderDocumentIncludingChildren(part), quint64(words(10).size()));
    EXPECT_EQ(document->cumulativeTargetForBinderDocumentIncludingChildren_targetType(part, nullptr), 100u);
    // A leaf is its own total whatever the preference.
    EXPECT_EQ(document->cumulativeWordCountOfBinderDocumentIncludingChildren(excluded), 20u);
}
