#pragma once

#include "app/PlumenerExport.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/ports/PLMCrossPlatformUIStatesPort.h"
#include "app/projectfiles/PLMLegacyInfo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class PLMBinderProjectPort;
struct PLMDocumentTextDisplayOptions;
class PLMTextEditorSettingsManager;

// The autosave names of the project window's two editor panes.
inline const QString PLMMainDocumentEditorAutosaveName = QStringLiteral("mainDocumentEditor");
inline const QString PLMSupportingDocumentEditorAutosaveName = QStringLiteral("supportingDocumentEditor");

// What the older UI settings keys need of the project beyond its UI states.
struct PLMLegacyUIStatesProjectInfo {
    // The package's name without extension: it names the keyword panel's older expansion key.
    QString projectName;
    // Every outliner column of the project, in order.
    QStringList outlinerColumnIdentifiers;
    bool hasCustomMetaDataFields = false;
    // The binder rows of the items (export of the binder selection); none without it.
    std::function<QList<int>(const QStringList& uuids)> binderRowIndexesForIdentifiers;
};

// The user-defaults suite of the older program, where its keyword panel kept its expansion.
inline const QString PLMLegacyUserDefaultsSuiteName = QStringLiteral("com.quorvane.plumener2");

// The project's UI state that every edition of the program shares, one per project document, kept in
// "Settings/ui-common.xml": binder, collections list, inspector, split, label, corkboard and text options,
// the keywords panel's expansion, the composition window's text settings and the two editors' states. What
// only this edition needs stays in the document's platform-specific UI states ("Settings/ui.plist"). The
// file's element order, value texts and "written only when" rules are read by the other editions: keep
// them. Main thread only.
class PLM_EXPORT PLMCrossPlatformUIStates : public PLMCrossPlatformUIStatesPort {
public:
    PLMCrossPlatformUIStates();
    ~PLMCrossPlatformUIStates() override;
    PLMCrossPlatformUIStates(const PLMCrossPlatformUIStates&) = delete;
    PLMCrossPlatformUIStates& operator=(const PLMCrossPlatformUIStates&) = delete;

    bool displayOption(PLMDisplayOption option) const override { return m_flags[size_t(option)]; }
    void setDisplayOption(PLMDisplayOption option, bool value) override { m_flags[size_t(option)] = value; }

    // The document whose platform-specific UI states the fallbacks and the zoom use; passed on to the
    // full-screen text settings and both editors. Not owned.
    void setMainDocument(PLMBinderProjectPort* document);
    PLMBinderProjectPort* mainDocument() const { return m_mainDocument; }
    // The project's text display options that these states keep (the titles of joined texts, invisibles,
    // the revision mode), into the options.
    void takeTextDisplayOptionsFromUIStates(PLMDocumentTextDisplayOptions& options) const;

    // Replaces every state by the package's "Settings/ui-common.xml", or by the older settings when the file
    // is missing or unreadable. A new project (made from a template) keeps the preferences' footnote and
    // text options.
    virtual void loadSettingsFromProjectAtPath_isNewProject(const QString& projectPath, bool isNewProject);
    // Writes "Settings/ui-common.xml" (making the "Settings" folder when missing); false when not written.
    virtual bool saveSettingsInProjectAtPath(const QString& projectPath);
    // The file's data.
    QByteArray XMLDataOfSettings();
    // What a project without the file opens with: the defaults overlaid with the older keys of the
    // platform-specific UI states (which stay where they are). A new project skips the keys the
    // preferences for new projects decide.
    void loadLegacySettingsForNewProject(bool isNewProject);
    // The older keys of every state, for a project exported to the previous format; the map gives the
    // items' integer identifiers.
    QVariantMap legacySettingsWithBinderIDAndTitleMap(const PLMBinderIDAndTitleMap& map);
    void setLegacyProjectInfo(const PLMLegacyUIStatesProjectInfo& info) { m_legacyProjectInfo = info; }
    const PLMLegacyUIStatesProjectInfo& legacyProjectInfo() const { return m_legacyProjectInfo; }
    // Rewrites the file of a project made from a template without the editors' navigation histories.
    static bool cleanUICommonFileForNewProjectAtPath(const QString& projectPath);

    // Every state to its default (some from the preferences, read now); the owned objects stay as they are.
    void applyDefaultValues();

    // The texts of `Inspector` `View`, `Split` and `BinderAffects`.
    static QString stringValueForInspectorViewMode(qint64 mode);
    static qint64 inspectorViewModeFromStringValue(const QString& text);
    static QString stringValueForDocumentSplitType(qint64 type);
    static qint64 documentSplitTypeFromStringValue(const QString& text);
    static QString stringValueForBinderSelectionAffectsMode(qint64 mode);
    static qint64 binderSelectionAffectsModeForStringValue(const QString& text);

    // The supporting editor's states for "supportingDocumentEditor", the main editor's for any other name.
    PLMEditorUIStates& editorStatesForAutosaveName(const QString& autosaveName);
    PLMEditorUIStates mainEditorStates {PLMMainDocumentEditorAutosaveName};
    PLMEditorUIStates supportingEditorStates {PLMSupportingDocumentEditorAutosaveName};
    PLMTextEditorSettingsManager& fullScreenTextEditorSettingsManager() const
    {
        return *m_fullScreenTextEditorSettings;
    }

    // Set when the states came from the older settings instead of the file.
    bool didReadFromLegacyPropertyListSettings = false;

    bool binderVisible = true;
    bool collectionsListVisible = false;
    qint64 selectedCollectionIndex = 0;
    QStringList binderExpandedDocumentIdentifiers;
    // The binder's selected items, in row order; empty for none.
    QStringList binderSelectedDocumentIdentifiers;
    // Selected binder rows stored by older settings; empty when none.
    QList<int> legacyBinderSelectionIndexes;
    // 1 unsorted, 2 by title, 3 by date.
    qint64 searchResultsSortType = 1;
    bool searchResultsSortTitlesAscending = true;
    bool searchResultsSortDatesAscending = true;

    bool inspectorVisible = false;
    // 0 notes, 1 bookmarks, 2 metadata, 3 snapshots, 4 comments.
    qint64 inspectorViewMode = 0;
    bool inspectorShowsProjectBookmarks = false;
    bool inspectorShowsSimilarTexts = false;
    bool inspectorSynopsisCollapsed = false;
    bool inspectorNotesCollapsed = false;
    bool inspectorGeneralMetaDataCollapsed = false;
    bool inspectorCustomMetaDataCollapsed = true;
    bool inspectorKeywordsCollapsed = false;

    // 0 not split, 1 one editor above the other, 2 side by side.
    quint64 documentSplitType = 0;
    // Which editors a sidebar selection loads into: 0 "Current" ... 5 "None".
    quint64 binderSelectionAffectsMode = 0;
    bool binderSelectionAffectsLoadsNonGroupsInOtherEditor = false;

    bool showsFormatBar = true;
    bool showsPlumeningsTitles = false;
    bool onlyShowsPlumeningsTitlesGroups = false;
    bool showsInvisibles = false;
    // 0 off, 1 to 5 the revision level.
    quint64 revisionMode = 0;

    // Expanded keywords of the keywords panel, by keyword identifier.
    QList<qint64> keywordExpandedItemIDs;
    // The autosave name of the editor in the main position (top or left).
    QString primaryEditorAutosavename = PLMMainDocumentEditorAutosaveName;

private:
    void readFile(const platform::XMLElement& root, const QString& projectPath, bool isNewProject);

    PLMBinderProjectPort* m_mainDocument = nullptr;
    std::array<bool, PLMDisplayOptionCount> m_flags {};
    std::unique_ptr<PLMTextEditorSettingsManager> m_fullScreenTextEditorSettings;
    PLMLegacyUIStatesProjectInfo m_legacyProjectInfo;
};

// The name the shared UI state has for other editions.
using PLMCrossPlatformUIStatesXMLGenerator = PLMCrossPlatformUIStates;
