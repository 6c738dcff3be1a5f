/*
 * Takes a compile from the window's choices to a finished document. prepareCompile() hands the
 * choices to the engine, shows the warnings and the save panel and answers with a Request;
 * compileAfterDelay() compiles and writes through the writer table, reports, cleans up and calls
 * the completion. Printing is the exception and ends inside prepareCompile(). Both halves need the
 * same object, since the list of applications found in the first decides about opening the result
 * in the second. The panel presenters and the print runner are shared by the whole process and
 * replace the built-in dialogs once set.
 */
#include "app/compilesheet/PLMCompileRun.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompilePrintJob.h"
#include "app/compile/PLMEBookGenerator.h"
#include "app/compile/PLMMultiMarkdownConversionMap.h"
#include "app/compileformats/PLMCompileDraftHelperMultiMarkdownToRichText.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compilesheet/PLMCompileDraftSheetHost.h"
#include "app/compilesheet/PLMCompileFolderDestination.h"
#include "app/compilesheet/PLMCompilePostProcessing.h"
#include "app/compilesheet/PLMCompileProgress.h"
#include "app/compilesheet/PLMCompileWriterTable.h"
#include "app/compilesheet/PLMCompiledDocumentOpener.h"
#include "app/document/PLMConverterWarning.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "platform/appkit/Document.h"

#include "framework/conversion/JXAttributedStringAsposeConverters.h"
#include "framework/conversion/JXMutableAttributedStringMarkdown.h"
#include "framework/docx/JXDocxWriter.h"
#include "framework/docx/JXDocxWriting.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/JXStringUtilities.h"
#include "platform/appkit/SavePanel.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/DiskFull.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/ReleaseOnWorker.h"
#include "platform/foundation/UserDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace {

// Made on first use and shared by every run in the process. An empty function means that
// runSavePanel() is used.
PLMCompileRun::ExportPanelPresenter& exportPanelPresenter()
{
    static PLMCompileRun::ExportPanelPresenter presenter;
    return presenter;
}

PLMCompileRun::LogPanelPresenter& logPanelPresenter()
{
    static PLMCompileRun::LogPanelPresenter presenter;
    return presenter;
}

PLMCompileRun::PrintRunner& printRunner()
{
    static PLMCompileRun::PrintRunner runner;
    return runner;
}

// Shows the built-in save panel. Nothing is returned both when it is cancelled and when it gives
// no address; otherwise the answer holds the local path and no tags.
std::optional<PLMCompileRun::ExportPanelAnswer> runSavePanel(
    const PLMCompileRun::ExportPanelRequest& request, QWidget* parent)
{
    platform::SavePanel panel;
    panel.title = request.title;
    panel.prompt = request.title;
    panel.canCreateDirectories = true;
    panel.directoryURL = QUrl::fromLocalFile(request.directory);
    panel.nameFieldStringValue = request.proposedName;
    // Without a list the panel's own file types stay as they are, which is how a type with free
    // extensions reaches it.
    if (request.extensions)
        panel.allowedFileTypes = *request.extensions;
    panel.allowsOtherFileTypes = request.allowsOtherFileTypes;
    using Accessory = PLMCompileRun::ExportPanelRequest::Accessory;
    // Owned here, because the panel gets only a plain pointer: it has to live until runModal()
    // returns.
    std::unique_ptr<QWidget> accessory;
    if (request.accessory != Accessory::None) {
        accessory = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(accessory.get());
        if (request.accessory == Accessory::PlainText || request.accessory == Accessory::OverwriteFilesAndPlainText) {
            auto* box = new QCheckBox(request.extensionButtonTitle, accessory.get());
            box->setChecked(
                platform::UserDefaults::standard().boolForKey(QStringLiteral("AddTXTExtensionToPlainTextFiles")));
            // The box changes the panel while it is open. The panel is declared before the
            // accessory, so it outlives the box that holds a reference to it.
            QObject::connect(box, &QCheckBox::toggled, box, [&panel, request](bool on) {
                PLMCompileRun::toggleAddTXTExtension(on, request, &panel.allowedFileTypes, &panel.allowsOtherFileTypes);
            });
            layout->addWidget(box);
        }
        if (request.accessory == Accessory::OverwriteFiles
            || request.accessory == Accessory::OverwriteFilesAndPlainText)
            layout->addWidget(new QLabel(
                platform::localized("Files of the same names in the chosen folder are replaced."), accessory.get()));
        if (request.accessory == Accessory::Standard) {
            auto* row = new QHBoxLayout;
            auto* open = new QCheckBox(platform::localized("Open compiled document with:"), accessory.get());
            open->setChecked(
                platform::UserDefaults::standard().boolForKey(QStringLiteral("OpenCompiledDocumentInExternalEditor")));
            // Stored as soon as the box is clicked, so the choice stays even when the panel is
            // then cancelled.
            QObject::connect(open, &QCheckBox::toggled, open, [](bool on) {
                platform::UserDefaults::standard().setBool(QStringLiteral("OpenCompiledDocumentInExternalEditor"), on);
            });
            auto* applications = new QComboBox(accessory.get());
            applications->addItems(request.applicationNames);
            applications->setCurrentIndex(int(request.selectedApplication));
            // The activated signal is sent for a choice by the user, not for setCurrentIndex()
            // above, so showing the panel stores nothing. The chosen identifier is kept under the
            // key that the output type gives.
            QObject::connect(applications, &QComboBox::activated, applications, [request](int index) {
                if (index >= 0 && index < request.applicationIdentifiers.size())
                    platform::UserDefaults::standard().setObject(
                        PLMCompiledDocumentOpener::editorDefaultsKey(request.type),
                        request.applicationIdentifiers.at(index));
            });
            row->addWidget(open);
            row->addWidget(applications, 1);
            layout->addLayout(row);
        }
        panel.accessoryView = accessory.get();
    }
    Q_UNUSED(parent);
    if (panel.runModal() != platform::ModalResponseOK || panel.URL().isEmpty())
        return std::nullopt;
    return PLMCompileRun::ExportPanelAnswer {panel.URL().toLocalFile(), {}, false};
}

} // namespace

void PLMCompileRun::setExportPanelPresenter(ExportPanelPresenter presenter)
{
    exportPanelPresenter() = std::move(presenter);
}

void PLMCompileRun::setOutputWriter(PLMCompileOutputType type, OutputWriter writer)
{
    // An empty function has to be passed on as null. Wrapped in the lambda below it would count as
    // a writer and throw when called.
    if (!writer) {
        PLMCompileWriterTable::setOutputWriter(type, nullptr);
        return;
    }
    setOutputWriter(type,
        [writer = std::move(writer)](PLMCompileDraftHelper&, const platform::AttributedString& text,
            const QString& path, const QVariantMap& attributes,
            QString* message) { return writer(text, path, attributes, message); });
}

void PLMCompileRun::setOutputWriter(PLMCompileOutputType type, EngineOutputWriter writer)
{
    PLMCompileWriterTable::setOutputWriter(type, std::move(writer));
}

void PLMCompileRun::installCombinedHTMLWriter()
{
    setOutputWriter(PLMCompileOutputType::HTML,
        [](PLMCompileDraftHelper& engine, const platform::AttributedString& text, const QString& path,
            const QVariantMap&, QString* message) {
            // The failure record is kept between writes: without this, a full disk met earlier
            // could be blamed for a failure of another kind here.
            platform::clearLastWriteFailure();
            if (engine.writeCombinedHTMLAttributedString_toFileConvertingPlumenerLinksToAnchors(text, path))
                return true;
            // A full disk is named with the chosen file and its folder (the page may be made beside it first).
            *message = platform::lastWriteFailureWasDiskFull()
                ? platform::fullDiskErrorForFile(path, platform::lastDiskFullPath()).localizedDescription()
                : platform::localized("The HTML file “%1” could not be written. Check that the folder can be "
                                      "written to and that there is enough space.")
                      .arg(QDir::toNativeSeparators(path));
            return false;
        });
}

void PLMCompileRun::installFrameworkDocxWriter()
{
    // The DOCX writer is registered with the framework first, and the function below reaches it
    // through the framework's own entry point.
    JXDocxWriting::setWriter(&JXDocxWriter::writeAttributedString_toPath_attributes_error);
    setOutputWriter(PLMCompileOutputType::DOCX,
        [](const platform::AttributedString& text, const QString& path, const QVariantMap& attributes,
            QString* message) {
            platform::Error error;
            if (JXDocxWriting::writeToDocxAtURL_attributes_error(text, path, attributes, &error))
                return true;
            const QString suggestion = error.localizedRecoverySuggestion();
            *message = suggestion.isEmpty() ? error.localizedDescription()
                                            : error.localizedDescription() + u' ' + suggestion;
            return false;
        });
}

// Ticked limits the panel to the type's extensions. Cleared allows other types and offers only the
// remembered one: with "md" remembered the list is md, with none it is empty. The state is stored
// at once and read by prepareCompile() on the next compile.
void PLMCompileRun::toggleAddTXTExtension(
    bool on, const ExportPanelRequest& request, QStringList* allowed, bool* allowsOtherFileTypes)
{
    if (on) {
        *allowed = request.typeExtensions;
        *allowsOtherFileTypes = false;
    } else {
        *allowed = request.rememberedExtension.isEmpty() ? QStringList() : QStringList {request.rememberedExtension};
        *allowsOtherFileTypes = true;
    }
    platform::UserDefaults::standard().setBool(QStringLiteral("AddTXTExtensionToPlainTextFiles"), on);
}

void PLMCompileRun::setKindleWriter(PLMCompileOutputType type, LoggingOutputWriter writer)
{
    // Handled as in setOutputWriter(): null goes on as null, and a real function is wrapped to
    // drop the engine it does not take.
    if (!writer) {
        PLMCompileWriterTable::setKindleWriter(type, nullptr);
        return;
    }
    setKindleWriter(type,
        [writer = std::move(writer)](PLMCompileDraftHelper&, const platform::AttributedString& text,
            const QString& path, QString* message, QString* log) { return writer(text, path, message, log); });
}

void PLMCompileRun::setKindleWriter(PLMCompileOutputType type, EngineLoggingOutputWriter writer)
{
    PLMCompileWriterTable::setKindleWriter(type, std::move(writer));
}

void PLMCompileRun::installEBookWriters()
{
    PLMCompileWriterTable::installEBookWriters();
}

QString PLMCompileRun::unavailableReasonForCompileFileType(quint64 type)
{
    return PLMCompileWriterTable::unavailableReason(type);
}

void PLMCompileRun::setLogPanelPresenter(LogPanelPresenter presenter)
{
    logPanelPresenter() = std::move(presenter);
}

void PLMCompileRun::showLogPanel(const QString& log) const
{
    QWidget* parent = m_sheet.isWindowLoaded() ? m_sheet.window() : nullptr;
    if (logPanelPresenter()) {
        logPanelPresenter()(log, parent);
        return;
    }
    // Stays open beside the window until the author closes it.
    auto* panel = new QDialog(parent);
    // show() returns at once, so the panel frees itself on closing; otherwise each log would
    // remain until the parent window goes.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setWindowTitle(platform::localized("Log"));
    auto* layout = new QVBoxLayout(panel);
    auto* text = new QPlainTextEdit(log, panel);
    text->setReadOnly(true);
    layout->addWidget(text);
    panel->resize(600, 400);
    panel->show();
    panel->raise();
}

void PLMCompileRun::setPrintRunner(PrintRunner runner)
{
    printRunner() = std::move(runner);
}

// The order matters: pathForTypedExtension() takes the first entry as the type's own extension
// when it offers a new name. No list at all, unlike an empty one, means that the output has no
// file extension to enforce.
std::optional<QStringList> PLMCompileRun::fileExtensionsForCompileFileType(
    quint64 type, const QVariantMap& formatOptions, const QVariantMap& projectOptions)
{
    const QStringList html {
        QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("xhtml"), QStringLiteral("xml")};
    switch (compileOutputTypeFromCode(type)) {
    case PLMCompileOutputType::PDF:
        return QStringList {QStringLiteral("pdf")};
    case PLMCompileOutputType::RTF:
        return QStringList {QStringLiteral("rtf")};
    case PLMCompileOutputType::RTFD:
        return QStringList {QStringLiteral("rtfd")};
    case PLMCompileOutputType::DOCX:
        return QStringList {QStringLiteral("docx")};
    case PLMCompileOutputType::DOC:
        return QStringList {QStringLiteral("doc")};
    case PLMCompileOutputType::ODT:
        return QStringList {QStringLiteral("odt")};
    case PLMCompileOutputType::PlainText: {
        // A format that sets "md" gives a list of md alone; an empty setting gives txt.
        const QString extension = formatOptions.value(PLMCompileFormatPlainTextExtension).toString();
        return QStringList {extension.isEmpty() ? QStringLiteral("txt") : extension};
    }
    case PLMCompileOutputType::HTML:
        return html;
    case PLMCompileOutputType::FinalDraftFDX:
        return QStringList {QStringLiteral("fdx")};
    case PLMCompileOutputType::Fountain:
        return QStringList {QStringLiteral("fountain"), QStringLiteral("spmd"), QStringLiteral("txt")};
    case PLMCompileOutputType::EPub3:
    case PLMCompileOutputType::EPub2:
        // Saved as source files, the e-book has no extension; prepareCompile() then offers none to
        // hide and passes no list to the panel.
        if (projectOptions.value(PLMCompileProjectEBookSaveEPUBSourceFiles).toBool())
            return std::nullopt;
        return QStringList {QStringLiteral("epub")};
    case PLMCompileOutputType::KindleKF8:
    case PLMCompileOutputType::KindleMobi:
        return QStringList {QStringLiteral("mobi")};
    case PLMCompileOutputType::LRF:
        return QStringList {QStringLiteral("lrf")};
    case PLMCompileOutputType::WebArchive:
        return QStringList {QStringLiteral("webarchive")};
    case PLMCompileOutputType::FinalDraftFCF:
        return QStringList {QStringLiteral("fcf")};
    case PLMCompileOutputType::MultiMarkdown:
        return QStringList {QStringLiteral("md"), QStringLiteral("mmd"), QStringLiteral("txt")};
    case PLMCompileOutputType::MultiMarkdownLaTeX:
        return QStringList {QStringLiteral("tex")};
    case PLMCompileOutputType::MultiMarkdownODT:
        return QStringList {QStringLiteral("odt")};
    case PLMCompileOutputType::MultiMarkdownHTML:
        return html;
    case PLMCompileOutputType::MultiMarkdownFlatODT:
        return QStringList {QStringLiteral("fodt")};
    case PLMCompileOutputType::MultiMarkdownPDF:
        return QStringList {QStringLiteral("pdf")};
    case PLMCompileOutputType::PandocDOCX:
        return QStringList {QStringLiteral("docx")};
    case PLMCompileOutputType::PandocDocBook:
        return QStringList {QStringLiteral("xml")};
    case PLMCompileOutputType::PandocEPub:
        return QStringList {QStringLiteral("epub")};
    default:
        return QStringList {QStringLiteral("???")};
    }
}

// Asks when the typed extension belongs to another output type, such as "book.docx" in a compile
// to PDF. Answers with the same path, a renamed one, or nothing when the author cancels. An ending
// no type uses, as in "book.v2", is kept without a question.
std::optional<QString> PLMCompileRun::pathForTypedExtension(
    const QString& path, quint64 type, const QStringList& typeExtensions, const QString& rememberedExtension)
{
    const QFileInfo file(path);
    const QString typed = file.suffix();
    // Nothing to ask about: no extension typed, no list to compare with, one of the type's own, or
    // the one given last time.
    if (typed.isEmpty() || typeExtensions.isEmpty() || typeExtensions.contains(typed, Qt::CaseInsensitive)
        || typed.compare(rememberedExtension, Qt::CaseInsensitive) == 0)
        return path;
    // Within a family the extensions are the writer's to follow: text outputs take one another's (a plain-text
    // file named .md), and MultiMarkdown's converter writes the format the extension names (.fodt, .tex ...).
    using Type = PLMCompileOutputType;
    // 0 stands for no family, and is excluded in the loop: two types that both give 0 are still
    // strangers to each other. A plain-text file named "notes.md" passes because MultiMarkdown is
    // in the same family 1 and is skipped.
    const auto family = [](quint64 candidate) {
        if (candidate == Type::PlainText || candidate == Type::Fountain || candidate == Type::MultiMarkdown)
            return 1;
        return isCompileOutputTypeBetween(candidate, Type::MultiMarkdownLaTeX, Type::MultiMarkdownFlatODT) ? 2 : 0;
    };
    // Every type a compile writes to a file (printing has no extension).
    static constexpr Type compileTypes[] = {Type::PDF, Type::RTF, Type::RTFD, Type::DOCX, Type::DOC, Type::ODT,
        Type::PlainText, Type::HTML, Type::FinalDraftFDX, Type::Fountain, Type::EPub3, Type::EPub2, Type::KindleKF8,
        Type::KindleMobi, Type::LRF, Type::WebArchive, Type::FinalDraftFCF, Type::MultiMarkdown,
        Type::MultiMarkdownLaTeX, Type::MultiMarkdownODT, Type::MultiMarkdownHTML, Type::MultiMarkdownFlatODT,
        Type::MultiMarkdownPDF, Type::PandocDOCX, Type::PandocDocBook, Type::PandocEPub};
    bool another = false;
    for (const Type each : compileTypes) {
        const quint64 other = compileOutputTypeCode(each);
        if (other == type || (family(type) != 0 && family(type) == family(other)))
            continue;
        // Asked with empty options, so plain text stands for txt and the e-books for epub here,
        // whatever the project or format sets.
        const std::optional<QStringList> extensions = fileExtensionsForCompileFileType(other, {}, {});
        if (extensions && extensions->contains(typed, Qt::CaseInsensitive)) {
            another = true;
            break;
        }
    }
    if (!another)
        return path;
    const QString own = typeExtensions.first();
    // Only the last ending is replaced: "my.book.docx" becomes "my.book.pdf" in the same folder.
    const QString renamed = file.dir().filePath(file.completeBaseName() + u'.' + own);
    const qint64 choice = JXRunAlertPanel(
        platform::localized("The name ends in \".%1\", but this compile writes a \".%2\" file.").arg(typed, own),
        platform::localized("Do you want to name the file \"%1\", or keep \"%2\" with the contents of a \".%3\" "
                            "file? To compile to another type, cancel and choose it under \"Compile for\".")
            .arg(QFileInfo(renamed).fileName(), file.fileName(), own),
        platform::localized("Use \".%1\"").arg(own), platform::localized("Cancel"),
        platform::localized("Keep \".%1\"").arg(typed), {});
    // 1002 is the third button, Keep, and 1000 the first, Use. Any other answer, Cancel among
    // them, ends the compile.
    if (choice == 1002)
        return path;
    if (choice != 1000)
        return std::nullopt;
    // The panel asked about replacing the typed name only: the renamed file is asked about here.
    if (QFileInfo::exists(renamed)
        && JXRunAlertPanel(platform::localized("\"%1\" already exists. Do you want to replace it?")
                               .arg(QFileInfo(renamed).fileName()),
               platform::localized("A file with the same name already exists in that folder. Replacing it will "
                                   "overwrite its current contents."),
               platform::localized("Replace"), platform::localized("Cancel"), {}, {})
            != 1000)
        return std::nullopt;
    return renamed;
}

// The key holds the project's file name and not its folder, so it stays the same when the project
// is moved.
QString PLMCompileRun::compileFilenameAutosaveName(const QString& packageFileName)
{
    return packageFileName + QStringLiteral(".CompileFileName");
}

PLMCompileRun::PLMCompileRun(PLMCompileDraftSheetHost& sheet)
    : m_sheet(sheet)
{
}

QString PLMCompileRun::packageFileName() const
{
    PLMProjectPort* project = m_sheet.mainDocument();
    return project
        ? QFileInfo(PLMProjectDocumentPort::of(project)->platformDocument().fileURL().toLocalFile()).fileName()
        : QString();
}

void PLMCompileRun::applyCompileSettingsToCompileDraftHelper()
{
    PLMCompileDraftHelper* engine = m_sheet.compileDraftHelper();
    if (!engine)
        return;
    // An e-book without an identifier of its own gets one made once, kept with the project's compile settings.
    const quint64 type = m_sheet.selectedCompileFileType();
    // Done before the options are handed over below, so the engine gets the new identifier too. A
    // stored one is left as it is, which keeps it the same from compile to compile.
    if ((isCompileOutputTypeBetween(type, PLMCompileOutputType::EPub3, PLMCompileOutputType::LRF)
            || type == PLMCompileOutputType::PandocEPub)
        && m_sheet.projectCompileOptions()->value(PLMCompileProjectEBookGeneratedIdentifier).toString().isEmpty())
        m_sheet.projectCompileOptions()->setValue(
            PLMCompileProjectEBookGeneratedIdentifier, JXStringUtilities::uniqueString());
    engine->setProjectCompileOptions(m_sheet.projectCompileOptions()->values());
    engine->setFormatSettings(m_sheet.formatSettingsValues());
    engine->setFormatCompileOptions(m_sheet.formatCompileOptions());
    engine->setCompileFileType(m_sheet.selectedCompileFileType());
    // Notes and text written in MultiMarkdown go through the converter once for all items.
    if (!engine->hooks().multiMarkdownConversionTable)
        engine->hooks().multiMarkdownConversionTable = [](PLMCompileDraftHelper& helper,
                                                           const PLMBinderDocumentList& items) {
            PLMMultiMarkdownConversionMap::processMultiMarkdownToRichTextConversionMapIfNecessaryForBinderDocuments(
                helper, items);
        };
    // Emphasis typed in title lines becomes formatting, placeholders left whole.
    if (!engine->hooks().convertMultiMarkdownInTitleLine)
        engine->hooks().convertMultiMarkdownInTitleLine = [](PLMCompileDraftHelper&,
                                                              platform::MutableAttributedString& text,
                                                              platform::Range range) {
            PLMCompileDraftHelperMultiMarkdownToRichText::
                convertMultiMarkdownToRichTextIgnoringVariablesInText_range_convertUnderscoresToUnderlines(text, range,
                    platform::UserDefaults::standard().boolForKey(JXMarkdownConversionSupportsUnderlineDefaultsKey));
        };
}

QString PLMCompileRun::defaultCompileFolderPath() const
{
    if (PLMProjectPort* project = m_sheet.mainDocument()) {
        // The project's own folder comes first, then the one shared by the projects, then the
        // documents folder. A project folder that no longer exists is passed over, and its entry
        // stays.
        const QString folder
            = PLMProjectUIStatesPort::of(project)->UIStateForKey(QStringLiteral("CompileFolder")).toString();
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString candidate = defaults.stringForKey(compileFolderAutosaveName());
    if (candidate.isEmpty())
        return JXDocumentsDirectory();
    if (QFileInfo(candidate).isDir())
        return candidate;
    // The shared entry, unlike the project's, is removed once its folder is gone.
    defaults.removeObject(compileFolderAutosaveName());
    return JXDocumentsDirectory();
}

void PLMCompileRun::rememberCompiledPath(const QString& path) const
{
    const QFileInfo info(path);
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The name is kept without its last extension, because the next compile may be of another
    // type: "Draft.v2.docx" is kept as "Draft.v2".
    defaults.setObject(compileFilenameAutosaveName(packageFileName()), info.completeBaseName());
    defaults.setObject(compileFolderAutosaveName(), info.absolutePath());
    // Stored twice: defaultCompileFolderPath() prefers this copy, and the shared one above serves
    // projects that have none of their own.
    if (PLMProjectPort* project = m_sheet.mainDocument())
        PLMProjectUIStatesPort::of(project)->setUIElementState_forKey(
            info.absolutePath(), QStringLiteral("CompileFolder"));
}

bool PLMCompileRun::showConverterWarningIfNecessary(const QString& okTitle, const QStringList& fileNames)
{
    return PLMConverterWarning::showConverterWarningIfNecessary(okTitle, fileNames);
}

// True means go on. Only DOC and ODT without the converters ask, and DOC does not when its own
// setting below is on.
bool PLMCompileRun::runWarningsIfNecessary()
{
    const quint64 type = m_sheet.selectedCompileFileType();
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    if (defaults.boolForKey(QStringLiteral("PLMSuppressCompileFormatWarnings"))
        || JXAttributedStringAsposeConverters::canUseAsposeConverters()
        || (type != PLMCompileOutputType::DOC && type != PLMCompileOutputType::ODT)
        || (type == PLMCompileOutputType::DOC && defaults.boolForKey(QStringLiteral("PLMExportDOCAsDisguisedRTF"))))
        return true;
    const qint64 answer = JXRunAlertPanel(platform::localized("Some formatting may be lost."),
        platform::localized("Without LibreOffice, %1 files cannot keep everything the format sets up (headers and "
                            "footers, sections, notes). Compile to RTF to keep it all.")
            .arg(type == PLMCompileOutputType::DOC ? QStringLiteral("DOC") : QStringLiteral("ODT")),
        platform::localized("Continue"), platform::localized("Cancel"), {},
        QStringLiteral("PLMSuppressCompileFormatWarnings"));
    // 1000 is Continue; cancelling makes prepareCompile() end with the window still open.
    return answer == 1000;
}

// Nothing returned means that the run is over and the completion, if there is one, has been called
// already. With a Request returned, the completion travels in it and compileAfterDelay() calls it,
// so a caller must not call it in either case.
std::optional<PLMCompileRun::Request> PLMCompileRun::prepareCompile(bool close, const Completion& completion)
{
    applyCompileSettingsToCompileDraftHelper();
    const quint64 type = m_sheet.selectedCompileFileType();
    // A refused warning or a cancelled panel keeps the window open; printing closes it when asked.
    const auto finish = [&](bool written, bool closeWindow) {
        // The completion comes before the closing, so that it still finds the window.
        if (completion)
            completion(written);
        if (closeWindow)
            m_sheet.close();
    };
    if (type == PLMCompileOutputType::Print) {
        QString message;
        // An empty path asks for the printer and not for a PDF file.
        const bool printed = printOrWritePDFToPath({}, {}, &message);
        if (!printed && !message.isEmpty())
            JXRunAlertPanel(
                platform::localized("The file could not be exported."), message, platform::localized("OK"), {}, {}, {});
        finish(printed, close);
        return std::nullopt;
    }
    // A type this program cannot write says so before any file is asked for.
    if (const QString unavailable = unavailableReasonForCompileFileType(type); !unavailable.isEmpty()) {
        JXRunAlertPanel(
            platform::localized("The file could not be exported."), unavailable, platform::localized("OK"), {}, {}, {});
        finish(false, false);
        return std::nullopt;
    }
    if (!runWarningsIfNecessary()) {
        finish(false, false);
        return std::nullopt;
    }
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    QString proposed = defaults.stringForKey(compileFilenameAutosaveName(packageFileName()));
    if (proposed.isEmpty())
        proposed = QFileInfo(packageFileName()).completeBaseName();
    const QVariantMap& format = m_sheet.formatCompileOptions();
    ExportPanelRequest request;
    request.title = platform::localized("Export");
    request.directory = defaultCompileFolderPath();
    const std::optional<QStringList> extensions
        = fileExtensionsForCompileFileType(type, format, m_sheet.projectCompileOptions()->values());
    // Has to run before the accessory is chosen below: it sets m_canOpenCompiledDocument and the
    // application list.
    updateCompiledDocumentExternalEditorSettings();
    // A plain-text, Fountain or MultiMarkdown file keeps the extension the author gave last time.
    QString remembered;
    // A plain-text format that names its own extension is left out: there the format decides and
    // not the last file.
    if (type == PLMCompileOutputType::Fountain || type == PLMCompileOutputType::MultiMarkdown
        || (type == PLMCompileOutputType::PlainText
            && format.value(PLMCompileFormatPlainTextExtension).toString().isEmpty()))
        remembered = defaults.stringForKey(packageFileName()
            + (type == PLMCompileOutputType::MultiMarkdown ? QStringLiteral(".MMDPathExtension")
                                                           : QStringLiteral(".PlainTextPathExtension")));
    if (!remembered.isEmpty())
        proposed += u'.' + remembered;
    request.proposedName = proposed;
    request.type = type;
    request.extensions = extensions;
    // Kept apart from request.extensions, which may be cut down below: the check on the typed
    // extension needs the full list.
    request.typeExtensions = extensions.value_or(QStringList());
    request.rememberedExtension = remembered;
    // The state of the panel with its box cleared, as toggleAddTXTExtension() would set it: the
    // remembered extension alone, or no limit at all.
    if ((type == PLMCompileOutputType::PlainText || type == PLMCompileOutputType::MultiMarkdown)
        && !defaults.boolForKey(QStringLiteral("AddTXTExtensionToPlainTextFiles")))
        request.extensions = remembered.isEmpty() ? std::nullopt : std::optional<QStringList>(QStringList {remembered});
    request.offersHiddenExtension = extensions.has_value();
    using Accessory = ExportPanelRequest::Accessory;
    if (type == PLMCompileOutputType::PlainText || type == PLMCompileOutputType::Fountain
        || type == PLMCompileOutputType::MultiMarkdown) {
        // Text outputs get the extension box, so the choice of application in the last branch is
        // not offered for them.
        request.accessory = type == PLMCompileOutputType::MultiMarkdown ? Accessory::OverwriteFilesAndPlainText
                                                                        : Accessory::PlainText;
        request.extensionButtonTitle = type == PLMCompileOutputType::MultiMarkdown
            ? platform::localized("If no extension is provided, use \".md\".")
            : type == PLMCompileOutputType::Fountain
            ? platform::localized("If no extension is provided, use \".fountain\".")
            : platform::localized("Append \".%1\" extension.").arg(extensions.value_or(QStringList()).value(0));
    } else if (type == PLMCompileOutputType::MultiMarkdownLaTeX || type == PLMCompileOutputType::MultiMarkdownHTML
        || type == PLMCompileOutputType::MultiMarkdownFlatODT) {
        request.accessory = Accessory::OverwriteFiles;
    } else if (m_canOpenCompiledDocument) {
        request.accessory = Accessory::Standard;
        request.applicationNames = m_applicationNames;
        request.applicationIdentifiers = m_applicationIdentifiers;
        request.selectedApplication = m_selectedApplication;
    }
    const ExportPanelPresenter& presenter = exportPanelPresenter();
    const std::optional<ExportPanelAnswer> answer = presenter
        ? presenter(request, m_sheet.isWindowLoaded() ? m_sheet.window() : nullptr)
        : runSavePanel(request, m_sheet.isWindowLoaded() ? m_sheet.window() : nullptr);
    if (!answer || answer->path.isEmpty()) {
        finish(false, false);
        return std::nullopt;
    }
    // The name is checked only after the panel has closed, and a cancel there ends the run as a
    // cancelled panel does.
    const std::optional<QString> path
        = pathForTypedExtension(answer->path, type, request.typeExtensions, request.rememberedExtension);
    if (!path) {
        finish(false, false);
        return std::nullopt;
    }
    return Request {*path, answer->tagNames, close, completion};
}

bool PLMCompileRun::compileAfterDelay(const Request& request)
{
    QString message;
    const bool written = compileToPath(request.path, request.tagNames, &message);
    // Remembered even after a failure, so the next panel starts from the same name and folder.
    rememberCompiledPath(request.path);
    const quint64 type = m_sheet.selectedCompileFileType();
    // Stored under the key that prepareCompile() reads for the same type. A name without an
    // extension stores an empty text, and then nothing is remembered.
    if (type == PLMCompileOutputType::PlainText || type == PLMCompileOutputType::MultiMarkdown)
        platform::UserDefaults::standard().setObject(packageFileName()
                + (type == PLMCompileOutputType::MultiMarkdown ? QStringLiteral(".MMDPathExtension")
                                                               : QStringLiteral(".PlainTextPathExtension")),
            QFileInfo(request.path).suffix());
    if (!written) {
        // An empty message is a failure the writer did not explain, and gets the general text on
        // permissions.
        if (message.isEmpty())
            JXRunAlertPanel(platform::localized("The file could not be exported."),
                platform::localized("There was a problem exporting to \"%1\". You may not have the necessary "
                                    "permissions to save to this location - please try saving to a different place.")
                    .arg(QDir::toNativeSeparators(request.path)),
                platform::localized("OK"), {}, {}, {});
        else
            JXRunAlertPanel(
                platform::localized("The file could not be exported."), message, platform::localized("OK"), {}, {}, {});
    }
    // What the compile itself left out (texts linked outside the package, pictures it could not read).
    if (written) {
        // Collected before cleanUp() is called on the engine, and only for a file that was
        // written.
        if (const PLMCompileDraftHelper* engine = m_sheet.compileDraftHelper()) {
            for (const QString& line : engine->outsideFiles().leftOutOfOutput()) {
                // m_warnings can already hold lines from the print job; a line in both is shown
                // once.
                if (!m_warnings.contains(line))
                    m_warnings.append(line);
            }
        }
    }
    if (!m_warnings.isEmpty())
        JXRunAlertPanel(platform::localized("The file was written, but not all as the format asks."),
            m_warnings.join(u'\n'), platform::localized("OK"), {}, {}, {});
    // Runs after failures too, so each compile that got this far leaves the engine cleaned up.
    if (PLMCompileDraftHelper* engine = m_sheet.compileDraftHelper())
        engine->cleanUp();
    // Before the window closes: the completion of a test compile puts the window's choices back
    // and needs it alive.
    if (request.completion)
        request.completion(written);
    if (request.close)
        m_sheet.close();
    return written;
}

bool PLMCompileRun::compileDraftUsingCurrentOptions()
{
    bool written = false;
    // The reference stays valid because both calls finish before this function returns.
    // prepareCompile() calls it for a run that ends early, compileAfterDelay() for the rest.
    const Completion completion = [&written](bool done) { written = done; };
    if (const std::optional<Request> request = prepareCompile(false, completion))
        compileAfterDelay(*request);
    return written;
}

void PLMCompileRun::startCompile(PLMCompileDraftSheetHost& sheet, bool close, Completion completion)
{
    // Shared because the timer's function needs the run after this function has returned; with
    // that function it goes away.
    auto run = std::make_shared<PLMCompileRun>(sheet);
    std::optional<Request> request = run->prepareCompile(close, completion);
    if (!request)
        return;
    // On the next turn of the event loop, once the panel is gone.
    QPointer<QObject> guard(sheet.isWindowLoaded() ? sheet.window() : nullptr);
    // Tells a host that had no window from the start, which compiles normally, from one whose
    // window was deleted during the wait.
    const bool guarded = !guard.isNull();
    QTimer::singleShot(0, [run, request = std::move(*request), guard, guarded] {
        // The window was deleted in the meantime: the run is dropped, and the completion is not
        // called.
        if (guarded && guard.isNull())
            return;
        run->compileAfterDelay(request);
    });
}

QVariantMap PLMCompileRun::formatSettingsIncludingDuplicatedFormatForFormatCompileOptions(
    const PLMCompileDraftSheetHost& sheet, const QVariantMap& formatOptions)
{
    QVariantMap settings = sheet.formatSettingsValues();
    const QString duplicated = sheet.duplicatedFormatIdentifier();
    const QString identifier = formatOptions.value(PLMCompileFormatIdentifier).toString();
    // The format being tested borrows the settings of the one it was duplicated from: with a
    // duplicate of A open under identifier B, the settings of A are also stored as B, over an
    // entry already there.
    if (!duplicated.isEmpty() && settings.contains(duplicated) && !identifier.isEmpty())
        settings.insert(identifier, settings.value(duplicated));
    return settings;
}

// A test compile with other choices than the window's. Both the window's choices and the engine's
// settings are saved, the test choices are put in, and the completion puts both back after
// success, failure or cancel alike. The compile runs later, from a timer, so the test choices have
// to stay in place after this function returns.
void PLMCompileRun::compileDraftUsingFormatCompileOptions_compileFileType(
    PLMCompileDraftSheetHost& sheet, const QVariantMap& formatOptions, quint64 type, Completion completion)
{
    PLMCompileDraftHelper* engine = sheet.compileDraftHelper();
    if (!engine)
        return;
    const PLMCompileDraftSheetHost::CompileChoices sheetChoices = sheet.compileChoices();
    // The engine is saved separately, since applyCompileSettingsToCompileDraftHelper() overwrites
    // its settings with the test's.
    const QVariantMap engineFormat = engine->formatCompileOptions();
    const QVariantMap engineProject = engine->projectCompileOptions();
    const QVariantMap engineSettings = engine->formatSettings();
    const quint64 engineType = engine->compileFileType();

    const QVariantMap testSettings
        = formatSettingsIncludingDuplicatedFormatForFormatCompileOptions(sheet, formatOptions);
    PLMCompileDraftSheetHost::CompileChoices testChoices {formatOptions, type, {}};
    // Each group is put in a new record, so the test does not work on the window's own records.
    for (auto it = testSettings.cbegin(); it != testSettings.cend(); ++it)
        testChoices.formatSettings.insert(it.key(), PLMOptionsRecord::make(it.value().toMap()));
    sheet.storeCompileChoices(testChoices);
    QPointer<QObject> alive(sheet.isWindowLoaded() ? sheet.window() : nullptr);
    PLMCompileDraftSheetHost* window = &sheet;
    // Copies are captured, because this runs after the local variables are gone. The window's
    // choices and the engine are restored before the caller's completion, which then finds the
    // usual state.
    startCompile(sheet, false, [=](bool written) {
        window->storeCompileChoices(sheetChoices);
        if (PLMCompileDraftHelper* helper = window->compileDraftHelper()) {
            helper->setFormatCompileOptions(engineFormat);
            helper->setProjectCompileOptions(engineProject);
            helper->setFormatSettings(engineSettings);
            helper->setCompileFileType(engineType);
        }
        if (completion)
            completion(written);
    });
}

// Writes the e-book's files straight into the folder, with no panel, progress bar or timer: it has
// finished when it returns.
bool PLMCompileRun::writeHTMLTestFilesToPath_formatCompileOptions_compileFileType(
    PLMCompileDraftSheetHost& sheet, const QString& path, const QVariantMap& formatOptions, quint64 type)
{
    PLMProjectPort* project = sheet.mainDocument();
    PLMCompileDraftHelper* shared = sheet.compileDraftHelper();
    if (!project || !shared || path.isEmpty())
        return false;
    // The window's own engine keeps its settings: this one shares only its services.
    PLMCompileDraftHelper engine(*project,
        std::shared_ptr<const PLMCompileDraftProject>(&shared->services(), [](const PLMCompileDraftProject*) {}));
    // Hooks set on the window's engine count here too. The conversion table below is added only
    // when they bring none. The services are lent by the window's engine, whose pointer has an
    // empty deleter, so that engine has to outlive this one.
    engine.hooks() = shared->hooks();
    engine.setProjectCompileOptions(sheet.projectCompileOptions()->values());
    engine.setFormatSettings(formatSettingsIncludingDuplicatedFormatForFormatCompileOptions(sheet, formatOptions));
    engine.setFormatCompileOptions(formatOptions);
    engine.setCompileFileType(type);
    if (!engine.hooks().multiMarkdownConversionTable)
        engine.hooks().multiMarkdownConversionTable = [](PLMCompileDraftHelper& helper,
                                                          const PLMBinderDocumentList& items) {
            PLMMultiMarkdownConversionMap::processMultiMarkdownToRichTextConversionMapIfNecessaryForBinderDocuments(
                helper, items);
        };
    const platform::MutableAttributedString text = engine.compiledAttributedString();
    // An output type that is not an HTML5 e-book is tested as EPUB 3. The look-up is read without
    // a check, so isHTML5EBookOutputType() may accept only types that it knows.
    PLMEBookGenerator::createHTML5FilesForTestingFromAttributedString_path_compileDraftHelper_eBookType(text, path,
        &engine,
        isHTML5EBookOutputType(type) ? *PLMCompileWriterTable::eBookTypeForOutputType(type)
                                     : PLMEBookGenerator::EPub3); // the format editor tests the HTML5 e-books
    // The generator's call gives no result here, so the page contents.xhtml in the folder is taken
    // as the sign of success.
    return QFileInfo(QDir(path).filePath(QStringLiteral("contents.xhtml"))).isFile();
}

// Empty when post-processing does not apply, and callers then use the type's own extensions. A
// text file turned into another format is opened by applications for the new one.
QString PLMCompileRun::postProcessedTextFileExtension() const
{
    const quint64 type = m_sheet.selectedCompileFileType();
    const QVariantMap& format = m_sheet.formatCompileOptions();
    if ((type != PLMCompileOutputType::PlainText && type != PLMCompileOutputType::MultiMarkdown)
        || !format.value(PLMCompileFormatUsesPostProcessing).toBool())
        return {};
    return PLMCompilePostProcessing::processedFileExtension(
        format.value(PLMCompileFormatPostProcessArguments).toString());
}

bool PLMCompileRun::updateCompiledDocumentExternalEditorSettings()
{
    const quint64 type = m_sheet.selectedCompileFileType();
    qsizetype selected = 0;
    std::optional<QStringList> extensions;
    if (const QString processed = postProcessedTextFileExtension(); !processed.isEmpty())
        extensions = QStringList {processed};
    else
        extensions = fileExtensionsForCompileFileType(
            type, m_sheet.formatCompileOptions(), m_sheet.projectCompileOptions()->values());
    const QList<PLMCompiledDocumentOpener::Application> entries
        = PLMCompiledDocumentOpener::applications(type, extensions, &selected);
    // Set on each call, while the names and identifiers from before stay when no application is
    // found; the flag and not the lists tells whether opening is offered.
    m_canOpenCompiledDocument = !entries.isEmpty();
    if (entries.isEmpty())
        return false; // the previous list stays
    // The two lists are filled in step: a position in the panel's list of names has to give the
    // identifier of the same application.
    m_applicationNames.clear();
    m_applicationIdentifiers.clear();
    for (const PLMCompiledDocumentOpener::Application& entry : entries) {
        m_applicationNames << entry.appName;
        m_applicationIdentifiers << entry.appUTI;
    }
    m_selectedApplication = selected;
    return true;
}

// Uses the flag that prepareCompile() had set through
// updateCompiledDocumentExternalEditorSettings(), so opening follows what was found before the
// panel.
void PLMCompileRun::openCompiledDocumentAtPathIfNecessary(const QString& path)
{
    const quint64 type = m_sheet.selectedCompileFileType();
    const QString processed = postProcessedTextFileExtension();
    const std::optional<QStringList> extensions = !processed.isEmpty()
        ? std::optional<QStringList>(QStringList {processed})
        : fileExtensionsForCompileFileType(
            type, m_sheet.formatCompileOptions(), m_sheet.projectCompileOptions()->values());
    PLMCompiledDocumentOpener::openCompiledDocumentIfNecessary(
        path, type, extensions, processed, m_canOpenCompiledDocument);
}

// Compiles, lays out and prints in one go, or writes a PDF when a path is given. Without an engine
// it fails with no message.
bool PLMCompileRun::printOrWritePDFToPath(const QString& path, const QStringList& tagNames, QString* message)
{
    PLMCompileDraftHelper* engine = m_sheet.compileDraftHelper();
    if (!engine)
        return false;
    // Before the title is read: for a PDF saved as "Draft.pdf" the key just written gives the
    // title "Draft".
    if (!path.isEmpty())
        rememberCompiledPath(path);
    QString title = platform::UserDefaults::standard().stringForKey(compileFilenameAutosaveName(packageFileName()));
    // The order for the title is the last file name, the project's document title, then the
    // project's file name.
    if (title.isEmpty())
        title = engine->projectCompileOptions().value(PLMCompileProjectDocumentTitle).toString();
    if (title.isEmpty())
        title = QFileInfo(packageFileName()).completeBaseName();
    PLMCompileProgress progress(m_sheet.compileProgressIndicator(), m_sheet.compileConvertingFormatLabel(), engine);
    progress.start(engine->numberOfBinderDocumentsToProcessForCompile(),
        engine->projectCompileOptions().value(PLMCompileProjectConvertMultiMarkdownToRichTextInNotesAndText).toBool());
    // The notifications that move the bar arrive during this call, so progress has to be started
    // before it.
    platform::MutableAttributedString text = engine->compiledAttributedString();
    // Spinning while the pages are laid out; hidden once the print operation takes over.
    if (!progress.isIndeterminate()) {
        // Reached when the bar is not yet full, for example with fewer items reported than
        // announced; a full bar has already gone over to spinning in advance().
        progress.stop();
        progress.changeToIndeterminate(false);
    }
    PLMCompilePrintJob job(*engine);
    if (printRunner())
        job.setPrintRunner(printRunner());
    job.setDialogParent(m_sheet.isWindowLoaded() ? m_sheet.window() : nullptr);
    // Hidden before the job starts, because the print dialog may come up within it.
    progress.finishUpAndHide();
    const PLMCompilePrintJob::Result result = job.printCompiledText(text, path, tagNames, title);
    // The compiled book goes on a worker (some 7 ms of freeing for a long one): nothing here reads it again.
    platform::releaseOnWorker(platform::AttributedString(std::move(text)));
    m_warnings = result.warnings;
    if (!result.succeeded)
        *message = result.errorMessage;
    return result.succeeded;
}

bool PLMCompileRun::compileToPath(const QString& path, const QStringList& tagNames, QString* message)
{
    // The message and the warnings are per run; old ones would be shown again for this one. The
    // message pointer must not be null.
    message->clear();
    m_warnings.clear();
    PLMCompileDraftHelper* engine = m_sheet.compileDraftHelper();
    if (!engine)
        return false;
    const quint64 type = m_sheet.selectedCompileFileType();
    const PLMCompileWriterTable::Row row = PLMCompileWriterTable::rowFor(type);
    // Asked before compiling, so a path or type the table refuses costs no compile.
    if (const QString refusal = PLMCompileWriterTable::refusalBeforeCompiling(row, path); !refusal.isEmpty()) {
        *message = refusal;
        return false;
    }
    // What the writers ask of this run.
    PLMCompileWriterTable::RunServices services;
    services.printOrWritePDF = [this](const QString& pdfPath, const QStringList& tags, QString* failure) {
        return printOrWritePDFToPath(pdfPath, tags, failure);
    };
    services.openCompiledDocument = [this](const QString& opened) { openCompiledDocumentAtPathIfNecessary(opened); };
    services.postProcessTextFile
        = [this](const QString& file, const QVariantMap& format, QString* failure, const QStringList& imageFiles,
              QString* movedPath) { return postProcessTextFile(file, format, failure, imageFiles, movedPath); };
    services.showLogPanel = [this](const QString& log) { showLogPanel(log); };
    PLMCompileWriterTable::Job job {services, m_sheet, *engine, type, path, tagNames, message};
    // The print job lays out its own pages, with its own progress.
    if (row.text == PLMCompileWriterTable::Text::OwnCompile)
        return PLMCompileWriterTable::write(row, job);

    // From here on the compile is made once and handed to the writer. The writers that compile by
    // themselves have returned above: they get the tag names with the job, as the tagging and
    // opening below are not reached for them.
    PLMCompileProgress progress(m_sheet.compileProgressIndicator(), m_sheet.compileConvertingFormatLabel(), engine);
    progress.start(engine->numberOfBinderDocumentsToProcessForCompile(),
        engine->projectCompileOptions().value(PLMCompileProjectConvertMultiMarkdownToRichTextInNotesAndText).toBool());
    // For writers that export pictures separately, the images are gathered in the job while the
    // text is compiled, so they are complete before write() runs.
    const platform::MutableAttributedString text = row.text == PLMCompileWriterTable::Text::CompiledWithImages
        ? engine->compiledAttributedStringWithImagesToExport(&job.images)
        : engine->compiledAttributedString();
    if (!progress.isIndeterminate()) {
        progress.stop();
        // The label on conversion shows only when the type keeps the full formatting options and
        // also goes through the converters; one of the two is not enough.
        progress.changeToIndeterminate(
            engine->compileFileTypeSupportsFullRTFOptions_formatCompileOptions(type, m_sheet.formatCompileOptions())
            && engine->compileFileTypeUsesAsposeConverters_formatCompileOptions(type, m_sheet.formatCompileOptions()));
    }
    job.text = &text;
    // Starts as the chosen path and is read again after the write, so the file opened is the one
    // the job names then.
    job.opened = path;
    const bool written = PLMCompileWriterTable::write(row, job);
    if (written && !tagNames.isEmpty())
        JXFileManagerExtensions::setTagNames_forFileAtPath(
            tagNames, path); // a file system without attributes keeps the file untagged
    if (written)
        openCompiledDocumentAtPathIfNecessary(job.opened);
    // Runs for a failed write as well, so the bar does not keep spinning.
    progress.finishUpAndHide();
    return written;
}

bool PLMCompileRun::writeWebArchive(
    PLMCompileDraftHelper& engine, const platform::AttributedString& text, const QString& path, QString* message)
{
    return PLMCompileWriterTable::writeWebArchive(engine, text, path, message);
}

// Names a post-processing command by the content of its six settings, so changing one of them
// gives a new key and a new question. The order of the settings is part of the key: with another
// order the approvals stored so far would no longer match.
QString PLMCompileRun::postProcessingApprovalKey(const QVariantMap& format)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& key : {PLMCompileFormatPostProcessOption, PLMCompileFormatPostProcessPath,
             PLMCompileFormatPostProcessArguments, PLMCompileFormatPostProcessEnvironment,
             PLMCompileFormatPostProcessShellLine, PLMCompileFormatPostProcessScript}) {
        hash.addData(format.value(key).toString().toUtf8());
        // The zero byte marks the end of a value: without it "ab" and "c" would give the same key
        // as "a" and "bc".
        hash.addData(QByteArray(1, '\0'));
    }
    return QString::fromLatin1(hash.result().toHex());
}

// True with nothing run when post-processing is off or no program is set. False comes with a
// message for an unusable command, a refusal or a failed run.
bool PLMCompileRun::postProcessTextFile(
    const QString& path, const QVariantMap& format, QString* message, const QStringList& imageFiles, QString* movedPath)
{
    if (!format.value(PLMCompileFormatUsesPostProcessing).toBool())
        return true;
    const QString tool = format.value(PLMCompileFormatPostProcessPath).toString();
    // A missing option reads as 0 and so counts as a script, which needs no program path.
    const bool usesScript = format.value(PLMCompileFormatPostProcessOption).toLongLong() == 0;
    if (!usesScript && tool.isEmpty())
        return true;
    const PLMCompilePostProcessing::Command command = PLMCompilePostProcessing::command(format);
    // Checked before the question, so the author is not asked to approve a command that cannot
    // run.
    if (!command.message.isEmpty()) {
        *message = command.message;
        return false;
    }
    // A format may come from anyone: its command runs only once the author has seen all that runs (the
    // interpreter line, the program's resolved path, the search folders), and again only after it changed.
    const QString approvals = QStringLiteral("PLMApprovedPostProcessingCommands");
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    QStringList approved = defaults.objectForKey(approvals).toStringList();
    const QString key = postProcessingApprovalKey(format);
    if (!approved.contains(key)) {
        const qint64 answer = JXRunAlertPanel(platform::localized("Run the format's post-processing command?"),
            PLMCompilePostProcessing::commandDescription(command), platform::localized("Run"),
            platform::localized("Cancel"), {}, {});
        if (answer != 1000) {
            *message = platform::localized("The post-processing command was not run.");
            return false;
        }
        // Stored before the run, so a command that fails is not asked about again until it
        // changes.
        approved << key;
        defaults.setObject(approvals, approved);
    }
    PLMCompilePostProcessing::Request request;
    request.filePath = path;
    request.imageFiles = imageFiles; // plain text is never Pandoc markdown: no heading-level shift
    request.parentWindow = m_sheet.isWindowLoaded() ? m_sheet.window() : nullptr;
    if (PLMCompileDraftHelper* engine = m_sheet.compileDraftHelper())
        request.placeholderValue = [engine](const QString& placeholder) {
            // Works on a copy, since the engine replaces the text in place.
            QString value = placeholder;
            engine->replaceVariablesInMutableTextOrString_removeEscapes(value, true);
            return value;
        };
    const PLMCompilePostProcessing::Result result = PLMCompilePostProcessing::run(format, request);
    if (!result.succeeded) {
        *message = result.message;
        m_postProcessingLog = result.log;
        if (!result.log.isEmpty())
            showLogPanel(result.log);
        return false;
    }
    // Set only after success, and only for a caller that passed a place for it.
    if (movedPath)
        *movedPath = result.movedPath;
    return true;
}
