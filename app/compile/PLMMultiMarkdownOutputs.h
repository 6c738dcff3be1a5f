#pragma once

#include "app/PlumenerExport.h"

#include "platform/foundation/Error.h"
#include "platform/text/AttributedString.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

class PLMCompileDraftHelper;
class QWidget;

// The MultiMarkdown and Pandoc output types written from the engine's MultiMarkdown
// text: the text file with its pictures, the MultiMarkdown converter for HTML, LaTeX (with its support
// files), OpenDocument and flat OpenDocument, pdflatex or xelatex for PDF, and Pandoc for DOCX, DocBook and
// ePub. Outside programs run as child processes with argument lists, in private working folders, through the
// compile run's process runner: a run that goes on offers Cancel, which ends it and fails the output with a
// cancelled error. A result made there is put beside the chosen path and renamed over it, so a failure or a
// cancelled run keeps what was there.
// Every operation answers success and, on failure, fills the error when one is given.
class PLM_EXPORT PLMMultiMarkdownOutputs {
public:
    // The e-book side that Pandoc ePub needs: the OPF metadata elements of the project (one XML element per
    // entry, without title and creators) and the cover picture written into a folder (its file name, or
    // nothing). The e-book generator installs both at application start; without it Pandoc writes its own.
    struct EBookServices {
        std::function<QStringList(PLMCompileDraftHelper& engine, int ePubVersion, const QString& identifier)>
            opfMetaDataElements;
        std::function<std::optional<QString>(const QString& folder, PLMCompileDraftHelper& engine)> writeCoverImage;
    };
    static void setEBookServices(EBookServices services);
    // The installed ones (empty before the generator installs them).
    static const EBookServices& eBookServices();

    // Shows a converter's failure (the log panel, or the converter error panel); tests install their own.
    enum class Panel { LaTeXPDFLog, MultiMarkdownErrors };
    using ReportPresenter = std::function<void(Panel panel, const QString& text)>;
    static void setReportPresenter(ReportPresenter presenter);

    // The converter that ships with the program, written out once per run into a private folder.
    static QString bundledMultiMarkdownFolder();
    // An installed converter in /usr/local/bin, or the program's own (which needs pandoc).
    static bool canUseMultiMarkdownConverter();
    // The pandoc the Pandoc outputs run (ePub or the others); nothing, and the error they give, without one.
    static QString pandocPathOrError(bool ePub, platform::Error* error);
    // The TeX engine of the PDF output (xelatex for the "Manuscript" class, else pdflatex); nothing, and the
    // error the output gives, without one.
    static QString latexEnginePathOrError(const QVariantMap& formatOptions, platform::Error* error);

    explicit PLMMultiMarkdownOutputs(PLMCompileDraftHelper& engine);
    // The window the Cancel panel of a long run belongs to.
    void setParentWindow(QWidget* window) { m_parentWindow = window; }

    // The compile run's writer: the engine's type decides. The compiled text becomes MultiMarkdown first.
    bool writeCompiledText_toPath(const platform::AttributedString& compiled, const QString& path,
        QStringList* exportedImageFiles, platform::Error* error);

    // --- MultiMarkdown ---------------------------------------------------------------------------------------
    bool exportString_toMultiMarkdownFile_withImages_exportedImageFiles_error(const QString& string,
        const QString& path, const QVariantList& images, QStringList* exportedImageFiles, platform::Error* error);
    bool exportString_toMultiMarkdownFile_forceUseEnclosingFolder_withImages_exportedImageFiles_error(
        const QString& string, const QString& path, bool force, const QVariantList& images,
        QStringList* exportedImageFiles, platform::Error* error);
    bool exportString_toProcessedFile_withImages_error(
        const QString& string, const QString& path, const QVariantList& images, platform::Error* error);
    bool exportString_toProcessedFile_requiresFolder_forceUseEnclosingFolder_withImages_error(const QString& string,
        const QString& path, bool requiresFolder, bool force, const QVariantList& images, platform::Error* error);
    static QString multiMarkdownLaunchPathForBinaryName_environment_error(
        const QString& name, QProcessEnvironment* environment, platform::Error* error);
    bool exportString_toMultiMarkdownOpenOfficeFile_withImages_error(
        const QString& string, const QString& path, const QVariantList& images, platform::Error* error);
    bool exportString_toMultiMarkdownProcessedFile_arguments_withImages_error(const QString& string,
        const QString& path, const QStringList& arguments, const QVariantList& images, platform::Error* error);
    bool exportString_toMultiMarkdownLaTeXFile_withImages_error(
        const QString& string, const QString& path, const QVariantList& images, platform::Error* error);
    bool exportString_toMultiMarkdownLaTeXFile_withImages_forceUseEnclosingFolder_error(
        const QString& string, const QString& path, const QVariantList& images, bool force, platform::Error* error);
    bool exportString_toMultiMarkdownPDFFile_withImages_error(
        const QString& string, const QString& path, const QVariantList& images, platform::Error* error);

    // --- Pandoc ----------------------------------------------------------------------------------------------
    QString opfMetaDataStringForPandocExport();
    bool exportString_toPandocEPUBFile_withImages_error(
        const QString& string, const QString& path, const QVariantList& images, platform::Error* error);
    bool exportString_toPandocFile_arguments_extension_withImages_error(const QString& string, const QString& path,
        const QStringList& arguments, const QString& extension, const QVariantList& images, platform::Error* error);
    bool exportString_toPandocDOCXFile_withImages_error(
        const QString& string, const QString& path, const QVariantList& images, platform::Error* error);
    bool exportString_toPandocDocBookFile_withImages_error(
        const QString& string, const QString& path, const QVariantList& images, platform::Error* error);

    // What the last run showed: the failure report of the log panel and the converter's messages.
    const QString& lastReport() const { return m_lastReport; }
    const QString& lastConverterErrors() const { return m_lastConverterErrors; }
    // The arguments of the last Pandoc or LaTeX run (the last of the three LaTeX runs).
    const QStringList& lastArguments() const { return m_lastArguments; }

    // Puts a finished file or folder at the path: beside it under a free name first, then renamed over it.
    // False (the path as it was, the source where it was) when either step fails. Tests may replace the
    // rename.
    static bool placeResult_atPath(const QString& result, const QString& path);
    static void setRenameForTesting(std::function<bool(const QString& from, const QString& to)> rename);

private:
    struct Run {
        bool started = false;
        bool cancelled = false;
        QString program;
        int exitCode = -1;
        QByteArray standardOutput;
        QString standardError;
    };
    Run run(const QString& program, const QStringList& arguments, const QString& workingFolder,
        const QProcessEnvironment& environment, const QByteArray& input = {}, bool writeInput = false);
    // True (with the cancelled error) when the author cancelled the run.
    static bool wasCancelled(const Run& run, platform::Error* error);
    // The text for a converter that embeds the pictures it names, run in folder: links to files outside the
    // package (and that folder, when it is the compile's own) stay only when the author agrees, else they are
    // left as text.
    QString withOutsideImageLinksChecked(const QString& string, const QString& folder, bool folderIsOwn = true);
    void showReport(const QString& standardError, const QString& standardOutput, const QString& logPath);
    void showConverterErrors(const QString& text);
    // A converter that did not start or wrote errors: shows them and sets the error (unwritten, or the
    // temporary folder's full disk); false when the run went well.
    bool reportedConverterFailure(
        const Run& result, const QString& path, const QString& unwritten, platform::Error* error);

    PLMCompileDraftHelper& m_engine;
    QWidget* m_parentWindow = nullptr;
    QString m_lastReport;
    QString m_lastConverterErrors;
    QStringList m_lastArguments;
    // Adds to an output that goes into a folder of its own while that folder is still made beside the old
    // output (LaTeX's support files); false when that failed.
    std::function<bool(const QString& folder)> m_completeOutputFolder;
};
