#pragma once

#include "app/PlumenerExport.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMOptionsRecord.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <memory>

class PLMBinderDocument;
class PLMCompileContentsPane;
class PLMCompileDraftHelper;
class PLMCompileFormatEditorInterface;
class PLMCompileSectionsLayoutChooserInterface;
class PLMOptionsController;
class PLMProjectPort;
class QLabel;
class QProgressBar;
class QWidget;

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;

// What the compile window's tabs, previews and compile run ask of the window that shows them: the project and
// its engine, the choices being edited, the chosen format's entry, the progress a compile drives, and the
// format editor and layouts chooser a section layout opens. They hold the window by this interface, so that
// they need not know the window's own header.
class PLM_EXPORT PLMCompileDraftSheetHost {
public:
    // Format list rows and entries.
    static inline const QString LocationKey = QStringLiteral("Location");
    static inline const QString PathKey = QStringLiteral("Path");
    // The option tabs, by tag.
    enum OptionTab { ContentsTab = 0, MetaDataTab, OptionsTab, ReplacementsTab, CoverTab, ToCTab };

    // What a compile takes from the window: the format's options, the output type and the formats' settings.
    // A test compile puts its own in place for its run and the window's back afterwards, stored as they are,
    // without the setters' side effects on the window.
    struct CompileChoices {
        QVariantMap formatCompileOptions;
        quint64 compileFileType = compileOutputTypeCode(PLMCompileOutputType::Print);
        PLMFormatSettingsRecords formatSettings;
    };

    virtual ~PLMCompileDraftSheetHost() = default;

    // --- The project and the window ----------------------------------------------------------------------------

    virtual PLMProjectPort* mainDocument() const = 0;
    virtual PLMCompileDraftHelper* compileDraftHelper() const = 0;
    virtual QWidget* window() = 0;
    virtual bool isWindowLoaded() const = 0;
    virtual void close() = 0;
    // Escape: closes the popover open over the window, else cancels; while a popover is open, Escape is not
    // the Cancel button's.
    virtual void cancelOperation() = 0;
    virtual void setCancelKeyEquivalentEnabled(bool enabled) = 0;

    // --- The choices being edited ------------------------------------------------------------------------------

    virtual const PLMOptionsRecordPointer& projectCompileOptions() const = 0;
    virtual PLMOptionsController& projectOptionsController() const = 0;
    virtual const PLMFormatSettingsRecords& formatSettings() const = 0;
    virtual QVariantMap formatSettingsValues() const = 0;
    virtual const PLMOptionsRecordPointer& currentFormatSettings() const = 0;
    virtual const QMap<QString, QString>& currentFormatSectionTypesAndLayoutsMap() const = 0;
    virtual quint64 selectedCompileFileType() const = 0;
    virtual const QString& currentFormatIdentifier() const = 0;
    virtual const QVariantMap& formatCompileOptions() const = 0;
    // The format list's selected entry (LocationKey, PathKey ...), empty when none is selected.
    virtual QVariantMap selectedFormatEntry() const = 0;
    virtual qint64 selectedOptionsTab() const = 0;
    virtual CompileChoices compileChoices() const = 0;
    virtual void storeCompileChoices(const CompileChoices& choices) = 0;

    // --- Compiling ---------------------------------------------------------------------------------------------

    // The progress bar and conversion label a compile drives now (the window's own, or the format editor's
    // during a test compile).
    virtual QProgressBar* compileProgressIndicator() const = 0;
    virtual QLabel* compileConvertingFormatLabel() const = 0;

    // --- Contents and section layouts --------------------------------------------------------------------------

    virtual PLMCompileContentsPane& contentsPane() const = 0;
    // The items the contents tab shows.
    virtual const PLMBinderDocumentList& draftDocuments() const = 0;
    virtual void updateUsedSectionLayoutPreviews() = 0;

    // --- Editing a format from a section layout ----------------------------------------------------------------

    virtual PLMCompileFormatEditorInterface* formatEditorController() const = 0;
    virtual PLMCompileSectionsLayoutChooserInterface* sectionLayoutsChooser() const = 0;
    virtual bool showingLayoutsChooser() const = 0;
    virtual void setShowsFormatEditor_animate(bool show, bool animate) = 0;
    // The format the editor about to open duplicates (empty when it edits the format itself) and the one it
    // edits in place.
    virtual const QString& duplicatedFormatIdentifier() const = 0;
    virtual void setDuplicatedAndEditedFormatIdentifiers(const QString& duplicated, const QString& edited) = 0;
    // The layout the format editor selects when it opens.
    virtual void setEditedSectionLayoutIdentifier(const QString& identifier) = 0;
};
