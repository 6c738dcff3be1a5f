#pragma once

#include "app/PlumenerExport.h"
#include "app/projectfiles/PLMLegacyInfo.h"
#include "platform/foundation/Range.h"

#include <QList>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <memory>
#include <optional>

class PLMBinderProjectPort;
class PLMTextEditorSettingsManager;
namespace platform {
class XMLElement;
}

// Keys of an editor's navigation history and of its entries.
inline const QString PLMNavigationHistoryArrayKey = QStringLiteral("NavigationHistoryArray");
inline const QString PLMNavigationHistoryCurrentIndexKey = QStringLiteral("CurrentIndex");

// The UI state of one editor pane that every edition shares (the main and the supporting editor each have
// one in the project's cross-platform UI state, found by the pane's autosave name): bars, view modes, what
// the pane showed and how, its selection, lock and history, outliner and corkboard options, the docked
// copyholder, and the text settings of its text view and of the copyholder's. Written as the element
// `Editor1` or `Editor2` of "Settings/ui-common.xml". Main thread only.
struct PLM_EXPORT PLMEditorUIStates {
    explicit PLMEditorUIStates(const QString& autosaveName = {});
    ~PLMEditorUIStates();
    PLMEditorUIStates(const PLMEditorUIStates&) = delete;
    PLMEditorUIStates& operator=(const PLMEditorUIStates&) = delete;

    // Passed on to both text settings objects; not owned.
    void setMainDocument(PLMBinderProjectPort* document);
    PLMBinderProjectPort* mainDocument() const { return m_mainDocument; }
    const QString& autosaveName() const { return m_autosaveName; }

    // Every state except the name and the two text settings objects back to its default.
    void applyDefaultValues();

    platform::XMLElement XMLRepresentationWithName(const QString& name);
    void loadFromXMLRepresentation_isNewProject(const platform::XMLElement& element, bool isNewProject);
    // A history in the form older settings stored (entries with an item list or a collection kept, a
    // Plumenings selection given as one range text made a list, the index clamped to the kept entries).
    static QVariantMap updatedNavigationHistoryFromHistory(const QVariantMap& history);

    // The older per-editor keys (the autosave name and a suffix) of the platform-specific UI states:
    // the defaults overlaid with them, and the keys written for the previous format. The project's
    // outliner columns stand for the columns an older hidden list leaves out of.
    void loadLegacySettingsForNewProject(bool isNewProject, const QStringList& projectOutlinerColumnIdentifiers = {});
    void addLegacySettingsToDictionary_binderIDAndTitleMap(QVariantMap& dictionary, const PLMBinderIDAndTitleMap& map,
        const QStringList& projectOutlinerColumnIdentifiers = {}) const;
    // The history with item lists as integer identifiers; entries of collections or unknown items are
    // dropped. Empty when nothing is left.
    static QVariantMap legacyNavigationHistoryFromHistory_binderIDAndTitleMap(
        const QVariantMap& history, const PLMBinderIDAndTitleMap& map);

    // View modes: 0 "Single", 1 "Plumenings", 2 "Corkboard", 3 "Outliner" ("Single" for any other).
    static QString stringValueForEditorViewMode(qint64 mode);
    static qint64 editorViewModeFromStringValue(const QString& text);
    // 0 "None", 1 "Split", 2 "Copyholder".
    static QString stringValueForSelectionAffectsMode(qint64 mode);
    static qint64 selectionAffectsModeFromStringValue(const QString& text);
    // 0 "Wrap", 1 "Rows", 2 "Columns".
    static QString stringValueForCorkboardSectionsArrangement(qint64 arrangement);
    static qint64 corkboardSectionsArrangmentFromStringValue(const QString& text);
    // 0 "Top", 1 "Bottom", 2 "Left", 3 "Right" (also for any other value).
    static QString stringValueForCopyholderPosition(qint64 position);
    static qint64 copyholderPositionFromStringValue(const QString& text);

    bool headerBarVisible = true;
    bool footerBarVisible = true;
    // View modes: 0 single document, 1 Plumenings, 2 corkboard, 3 outliner.
    qint64 groupViewMode = 2;
    // -1 while the editor has shown none.
    qint64 currentViewMode = -1;
    // Where a corkboard or outliner selection is shown: 0 nowhere, 1 the other split editor, 2 the copyholder.
    qint64 selectionAffectsMode = 0;
    bool lockedInPlace = false;
    std::optional<QStringList> currentBinderDocumentIdentifiers;
    std::optional<QStringList> selectedDocumentIdentifiers;
    // `NavigationHistoryArray` (entries with `BinderDocUUIDs` or `CollectionUUID`, optionally `ViewMode` and
    // `AggregateSelection`, a list of range texts) and `CurrentIndex`.
    QVariantMap navigationHistory;
    QList<platform::Range> selectedTextRanges;

    QStringList outlinerOrderedColumnIdentifiers;
    QStringList outlinerExpandedDocumentIdentifiers;
    bool outlinerShowsTitlesOnly = false;
    bool outlinerHidesIcons = false;
    bool outlinerShowsNumbers = false;
    bool outlinerShowsKeywordsAsColorChips = true;
    bool outlinerUsesFixedRowHeights = false;

    // -1 for not set.
    qint64 corkboardCardsAcross = -1;
    qint64 corkboardNumberOfKeywordChips = 5;
    bool corkboardSizesCardsToFit = true;
    double corkboardCardHeightRatioByFive = 3.333;
    // 0 wrap, 1 rows, 2 columns.
    qint64 corkboardMultipleSectionsArrangement = 0;
    bool corkboardLabelThreadsUseColumns = false;
    bool corkboardMultipleFolderSelectionArrangedByLabel = false;

    std::optional<QString> copyholderBinderDocumentIdentifier;
    QUrl copyholderExternalURL;
    bool copyholderPrefersHorizontalSplit = false;
    // Copyholder positions: 0 top, 1 bottom, 2 left, 3 right.
    qint64 copyholderVerticalPosition = 3;
    qint64 copyholderHorizontalPosition = 1;

    PLMTextEditorSettingsManager& textEditorSettingsManager() const { return *m_textEditorSettingsManager; }
    PLMTextEditorSettingsManager& copyholderTextEditorSettingsManager() const
    {
        return *m_copyholderTextEditorSettingsManager;
    }

private:
    // The older per-editor state named by the suffix, removed once used; invalid when absent.
    QVariant takeOlderState(const QString& suffix);

    QString m_autosaveName;
    PLMBinderProjectPort* m_mainDocument = nullptr;
    std::unique_ptr<PLMTextEditorSettingsManager> m_textEditorSettingsManager;
    std::unique_ptr<PLMTextEditorSettingsManager> m_copyholderTextEditorSettingsManager;
};
