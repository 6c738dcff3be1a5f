/*
 * Searches a fixed list of titled records, some with notes, and compares the titles left showing,
 * joined into one string. The fixture connects a controller to a delegate that names the searched
 * keys and can be told to override matches, keep items out or reverse the results. Each search
 * sets the operator first and then the text, and the controller keeps both for later searches. The
 * last two tests need no fixture: one checks how search text is split into phrases, the other how
 * the plain array controller filters, sorts and inserts.
 */
#include "framework/foundation/JXBaseNode.h"
#include "framework/tables/JXFilteringArrayController.h"

#include <gtest/gtest.h>

namespace filteringtest {

using Controller = JXFilteringArrayController<JXBaseNodePointer>;

// Searches the title through the node's own value for the key and the notes through the delegate; may keep
// items out, decide matches itself and reorder what is shown.
class Delegate : public JXFilteringArrayControllerDelegate<JXBaseNodePointer> {
public:
    std::optional<QStringList> searchKeysForFilteringArrayController(Controller&) override
    {
        return QStringList {QStringLiteral("title"), QStringLiteral("notes")};
    }
    std::optional<QStringList> filteringArrayController_searchStringsForItem_searchKey(
        Controller&, const JXBaseNodePointer& item, const QString& key) override
    {
        if (key == QLatin1String("notes"))
            return QStringList {item->properties().value(QStringLiteral("notes")).toString()};
        // No strings for the title: the controller then reads the value from the node itself.
        return std::nullopt;
    }
    std::optional<unsigned> filteringArrayController_shouldOverrideMatchForItem_matchType(
        Controller&, const JXBaseNodePointer& item) override
    {
        // Looked up by title, so records sharing a title would share the decision. Without an
        // entry the controller decides by its own text search.
        if (const auto it = matchTypes.constFind(item->title()); it != matchTypes.constEnd())
            return *it;
        return std::nullopt;
    }
    bool filteringArrayController_shouldIncludeItemInSearch(Controller&, const JXBaseNodePointer& item) override
    {
        return !keptOut.contains(item->title());
    }
    std::optional<QList<JXBaseNodePointer>> filteringArrayController_shouldShowSearchResults(
        Controller&, const QList<JXBaseNodePointer>& found) override
    {
        // No list means the found items are shown as they are; a returned list replaces them,
        // order included.
        if (!reverseResults)
            return std::nullopt;
        return QList<JXBaseNodePointer>(found.crbegin(), found.crend());
    }

    QHash<QString, unsigned> matchTypes;
    QStringList keptOut;
    bool reverseResults = false;
};

JXBaseNodePointer record(const QString& title, const QString& notes = QString())
{
    JXBaseNodePointer node = JXBaseNode::create();
    node->setTitle(title);
    // The notes are stored even when empty, under the key the delegate reads them back with.
    node->properties().insert(QStringLiteral("notes"), notes);
    return node;
}

QString titles(const QList<JXBaseNodePointer>& nodes)
{
    QStringList list;
    for (const JXBaseNodePointer& node : nodes)
        list.append(node->title());
    return list.join(QStringLiteral(" | "));
}

class FilteringArrayController : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The records differ in where "cat" occurs: as a word in "The cat", only inside a longer
        // word in "category list", both ways in "category and cat", and only in the notes of "dog
        // days". The accent, the leading minus and the open bracket serve the diacritic, exclusion
        // and pattern cases.
        controller.setContent({record(QStringLiteral("The cat"), QStringLiteral("a big dog barked")),
            record(QStringLiteral("big dog"), QStringLiteral("mouse in the house")),
            record(QStringLiteral("category list")), record(QStringLiteral("category and cat")),
            record(QStringLiteral("dog days"), QStringLiteral("cat")), record(QStringLiteral("Café society")),
            record(QStringLiteral("nothing here")), record(QStringLiteral("-cat dog")),
            record(QStringLiteral("ca[ bracket"))});
        controller.setDelegate(&delegate);
    }
    QString search(unsigned searchOperator, const QString& text)
    {
        // The operator has to be in place before the search, which runs with whatever operator is
        // set at that moment.
        controller.setSearchOperator(searchOperator);
        controller.search(text);
        return titles(controller.arrangedObjects());
    }

    // Declared before the controller, which is given its address, so it is destroyed later.
    Delegate delegate;
    Controller controller;
};

} // namespace filteringtest

using namespace filteringtest;

TEST_F(FilteringArrayController, OperatorsPhrasesAndExclusionsNarrowTheList)
{
    // Taken from the content, not from the shown objects, so it stays the full list in its
    // original order.
    const QString all = titles(controller.content());
    const struct {
        // A plain number, so that values without a named operator, such as 4, can be tried as
        // well.
        unsigned searchOperator;
        const char* text;
        // For the first case, "big dog" matches its quoted phrase but is missing because its notes
        // contain "mouse": an exclusion looks at all of an item's strings. "dog days" is listed
        // through its notes alone.
        QString expected;
    } cases[] = {
        // Any word: cat or the phrase big dog, and no mouse anywhere.
        {JXSearchOperatorAnyWord, R"(cat "big dog" -mouse)",
            QStringLiteral("The cat | category list | category and cat | dog days | -cat dog")},
        // All words: each phrase somewhere among the item's strings.
        {JXSearchOperatorAllWords, "cat dog", QStringLiteral("The cat | dog days | -cat dog")},
        // Only exclusions: everything but the items holding both.
        {JXSearchOperatorAllWords, "-cat -dog",
            QStringLiteral("big dog | category list | category and cat | Café society | nothing here | ca[ bracket")},
        {JXSearchOperatorExactPhrase, R"(-"big dog")",
            QStringLiteral("category list | category and cat | dog days | Café society | nothing here | -cat dog | "
                           "ca[ bracket")},
        // A minus before more than letters and digits is part of the phrase.
        {JXSearchOperatorExactPhrase, "-cat dog", QStringLiteral("-cat dog")},
        {JXSearchOperatorExactPhrase, "-", all},
        {JXSearchOperatorWholeWord, "cat", QStringLiteral("The cat | category and cat | dog days | -cat dog")},
        // An uncompilable pattern is matched literally; a good one with anchors at line starts.
        {JXSearchOperatorRegularExpression, "ca[", QStringLiteral("ca[ bracket")},
        {JXSearchOperatorRegularExpression, "^big", QStringLiteral("big dog")},
        // An empty match is no hit.
        {JXSearchOperatorRegularExpression, "x*", QString()},
        // An empty quoted phrase never occurs.
        {JXSearchOperatorAllWords, R"("")", QString()},
        {JXSearchOperatorAnyWord, " , ,  ", QString()},
        {JXSearchOperatorAllWords, " , ,  ", all},
        // Other values: words split at spaces and commas, no exclusions.
        {4, "society,-cat", QStringLiteral("Café society | -cat dog")},
        {JXSearchOperatorAnyWord, "cafe", QString()},
        {JXSearchOperatorAnyWord, "THE CAT",
            QStringLiteral("The cat | big dog | category list | category and cat | dog days | -cat dog")},
    };
    // All cases run on one controller, so each search must fully replace the result of the one
    // before.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / operator " + std::to_string(c.searchOperator));
        EXPECT_EQ(search(c.searchOperator, QString::fromUtf8(c.text)), c.expected);
    }
}

TEST_F(FilteringArrayController, CaseAndDiacriticOptions)
{
    controller.setIgnoresDiacritics(true);
    EXPECT_EQ(search(JXSearchOperatorAnyWord, QStringLiteral("cafe")), QStringLiteral("Café society"));
    // Switched off again so that the checks below depend on case alone.
    controller.setIgnoresDiacritics(false);
    controller.setCaseSensitive(true);
    // "big dog" has "the" in its notes, but in lower case, so it no longer matches.
    EXPECT_EQ(search(JXSearchOperatorAnyWord, QStringLiteral("The")), QStringLiteral("The cat"));
    EXPECT_EQ(search(JXSearchOperatorRegularExpression, QStringLiteral("^CAT")), QString());
    controller.setCaseSensitive(false);
    // The pattern is tried on each string separately: "dog days" matches because its notes start
    // with "cat", while "-cat dog" starts with a minus and stays out.
    EXPECT_EQ(search(JXSearchOperatorRegularExpression, QStringLiteral("^CAT")),
        QStringLiteral("category list | category and cat | dog days"));
    // The operator was left at regular expression and the text at "^CAT", so both checks below see
    // a real change.
    controller.resetFilterOptions();
    EXPECT_EQ(controller.searchOperator(), unsigned(JXSearchOperatorAnyWord));
    EXPECT_TRUE(controller.searchString().isEmpty());
}

TEST_F(FilteringArrayController, TheDelegateDecidesMatchesInclusionAndOrder)
{
    // "The cat" is refused although it contains the word, and "nothing here" is accepted without
    // it. The 7 given for "dog days" is none of the named types used here and keeps the item out,
    // although its notes match. "-cat dog" is handed back to the text search, which finds it.
    delegate.matchTypes = {{QStringLiteral("The cat"), JXFilterMatchTypeNoMatch},
        {QStringLiteral("nothing here"), JXFilterMatchTypeMatch}, {QStringLiteral("dog days"), 7},
        {QStringLiteral("-cat dog"), JXFilterMatchTypeSearchText}};
    EXPECT_EQ(search(JXSearchOperatorWholeWord, QStringLiteral("cat")),
        QStringLiteral("category and cat | nothing here | -cat dog"));
    EXPECT_EQ(controller.searchResultsCount(), 3);
    EXPECT_EQ(controller.searchPhrases(), QStringList {QStringLiteral("cat")});

    // Inversion never lists what the delegate keeps out of the search.
    delegate.matchTypes.clear();
    delegate.keptOut = {QStringLiteral("nothing here")};
    controller.setInvertsResults(true);
    // "cat" matches five records, which leaves four for the inverted list. "nothing here" is one
    // of them but was never part of the search, so three remain.
    EXPECT_EQ(
        search(JXSearchOperatorAnyWord, QStringLiteral("cat")), QStringLiteral("big dog | Café society | ca[ bracket"));
    controller.setInvertsResults(false);

    // Replaced results keep their own order.
    delegate.reverseResults = true;
    // In content order the matches are "The cat", "big dog", "dog days" and "-cat dog"; the
    // delegate turns them round.
    EXPECT_EQ(search(JXSearchOperatorAnyWord, QStringLiteral("dog")),
        QStringLiteral("-cat dog | dog days | big dog | The cat"));
    EXPECT_TRUE(controller.useFilterSetOrder());
}

TEST_F(FilteringArrayController, ANewObjectShowsUntilTheNextSearchAndAnEmptyTextShowsAll)
{
    // Only narrows the list to "Café society"; the returned titles are not needed.
    search(JXSearchOperatorAnyWord, QStringLiteral("society"));
    controller.setObjectMaker([] { return record(QStringLiteral("Untitled")); });
    controller.add();
    // "Untitled" does not contain "society" but is shown anyway, so that a newly added object does
    // not vanish at once.
    EXPECT_EQ(titles(controller.arrangedObjects()), QStringLiteral("Café society | Untitled"));
    EXPECT_EQ(controller.allRecords().size(), 10);
    // Searches again with the kept text, and this time the new object is filtered out like the
    // others.
    controller.search();
    EXPECT_EQ(titles(controller.arrangedObjects()), QStringLiteral("Café society"));
    controller.search(QString());
    EXPECT_EQ(controller.arrangedObjects().size(), 10);

    // Without search keys nothing happens but the text being kept.
    Delegate* keyless = nullptr;
    controller.setDelegate(keyless);
    controller.search(QStringLiteral("cat"));
    EXPECT_EQ(controller.searchString(), QStringLiteral("cat"));
    // The ten objects are still those of the empty search above; the text "cat" was stored but did
    // not filter them.
    EXPECT_EQ(controller.arrangedObjects().size(), 10);
}

TEST(FilterSearch, PhrasesExclusionsAndPlainFindStrings)
{
    QStringList excluded;
    const QStringList phrases = JXFilterSearch::anyWordSearchPhrasesFromString_excludedPhrases(
        QStringLiteral(R"(red "dark blue" -green -"light grey", red)"), &excluded);
    // Quoted phrases come before single words, whatever their place in the text, and "red" is
    // listed once although it was typed twice. The excluded phrases follow the same order.
    EXPECT_EQ(phrases, (QStringList {QStringLiteral("dark blue"), QStringLiteral("red")}));
    EXPECT_EQ(excluded, (QStringList {QStringLiteral("light grey"), QStringLiteral("green")}));
    // A lone quote stays in its word.
    EXPECT_EQ(JXFilterSearch::anyWordSearchPhrasesFromString_excludedPhrases(QStringLiteral(R"(a "b)")),
        (QStringList {QStringLiteral("a"), QStringLiteral("\"b")}));

    const struct {
        unsigned searchOperator;
        const char* text;
        // The text for an ordinary find: exclusions and quotes are dropped and the remaining
        // phrases joined with spaces. A text holding only an exclusion gives an empty string,
        // while a regular expression passes unchanged, comma included.
        const char* expected;
    } cases[] = {
        {JXSearchOperatorAnyWord, R"("big dog" cat -mouse)", "big dog cat"},
        {JXSearchOperatorExactPhrase, "-cat", ""},
        {JXSearchOperatorWholeWord, R"(-"big dog")", ""},
        {JXSearchOperatorExactPhrase, "-cat dog", "-cat dog"},
        {JXSearchOperatorRegularExpression, "a, b", "a, b"},
        {5, "a,b c", "a b c"},
        {JXSearchOperatorAnyWord, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JXFilterSearch::regularFindStringForSearchString(QString::fromUtf8(c.text), c.searchOperator),
            QString::fromUtf8(c.expected));
    }
}

TEST(ArrayController, FilterPredicateAndSortDescriptorsArrangeTheContent)
{
    JXArrayController<JXBaseNodePointer> controller;
    controller.setContent({record(QStringLiteral("b")), record(QStringLiteral("c")), record(QStringLiteral("a")),
        record(QStringLiteral("skip"))});
    controller.setFilterPredicate([](const JXBaseNodePointer& node) { return node->title() != QLatin1String("skip"); });
    // The false asks for descending order, so c comes first.
    controller.setSortDescriptors({platform::SortDescriptor {QStringLiteral("title"), false, {}}});
    // Applies the filter and the sort order to the content set earlier; the content itself keeps
    // its own order.
    controller.rearrangeObjects();
    EXPECT_EQ(titles(controller.arrangedObjects()), QStringLiteral("c | b | a"));
    // An insertion shows at its row and enters the content before the object shown there.
    controller.insertObject_atArrangedObjectIndex(record(QStringLiteral("new")), 1);
    EXPECT_EQ(titles(controller.arrangedObjects()), QStringLiteral("c | new | b | a"));
    EXPECT_EQ(titles(controller.content()), QStringLiteral("new | b | c | a | skip"));
    controller.removeObjectAtArrangedObjectIndex(0);
    // Removing row 0 takes c out of the content as well. "skip" stays there, though the filter
    // keeps it from being shown.
    EXPECT_EQ(titles(controller.content()), QStringLiteral("new | b | a | skip"));
}
