#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/document/PLMAutosavePeriod.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMDocumentTextCommands.h"
#include "app/document/PLMFileDigest.h"
#include "app/document/PLMItemEdits.h"
#include "app/document/PLMItemPlaceholders.h"
#include "app/document/PLMItemTextStore.h"
#include "app/document/PLMLockFile.h"
#include "app/document/PLMMainDocumentNeighbours.h"
#include "app/document/PLMOpenPackage.h"
#include "app/document/PLMOutsideAliasReading.h"
#include "app/document/PLMProjectBackups.h"
#include "app/document/PLMProjectBookmarks.h"
#include "app/document/PLMProjectChangeTracker.h"
#include "app/document/PLMProjectCustomIcons.h"
#include "app/document/PLMProjectData.h"
#include "app/document/PLMProjectImportServices.h"
#include "app/document/PLMProjectItemIcons.h"
#include "app/document/PLMProjectItems.h"
#include "app/document/PLMProjectLegacyCopy.h"
#include "app/document/PLMProjectMainWindowState.h"
#include "app/document/PLMProjectMenuCommands.h"
#include "app/document/PLMProjectMenus.h"
#include "app/document/PLMProjectMetadataModels.h"
#include "app/document/PLMProjectObjects.h"
#include "app/document/PLMProjectOpening.h"
#include "app/document/PLMProjectPrinting.h"
#include "app/document/PLMProjectRecentDocuments.h"
#include "app/document/PLMProjectSaver.h"
#include "app/document/PLMProjectSearchIndex.h"
#include "app/document/PLMProjectSnapshots.h"
#include "app/document/PLMProjectTargets.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/document/PLMTextDisplayToggles.h"
#include "app/document/PLMWebOrPDFConversion.h"
#include "app/document/PLMWritingSession.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/metadata/PLMSectionTypesModel.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMDocumentTextDisplayOptions.h"
#include "app/ports/PLMKeywordLookup.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "app/ports/PLMProjectPort.h"
#include "app/ports/PLMProjectPreferenceNames.h"
#include "app/ports/PLMSearchIndexStrings.h"
#include "app/ports/PLMTextStorages.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "framework/styles/JXStylesManager.h"
#include "platform/appkit/Document.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class JXTextStorage;
class PLMIconManagerSheet;
class PLMStatisticsWindowsPort;
class PLMProjectScriptFormats;
class PLMProjectImportExport;
class PLMProjectTextMenus;
class PLMProjectStyles;
class PLMDocumentWindowCommands;
class PLMDocumentWindowMenusPort;
class PLMCompileDraftHelper;
class PLMCompileDraftSheetController;
class PLMDocumentPrinter;
class PLMProjectSettingsSheetController;
class PLMProjectSettingsSheetPort;
class PLMCustomMetaDataModel;
class PLMBinderTree;
class PLMDocumentBinderPasteboard;
class PLMDocumentExport;
class PLMFolderSyncPort;
class PLMCollection;
class PLMCompositionTextActions;
class PLMProgressPanel;
namespace platform {
struct DraggingInfo;
class PDFDocument;
} // namespace platform
class QWidget;
namespace platform {
class AttributedString;
class Image;
class Menu;
class MenuItem;
class Responder;
class TextStorage;
class TextView;
class UndoManager;
class WindowController;
} // namespace platform

// The project document: one open project, its package on disk, its data in memory (binder, lists,
// settings, UI state), the cache of loaded item texts, the lock file and checksums, and the changed state.
// It is fully usable without any window: tests open, edit and save projects headless. The parts of the
// project's metadata model (section types, labels and statuses, display options) are its own.
//
// Held by std::shared_ptr like every platform document. Main thread only.
class PLM_EXPORT PLMMainDocument : public PLMProjectPort, public JXStylesManagerDelegate {
    // The objects that own parts of the document's state and commands.

public:
    using Pointer = PLMBinderDocumentPointer;

    PLMMainDocument();

    // --- The project port's views: the metadata models the document owns, and itself as platform document --
    const PLMProjectPartOwners& partOwners() const override { return m_partOwners; }
    platform::Document& platformDocument() override { return *this; }
    const platform::Document& platformDocument() const override { return *this; }
    ~PLMMainDocument() override;

    // --- The metadata models' operations under the document's own names ------------------------------------
    // The models the document owns hold the state and say what each operation does; these forward to them.

    // Section types.
    static QVariantList defaultSectionTypesWithDefaultGroupType_defaultTextType(
        QString* groupIdentifier, QString* textIdentifier)
    {
        return PLMSectionTypesModel::defaultSectionTypesWithDefaultGroupType_defaultTextType(
            groupIdentifier, textIdentifier);
    }
    static QVariantList defaultSectionTypes() { return PLMSectionTypesModel::defaultSectionTypes(); }
    void setSectionTypes(const QVariantList& sectionTypes) { m_sectionTypesModel.setSectionTypes(sectionTypes); }
    const QVariantList& sectionTypes() const { return m_sectionTypesModel.sectionTypes(); }
    const QHash<QString, QVariantMap>& sectionTypeLookUp() const { return m_sectionTypesModel.sectionTypeLookUp(); }
    void setSectionTypeLookUp(const QHash<QString, QVariantMap>& lookUp)
    {
        m_sectionTypesModel.setSectionTypeLookUp(lookUp);
    }
    const QStringList& folderLevelTypes() const { return m_sectionTypesModel.folderLevelTypes(); }
    void setFolderLevelTypes(const QStringList& types) { m_sectionTypesModel.setFolderLevelTypes(types); }
    const QStringList& textContainerLevelTypes() const { return m_sectionTypesModel.textContainerLevelTypes(); }
    void setTextContainerLevelTypes(const QStringList& types) { m_sectionTypesModel.setTextContainerLevelTypes(types); }
    const QStringList& textLevelTypes() const { return m_sectionTypesModel.textLevelTypes(); }
    void setTextLevelTypes(const QStringList& types) { m_sectionTypesModel.setTextLevelTypes(types); }
    bool fixSectionTypesIfNecessary() { return m_sectionTypesModel.fixSectionTypesIfNecessary(); }
    QString sectionTypeIdentifierForBinderDocument(const PLMBinderDocument& item) const
    {
        return m_sectionTypesModel.sectionTypeIdentifierForBinderDocument(item);
    }
    QVariantMap sectionTypeInfoForBinderDocument(const PLMBinderDocument& item) const
    {
        return m_sectionTypesModel.sectionTypeInfoForBinderDocument(item);
    }
    QString sectionTypeNameForBinderDocument(const PLMBinderDocument& item) const
    {
        return m_sectionTypesModel.sectionTypeNameForBinderDocument(item);
    }
    QString sectionTypeNameForIdentifier(const QString& identifier) const
    {
        return m_sectionTypesModel.sectionTypeNameForIdentifier(identifier);
    }
    PLMBinderDocumentPointer ancestorDeterminingDefaultSectionTypeForBinderDocument(const PLMBinderDocument& item) const
    {
        return m_sectionTypesModel.ancestorDeterminingDefaultSectionTypeForBinderDocument(item);
    }
    qsizetype sectionTypePullDownIndexForIdentifier(const QString& identifier) const
    {
        return m_sectionTypesModel.sectionTypePullDownIndexForIdentifier(identifier);
    }
    QString sectionTypeForPullDownIndex(qsizetype index) const
    {
        return m_sectionTypesModel.sectionTypeForPullDownIndex(index);
    }
    QString subdocumentSectionTypeForPullDownIndex(qsizetype index) const
    {
        return m_sectionTypesModel.subdocumentSectionTypeForPullDownIndex(index);
    }
    void setSectionTypes_forBinderDocumentsWithUniqueIDs(const QStringList& types, const QStringList& uuids)
    {
        m_sectionTypesModel.setSectionTypes_forBinderDocumentsWithUniqueIDs(types, uuids);
    }
    void setDefaultSubdocumentSectionTypes_forBinderDocumentsWithUniqueIDs(
        const QStringList& types, const QStringList& uuids)
    {
        m_sectionTypesModel.setDefaultSubdocumentSectionTypes_forBinderDocumentsWithUniqueIDs(types, uuids);
    }
    void postSectionTypesDidChangeNotificationAtEndOfRunLoop()
    {
        m_sectionTypesModel.postSectionTypesDidChangeNotificationAtEndOfRunLoop();
    }
    void postSectionTypesDidChangeNotification() { m_sectionTypesModel.postSectionTypesDidChangeNotification(); }

    // Labels and statuses.
    QString labelTitle() const { return m_labelAndStatusModel.labelTitle(); }
    void setLabelTitle(const QString& title) { m_labelAndStatusModel.setLabelTitle(title); }
    QString statusTitle() const { return m_labelAndStatusModel.statusTitle(); }
    void setStatusTitle(const QString& title) { m_labelAndStatusModel.setStatusTitle(title); }
    const QVariantList& labelList() const { return m_labelAndStatusModel.labelList(); }
    const QVariantList& statusList() const { return m_labelAndStatusModel.statusList(); }
    void setLabelList(const QVariantList& labels) { m_labelAndStatusModel.setLabelList(labels); }
    void setStatusList(const QVariantList& statuses) { m_labelAndStatusModel.setStatusList(statuses); }
    void addLabelsToLabelList(const QVariantList& labels) { m_labelAndStatusModel.addLabelsToLabelList(labels); }
    void addStatusNamesToStatusList(const QStringList& names)
    {
        m_labelAndStatusModel.addStatusNamesToStatusList(names);
    }
    qint64 nextUsableLabelTag() const { return m_labelAndStatusModel.nextUsableLabelTag(); }
    qint64 nextUsableStatusTag() const { return m_labelAndStatusModel.nextUsableStatusTag(); }
    void setDefaultLabelTag(qint64 tag) { m_labelAndStatusModel.setDefaultLabelTag(tag); }
    void setDefaultStatusTag(qint64 tag) { m_labelAndStatusModel.setDefaultStatusTag(tag); }
    qsizetype labelIndexForTag(qint64 tag) const { return m_labelAndStatusModel.labelIndexForTag(tag); }
    static qsizetype labelIndexForTag_inLabelList(qint64 tag, const QVariantList& labels)
    {
        return PLMLabelAndStatusModel::labelIndexForTag_inLabelList(tag, labels);
    }
    qsizetype statusIndexForTag(qint64 tag) const { return m_labelAndStatusModel.statusIndexForTag(tag); }
    static qsizetype statusIndexForTag_inStatusList(qint64 tag, const QVariantList& statuses)
    {
        return PLMLabelAndStatusModel::statusIndexForTag_inStatusList(tag, statuses);
    }
    qint64 labelTagForIndex(qsizetype index) const { return m_labelAndStatusModel.labelTagForIndex(index); }
    qint64 statusTagForIndex(qsizetype index) const { return m_labelAndStatusModel.statusTagForIndex(index); }
    bool labelTagIsValid(qint64 tag) const { return m_labelAndStatusModel.labelTagIsValid(tag); }
    bool statusTagIsValid(qint64 tag) const { return m_labelAndStatusModel.statusTagIsValid(tag); }
    QString labelNameForTag(qint64 tag) const { return m_labelAndStatusModel.labelNameForTag(tag); }
    QString statusNameForTag(qint64 tag) const { return m_labelAndStatusModel.statusNameForTag(tag); }
    qint64 tagForLabelName(const QString& name) const { return m_labelAndStatusModel.tagForLabelName(name); }
    qint64 tagForStatusName(const QString& name) const { return m_labelAndStatusModel.tagForStatusName(name); }
    qint64 labelTagMatchingExternalProjectLabelTag_externalLabelList(qint64 tag, const QVariantList& labels) const
    {
        return m_labelAndStatusModel.labelTagMatchingExternalProjectLabelTag_externalLabelList(tag, labels);
    }
    qint64 statusTagMatchingExternalProjectStatusTag_externalStatusList(qint64 tag, const QVariantList& statuses) const
    {
        return m_labelAndStatusModel.statusTagMatchingExternalProjectStatusTag_externalStatusList(tag, statuses);
    }
    QVariantMap labelForTag(qint64 tag) const { return m_labelAndStatusModel.labelForTag(tag); }
    QColor labelColorForTag(qint64 tag) const { return m_labelAndStatusModel.labelColorForTag(tag); }
    QColor labelColorForBinderDocument(const PLMBinderDocument& item) const
    {
        return m_labelAndStatusModel.labelColorForBinderDocument(item);
    }
    QColor colorForLabelWithTitle_caseSensitive(const QString& title, bool caseSensitive) const
    {
        return m_labelAndStatusModel.colorForLabelWithTitle_caseSensitive(title, caseSensitive);
    }
    void setLabelColor_forTag(const QColor& color, qint64 tag)
    {
        m_labelAndStatusModel.setLabelColor_forTag(color, tag);
    }
    static platform::Image iconForLabel_imageSize_borderSize_stroke_view(
        const QVariantMap& label, QSizeF imageSize, QSizeF borderSize, bool stroke, const QWidget* view)
    {
        return PLMLabelAndStatusModel::iconForLabel_imageSize_borderSize_stroke_view(
            label, imageSize, borderSize, stroke, view);
    }
    static platform::Image iconForLabel(const QVariantMap& label)
    {
        return PLMLabelAndStatusModel::iconForLabel(label);
    }
    platform::Image iconForLabelAtIndex(qsizetype index) const
    {
        return m_labelAndStatusModel.iconForLabelAtIndex(index);
    }
    platform::Image iconForLabelAtIndex_inView(qsizetype index, const QWidget* view) const
    {
        return m_labelAndStatusModel.iconForLabelAtIndex_inView(index, view);
    }
    static platform::Image blankLabelImage() { return PLMLabelAndStatusModel::blankLabelImage(); }
    QColor tintedLabelColorForBinderDocument_backgroundColor_view_allowNil(
        const PLMBinderDocument* item, const QColor& backgroundColor, const QWidget* view, bool allowNil) const
    {
        return m_labelAndStatusModel.tintedLabelColorForBinderDocument_backgroundColor_view_allowNil(
            item, backgroundColor, view, allowNil);
    }
    QColor tintedLabelColorForBinderDocument_backgroundColorType_view(
        const PLMBinderDocument* item, PLMLabelAndStatusModel::BackgroundColorType type, const QWidget* view) const
    {
        return m_labelAndStatusModel.tintedLabelColorForBinderDocument_backgroundColorType_view(item, type, view);
    }
    QColor tintedLabelColorForBinderDocument_backgroundColorType(
        const PLMBinderDocument* item, PLMLabelAndStatusModel::BackgroundColorType type) const
    {
        return m_labelAndStatusModel.tintedLabelColorForBinderDocument_backgroundColorType(item, type);
    }
    void setLabels_forBinderDocumentsWithUniqueIDs(const QList<qint64>& tags, const QStringList& uuids)
    {
        m_labelAndStatusModel.setLabels_forBinderDocumentsWithUniqueIDs(tags, uuids);
    }
    void setStatusItems_forBinderDocumentsWithUniqueIDs(const QList<qint64>& tags, const QStringList& uuids)
    {
        m_labelAndStatusModel.setStatusItems_forBinderDocumentsWithUniqueIDs(tags, uuids);
    }
    void setCreatedDates_forBinderDocumentsWithUniqueIDs(const QList<QDateTime>& dates, const QStringList& uuids)
    {
        m_labelAndStatusModel.setCreatedDates_forBinderDocumentsWithUniqueIDs(dates, uuids);
    }
    void fixDuplicateLabels() { m_labelAndStatusModel.fixDuplicateLabels(); }
    void fixDuplicateStatusItems() { m_labelAndStatusModel.fixDuplicateStatusItems(); }
    void trimDeletedLabelsFromAllBinderDocuments() { m_labelAndStatusModel.trimDeletedLabelsFromAllBinderDocuments(); }
    void trimDeletedStatusItemsFromAllBinderDocuments()
    {
        m_labelAndStatusModel.trimDeletedStatusItemsFromAllBinderDocuments();
    }

    // Display options.
    bool isContinuousSpellCheckingEnabled() const { return m_projectDisplayOptions.isContinuousSpellCheckingEnabled(); }
    void toggleContinuousSpellCheckingForDocument()
    {
        m_projectDisplayOptions.toggleContinuousSpellCheckingForDocument();
    }
    bool isGrammarCheckingEnabled() const { return m_projectDisplayOptions.isGrammarCheckingEnabled(); }
    void toggleGrammarCheckingForDocument() { m_projectDisplayOptions.toggleGrammarCheckingForDocument(); }
    bool isAutomaticQuoteSubstitutionEnabled() const
    {
        return m_projectDisplayOptions.isAutomaticQuoteSubstitutionEnabled();
    }
    void toggleSmartQuotesForDocument() { m_projectDisplayOptions.toggleSmartQuotesForDocument(); }
    bool isAutomaticDashSubstitutionEnabled() const
    {
        return m_projectDisplayOptions.isAutomaticDashSubstitutionEnabled();
    }
    void toggleSmartDashesForDocument() { m_projectDisplayOptions.toggleSmartDashesForDocument(); }
    bool usesVerticalTextLayout() const { return m_projectDisplayOptions.usesVerticalTextLayout(); }
    void setUsesVerticalTextLayout(bool v) { m_projectDisplayOptions.setUsesVerticalTextLayout(v); }
    void toggleUsesVerticalTextLayout() { m_projectDisplayOptions.toggleUsesVerticalTextLayout(); }
    void setShowsBinderSubdocumentsCount(bool v) { m_projectDisplayOptions.setShowsBinderSubdocumentsCount(v); }
    void toggleShowsBinderSubdocumentsCount() { m_projectDisplayOptions.toggleShowsBinderSubdocumentsCount(); }
    bool showsInspectorFootnoteNumbering() const { return m_projectDisplayOptions.showsInspectorFootnoteNumbering(); }
    void setShowsInspectorFootnoteNumbering(bool v) { m_projectDisplayOptions.setShowsInspectorFootnoteNumbering(v); }
    void toggleShowsInspectorFootnoteNumbering() { m_projectDisplayOptions.toggleShowsInspectorFootnoteNumbering(); }
    bool showsPromptBeforeUpdatingInspectorFootnoteNumbering() const
    {
        return m_projectDisplayOptions.showsPromptBeforeUpdatingInspectorFootnoteNumbering();
    }
    void setShowsPromptBeforeUpdatingInspectorFootnoteNumbering(bool v)
    {
        m_projectDisplayOptions.setShowsPromptBeforeUpdatingInspectorFootnoteNumbering(v);
    }
    void toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering()
    {
        m_projectDisplayOptions.toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering();
    }
    void setShowLabelsInIcons(bool v) { m_projectDisplayOptions.setShowLabelsInIcons(v); }
    void toggleShowLabelsInIcons() { m_projectDisplayOptions.toggleShowLabelsInIcons(); }
    bool showLabelsInBinder() const { return m_projectDisplayOptions.showLabelsInBinder(); }
    void toggleShowLabelsInBinder() { m_projectDisplayOptions.toggleShowLabelsInBinder(); }
    bool usesFullWidthBinderLabels() const { return m_projectDisplayOptions.usesFullWidthBinderLabels(); }
    void toggleFullWidthBinderLabels() { m_projectDisplayOptions.toggleFullWidthBinderLabels(); }
    bool showLabelColorsInPlumenings() const { return m_projectDisplayOptions.showLabelColorsInPlumenings(); }
    void setShowLabelColorsInPlumenings(bool v) { m_projectDisplayOptions.setShowLabelColorsInPlumenings(v); }
    void toggleShowLabelColorsInPlumenings() { m_projectDisplayOptions.toggleShowLabelColorsInPlumenings(); }
    bool tintOutlinerRowsWithLabelColor() const { return m_projectDisplayOptions.tintOutlinerRowsWithLabelColor(); }
    void toggleTintOutlinerRowsWithLabelColor() { m_projectDisplayOptions.toggleTintOutlinerRowsWithLabelColor(); }
    bool tintIndexCardsWithLabelColor() const { return m_projectDisplayOptions.tintIndexCardsWithLabelColor(); }
    void toggleTintIndexCardsWithLabelColor() { m_projectDisplayOptions.toggleTintIndexCardsWithLabelColor(); }
    bool showLabelsInCorkboards() const { return m_projectDisplayOptions.showLabelsInCorkboards(); }
    void toggleShowLabelsInCorkboards() { m_projectDisplayOptions.toggleShowLabelsInCorkboards(); }
    bool showStatusStampsInCorkboards() const { return m_projectDisplayOptions.showStatusStampsInCorkboards(); }
    void toggleShowStatusStampsInCorkboards() { m_projectDisplayOptions.toggleShowStatusStampsInCorkboards(); }
    bool showKeywordColorsInCorkboards() const { return m_projectDisplayOptions.showKeywordColorsInCorkboards(); }
    void toggleShowKeywordColorsInCorkboards() { m_projectDisplayOptions.toggleShowKeywordColorsInCorkboards(); }
    bool showCardNumbersInCorkboards() const { return m_projectDisplayOptions.showCardNumbersInCorkboards(); }
    void setShowCardNumbersInCorkboards(bool v) { m_projectDisplayOptions.setShowCardNumbersInCorkboards(v); }
    void toggleShowCardNumbersInCorkboards() { m_projectDisplayOptions.toggleShowCardNumbersInCorkboards(); }
    bool corkboardCardNumbersRestartAtSections() const
    {
        return m_projectDisplayOptions.corkboardCardNumbersRestartAtSections();
    }
    void toggleCorkboardCardNumbersRestartAtSections()
    {
        m_projectDisplayOptions.toggleCorkboardCardNumbersRestartAtSections();
    }
    bool corkboardSnapsToGrid() const { return m_projectDisplayOptions.corkboardSnapsToGrid(); }
    void setCorkboardSnapsToGrid(bool v) { m_projectDisplayOptions.setCorkboardSnapsToGrid(v); }
    void toggleCorkboardSnapsToGrid() { m_projectDisplayOptions.toggleCorkboardSnapsToGrid(); }
    bool corkboardDrawsBlankCardsAsGhosts() const { return m_projectDisplayOptions.corkboardDrawsBlankCardsAsGhosts(); }
    void toggleCorkboardDrawsBlankCardsAsGhosts() { m_projectDisplayOptions.toggleCorkboardDrawsBlankCardsAsGhosts(); }
    double hyphenationFactor() const { return m_projectDisplayOptions.hyphenationFactor(); }
    void setHyphenationFactor(double factor) { m_projectDisplayOptions.setHyphenationFactor(factor); }
    QVariantMap metaDataAppearanceOptions() const { return m_projectDisplayOptions.metaDataAppearanceOptions(); }
    void loadMetaDataAppearanceOptions(const QVariantMap& options)
    {
        m_projectDisplayOptions.loadMetaDataAppearanceOptions(options);
    }

    // --- Identity and dates ------------------------------------------------------------------------------

    // Names this document object while it exists.
    QString uniqueIdentifier() const { return m_projectData.uniqueIdentifier(); }
    QString projectIdentifier() const { return m_project.projectIdentifier; }
    QDateTime modifiedDate() const { return m_project.modifiedDate; }
    QString modifiedUUID() const { return m_project.modifiedUUID; }

    // --- The project's data --------------------------------------------------------------------------------

    // The binder tree of the project. The document owns it, also headless (empty until the opened binder was
    // handed to it); the project window uses it.
    PLMBinderTree* binderController() const override { return m_items.binderController(); }
    JXStylesManager& stylesManager() { return *m_stylesManager; }
    // The project's compile engine, made on first use; it checks identifiers read from the compile settings
    // against this project.
    PLMCompileDraftHelper& compileDraftHelper();
    // Opens the compile window as a sheet of the project window: made on the first request and kept, it reads
    // the project's compile settings again at every opening.
    void orderFrontCompileDraftSheet();
    // "orderFrontSnapshotsSheet": the project's Snapshots Manager, made once by the installed maker.
    void orderFrontSnapshotsManager();
    const std::shared_ptr<platform::WindowController>& snapshotsManager() const { return m_snapshotsManager; }
    // --- Page setup, printing and the Quick Look files (each made on first use and kept)
    QString pageLayoutAttributesFilePath() const;
    // The printing options read afresh from the project's file, with every default filled in.
    QVariantMap pageLayoutAttributes() const;
    // The page layout options, the printer and the Quick Look files' writer.
    PLMProjectPrinting& projectPrinting() { return m_printing; }
    void saveQuickLookThumbnailAndPreviewToProjectURL(const QUrl& projectURL);
    // Null until the compile window was first opened.
    const std::shared_ptr<PLMCompileDraftSheetController>& compileDraftSheetController() const;
    // Opens the project settings sheet on the project window: made on the first request and kept, filled from
    // the project at every opening. A negative tab keeps the pane shown last.
    void orderFrontProjectSettingsSheetWithSelectedTab(qint64 tab);
    void orderFrontProjectSettingsSheetForCustomMetaDataWithKey(const QString& identifier);
    void orderFrontProjectSettingsSheet() { orderFrontProjectSettingsSheetWithSelectedTab(-1); }
    // Null until first opened (or without a sheet maker); callers that know the sheet's class name it.
    template <class Sheet = PLMProjectSettingsSheetController>
    std::shared_ptr<Sheet> projectSettingsSheetController() const
    {
        return std::dynamic_pointer_cast<Sheet>(m_projectSettingsSheetController);
    }
    PLMCrossPlatformUIStatesPort* uiStatesCrossPlatformManager() override { return m_uiStates.get(); }
    // The favourite lists of "Settings/favorites.xml": under each command's key, the lists "Popular" and
    // "Recent" of entries naming an item by "BinderUUID".
    QVariantMap& favoritesLists() { return m_menus.favoritesLists(); }
    // Takes the items out of every favourites list (nothing is written here).
    void removeBinderDocumentsFromFavorites(const PLMBinderDocumentList& items);
    void removeBinderDocumentsWithUniqueIDsFromFavorites(const QSet<QString>& uuids);
    void saveFavoritesListsToProjectURL(const QUrl& projectURL);
    // --- The previous project format ("1.5"), for the export to the older program
    // New integer identifiers for the whole binder (draft 0, research 1, trash 2, the rest from 3).
    PLMBinderIDAndTitleMap mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles() const;
    // The identifiers the items already carry (those below 3 are left out, the roots get 0 to 2).
    static PLMBinderIDAndTitleMap mapOfUniqueIDsAgainstExistingLegacyIDsAndTitlesForBinderContents(
        const PLMBinderDocumentList& items);
    // The project's title and author names, the older UI state keys, the compile options and the expanded
    // keywords: PLMProjectLegacyCopy.
    platform::XMLElement legacyProjectPropertiesXMLElement();
    platform::XMLElement legacyUserProjectDataElementPreservingModernSettings();
    static std::optional<QList<qint64>> legacyFavoriteDocumentIDsFromPlumenerProjectXMLElement(
        const platform::XMLElement& root);
    // The project index in the previous format; without a map, one is generated.
    std::optional<QByteArray> legacyPlumenerProjectXMLDataWithBinderIDAndTitleMap(
        const std::optional<PLMBinderIDAndTitleMap>& map, platform::Error* error = nullptr);

    // --- What imports of files and other projects ask of the project (defined beside the window)
    // The revision colours that Final Draft files are written and read with, and the auto-complete list's
    // additions; the import services answer both.
    std::optional<QList<QColor>> FDXRevisionColors() const;
    void addWordToAutoCompleteList_scope(const QString& word, qint64 scope);
    double autosavePeriod() const { return m_autosavePeriod.autosavePeriod(); }
    // The preferences the document follows while it is open (the autosave period follows its own in
    // m_autosavePeriod).
    static QStringList preferencesToObserve();

    // Flat lists of the binder's items (see the binder controller's contents).
    PLMBinderDocumentList allBinderDocuments() const { return m_items.allBinderDocuments(); }
    PLMBinderDocumentList allBinderDocumentsExcludingDraftAndTrashedItems() const
    {
        return m_items.allBinderDocumentsExcludingDraftAndTrashedItems();
    }
    PLMBinderDocumentList allBinderDocumentsExcludingTrashedItems() const
    {
        return m_items.allBinderDocumentsExcludingTrashedItems();
    }
    PLMBinderDocumentList allTextBinderDocuments() const { return m_items.allTextBinderDocuments(); }
    PLMBinderDocumentList allTextBinderDocumentsExcludingTrashedItems() const
    {
        return m_items.allTextBinderDocumentsExcludingTrashedItems();
    }
    Pointer binderDocumentForUniqueID(const QString& uuid) const { return m_items.binderDocumentForUniqueID(uuid); }

    // Search strings by item UUID.
    // The project's strings file is read on another thread while the project opens; the table takes its
    // contents at the first use of any of these (or when the open has settled), whichever comes first.
    const PLMSearchIndexStringsTable& searchIndexStrings() const { return m_searchIndex.searchIndexStrings(); }
    QString searchIndexTitleForUniqueID(const QString& uuid) const override;
    QStringList uniqueIDsOfItemsOfAnUnsavedSyncRun() const override;
    void setSearchIndexStrings(const PLMSearchIndexStringsTable& strings)
    {
        m_searchIndex.setSearchIndexStrings(strings);
    }

    // Text-like items, PDF and web archive items: their content is searchable.
    bool binderDocumentIsSearchableType(const Pointer& item) const;
    // Stores fresh strings for an item (null strings as empty) and marks the project changed.
    void setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(
        const Pointer& item, const QString& text, const QString& synopsis, const QString& notes,
        const QString& comments)
    {
        m_searchIndex.setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(
            item, text, synopsis, notes, comments);
    }
    // The item's strings with a new title (not a change of the project).
    void updateSearchIndexStringsWithNewTitle_forBinderDocument(const QString& title, const Pointer& item)
    {
        m_searchIndex.updateSearchIndexStringsWithNewTitle_forBinderDocument(title, item);
    }
    // The item's strings read again from its files where needed (the held strings are not changed). A text
    // file is read when no strings are held or its digest differs from the checksum table's (each file read
    // loses its entry in the table); PDF files only when forced or never indexed.
    PLMSearchIndexStrings
    updatedSearchIndexStringsForBinderDocument_checksumInfo_forceRebuildAllMediaFiles_updateTextField(
        const Pointer& item, QHash<QString, QString>* checksumInfo, bool forceRebuildAllMediaFiles,
        bool updateTextField);
    PLMSearchIndexStrings updatedSearchIndexStringsForBinderDocument_checksumInfo(
        const Pointer& item, QHash<QString, QString>* checksumInfo);
    void rebuildSearchIndexStringsOfBinderDocument_force(const Pointer& item, bool force)
    {
        m_searchIndex.rebuildSearchIndexStringsOfBinderDocument_force(item, force);
    }
    void rebuildSearchIndexStringsOfBinderDocument(const Pointer& item)
    {
        m_searchIndex.rebuildSearchIndexStringsOfBinderDocument(item);
    }
    // Rebuilds the items' strings (all items: nothing) with the progress panel unless suppressed, then
    // writes the search strings file. A rebuild of all replaces the held strings; of a list, merges.
    void rebuildSearchIndexStringsOfBinderDocuments_forceRebuildAllMediaFiles_suppressProgressPanel(
        const std::optional<PLMBinderDocumentList>& items, bool forceRebuildAllMediaFiles, bool suppressProgressPanel);
    void rebuildSearchIndexStringsOfBinderDocuments(const PLMBinderDocumentList& items) override;
    void rebuildSearchIndexStringsOfBinderDocuments_forceRebuildAllMediaFiles(
        const PLMBinderDocumentList& items, bool force);
    void rebuildAllSearchIndexStrings();
    void rebuildAllSearchIndexStringsAndForceRebuildAllMediaFileStrings();
    void rebuildSearchIndexStringsForBinderDocumentsWithUUIDs(const QStringList& uuids)
    {
        m_searchIndex.rebuildSearchIndexStringsForBinderDocumentsWithUUIDs(uuids);
    }

    // --- Window ------------------------------------------------------------------------------------------

    // Hands the opened binder to the binder controller (or makes a new binder for a new project), then
    // makes the project window when a maker is installed. Headless, everything but the window happens.
    void makeWindowControllers() override;
    // The main window, its menus and commands (PLMProjectMainWindowState).
    std::shared_ptr<platform::WindowController> mainWindowController() const
    {
        return m_mainWindow.mainWindowController();
    }
    // The main window's controller leaves on the next turn of the event loop (it may be closing its window
    // now); the project then announces that it closes. Other controllers leave at once.
    void removeWindowController(platform::WindowController* controller) override;
    // The checks that wait until the project window first became the main window: the backup on opening.
    void runChecksAfterWindowDidBecomeMain();
    bool hasFinishedLoading() const { return m_opening.hasFinishedLoading(); }
    bool isLoadingInterface() const { return m_opening.isLoadingInterface(); }
    bool isClosing() const { return m_mainWindow.isClosing(); }

    // --- Package layout and paths --------------------------------------------------------------------------

    // The package path: the file URL's path; null for a project without a package.
    QString projectPath() const override;
    QString binderFilePath() const;
    QString searchIndexStringsFilePath() const;
    static QString dataFolderPathForProjectPath(const QString& projectPath);
    QString dataFolderPath() const override;
    QString dataFolderPathCreatingIfNecessary(bool create);
    bool createFilesAndDataFoldersIfNecessary();
    QString settingsFolderPath() const override;
    // Made when missing (a failure is logged, the path answered anyway).
    QString userSettingsFolderPath() const override;
    QString documentContainerPathForBinderDocument(const Pointer& item) const override;
    QString draftFolderName() const override;
    QString researchFolderName() const override;
    QString trashFolderName() const override;

    // The content file: "content.rtf" for text items, "content.<extension>" for others (null without an
    // extension). Resolving follows an aliased media file (a symbolic link here) and looks for it when it
    // moved, remembering where it was found.
    QString filePathForBinderDocument(const Pointer& item) const override;
    QString filePathForBinderDocument_resolvingAliases(const Pointer& item, bool resolveAliases) const override;
    QString filePathForBinderDocument_resolvingAliases(
        const PLMBinderDocument& item, bool resolveAliases) const override;
    // The item's snapshot folder ("Snapshots/<UUID>.snapshots").
    QString pathOfSnapshotsArchiveForBinderDocument(const PLMBinderDocument& item) const override;
    // The type of the content file (a MIME type name); null when it cannot be told.
    QString typeIdentifierForBinderDocument_resolvingAliases(const Pointer& item, bool resolveAliases) const
    {
        return m_items.typeIdentifierForBinderDocument_resolvingAliases(item, resolveAliases);
    }
    QString notesFilePathForBinderDocument(const Pointer& item) const;
    QString synopsisFilePathForBinderDocument(const Pointer& item) const override;
    QString stylesFilePathForBinderDocument(const Pointer& item) const;
    QString notesStylesFilePathForBinderDocument(const Pointer& item) const;
    QString commentsFilePathForBinderDocument(const Pointer& item) const override;
    QUrl commentsURLForBinderDocument(const Pointer& item) const;
    static QString commentsFilePathForMainTextFilePath(const QString& path);

    // Per-project UI state ("Settings/ui.plist"). Keys that are empty or begin with "." are refused.
    QVariant UIStateForKey(const QString& key) const override;
    void setUIElementState_forKey(const QVariant& value, const QString& key) override;
    const QVariantMap& platformSpecificUIStates() const { return m_UISettings; }
    bool saveUISettingsFileToProjectURL(const QUrl& projectURL);
    void forceUISettingsSave() { m_saver.forceUISettingsSave(); }
    void setClearUISettingsOnClose(bool clear) { m_saver.setClearUISettingsOnClose(clear); }
    void removeAllUISettings();

    // --- Lock file and checksum table ----------------------------------------------------------------------

    // The value of "platform" in the lock files this program writes.
    static const QString lockFilePlatform;
    static QString UUIDForCurrentUser();
    static QString lockFileStringForProjectURL(const QUrl& projectURL);
    // The document holds the lock of the package it has open: the lock file keeps an exclusive file lock
    // of this process while the project is open, so that a running copy's lock is told from one left behind.
    // Writing it for another package moves the held lock there.
    void generateLockFileInProjectAtURL(const QUrl& projectURL);
    // Deletes the package's lock file only when it is the one this document made and holds.
    void destroyLockFileInProjectAtURL(const QUrl& projectURL);
    // The package's lock, its checksum table and its confinement.
    PLMOpenPackage& openPackage() { return m_openPackage; }
    // Compares the package's lock file with the lock this program would write for that package; a lock that
    // a running copy of this user on this machine holds is OpenInARunningCopy.
    static PLMLockFileResult lockFileResultForProjectAtURL_conflictingUserInfo(
        const QUrl& projectURL, QVariantMap* conflictingUserInfo);
    // Takes the package's lock, with the dialogue about a lock that is already there: true when opening goes
    // on (with newProjectURL when the user chose to work on a copy); false when the project is open in a
    // running copy of this user or the user cancelled (with the error, or none when the user cancelled the
    // copy's save panel).
    bool handleLockFileResultForProjectAtURL_newProjectURL_error(
        const QUrl& projectURL, QUrl* newProjectURL, platform::Error* error);
    void generateDocumentChecksums();
    void clearDocumentChecksumsForBinderDocument(const Pointer& item);

    // --- Opening -------------------------------------------------------------------------------------------

    bool readFromURL(const QUrl& url, const QString& type, platform::Error* error) override;
    static bool folderContainsPlumenerProjectFilesForPlumxFileAtURL_error(const QUrl& url, platform::Error* error);
    void updateLoadingProgressWithIncrement(double amount);
    // The reading of the package and the loading panel shown while a large project opens.
    PLMProjectOpening& projectOpening() { return m_opening; }
    // The project's own menu commands (tests give their validation snapshot through it).
    PLMProjectMenuCommands& menuCommands() { return m_menuCommands; }
    // The full-screen composition's text actions while it is made (the window's menus and commands ask it).
    PLMCompositionTextActions* compositionTextActions() const { return m_compositionTextActions.get(); }

    // --- Change tracking -----------------------------------------------------------------------------------

    // An item's whole writing-target set as one undoable step ("Change Document Target"); a count of 0
    // removes the target. Nothing when every value is the item's already.
    void
    setTargetCountForBinderDocumentWithUniqueID_newTargetCount_newTargetType_overrunAllowance_showOverrun_showAllowance_minimum_showUserNotifications(
        const QString& uuid, quint64 count, qint64 type, quint64 allowance, bool showOverrun, bool showAllowance,
        quint64 minimum, bool notify)
    {
        m_projectTargets
            .setTargetCountForBinderDocumentWithUniqueID_newTargetCount_newTargetType_overrunAllowance_showOverrun_showAllowance_minimum_showUserNotifications(
                uuid, count, type, allowance, showOverrun, showAllowance, minimum, notify);
    }
    bool hasChanges() const { return m_changeTracker.hasChanges(); }
    void setHasChanges(bool hasChanges) override { m_changeTracker.setHasChanges(hasChanges); }
    void setHasChanges_updateModificationState(bool hasChanges, bool updateModificationState)
    {
        m_changeTracker.setHasChanges_updateModificationState(hasChanges, updateModificationState);
    }
    // A mark that repeats the one an item's own text gave for the same edit adds nothing.
    void markBinderDocumentHasChanges_changes_forceSendChangeNotification(
        const Pointer& item, quint64 changes, bool forceSendChangeNotification)
    {
        m_changeTracker.markBinderDocumentHasChanges_changes_forceSendChangeNotification(
            item, changes, forceSendChangeNotification);
    }
    void postAllDelayedOutstandingSynopsisChanges() { m_changeTracker.postAllDelayedOutstandingSynopsisChanges(); }
    bool binderDocumentIsUnsaved(const Pointer& item) const { return m_saver.binderDocumentIsUnsaved(item); }
    bool needsBackupOnClose() const { return m_changeTracker.needsBackupOnClose(); }
    void setNeedsBackupOnClose(bool needs) { m_changeTracker.setNeedsBackupOnClose(needs); }
    // The unsaved items, the final save's bookkeeping and the automatic save's state.
    PLMProjectChangeTracker& changeTracker() { return m_changeTracker; }
    // Re-arms the automatic save: autosavePeriod seconds after now when the project has changes and a window.
    void rescheduleAutosaveIfNeeded() { m_changeTracker.rescheduleAutosaveIfNeeded(); }

    // --- Saving (the parts the cache and the change tracking call) -----------------------------------------

    // The Save command (sender null: an automatic save); answers whether the project was saved.
    // A sender marks a save the user asked for: it also takes snapshots and writes the UI state; with the
    // Option key held it first rebuilds every search string from the files.
    bool saveDocument(QObject* sender) { return m_saver.saveDocument(sender); }
    void saveDocument() override { saveDocument(nullptr); }
    // The Save command of the menus and keys is a save the user asked for.
    void performAction(const QString& action, QObject* sender) override;
    // Saves at once when the project has changes; answers whether nothing was left unsaved.
    bool saveProjectIfNecessary() { return m_saver.saveProjectIfNecessary(); }
    // Writes the changed parts in place (the platform's safe-write step is bypassed for packages).
    bool writeSafelyToURL(
        const QUrl& url, const QString& type, platform::SaveOperation operation, platform::Error* error) override;
    bool saveChangedProjectFilesToURL_includingQuickLookInformation_takeSnapshots(
        const QUrl& projectURL, bool includeQuickLook, bool takeSnapshots);
    bool saveContentsOfBinderDocumentWithUniqueID_toProjectURL(const QString& uuid, const QUrl& projectURL);
    void createDocumentContainerForUUIDIfNecessary(const QString& uuid) override;
    // Writes the held synopsis of an item that has no "synopsis.txt" yet (import, new items).
    void saveSynopsisAsTextFileIfNecessaryForBinderDocument(const Pointer& item)
    {
        m_saver.saveSynopsisAsTextFileIfNecessaryForBinderDocument(item);
    }
    // After a save that failed in place: the open texts are written to a "Recovered" folder on the
    // Desktop, the error is shown and the project closes without writing anything more.
    void recoverFilesForLostPackageAndCloseWithError(const platform::Error& error);
    // Keeps the index named after the package when the package is renamed, and the package confined.
    void setFileURL(const QUrl& url) override;
    // The platform keeps no backup file of a package, nor a package in memory.
    QUrl backupFileURL() const { return {}; }
    bool isEntireFileLoaded() const { return false; }
    // Edited PDF items waiting to be written as their "content.pdf".
    QHash<QString, std::shared_ptr<platform::PDFDocument>>& unsavedPDFDocuments()
    {
        return m_saver.unsavedPDFDocuments();
    }
    // A synopsis typed but not yet in the item's synopsis text: the save of that item takes it.
    using EditedSynopsis = PLMProjectSaver::EditedSynopsis;
    // The index writers, the synopsis being typed and when the writing history is written next.
    PLMProjectSaver& saver() { return m_saver; }

    // --- Writing session and history ------------------------------------------------------------------------

    // Kept by m_writingSession, which answers the writing session part (PLMProjectWritingSessionPort::of());
    // the time it goes by: PLMProjectItemsPort::setClock.
    using Clock = PLMProjectItemsPort::Clock;
    PLMWritingSession& writingSession() { return m_writingSession; }
    qint64 sessionWordCount() const { return m_writingSession.sessionWordCount(); }
    qint64 sessionCharacterCount() const { return m_writingSession.sessionCharacterCount(); }
    // While set, text changes do not count (splitting and merging items move text).
    void setIgnoresChangesToSessionStatistics(bool ignores)
    {
        m_writingSession.setIgnoresChangesToSessionStatistics(ignores);
    }
    QDateTime sessionStartDate() const { return m_project.targets.sessionStartDate; }
    // Today's words and characters written in the draft (its items included in compile) and elsewhere.
    PLMDailyStatistics dailyStatistics() const { return m_project.dailyStatistics; }
    const QVariantList& writingHistory() const { return m_writingSession.writingHistory(); }
    // A change of an item's text (JXTextStorageStatisticsDidChangeNotification) counts for the session and
    // today; the history takes it a second after typing pauses.
    void sessionWordOrCharacterCountDidChange(const platform::Notification& notification)
    {
        m_writingSession.sessionWordOrCharacterCountDidChange(notification);
    }
    // Folds today's record into the history (a delayed fold waiting is cancelled); on a new day the day that
    // ended gets the draft's totals and today begins. Forced, today's record gets them too.
    void updateWritingHistory() { m_writingSession.updateWritingHistory(); }
    void updateWritingHistoryForcingTotalDraftCountUpdates(bool force)
    {
        m_writingSession.updateWritingHistoryForcingTotalDraftCountUpdates(force);
    }
    // Another edition's history: counts of the same day add up, today's also into today's record.
    void mergeWritingHistoryWithWritingHistory(const QVariantList& history)
    {
        m_writingSession.mergeWritingHistoryWithWritingHistory(history);
    }
    void updateSessionStartDate() { m_projectTargets.updateSessionStartDate(); }
    void resetSessionCounts() { m_projectTargets.resetSessionCounts(); }
    // Starts a new day when the last writing day is over, and keeps a timer for the next local midnight.
    void resetEndOfDayTimerIfNecessary() { m_writingSession.resetEndOfDayTimerIfNecessary(); }
    void applicationDidResignActive() { m_writingSession.applicationDidResignActive(); }
    void applicationDidBecomeActive() { m_writingSession.applicationDidBecomeActive(); }

    // --- Project targets ------------------------------------------------------------------------------------

    // Kept by m_projectTargets, which answers the project's targets parts (PLMProjectTargetsPort and
    // PLMProjectTargetValuesPort::of()).
    qint64 draftTarget() const { return m_project.targets.draftTarget; }
    qint64 draftTargetType() const { return m_project.targets.draftTargetType; }
    qint64 sessionTarget() const { return m_project.targets.sessionTarget; }
    qint64 sessionTargetType() const { return m_project.targets.sessionTargetType; }
    bool hasDraftTargetDeadline() const { return m_project.targets.hasDraftTargetDeadline; }
    QDateTime draftTargetDeadlineDate() const { return m_project.targets.draftTargetDeadlineDate; }
    bool draftTargetShowsOverrun() const { return m_project.targets.draftTargetShowsOverrun; }
    qint64 draftTargetOverrunAllowance() const { return m_project.targets.draftTargetOverrunAllowance; }
    bool isNaNoWriMoProject() const { return m_project.targets.naNoWriMoProject; }
    void setNaNoWriMoProject(bool project) { m_project.targets.naNoWriMoProject = project; }
    // Marks the project for the writing challenge when its draft target is 50,000 words due on 30 November.
    void updateNaNoWriMoProjectStatus() { m_projectTargets.updateNaNoWriMoProjectStatus(); }
    // The targets panel: the command toggles it (disabled while the program has no panel).
    void orderFrontProjectTargetsPanel();
    bool projectTargetsPanelIsVisible() const { return m_projectTargets.projectTargetsPanelIsVisible(); }

    // --- Undoable item edits and display toggles ----------------------------------------------------------

    // Each compares with the item's value, registers its inverse on the project's undo manager (named unless
    // undoing), applies the change, marks the project changed and posts its notification; nothing for a
    // UUID without an item.
    // "Edit Title": also the item's search strings and modification date; PLMBinderDocumentTitleDidChange.
    void setTitleOfBinderDocumentWithUniqueID_newTitle(const QString& uuid, const QString& title)
    {
        m_itemEdits.setTitleOfBinderDocumentWithUniqueID_newTitle(uuid, title);
    }
    // "Edit Synopsis" (a null synopsis is an empty one); reported as a synopsis change, and with
    // PLMIconStateOfTextDocumentsDidChangeNotification when it became empty or non-empty.
    void setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(const QString& uuid, const QString& synopsis)
    {
        m_itemEdits.setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(uuid, synopsis);
    }
    // "Change <field title>" ("Change Metadata" for an untitled field): the value at a UUID's position in
    // the list goes to its item (the first value to all when there are fewer values), a missing item only
    // loses its own value; an invalid value removes the item's. Roots are skipped.
    void setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
        const QVariantList& values, const QStringList& uuids, const QString& identifier)
    {
        m_itemEdits.setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(values, uuids, identifier);
    }
    // One item's values from another project keyed by this project's fields (options the item chose and
    // the field lacks are added when asked, which changes the project's field list).
    QVariantMap
    documentCustomMetaDataMatchingCurrentProjectSettingsFromDocumentMetaData_oldProjectCustomMetaDataList_addMissingListItemsIfNecessary(
        const QVariantMap& values, const QVariantList& otherFields, bool addMissingListItems);
    // "Change Compile Setting(s)", paired the same way; roots are skipped.
    void setIncludeInExport_forBinderDocumentsWithUniqueIDs(const QList<bool>& flags, const QStringList& uuids)
    {
        m_itemEdits.setIncludeInExport_forBinderDocumentsWithUniqueIDs(flags, uuids);
    }
    // A synopsis being typed in a card or outliner cell: kept for the item's save until committed.
    void cacheEditsToSynopsis_ofBinderDocument(const QString& text, const Pointer& item)
    {
        m_saver.cacheEditsToSynopsis_ofBinderDocument(text, item);
    }
    // Posts PLMIconStateOfTextDocumentsDidChangeNotification when a text became empty or non-empty.
    void updateIconsAfterTextChangeWithNewLength_oldLength(qsizetype newLength, qsizetype oldLength)
    {
        m_itemEdits.updateIconsAfterTextChangeWithNewLength_oldLength(newLength, oldLength);
    }

    // Project-wide display options; the setters keep them in the project's UI state and post
    // PLMDocumentTextDisplayOptionsDidChangeNotification.
    // (Kept, with their setters and commands, by PLMTextDisplayToggles, which answers the display part.)
    bool editPlumeningsShowsTitles() const { return m_textDisplayToggles.editPlumeningsShowsTitles(); }
    bool onlyShowsPlumeningsTitlesGroups() const { return m_textDisplayToggles.onlyShowsPlumeningsTitlesGroups(); }
    // Whether joined texts show the item's title.
    bool plumeningsShouldShowTitleForBinderDocument(const Pointer& item) const
    {
        return m_textDisplayToggles.plumeningsShouldShowTitleForBinderDocument(item);
    }
    bool showsInvisibles() const { return m_textDisplayToggles.showsInvisibles(); }
    // The project's commands on selected text (merging items).
    PLMDocumentTextCommands& textCommands() { return m_textCommands; }
    bool hidesMarkup() const { return m_textDisplayToggles.hidesMarkup(); }
    static QString annotationColorAutosaveName() { return PLMTextDisplayToggles::annotationColorAutosaveName(); }
    static QString hideMarkupAutosaveName() { return PLMTextDisplayToggles::hideMarkupAutosaveName(); }
    QColor currentAnnotationColor() const { return m_textDisplayToggles.currentAnnotationColor(); }
    void setCurrentAnnotationColor(const QColor& color) { m_textDisplayToggles.setCurrentAnnotationColor(color); }

    // Opens the items an item link's query names ("id", "doc", "view", "id1", "doc1", "id2"...) in the
    // project window; nothing without a window.
    void openBinderDocumentsFromURLQueryPairs(const QVariantMap& query);
    // The sheet that links a text view's selected text to an existing item or to a new one of that title
    // (its presenter and the project's sheets: PLMProjectObjects).
    void orderFrontNewPlumenerLinkSheetWithTextView_forBinderDocument(platform::TextView& textView, const Pointer& item)
    {
        m_itemEdits.orderFrontNewPlumenerLinkSheetWithTextView_forBinderDocument(textView, item);
    }
    void orderFrontEditPlumenerLinkSheetWithTextView_forBinderDocument_existingLink(
        platform::TextView& textView, const Pointer& item, const Pointer& linkedItem)
    {
        m_itemEdits.orderFrontEditPlumenerLinkSheetWithTextView_forBinderDocument_existingLink(
            textView, item, linkedItem);
    }

    // --- Commands on selected text (append, title, split, merge) -------------------------------------------

    // Appends after the separator of PLMAppendSelectionSeparatorBreaks; beeps for an item without a text.
    void appendAttributedString_toBinderDocument(const platform::AttributedString& text, const Pointer& item)
    {
        m_itemEdits.appendAttributedString_toBinderDocument(text, item);
    }
    // (Merging and the text commands: PLMDocumentTextCommands.)

    // --- Text views' contextual menus ------------------------------------------------------------------------

    // What every text view's contextual menu asks the project for (menu types: 0 editor pane, 1 inspector
    // notes and quick reference, 2 composition text, 3 composition notes).
    std::unique_ptr<platform::MenuItem> customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
        platform::TextView& textView, const QVariant& link, platform::Responder* controller, int menuType);
    std::vector<std::unique_ptr<platform::MenuItem>>
    customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
        platform::TextView& textView, platform::Responder* controller, int menuType, bool isTextTable);
    std::vector<std::unique_ptr<platform::MenuItem>>
    customLookUpItemsForContextualMenuOfTextView_lookUpString_controller_menuType(
        platform::TextView& textView, const QString& lookUp, platform::Responder* controller, int menuType);
    bool textViewContainsPlumenerLinksInSelectedRanges(const platform::TextView& textView) const;
    void updatePlumenerLinksInTextViewToUseTargetTitles(platform::TextView& textView)
    {
        m_itemEdits.updatePlumenerLinksInTextViewToUseTargetTitles(textView);
    }
    // The key window's selected text (several ranges joined by newlines), or none.
    std::optional<platform::AttributedString> currentAttributedStringSelection() const;
    // The controller of the key window when that window is one of this project's: the main window's also
    // for the binder and inspector when they sit in panels of their own; none otherwise.
    platform::WindowController* windowControllerForFirstResponder() const;
    // The item the focused view shows: a quick reference panel's, composition mode's current one, the
    // docked copyholder's, else the current editor's current item, or its inspected one (the item of the
    // caret in joined texts, a single card or row selected on the corkboard or outliner) when the focus is
    // in the inspector or includingSelection is set. None without a project window in front.
    Pointer binderDocumentForFirstResponderIncludingSelection(bool includingSelection) const;
    // The main window, the composition windows and the quick reference panels of this project.
    bool windowContainsProjectBinderDocuments(const QWidget* window) const;
    // A quick reference panel for the item (through the project window); beeps without one.
    void showQuickReferencePanelForBinderDocument(const Pointer& item)
    {
        m_itemEdits.showQuickReferencePanelForBinderDocument(item);
    }
    // The timer that asks the mobile sync to look for changes every PLMSyncCheckForChangesInterval seconds
    // while this project is frontmost and the application active.
    void resetMobileFolderPollingTimer();
    // Whether a drag began in this project (in one of its windows).
    bool containsSourceOfDrag(const platform::DraggingInfo& info) const;
    void mobileFolderPollingTimerFired();
    // The project index's writer and the wait for pending saves are the saver's (PLMProjectIndexWritesPort).

    // --- Closing -------------------------------------------------------------------------------------------

    // The project can always close: the close sequence saves it first, without asking.
    void canCloseDocument(std::function<void(bool shouldClose)> completion) override;
    void cleanUpProjectBeforeClose() { m_saver.cleanUpProjectBeforeClose(); }
    // The close sequence (once). For a reload after a mobile sync the last save and the backup are left out.
    void cleanUpProjectBeforeCloseForMobileSyncReload(bool mobileSyncReload)
    {
        m_saver.cleanUpProjectBeforeCloseForMobileSyncReload(mobileSyncReload);
    }
    // Quitting was cancelled after the close sequence: the project can be changed and saved again.
    void applicationTerminationWasCancelled() { m_changeTracker.setHasPerformedFinalSave(false); }
    // Saves (when forced), writes the search strings, the checksum table and the UI state, and removes the
    // lock file when asked.
    void saveProjectStateAndRemoveLock_forceProjectSave_showSaveProgressIfNecessary(
        bool removeLock, bool forceProjectSave, bool showSaveProgress)
    {
        m_saver.saveProjectStateAndRemoveLock_forceProjectSave_showSaveProgressIfNecessary(
            removeLock, forceProjectSave, showSaveProgress);
    }
    // Closes without the close sequence after a failed save: nothing more is written, the lock file stays.
    void closeProjectFollowingError();
    // A closed project is open nowhere: its file lock ends (a lock file it did not remove stays, as one left
    // behind).
    void close() override;

    // --- Item text storage cache (kept by m_itemTextStore) -------------------------------------------------

    // The item's entry, loaded from its files on first use and stamped with the time; null for a missing
    // item, a root folder or an item without a UUID.
    PLMTextStorages* textStoragesForDocument(const Pointer& item)
    {
        return m_itemTextStore.textStoragesForDocument(item);
    }
    bool areTextStoragesLoadedForBinderDocument(const Pointer& item) const
    {
        return m_itemTextStore.areTextStoragesLoadedForBinderDocument(item);
    }
    std::shared_ptr<JXTextStorage> mainTextStorageForBinderDocument(const Pointer& item)
    {
        return m_itemTextStore.mainTextStorageForBinderDocument(item);
    }
    std::shared_ptr<JXTextStorage> notesTextStorageForBinderDocument(const Pointer& item)
    {
        return m_itemTextStore.notesTextStorageForBinderDocument(item);
    }
    std::shared_ptr<platform::TextStorage> synopsisTextStorageForBinderDocument(const Pointer& item)
    {
        return m_itemTextStore.synopsisTextStorageForBinderDocument(item);
    }
    platform::UndoManager* undoManagerForBinderDocument(const Pointer& item)
    {
        return m_itemTextStore.undoManagerForBinderDocument(item);
    }
    platform::UndoManager* notesUndoManagerForBinderDocument(const Pointer& item)
    {
        return m_itemTextStore.notesUndoManagerForBinderDocument(item);
    }
    Pointer binderDocumentForMainTextStorage(const platform::TextStorage* storage) const
    {
        return m_itemTextStore.binderDocumentForMainTextStorage(storage);
    }
    Pointer binderDocumentForNotesTextStorage(const platform::TextStorage* storage) const
    {
        return m_itemTextStore.binderDocumentForNotesTextStorage(storage);
    }
    platform::Attributes typingAttributesForBinderDocument(const Pointer& item) const
    {
        return m_itemTextStore.typingAttributesForBinderDocument(item);
    }
    QDateTime mainFileModifiedDateForBinderDocument(const Pointer& item) const
    {
        return m_itemTextStore.mainFileModifiedDateForBinderDocument(item);
    }
    void closeAllTextStorages() { m_itemTextStore.closeAllTextStorages(); }
    // The Close All Documents command: saves, then closes every open text (the editors and panels that show
    // them are cleared by the window). Texts whose edits could not be saved stay open; false then.
    bool closeAllBinderDocuments() { return m_itemTextStore.closeAllBinderDocuments(); }
    // Saves first when one of them is unsaved. When that save fails the unsaved ones stay open (with their
    // undo) and the answer is false.
    bool closeTextStoragesWithUniqueIDs(const QStringList& uuids)
    {
        return m_itemTextStore.closeTextStoragesWithUniqueIDs(uuids);
    }
    void closeUnusedTextStorages() { m_itemTextStore.closeUnusedTextStorages(); }
    void beginTemporaryTextStoragesAccess() { m_itemTextStore.beginTemporaryTextStoragesAccess(); }
    void endTemporaryTextStoragesAccess() { m_itemTextStore.endTemporaryTextStoragesAccess(); }
    // The item's word count: its open text's, else counted once from its indexed text and kept. Items that
    // are not texts or folders count 0 here and in every count below.
    quint64 wordCountForBinderDocument(const Pointer& item) { return m_itemTextStore.wordCountForBinderDocument(item); }

    // --- Counts and cumulative targets (word and character targets meet at 6 characters a word) -------------

    quint64 characterCountForBinderDocument(const Pointer& item) const
    {
        return m_itemTextStore.characterCountForBinderDocument(item);
    }
    // Lines holding more than whitespace, except those holding only the "<$linecount>" placeholder.
    quint64 lineCountForBinderDocument(const Pointer& item) const
    {
        return m_itemTextStore.lineCountForBinderDocument(item);
    }
    // The item's count and its descendants'; with PLMOutlinerTotalColumnsCountOnlyIncludedItems only items
    // included in compile count.
    quint64 cumulativeWordCountOfBinderDocumentIncludingChildren(const Pointer& item)
    {
        return m_itemTextStore.cumulativeWordCountOfBinderDocumentIncludingChildren(item);
    }
    quint64 cumulativeCharacterCountOfBinderDocumentIncludingChildren(const Pointer& item)
    {
        return m_itemTextStore.cumulativeCharacterCountOfBinderDocumentIncludingChildren(item);
    }
    quint64 cumulativeTargetForBinderDocumentIncludingChildren_targetType(const Pointer& item, qint64* type) const
    {
        return m_itemTextStore.cumulativeTargetForBinderDocumentIncludingChildren_targetType(item, type);
    }
    // Percentages (100: the target is met).
    double targetProgressForBinderDocument(const Pointer& item)
    {
        return m_itemTextStore.targetProgressForBinderDocument(item);
    }
    double cumulativeTargetProgressForBinderDocumentIncludingChildren(const Pointer& item)
    {
        return m_itemTextStore.cumulativeTargetProgressForBinderDocumentIncludingChildren(item);
    }
    double cumulativeTargetOverrunAllowanceForBinderDocumentIncludingChildren(const Pointer& item) const
    {
        return m_itemTextStore.cumulativeTargetOverrunAllowanceForBinderDocumentIncludingChildren(item);
    }
    double cumulativeTargetMinimumForBinderDocumentIncludingChildren(const Pointer& item) const
    {
        return m_itemTextStore.cumulativeTargetMinimumForBinderDocumentIncludingChildren(item);
    }

    bool mainTextOnDiskForBinderDocument_matchesMainTextInExternalDocumentContainer_existingModDate_externalModDate(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const
    {
        return m_itemTextStore.mainTextOnDiskMatchesItemFolder(item, folderPath, existingModDate, externalModDate);
    }
    bool notesTextOnDiskForBinderDocument_matchesNotesTextInExternalDocumentContainer_existingModDate_externalModDate(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const;
    bool
    synopsisTextOnDiskForBinderDocument_matchesSynopsisTextInExternalDocumentContainer_existingModDate_externalModDate(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const
    {
        return m_itemTextStore.synopsisTextOnDiskMatchesItemFolder(item, folderPath, existingModDate, externalModDate);
    }

    // --- Item strings, synopses and placeholders -----------------------------------------------------------

    QString textStringForBinderDocument(const Pointer& item) const
    {
        return m_itemTextStore.textStringForBinderDocument(item);
    }
    QString synopsisStringForBinderDocument(const Pointer& item) const
    {
        return m_itemTextStore.synopsisStringForBinderDocument(item);
    }
    QString notesStringForBinderDocument(const Pointer& item) const
    {
        return m_itemEdits.notesStringForBinderDocument(item);
    }

    // --- Web pages and PDFs turned into text items (cannot be undone)

    // Every item of the main window's selection a web page or a PDF.
    bool canConvertSelectedDocumentsFromWebOrPDFToText() const;
    // The menu command: asks once, converts each item and tells when one could not be converted.
    void convertWebOrPDFDocumentToText();
    // An item whose content file is a link to a file outside the package is converted only once the writer
    // agreed to reading that file (asked here unless answered before).
    bool convertWebBinderDocumentToTextBinderDocument(const Pointer& item);
    bool convertPDFBinderDocumentToTextBinderDocument(const Pointer& item);
    QString outsideTargetOfContentOfBinderDocument(const Pointer& item) const override;
    bool mayReadOutsideContentOfBinderDocument(const Pointer& item) override;
    QString allCommentsStringForBinderDocument(const Pointer& item) const
    {
        return m_itemTextStore.allCommentsStringForBinderDocument(item);
    }
    bool binderDocumentHasComments(const Pointer& item) const
    {
        return m_itemTextStore.binderDocumentHasComments(item);
    }
    bool binderDocumentHasText(const Pointer& item) const { return m_itemTextStore.binderDocumentHasText(item); }
    bool binderDocumentHasText(const PLMBinderDocument& item) const override;
    bool binderDocumentHasSynopsis(const Pointer& item) const
    {
        return m_itemTextStore.binderDocumentHasSynopsis(item);
    }
    bool binderDocumentHasSynopsis(const PLMBinderDocument& item) const override;
    QString synopsisFromTextOfBinderDocument(const Pointer& item)
    {
        return m_itemTextStore.synopsisFromTextOfBinderDocument(item);
    }
    bool titleAndSynopsisPlaceholdersNeedUpdatingForBinderDocument_checkMainText_checkSynopsis(
        const Pointer& item, bool checkMainText, bool checkSynopsis) const
    {
        return m_placeholders.titleAndSynopsisPlaceholdersNeedUpdatingForBinderDocument_checkMainText_checkSynopsis(
            item, checkMainText, checkSynopsis);
    }
    QString titleOrPlaceholderTitleForBinderDocument(const Pointer& item) const;
    QString titleOrPlaceholderTitleForBinderDocument(const PLMBinderDocument& item) const override;
    QString placeholderSynopsisStringForBinderDocument(const Pointer& item) const
    {
        return m_itemTextStore.placeholderSynopsisStringForBinderDocument(item);
    }
    // The title, or for an untitled item the placeholder made from its text or synopsis; empty when both are.
    QString displayTitleForBinderDocument(const PLMBinderDocument& item) const override;

    // Index card pictures ("card-image.<extension>" in the item folder).
    bool binderDocumentHasCustomIndexCardPicture(const Pointer& item) const override;
    QString pathOfIndexCardPictureForBinderDocument(const Pointer& item) const override;
    bool saveIndexCardPictureFile_forBinderDocument(const QString& imagePath, const Pointer& item) override;
    bool saveIndexCardPictureData_withOriginalFilename_forBinderDocument(
        const std::optional<QByteArray>& data, const QString& originalFilename, const Pointer& item) override;
    void setIndexCardImageScaling_forBinderDocument_editedImageView(
        quint64 scaling, const Pointer& item, const QWidget* imageView)
    {
        m_itemEdits.setIndexCardImageScaling_forBinderDocument_editedImageView(scaling, item, imageView);
    }
    void setIndexCardImageAlignment_forBinderDocument_editedImageView(
        quint64 alignment, const Pointer& item, const QWidget* imageView)
    {
        m_itemEdits.setIndexCardImageAlignment_forBinderDocument_editedImageView(alignment, item, imageView);
    }

    // Titles of copies and of older item files.
    QString uniqueTitleFromTitleOfBinderDocument_withNewParent_divider(
        const Pointer& item, const Pointer& newParent, const QString& divider) const;
    // Replaces the template placeholders of a project made from a template with the user's details.
    void substituteTemplatePlaceholdersWithInformationFromAddressBook();

    // --- Backups ------------------------------------------------------------------------------------------

    // The project's own backup settings (kept in the project index); setting one marks the project changed.
    bool isExcludedFromAutomaticBackups() const { return m_backups.isExcludedFromAutomaticBackups(); }
    void setExcludedFromAutomaticBackups(bool excluded) { m_backups.setExcludedFromAutomaticBackups(excluded); }
    bool usesCustomBackupFolder() const { return m_backups.usesCustomBackupFolder(); }
    void setUsesCustomBackupFolder(bool uses) { m_backups.setUsesCustomBackupFolder(uses); }
    QString customBackupFolderPath() const { return m_backups.customBackupFolderPath(); }
    void setCustomBackupFolderPath(const QString& path) { m_backups.setCustomBackupFolderPath(path); }
    QByteArray customBackupFolderBookmarkData() const
    {
        return m_project.backupSettings.customBackupFolderBookmarkData;
    }
    void setCustomBackupFolderBookmarkData(const QByteArray& data);

    // A backup into the backup folder, named after the project ("Book-bak.zip", with the date when so set)
    // and made unique; afterwards the oldest of the project's backups beyond the number kept are deleted. An
    // automatic backup does nothing (and succeeds) while automatic backups are off or the project is excluded.
    // False when it failed (its error was shown) or the user gave up on a missing folder.
    bool performAutomaticBackupIfNecessary_excludeMobileFiles(bool automatic, bool excludeMobileFiles)
    {
        return m_backups.performAutomaticBackupIfNecessary_excludeMobileFiles(automatic, excludeMobileFiles);
    }
    bool performAutomaticBackupIfNecessary(bool automatic)
    {
        return m_backups.performAutomaticBackupIfNecessary(automatic);
    }
    // The backup folder, the moments a backup is due, the trimming of old backups and the backups' state.
    PLMProjectBackups& projectBackups() { return m_backups; }
    // "Back Up Now" and "Back Up To...".
    void backUpProjectNow();
    void backupProjectTo();
    // Saves the project, then writes one backup to exactly this path: a zip file of the package without its
    // lock file and user settings (and mobile folder when excluded), or a copy of the package. The file or
    // folder appears under its name only once it is complete; an existing one there is replaced.
    bool backupProjectToPath_zipped_excludeMobileFiles_error(
        const QString& path, bool zipped, bool excludeMobileFiles, platform::Error* error);
    bool backupProjectToPath_zipped_error(const QString& path, bool zipped, platform::Error* error);
    bool isFileURLInsideBackupFolder(const QUrl& url) const;
    // Warns when the project lies in its own backup folder; true when it warned.
    bool checkProjectIsInBackupFolder();

    // --- Deleting items completely ------------------------------------------------------------------------

    // Removes the items' folders and snapshot folders from the package (only folders named by the item's
    // own UUID directly in "Files/Data" and "Snapshots"), forgets everything cached about them, and, for
    // those whose folders went, takes them out of the binder and of every bookmark list and records them as
    // deleted. The caller passes every item to delete, descendants included. A root folder among them
    // refuses the whole deletion (unless for mobile sync, which has already changed the binder itself and
    // leaves the binder and the changed state alone). One alert reports items whose files stayed.
    void deleteBinderDocumentsCompletely_forMobileSync(const PLMBinderDocumentList& items, bool forMobileSync);
    void deleteBinderDocumentsCompletely(const PLMBinderDocumentList& items)
    {
        m_itemEdits.deleteBinderDocumentsCompletely(items);
    }
    void updateProjectAndDocumentBookmarksForDeletedDocumentUniqueIDs(const QStringList& uuids);
    // Every given item and all its descendants, each once.
    static PLMBinderDocumentList flatListOfBinderDocumentsFromList(const PLMBinderDocumentList& items);

    // --- Snapshots ----------------------------------------------------------------------------------------

    // Whether a snapshot of the item can be taken now: a text item (or folder) with characters that was not
    // snapshotted during the last second. For a list: every item can (true for none).
    bool canTakeSnapshotOfBinderDocumentNow(const Pointer& item) const
    {
        return m_snapshots.canTakeSnapshotOfBinderDocumentNow(item);
    }
    bool canTakeSnapshotsOfBinderDocumentsNow(const PLMBinderDocumentList& items) const
    {
        return m_snapshots.canTakeSnapshotsOfBinderDocumentsNow(items);
    }
    // Takes a snapshot of the item's main text (or of the given text) under the title (the default title when
    // null) and stores its search strings. Its date is now in whole seconds, moved on by whole seconds while
    // the item already has a snapshot of that date, so every snapshot of an item keeps its own date (and
    // text file). False, with nothing changed, when the item is missing or the snapshot could not be written.
    bool takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound_suppressNotification(
        const Pointer& item, const platform::AttributedString* text, const QString& title, bool playShutterSound,
        bool suppressNotification)
    {
        return m_snapshots
            .takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound_suppressNotification(
                item, text, title, playShutterSound, suppressNotification);
    }
    bool takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
        const Pointer& item, const QString& title, bool playShutterSound)
    {
        return m_snapshots.takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(item, title, playShutterSound);
    }
    bool takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound(
        const Pointer& item, const platform::AttributedString* text, const QString& title, bool playShutterSound)
    {
        return m_snapshots.takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound(
            item, text, title, playShutterSound);
    }
    // Snapshots of every item that can be snapshotted now; false when one of them could not be written.
    bool takeSnapshotOfBinderDocuments_snapshotTitle_playShutterSound(
        const PLMBinderDocumentList& items, const QString& title, bool playShutterSound)
    {
        return m_snapshots.takeSnapshotOfBinderDocuments_snapshotTitle_playShutterSound(items, title, playShutterSound);
    }
    // Makes the package's "Snapshots" folder when it is missing.
    void createSnapshotsDirectoryIfNecessary() { m_snapshots.createSnapshotsDirectoryIfNecessary(); }
    QString defaultSnapshotTitleForBinderDocument(const Pointer& item) const
    {
        return m_snapshots.defaultSnapshotTitleForBinderDocument(item);
    }
    void removeBusySnapshotDocUUID(const QString& uuid) { m_snapshots.removeBusySnapshotDocUUID(uuid); }
    // The panel shown while more than five items are snapshotted at once (null until first needed).
    PLMProgressPanel* snapshotsProgressPanel() const { return m_snapshots.snapshotsProgressPanel(); }

    // The commands. They act on the selection while a sidebar list of the project window has the focus,
    // else on the item the focused editor shows.
    QWidget* windowForSnapshotsSheet() const;
    bool snapshotWillAffectSelection() const { return m_snapshots.snapshotWillAffectSelection(); }
    // Menu validation: one of those items can be snapshotted now.
    bool canTakeSnapshots() const;
    // "Take Snapshot" and "Take Snapshot With Title" (the title panel refuses an empty title; Cancel takes
    // nothing). Failures are reported in an alert.
    void takeSnapshotsOfSelection();
    void takeTitledSnapshotsOfSelection();

    // The snapshots of a folder or item, oldest first; lazily read ones load their text on request.
    PLMSnapshotList snapshotsAtPath_loadTextLazily(const QString& folder, bool lazily) const
    {
        return m_snapshots.snapshotsAtPath_loadTextLazily(folder, lazily);
    }
    PLMSnapshotList snapshotsAtPath(const QString& folder) const { return m_snapshots.snapshotsAtPath(folder); }
    PLMSnapshotList snapshotsForBinderDocument_loadTextLazily(const Pointer& item, bool lazily) const
    {
        return m_snapshots.snapshotsForBinderDocument_loadTextLazily(item, lazily);
    }
    PLMSnapshotList snapshotsForBinderDocument(const Pointer& item) const
    {
        return m_snapshots.snapshotsForBinderDocument(item);
    }
    // The snapshot's text (loaded from its file and kept in the record); null without a snapshot or item.
    std::shared_ptr<JXTextStorage> textStorageForSnapshot_ofBinderDocument(PLMSnapshot* snapshot, const Pointer& item)
    {
        return m_snapshots.textStorageForSnapshot_ofBinderDocument(snapshot, item);
    }
    // Whether one of the item's snapshots has exactly this text and these comments.
    bool snapshotsOfBinderDocument_containTextMatching(const Pointer& item, const platform::AttributedString& text)
    {
        return m_snapshots.snapshotsOfBinderDocument_containTextMatching(item, text);
    }
    // Replaces the item's main text as a whole, clears its undo and marks it unsaved. Nothing without a text.
    void rollBackTextStorageOfTextDocument_toText(const Pointer& item, const platform::AttributedString* text)
    {
        m_snapshots.rollBackTextStorageOfTextDocument_toText(item, text);
    }

    // The search strings of an item's snapshots, read from its "snapshot.indexes" on first need.
    PLMSnapshotSearchStringsTable& snapshotSearchIndexStringsForBinderDocumentWithUniqueID(const QString& uuid)
    {
        return m_searchIndex.snapshotSearchIndexStringsForBinderDocumentWithUniqueID(uuid);
    }
    PLMSnapshotSearchStringsTable& snapshotSearchIndexStringsForBinderDocument(const Pointer& item)
    {
        return m_searchIndex.snapshotSearchIndexStringsForBinderDocument(item);
    }
    // Stores one snapshot's strings (null strings are left as they are); an item whose strings changed is
    // written when the project closes (see saveUpdatedSnapshotSearchIndexes).
    void setSnapshotSearchIndexStringsOfBinderDocument_withDate_title_textString_commentsString(const Pointer& item,
        const QDateTime& date, const QString& title, const QString& textString, const QString& commentsString)
    {
        m_searchIndex.setSnapshotSearchIndexStringsOfBinderDocument_withDate_title_textString_commentsString(
            item, date, title, textString, commentsString);
    }
    // Brings the item's strings in line with its snapshots after they were changed elsewhere.
    void updateSnapshotSearchIndexesForBinderDocument_withSnapshots(
        const Pointer& item, const PLMSnapshotList& snapshots)
    {
        m_searchIndex.updateSnapshotSearchIndexesForBinderDocument_withSnapshots(item, snapshots);
    }
    // Rebuilds the item's strings from its snapshot folder and writes its "snapshot.indexes".
    void updateAllSnapshotSearchIndexStringsForBinderDocument(const Pointer& item)
    {
        m_searchIndex.updateAllSnapshotSearchIndexStringsForBinderDocument(item);
    }
    // The same for every text item of the project (the in-memory strings stay as they are).
    void rebuildAllSnapshotSearchIndexes() { m_snapshots.rebuildAllSnapshotSearchIndexes(); }

    // --- Binder menus ---------------------------------------------------------------------------------------

    // Menus of binder items all look alike: each item carries the binder item's menu title and icon, the
    // caller's command and target, and as represented object a map holding the item's UUID under
    // "BinderUUID" (with the caller's info keys; "Document" may name the project by its uniqueIdentifier so
    // that lazily drawn icons find it). Containers get submenus whose icons are set only when they open. Each
    // builder answers new menus or items that the caller owns.
    // The items' icons (and the binder's icons they come from): PLMProjectItemIcons.
    platform::Image iconForBinderDocument(const Pointer& item);
    platform::Image iconForBinderDocument_isOpenFolder_shouldShowTemplatesOverlays(
        const Pointer& item, bool isOpenFolder, bool showTemplatesOverlays);
    Pointer binderDocumentForSender(const QObject* sender) const { return m_menus.binderDocumentForSender(sender); }

    void
    setBinderSubmenuForItem_containerDocument_action_target_representedObjectInfo_groupsOnly_tickDocumentWithUUID_showTemplatesOverlays(
        platform::MenuItem& menuItem, const Pointer& container, const QString& action, platform::Responder* target,
        const QVariantMap& info, bool groupsOnly, const QString& tickUUID, bool showTemplatesOverlays);
    void setBinderSubmenuForItem_containerDocument_action_target_representedObjectInfo_groupsOnly_tickDocumentWithUUID(
        platform::MenuItem& menuItem, const Pointer& container, const QString& action, platform::Responder* target,
        const QVariantMap& info, bool groupsOnly, const QString& tickUUID);
    std::unique_ptr<platform::Menu>
    menuFromBinderWithAction_target_representedObjectInfo_tickDocumentWithUUID_includeTrash(const QString& action,
        platform::Responder* target, const QVariantMap& info, const QString& tickUUID, bool includeTrash);
    std::unique_ptr<platform::Menu>
    menuFromBinderDocuments_withAction_target_representedObjectInfo_createSubmenusForChildren_groupsOnly_tickDocumentWithUUID_showTemplatesOverlays(
        const PLMBinderDocumentList& items, const QString& action, platform::Responder* target, const QVariantMap& info,
        bool createSubmenus, bool groupsOnly, const QString& tickUUID, bool showTemplatesOverlays);
    std::unique_ptr<platform::Menu>
    menuFromBinderDocuments_withAction_target_representedObjectInfo_createSubmenusForChildren_groupsOnly_tickDocumentWithUUID(
        const PLMBinderDocumentList& items, const QString& action, platform::Responder* target, const QVariantMap& info,
        bool createSubmenus, bool groupsOnly, const QString& tickUUID);
    // Document-link completion: whole-title matches only for short words not written as a capitalised word.
    std::vector<std::unique_ptr<platform::MenuItem>> suggestedBinderDocumentsMenuForPartialTitleMatch_action_target(
        const QString& partialTitle, const QString& action, platform::Responder* target);
    std::vector<std::unique_ptr<platform::MenuItem>> plumenerLinkMenuItemsForTitle_withTarget(
        const QString& title, platform::Responder* target);
    // The whole binder with the trash, under the bookmarks ("Bookmarks", then "More" past
    // PLMMenuBookmarksCount) and the favourites of the key. Stale bookmarks are left out of the menu, and
    // taken out of the project's list only while the binder is loaded (the project is then changed).
    std::unique_ptr<platform::Menu>
    binderMenuWithAction_target_representedObjectInfo_tickDocumentWithUUID_favoritesName_includeBookmarks_textOnlyBookmarks(
        const QString& action, platform::Responder* target, const QVariantMap& info, const QString& tickUUID,
        const QString& favoritesKey, bool includeBookmarks, bool textOnlyBookmarks);
    std::unique_ptr<platform::Menu> binderMenuWithAction_target_favoritesName(
        const QString& action, platform::Responder* target, const QString& favoritesKey);
    std::unique_ptr<platform::Menu> binderMenuWithAction_target_representedObjectInfo(
        const QString& action, platform::Responder* target, const QVariantMap& info);
    std::unique_ptr<platform::Menu> binderAndBookmarksMenuWithAction_target_representedObjectInfo_tickDocumentWithUUID(
        const QString& action, platform::Responder* target, const QVariantMap& info, const QString& tickUUID);
    std::unique_ptr<platform::Menu>
    binderAndBookmarksMenuWithAction_target_representedObjectInfo_textOnlyBookmarks_tickDocumentWithUUID(
        const QString& action, platform::Responder* target, const QVariantMap& info, bool textOnlyBookmarks,
        const QString& tickUUID);
    std::unique_ptr<platform::Menu> binderAndBookmarksMenuWithAction_target_tickDocumentWithUUID(
        const QString& action, platform::Responder* target, const QString& tickUUID);
    std::unique_ptr<platform::Menu> goToAndBookmarksMenuWithTickedDocumentUUID(const QString& tickUUID);
    std::unique_ptr<platform::Menu> goToAndBookmarksMenuWithTickedDocumentUUID_representedObjectInfo(
        const QString& tickUUID, const QVariantMap& info);
    // The item and its ancestors up to the top level; "-" for no item.
    std::unique_ptr<platform::Menu> pathMenuForBinderDocument(const Pointer& item);
    // The 25 most recently modified items (no roots), or a disabled "No Items".
    std::unique_ptr<platform::Menu> recentDocumentsMenuWithTickedDocumentUUID(const QString& tickUUID);
    // Image and PDF items by title; the represented object adds "Filepath" and "PreferredFilename".
    std::unique_ptr<platform::Menu> imagesMenuWithAction_target(const QString& action, platform::Responder* target);
    // The project's binder has been handed over (stale entries of lists can be told only then).
    bool binderIsLoaded() const;

    // --- Project bookmarks, recent documents, the New From Template menu and backdrops -----------------------

    // The project bookmarks: maps with "DocumentUUID" (absent for a link to a file or web page), "Title" and
    // "URLString", in display order.
    const QVariantList& projectBookmarks() const { return m_bookmarks.projectBookmarks(); }
    void setProjectBookmarks(const QVariantList& bookmarks) { m_bookmarks.setProjectBookmarks(bookmarks); }
    // Adding puts the items at the top in their order (an item already bookmarked moves there, its old entry
    // gone); removing drops every entry of the items. Both post PLMProjectBookmarksWereUpdatedNotification
    // and mark the project changed.
    void addBinderDocumentsToBookmarks(const PLMBinderDocumentList& items)
    {
        m_bookmarks.addBinderDocumentsToBookmarks(items);
    }
    void removeBinderDocumentsFromBookmarks(const PLMBinderDocumentList& items)
    {
        m_bookmarks.removeBinderDocumentsFromBookmarks(items);
    }
    // Some entry names an existing item among the items (false for none).
    bool projectBookmarksContainAnyOfBinderDocuments(const PLMBinderDocumentList& items) const
    {
        return m_bookmarks.projectBookmarksContainAnyOfBinderDocuments(items);
    }
    // Every item has an entry (true for none).
    bool projectBookmarksContainAllBinderDocuments(const PLMBinderDocumentList& items) const
    {
        return m_bookmarks.projectBookmarksContainAllBinderDocuments(items);
    }
    QString bookmarksDefaultFolderUUID() const { return m_bookmarks.bookmarksDefaultFolderUUID(); }
    void setBookmarksDefaultFolderUUID(const QString& uuid) { m_bookmarks.setBookmarksDefaultFolderUUID(uuid); }
    // The folder of the stored UUID (null when it names no item), or the research folder when none is stored.
    Pointer bookmarksDefaultFolder() const { return m_bookmarks.bookmarksDefaultFolder(); }
    bool suppressBookmarksFolderCheck() const { return m_bookmarks.suppressBookmarksFolderCheck(); }
    void setSuppressBookmarksFolderCheck(bool suppress) { m_bookmarks.setSuppressBookmarksFolderCheck(suppress); }
    // The Show/Hide Project Bookmarks command: toggles the bookmarks pane of the quick reference panel that
    // is the key window, else closes the bookmarks panel when it is the key window, else shows it.
    void showProjectBookmarks();
    bool willShowBookmarksCommandHideBookmarks() const;
    // Shows again the first quick reference panel whose bookmarks pane is visible and whose item is
    // bookmarked, else the first bookmark in a quick reference panel.
    void showProjectBookmarksAsQuickReference();
    // The bookmark's item, file or web page in a quick reference panel with its bookmarks pane showing.
    void showQuickReferencePanelWithProjectBookmarkAtIndex(qsizetype index)
    {
        m_bookmarks.showQuickReferencePanelWithProjectBookmarkAtIndex(index);
    }

    // Recently viewed items, most recent first (at most 35), kept in "Settings/recents.txt"
    // (PLMProjectRecentDocuments).
    static constexpr qsizetype maximumRecentDocuments = PLMProjectRecentDocuments::maximumRecentDocuments;
    const QStringList& recentDocumentUUIDs() const { return m_recentDocuments.recentDocumentUUIDs(); }
    bool recentsNeedSaving() const { return m_recentDocuments.recentsNeedSaving(); }
    void setRecentsNeedSaving(bool needs) { m_recentDocuments.setRecentsNeedSaving(needs); }
    // Viewing an item puts it first (nothing when it is first already); the project is changed without a
    // change of its modification state.
    void updateRecentDocumentsWithBinderDocument(const Pointer& item)
    {
        m_recentDocuments.updateRecentDocumentsWithBinderDocument(item);
    }
    // The first listed item that exists, or null.
    Pointer mostRecentBinderDocument() const { return m_recentDocuments.mostRecentBinderDocument(); }
    // Reads the list of the package (items that no longer exist and repeated lines left out); a file that
    // held more than that is written again at once, unless the package cannot be written.
    void loadRecentDocumentsFromProjectURL(const QUrl& projectURL)
    {
        m_recentDocuments.loadRecentDocumentsFromProjectURL(projectURL);
    }
    // Writes the list when it changed. A failed write is logged and the list stays marked for the next save.
    bool saveRecentsFileIfNeededToProjectURL(const QUrl& projectURL)
    {
        return m_recentDocuments.saveRecentsFileIfNeededToProjectURL(projectURL);
    }

    // The composition backdrop: null, or a map with "BinderUUID" (an image item) or "Filename" (a file in
    // "Settings/ComposeBackdrop").
    const QVariantMap& fullScreenBackgroundImageInfo() const { return m_menus.fullScreenBackgroundImageInfo(); }
    // Posts PLMDocumentTextDisplayOptionsDidChangeNotification (key "fullScreenBackgroundImageInfo").
    void setFullScreenBackgroundImageInfo(const QVariantMap& info) { m_menus.setFullScreenBackgroundImageInfo(info); }
    platform::Image fullScreenBackgroundImage() const;
    // The first image file listed in "Settings/FreeformBackground", or null.
    QString freeformCorkboardBackgroundImagePath() const override;
    platform::Image freeformCorkboardBackgroundImage() const;

    // The New From Template menu: the templates folder's items (the first with Ctrl+Alt+Shift+N when asked),
    // then, with an outside-template action, the files of the user's outside-templates folder (represented by
    // {"File": path, "isText": bool}); with the placeholder flag a menu that is still empty gets the disabled
    // item "No templates folder set for project".
    std::unique_ptr<platform::Menu>
    templateBinderDocumentsMenuWithDocumentTemplateAction_externalTemplateAction_target_addKeyEquivalentForFirstItem_usePlaceholderIfNecessary(
        const QString& templateAction, const QString& externalTemplateAction, platform::Responder* target,
        bool addKeyEquivalent, bool usePlaceholder);
    std::unique_ptr<platform::Menu> templateBinderDocumentsMenuWithoutPlaceholderWithTarget(
        platform::Responder* target);
    std::unique_ptr<platform::Menu> templateBinderDocumentsMenuWithKeyEquivalentForFirstItemWithTarget(
        platform::Responder* target);

    // --- Favourite targets and the Again commands ------------------------------------------------------------

    // Records a use of the item as target of the command named by key ("MoveTo", "Append"): the ageing
    // popularity counts and the two recent targets, then writes the favourites file.
    void updateFavoritesListWithKey_withBinderDocument(const QString& key, const Pointer& item)
    {
        m_menus.updateFavoritesListWithKey_withBinderDocument(key, item);
    }
    QString moveToAgainUUID() const { return m_menus.moveToAgainUUID(); }
    void setMoveToAgainUUID(const QString& uuid) { m_menus.setMoveToAgainUUID(uuid); }
    QString appendToAgainUUID() const { return m_menus.appendToAgainUUID(); }
    void setAppendToAgainUUID(const QString& uuid) { m_menus.setAppendToAgainUUID(uuid); }
    void updateMoveToAgainUUID(const QString& uuid);
    // Up to ten targets: the most popular, then the recent ones not among them. Nothing when the key has no
    // lists. Targets that no longer exist are dropped from the lists once the binder is loaded.
    std::vector<std::unique_ptr<platform::MenuItem>> favoriteMenuItemsForKey_action_target(
        const QString& key, const QString& action, platform::Responder* target);
    std::unique_ptr<platform::MenuItem> moveToAgainMenuItemWithAction_target(
        const QString& action, platform::Responder* target);
    std::unique_ptr<platform::MenuItem> appendToAgainMenuItemWithAction_target(
        const QString& action, platform::Responder* target);

    // --- Custom icons and the icon menu -----------------------------------------------------------------------

    // Stores the icon name (nil: the type icon again) on the items, marks the project changed, posts
    // PLMBinderIconSettingsDidChangeNotification and puts a name first among the recent icons
    // (PLMRecentIcons, at most 5, shared by all projects).
    void setCustomIconFilename_forBinderDocuments(const QString& name, const PLMBinderDocumentList& items)
    {
        m_customIcons.setCustomIconFilename_forBinderDocuments(name, items);
    }
    // The sender's represented icon name on the project window's current selection; nil to clear.
    void addCustomIconForSelectedBinderDocument(const QObject* sender);
    void clearCustomIconForSelectedBinderDocument();
    void removeCustomIconFilenameFromCache(const QString& name)
    {
        m_customIcons.removeCustomIconFilenameFromCache(name);
    }
    // An icon file was renamed: items using exactly the old name take the new one (nothing for a change of
    // case only).
    void customIconNameWasChangedFromOldFilename_toNewFilename(const QString& oldName, const QString& newName)
    {
        m_customIcons.customIconNameWasChangedFromOldFilename_toNewFilename(oldName, newName);
    }
    // Every icon the project can use, as maps with "Title" and "Path" (files of the project's "Icons" folder,
    // then of the application's, which a project file of the same name hides) or "Name" (built-in icons).
    QVariantList allCustomIconFilenamesSortedAlphabetically(bool sort) const
    {
        return m_customIcons.allCustomIconFilenamesSortedAlphabetically(sort);
    }
    // "Book (Blue Book)" names the submenu "Book" and its item "Blue Book".
    static bool iconNameNeedsSubmenu_submenuName_itemName(
        const QString& title, QString* submenuName, QString* itemName);
    // The project's character icons (in use or used lately), each setting its icon on the selection; nothing
    // when there are none.
    std::unique_ptr<platform::Menu> unicodeIconsMenu();
    // The project's character icons' entries for the menus (the icons and the icon commands:
    // PLMProjectCustomIcons).
    QList<QVariantMap> allProjectUnicodeIconNames() { return m_customIcons.allProjectUnicodeIconNames(); }
    // The icon menu: the fixed commands, the recent icons, then every icon with families as submenus.
    std::unique_ptr<platform::Menu> customIconsMenu();

    // --- Services of the binder --------------------------------------------------------------------------

    const void* notificationObject() const override { return this; }
    platform::UndoManager* undoManager() override;
    QStringList binderExpandedDocumentIdentifiers() const override;
    qint64 defaultLabelTag() const override { return m_labelAndStatusModel.defaultLabelTag(); }
    qint64 defaultStatusTag() const override { return m_labelAndStatusModel.defaultStatusTag(); }
    std::shared_ptr<PLMBinderDocument> templateBinderDocumentsFolder() const override;
    QString templateBinderDocumentsFolderUUID() const override { return m_project.templateFolderUUID; }
    void setTemplateBinderDocumentsFolderUUID(const QString& uuid)
    {
        m_menus.setTemplateBinderDocumentsFolderUUID(uuid);
    }
    QVariantList customMetaDataList() const override { return m_project.customMetaDataList; }
    // Replaces the custom metadata fields (announced before and after), removing from every item the values
    // of fields that are gone or changed type, and list choices whose option is gone.
    void setCustomMetaDataList(const QVariantList& fields) override;
    QString stringForCustomMetaDataIdentifier_binderDocument(
        const QString& identifier, const PLMBinderDocument& item) const override;
    const PLMKeywordLookup& keywordLookup() const override { return m_projectData; }
    std::optional<PLMKeywordInfo> keywordWithID(qint64 keywordID) const
    {
        return m_projectData.keywordWithID(keywordID);
    }

    // --- Commands -------------------------------------------------------------------------------------------

    // "takeSnapshotsOfSelection", "takeTitledSnapshotsOfSelection", "backUpProjectNow", "backupProjectTo",
    // then the platform document's.
    bool handlesAction(const QString& action) const override;
    // The project's commands, quick reference panels, keywords and bookmarks services, composition mode and
    // statistics windows are objects of their own, made on first use (PLMProjectObjects).
    // "toggleProjectKeywords": shows or hides the project keywords panel.
    void toggleKeywordsPanelVisible();
    // (The menu commands the document runs itself, and the state their validation reads:
    // PLMProjectMenuCommands.)
    bool validateAction(const QString& action, platform::MenuItemState& item) override;

    // --- Styles manager delegate ---------------------------------------------------------------------------

    std::optional<QString> XMLFilepathForStylesManager(JXStylesManager&) override;
    // The notes default attributes for a notes text view, else the project's default text attributes.
    std::optional<platform::Attributes> defaultAttributesForStylesManager_textView(
        JXStylesManager&, JXBaseTextView* textView) override;
    // The project-wide confirmations (suppressible): true exactly for "OK".
    std::optional<bool> stylesManager_shouldAllowRedefinitionOfStyleWithName(
        JXStylesManager&, const QString& name) override;
    std::optional<bool> stylesManager_shouldDeleteStyleWithName(JXStylesManager&, const QString& name) override;
    // Every text and notes text of the project carrying a redefined style follows the new definition, closed
    // ones loaded for it and closed again (saved); the text shown in textView changes through the view and
    // keeps its undo history, every other one loses it.
    bool stylesManager_didRedefineStylesWithIDs_inTextView_oldStylesInfo(JXStylesManager& manager,
        const QStringList& styleIDs, JXBaseTextView* textView, const QHash<QString, JXStyleRef>& oldStyles) override;
    // The deleted style's ID leaves every text of the project (the same loading and closing).
    bool stylesManager_didDeleteStyleWithID_name_type(
        JXStylesManager& manager, const QString& uuid, const QString& name, qint64 type) override;

    // The style matches of one item: main-text and notes UUIDs found (an item without any gets no entry).
    struct StyleMatches {
        QStringList mainText;
        QStringList notesText;
    };
    // For every item: loaded texts are searched with the kind (1 paragraph, 2 character, 0 either), closed
    // ones by the UUID's occurrence in their "content.styles" and "notes.styles"; closed items matched are
    // appended to closedUniqueIDs.
    QHash<QString, StyleMatches> documentUniqueIDsAndInfoMatchingStyleIDs_type_closedDocUniqueIDs(
        const QStringList& styleIDs, int kind, QStringList* closedUniqueIDs);
    // The items whose main text (text-like items) or notes carry any style; a closed item counts only when
    // one of its styles files exists and is not empty.
    QStringList uniqueIDsOfAllBinderDocumentsWithStyles();
    // Imports styles from a package or document chosen in an open panel (the project itself: nothing).
    void importStyles();
    // --- Script formats ---------------------------------------------------------------------------------

    // "Settings/scriptformat.xml" of the package: the project's own script format (none: the screenplay).
    QString customScriptSettingsPath() const;
    // Switches the project's format to the chosen file name or "SCREENPLAY_DEFAULT" (the menu item's
    // represented object): the questions and failures as alerts, then the change posted and the conversion
    // sheet offered with the old format.
    PLMProjectScriptFormat::Result changeScriptSettings(const QString& choice);
    // The project's format, or the built-in screenplay when it has no format file or the file does not read.
    PLMScriptSettings currentScriptSettings() const;
    // The element of the key window's writing text view at its typing attributes, when its editor (the
    // main window's current pane or a quick reference panel) is in script mode; else -1.
    qint64 currentScriptwritingElementTag() const;
    // The element tables of the current format, for the FCF, FDX, Fountain and plain-text screenplay
    // writers and readers.
    QMap<qint64, platform::Attributes> FCFScriptElementFormats() const;
    QList<QVariantMap> FDXScriptElements() const { return FDXScriptElementsIncludingColors(true); }
    QList<QVariantMap> FDXScriptElementsIncludingColors(bool includeColors) const;
    QVariantMap fountainScriptElementInfo() const;
    QVariantMap fountainDocumentAttributes() const;
    JXAttributedStringPlainTextScreenplay::ScriptElementAttributes plainTextScreenplayAttributes() const;
    // Every item of the main window's selection is a text (and there is one).
    bool canConvertScriptFormats() const;
    // The script settings and conversion sheets are opened through these (the old format's path, the
    // built-in token, or empty for a plain conversion); without them nothing shows.
    void orderFrontScriptSettingsPanel();
    void orderFrontConvertScriptFormatSheet() { orderFrontConvertScriptFormatSheetWithOldScriptFile(QString()); }
    void orderFrontConvertScriptFormatSheetWithOldScriptFile(const QString& oldFormat);

    // --- Import ----------------------------------------------------------------------------------------------

    // The file types of import (MIME type names; see PLMAcceptableTextTypes).
    static QStringList acceptableTextTypes();
    static QStringList acceptableCustomPlainTextTypes();
    static QStringList acceptableMediaTypes();
    static QStringList acceptableImportTypes();
    static QStringList unacceptableAliasTypes();
    // The readers' options, made anew on each call: the footnote marker and (with "PLMRTFImportMatchingStyles",
    // or for folder sync unless "PLMRTFDoNotSyncStyles") the project's styles; DOCX also the inline choices
    // and the project's style names and identifiers.
    QVariantMap RTFImportAttributes() const { return m_importServices.RTFImportAttributes(); }
    QVariantMap RTFFolderSyncingAttributes() const { return m_importServices.RTFFolderSyncingAttributes(); }
    QVariantMap docxImportOptions() const { return m_importServices.docxImportOptions(); }
    // The folder export last wrote to; a folder that has gone is forgotten. The key names the package.
    QString defaultExportFolderAutosaveName() const;
    QString defaultExportFolder() const;
    // --- Sync with an external folder
    // The map of item UUIDs to the numbers their files in the sync folder carry; each change marks the
    // project changed.
    const QMap<QString, qint64>& externalFolderSyncIDMap() const { return m_projectData.externalFolderSyncIDMap(); }
    std::optional<qint64> externalFolderSyncIDForBinderUniqueID(const QString& uuid) const;
    void setExternalFolderSyncID_forBinderUniqueID(qint64 number, const QString& uuid)
    {
        m_projectData.setExternalFolderSyncID_forBinderUniqueID(number, uuid);
    }
    void clearExternalFolderSyncIDMap() { m_projectData.clearExternalFolderSyncIDMap(); }
    // The project's folder sync controller, made on first use by the maker installed at launch; null without.
    PLMFolderSyncPort* folderSyncingController() const;
    void orderFrontReplaceSheet();
    // Once the window first became main: offers a sync when the folder holds newer files.
    void checkForExternalSyncFolderChanges();
    // During the last save before closing: brings the folder up to date when the project is newer.
    bool checkExternalSyncFolderNeedsUpdating();
    std::optional<platform::MutableAttributedString> attributedStringFromTextFileAtPath(const QString& path);
    Pointer binderDocumentFromFile_error(const QString& path, platform::Error* error);
    Pointer binderDocumentFromFile_resolveAliases_error(
        const QString& path, bool resolveAliases, platform::Error* error);
    // Nothing when there is no import controller.
    std::optional<PLMBinderDocumentList> importFiles_intoParent_atIndex(
        const QStringList& paths, const Pointer& parent, qsizetype index);
    std::optional<PLMBinderDocumentList> importResearchFilesAsAliases_intoParent_atIndex(
        const QStringList& paths, const Pointer& parent, qsizetype index);
    // Where imported items go: after the selected item, into a selected folder, else at the end of Research.
    void getImportParent_andIndex(Pointer* parent, qsizetype* index) const;
    // The Import commands' panels (see PLMProjectImportExport).
    void importResearchFilesAsAliases();
    void importPlainTextScreenplay();
    // Asks for another project package and imports, merges or recovers it.
    void importPlumenerProject();

    void orderFrontImportWebPageSheet();
    // The research alias panel's filter: while it shows, project packages and text files cannot be chosen.
    bool panel_shouldEnableURL(const QUrl& url) const;

    // --- Export ----------------------------------------------------------------------------------------------

    // The Import and Export commands, the folder sync and the project replace sheet are PLMProjectImportExport's.

private:
    // Made, and their hooks filled, by the constructor (PLMMainDocument.cpp) in this order; they go in reverse.
    // First, so that the project's parts stay reachable while the rest of the document goes.
    PLMProjectPartOwners m_partOwners;
    // Early, so that they outlive whatever may ask them; the item edits work on parts bound here and used once
    // the document is made (the index contents they ask of the project at use: they are made later).
    PLMItemEdits m_itemEdits;
    PLMProjectImportServices m_importServices;
    // Before the rest of the document, which may ask the models until it goes; with the document's own names.
    PLMProjectMetadataModels m_metadataModels;
    PLMSectionTypesModel& m_sectionTypesModel;
    PLMLabelAndStatusModel& m_labelAndStatusModel;
    PLMProjectDisplayOptions& m_projectDisplayOptions;
    // The project's data, with the document's own name for the index contents.
    PLMProjectData m_projectData;
    PLMProjectIndexContents& m_project;
    PLMProjectTargets m_projectTargets;
    // The binder tree and its items, with the document's own name for the tree.
    PLMProjectItems m_items;
    std::unique_ptr<PLMBinderTree>& m_binderController;
    std::unique_ptr<PLMDocumentBinderPasteboard> m_binderPasteboard;
    std::unique_ptr<PLMDocumentExport> m_exportServices;
    // After the export services, which its export commands use.
    std::unique_ptr<PLMProjectImportExport> m_importExport;
    bool m_showingResearchAliasPanel = false;
    std::unique_ptr<PLMProjectTextMenus> m_textMenus;
    std::shared_ptr<PLMCompositionTextActions> m_compositionTextActions;
    std::unique_ptr<JXStylesManager> m_stylesManager;
    std::shared_ptr<PLMCompileDraftHelper> m_compileDraftHelper;
    std::shared_ptr<platform::WindowController> m_snapshotsManager;
    PLMProjectPrinting m_printing;
    std::shared_ptr<PLMProjectSettingsSheetPort> m_projectSettingsSheetController;
    std::unique_ptr<PLMCustomMetaDataModel> m_customMetaData;
    std::unique_ptr<PLMCrossPlatformUIStates> m_uiStates;
    std::shared_ptr<platform::UndoManager> m_undoManager;
    PLMProjectMainWindowState m_mainWindow;
    PLMProjectLegacyCopy m_legacyCopy;
    PLMTextDisplayToggles m_textDisplayToggles;
    QVariantMap m_UISettings;
    // The menus' hooks build menus: the constructor fills them where menus are complete types.
    PLMProjectMenus m_menus;
    PLMProjectItemIcons m_itemIcons;
    PLMProjectCustomIcons m_customIcons;
    PLMDocumentTextCommands m_textCommands;
    PLMProjectMenuCommands m_menuCommands;
    PLMProjectRecentDocuments m_recentDocuments;
    PLMProjectBookmarks m_bookmarks;
    PLMAutosavePeriod m_autosavePeriod;
    PLMProjectChangeTracker m_changeTracker;
    PLMProjectSaver m_saver;
    PLMWebOrPDFConversion m_webOrPDFConversion;
    PLMItemTextStore m_itemTextStore;
    PLMWritingSession m_writingSession;
    PLMProjectSearchIndex m_searchIndex;
    PLMOpenPackage m_openPackage;
    PLMItemPlaceholders m_placeholders;
    PLMProjectBackups m_backups;
    PLMProjectSnapshots m_snapshots;
    PLMProjectOpening m_opening;
    std::unique_ptr<PLMProjectStyles> m_styles;
    std::unique_ptr<PLMProjectScriptFormats> m_scriptFormats;
    std::vector<platform::ObserverToken> m_observers;
    platform::ObserverToken m_mainWindowObserver;

    void mainWindowDidBecomeMain(const platform::Notification& notification);

    // Last, so that they go first: panels and commands refer to the rest of the document. The commands,
    // services, composition mode and statistics windows (the last go first, while the project they count
    // still stands).
    PLMProjectObjects m_projectObjects;
};
