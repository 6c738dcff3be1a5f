// The project search over a small real project: fields, operators, scopes, compile filters, date expressions,
// custom fields, duplicates, the settings and their menu, and saved searches written and read back.

#include "app/ports/PLMProjectIndexWritesPort.h"
#include "tests/app/document/DocumentTestSupport.h"

#include "app/binder/PLMCollection.h"
#include "app/document/PLMMainDocument.h"
#include "app/ports/PLMCollectionSearchKeys.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "app/search/PLMSearchResultsController.h"
#include "app/search/PLMSearchResultsHeaderView.h"
#include "app/window/PLMProjectSearchWindowAdapter.h"
#include "framework/corkboard/PLMKeyword.h"
#include "platform/appkit/FindPasteboard.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/UserDefaults.h"
#include "support/ExternalTool.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace projectsearchtest {

// SetUp and TearDown both remove these keys from the standard defaults, which outlive a single
// test. A settings key left out of this list would carry one test's choice into the next, and the
// check for reset values in the menu test would then depend on the order of the tests.
const QStringList SettingKeys
    = {PLMCurrentSearchOperator, PLMCurrentSearchType, PLMCurrentSearchMetaDataIDs, PLMCurrentSearchScope,
        PLMExcludeTrash, PLMExcludeTemplates, PLMCurrentSearchIncludeType, PLMCurrentSearchIsCaseSensitive,
        PLMSearchIgnoresDiacriticsKey, PLMSearchInvertsResultsKey, PLMSearchFindsDuplicatesKey};

// "Now" for the date expressions: noon of 10 June 2025, local time.
QDateTime fixedNow()
{
    // Given to the controller through setClock, so that relative dates do not move with the real
    // day. With this value "mdate:7d" reaches back to 3 June: s2, modified on 8 June, is found and
    // s10, modified on 1 May, is not.
    return QDateTime(QDate(2025, 6, 10), QTime(12, 0));
}

} // namespace projectsearchtest

using namespace projectsearchtest;

// Builds a project on disk, opens it as a real document and puts a search controller on top of it.
// Tests speak of items by short names: uuids maps a name to the item's unique ID, item() goes from
// the name to the live item, and namesOf() goes from found items back to names. Because only IDs
// are kept, the names still work after a test closes the document and opens it again. The members
// depend on each other in the order folder, document, services, search.
class ProjectSearchTest : public ::testing::Test {
protected:
    // The order matters: stored settings are cleared before a controller can read them, the
    // project is written before open() reads it, and labels, dates and custom fields are set on
    // the opened document before the controller is made.
    void SetUp() override
    {
        for (const QString& key : SettingKeys)
            platform::UserDefaults::standard().removeObject(key);
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("Search.plum"));
        documenttest::ProjectBuilder builder(path);
        const qint64 text = PLMBinderDocument::TextType;
        // Wraps the builder so that each item is recorded under a short name of its own. The title
        // cannot serve as the key, since one item has an empty title and two share "Lonely".
        const auto add
            = [&](const PLMBinderDocumentPointer& parent, qint64 type, const QString& name, const QString& title,
                  const QString& body = {}, const QString& notes = {}, const QString& synopsis = {}) {
                  PLMBinderDocumentPointer item = builder.add(parent, type, title, body, notes, synopsis);
                  uuids.insert(name, item->uniqueID());
                  return item;
              };
        // The order of these calls is the binder order, and the expected lists of the unsorted
        // searches follow it: draft items first, then research, then trash. Moving or inserting an
        // item changes what the tables below must expect.
        const PLMBinderDocumentPointer chapter
            = add(builder.draft, PLMBinderDocument::FolderType, QStringLiteral("chapter"), QStringLiteral("Chapter"));
        // "rain" stands in the text and "storm" only in the synopsis, so this item satisfies an
        // all-words search for both only when words may be found in different fields.
        add(chapter, text, QStringLiteral("s2"), QStringLiteral("Scene 2"),
            QStringLiteral("The rain fell on the roof."), {}, QStringLiteral("A storm"));
        add(chapter, text, QStringLiteral("s10"), QStringLiteral("Scene 10"), QStringLiteral("The sun shone."),
            QStringLiteral("Cloudy notes"));
        // An item with an empty title, to be found by its text.
        add(chapter, text, QStringLiteral("untitled"), QString(), QStringLiteral("Nameless words and rain"));
        // The twin of dupB: the title differs only in letter case, and the text only in the spaces
        // before it and the tab after it. The duplicates test relies on both differences.
        add(builder.draft, text, QStringLiteral("dupA"), QStringLiteral("Twin"), QStringLiteral("  same text\t"));
        // Shares its title with lonely2 but has no text, so the two are duplicates by title and
        // not by title and text together.
        add(builder.draft, text, QStringLiteral("emptyTwin"), QStringLiteral("Lonely"));
        add(builder.research, text, QStringLiteral("dupB"), QStringLiteral("twin"), QStringLiteral("same text"));
        add(builder.research, text, QStringLiteral("lonely2"), QStringLiteral("Lonely"),
            QStringLiteral("only the second has text"));
        const PLMBinderDocumentPointer templates = add(
            builder.research, PLMBinderDocument::FolderType, QStringLiteral("templates"), QStringLiteral("Templates"));
        add(templates, text, QStringLiteral("template"), QStringLiteral("Template Scene"),
            QStringLiteral("rain template"));
        // Holds "bin" for the exclusion case "rain -bin", and a lower-case "the" that the
        // case-sensitive search for "The" must pass over.
        add(builder.trash, text, QStringLiteral("trashed"), QStringLiteral("Trashed Rain"),
            QStringLiteral("rain in the bin"));
        // The root folders are named as well, so that a root turning up in a result shows in the
        // failure message by name and not as an empty string.
        uuids.insert(QStringLiteral("draft"), builder.draft->uniqueID());
        uuids.insert(QStringLiteral("research"), builder.research->uniqueID());
        uuids.insert(QStringLiteral("trash"), builder.trash->uniqueID());
        builder.write();
        open();
        prepareProject();
        makeSearch();
    }

    void TearDown() override
    {
        // Taken down in the reverse order of construction: the controller was built on the
        // adapter, and the adapter on the document.
        search.reset();
        services.reset();
        // TearDown runs even when SetUp stops at a failed assertion, for instance at the folder
        // check, and the document is still null then.
        if (document)
            document->close();
        for (const QString& key : SettingKeys)
            platform::UserDefaults::standard().removeObject(key);
    }

    // Also used in the middle of a test to read the project again from disk. It replaces the
    // document, so the controller and adapter built on the old one must be gone before the call,
    // and makeSearch() must follow it.
    void open()
    {
        document = std::make_shared<PLMMainDocument>();
        platform::Error error;
        ASSERT_TRUE(document->readFromURL(QUrl::fromLocalFile(path), PLMProjectDocumentType, &error))
            << error.localizedDescription().toStdString();
        // The binder is handed its items when the project's window is made; a plain one serves here.
        PLMProjectPort::setWindowControllerMaker(
            [](PLMProjectPort&) { return std::make_shared<platform::WindowController>(); });
        document->makeWindowControllers();
        // The maker is set on the class and not on this document, so it is cleared again to keep
        // it from serving documents opened elsewhere in the test program.
        PLMProjectPort::setWindowControllerMaker(nullptr);
    }

    // Labels, keywords, compile flags, dates and custom fields of the fixture.
    void prepareProject()
    {
        document->setLabelList({QVariantMap {{QStringLiteral("PLMLabelTag"), qint64(1)},
            {QStringLiteral("PLMLabelName"), QStringLiteral("Blue Label")},
            {QStringLiteral("PLMLabelColor"), QColor(Qt::blue)}}});
        // The item holds only the tag 1; the search for "blue" has to get from there to the
        // label's name in the list set above.
        item(QStringLiteral("s2"))->setLabel(1);
        PLMKeywordPointer weather = PLMKeyword::create();
        weather->setTitle(QStringLiteral("Weather"));
        // The ID 4 links three places: this keyword, the entry given to s10 below, and the drop in
        // the keyword test.
        weather->setKeywordID(4);
        PLMProjectModelsPort::of(*document).projectContents().keywords = {weather};
        item(QStringLiteral("s10"))->setKeywords({QVariantMap {{PLMKeywordIDKey, qint64(4)}}});
        // The only item taken out of compile here. For the word "the", filter 1152 therefore finds
        // s10 alone, while filter 1151 finds s2, lonely2 and trashed.
        item(QStringLiteral("s10"))->setIncludeInExport(false);
        PLMProjectModelsPort::of(*document).projectContents().templateFolderUUID
            = uuids.value(QStringLiteral("templates"));

        const auto date = [](int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(9, 0)); };
        // The common dates are set first and the two exceptions after them; the other way round s2
        // and s10 would fall back to 2023. As a result "mdate:2025" finds exactly those two, and
        // "cdate:<2022-02-01" finds the chapter and everything else with a creation date of 5
        // January 2022.
        for (const PLMBinderDocumentPointer& any : document->allBinderDocuments()) {
            any->setModifiedDate(date(2023, 1, 5));
            any->setCreatedDate(date(2022, 1, 5));
        }
        item(QStringLiteral("s2"))->setModifiedDate(date(2025, 6, 8));
        item(QStringLiteral("s10"))->setModifiedDate(date(2025, 5, 1));

        // One field of each type: 1 is a checkbox, 2 a list, 3 a date. The order counts, because
        // the saved-search test deletes the size field by its index 1.
        PLMProjectModelsPort::of(*document).projectContents().customMetaDataList = {
            QVariantMap {{PLMCustomMetaDataIdentifierKey, QStringLiteral("done")},
                {PLMCustomMetaDataTitleKey, QStringLiteral("Done")}, {PLMCustomMetaDataTypeKey, qint64(1)},
                {PLMCustomMetaDataDefaultCheckboxStateKey, false}},
            QVariantMap {{PLMCustomMetaDataIdentifierKey, QStringLiteral("size")},
                {PLMCustomMetaDataTitleKey, QStringLiteral("Size")}, {PLMCustomMetaDataTypeKey, qint64(2)},
                {PLMCustomMetaDataListOptionsKey,
                    QVariantList {QVariantMap {{PLMCustomMetaDataListItemIDKey, qint64(1)},
                        {PLMCustomMetaDataListItemNameKey, QStringLiteral("Grand")}}}}},
            QVariantMap {{PLMCustomMetaDataIdentifierKey, QStringLiteral("due")},
                {PLMCustomMetaDataTitleKey, QStringLiteral("Due")}, {PLMCustomMetaDataTypeKey, qint64(3)},
                {QStringLiteral("DateIsAbsolute"), true}},
        };
        // The field's default state is off, so s2 is the only item that the word "yes" can find in
        // it.
        item(QStringLiteral("s2"))->setBool_forCustomMetaDataKey(true, QStringLiteral("done"));
        // The value stored is the list item's ID 1, not its name. A search for "grand" has to look
        // the name up in the field's options.
        item(QStringLiteral("s10"))->setTag_forCustomMetaDataKey(1, QStringLiteral("size"));
        item(QStringLiteral("s10"))
            ->setDate_forCustomMetaDataKey_isAbsolute(date(2024, 3, 7), QStringLiteral("due"), true);
        // A date field's text holds the year too: a text search for it finds the item by its value.
        item(QStringLiteral("dupA"))
            ->setDate_forCustomMetaDataKey_isAbsolute(date(2020, 3, 7), QStringLiteral("due"), true);
    }

    // Called again within a test to stand for a newly opened search. It leaves the stored defaults
    // alone, so the new controller starts from what the previous one saved. The old controller
    // goes first, because the assignment to services destroys the adapter it was built on. The
    // clock belongs to the controller and has to be set each time.
    void makeSearch()
    {
        search.reset();
        services = std::make_unique<PLMProjectSearchWindowAdapter>(*document, std::nullopt);
        search = std::make_unique<PLMSearchResultsController>(*services);
        search->setClock(&fixedNow);
    }

    PLMBinderDocumentPointer item(const QString& name) const
    {
        return document->binderDocumentForUniqueID(uuids.value(name));
    }
    // Keeps the order of the items, so comparisons check sorting as well as content. An item
    // without a recorded name becomes an empty string and makes the comparison fail instead of
    // dropping out unnoticed.
    QStringList namesOf(const PLMBinderDocumentList& items) const
    {
        QStringList names;
        for (const PLMBinderDocumentPointer& found : items)
            names << uuids.key(found->uniqueID());
        return names;
    }
    // Reads the controller's arranged rows, so the result reflects the header's current sort, not
    // just the last search.
    QStringList results() const { return namesOf(search->arrangedObjects()); }
    // Searches with whatever settings are in force; a test that needs particular ones calls
    // applySettings() first.
    QStringList run(const QString& text)
    {
        search->search(text);
        return results();
    }
    platform::MenuItem& menuItem(qint64 tag) const
    {
        platform::MenuItem* found = search->searchMenu()->itemWithTag(tag);
        EXPECT_TRUE(found) << tag;
        return *found;
    }
    bool ticked(qint64 tag) const { return menuItem(tag).state() == platform::ControlState::On; }

    // Declared first and so destroyed last: the temporary directory is removed only after the
    // members that work with the project inside it.
    QTemporaryDir folder;
    QString path;
    QHash<QString, QString> uuids;
    std::shared_ptr<PLMMainDocument> document;
    std::unique_ptr<PLMProjectSearchWindowAdapter> services;
    std::unique_ptr<PLMSearchResultsController> search;
};

// Each row of the table gives a search text, complete settings and the names expected in binder
// order. The rows share one controller and one project, so a row shows both what must be found and
// what must be left out.
TEST_F(ProjectSearchTest, FieldsOperatorsScopesAndFiltersFindTheItemsTheyShould)
{
    using S = PLMSearchResultsController::Settings;
    // Starts from default settings and applies the change last, so a row names only what differs.
    // The type is a set of bits: 1 title, 2 text, 4 notes, 8 synopsis, 16 keywords, 32 label, 256
    // custom fields; 0 searches them all.
    const auto settings = [](qint64 type, unsigned op, auto change) {
        S made;
        made.searchType = type;
        made.searchOperator = op;
        change(made);
        return made;
    };
    const auto none = [](S&) {};
    struct Case {
        const char* name;
        QString text;
        S settings;
        QStringList expected;
    };
    // Two results are easy to misread. The inverted title search for "e" lists only the twins, so
    // the item stored with an empty title is not among them. "mdate:<1w" means older than a week:
    // measured from 10 June the limit is 3 June, which leaves out s2 with its 8 June and keeps s10
    // with its 1 May.
    const Case cases[] = {
        {"any word over all fields", QStringLiteral("rain storm"), settings(0, JXSearchOperatorAnyWord, none),
            {QStringLiteral("s2"), QStringLiteral("untitled"), QStringLiteral("template"), QStringLiteral("trashed")}},
        {"all words must all occur", QStringLiteral("rain storm"), settings(0, JXSearchOperatorAllWords, none),
            {QStringLiteral("s2")}},
        {"exact phrase", QStringLiteral("rain fell"), settings(0, JXSearchOperatorExactPhrase, none),
            {QStringLiteral("s2")}},
        {"whole word leaves out parts of words", QStringLiteral("rai"), settings(0, JXSearchOperatorWholeWord, none),
            {}},
        {"regular expression", QStringLiteral("s[ou]n"), settings(2, JXSearchOperatorRegularExpression, none),
            {QStringLiteral("s10")}},
        {"title only", QStringLiteral("scene"), settings(1, JXSearchOperatorAnyWord, none),
            {QStringLiteral("s2"), QStringLiteral("s10"), QStringLiteral("template")}},
        {"synopsis only", QStringLiteral("storm"), settings(8, JXSearchOperatorAnyWord, none), {QStringLiteral("s2")}},
        {"notes only", QStringLiteral("cloudy"), settings(4, JXSearchOperatorAnyWord, none), {QStringLiteral("s10")}},
        {"keywords by title", QStringLiteral("weather"), settings(16, JXSearchOperatorAnyWord, none),
            {QStringLiteral("s10")}},
        {"label by name", QStringLiteral("blue"), settings(32, JXSearchOperatorAnyWord, none), {QStringLiteral("s2")}},
        {"exclusion", QStringLiteral("rain -bin"), settings(2, JXSearchOperatorAnyWord, none),
            {QStringLiteral("s2"), QStringLiteral("untitled"), QStringLiteral("template")}},
        {"case sensitive", QStringLiteral("The"),
            settings(2, JXSearchOperatorAnyWord, [](S& s) { s.caseSensitive = true; }),
            {QStringLiteral("s2"), QStringLiteral("s10")}},
        {"draft only", QStringLiteral("rain"), settings(0, JXSearchOperatorAnyWord, [](S& s) { s.scope = 1101; }),
            {QStringLiteral("s2"), QStringLiteral("untitled")}},
        {"trash and templates excluded", QStringLiteral("rain"),
            settings(0, JXSearchOperatorAnyWord,
                [](S& s) {
                    // Without the two exclusions a search for "rain" also brings template and
                    // trashed, as the first row shows.
                    s.excludeTrash = true;
                    s.excludeTemplates = true;
                }),
            {QStringLiteral("s2"), QStringLiteral("untitled")}},
        {"only items excluded from compile", QStringLiteral("the"),
            settings(2, JXSearchOperatorAnyWord, [](S& s) { s.compileFilter = 1152; }), {QStringLiteral("s10")}},
        {"only items included in compile", QStringLiteral("the"),
            settings(2, JXSearchOperatorAnyWord, [](S& s) { s.compileFilter = 1151; }),
            {QStringLiteral("s2"), QStringLiteral("lonely2"), QStringLiteral("trashed")}},
        {"inverted over titles", QStringLiteral("e"),
            settings(1, JXSearchOperatorAnyWord, [](S& s) { s.invertsResults = true; }),
            {QStringLiteral("dupA"), QStringLiteral("dupB")}},
        {"star in all fields: every item but the roots", QStringLiteral("*"),
            settings(0, JXSearchOperatorAnyWord, none),
            {QStringLiteral("chapter"), QStringLiteral("s2"), QStringLiteral("s10"), QStringLiteral("untitled"),
                QStringLiteral("dupA"), QStringLiteral("emptyTwin"), QStringLiteral("dupB"), QStringLiteral("lonely2"),
                QStringLiteral("templates"), QStringLiteral("template"), QStringLiteral("trashed")}},
        {"star in notes: items with notes", QStringLiteral("*"), settings(4, JXSearchOperatorAnyWord, none),
            {QStringLiteral("s10")}},
        {"modified within a week, the word too", QStringLiteral("rain mdate:7d"),
            settings(0, JXSearchOperatorAnyWord, none), {QStringLiteral("s2")}},
        {"modified in a year, only the date", QStringLiteral("mdate:2025"), settings(0, JXSearchOperatorAnyWord, none),
            {QStringLiteral("s2"), QStringLiteral("s10")}},
        {"modified more than a week ago", QStringLiteral("mdate:<1w"), settings(1, JXSearchOperatorAnyWord, none),
            {QStringLiteral("chapter"), QStringLiteral("s10"), QStringLiteral("untitled"), QStringLiteral("dupA"),
                QStringLiteral("emptyTwin"), QStringLiteral("dupB"), QStringLiteral("lonely2"),
                QStringLiteral("templates"), QStringLiteral("template"), QStringLiteral("trashed")}},
        {"created before a date", QStringLiteral("cdate:<2022-02-01"), settings(1, JXSearchOperatorAnyWord, none),
            {QStringLiteral("chapter"), QStringLiteral("s2"), QStringLiteral("s10"), QStringLiteral("untitled"),
                QStringLiteral("dupA"), QStringLiteral("emptyTwin"), QStringLiteral("dupB"), QStringLiteral("lonely2"),
                QStringLiteral("templates"), QStringLiteral("template"), QStringLiteral("trashed")}},
        {"no date expression after the prefix: literal text", QStringLiteral("mdate:soon"),
            settings(0, JXSearchOperatorAnyWord, none), {}},
        {"date field alone: only dates decide", QStringLiteral("2024"),
            settings(256, JXSearchOperatorAnyWord, [](S& s) { s.customMetaDataIDs = {QStringLiteral("due")}; }),
            {QStringLiteral("s10")}},
        {"list field by item name", QStringLiteral("grand"),
            settings(256, JXSearchOperatorAnyWord, [](S& s) { s.customMetaDataIDs = {QStringLiteral("size")}; }),
            {QStringLiteral("s10")}},
        {"checkbox word, any case", QStringLiteral("yes"),
            settings(256, JXSearchOperatorAnyWord, [](S& s) { s.customMetaDataIDs = {QStringLiteral("done")}; }),
            {QStringLiteral("s2")}},
        {"checkbox word by case: all capitals match", QStringLiteral("YES"),
            settings(256, JXSearchOperatorAnyWord,
                [](S& s) {
                    // Type 256 together with a single ID restricts the search to this one field,
                    // so no other field can supply the match.
                    s.customMetaDataIDs = {QStringLiteral("done")};
                    s.caseSensitive = true;
                }),
            {QStringLiteral("s2")}},
        {"checkbox word by case: mixed forms do not", QStringLiteral("yEs"),
            settings(256, JXSearchOperatorAnyWord,
                [](S& s) {
                    // The same settings as in the row before, so only the spelling of the word can
                    // explain the different result.
                    s.customMetaDataIDs = {QStringLiteral("done")};
                    s.caseSensitive = true;
                }),
            {}},
    };
    for (const Case& c : cases) {
        // Replaces the settings as a whole, so nothing set for one row, such as a scope or a
        // compile filter, reaches the next.
        search->applySettings(c.settings);
        // An expectation and not an assertion, so one failing row does not hide the rows after it.
        EXPECT_EQ(run(c.text), c.expected) << c.name;
    }
}

// The search type chooses the fields that are compared, and "*" makes every item but the roots a
// candidate. Items stay in the result only when another candidate agrees with them in those
// fields.
TEST_F(ProjectSearchTest, DuplicatesGroupOnlyItemsWithTheSameFilledFields)
{
    PLMSearchResultsController::Settings byTitle;
    byTitle.searchType = 1;
    byTitle.findsDuplicates = true;
    search->applySettings(byTitle);
    // "Twin"/"twin" group regardless of case; "Lonely"/"Lonely" too.
    EXPECT_EQ(run(QStringLiteral("*")),
        (QStringList {
            QStringLiteral("dupA"), QStringLiteral("dupB"), QStringLiteral("emptyTwin"), QStringLiteral("lonely2")}));
    // The second group is shaded.
    EXPECT_EQ(search->duplicateGroupAlternatingRowIndexes(), (QSet<int> {2, 3}));

    // Over title and text: the "Lonely" pair differs (one has no text), whichever comes first.
    PLMSearchResultsController::Settings titleAndText = byTitle;
    // With two fields chosen a group needs agreement in both. emptyTwin has no text to compare, so
    // the equal titles are not enough.
    titleAndText.searchType = 1 | 2;
    search->applySettings(titleAndText);
    const PLMBinderDocumentList pair {item(QStringLiteral("emptyTwin")), item(QStringLiteral("lonely2"))};
    // Calls the grouping step directly, with no search before it, so that the order of the pair
    // can be chosen. The null pointer says that the shaded rows are not wanted.
    EXPECT_TRUE(search->duplicateDocumentsInSearchResults_alternatingRowIndexes(pair, nullptr).isEmpty());
    EXPECT_TRUE(search
                    ->duplicateDocumentsInSearchResults_alternatingRowIndexes(
                        {item(QStringLiteral("lonely2")), item(QStringLiteral("emptyTwin"))}, nullptr)
                    .isEmpty());
    // Text trimmed of spaces and tabs: the twins still match.
    EXPECT_EQ(run(QStringLiteral("*")), (QStringList {QStringLiteral("dupA"), QStringLiteral("dupB")}));

    // Four groups: the second and the fourth are shaded.
    search->applySettings(byTitle);
    PLMBinderDocumentList eight;
    // Titles in mixed order, so that grouping has to bring the members together. Groups appear in
    // the order of their first member, A, B, C, D, and each later member joins its group, which
    // gives "AaBbCcDd".
    for (const char* title : {"A", "B", "a", "C", "b", "D", "c", "d"}) {
        eight << PLMBinderDocument::initLeaf();
        eight.last()->setTitle(QString::fromLatin1(title));
    }
    QSet<int> shaded;
    const PLMBinderDocumentList groups
        = search->duplicateDocumentsInSearchResults_alternatingRowIndexes(eight, &shaded);
    QStringList titles;
    for (const PLMBinderDocumentPointer& grouped : groups)
        titles << grouped->title();
    EXPECT_EQ(titles.join(QString()), QStringLiteral("AaBbCcDd"));
    // The indexes are rows of the grouped list, not of the input: A takes rows 0 and 1, B 2 and 3,
    // C 4 and 5, D 6 and 7, and every second group is shaded.
    EXPECT_EQ(shaded, (QSet<int> {2, 3, 6, 7}));

    // Case-sensitive: "Twin" and "twin" part.
    byTitle.caseSensitive = true;
    search->applySettings(byTitle);
    EXPECT_EQ(run(QStringLiteral("*")), (QStringList {QStringLiteral("emptyTwin"), QStringLiteral("lonely2")}));
}

// One long sequence in which each step starts from the settings the previous one left. Inserting
// or moving a step changes what the later descriptions, ticks and comparisons have to expect.
TEST_F(ProjectSearchTest, TheMenuFollowsTheStoredSettingsAndItsActionsChangeThem)
{
    // No stored settings: the reset values.
    EXPECT_EQ(search->settings(), PLMSearchResultsController::Settings());
    EXPECT_TRUE(ticked(PLMSearchTag::AllFields));
    EXPECT_TRUE(ticked(PLMSearchTag::AnyWord));
    // Both compile entries ticked means that neither kind of item is filtered out.
    EXPECT_TRUE(ticked(PLMSearchTag::IncludedInCompile) && ticked(PLMSearchTag::ExcludedFromCompile));
    EXPECT_EQ(search->searchDescription(), QStringLiteral("All (Any Word)"));

    // Option-choosing notes while the type is text gives both.
    search->changeSearchFor(menuItem(PLMSearchTag::Text), 0);
    // The second argument is the modifier state. With 0 the chosen field replaces the current
    // ones; with Option it is added to them.
    search->changeSearchFor(menuItem(PLMSearchTag::Notes), platform::ModifierFlag::Option);
    EXPECT_EQ(search->searchTypeTag(), PLMSearchTag::Text | PLMSearchTag::Notes);
    EXPECT_TRUE(ticked(PLMSearchTag::Text) && ticked(PLMSearchTag::Notes) && !ticked(PLMSearchTag::AllFields));
    search->changeSearchOperator(menuItem(PLMSearchTag::AllWords));
    EXPECT_EQ(search->searchDescription(), QStringLiteral("Multiple (All Words)"));

    // The two scopes exclude each other; the exclusions are disabled under the draft-only scope.
    search->changeSearchOption(menuItem(PLMSearchTag::DraftOnly));
    EXPECT_FALSE(search->validateMenuItem(menuItem(PLMSearchTag::ExcludeTrash)));
    // Choosing the second scope takes the tick from the first by itself, and with the draft-only
    // scope gone the exclusions can be chosen again.
    search->changeSearchOption(menuItem(PLMSearchTag::BinderSelectionOnly));
    EXPECT_FALSE(ticked(PLMSearchTag::DraftOnly));
    EXPECT_EQ(search->searchScopeTag(), PLMSearchTag::BinderSelectionOnly);
    EXPECT_TRUE(search->validateMenuItem(menuItem(PLMSearchTag::ExcludeTrash)));

    // Turning off the only compile filter left on turns the other back on.
    search->changeSearchOption(menuItem(PLMSearchTag::IncludedInCompile));
    // Both were on, so turning off the included items leaves only the excluded ones.
    EXPECT_EQ(search->searchExportTypeTag(), PLMSearchTag::ExcludedFromCompile);
    search->changeSearchOption(menuItem(PLMSearchTag::ExcludedFromCompile));
    EXPECT_TRUE(ticked(PLMSearchTag::IncludedInCompile));
    EXPECT_EQ(search->searchExportTypeTag(), PLMSearchTag::IncludedInCompile);

    // A lone custom field makes the type exactly 256; the placeholder shows its title.
    platform::MenuItem* due = nullptr;
    // Entries for custom fields are recognised by the field ID they carry as their represented
    // object.
    for (platform::MenuItem* entry : search->searchMenu()->items())
        if (entry->representedObject().toString() == QLatin1String("due"))
            due = entry;
    ASSERT_TRUE(due);
    search->changeSearchFor(*due, 0);
    EXPECT_EQ(search->searchTypeTag(), 256);
    EXPECT_EQ(search->customMetaDataSearchIDs(), QStringList {QStringLiteral("due")});
    // The operator is still the one chosen several steps earlier; changing the field does not
    // reset it.
    EXPECT_EQ(search->searchDescription(), QStringLiteral("Due (All Words)"));

    // Returns field and operator to their first values, but the binder-selection scope and the
    // compile filter stay as the steps above left them. The new controller below must restore
    // those too.
    search->changeSearchFor(menuItem(PLMSearchTag::AllFields), 0);
    search->changeSearchOperator(menuItem(PLMSearchTag::AnyWord));
    search->changeSearchOption(menuItem(PLMSearchTag::CaseSensitive));
    EXPECT_EQ(search->searchDescription(), QStringLiteral("All (Any Word, by Case)"));

    // A new controller reads it all back from the defaults, ticks included.
    const PLMSearchResultsController::Settings stored = search->settings();
    // Unlike SetUp this does not clear the defaults, so equal settings afterwards can only have
    // come from storage.
    makeSearch();
    EXPECT_EQ(search->settings(), stored);
    EXPECT_TRUE(ticked(PLMSearchTag::CaseSensitive));
    EXPECT_TRUE(ticked(PLMSearchTag::BinderSelectionOnly));

    // A saved search for "*" proposes its name by what it finds.
    search->search(QStringLiteral("*"));
    EXPECT_EQ(search->proposedSavedSearchName(), QStringLiteral("New Collection"));
    search->setFindsDuplicates(true);
    EXPECT_EQ(search->proposedSavedSearchName(), QStringLiteral("Duplicates"));
    // Has to be undone here, because the comparison with the stored settings further down would
    // otherwise fail on this flag.
    search->setFindsDuplicates(false);

    // A programmatic search leaves settings and defaults as they were, and the find text alone.
    const QVariantMap before = platform::UserDefaults::standard().dictionaryRepresentation();
    // A known text is placed on the pasteboard so that an overwrite by the next search would be
    // noticed.
    platform::FindPasteboard::generalPasteboard().setString(QStringLiteral("kept"));
    // The type 1, titles only, holds for this one run; the settings compared below still have the
    // type chosen from the menu.
    search->runSearchWithString_searchType_showSearchField(QStringLiteral("Scene"), 1, false);
    EXPECT_EQ(search->settings(), stored);
    EXPECT_EQ(platform::UserDefaults::standard().dictionaryRepresentation(), before);
    EXPECT_EQ(platform::FindPasteboard::generalPasteboard().string(), QStringLiteral("kept"));
    // An ordinary search leaves its find text.
    search->applySettings({});
    search->search(QStringLiteral("rain mdate:7d"));
    // The find text leaves out the prefix "mdate:" but keeps its value, so "rain mdate:7d" becomes
    // "rain 7d". Surrounding spaces are trimmed as they do not matter here.
    EXPECT_EQ(platform::FindPasteboard::generalPasteboard().string().trimmed(), QStringLiteral("rain 7d"));
}

// Takes a saved search through a full cycle: run it, store its description in a collection, save
// and close the project, open it again and run the stored search. Names stand for the items
// throughout, because the item objects of the first document are not those of the second.
TEST_F(ProjectSearchTest, ASavedSearchIsKeptWithTheProjectAndRunsAgainToTheSameItems)
{
    PLMSearchResultsController::Settings settings;
    // Text and one custom field together. s10 is found only through its list value "Grand", the
    // other four through "rain", which lets the end of the test tell the two parts apart.
    settings.searchType = 2 | 256;
    settings.customMetaDataIDs = {QStringLiteral("size")};
    search->applySettings(settings);
    const QStringList found = run(QStringLiteral("rain grand"));
    ASSERT_EQ(found,
        (QStringList {QStringLiteral("s2"), QStringLiteral("s10"), QStringLiteral("untitled"),
            QStringLiteral("template"), QStringLiteral("trashed")}));
    std::shared_ptr<PLMCollection> saved = PLMCollection::initSavedSearchCollection();
    saved->setTitle(QStringLiteral("Rainy"));
    // The collection is given the search's description and not the items found, so the later run
    // has to find them anew.
    saved->setSearchInformation(search->savedSearchInfo());
    QList<std::shared_ptr<PLMCollection>> collections = PLMProjectModelsPort::of(*document).collections();
    collections << saved;
    PLMProjectModelsPort::of(*document).setCollections(collections);
    // The results' sort goes with the project too.
    search->headerView()->changeSearchOptions(PLMSearchResultsHeaderView::ByDate);
    // The date sort starts with the newest first. Choosing the direction entry turns it round, so
    // the check after reopening looks for a value that is not the default.
    search->headerView()->changeSearchOptions(PLMSearchResultsHeaderView::DirectionTag);
    document->setHasChanges(true);
    platform::Error error;
    ASSERT_TRUE(
        document->saveToURL(QUrl::fromLocalFile(path), PLMProjectDocumentType, platform::SaveOperation::Save, &error))
        << error.localizedDescription().toStdString();
    // Pending index writes are finished, and must have succeeded, before the project is read
    // again.
    ASSERT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());
    // On a developer's machine without xmllint the check is skipped. In CI it is attempted in any
    // case, so a missing tool does not pass for a good file.
    if (!testtools::findTool(QStringLiteral("xmllint")).isEmpty() || testtools::runningInCI()) {
        const testtools::ToolResult lint = testtools::runTool(
            QStringLiteral("xmllint"), {QStringLiteral("--noout"), path + QStringLiteral("/Search.plumx")});
        EXPECT_EQ(lint.exitCode, 0) << lint.standardError.toStdString();
    }
    // The window keeps the UI state files as it closes.
    document->forceUISettingsSave();
    // The old controller, adapter and document go before the project is opened again.
    // prepareProject() is not repeated, so labels, dates and custom fields now come from the saved
    // files alone.
    search.reset();
    services.reset();
    document->close();
    open();
    makeSearch();
    std::shared_ptr<PLMCollection> reread;
    for (const std::shared_ptr<PLMCollection>& collection : PLMProjectModelsPort::of(*document).collections())
        if (collection->title() == QLatin1String("Rainy"))
            reread = collection;
    ASSERT_TRUE(reread);
    EXPECT_EQ(namesOf(search->binderDocumentsFromCollectionSearch(reread)), found);
    // The test asks for the sort explicitly; it comes from the UI state kept with the project, not
    // from the user defaults.
    search->restoreSortOptions();
    EXPECT_EQ(search->headerView()->sortType(), PLMSearchResultsHeaderView::ByDate);
    EXPECT_TRUE(search->headerView()->ascendingDate());

    // The size field is deleted: the saved search drops it, searches text alone and marks the project changed.
    PLMProjectModelsPort::of(*document).projectContents().customMetaDataList.removeAt(1);
    // Cleared after the field is removed, so that the changed mark checked at the end can only
    // come from running the saved search.
    document->setHasChanges(false);
    // s10 is missing now, since it matched only by the deleted field; the items with "rain" in
    // their text remain.
    EXPECT_EQ(namesOf(search->binderDocumentsFromCollectionSearch(reread)),
        (QStringList {
            QStringLiteral("s2"), QStringLiteral("untitled"), QStringLiteral("template"), QStringLiteral("trashed")}));
    // The stored description itself has been rewritten, not just the settings used for this run.
    EXPECT_TRUE(reread->searchInformation()->value(PLMCollectionSearchCustomMetaDataTypeIDs).toStringList().isEmpty());
    EXPECT_TRUE(document->hasChanges());
}

TEST_F(ProjectSearchTest, KeywordDropsAndSortingOfTheResults)
{
    // Runs with the default settings, which search all fields, and in binder order, so row 0 is s2
    // and row 1 is s10.
    run(QStringLiteral("scene"));
    ASSERT_EQ(results(), (QStringList {QStringLiteral("s2"), QStringLiteral("s10"), QStringLiteral("template")}));
    // A keyword dropped onto a row goes to that item once.
    ASSERT_TRUE(search->addKeywordIDs_toRow({4}, 0));
    // The repeated drop still reports success, but the item must not receive a second entry for
    // the same keyword.
    ASSERT_TRUE(search->addKeywordIDs_toRow({4}, 0));
    EXPECT_EQ(item(QStringLiteral("s2"))->keywords().size(), 1);
    // s10 already has this keyword from prepareProject(), so a count of one means that the drop
    // added nothing.
    EXPECT_EQ(item(QStringLiteral("s10"))->keywords().size(), 1) << "the unselected row is untouched";

    PLMSearchResultsHeaderView& header = *search->headerView();
    header.changeSearchOptions(PLMSearchResultsHeaderView::ByTitle);
    EXPECT_EQ(results(), (QStringList {QStringLiteral("s2"), QStringLiteral("s10"), QStringLiteral("template")}))
        << "2 before 10";
    // The direction entry reverses the sort in force, here the one by title, and does not choose
    // another sort.
    header.changeSearchOptions(PLMSearchResultsHeaderView::DirectionTag);
    EXPECT_EQ(results(), (QStringList {QStringLiteral("template"), QStringLiteral("s10"), QStringLiteral("s2")}));
    // The menu's ticks and titles are brought up to date by this call, so it has to come before
    // they are read.
    header.menuNeedsUpdate();
    EXPECT_EQ(
        header.sortMenu()->itemWithTag(PLMSearchResultsHeaderView::DirectionTag)->state(), platform::ControlState::Off);
    // Title and date each keep their own direction: the titles were just reversed, yet the dates
    // still begin with the newest.
    header.changeSearchOptions(PLMSearchResultsHeaderView::ByDate);
    header.menuNeedsUpdate();
    EXPECT_EQ(header.sortMenu()->itemWithTag(PLMSearchResultsHeaderView::DirectionTag)->title(),
        QStringLiteral("Newest First"));
    // s2 has 8 June 2025, s10 has 1 May 2025 and the template 5 January 2023.
    EXPECT_EQ(results().first(), QStringLiteral("s2")) << "newest first";
    // The sort is kept in the project's shared UI state and comes back.
    EXPECT_EQ(PLMProjectDisplayPort::of(*document).crossPlatformUIStates().searchResultsSortType, 3);
    // Changes the sort shown without replacing the stored one, which is why the restore below
    // brings the date sort back.
    header.changeSortType(PLMSearchResultsHeaderView::SearchOrder);
    header.restoreSortOptions();
    EXPECT_EQ(header.sortType(), PLMSearchResultsHeaderView::ByDate);
    // The reversed direction of the title sort is restored too, although the date sort is the one
    // in force.
    EXPECT_FALSE(header.ascendingAlphabetically());
}
