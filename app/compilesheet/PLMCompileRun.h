#pragma once

#include "app/PlumenerExport.h"
#include "app/compileformats/PLMCompileOutputType.h"

#include "platform/text/AttributedString.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

class JXPageLayoutView;
class PLMCompileDraftHelper;
class PLMCompileDraftSheetHost;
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
        bool allowsOtherFileTypes = true;
        bool offersHiddenExtension = false;
        // What the panel shows below its file list.
        enum class Accessory { None, Standard, PlainText, OverwriteFiles, OverwriteFilesAndPlainText };
        Accessory accessory = Accessory::None;
        QString extensionButtonTitle; // the plain-text views' check box
        quint64 type = compileOutputTypeCode(PLMCompileOutputType::Print);
        // The standard view's applications (display names and identifiers) and the one selected.
        QStringList applicationNames;
        QStringList applicationIdentifiers;
        qsizetype selectedApplication = 0;
        // Plain text, Fountain and MultiMarkdown: the extensions the check box turns on, and the remembered one.
        QStringList typeExtensions;
        QString rememberedExtension;
    };
    // The extension check box: on forces one of the type's extensions, off allows the remembered one alone
    // (any when there is none) and other types; the choice is remembered.
    static void toggleAddTXTExtension(
        bool on, const ExportPanelRequest& request, QStringList* allowed, bool* allowsOtherFileTypes);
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
    // scripts): the compiled text to the path with the compile's document attributes for the type (metadata,
    // page settings and the writer's settings), a message on failure. A type without one fails.
    using OutputWriter = std::function<bool(const platform::AttributedString& text, const QString& path,
        const QVariantMap& documentAttributes, QString* message)>;
    static void setOutputWriter(PLMCompileOutputType type, OutputWriter writer);
    // A writer that also reads the compile engine's options and binder (the combined HTML file).
    using EngineOutputWriter = std::function<bool(PLMCompileDraftHelper& engine, const platform::AttributedString& text,
        const QString& path, const QVariantMap& documentAttributes, QString* message)>;
    static void setOutputWriter(PLMCompileOutputType type, EngineOutputWriter writer);
    static void setOutputWriter(PLMCompileOutputType type, std::nullptr_t) { setOutputWriter(type, OutputWriter()); }
    // Registers the engine's combined HTML file as the writer of HTML.
    static void installCombinedHTMLWriter();
    // Registers the framework's own DOCX writer: as the DOCX entry point and as the writer of DOCX.
    static void installFrameworkDocxWriter();
    // The Kindle writers (KF8 and mobi) also give their log, shown in the log panel when they fail.
    using LoggingOutputWriter = std::function<bool(
        const platform::AttributedString& text, const QString& path, QString* message, QString* log)>;
    static void setKindleWriter(PLMCompileOutputType type, LoggingOutputWriter writer);
    using EngineLoggingOutputWriter = std::function<bool(PLMCompileDraftHelper& engine,
        const platform::AttributedString& text, const QString& path, QString* message, QString* log)>;
    static void setKindleWriter(PLMCompileOutputType type, EngineLoggingOutputWriter writer);
    static void setKindleWriter(PLMCompileOutputType type, std::nullptr_t)
    {
        setKindleWriter(type, LoggingOutputWriter());
    }
    // Registers the e-book generator as the writer of ePub 3 and 2 and Kindle KF8 and legacy mobi.
    static void installEBookWriters();
    // Why this program cannot write an output type (no writer for it was installed), in words for the
    // writer; empty when it can. The compile window offers such a type disabled, with the reason.
    static QString unavailableReasonForCompileFileType(quint64 type);
    // The log panel: the output of a failed outside tool (the program's own panel unless tests replace it).
    using LogPanelPresenter = std::function<void(const QString& log, QWidget* parent)>;
    static void setLogPanelPresenter(LogPanelPresenter presenter);
    void showLogPanel(const QString& log) const;
    // The print operation for print and PDF (the print job's own when none is set).
    using PrintRunner = std::function<bool(JXPageLayoutView& view, const QString& pdfPath, QString* message)>;
    static void setPrintRunner(PrintRunner runner);

    // The extensions the panel offers for the type, in order; nothing for an e-book whose source files are kept.
    static std::optional<QStringList> fileExtensionsForCompileFileType(
        quint64 type, const QVariantMap& formatOptions, const QVariantMap& projectOptions);
    // The path a writer means when the name typed in the panel ends in another compile type's extension
    // (saltroad.pdf for Rich Text): asked in an alert, which offers the type's own extension or the name as
    // typed. Nothing when the writer cancels; the path unchanged when its extension belongs to the type, is
    // the remembered one, or is no compile type's.
    static std::optional<QString> pathForTypedExtension(
        const QString& path, quint64 type, const QStringList& typeExtensions, const QString& rememberedExtension);
    // The user defaults keys of a project package's file name.
    static QString compileFilenameAutosaveName(const QString& packageFileName);
    static QString compileFolderAutosaveName() { return QStringLiteral("DefaultCompileFolder"); }

    explicit PLMCompileRun(PLMCompileDraftSheetHost& sheet);

    // The converter warning for DOC and ODT files when LibreOffice is missing (suppressible): false for Cancel
    // or the site button.
    static bool showConverterWarningIfNecessary(const QString& okTitle, const QStringList& fileNames);
    // The format warning before DOC and ODT output that the converter cannot write in full; false: no compile.
    bool runWarningsIfNecessary();

    // The Compile button's road: warnings, the "Export" panel, and the compile on the next turn of the event
    // loop once the panel is gone; the completion (whether a file was written) runs on every way out, and the
    // close flag closes the window afterwards.
    using Completion = std::function<void(bool written)>;
    static void startCompile(PLMCompileDraftSheetHost& sheet, bool close, Completion completion);
    // The format editor's test compile: the window's format options, type and format settings and the
    // engine's four values are put back on every way out.
    static void compileDraftUsingFormatCompileOptions_compileFileType(
        PLMCompileDraftSheetHost& sheet, const QVariantMap& formatOptions, quint64 type, Completion completion = {});
    // The format editor's "Test HTML...": a separate engine of the project, given the edited options, the
    // window's project options and format settings and the type, compiles the text, and the HTML5 content
    // files of an ePub 3 or Kindle KF8 book are written into a folder at the path,
    // replacing what is there. False when the window has no project or the folder was not written.
    static bool writeHTMLTestFilesToPath_formatCompileOptions_compileFileType(
        PLMCompileDraftSheetHost& sheet, const QString& path, const QVariantMap& formatOptions, quint64 type);
    // The window's format settings, with the duplicated format's entry also under the options' identifier.
    static QVariantMap formatSettingsIncludingDuplicatedFormatForFormatCompileOptions(
        const PLMCompileDraftSheetHost& sheet, const QVariantMap& formatOptions);

    // Hands the window's project options, format settings, format options and type to the engine.
    void applyCompileSettingsToCompileDraftHelper();
    // Applies the settings, asks for the file (not for print), compiles and writes at once. Answers whether
    // the output was written or printed; a failure has been told in an alert.
    bool compileDraftUsingCurrentOptions();
    // The extension of the file post-processing makes from plain text or MultiMarkdown; empty when unknown.
    QString postProcessedTextFileExtension() const;
    // Rebuilds the list of applications that can open the output; whether there is one.
    bool updateCompiledDocumentExternalEditorSettings();
    void openCompiledDocumentAtPathIfNecessary(const QString& path);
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
    bool postProcessTextFile(const QString& path, const QVariantMap& format, QString* message,
        const QStringList& imageFiles = {}, QString* movedPath = nullptr);
    const QString& postProcessingLog() const { return m_postProcessingLog; }
    // The approval is remembered by a hash of the format's post-processing keys.
    static QString postProcessingApprovalKey(const QVariantMap& format);
    // The web archive of the compiled text.
    static bool writeWebArchive(
        PLMCompileDraftHelper& engine, const platform::AttributedString& text, const QString& path, QString* message);
    // The warnings of the last print or PDF job.
    const QStringList& warnings() const { return m_warnings; }

private:
    struct Request {
        QString path;
        QStringList tagNames;
        bool close = false;
        Completion completion;
    };
    bool compileAfterDelay(const Request& request);
    // Nothing when the run ends before a file is chosen (print, refused warning, cancelled panel).
    std::optional<Request> prepareCompile(bool close, const Completion& completion);
    QString packageFileName() const;
    void rememberCompiledPath(const QString& path) const;

    PLMCompileDraftSheetHost& m_sheet;
    QStringList m_warnings;
    QString m_postProcessingLog;
    bool m_canOpenCompiledDocument = false;
    QStringList m_applicationNames;
    QStringList m_applicationIdentifiers;
    qsizetype m_selectedApplication = 0;
};
