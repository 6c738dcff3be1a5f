// The shared UI state file "Settings/ui-common.xml": the editors' states, the text settings and the
// project-wide states, written in the order other editions read, and read back with their fallbacks.

#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMTextEditorSettingsManager.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/xml/XMLDocument.h"

#include "support/ExternalTool.h"
#include "support/InMemoryUIStates.h"
#include "support/QtPrinters.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The folder comes from the environment variable PLM_TEST_DATA_DIR. If it is not set, the path is
// relative to the working directory and the files will normally not be found.
QString dataPath(const QString& name)
{
    return QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("projectfiles/") + name);
}

// A file that cannot be opened gives an empty array, just like an empty file, so a caller that
// depends on the content has to check for that.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A test writes or saves the settings file inside `package` and looks at `states`, the object
// under test. `document` stands for the project and holds, in memory, the older states and text
// settings that loading may consult and take out.
class UIStatesFile : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        // Comes first because pathFor needs the temporary folder that the base class prepares.
        TemporaryFolderTest::SetUp();
        package = pathFor(QStringLiteral("Book.plum"));
        // Only the package folder is made here. "Settings" does not exist until writeSettings or a
        // save creates it, so a test starts with no settings file at all.
        QDir().mkpath(package);
        // Connects the states to the in-memory document before any load, since loading may look
        // there for values the file lacks.
        states.setMainDocument(&document);
    }

    QString settingsPath() const { return QDir(package).filePath(QStringLiteral("Settings/ui-common.xml")); }

    void writeSettings(const QByteArray& xml)
    {
        QDir().mkpath(QDir(package).filePath(QStringLiteral("Settings")));
        QFile file(settingsPath());
        // A failed assertion leaves only this helper, not the test that called it, and it is
        // allowed here because the function returns void.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml);
    }

    // The same `states` object is loaded again and again without a reset. Whatever the file leaves
    // out must therefore be set back by the load itself, and the tests rely on that.
    void load(const QByteArray& xml, bool isNewProject = false)
    {
        writeSettings(xml);
        states.loadSettingsFromProjectAtPath_isNewProject(package, isNewProject);
    }

    // Saves, and checks what was written against the schema.
    QByteArray save()
    {
        // An expectation and not an assertion, because a fatal assertion cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(states.saveSettingsInProjectAtPath(package));
        const QByteArray data = readAll(settingsPath());
        // Where xmllint is not installed only the schema check is left out, and the saved bytes
        // are still returned and compared. Tests that cannot do without the tool ask for it with
        // REQUIRE_TOOL.
        if (testtools::hasToolForCheck(QStringLiteral("xmllint"), "the settings file against its schema"))
            EXPECT_TRUE(testtools::validatesAgainstRelaxNG(data, dataPath(QStringLiteral("UICommon.rng"))));
        return data;
    }

    // Counts in the file on disk, not in `states`. The output of a failed run also converts to 0,
    // so a zero alone does not prove that nothing matched; a caller needs a non-zero count from
    // the same file first.
    int xpathCount(const QString& expression) const
    {
        const testtools::ToolResult result
            = testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), expression, settingsPath()});
        return result.standardOutput.trimmed().toInt();
    }

    QString package;
    // Declared before `states` and so destroyed after it, which keeps the pointer given in SetUp
    // valid for as long as `states` lives.
    InMemoryUIStates document;
    PLMCrossPlatformUIStates states;
};

TEST_F(UIStatesFile, AFileUsingEveryElementReadsAndWritesBackByteForByte)
{
    REQUIRE_TOOL("xmllint");
    const QByteArray fixture = readAll(dataPath(QStringLiteral("ui-common.xml")));
    // Without this check a missing fixture would go on to be loaded as if it were a settings file.
    ASSERT_FALSE(fixture.isEmpty());
    // Checked before loading, so that a later difference is due to reading or writing and not to a
    // fixture that breaks the schema itself.
    ASSERT_TRUE(testtools::validatesAgainstRelaxNG(fixture, dataPath(QStringLiteral("UICommon.rng"))));
    load(fixture);
    // The flag stays false when the XML file could be read. It turns true when the file is missing
    // or damaged.
    EXPECT_FALSE(states.didReadFromLegacyPropertyListSettings);

    // A sample of what was read, one per group.
    EXPECT_FALSE(states.binderVisible);
    EXPECT_EQ(states.binderSelectedDocumentIdentifiers, (QStringList {u"S-1"_qs}));
    EXPECT_EQ(states.searchResultsSortType, 3);
    EXPECT_FALSE(states.searchResultsSortDatesAscending);
    EXPECT_EQ(states.inspectorViewMode, 4);
    EXPECT_TRUE(states.inspectorSynopsisCollapsed && states.inspectorKeywordsCollapsed);
    EXPECT_FALSE(states.inspectorNotesCollapsed);
    EXPECT_EQ(states.binderSelectionAffectsMode, 4u);
    EXPECT_TRUE(states.displayOption(PLMDisplayOption::CorkboardCardNumbersRestartAtSections));
    EXPECT_EQ(states.revisionMode, 3u);
    EXPECT_EQ(states.keywordExpandedItemIDs, (QList<qint64> {4, 17}));
    EXPECT_EQ(states.primaryEditorAutosavename, PLMSupportingDocumentEditorAutosaveName);
    EXPECT_EQ(states.fullScreenTextEditorSettingsManager().textFocusMode(), 3);
    const PLMEditorUIStates& main = states.mainEditorStates;
    EXPECT_EQ(main.currentViewMode, 3);
    EXPECT_TRUE(main.lockedInPlace);
    EXPECT_EQ(main.currentBinderDocumentIdentifiers, (QStringList {u"C-1"_qs, u"C-2"_qs}));
    EXPECT_EQ(main.navigationHistory.value(PLMNavigationHistoryCurrentIndexKey).toInt(), 1);
    // Each pair is a location and a length, so {10, 0} is an insertion point and not a selection.
    EXPECT_EQ(main.selectedTextRanges, (QList<platform::Range> {{3, 4}, {10, 0}}));
    // In memory the ratio is five times the number in the file: 0.6 there is 3.0 here.
    EXPECT_DOUBLE_EQ(main.corkboardCardHeightRatioByFive, 3.0);
    EXPECT_EQ(main.textEditorSettingsManager().lineNumberingInterval(), 5);
    EXPECT_EQ(main.copyholderExternalURL, QUrl(u"https://example.org/page?a=1&b=2"_qs));
    EXPECT_EQ(states.supportingEditorStates.copyholderVerticalPosition, 2);

    // The comparison covers the order of elements, the indentation and the spelling of every
    // value, so any change in how the file is written shows up here, even one the schema would
    // accept.
    EXPECT_EQ(save(), fixture);
}

TEST_F(UIStatesFile, ARootWithoutChildrenReadsAsTheDefaults)
{
    // These five fields are first set to something other than their defaults. If they come out as
    // defaults after the load, the load has reset them and not merely left them alone.
    states.binderVisible = false;
    states.inspectorCustomMetaDataCollapsed = true;
    states.binderSelectedDocumentIdentifiers = {u"X"_qs};
    states.mainEditorStates.lockedInPlace = true;
    states.supportingEditorStates.currentViewMode = 1;
    load("<UIStates/>");
    EXPECT_TRUE(states.binderVisible);
    EXPECT_TRUE(states.showsFormatBar);
    EXPECT_FALSE(states.inspectorVisible);
    EXPECT_EQ(states.searchResultsSortType, 1);
    // This differs from the case without a readable file, where the custom metadata section starts
    // out collapsed. A file that can be read but has no Collapse element expands them all.
    EXPECT_FALSE(states.inspectorCustomMetaDataCollapsed) << "every section expanded";
    EXPECT_TRUE(states.binderSelectedDocumentIdentifiers.isEmpty());
    EXPECT_EQ(states.primaryEditorAutosavename, PLMMainDocumentEditorAutosaveName);
    for (const PLMEditorUIStates* editor : {&states.mainEditorStates, &states.supportingEditorStates}) {
        EXPECT_FALSE(editor->lockedInPlace);
        // -1 stands for no current view mode, and the element is then left out on saving.
        EXPECT_EQ(editor->currentViewMode, -1);
        EXPECT_EQ(editor->groupViewMode, 2);
        EXPECT_TRUE(editor->outlinerShowsKeywordsAsColorChips);
        // No value is not the same as an empty list: it says that nothing was stored for the
        // editor's content.
        EXPECT_FALSE(editor->currentBinderDocumentIdentifiers.has_value());
    }

    // Writing the defaults leaves out every element written only in some states.
    const QByteArray data = save();
    // The line end after "<Selection>" is part of the search. It matches a selection that lists
    // items on lines of their own, while the text selection, written on a single line, has to be
    // there and must not match.
    for (const char* absent :
        {"<ExpandedItems", "<Selection>\n", "<Collapse", "<ProjectKeywords", "CurrentViewMode", "LockedInPlace",
            "NavigationHistory", "NonGroupsInOtherEditor", "GroupsOnly", "ArrangeFolderSelectionByLabel", "<Content"})
        EXPECT_FALSE(data.contains(absent)) << absent;
    EXPECT_TRUE(data.contains("<Selection>0,0</Selection>")) << "the text selection is always written";
}

TEST_F(UIStatesFile, AMissingOrDamagedFileGivesTheDefaultsOfEveryObject)
{
    // The empty array stands for a missing file, the other bytes for a file that is there but
    // cannot be parsed. Both have to end in the same defaults.
    for (const QByteArray& content : {QByteArray(), QByteArray("\x01\x02 not xml <")}) {
        // Set again in each round, or the defaults left by the first round would hide a second
        // load that resets nothing.
        states.mainEditorStates.lockedInPlace = true;
        states.inspectorVisible = true;
        if (content.isEmpty())
            QFile::remove(settingsPath());
        else
            writeSettings(content);
        states.loadSettingsFromProjectAtPath_isNewProject(package, false);
        // Records that the XML gave nothing and the load went on to the older kind of settings.
        EXPECT_TRUE(states.didReadFromLegacyPropertyListSettings);
        EXPECT_FALSE(states.inspectorVisible);
        // Collapsed here, but expanded after reading a root without children: the object's own
        // default and the meaning of an absent Collapse element differ.
        EXPECT_TRUE(states.inspectorCustomMetaDataCollapsed);
        EXPECT_FALSE(states.mainEditorStates.lockedInPlace);
    }
}

TEST_F(UIStatesFile, TextsReadAsTheirValuesAndUnknownTextsAsTheFirstValue)
{
    // A pair of conversion functions with the texts both must agree on. `unknown` is the value
    // read from a text outside the list, and the last field is the text written for a value
    // outside it.
    struct Case {
        std::function<qint64(const QString&)> read;
        std::function<QString(qint64)> write;
        QList<std::pair<const char*, qint64>> texts;
        qint64 unknown;
        QString writtenForUnknownValue;
    };
    using UI = PLMCrossPlatformUIStates;
    using Editor = PLMEditorUIStates;
    // The fallback is not the first text in every row. An unknown copyholder position gives 3,
    // "Right". An unknown focus mode reads as 0, which has no text in the list, while an unknown
    // value is written as "Sentence".
    const QList<Case> cases = {
        {UI::inspectorViewModeFromStringValue, UI::stringValueForInspectorViewMode,
            {{"Notes", 0}, {"Bookmarks", 1}, {"MetaData", 2}, {"Snapshots", 3}, {"Comments", 4}}, 0, u"Notes"_qs},
        {UI::documentSplitTypeFromStringValue, UI::stringValueForDocumentSplitType,
            {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}}, 0, u"None"_qs},
        {UI::binderSelectionAffectsModeForStringValue, UI::stringValueForBinderSelectionAffectsMode,
            {{"Current", 0}, {"TopLeft", 1}, {"BottomRight", 2}, {"Other", 3}, {"Both", 4}, {"None", 5}}, 0,
            u"Current"_qs},
        {Editor::editorViewModeFromStringValue, Editor::stringValueForEditorViewMode,
            {{"Single", 0}, {"Plumenings", 1}, {"Corkboard", 2}, {"Outliner", 3}}, 0, u"Single"_qs},
        {Editor::selectionAffectsModeFromStringValue, Editor::stringValueForSelectionAffectsMode,
            {{"None", 0}, {"Split", 1}, {"Copyholder", 2}}, 0, u"None"_qs},
        {Editor::corkboardSectionsArrangmentFromStringValue, Editor::stringValueForCorkboardSectionsArrangement,
            {{"Wrap", 0}, {"Rows", 1}, {"Columns", 2}}, 0, u"Wrap"_qs},
        {Editor::copyholderPositionFromStringValue, Editor::stringValueForCopyholderPosition,
            {{"Top", 0}, {"Bottom", 1}, {"Left", 2}, {"Right", 3}}, 3, u"Right"_qs},
        {PLMTextEditorSettingsManager::textFocusModeFromStringValue,
            PLMTextEditorSettingsManager::stringValueForTextFocusMode, {{"Line", 1}, {"Sentence", 2}, {"Para", 3}}, 0,
            u"Sentence"_qs},
    };
    for (const Case& c : cases) {
        for (const auto& [text, value] : c.texts) {
            SCOPED_TRACE(text);
            EXPECT_EQ(c.read(QString::fromLatin1(text)), value);
            // Reading accepts any case, but writing gives back the one spelling in the table, so a
            // file in capitals changes its spelling once it is saved.
            EXPECT_EQ(c.read(QString::fromLatin1(text).toUpper()), value) << "compared lower-cased";
            EXPECT_EQ(c.write(value), QString::fromLatin1(text));
        }
        // "Sideways" is in none of the lists and 99 is in no range, so one text and one number
        // serve all the rows.
        EXPECT_EQ(c.read(u"Sideways"_qs), c.unknown);
        EXPECT_EQ(c.write(99), c.writtenForUnknownValue);
    }
}

TEST_F(UIStatesFile, ReadingRulesOfTheProjectWideStates)
{
    struct Case {
        const char* xml;
        std::function<void(const PLMCrossPlatformUIStates&)> check;
    };
    // Each case pairs a small document with a check of only those states it is about.
    const QList<Case> cases = {
        {"<UIStates><Inspector><Collapse>Synopsis,Keywords</Collapse></Inspector></UIStates>",
            [](const PLMCrossPlatformUIStates& s) {
                EXPECT_TRUE(s.inspectorSynopsisCollapsed);
                EXPECT_TRUE(s.inspectorKeywordsCollapsed);
                EXPECT_FALSE(s.inspectorNotesCollapsed || s.inspectorCustomMetaDataCollapsed);
            }},
        {"<UIStates><Inspector><Collapse>Synopsis, Keywords</Collapse></Inspector></UIStates>",
            [](const PLMCrossPlatformUIStates& s) {
                EXPECT_TRUE(s.inspectorSynopsisCollapsed);
                // The list is split at the commas alone. The second part is then " Keywords" with
                // a leading space, which matches no section, so that section stays expanded.
                EXPECT_FALSE(s.inspectorKeywordsCollapsed) << "parts are not trimmed";
            }},
        {"<UIStates><Binder><SearchResultsSort>ByDate</SearchResultsSort></Binder></UIStates>",
            [](const PLMCrossPlatformUIStates& s) {
                EXPECT_EQ(s.searchResultsSortType, 3);
                // The element without its attributes means ascending for both orders.
                EXPECT_TRUE(s.searchResultsSortTitlesAscending && s.searchResultsSortDatesAscending);
            }},
        {"<UIStates><Binder><SearchResultsSort Titles=\"descending\">none</SearchResultsSort></Binder></UIStates>",
            [](const PLMCrossPlatformUIStates& s) {
                EXPECT_EQ(s.searchResultsSortType, 1);
                // The attribute is read on its own: the titles' order is descending even though
                // the sort type is "none".
                EXPECT_FALSE(s.searchResultsSortTitlesAscending);
            }},
        {"<UIStates><Editors Primary=\"EDITOR2\"/></UIStates>",
            [](const PLMCrossPlatformUIStates& s) {
                EXPECT_EQ(s.primaryEditorAutosavename, PLMSupportingDocumentEditorAutosaveName);
            }},
        {"<UIStates><Binder><Selection><ItemID/></Selection></Binder></UIStates>",
            [](const PLMCrossPlatformUIStates& s) { EXPECT_TRUE(s.binderSelectedDocumentIdentifiers.isEmpty()); }},
        {"<UIStates><Binder><ExpandedItems><ItemID>A</ItemID><ItemID/><ItemID>B</ItemID></ExpandedItems></Binder>"
         "</UIStates>",
            [](const PLMCrossPlatformUIStates& s) {
                // The empty ItemID is skipped and leaves no empty identifier between A and B.
                EXPECT_EQ(s.binderExpandedDocumentIdentifiers, (QStringList {u"A"_qs, u"B"_qs}));
            }},
        {"<Anything><BinderAffects NonGroupsInOtherEditor=\"yes\">both</BinderAffects></Anything>",
            [](const PLMCrossPlatformUIStates& s) {
                EXPECT_EQ(s.binderSelectionAffectsMode, 4u) << "the root's name is not checked";
                EXPECT_TRUE(s.binderSelectionAffectsLoadsNonGroupsInOtherEditor);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        // The order of the cases matters a little: the second one expects the keywords section to
        // be expanded after the first has collapsed it, which holds only because each load starts
        // afresh.
        load(c.xml);
        c.check(states);
    }
}

TEST_F(UIStatesFile, WithoutBinderAffectsTheOlderPlatformStateGivesTheMode)
{
    // Stored in the project's own states and not in the settings file. It counts here because the
    // file loaded next has no BinderAffects element; 3 is the mode written as "Other".
    document.states.insert(u"binderSelectionMode"_qs, 3);
    load("<UIStates/>");
    EXPECT_EQ(states.binderSelectionAffectsMode, 3u);
}

TEST_F(UIStatesFile, ANewProjectKeepsThePreferencesForItsFootnoteAndTextOptions)
{
    // The preferences are the opposite of what the file below says, so each result shows whether
    // it came from the file or from the preference.
    platform::UserDefaults::standard().setBool(PLMNewProjectsShowInspectorFootnoteNumbering, true);
    platform::UserDefaults::standard().setBool(PLMFullScreenUsesPageLayoutInNewProjects, true);
    platform::UserDefaults::standard().setInteger(PLMDefaultTextZoom, 150);
    // A zoom that must lose: it differs both from the preference and from the default, so it would
    // be noticed if it were used.
    document.states.insert(u"mainDocumentEditor.textEditorState"_qs, QVariantMap {{u"textScaleFactor"_qs, 2.5}});
    const QByteArray xml
        = "<UIStates>"
          "<Inspector><FootnoteNumbers Prompt=\"Yes\">No</FootnoteNumbers></Inspector>"
          "<Text><ShowFormatBar>No</ShowFormatBar><ShowInvisibles>Yes</ShowInvisibles>"
          "<RevisionMode>2</RevisionMode><TextChecking><Spelling>Yes</Spelling></TextChecking></Text>"
          "<FullScreen><ShowRuler>Yes</ShowRuler><PageLayout Facing=\"Yes\">No</PageLayout></FullScreen>"
          "<Editors><Editor1><Text><ShowRuler>Yes</ShowRuler><PageLayout Facing=\"Yes\">Yes</PageLayout>"
          "<TypewriterScrolling>Yes</TypewriterScrolling><TextFocusMode>Line</TextFocusMode>"
          "<LineNumbers Interval=\"5\">Yes</LineNumbers></Text></Editor1></Editors></UIStates>";
    // Loaded as a new project, the file gives only some of its values. The format bar, the ruler,
    // the line numbers and the facing pages are taken from it, while the page layout itself,
    // invisibles, revision mode, spelling, typewriter scrolling and focus mode are not.
    load(xml, true);
    EXPECT_FALSE(states.showsFormatBar) << "ShowFormatBar is read for a new project";
    EXPECT_TRUE(states.displayOption(PLMDisplayOption::ShowsInspectorFootnoteNumbering)) << "FootnoteNumbers ignored";
    EXPECT_FALSE(states.showsInvisibles);
    EXPECT_EQ(states.revisionMode, 0u);
    EXPECT_FALSE(states.displayOption(PLMDisplayOption::ContinuousSpellChecking));
    const PLMTextEditorSettingsManager& fullScreen = states.fullScreenTextEditorSettingsManager();
    EXPECT_TRUE(fullScreen.wrapsToPage()) << "page layout text ignored";
    // The attribute and the text of the one PageLayout element are treated apart: the text "No" is
    // ignored in favour of the preference, but Facing="Yes" is still taken.
    EXPECT_TRUE(fullScreen.usesFacingPages()) << "Facing kept";
    const PLMTextEditorSettingsManager& text = states.mainEditorStates.textEditorSettingsManager();
    EXPECT_FALSE(text.wrapsToPage());
    EXPECT_TRUE(text.usesFacingPages() && text.isRulerVisible() && text.showsLineNumbers());
    EXPECT_EQ(text.lineNumberingInterval(), 5);
    EXPECT_FALSE(text.usesTypewriterScrolling());
    EXPECT_EQ(text.textFocusMode(), 0);
    // The preference is a percentage: 150 divided by 100 gives 1.5, and the stored 2.5 is not
    // used.
    EXPECT_DOUBLE_EQ(text.textScaleFactor(), 1.5) << "the preference's zoom, not the stored one";
    EXPECT_EQ(document.states.value(u"mainDocumentEditor.textEditorState"_qs).toMap().value(u"textScaleFactor"_qs),
        QVariant(1.5))
        << "the result is stored under the object's key";

    // The same file of a project that is not new.
    load(xml, false);
    // The same bytes with the flag off: now the file decides, and the two preferences for new
    // projects, though still set, have no effect.
    EXPECT_FALSE(states.displayOption(PLMDisplayOption::ShowsInspectorFootnoteNumbering));
    EXPECT_TRUE(states.showsInvisibles);
    EXPECT_EQ(states.revisionMode, 2u);
    EXPECT_FALSE(states.fullScreenTextEditorSettingsManager().wrapsToPage());
    EXPECT_EQ(states.mainEditorStates.textEditorSettingsManager().textFocusMode(), 1);
}

TEST_F(UIStatesFile, EditorElementReadingRules)
{
    // Wraps the fragment in an Editor1 element, loads it and returns the main editor's states. The
    // pointer is the same each time, so a result has to be checked before the next call replaces
    // it.
    const auto editor = [this](const char* inner) {
        load(QByteArray("<UIStates><Editors><Editor1>") + inner + "</Editor1></Editors></UIStates>");
        return &states.mainEditorStates;
    };
    const auto historyItems
        = [](const PLMEditorUIStates* e) { return e->navigationHistory.value(PLMNavigationHistoryArrayKey).toList(); };
    // Three entries, so the valid indexes are 0 to 2. The middle one is empty, and the last names
    // a collection instead of items.
    const char* threeItems
        = "<HistoryItem>A</HistoryItem><HistoryItem/><HistoryItem Type=\"Collection\">K</HistoryItem>";

    // The temporary byte array lives until the end of the whole statement, so its constData
    // pointer is valid during the call. Index 7 is beyond the three entries and is brought down to
    // the last, 2.
    PLMEditorUIStates* e = editor(QByteArray("<View><NavigationHistory CurrentIndex=\"7\">")
                                      .append(threeItems)
                                      .append("</NavigationHistory></View>")
                                      .constData());
    EXPECT_EQ(e->navigationHistory.value(PLMNavigationHistoryCurrentIndexKey).toInt(), 2);
    ASSERT_EQ(historyItems(e).size(), 3);
    // Dropping the empty entry would shift the ones behind it, and the current index would then
    // point to the wrong place.
    EXPECT_TRUE(historyItems(e).at(1).toMap().isEmpty()) << "an entry without items stays in its place";
    EXPECT_EQ(historyItems(e).at(2).toMap().value(u"CollectionUUID"_qs).toString(), u"K"_qs);

    e = editor(QByteArray("<View><NavigationHistory CurrentIndex=\"-4\">")
                   .append(threeItems)
                   .append("</NavigationHistory></View>")
                   .constData());
    // A negative index is raised to 0, the first entry.
    EXPECT_EQ(e->navigationHistory.value(PLMNavigationHistoryCurrentIndexKey).toInt(), 0);

    e = editor("<View><NavigationHistory><HistoryItem ViewMode=\"Plumenings\" PlumeningsSelection=\"1,2;8,3\">A,B"
               "</HistoryItem></NavigationHistory></View>");
    // Without the attribute the key is left out altogether and not set to 0.
    EXPECT_FALSE(e->navigationHistory.contains(PLMNavigationHistoryCurrentIndexKey));
    const QVariantMap entry = historyItems(e).value(0).toMap();
    EXPECT_EQ(entry.value(u"BinderDocUUIDs"_qs).toStringList(), (QStringList {u"A"_qs, u"B"_qs}));
    EXPECT_EQ(entry.value(u"ViewMode"_qs).toInt(), 1);
    // The semicolon separates the ranges and the comma the two numbers of each, so "1,2;8,3"
    // becomes "{1, 2}" and "{8, 3}". Saving turns them back into the short form.
    EXPECT_EQ(entry.value(u"AggregateSelection"_qs).toStringList(), (QStringList {u"{1, 2}"_qs, u"{8, 3}"_qs}));
    EXPECT_TRUE(save().contains("PlumeningsSelection=\"1,2;8,3\">A,B</HistoryItem>"));

    e = editor("<View><Content/><Selection/></View>");
    EXPECT_FALSE(e->currentBinderDocumentIdentifiers.has_value()) << "an empty Content gives none";
    EXPECT_EQ(e->selectedDocumentIdentifiers, QStringList()) << "an empty Selection gives an empty list";

    e = editor("<Outliner><Columns><ColID/></Columns><ExpandedItems/></Outliner>"
               "<Corkboard><CardHeightRatio>0.6</CardHeightRatio></Corkboard>"
               "<Copyholder VerticalPos=\"middle\" PreferredOrientation=\"HORIZONTAL\"/>");
    EXPECT_EQ(
        e->outlinerOrderedColumnIdentifiers, (QStringList {u"title"_qs, u"label"_qs, u"status"_qs, u"sectionType"_qs}))
        << "an empty column list keeps the defaults";
    // 0.6 in the file times 5.
    EXPECT_DOUBLE_EQ(e->corkboardCardHeightRatioByFive, 3.0);
    // "middle" is no known position and so gives 3, the value for "Right". The orientation next to
    // it is read in spite of its capitals.
    EXPECT_EQ(e->copyholderVerticalPosition, 3);
    EXPECT_TRUE(e->copyholderPrefersHorizontalSplit);

    e = editor("");
    // Emptied only after the load, because reading an empty list would have put the default
    // columns back.
    e->outlinerOrderedColumnIdentifiers.clear();
    e->currentViewMode = -1;
    const QByteArray written = save();
    // An outliner always needs a column, so an empty list is saved as the title alone. The spaces
    // are part of the check and fix the depth of the indentation.
    EXPECT_TRUE(written.contains("<Columns>\n                    <ColID>title</ColID>\n                </Columns>"));
    EXPECT_EQ(e->outlinerOrderedColumnIdentifiers, QStringList {u"title"_qs}) << "replaced in the object as well";
    EXPECT_TRUE(written.contains("<CardHeightRatio>0.6666</CardHeightRatio>")) << "3.333 divided by 5";
    states.loadSettingsFromProjectAtPath_isNewProject(package, false);
    // Since -1 is saved by leaving the element out, the round trip depends on its absence being
    // read as -1 again.
    EXPECT_EQ(states.mainEditorStates.currentViewMode, -1);
}

TEST_F(UIStatesFile, OlderPerEditorStatesDecideOnceAndAreRemoved)
{
    // Older states lie in the project under the editor's name, one key for each setting. The file
    // loaded below has a View and a Text element for this editor but none of these settings.
    document.states.insert(u"mainDocumentEditor.lockedInPlace"_qs, true);
    document.states.insert(u"mainDocumentEditor.selectedTextRanges"_qs, u"4,2"_qs);
    // The first entry has a view mode but names nothing to show; the second has items, with its
    // selection as a single string and not a list. The index 5 is too large for either count.
    document.states.insert(u"mainDocumentEditor.navigationHistory"_qs,
        QVariantMap {{PLMNavigationHistoryArrayKey,
                         QVariantList {QVariantMap {{u"ViewMode"_qs, 2}},
                             QVariantMap {{u"BinderDocUUIDs"_qs, QStringList {u"A"_qs}},
                                 {u"AggregateSelection"_qs, u"{5, 6}"_qs}}}},
            {PLMNavigationHistoryCurrentIndexKey, 5}});
    const QByteArray xml = "<UIStates><Editors><Editor1><View/><Text/></Editor1></Editors></UIStates>";
    load(xml);
    const PLMEditorUIStates& e = states.mainEditorStates;
    EXPECT_TRUE(e.lockedInPlace);
    EXPECT_EQ(e.selectedTextRanges, (QList<platform::Range> {{4, 2}}));
    const QVariantList history = e.navigationHistory.value(PLMNavigationHistoryArrayKey).toList();
    ASSERT_EQ(history.size(), 1) << "entries without items or collection are dropped";
    EXPECT_EQ(history.at(0).toMap().value(u"AggregateSelection"_qs).toStringList(), QStringList {u"{5, 6}"_qs});
    // Only one entry is left after the drop, so the index 5 becomes 0, counted against the
    // shortened list.
    EXPECT_EQ(e.navigationHistory.value(PLMNavigationHistoryCurrentIndexKey).toInt(), 0);
    // Using the older states takes them out, so the second load of the same file finds none and
    // gives the default, not locked.
    EXPECT_TRUE(document.states.isEmpty());
    load(xml);
    EXPECT_FALSE(states.mainEditorStates.lockedInPlace);
}

TEST_F(UIStatesFile, TheKeywordsPanelExpansionFallsBackToTheUserDefaultsOnce)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // "Book" in the key is the name of the package without its extension, so the key belongs to
    // this project only.
    const QString key = u"NSOutlineView Items Book.KeywordHUDExpandedState"_qs;
    states.keywordExpandedItemIDs.clear();
    // With no expanded keywords the element is not written. The save also creates the file for the
    // load below, which lacks the element and so turns to the user defaults.
    EXPECT_FALSE(save().contains("ProjectKeywords"));
    defaults.setObject(key, QVariantList {3, 9});
    states.loadSettingsFromProjectAtPath_isNewProject(package, false);
    EXPECT_EQ(states.keywordExpandedItemIDs, (QList<qint64> {3, 9}));
    // Removed once read, so that a later load cannot bring the old expansion back.
    EXPECT_FALSE(defaults.hasKey(key));
}

TEST_F(UIStatesFile, TextSettingsObjects)
{
    PLMTextEditorSettingsManager settings;
    settings.setMainDocument(&document);
    settings.setPropertyListKey(u"preview"_qs);
    // Of the values tried only 5 and 1 are kept, and others become 1. The 5 stands in the middle
    // so that the 0 after it has something to change.
    for (const auto& [asked, stored] : QList<std::pair<qint64, qint64>> {{3, 1}, {5, 5}, {0, 1}, {1, 1}}) {
        settings.setLineNumberingInterval(asked);
        EXPECT_EQ(settings.lineNumberingInterval(), stored) << asked;
    }
    // The setters alone have filled this entry; nothing was saved explicitly.
    EXPECT_EQ(document.states.value(u"preview"_qs).toMap().value(u"lineNumberingInterval"_qs).toInt(), 1)
        << "without cross-platform saving every setting is stored at once";

    int loads = 0;
    // Limited to `settings`, so a load by any other manager would not be counted.
    const platform::ObserverToken token = platform::observe(
        PLMTextEditorSettingsDidLoadNotification, &settings, [&loads](const platform::Notification&) { ++loads; });
    PLMTextEditorSettingsManager other;
    other.setMainDocument(&document);
    other.setPropertyListKey(u"preview"_qs);
    settings.setTextSettingsFromDictionary(QVariantMap {{u"textFocusMode"_qs, 7}, {u"isRulerVisible"_qs, true}});
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(settings.isRulerVisible());
    // The dictionary's value is taken as it is, even outside the range of known modes. It is only
    // the text in the XML that brings it back into range.
    EXPECT_EQ(settings.textFocusMode(), 7);
    // A mode outside 0 to 3 is written "Sentence" and reads back as 2; full screen writes no line numbers.
    PLMTextEditorSettingsManager fullScreen(true);
    // Needed for the XML to count when it is read back; a manager without it ignores the element,
    // as the end of this test shows.
    fullScreen.setSupportsCrossPlatformSaving(true);
    fullScreen.setTextFocusMode(7);
    const platform::XMLElement element = fullScreen.XMLRepresentationWithName(u"FullScreen"_qs);
    // value(0) gives a default element if none was found, so a missing one shows as a failed
    // comparison and not as an access outside the list.
    EXPECT_EQ(element.elementsForName(u"TextFocusMode"_qs).value(0).stringValue(), u"Sentence"_qs);
    EXPECT_TRUE(element.elementsForName(u"LineNumbers"_qs).isEmpty());
    fullScreen.loadSettingsFromPropertyListAndCrossPlatformXMLRepresentation_isNewProject(element, false);
    EXPECT_EQ(fullScreen.textFocusMode(), 2);
    EXPECT_EQ(fullScreen.lineNumberingInterval(), 1);
    EXPECT_FALSE(fullScreen.showsLineNumbers());

    // Without cross-platform saving and without a stored entry, reading keeps the defaults.
    PLMTextEditorSettingsManager unstored;
    unstored.setMainDocument(&document);
    unstored.setPropertyListKey(u"nothing"_qs);
    // The element says "Sentence", yet the focus mode stays 0, because without cross-platform
    // saving only the entry in the project is consulted.
    unstored.loadSettingsFromPropertyListAndCrossPlatformXMLRepresentation_isNewProject(element, false);
    EXPECT_EQ(unstored.textFocusMode(), 0);
    // Reading must not create an entry; only a change of a setting does.
    EXPECT_FALSE(document.states.contains(u"nothing"_qs));
}

TEST_F(UIStatesFile, CleaningATemplatesFileRemovesOnlyTheNavigationHistories)
{
    REQUIRE_TOOL("xmllint");
    writeSettings(readAll(dataPath(QStringLiteral("ui-common.xml"))));
    // Taken before the cleaning, as the counts from the untouched file are what the later ones are
    // measured against.
    const int elementsBefore = xpathCount(u"count(//*)"_qs);
    // Makes sure that there is something to remove and that the counting works, since xpathCount
    // also gives 0 when its run fails.
    ASSERT_EQ(xpathCount(u"count(//NavigationHistory)"_qs), 2);
    // Counts the histories themselves together with everything inside them, which is exactly what
    // should go.
    const int historyElements = xpathCount(u"count(//NavigationHistory/descendant-or-self::*)"_qs);
    const int contentItems = xpathCount(u"count(//Editors//Content/ItemID)"_qs);

    // Called on the class and not on `states`: it changes the file in the package directly,
    // without loading it into an object first.
    ASSERT_TRUE(PLMCrossPlatformUIStates::cleanUICommonFileForNewProjectAtPath(package));
    EXPECT_EQ(xpathCount(u"count(//NavigationHistory)"_qs), 0);
    // The total may drop only by the elements of the histories. A larger or smaller drop would
    // mean that something else was lost or something was left behind.
    EXPECT_EQ(xpathCount(u"count(//*)"_qs), elementsBefore - historyElements);
    EXPECT_EQ(xpathCount(u"count(//Editors//Content/ItemID)"_qs), contentItems);
    // The file has to stay valid without the histories, because it is read as the settings of the
    // new project.
    EXPECT_TRUE(testtools::validatesAgainstRelaxNG(readAll(settingsPath()), dataPath(QStringLiteral("UICommon.rng"))));
}
