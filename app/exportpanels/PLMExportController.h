#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/export/PLMExportOptions.h"
#include "app/ports/PLMExportProjectPort.h"

#include "platform/appkit/SavePanel.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;

// The export commands of one project: Export Files, OPML, outliner contents as separated values, and
// comments and annotations. Each asks for the place in a save panel with its choices beside it, shows
// progress while it works and ends with an alert that names whatever could not be written.
class PLM_EXPORT PLMExportController : public PLMExportControllerPort {
public:
    explicit PLMExportController(PLMExportProjectPort& project);
    ~PLMExportController() override;

    // Installs the maker of the project documents' export controllers.
    static void install();

    void exportFiles() override;
    void exportAsOPML() override;
    void exportOutlinerAsSeparatedValuesFile() override;
    void exportAnnotations() override;

    // The settings of Export Files as the project keeps them.
    PLMExportOptions storedExportOptions() const;
    void exportFilesToPath(const QString& path);
    void exportOPMLToPath(const QString& path);
    void exportOutlinerAsSeparatedValuesToPath(const QString& path);
    void exportAnnotationsToPath(const QString& path);

    // The warning before DOC or ODT files are written without LibreOffice; true to go on.
    static bool showConverterWarningIfNecessaryWithOKString_filenames(
        const QString& okTitle, const QStringList& filenames);

private:
    void loadExportFilesView();
    void updateAllowedExportFileTypesForExportSavePanel();
    void runPanel(const std::function<void(const QString& path)>& chosen);
    void showFailures(const QString& title, const QStringList& failures);

    PLMExportProjectPort& m_project;
    std::unique_ptr<platform::SavePanel> m_panel;
    PLMBinderDocumentList m_exportItems;

    // The accessory views, made once and kept with their state between exports.
    std::unique_ptr<QWidget> m_exportFilesView;
    QComboBox* m_formatPopUp = nullptr;
    QLabel* m_infoTextField = nullptr;
    QLabel* m_nonTextFilesLabel = nullptr;
    QCheckBox* m_snapshotsButton = nullptr;
    QCheckBox* m_removeCommentsButton = nullptr;
    QCheckBox* m_defaultFDXButton = nullptr;
    QCheckBox* m_convertMMDButton = nullptr;
    QCheckBox* m_plainTextExtensionButton = nullptr;
    std::unique_ptr<QWidget> m_OPMLView;
    std::unique_ptr<QWidget> m_separatedValuesView;
    QComboBox* m_separatedValuesTypePopUp = nullptr;
    QComboBox* m_separatedValuesEncodingPopUp = nullptr;
    QCheckBox* m_visibleColumnsOnlyButton = nullptr;
    std::unique_ptr<QWidget> m_annotationsView;
    QCheckBox* m_annotationsSelectedOnlyButton = nullptr;
    QCheckBox* m_annotationsIncludeTitlesButton = nullptr;
    QCheckBox* m_annotationsIncludeLinksButton = nullptr;
};
