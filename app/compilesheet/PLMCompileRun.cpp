#include "app/compilesheet/PLMCompileRun.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompilePrintJob.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMMultiMarkdownOutputs.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compilesheet/PLMCompileDraftSheetController.h"
#include "app/compilesheet/PLMCompilePostProcessing.h"
#include "app/document/PLMMainDocument.h"

#include "framework/conversion/JXAttributedStringAsposeConverters.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/SavePanel.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/io/RtfWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <sys/xattr.h>

namespace {

PLMCompileRun::ExportPanelPresenter& exportPanelPresenter()
{
    static PLMCompileRun::ExportPanelPresenter presenter;
    return presenter;
}

QMap<quint64, PLMCompileRun::OutputWriter>& outputWriters()
{
    static QMap<quint64, PLMCompileRun::OutputWriter> writers;
    return writers;
}

PLMCompileRun::PrintRunner& printRunner()
{
    static PLMCompileRun::PrintRunner runner;
    return runner;
}

std::optional<PLMCompileRun::ExportPanelAnswer> runSavePanel(
    const PLMCompileRun::ExportPanelRequest& request, QWidget* parent)
{
    platform::SavePanel panel;
    panel.title = request.title;
    panel.prompt = request.title;
    panel.canCreateDirectories = true;
    panel.directoryURL = QUrl::fromLocalFile(request.directory);
    panel.nameFieldStringValue = request.proposedName;
    if (request.extensions)
        panel.allowedFileTypes = *request.extensions;
    panel.allowsOtherFileTypes = true;
    Q_UNUSED(parent);
    if (panel.runModal() != platform::ModalResponseOK || panel.URL().isEmpty())
        return std::nullopt;
    return PLMCompileRun::ExportPanelAnswer {panel.URL().toLocalFile(), {}, false};
}

bool setFreedesktopTags(const QString& path, const QStringList& tags)
{
    const QByteArray value = tags.join(u',').toUtf8();
    return ::setxattr(QFile::encodeName(path).constData(), "user.xdg.tags", value.constData(), size_t(value.size()), 0)
        == 0;
}

bool writeAtomically(const QByteArray& data, const QString& path, QString* message)
{
    platform::Error error;
    if (platform::writeDataToFileAtomically(data, path, &error))
        return true;
    *message = error.localizedDescription();
    return false;
}

} // namespace

void PLMCompileRun::setExportPanelPresenter(ExportPanelPresenter presenter)
{
    exportPanelPresenter() = std::move(presenter);
}

void PLMCompileRun::setOutputWriter(quint64 type, OutputWriter writer)
{
    if (writer)
        outputWriters().insert(type, std::move(writer));
    else
        outputWriters().remove(type);
}

void PLMCompileRun::setPrintRunner(PrintRunner runner)
{
    printRunner() = std::move(runner);
}

std::optional<QStringList> PLMCompileRun::fileExtensionsForCompileFileType(
    quint64 type, const QVariantMap& formatOptions, const QVariantMap& projectOptions)
{
    const QStringList html {
        QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("xhtml"), QStringLiteral("xml")};
    switch (type) {
    case 1:
        return QStringList {QStringLiteral("pdf")};
    case 2:
        return QStringList {QStringLiteral("rtf")};
    case 3:
        return QStringList {QStringLiteral("rtfd")};
    case 4:
        return QStringList {QStringLiteral("docx")};
    case 5:
        return QStringList {QStringLiteral("doc")};
    case 6:
        return QStringList {QStringLiteral("odt")};
    case 7: {
        const QString extension = formatOptions.value(PLMCompileFormatPlainTextExtension).toString();
        return QStringList {extension.isEmpty() ? QStringLiteral("txt") : extension};
    }
    case 8:
        return html;
    case 9:
        return QStringList {QStringLiteral("fdx")};
    case 10:
        return QStringList {QStringLiteral("fountain"), QStringLiteral("spmd"), QStringLiteral("txt")};
    case 11:
    case 12:
        if (projectOptions.value(PLMCompileProjectEBookSaveEPUBSourceFiles).toBool())
            return std::nullopt;
        return QStringList {QStringLiteral("epub")};
    case 13:
    case 14:
        return QStringList {QStringLiteral("mobi")};
    case 15:
        return QStringList {QStringLiteral("lrf")};
    case 16:
        return QStringList {QStringLiteral("webarchive")};
    case 17:
        return QStringList {QStringLiteral("fcf")};
    case 30:
        return QStringList {QStringLiteral("md"), QStringLiteral("mmd"), QStringLiteral("txt")};
    case 31:
        return QStringList {QStringLiteral("tex")};
    case 32:
        return QStringList {QStringLiteral("odt")};
    case 33:
        return html;
    case 34:
        return QStringList {QStringLiteral("fodt")};
    case 35:
        return QStringList {QStringLiteral("pdf")};
    case 50:
        return QStringList {QStringLiteral("docx")};
    case 51:
        return QStringList {QStringLiteral("xml")};
    case 52:
        return QStringList {QStringLiteral("epub")};
    default:
        return QStringList {QStringLiteral("???")};
    }
}

QString PLMCompileRun::compileFilenameAutosaveName(const QString& packageFileName)
{
    return packageFileName + QStringLiteral(".CompileFileName");
}

PLMCompileRun::PLMCompileRun(PLMCompileDraftSheetController& sheet)
    : m_sheet(sheet)
{
}

QString PLMCompileRun::packageFileName() const
{
    PLMMainDocument* project = m_sheet.mainDocument();
    return project ? QFileInfo(project->fileURL().toLocalFile()).fileName() : QString();
}

void PLMCompileRun::applyCompileSettingsToCompileDraftHelper()
{
    PLMCompileDraftHelper* engine = m_sheet.compileDraftHelper();
    if (!engine)
        return;
    engine->setProjectCompileOptions(m_sheet.projectCompileOptions()->values());
    engine->setFormatSettings(m_sheet.formatSettingsValues());
    engine->setFormatCompileOptions(m_sheet.formatCompileOptions());
    engine->setCompileFileType(m_sheet.selectedCompileFileType());
}

QString PLMCompileRun::defaultCompileFolderPath() const
{
    if (PLMMainDocument* project = m_sheet.mainDocument()) {
        const QString folder = project->UIStateForKey(QStringLiteral("CompileFolder")).toString();
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString candidate = defaults.stringForKey(compileFolderAutosaveName());
    if (candidate.isEmpty())
        return JXDocumentsDirectory();
    if (QFileInfo(candidate).isDir())
        return candidate;
    defaults.removeObject(compileFolderAutosaveName());
    return JXDocumentsDirectory();
}

void PLMCompileRun::rememberCompiledPath(const QString& path) const
{
    const QFileInfo info(path);
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setObject(compileFilenameAutosaveName(packageFileName()), info.completeBaseName());
    defaults.setObject(compileFolderAutosaveName(), info.absolutePath());
    if (PLMMainDocument* project = m_sheet.mainDocument())
        project->setUIElementState_forKey(info.absolutePath(), QStringLiteral("CompileFolder"));
}

bool PLMCompileRun::compileDraftUsingCurrentOptions()
{
    applyCompileSettingsToCompileDraftHelper();
    const quint64 type = m_sheet.selectedCompileFileType();
    QString message;
    bool written = false;
    if (type == 0) {
        written = printOrWritePDFToPath({}, {}, &message);
    } else {
        const QString proposed = [&] {
            const QString remembered
                = platform::UserDefaults::standard().stringForKey(compileFilenameAutosaveName(packageFileName()));
            return remembered.isEmpty() ? QFileInfo(packageFileName()).completeBaseName() : remembered;
        }();
        ExportPanelRequest request;
        request.title = platform::localized("Export");
        request.directory = defaultCompileFolderPath();
        request.proposedName = proposed;
        request.extensions = fileExtensionsForCompileFileType(
            type, m_sheet.formatCompileOptions(), m_sheet.projectCompileOptions()->values());
        request.offersHiddenExtension = request.extensions.has_value();
        const ExportPanelPresenter& presenter = exportPanelPresenter();
        const std::optional<ExportPanelAnswer> answer = presenter
            ? presenter(request, m_sheet.isWindowLoaded() ? m_sheet.window() : nullptr)
            : runSavePanel(request, m_sheet.isWindowLoaded() ? m_sheet.window() : nullptr);
        if (!answer || answer->path.isEmpty())
            return false;
        written = compileToPath(answer->path, answer->tagNames, &message);
        rememberCompiledPath(answer->path);
        if (!written && message.isEmpty())
            message = platform::localized("The file could not be exported to \"%1\".")
                          .arg(QDir::toNativeSeparators(answer->path));
    }
    if (!written && !message.isEmpty())
        JXRunAlertPanel(
            platform::localized("The file could not be exported."), message, platform::localized("OK"), {}, {}, {});
    if (!m_warnings.isEmpty())
        JXRunAlertPanel(platform::localized("The file was written, but not all as the format asks."),
            m_warnings.join(u'\n'), platform::localized("OK"), {}, {}, {});
    if (PLMCompileDraftHelper* engine = m_sheet.compileDraftHelper())
        engine->cleanUp();
    return written;
}

bool PLMCompileRun::printOrWritePDFToPath(const QString& path, const QStringList& tagNames, QString* message)
{
    PLMCompileDraftHelper* engine = m_sheet.compileDraftHelper();
    if (!engine)
        return false;
    if (!path.isEmpty())
        rememberCompiledPath(path);
    QString title = platform::UserDefaults::standard().stringForKey(compileFilenameAutosaveName(packageFileName()));
    if (title.isEmpty())
        title = engine->projectCompileOptions().value(PLMCompileProjectDocumentTitle).toString();
    if (title.isEmpty())
        title = QFileInfo(packageFileName()).completeBaseName();
    const platform::MutableAttributedString text = engine->compiledAttributedString();
    PLMCompilePrintJob job(*engine);
    if (printRunner())
        job.setPrintRunner(printRunner());
    job.setDialogParent(m_sheet.isWindowLoaded() ? m_sheet.window() : nullptr);
    const PLMCompilePrintJob::Result result = job.printCompiledText(text, path, tagNames, title);
    m_warnings = result.warnings;
    if (!result.succeeded)
        *message = result.errorMessage;
    return result.succeeded;
}

bool PLMCompileRun::compileToPath(const QString& path, const QStringList& tagNames, QString* message)
{
    message->clear();
    PLMCompileDraftHelper* engine = m_sheet.compileDraftHelper();
    if (!engine)
        return false;
    const quint64 type = m_sheet.selectedCompileFileType();
    if (type == 0 || type == 1)
        return printOrWritePDFToPath(type == 1 ? path : QString(), tagNames, message);

    const platform::MutableAttributedString text = engine->compiledAttributedString();
    bool written = false;
    if (type >= 2 && type <= 6) {
        written = writeRichText(type, text, path, message);
    } else if (type == 7) {
        QString plain = text.string();
        plain.remove(QChar(0xFFFC));
        written = writeAtomically(plain.toUtf8(), path, message)
            && postProcessTextFile(path, m_sheet.formatCompileOptions(), message);
    } else if (PLMCompileDraftHelper::isMultiMarkdownFormat(type)) {
        written = writeMultiMarkdownOutput(text, path, message);
    } else if (const OutputWriter writer = outputWriters().value(type)) {
        written = writer(text, path, message);
    }
    if (written && !tagNames.isEmpty())
        setFreedesktopTags(path, tagNames); // a file system without attributes keeps the file untagged
    return written;
}

bool PLMCompileRun::writeMultiMarkdownOutput(
    const platform::AttributedString& text, const QString& path, QString* message)
{
    platform::Error error;
    QStringList images;
    if (!PLMMultiMarkdownOutputs(*m_sheet.compileDraftHelper()).writeCompiledText_toPath(text, path, &images, &error)) {
        *message = error.localizedDescription();
        if (const QString suggestion = error.localizedRecoverySuggestion(); !suggestion.isEmpty())
            *message += QStringLiteral("\n\n") + suggestion;
        return false;
    }
    // MultiMarkdown text files may be post-processed like plain text.
    return m_sheet.selectedCompileFileType() != 30
        || postProcessTextFile(path, m_sheet.formatCompileOptions(), message);
}

bool PLMCompileRun::writeRichText(
    quint64 type, const platform::AttributedString& text, const QString& path, QString* message)
{
    PLMCompileDraftHelper& engine = *m_sheet.compileDraftHelper();
    const QVariantMap documentAttributes
        = engine.documentAttributesForCompileFileType_text(type, text).value_or(QVariantMap());
    const QVariantMap rtfAttributes = engine.RTFAttributesForCompileFileType_text(type, text);
    const auto extendedRTF = [&]() -> std::optional<QByteArray> {
        return JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes_RTFAttributes(
            text, platform::Range(0, text.length()), documentAttributes, rtfAttributes);
    };
    namespace converters = JXAttributedStringAsposeConverters;
    const bool disguisedDOC = type == 5
        && (platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMExportDOCAsDisguisedRTF"))
            || !converters::canUseAsposeConverters());
    if (type == 2 || disguisedDOC) {
        const std::optional<QByteArray> rtf = extendedRTF();
        if (!rtf) {
            *message = platform::localized("The compiled text could not be written as RTF.");
            return false;
        }
        return writeAtomically(*rtf, path, message);
    }
    if (type == 3) {
        const std::shared_ptr<platform::FileWrapper> package
            = platform::RtfWriter::writeRTFD(text, platform::Range(0, text.length()), documentAttributes);
        platform::Error error;
        if (package && package->writeToPath(path, false, &error))
            return true;
        *message = package ? error.localizedDescription()
                           : platform::localized("The compiled text could not be written as RTFD.");
        return false;
    }
    if (type == 4 && !converters::shouldUseAsposeConvertersForDocx()) {
        if (const OutputWriter writer = outputWriters().value(4); writer && writer(text, path, message))
            return true;
    }
    if (!converters::canUseAsposeConverters()) {
        *message = platform::localized("Writing %1 files needs LibreOffice (\"soffice\"), which was not found on "
                                       "this computer. Install LibreOffice Writer and compile again.")
                       .arg(QFileInfo(path).suffix().toUpper());
        return false;
    }
    platform::Error error;
    if (converters::writeToRichTextFile_documentAttributes_RTFAttributes_error(
            text, path, documentAttributes, rtfAttributes, &error))
        return true;
    *message = error.localizedDescription();
    return false;
}

QString PLMCompileRun::postProcessingApprovalKey(const QVariantMap& format)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& key : {PLMCompileFormatPostProcessOption, PLMCompileFormatPostProcessPath,
             PLMCompileFormatPostProcessArguments, PLMCompileFormatPostProcessEnvironment,
             PLMCompileFormatPostProcessShellLine, PLMCompileFormatPostProcessScript}) {
        hash.addData(format.value(key).toString().toUtf8());
        hash.addData(QByteArray(1, '\0'));
    }
    return QString::fromLatin1(hash.result().toHex());
}

bool PLMCompileRun::postProcessTextFile(const QString& path, const QVariantMap& format, QString* message)
{
    if (!format.value(PLMCompileFormatUsesPostProcessing).toBool())
        return true;
    const QString tool = format.value(PLMCompileFormatPostProcessPath).toString();
    if (format.value(PLMCompileFormatPostProcessOption).toLongLong() != 1) {
        *message = platform::localized("Post-processing with a script of the format is not supported yet.");
        return false;
    }
    if (tool.isEmpty())
        return true;
    const QString arguments = format.value(PLMCompileFormatPostProcessArguments).toString();
    // A format may come from anyone: its command runs only once the author has seen it, and again only
    // after it changed.
    const QString approvals = QStringLiteral("PLMApprovedPostProcessingCommands");
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    QStringList approved = defaults.objectForKey(approvals).toStringList();
    const QString key = postProcessingApprovalKey(format);
    if (!approved.contains(key)) {
        const qint64 answer = JXRunAlertPanel(platform::localized("Run the format's post-processing command?"),
            platform::localized("The compiled file is handed to this command:\n\n%1 %2").arg(tool, arguments),
            platform::localized("Run"), platform::localized("Cancel"), {}, {});
        if (answer != 1000) {
            *message = platform::localized("The post-processing command was not run.");
            return false;
        }
        approved << key;
        defaults.setObject(approvals, approved);
    }
    // Plain text is never Pandoc markdown: no heading-level shift.
    const qint64 shift = 0;
    const PLMCompilePostProcessing::Result result = PLMCompilePostProcessing::run(tool, arguments, path, shift != 0,
        shift, format.value(PLMCompileFormatPostProcessEnvironment).toString().split(u':', Qt::SkipEmptyParts));
    if (!result.succeeded) {
        *message = result.message;
        m_postProcessingLog = result.log;
        return false;
    }
    if (format.value(PLMCompileFormatPostProcessDeleteTextFileAfter).toBool())
        QFile::remove(path);
    return true;
}
