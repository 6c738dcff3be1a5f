#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectLegacyCopyPort.h"
#include "app/projectfiles/PLMLegacyProjectIndex.h"

#include <functional>

class PLMCompileDraftHelper;
class PLMCrossPlatformUIStates;
class PLMLabelAndStatusModel;
class PLMBinderMetadataPort;
class PLMMetadataProjectPort;

// What a copy of the project in the previous format ("1.5") takes of it: the compile options and the
// project's title and authors, the older keys of the UI state, the expanded keywords; the item files and
// the project index it takes are the document's, which it asks through its hooks. What it reads of the
// compile settings is defined with the compile engine (app/compile/PLMProjectLegacyCopyCompileSettings.cpp).
class PLM_EXPORT PLMProjectLegacyCopy : public PLMProjectLegacyCopyPort {
public:
    using Pointer = PLMBinderDocumentPointer;
    // What the copy asks of the project document beyond its parts.
    struct Hooks {
        // The project's shared UI state and its compile engine (made on first need).
        std::function<PLMCrossPlatformUIStates&()> uiStates;
        std::function<PLMCompileDraftHelper&()> compileDraftHelper;
        // The item files, the platform UI state and the project index as the document writes them.
        std::function<QString(const Pointer&)> notesFilePath;
        std::function<QString(const Pointer&)> stylesFilePath;
        std::function<QString(const Pointer&)> notesStylesFilePath;
        std::function<const QVariantMap&()> platformSpecificUIStates;
        std::function<PLMBinderIDAndTitleMap()> legacyIDsAndTitles;
        std::function<std::optional<QByteArray>(const std::optional<PLMBinderIDAndTitleMap>&, platform::Error*)>
            legacyProjectXMLData;
    };
    // The label and status model names the outliner's columns; the opened binder stands for the binder
    // until the binder controller holds it.
    PLMProjectLegacyCopy(PLMMetadataProjectPort& metadata, const PLMBinderMetadataPort& binderMetadata,
        const PLMLabelAndStatusModel& labelAndStatusModel, const std::optional<PLMBinderDocumentList>& openedBinder,
        Hooks hooks);

    PLMBinderIDAndTitleMap mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles() const override;
    QVariantMap projectCompileOptions() override;
    QList<qint64> keywordExpandedItemIDs() const override;

    QString notesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const override;
    QString stylesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const override;
    QString notesStylesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const override;
    const QVariantMap& platformSpecificUIStates() const override;
    // The older UI settings keys of the project's UI state, for the exported "Settings/ui.plist".
    QVariantMap legacyUISettingsWithBinderIDAndTitleMap(const PLMBinderIDAndTitleMap& map) override;
    std::optional<QByteArray> legacyPlumenerProjectXMLDataWithBinderIDAndTitleMap(
        const std::optional<PLMBinderIDAndTitleMap>& map, platform::Error* error = nullptr) override;

    // The project's title and author names from its compile settings.
    PLMLegacyProjectProperties legacyProjectProperties();
    // Tells the shared UI state what its older keys need of the project (name, columns, binder rows).
    void updateLegacyUIStatesProjectInfo();

private:
    PLMMetadataProjectPort& m_metadata;
    const PLMBinderMetadataPort& m_binderMetadata;
    const PLMLabelAndStatusModel& m_labelAndStatusModel;
    const std::optional<PLMBinderDocumentList>& m_openedBinder;
    Hooks m_hooks;
};
