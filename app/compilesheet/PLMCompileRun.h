#pragma once

#include "app/PlumenerExport.h"

#include "platform/text/AttributedString.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

class JXPageLayoutView;
class PLMCompileDraftSheetController;
class QWidget;

// The compile road of the compile window once its settings are saved: the engine gets the window's settings,
// the "Export" panel asks for the file, the engine compiles and the writer of the output type writes it (or
// the print job prints it), then the chosen file name and folder are remembered and a failure is told.
class PLM_EXPORT PLMCompileRun {
public:
    struct ExportPanelRequest {
        QString title;
        QString directory;
        QString proposedName;
        // The extensions offered, in order; none when any name is accepted.
        std::optional<QStringList> extensions;
        bool offersHiddenExtension = false;
    };
    struct ExportPanelAnswer {
        QString path;
        QStringList tagNames;
        bool hideExtension = false;
    };
    // Shows the "Export" panel; nothing when the author cancels. The program's own panel is the save panel;
    // tests install one that answers directly.
    using ExportPanelPresenter
        = std::function<std::optional<ExportPanelAnswer>(const ExportPanelRequest& request, QWidget* parent)>;
    static void setExportPanelPresenter(ExportPanelPresenter presenter);

    // A writer of an output type whose writer lives elsewhere (DOCX of the framework's own, HTML, e-books,
    // scripts): the compiled text to the path, a message on failure. A type without one fails.
    using OutputWriter
        = std::function<bool(const platform::AttributedString& text, const QString& path, QString* message)>;
    static void setOutputWriter(quint64 type, OutputWriter writer);
    // The print operation for print and PDF (the print job's own when none is set).
    using PrintRunner = std::function<bool(JXPageLayoutView& view, const QString& pdfPath, QString* message)>;
    static void setPrintRunner(PrintRunner runner);

    // The extensions the panel offers for the type, in order; nothing for an e-book whose source files are kept.
    static std::optional<QStringList> fileExtensionsForCompileFileType(
        quint64 type, const QVariantMap& formatOptions, const QVariantMap& projectOptions);
    // The user defaults keys of a project package's file name.
    static QString compileFilenameAutosaveName(const QString& packageFileName);
    static QString compileFolderAutosaveName() { return QStringLiteral("DefaultCompileFolder"); }

    explicit PLMCompileRun(PLMCompileDraftSheetController& sheet);

    // Hands the window's project options, format settings, format options and type to the engine.
    void applyCompileSettingsToCompileDraftHelper();
    // Applies the settings, asks for the file (not for print), compiles and writes. Answers whether the output
    // was written or printed; a failure has been told in an alert.
    bool compileDraftUsingCurrentOptions();
    // The writer switch: compiles and writes the chosen file. False with the message (empty when the writer
    // gave none).
    bool compileToPath(const QString& path, const QStringList& tagNames, QString* message);
    // Print (no path) or PDF through the print job; its warnings are told.
    bool printOrWritePDFToPath(const QString& path, const QStringList& tagNames, QString* message);
    // The folder the panel opens in: the project's last compile folder, the last one of any project, or the
    // Documents folder.
    QString defaultCompileFolderPath() const;
    // Runs the format's post-processing tool over a compiled text file (asking first when the command is new
    // or changed); false with the message, and the tool's output in postProcessingLog(), when it fails.
    bool postProcessTextFile(const QString& path, const QVariantMap& format, QString* message);
    const QString& postProcessingLog() const { return m_postProcessingLog; }
    // The approval is remembered by a hash of the format's post-processing keys.
    static QString postProcessingApprovalKey(const QVariantMap& format);
    // The warnings of the last print or PDF job.
    const QStringList& warnings() const { return m_warnings; }

private:
    QString packageFileName() const;
    void rememberCompiledPath(const QString& path) const;
    bool writeMultiMarkdownOutput(const platform::AttributedString& text, const QString& path, QString* message);
    bool writeRichText(quint64 type, const platform::AttributedString& text, const QString& path, QString* message);

    PLMCompileDraftSheetController& m_sheet;
    QStringList m_warnings;
    QString m_postProcessingLog;
};
