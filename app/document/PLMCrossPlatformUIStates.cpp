/*
 * Holds the window state of a project and moves it between memory and an XML file in the project's
 * Settings folder. Loading first sets defaults, then lets values found in the file replace them,
 * or turns to the legacy settings when the file yields no root. Saving builds the whole tree anew
 * from the members. Tables pair element names with flags and options, so that writing and reading
 * share one list. The full-screen settings and the two editor states handle their own elements.
 * Preparing the file of a new project works on the XML alone and leaves the members as they are.
 */
#include "PLMCrossPlatformUIStates.h"

#include "PLMTextEditorSettingsManager.h"
#include "app/projectfiles/PLMUIStatesXML.h"

#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMDocumentTextDisplayOptions.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QDir>
#include <QFileInfo>

namespace plmcrossplatformuistates {

// Relative to the project folder. Loading, saving and cleaning all build their path from it, so
// they stay on the same file.
const QString settingsFileName = QStringLiteral("Settings/ui-common.xml");
// The name of the entries in the binder's expanded and selected lists and in the expanded
// keywords.
const QString itemIDName = QStringLiteral("ItemID");

// The inspector sections in the order `Collapse` names them.
struct CollapsibleSection {
    const char* name;
    // A pointer to member, so one table row serves both the writer, which reads the flag, and the
    // reader, which sets it.
    bool PLMCrossPlatformUIStates::*flag;
};
// The names are part of the file format. Their order shapes only the text that is written; reading
// looks each name up in the list, so the order in a file does not matter.
const std::array<CollapsibleSection, 5> collapsibleSections = {{
    {"Synopsis", &PLMCrossPlatformUIStates::inspectorSynopsisCollapsed},
    {"Notes", &PLMCrossPlatformUIStates::inspectorNotesCollapsed},
    {"GeneralMetaData", &PLMCrossPlatformUIStates::inspectorGeneralMetaDataCollapsed},
    {"CustomMetaData", &PLMCrossPlatformUIStates::inspectorCustomMetaDataCollapsed},
    {"Keywords", &PLMCrossPlatformUIStates::inspectorKeywordsCollapsed},
}};

// A display option kept as the text of a child (or, with an attribute name, an attribute of it).
struct OptionPlace {
    const char* element;
    // An empty string, not null, marks an option kept as the element's own text, because the code
    // looks at the first character without a null check.
    const char* attribute;
    PLMDisplayOption option;
};
// A row with an attribute must come after the row that creates its element, with no other element
// row between them: "FullWidth" lands on "Binder" only because that row stands just before it.
const std::array<OptionPlace, 6> labelOptions = {{
    {"Binder", "", PLMDisplayOption::ShowLabelsInBinder},
    {"Binder", "FullWidth", PLMDisplayOption::UsesFullWidthBinderLabels},
    {"Icons", "", PLMDisplayOption::ShowLabelsInIcons},
    {"IndexCards", "", PLMDisplayOption::TintIndexCardsWithLabelColor},
    {"OutlinerRows", "", PLMDisplayOption::TintOutlinerRowsWithLabelColor},
    {"PlumeningsTitles", "", PLMDisplayOption::ShowLabelColorsInPlumenings},
}};
// "Restart" depends on its place in the same way: it belongs to the "Numbers" element made by the
// row above it.
const std::array<OptionPlace, 7> corkboardOptions = {{
    {"LabelIndicators", "", PLMDisplayOption::ShowLabelsInCorkboards},
    {"Stamps", "", PLMDisplayOption::ShowStatusStampsInCorkboards},
    {"Keywords", "", PLMDisplayOption::ShowKeywordColorsInCorkboards},
    {"Numbers", "", PLMDisplayOption::ShowCardNumbersInCorkboards},
    {"Numbers", "Restart", PLMDisplayOption::CorkboardCardNumbersRestartAtSections},
    {"SnapToGrid", "", PLMDisplayOption::CorkboardSnapsToGrid},
    {"BlankCardsAsGhosts", "", PLMDisplayOption::CorkboardDrawsBlankCardsAsGhosts},
}};
// Written for every project, but readFile applies these only when the project is not new, so a new
// one keeps the defaults for them.
const std::array<OptionPlace, 4> textCheckingOptions = {{
    {"Spelling", "", PLMDisplayOption::ContinuousSpellChecking},
    {"Grammar", "", PLMDisplayOption::GrammarChecking},
    {"SmartQuotes", "", PLMDisplayOption::AutomaticQuoteSubstitution},
    {"SmartDashes", "", PLMDisplayOption::AutomaticDashSubstitution},
}};

// Writes each option of a table below parent. Rows without an attribute name add a child; rows
// with one add to the child made last, which is why the order of the table matters here.
template <size_t N>
void writeOptions(
    platform::XMLElement& parent, const std::array<OptionPlace, N>& places, const PLMCrossPlatformUIStates& states)
{
    // Null until the first element row has run, so a table cannot begin with an attribute row.
    platform::XMLElement last;
    for (const OptionPlace& place : places) {
        if (*place.attribute)
            PLMUIStatesXML::addBoolAttribute(
                last, QString::fromLatin1(place.attribute), states.displayOption(place.option));
        else
            last = PLMUIStatesXML::addBoolChild(
                parent, QString::fromLatin1(place.element), states.displayOption(place.option));
    }
}

// Unlike writing, this finds the element by name for every row, so it does not depend on the order
// of the table. Options whose element or attribute is absent keep the value they had, normally the
// default set before loading.
template <size_t N>
void readOptions(
    const platform::XMLElement& parent, const std::array<OptionPlace, N>& places, PLMCrossPlatformUIStates& states)
{
    for (const OptionPlace& place : places) {
        const platform::XMLElement element = PLMUIStatesXML::child(parent, QString::fromLatin1(place.element));
        if (element.isNull())
            continue;
        // A missing attribute gives no value and leaves the option alone. An element that exists
        // always gives a value, even when its text is empty, and so always sets the option.
        const std::optional<QString> text = *place.attribute
            ? PLMXMLElementReading::attribute(element, QString::fromLatin1(place.attribute))
            : std::optional<QString>(PLMXMLElementReading::text(element));
        if (text)
            states.setDisplayOption(place.option, JXBoolFromXMLStringValue(*text));
    }
}

// The key under which the expanded keywords are looked up in the user defaults when the project's
// file has none. It uses the project's name without its last suffix or folder: "/Work/Novel.abc"
// gives "NSOutlineView Items Novel.KeywordHUDExpandedState".
QString keywordExpansionDefaultsKey(const QString& projectPath)
{
    return QStringLiteral("NSOutlineView Items %1.KeywordHUDExpandedState")
        .arg(QFileInfo(projectPath).completeBaseName());
}

} // namespace plmcrossplatformuistates

// Makes the full-screen settings before anything can use them, since the other methods follow that
// pointer without checking it. applyDefaultValues does not reach into them, so their setup here
// stays as it is.
PLMCrossPlatformUIStates::PLMCrossPlatformUIStates()
    : m_fullScreenTextEditorSettings(std::make_unique<PLMTextEditorSettingsManager>(true))
{
    m_fullScreenTextEditorSettings->setSupportsCrossPlatformSaving(true);
    m_fullScreenTextEditorSettings->setPropertyListKey(QStringLiteral("fullScreenTextEditorSettings"));
    applyDefaultValues();
}

PLMCrossPlatformUIStates::~PLMCrossPlatformUIStates() = default;

// Passes the same project on to the three helpers, so they do not differ from this object in which
// project they serve. Call it before loading: readFile asks the project for the older binder
// selection mode, and skips that step when none is set.
void PLMCrossPlatformUIStates::setMainDocument(PLMBinderProjectPort* document)
{
    m_mainDocument = document;
    m_fullScreenTextEditorSettings->setMainDocument(document);
    mainEditorStates.setMainDocument(document);
    supportingEditorStates.setMainDocument(document);
}

// Copies the current values once. Later changes to these members do not reach options until this
// is called again.
void PLMCrossPlatformUIStates::takeTextDisplayOptionsFromUIStates(PLMDocumentTextDisplayOptions& options) const
{
    options.editPlumeningsShowsTitles = showsPlumeningsTitles;
    options.onlyShowsPlumeningsTitlesGroups = onlyShowsPlumeningsTitlesGroups;
    options.showsInvisibles = showsInvisibles;
    options.revisionMode = revisionMode;
}

// Resets this object's own values, so that nothing of a project loaded earlier survives. The
// full-screen settings and the two editor states are not reset here; readFile deals with them.
void PLMCrossPlatformUIStates::applyDefaultValues()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Counts through the options as numbers, so their values must run from 0 without gaps and
    // m_flags needs a place for each. The defaults come from the user's settings, not from
    // constants here.
    for (int i = 0; i < PLMDisplayOptionCount; ++i)
        m_flags[size_t(i)] = PLMProjectDisplayOptions::defaultValueForNewProject(PLMDisplayOption(i), defaults);
    didReadFromLegacyPropertyListSettings = false;
    binderVisible = true;
    collectionsListVisible = false;
    selectedCollectionIndex = 0;
    binderExpandedDocumentIdentifiers.clear();
    binderSelectedDocumentIdentifiers.clear();
    legacyBinderSelectionIndexes.clear();
    // 1 is no sorting, 2 sorts by title and 3 by date, as the writer and the reader of
    // "SearchResultsSort" have it.
    searchResultsSortType = 1;
    searchResultsSortTitlesAscending = true;
    searchResultsSortDatesAscending = true;
    inspectorVisible = false;
    // 0 is the notes view, the same mode that an unknown text in the file leads to.
    inspectorViewMode = 0;
    inspectorShowsProjectBookmarks = false;
    inspectorShowsSimilarTexts = false;
    inspectorSynopsisCollapsed = false;
    inspectorNotesCollapsed = false;
    inspectorGeneralMetaDataCollapsed = false;
    // The one section that starts collapsed. readFile clears all five flags before it reads, so
    // this default holds only while no file has been read.
    inspectorCustomMetaDataCollapsed = true;
    inspectorKeywordsCollapsed = false;
    documentSplitType = 0;
    binderSelectionAffectsMode = 0;
    binderSelectionAffectsLoadsNonGroupsInOtherEditor = false;
    showsFormatBar = true;
    showsPlumeningsTitles = false;
    onlyShowsPlumeningsTitlesGroups = false;
    showsInvisibles = false;
    revisionMode = 0;
    keywordExpandedItemIDs.clear();
    primaryEditorAutosavename = PLMMainDocumentEditorAutosaveName;
}

// Any name other than the supporting editor's, an empty one included, gives the main editor. The
// reference is to the member itself, so changes through it are saved with the rest.
PLMEditorUIStates& PLMCrossPlatformUIStates::editorStatesForAutosaveName(const QString& autosaveName)
{
    return autosaveName == PLMSupportingDocumentEditorAutosaveName ? supportingEditorStates : mainEditorStates;
}

// --- Texts of the values -------------------------------------------------------------------------------------

QString PLMCrossPlatformUIStates::stringValueForInspectorViewMode(qint64 mode)
{
    // 0 and any number outside 1 to 4 become "Notes", so the file always gets a name the reader
    // knows.
    switch (mode) {
    case 1:
        return QStringLiteral("Bookmarks");
    case 2:
        return QStringLiteral("MetaData");
    case 3:
        return QStringLiteral("Snapshots");
    case 4:
        return QStringLiteral("Comments");
    default:
        return QStringLiteral("Notes");
    }
}

// The inverse of the function above, in any letter case. Unknown text gives 0, so an unfamiliar
// view in a file falls back to the notes instead of failing the load.
qint64 PLMCrossPlatformUIStates::inspectorViewModeFromStringValue(const QString& text)
{
    const QString lower = text.toLower();
    if (lower == QLatin1String("bookmarks"))
        return 1;
    if (lower == QLatin1String("metadata"))
        return 2;
    if (lower == QLatin1String("snapshots"))
        return 3;
    if (lower == QLatin1String("comments"))
        return 4;
    return 0;
}

QString PLMCrossPlatformUIStates::stringValueForDocumentSplitType(qint64 type)
{
    // Numbers other than 1 and 2 are written as "None", which reads back as 0.
    switch (type) {
    case 1:
        return QStringLiteral("Horizontal");
    case 2:
        return QStringLiteral("Vertical");
    default:
        return QStringLiteral("None");
    }
}

qint64 PLMCrossPlatformUIStates::documentSplitTypeFromStringValue(const QString& text)
{
    const QString lower = text.toLower();
    if (lower == QLatin1String("vertical"))
        return 2;
    if (lower == QLatin1String("horizontal"))
        return 1;
    return 0;
}

QString PLMCrossPlatformUIStates::stringValueForBinderSelectionAffectsMode(qint64 mode)
{
    // Here "None" is a mode of its own, 5, while 0 and unknown numbers become "Current". A stored
    // 9 would thus be written as "Current" and come back as 0.
    switch (mode) {
    case 1:
        return QStringLiteral("TopLeft");
    case 2:
        return QStringLiteral("BottomRight");
    case 3:
        return QStringLiteral("Other");
    case 4:
        return QStringLiteral("Both");
    case 5:
        return QStringLiteral("None");
    default:
        return QStringLiteral("Current");
    }
}

// "Current" has no branch of its own: like unknown text it ends at the final 0. A new mode needs a
// branch here as well as a case above, or it would be read back as 0.
qint64 PLMCrossPlatformUIStates::binderSelectionAffectsModeForStringValue(const QString& text)
{
    const QString lower = text.toLower();
    if (lower == QLatin1String("other"))
        return 3;
    if (lower == QLatin1String("topleft"))
        return 1;
    if (lower == QLatin1String("bottomright"))
        return 2;
    if (lower == QLatin1String("both"))
        return 4;
    if (lower == QLatin1String("none"))
        return 5;
    return 0;
}

// --- Writing -------------------------------------------------------------------------------------------------

QByteArray PLMCrossPlatformUIStates::XMLDataOfSettings()
{
    using namespace PLMUIStatesXML;
    using namespace plmcrossplatformuistates;
    // The tree is built from nothing on each call, so elements in an existing file that these
    // members do not cover are not carried over.
    platform::XMLElement root = platform::XMLElement::create(QStringLiteral("UIStates"));

    platform::XMLElement binder = addChild(root, QStringLiteral("Binder"));
    addBoolAttribute(binder, QStringLiteral("Show"), binderVisible);
    addBoolChild(binder, QStringLiteral("ShowCollections"), collectionsListVisible);
    addIntegerChild(binder, QStringLiteral("SelectedCollection"), selectedCollectionIndex);
    addBoolChild(
        binder, QStringLiteral("SubdocumentCounts"), displayOption(PLMDisplayOption::ShowsBinderSubdocumentsCount));
    // Both lists are left out when empty, so the absence of the element stands for no items.
    if (!binderExpandedDocumentIdentifiers.isEmpty())
        addListChild(binder, QStringLiteral("ExpandedItems"), itemIDName, binderExpandedDocumentIdentifiers);
    if (!binderSelectedDocumentIdentifiers.isEmpty())
        addListChild(binder, QStringLiteral("Selection"), itemIDName, binderSelectedDocumentIdentifiers);
    // Any type but 2 and 3 is written as "None", which is read back as 1. The two directions
    // follow as attributes whatever the type, so the order for dates is kept while sorting by
    // title.
    platform::XMLElement sort = addChild(binder, QStringLiteral("SearchResultsSort"),
        searchResultsSortType == 2       ? QStringLiteral("ByTitle")
            : searchResultsSortType == 3 ? QStringLiteral("ByDate")
                                         : QStringLiteral("None"));
    addAttribute(sort, QStringLiteral("Titles"),
        searchResultsSortTitlesAscending ? QStringLiteral("Ascending") : QStringLiteral("Descending"));
    addAttribute(sort, QStringLiteral("Dates"),
        searchResultsSortDatesAscending ? QStringLiteral("Ascending") : QStringLiteral("Descending"));

    platform::XMLElement inspector = addChild(root, QStringLiteral("Inspector"));
    addBoolAttribute(inspector, QStringLiteral("Show"), inspectorVisible);
    addAttribute(inspector, QStringLiteral("View"), stringValueForInspectorViewMode(inspectorViewMode));
    addBoolChild(inspector, QStringLiteral("ShowProjectBookmarks"), inspectorShowsProjectBookmarks);
    addBoolChild(inspector, QStringLiteral("ShowSimilarTexts"), inspectorShowsSimilarTexts);
    // Collects the names of the collapsed sections in table order: with notes and custom metadata
    // collapsed, the text is "Notes,CustomMetaData". With none collapsed the element is left out,
    // and readFile takes its absence to mean that all are open.
    QStringList collapsed;
    for (const CollapsibleSection& section : collapsibleSections) {
        if (this->*section.flag)
            collapsed.append(QString::fromLatin1(section.name));
    }
    if (!collapsed.isEmpty())
        addChild(inspector, QStringLiteral("Collapse"), collapsed.join(u','));
    platform::XMLElement footnotes = addBoolChild(
        inspector, QStringLiteral("FootnoteNumbers"), displayOption(PLMDisplayOption::ShowsInspectorFootnoteNumbering));
    addBoolAttribute(footnotes, QStringLiteral("Prompt"),
        displayOption(PLMDisplayOption::ShowsPromptBeforeUpdatingInspectorFootnoteNumbering));

    // The cast is needed because the member is unsigned while the text functions take a signed
    // number.
    addChild(root, QStringLiteral("Split"), stringValueForDocumentSplitType(qint64(documentSplitType)));
    platform::XMLElement affects = addChild(root, QStringLiteral("BinderAffects"),
        stringValueForBinderSelectionAffectsMode(qint64(binderSelectionAffectsMode)));
    // Left out when false, so the attribute appears only when the setting is on.
    if (binderSelectionAffectsLoadsNonGroupsInOtherEditor)
        addBoolAttribute(affects, QStringLiteral("NonGroupsInOtherEditor"), true);

    platform::XMLElement labels = addChild(root, QStringLiteral("Labels"));
    writeOptions(labels, labelOptions, *this);
    platform::XMLElement corkboards = addChild(root, QStringLiteral("Corkboards"));
    writeOptions(corkboards, corkboardOptions, *this);

    platform::XMLElement text = addChild(root, QStringLiteral("Text"));
    addBoolChild(text, QStringLiteral("ShowFormatBar"), showsFormatBar);
    addBoolChild(text, QStringLiteral("UseVerticalLayout"), displayOption(PLMDisplayOption::UsesVerticalTextLayout));
    platform::XMLElement titles = addBoolChild(text, QStringLiteral("ShowPlumeningsTitles"), showsPlumeningsTitles);
    if (onlyShowsPlumeningsTitlesGroups)
        addBoolAttribute(titles, QStringLiteral("GroupsOnly"), true);
    addBoolChild(text, QStringLiteral("ShowInvisibles"), showsInvisibles);
    addIntegerChild(text, QStringLiteral("RevisionMode"), qint64(revisionMode));
    platform::XMLElement checking = addChild(text, QStringLiteral("TextChecking"));
    writeOptions(checking, textCheckingOptions, *this);

    // The identifiers are numbers in memory but text in the list. An empty list writes no element,
    // which sends the next load to the user defaults; readFile removes the old entry there so that
    // it cannot bring back earlier items.
    if (!keywordExpandedItemIDs.isEmpty()) {
        QStringList identifiers;
        for (qint64 identifier : keywordExpandedItemIDs)
            identifiers.append(JXXMLStringValueFromInteger(identifier));
        platform::XMLElement keywords = addChild(root, QStringLiteral("ProjectKeywords"));
        addListChild(keywords, QStringLiteral("ExpandedItems"), itemIDName, identifiers);
    }

    root.addChild(m_fullScreenTextEditorSettings->XMLRepresentationWithName(QStringLiteral("FullScreen")));

    platform::XMLElement editors = addChild(root, QStringLiteral("Editors"));
    // Only the attribute tells which editor is primary. "Editor1" always holds the main editor's
    // states and "Editor2" the supporting one's, so a change of primary editor does not swap the
    // elements.
    addAttribute(editors, QStringLiteral("Primary"),
        primaryEditorAutosavename == PLMSupportingDocumentEditorAutosaveName ? QStringLiteral("Editor2")
                                                                             : QStringLiteral("Editor1"));
    editors.addChild(mainEditorStates.XMLRepresentationWithName(QStringLiteral("Editor1")));
    editors.addChild(supportingEditorStates.XMLRepresentationWithName(QStringLiteral("Editor2")));
    return documentData(root);
}

bool PLMCrossPlatformUIStates::saveSettingsInProjectAtPath(const QString& projectPath)
{
    // An empty path would make QDir stand for the current folder, and the settings would be
    // written there.
    if (projectPath.isEmpty())
        return false;
    const QString folder = QDir(projectPath).filePath(QStringLiteral("Settings"));
    // The folder must exist before the write, since the file lies inside it. The result of the
    // method is that of the write alone.
    if (!QFileInfo(folder).isDir())
        platform::makeFolderReplacingLink(folder);
    return platform::writeDataToFileAtomically(
        XMLDataOfSettings(), QDir(projectPath).filePath(plmcrossplatformuistates::settingsFileName));
}

// --- Reading -------------------------------------------------------------------------------------------------

void PLMCrossPlatformUIStates::loadSettingsFromProjectAtPath_isNewProject(const QString& projectPath, bool isNewProject)
{
    // Must come before reading, because most reads below leave a member alone when its element is
    // missing.
    applyDefaultValues();
    const platform::XMLElement root
        = PLMUIStatesXML::rootOfFile(QDir(projectPath).filePath(plmcrossplatformuistates::settingsFileName));
    // The legacy settings are a full alternative to the file, not an addition: once a root is
    // found they are not consulted.
    if (root.isNull()) {
        loadLegacySettingsForNewProject(isNewProject);
        return;
    }
    readFile(root, projectPath, isNewProject);
}

// Takes over what the file holds, section by section. For a new project the footnote numbering
// and, in the text section, everything but the format bar are passed over, so these keep the
// defaults. Apart from the binder mode and the keywords, which have older places to fall back on,
// a missing section mostly leaves its members unchanged.
void PLMCrossPlatformUIStates::readFile(const platform::XMLElement& root, const QString& projectPath, bool isNewProject)
{
    using namespace PLMUIStatesXML;
    using namespace plmcrossplatformuistates;
    using PLMXMLElementReading::attribute;

    if (const platform::XMLElement binder = child(root, QStringLiteral("Binder")); !binder.isNull()) {
        readBoolAttribute(binder, QStringLiteral("Show"), binderVisible);
        readBool(binder, QStringLiteral("ShowCollections"), collectionsListVisible);
        readInteger(binder, QStringLiteral("SelectedCollection"), selectedCollectionIndex);
        if (const std::optional<QString> counts = childText(binder, QStringLiteral("SubdocumentCounts")))
            setDisplayOption(PLMDisplayOption::ShowsBinderSubdocumentsCount, JXBoolFromXMLStringValue(*counts));
        // Both lists are replaced, not added to, so reading twice does not double the items.
        binderExpandedDocumentIdentifiers = childTexts(child(binder, QStringLiteral("ExpandedItems")));
        binderSelectedDocumentIdentifiers = childTexts(child(binder, QStringLiteral("Selection")));
        if (const platform::XMLElement sort = child(binder, QStringLiteral("SearchResultsSort")); !sort.isNull()) {
            const QString type = PLMXMLElementReading::text(sort).toLower();
            // Unknown sort names give 1, no sorting. For the directions only "descending" in any
            // letter case turns a flag off, so a missing attribute means ascending.
            searchResultsSortType = type == QLatin1String("bytitle") ? 2 : type == QLatin1String("bydate") ? 3 : 1;
            searchResultsSortTitlesAscending = attribute(sort, QStringLiteral("Titles")).value_or(QString()).toLower()
                != QLatin1String("descending");
            searchResultsSortDatesAscending
                = attribute(sort, QStringLiteral("Dates")).value_or(QString()).toLower() != QLatin1String("descending");
        }
    }

    // Needed because custom metadata is collapsed by default while a file with every section open
    // has no "Collapse" element. Without this step that section would close again on each load.
    for (const CollapsibleSection& section : collapsibleSections)
        this->*section.flag = false;
    if (const platform::XMLElement inspector = child(root, QStringLiteral("Inspector")); !inspector.isNull()) {
        readBoolAttribute(inspector, QStringLiteral("Show"), inspectorVisible);
        if (const std::optional<QString> view = attribute(inspector, QStringLiteral("View")))
            inspectorViewMode = inspectorViewModeFromStringValue(*view);
        readBool(inspector, QStringLiteral("ShowProjectBookmarks"), inspectorShowsProjectBookmarks);
        readBool(inspector, QStringLiteral("ShowSimilarTexts"), inspectorShowsSimilarTexts);
        if (const std::optional<QString> collapse = childText(inspector, QStringLiteral("Collapse"))) {
            // Whole names are compared after the split, so "GeneralMetaData" in the list does not
            // also match a shorter name within it. Spaces around a comma are not removed and would
            // prevent a match.
            const QStringList parts = collapse->toLower().split(u',');
            for (const CollapsibleSection& section : collapsibleSections)
                this->*section.flag = parts.contains(QString::fromLatin1(section.name).toLower());
        }
        if (const platform::XMLElement footnotes = child(inspector, QStringLiteral("FootnoteNumbers"));
            !footnotes.isNull() && !isNewProject) {
            setDisplayOption(PLMDisplayOption::ShowsInspectorFootnoteNumbering,
                JXBoolFromXMLStringValue(PLMXMLElementReading::text(footnotes)));
            if (const std::optional<QString> prompt = attribute(footnotes, QStringLiteral("Prompt")))
                setDisplayOption(PLMDisplayOption::ShowsPromptBeforeUpdatingInspectorFootnoteNumbering,
                    JXBoolFromXMLStringValue(*prompt));
        }
    }

    if (const std::optional<QString> split = childText(root, QStringLiteral("Split")))
        documentSplitType = quint64(documentSplitTypeFromStringValue(*split));

    // When the element is there it decides both values. Otherwise the mode may come from the
    // project's own UI state, and the setting for the other editor keeps its default.
    if (const platform::XMLElement affects = child(root, QStringLiteral("BinderAffects")); !affects.isNull()) {
        binderSelectionAffectsMode
            = quint64(binderSelectionAffectsModeForStringValue(PLMXMLElementReading::text(affects)));
        binderSelectionAffectsLoadsNonGroupsInOtherEditor = JXBoolFromXMLStringValue(
            attribute(affects, QStringLiteral("NonGroupsInOtherEditor")).value_or(QString()));
    } else if (m_mainDocument) {
        // A negative number is raised to 0 before the cast, since -1 would turn into a huge
        // unsigned value. An absent key gives an invalid variant and leaves the default.
        if (const QVariant mode = m_mainDocument->UIStateForKey(QStringLiteral("binderSelectionMode")); mode.isValid())
            binderSelectionAffectsMode = quint64(std::max<qint64>(0, mode.toLongLong()));
    }

    if (const platform::XMLElement labels = child(root, QStringLiteral("Labels")); !labels.isNull())
        readOptions(labels, labelOptions, *this);
    if (const platform::XMLElement corkboards = child(root, QStringLiteral("Corkboards")); !corkboards.isNull())
        readOptions(corkboards, corkboardOptions, *this);

    if (const platform::XMLElement text = child(root, QStringLiteral("Text")); !text.isNull()) {
        readBool(text, QStringLiteral("ShowFormatBar"), showsFormatBar);
        // The format bar above is taken from the file for any project; what follows describes how
        // existing text is shown and checked, and is skipped for a new one.
        if (!isNewProject) {
            if (const platform::XMLElement titles = child(text, QStringLiteral("ShowPlumeningsTitles"));
                !titles.isNull()) {
                showsPlumeningsTitles = JXBoolFromXMLStringValue(PLMXMLElementReading::text(titles));
                onlyShowsPlumeningsTitlesGroups
                    = JXBoolFromXMLStringValue(attribute(titles, QStringLiteral("GroupsOnly")).value_or(QString()));
            }
            readBool(text, QStringLiteral("ShowInvisibles"), showsInvisibles);
            if (const std::optional<QString> vertical = childText(text, QStringLiteral("UseVerticalLayout")))
                setDisplayOption(PLMDisplayOption::UsesVerticalTextLayout, JXBoolFromXMLStringValue(*vertical));
            // Clamped before the cast as well: "-1" in the file gives mode 0.
            if (const std::optional<QString> revision = childText(text, QStringLiteral("RevisionMode")))
                revisionMode = quint64(std::max<qint64>(0, JXIntegerFromXMLStringValue(*revision)));
            if (const platform::XMLElement checking = child(text, QStringLiteral("TextChecking")); !checking.isNull())
                readOptions(checking, textCheckingOptions, *this);
        }
    }

    // The element wins over the user defaults. When it is present the old entry there is neither
    // read nor removed.
    if (const platform::XMLElement keywords = child(root, QStringLiteral("ProjectKeywords")); !keywords.isNull()) {
        keywordExpandedItemIDs.clear();
        for (const QString& identifier : childTexts(child(keywords, QStringLiteral("ExpandedItems"))))
            keywordExpandedItemIDs.append(JXIntegerFromXMLStringValue(identifier));
    } else {
        // Moves the older state over: the entry is read once and then removed, so from here on the
        // items exist only in memory until the project is saved. They are appended to a list that
        // applyDefaultValues has emptied.
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        const QString key = keywordExpansionDefaultsKey(projectPath);
        if (defaults.hasKey(key)) {
            for (const QVariant& identifier : defaults.arrayForKey(key))
                keywordExpandedItemIDs.append(identifier.toLongLong());
        }
        defaults.removeObject(key);
    }

    // Without the element the full-screen settings stay as they were, since the defaults set
    // before loading do not cover them.
    if (const platform::XMLElement fullScreen = child(root, QStringLiteral("FullScreen")); !fullScreen.isNull())
        m_fullScreenTextEditorSettings->loadSettingsFromPropertyListAndCrossPlatformXMLRepresentation_isNewProject(
            fullScreen, isNewProject);

    // Anything but "editor2", in any letter case, makes the main editor primary, which also covers
    // a file without the attribute.
    const platform::XMLElement editors = child(root, QStringLiteral("Editors"));
    primaryEditorAutosavename
        = attribute(editors, QStringLiteral("Primary")).value_or(QString()).toLower() == QLatin1String("editor2")
        ? PLMSupportingDocumentEditorAutosaveName
        : PLMMainDocumentEditorAutosaveName;
    // The pairs hold pointers, so the loop fills the members themselves. An editor without an
    // element gets its defaults here, because applyDefaultValues of this class leaves both editors
    // alone and states from an earlier load would otherwise remain.
    for (auto [name, states] : {std::pair {QStringLiteral("Editor1"), &mainEditorStates},
             std::pair {QStringLiteral("Editor2"), &supportingEditorStates}}) {
        if (const platform::XMLElement element = child(editors, name); !element.isNull())
            states->loadFromXMLRepresentation_isNewProject(element, isNewProject);
        else
            states->applyDefaultValues();
    }
}

// Rewrites the settings file without the navigation history of either editor and keeps the other
// nodes below the root. It answers false when there is no root to work on, in which case nothing
// is written, and also when the write fails.
bool PLMCrossPlatformUIStates::cleanUICommonFileForNewProjectAtPath(const QString& projectPath)
{
    using namespace PLMUIStatesXML;
    const QString path = QDir(projectPath).filePath(plmcrossplatformuistates::settingsFileName);
    const platform::XMLElement oldRoot = rootOfFile(path);
    if (oldRoot.isNull())
        return false;
    platform::XMLElement root = platform::XMLElement::create(oldRoot.name());
    // Each node is copied first and edited as a copy, so the tree being walked does not change
    // during the loop. Nodes other than "Editors" pass through in their old order.
    for (const platform::XMLNode& node : oldRoot.children()) {
        platform::XMLNode copied = node.copy();
        if (copied.isElement() && copied.name() == QLatin1String("Editors")) {
            for (const QString& name : {QStringLiteral("Editor1"), QStringLiteral("Editor2")}) {
                platform::XMLElement history = child(child(child(copied.toElement(), name), QStringLiteral("View")),
                    QStringLiteral("NavigationHistory"));
                if (history.isNull())
                    continue;
                // The parent, the position and the sibling before it must be fetched while the
                // history is still in the tree; afterwards they could not be found from it.
                platform::XMLElement view = history.parent().toElement();
                const qsizetype index = history.index();
                // The indentation before it goes with it.
                const platform::XMLNode before = history.previousSibling();
                // The later node goes first, so the earlier index stays valid. With the history at
                // index 3 after blank text at 2, removing 3 and then 2 takes exactly these two. As
                // the first child it has no sibling before it, and index - 1 is never used.
                view.removeChildAtIndex(index);
                if (!before.isNull() && before.kind() == platform::XMLNodeKind::Text
                    && before.stringValue().trimmed().isEmpty())
                    view.removeChildAtIndex(index - 1);
            }
        }
        root.addChild(copied);
    }
    return platform::writeDataToFileAtomically(documentData(root), path);
}
