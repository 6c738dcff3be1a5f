/*
 * Runs the export commands of a project: binder items as files, an OPML outline, the outliner's
 * cells as separated values, and comments and annotations as RTF. Each command comes in two steps:
 * one prepares a save panel with an accessory view and shows it as a sheet, and a second, given
 * the chosen path, gathers the content, writes it and reports problems in an alert. The steps
 * share the current panel, the accessory views, which are built once and kept, and the stored
 * choices. Choices for the files export live mostly in the project's UI state, those of the other
 * exports in the user defaults.
 */
#include "app/exportpanels/PLMExportController.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/document/PLMConverterWarning.h"
#include "app/export/PLMAnnotationsExport.h"
#include "app/export/PLMFilesExport.h"
#include "app/export/PLMOutlineExport.h"

#include "framework/conversion/JXAttributedStringAsposeConverters.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The keys of this group, up to the MultiMarkdown one, are kept in the project's UI state, so each
// project has its own choices. The check box keys with "Button" added are also the object names of
// the boxes, so renaming a key both loses the stored choice and renames the widget.
const QString exportFormatKey = QStringLiteral("exportFilesFormat");
const QString exportIgnoresChildrenKey = QStringLiteral("exportFilesIgnoresChildren");
const QString exportNotesKey = QStringLiteral("exportFilesIncludesNotes");
const QString exportMetaDataKey = QStringLiteral("exportFilesIncludesMetaData");
const QString exportSnapshotsKey = QStringLiteral("exportFilesIncludesSnapshots");
const QString exportRemovesCommentsKey = QStringLiteral("exportFilesRemovesComments");
const QString exportNumbersKey = QStringLiteral("exportFilesUsesNumbers");
const QString exportDefaultFDXKey = QStringLiteral("exportFilesUsesDefaultFDXSettings");
const QString exportConvertsMMDKey = QStringLiteral("exportFilesConvertsRichTextToMMD");
// Unlike the keys above, this one is read and written in the user defaults, so the choice is
// shared by all projects.
const QString exportAddTXTExtensionKey = QStringLiteral("AddTXTExtensionToPlainTextFiles");

const QString exportSeparatedValuesExtensionKey = QStringLiteral("exportOutlinerCSVExtension");
const QString exportSeparatedValuesEncodingKey = QStringLiteral("exportOutlinerCSVEncodingTag");
const QString exportVisibleColumnsOnlyKey = QStringLiteral("exportOutlinerCSVVisibleColumnsOnly");
const QString exportAnnotationsSelectedOnlyKey = QStringLiteral("exportAnnotationsSelectedOnly");
const QString exportAnnotationsIncludeTitlesKey = QStringLiteral("exportAnnotationsIncludeTitles");

platform::UserDefaults& exportDefaults()
{
    return platform::UserDefaults::standard();
}

QCheckBox* exportCheckBox(QWidget* parent, QLayout* layout, const QString& title, const QString& name)
{
    auto* box = new QCheckBox(title, parent);
    box->setObjectName(name);
    layout->addWidget(box);
    return box;
}

QComboBox* exportPopUp(QWidget* parent, const QStringList& titles, const QString& name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    // The item's data is its position in the list. The handlers here use the index passed by the
    // signal as the tag, so the order of the titles is part of what gets stored and must not be
    // changed lightly.
    for (qsizetype tag = 0; tag < titles.size(); ++tag)
        box->addItem(titles.at(tag), tag);
    return box;
}

} // namespace

PLMExportController::PLMExportController(PLMExportProjectPort& project)
    : m_project(project)
{
}

PLMExportController::~PLMExportController() = default;

// Hands over a maker that returns the controller by its port type, so that code asking for one
// need not name this class.
void PLMExportController::install()
{
    setExportControllerMaker([](PLMExportProjectPort& project) -> std::unique_ptr<PLMExportControllerPort> {
        return std::make_unique<PLMExportController>(project);
    });
}

// A false result means the export should be given up, as exportFiles does. The file names are what
// the check goes by, so the caller has to pass names carrying the extension of the format.
bool PLMExportController::showConverterWarningIfNecessaryWithOKString_filenames(
    const QString& okTitle, const QStringList& filenames)
{
    return PLMConverterWarning::showConverterWarningIfNecessary(okTitle, filenames,
        platform::localized("DOC and ODT files are written by LibreOffice, which was not found. Without it DOC files "
                            "are written as RTF under the DOC name, and ODT files cannot be written. Install "
                            "LibreOffice Writer, or export as DOCX instead."),
        QUrl(PLMCompileDraftHelper::convertersPageURL()));
}

// Reads the choices afresh on each call, so a caller sees what the accessory view's controls have
// stored by then. An invalid QVariant reads as 0 and false, which means format index 0 and all
// switches off. Fields not set here keep the defaults of PLMExportOptions.
PLMExportOptions PLMExportController::storedExportOptions() const
{
    PLMExportOptions options;
    options.format = PLMExportFormats::formatFromIndex(m_project.UIStateForKey(exportFormatKey).toLongLong());
    options.selectionOnly = m_project.UIStateForKey(exportIgnoresChildrenKey).toBool();
    options.notes = m_project.UIStateForKey(exportNotesKey).toBool();
    options.metaData = m_project.UIStateForKey(exportMetaDataKey).toBool();
    options.snapshots = m_project.UIStateForKey(exportSnapshotsKey).toBool();
    options.removesComments = m_project.UIStateForKey(exportRemovesCommentsKey).toBool();
    options.usesNumbers = m_project.UIStateForKey(exportNumbersKey).toBool();
    options.usesDefaultFDXElements = m_project.UIStateForKey(exportDefaultFDXKey).toBool();
    options.convertsRichTextToMultiMarkdown = m_project.UIStateForKey(exportConvertsMMDKey).toBool();
    return options;
}

// Shows the panel prepared in m_panel as a sheet and calls back with a local path only after OK
// with a location; cancelling does nothing. The handler holds the bare panel pointer, so m_panel
// must not be replaced while the sheet can still answer.
void PLMExportController::runPanel(const std::function<void(const QString& path)>& chosen)
{
    platform::SavePanel* panel = m_panel.get();
    panel->beginSheetModalForWindow(m_project.window(), [panel, chosen](qint64 response) {
        if (response != platform::ModalResponseOK || panel->URL().isEmpty())
            return;
        chosen(panel->URL().toLocalFile());
    });
}

// An empty list shows nothing, so callers can pass their failures on without testing them, and a
// complete export ends silently.
void PLMExportController::showFailures(const QString& title, const QStringList& failures)
{
    if (failures.isEmpty())
        return;
    constexpr qsizetype shown = 12;
    // Keeps the alert from outgrowing the screen: 15 failures give the first 12 lines and then
    // "... and 3 more.", while exactly 12 are shown without the extra line.
    QStringList lines = failures.mid(0, shown);
    if (failures.size() > shown)
        lines << platform::localized("... and %1 more.").arg(failures.size() - shown);
    JXRunAlertPanel(title,
        lines.join(u'\n')
            + platform::localized("\n\nCheck that you may write to the chosen folder and that the disk has room, "
                                  "then export these again."),
        platform::localized("OK"), {}, {}, {});
}

// --- Export Files --------------------------------------------------------------------------------------------

void PLMExportController::loadExportFilesView()
{
    // The view outlives the panels: it is built for the first export and handed to each later one.
    // The widgets are its children and go with it, so the plain member pointers to them stay valid
    // as long as the view does.
    if (m_exportFilesView)
        return;
    m_exportFilesView = std::make_unique<QWidget>();
    QWidget* view = m_exportFilesView.get();
    auto* layout = new QVBoxLayout(view);
    auto* form = new QFormLayout;
    // The order has to match the values of PLMExportFormat. The chosen index is stored as the
    // format and turned back by formatFromIndex, and int(format) picks the entry to show.
    m_formatPopUp = exportPopUp(view,
        {platform::localized("Rich Text Format (RTF)"), platform::localized("Rich Text with Attachments (RTFD)"),
            platform::localized("Word 97 (DOC)"), platform::localized("Word (DOCX)"),
            platform::localized("OpenDocument Text (ODT)"), platform::localized("Final Draft 5-7 (FCF)"),
            platform::localized("Plain Text (TXT)"), platform::localized("Web Page (HTML)"),
            platform::localized("Final Draft (FDX)"), platform::localized("Fountain Screenplay"),
            platform::localized("MultiMarkdown")},
        QStringLiteral("exportFilesFormatPopUp"));
    form->addRow(platform::localized("Export files as:"), m_formatPopUp);
    layout->addLayout(form);
    const QList<std::pair<QString, QString>> boxes {
        {platform::localized("Export only selected items"), exportIgnoresChildrenKey},
        {platform::localized("Include notes"), exportNotesKey},
        {platform::localized("Include metadata"), exportMetaDataKey},
        {platform::localized("Include snapshots"), exportSnapshotsKey},
        {platform::localized("Remove comments and annotations"), exportRemovesCommentsKey},
        {platform::localized("Number files by binder order"), exportNumbersKey},
        {platform::localized("Use default Final Draft element settings"), exportDefaultFDXKey},
        {platform::localized("Convert rich text to MultiMarkdown"), exportConvertsMMDKey}};
    for (const auto& [title, key] : boxes) {
        QCheckBox* box = exportCheckBox(view, layout, title, key + QStringLiteral("Button"));
        // Set before the signal is connected, so that loading the stored value neither writes it
        // back nor updates the panel.
        box->setChecked(m_project.UIStateForKey(key).toBool());
        // The key is copied into the lambda because the list it comes from is gone once this
        // method returns. The box is the context object, so the connection ends with it.
        QObject::connect(box, &QCheckBox::toggled, box, [this, key = key](bool on) {
            m_project.setUIState(on, key);
            updateAllowedExportFileTypesForExportSavePanel();
        });
        // Only the boxes that are later shown, hidden or disabled depending on the format or the
        // selection need a member; the others work through their stored value alone.
        if (key == exportSnapshotsKey)
            m_snapshotsButton = box;
        else if (key == exportRemovesCommentsKey)
            m_removeCommentsButton = box;
        else if (key == exportDefaultFDXKey)
            m_defaultFDXButton = box;
        else if (key == exportConvertsMMDKey)
            m_convertMMDButton = box;
    }
    // Made without a title, since the text names the extension of the current format and is filled
    // in on each update, as is the checked state.
    m_plainTextExtensionButton = exportCheckBox(view, layout, QString(), QStringLiteral("plainTextExtensionButton"));
    QObject::connect(m_plainTextExtensionButton, &QCheckBox::toggled, m_plainTextExtensionButton, [this](bool on) {
        exportDefaults().setBool(exportAddTXTExtensionKey, on);
        updateAllowedExportFileTypesForExportSavePanel();
    });
    m_infoTextField = new QLabel(view);
    m_infoTextField->setObjectName(QStringLiteral("exportFilesInfoTextField"));
    m_infoTextField->setWordWrap(true);
    layout->addWidget(m_infoTextField);
    m_nonTextFilesLabel = new QLabel(
        platform::localized("Items that are not texts (images, PDF files ...) are copied as they are."), view);
    m_nonTextFilesLabel->setObjectName(QStringLiteral("exportFilesNonTextFilesLabel"));
    layout->addWidget(m_nonTextFilesLabel);
    // The activated signal comes only from the user's own choice, not from setCurrentIndex, so the
    // update called here can set the index again without starting a loop.
    QObject::connect(m_formatPopUp, &QComboBox::activated, m_formatPopUp, [this](int index) {
        m_project.setUIState(qint64(index), exportFormatKey);
        updateAllowedExportFileTypesForExportSavePanel();
    });
}

// Brings the panel and the accessory view in line with the stored choices. It has to run after
// each change to them, and once before the panel is shown, when m_panel, the view and
// m_exportItems are all in place.
void PLMExportController::updateAllowedExportFileTypesForExportSavePanel()
{
    if (!m_panel || !m_exportFilesView)
        return;
    const PLMExportOptions options = storedExportOptions();
    const PLMExportFormat format = options.format;
    // With "only selected items" on, the selection is taken as it stands, nested items included.
    // Otherwise an item whose ancestor is also selected is dropped, because the ancestor brings it
    // along.
    const PLMBinderDocumentList items = options.selectionOnly
        ? m_exportItems
        : PLMFilesExport::uniqueBinderDocumentsFromArray_totalDocumentCount(m_exportItems, nullptr);
    const bool plainText = PLMExportFormats::isPlainTextFormat(format);
    const QString extension = PLMExportFormats::extensionForFormat(format);
    m_panel->allowedFileTypes.clear();
    // File types are only set when the result will be one file. A lone text exported as DOCX gets
    // the format's extension, and a lone image keeps the suffix of its own file. The same text
    // with children, when these are exported too, becomes a folder and gets no type. Plain text
    // formats get the extension only if the user asked for it to be appended.
    if (!PLMFilesExport::exportMakesFolder(items, options) && items.size() == 1) {
        const PLMBinderDocumentPointer& item = items.first();
        const bool folder = !options.selectionOnly && (!item->isLeaf() || !item->binderChildren().isEmpty());
        if (!folder) {
            if (item->isTextType() && (!plainText || exportDefaults().boolForKey(exportAddTXTExtensionKey)))
                m_panel->allowedFileTypes = {extension};
            else if (!item->isTextType())
                m_panel->allowedFileTypes = {QFileInfo(m_project.filePath(item)).suffix()};
        }
    }
    // A single file gets the chosen type's extension, whatever the typed name ends in.
    m_panel->allowedFileTypes.removeAll(QString());
    // An empty list means a folder, a text without an appended extension, or a file that has no
    // suffix itself. In these cases the name is accepted as typed.
    m_panel->allowsOtherFileTypes = m_panel->allowedFileTypes.isEmpty();
    m_formatPopUp->setCurrentIndex(int(format));
    m_defaultFDXButton->setVisible(format == PLMExportFormat::FDX);
    m_convertMMDButton->setVisible(format == PLMExportFormat::MultiMarkdown);
    m_plainTextExtensionButton->setVisible(plainText);
    m_plainTextExtensionButton->setText(platform::localized("Append \".%1\" extension").arg(extension));
    {
        // Without the blocker, a change made here would fire the toggled handler, which writes the
        // default and calls this method again from within itself.
        const QSignalBlocker blocker(m_plainTextExtensionButton);
        m_plainTextExtensionButton->setChecked(exportDefaults().boolForKey(exportAddTXTExtensionKey));
    }
    QString info = items.isEmpty() ? QString() : platform::localized("%1 files selected for export.").arg(items.size());
    const bool converters = JXAttributedStringAsposeConverters::canUseAsposeConverters();
    const bool partial = format == PLMExportFormat::FCF || plainText || format == PLMExportFormat::HTML
        || format == PLMExportFormat::FDX || (!converters && format == PLMExportFormat::ODT)
        || (!converters && format == PLMExportFormat::DOC
            && !exportDefaults().boolForKey(QStringLiteral("PLMExportDOCAsDisguisedRTF")));
    // The RTFD note comes first and takes the place of the file count set above; formats with no
    // remark of their own keep the count. MultiMarkdown is left out of the limited-features
    // message even where it counts as a plain text format.
    if (format == PLMExportFormat::RTFD)
        info = platform::localized("Footnotes and annotations will be included inline in RTFD files.");
    else if (partial && format != PLMExportFormat::MultiMarkdown)
        info = platform::localized("Export to this format does not support all text features (e.g. images).");
    else if (!converters && format == PLMExportFormat::ODT)
        info = platform::localized("ODT files need LibreOffice, which was not found.");
    m_infoTextField->setText(info);
}

void PLMExportController::exportFiles()
{
    const PLMBinderDocumentList selection = m_project.exportSelection();
    if (selection.isEmpty()) {
        platform::beep();
        return;
    }
    // The selection is held from here until the files are written, so the export covers what was
    // selected when the command was given, even if the selection differs by the time the panel is
    // answered.
    m_exportItems = selection;
    m_panel = std::make_unique<platform::SavePanel>();
    m_panel->title = platform::localized("Export");
    m_panel->prompt = platform::localized("Export");
    m_panel->canCreateDirectories = true;
    // Must come before the lines below, which use the view's widgets without testing them, and
    // before the update, which does nothing when the view is missing.
    loadExportFilesView();
    m_infoTextField->clear();
    m_panel->accessoryView = m_exportFilesView.get();
    const PLMExportOptions options = storedExportOptions();
    const PLMBinderDocumentList items = options.selectionOnly
        ? selection
        : PLMFilesExport::uniqueBinderDocumentsFromArray_totalDocumentCount(selection, nullptr);
    updateAllowedExportFileTypesForExportSavePanel();
    // Stays empty for several items, so that the user has to name the new folder. A single item
    // proposes its own title, cleaned up to be a file name.
    QString name;
    if (items.size() > 1)
        m_panel->message
            = platform::localized("Please enter the name of the folder that will be created to hold the files.");
    else
        name = PLMFilesExport::fileNameForTitle(m_project.displayTitle(items.first()));
    m_panel->nameFieldStringValue = name;
    // A folder counts as soon as there is a text somewhere below it. Without any text, snapshots
    // and the removal of comments have nothing to work on, so their boxes are disabled.
    const bool anyText = std::any_of(items.cbegin(), items.cend(), [](const PLMBinderDocumentPointer& item) {
        return item->isTextType() || !item->textBasedDescendants().isEmpty();
    });
    // Looks at the items themselves and not at their descendants, unlike the test above.
    m_nonTextFilesLabel->setVisible(std::any_of(
        items.cbegin(), items.cend(), [](const PLMBinderDocumentPointer& item) { return !item->isTextType(); }));
    m_snapshotsButton->setEnabled(anyText);
    m_removeCommentsButton->setEnabled(anyText);
    if (const QString folder = m_project.defaultExportFolder(); !folder.isEmpty())
        m_panel->directoryURL = QUrl::fromLocalFile(folder);
    runPanel([this](const QString& path) {
        // Read again, since the user may have changed the format in the accessory view after the
        // options above were read.
        const PLMExportOptions chosen = storedExportOptions();
        const QString extension = PLMExportFormats::extensionForFormat(chosen.format);
        // The made-up second name carries the extension of the format. The path alone might not:
        // for several items it is the name of a folder, and a plain text name may have no
        // extension.
        if (!showConverterWarningIfNecessaryWithOKString_filenames(
                platform::localized("Export Anyway"), {path, QStringLiteral("export.") + extension}))
            return;
        exportFilesToPath(path);
    });
}

// Ends in one of three ways: a refusal is shown as the reason why nothing was done, failures are
// listed one per line, and a complete export says nothing.
void PLMExportController::exportFilesToPath(const QString& path)
{
    PLMExportOptions options = storedExportOptions();
    // A name typed with its own suffix, such as "notes.md", is left as it is: clearing the option
    // keeps a second extension from being added.
    if (PLMExportFormats::isPlainTextFormat(options.format) && !QFileInfo(path).suffix().isEmpty())
        options.plainTextExtension = std::nullopt;
    const std::unique_ptr<PLMExportProgress> progress = m_project.makeProgress();
    PLMFilesExport exporter(m_project);
    // Falls back on the current selection when no panel has set the items aside. They are cleared
    // right after the run, so a later call does not export an old selection.
    const PLMFilesExport::Result result = exporter.exportBinderDocuments_toPath_options(
        m_exportItems.isEmpty() ? m_project.exportSelection() : m_exportItems, path, options, progress.get());
    m_exportItems.clear();
    if (!result.refusal.isEmpty()) {
        JXRunAlertPanel(platform::localized("The files could not be exported."), result.refusal,
            platform::localized("OK"), {}, {}, {});
        return;
    }
    // The written path tells the two cases apart: it is empty if nothing reached the chosen place,
    // and set when only some of the items failed.
    showFailures(result.writtenPath.isEmpty() ? platform::localized("Nothing was exported.")
                                              : platform::localized("Some items were not exported."),
        result.failures);
}

// --- OPML ----------------------------------------------------------------------------------------------------

void PLMExportController::exportAsOPML()
{
    if (m_project.currentSelection().isEmpty()) {
        platform::beep();
        return;
    }
    m_panel = std::make_unique<platform::SavePanel>();
    m_panel->title = platform::localized("Export");
    m_panel->prompt = platform::localized("Export");
    m_panel->allowedFileTypes = {QStringLiteral("opml")};
    m_panel->allowsOtherFileTypes = false;
    // The controls of this view write straight into the user defaults when used, and
    // exportOPMLToPath reads only the defaults. The choices are therefore kept even if the panel
    // is cancelled, and the writing step needs no access to the widgets.
    if (!m_OPMLView) {
        m_OPMLView = std::make_unique<QWidget>();
        auto* layout = new QFormLayout(m_OPMLView.get());
        auto* entire = new QCheckBox(platform::localized("Export entire binder"), m_OPMLView.get());
        entire->setObjectName(QStringLiteral("exportOPMLEntireBinderButton"));
        entire->setChecked(exportDefaults().boolForKey(QStringLiteral("PLMExportOPMLEntireBinder")));
        QObject::connect(entire, &QCheckBox::toggled, entire,
            [](bool on) { exportDefaults().setBool(QStringLiteral("PLMExportOPMLEntireBinder"), on); });
        layout->addRow(entire);
        QComboBox* notes = exportPopUp(m_OPMLView.get(),
            {platform::localized("Nothing"), platform::localized("Synopsis"), platform::localized("Main Text"),
                platform::localized("Notes")},
            QStringLiteral("exportOPMLNotesTypePopUp"));
        notes->setCurrentIndex(
            int(std::clamp<qint64>(exportDefaults().integerForKey(QStringLiteral("PLMExportOPMLNotesType")), 0, 3)));
        QObject::connect(notes, &QComboBox::activated, notes,
            [](int index) { exportDefaults().setInteger(QStringLiteral("PLMExportOPMLNotesType"), index); });
        layout->addRow(platform::localized("Include in outline notes:"), notes);
    }
    m_panel->accessoryView = m_OPMLView.get();
    if (const QString folder = m_project.defaultExportFolder(); !folder.isEmpty())
        m_panel->directoryURL = QUrl::fromLocalFile(folder);
    runPanel([this](const QString& path) { exportOPMLToPath(path); });
}

void PLMExportController::exportOPMLToPath(const QString& path)
{
    const PLMBinderDocumentList items = exportDefaults().boolForKey(QStringLiteral("PLMExportOPMLEntireBinder"))
        ? m_project.topLevelBinderDocuments()
        : m_project.currentSelection();
    qint64 notesType = exportDefaults().integerForKey(QStringLiteral("PLMExportOPMLNotesType"));
    if (notesType < 0 || notesType > 3)
        notesType = 1;
    // The outline's title is the chosen file name without its last suffix: "Plan.v2.opml" gives
    // "Plan.v2".
    const QByteArray data = PLMOutlineExport::OPMLDataForBinderDocuments_title_notesType_date(
        m_project, items, QFileInfo(path).completeBaseName(), notesType, QDateTime::currentDateTime());
    platform::Error error;
    if (!platform::writeDataToFileAtomically(data, path, &error)) {
        JXRunAlertPanel(platform::localized("There was a problem exporting the OPML file."),
            platform::localized(
                "Plumener could not export the OPML file to \"%1\". Ensure you have permission to write "
                "to this location and try again.")
                .arg(path),
            platform::localized("OK"), {}, {}, {});
        return;
    }
    // Reached only after a successful write, so a place that could not be written to is not
    // offered as the starting folder next time.
    m_project.setDefaultExportFolder(QFileInfo(path).absolutePath());
}

// --- Separated values ----------------------------------------------------------------------------------------

void PLMExportController::exportOutlinerAsSeparatedValuesFile()
{
    // Asks for the content only to learn whether there is any to export; the text itself is thrown
    // away. It is fetched again after the panel closes, with the separator and columns chosen
    // there.
    if (!m_project.outlinerContentWithCellsSeparatedByString_includingAllColumns(QStringLiteral(","), false)) {
        platform::beep();
        return;
    }
    m_panel = std::make_unique<platform::SavePanel>();
    m_panel->title = platform::localized("Export");
    m_panel->prompt = platform::localized("Export");
    if (!m_separatedValuesView) {
        m_separatedValuesView = std::make_unique<QWidget>();
        auto* layout = new QFormLayout(m_separatedValuesView.get());
        m_separatedValuesTypePopUp = exportPopUp(m_separatedValuesView.get(),
            {platform::localized("Comma-separated values (.csv)"), platform::localized("Tab-separated values (.tsv)"),
                platform::localized("Semicolon-separated text (.txt)")},
            QStringLiteral("exportOutlinerCSVFileTypePopUp"));
        layout->addRow(platform::localized("File type:"), m_separatedValuesTypePopUp);
        m_separatedValuesEncodingPopUp = exportPopUp(m_separatedValuesView.get(),
            {PLMOutlineExport::encodingNameForTag(0), PLMOutlineExport::encodingNameForTag(1),
                PLMOutlineExport::encodingNameForTag(2)},
            QStringLiteral("exportOutlinerCSVTextEncodingPopUp"));
        layout->addRow(platform::localized("Text encoding:"), m_separatedValuesEncodingPopUp);
        m_visibleColumnsOnlyButton
            = new QCheckBox(platform::localized("Export visible columns only"), m_separatedValuesView.get());
        m_visibleColumnsOnlyButton->setObjectName(QStringLiteral("exportOutlinerCSVVisibleColumnsOnlyButton"));
        layout->addRow(m_visibleColumnsOnlyButton);
        // Keeps the panel's extension in step while it is open. The handler does not run for the
        // setCurrentIndex calls below, which is why the initial extension is set separately.
        QObject::connect(
            m_separatedValuesTypePopUp, &QComboBox::activated, m_separatedValuesTypePopUp, [this](int tag) {
                if (m_panel)
                    m_panel->allowedFileTypes = {PLMOutlineExport::separatedValuesTypeForTag(tag).extension};
            });
    }
    const QString extension = exportDefaults().stringForKey(exportSeparatedValuesExtensionKey);
    // The type is stored as its extension and turned back into a tag here, the reverse of
    // separatedValuesTypeForTag. Nothing stored counts as "csv", and an extension that is neither
    // "csv" nor "tsv" selects the semicolon entry.
    m_separatedValuesTypePopUp->setCurrentIndex(extension.isEmpty() || extension == QLatin1String("csv") ? 0
            : extension == QLatin1String("tsv")                                                          ? 1
                                                                                                         : 2);
    // Clamped to the three entries, so that a stored value out of range, such as 5, still selects
    // one of them.
    m_separatedValuesEncodingPopUp->setCurrentIndex(
        int(std::clamp<qint64>(exportDefaults().integerForKey(exportSeparatedValuesEncodingKey), 0, 2)));
    // Read as an object to tell "never stored" from "stored as false": boolForKey would not show
    // the difference. The box starts out checked when there is no value.
    const QVariant visibleOnly = exportDefaults().objectForKey(exportVisibleColumnsOnlyKey);
    m_visibleColumnsOnlyButton->setChecked(!visibleOnly.isValid() || visibleOnly.toBool());
    m_panel->allowedFileTypes = {extension.isEmpty() ? QStringLiteral("csv") : extension};
    m_panel->allowsOtherFileTypes = true;
    m_panel->accessoryView = m_separatedValuesView.get();
    if (const QString folder = m_project.defaultExportFolder(); !folder.isEmpty())
        m_panel->directoryURL = QUrl::fromLocalFile(folder);
    runPanel([this](const QString& path) { exportOutlinerAsSeparatedValuesToPath(path); });
}

void PLMExportController::exportOutlinerAsSeparatedValuesToPath(const QString& path)
{
    // The widgets exist only once the panel has been prepared. Called without it, the export uses
    // commas, UTF-8 and the visible columns.
    const int typeTag = m_separatedValuesTypePopUp ? m_separatedValuesTypePopUp->currentIndex() : 0;
    const int encodingTag = m_separatedValuesEncodingPopUp ? m_separatedValuesEncodingPopUp->currentIndex() : 0;
    const bool visibleOnly = !m_visibleColumnsOnlyButton || m_visibleColumnsOnlyButton->isChecked();
    const PLMOutlineExport::SeparatedValuesType type = PLMOutlineExport::separatedValuesTypeForTag(typeTag);
    // Stored before anything is written, so the choices are remembered even when the export fails
    // below.
    exportDefaults().setObject(exportSeparatedValuesExtensionKey, type.extension);
    exportDefaults().setInteger(exportSeparatedValuesEncodingKey, encodingTag);
    exportDefaults().setBool(exportVisibleColumnsOnlyKey, visibleOnly);
    // The content can have gone since the panel was opened, if the editor no longer shows an
    // outliner; then there is no text and the export stops. The flag is turned round, because the
    // box asks for visible columns only and the call for all of them.
    const std::optional<QString> text
        = m_project.outlinerContentWithCellsSeparatedByString_includingAllColumns(type.separator, !visibleOnly);
    if (!text) {
        JXRunAlertPanel(platform::localized("There was a problem exporting the outliner contents."),
            platform::localized("The current editor no longer shows items in the outliner. Show them in the outliner "
                                "and export again."),
            platform::localized("OK"), {}, {}, {});
        return;
    }
    QChar unwritable;
    const std::optional<QByteArray> data = PLMOutlineExport::encodedText_encodingTag(*text, encodingTag, &unwritable);
    platform::Error error;
    // Encoding is finished before the file is touched, so an existing file at the path stays as it
    // was. The alert names the character by its code, in capitals and padded to four digits: "ā"
    // is shown as U+0101.
    if (!data) {
        JXRunAlertPanel(platform::localized("There was a problem exporting the outliner contents."),
            platform::localized("The character \"%1\" (U+%2) cannot be written in %3, so nothing was written. Choose "
                                "UTF-8 as the text encoding, or take the character out of the outliner's cells, "
                                "and export again.")
                .arg(QString(unwritable),
                    QStringLiteral("%1").arg(unwritable.unicode(), 4, 16, QLatin1Char('0')).toUpper(),
                    PLMOutlineExport::encodingNameForTag(encodingTag)),
            platform::localized("OK"), {}, {}, {});
        return;
    }
    if (!platform::writeDataToFileAtomically(*data, path, &error)) {
        // Both values go in with one arg call, so a "%2" that happens to be in the path is not
        // taken for the place of the error text.
        JXRunAlertPanel(platform::localized("There was a problem exporting the outliner contents."),
            platform::localized("Plumener could not write \"%1\": %2 Ensure you have permission to write to this "
                                "location and try again.")
                .arg(path, error.localizedDescription()),
            platform::localized("OK"), {}, {}, {});
        return;
    }
    m_project.setDefaultExportFolder(QFileInfo(path).absolutePath());
}

// --- Comments and annotations --------------------------------------------------------------------------------

void PLMExportController::exportAnnotations()
{
    // Needs no selection, unlike the other exports, because it covers all documents of the project
    // unless the box limits it to the selected ones.
    m_panel = std::make_unique<platform::SavePanel>();
    m_panel->title = platform::localized("Export");
    m_panel->prompt = platform::localized("Export");
    m_panel->allowedFileTypes = {QStringLiteral("rtf")};
    if (!m_annotationsView) {
        m_annotationsView = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_annotationsView.get());
        m_annotationsSelectedOnlyButton
            = exportCheckBox(m_annotationsView.get(), layout, platform::localized("Export selected documents only"),
                QStringLiteral("exportAnnotationsSelectedOnlyButton"));
        m_annotationsIncludeTitlesButton = exportCheckBox(m_annotationsView.get(), layout,
            platform::localized("Include document titles"), QStringLiteral("exportAnnotationsIncludeTitlesButton"));
        m_annotationsIncludeLinksButton = exportCheckBox(m_annotationsView.get(), layout,
            platform::localized("Include links to documents"), QStringLiteral("exportAnnotationsIncludeLinksButton"));
        // Set only when the view is built, and not stored in the defaults. The links box thus
        // keeps its state from one panel to the next while the controller lives, and starts
        // checked with a new controller.
        m_annotationsIncludeLinksButton->setChecked(true);
    }
    // Refreshed for each panel, so these two boxes show the choice of the last export and not one
    // left behind by a cancelled panel.
    m_annotationsSelectedOnlyButton->setChecked(exportDefaults().boolForKey(exportAnnotationsSelectedOnlyKey));
    m_annotationsIncludeTitlesButton->setChecked(exportDefaults().boolForKey(exportAnnotationsIncludeTitlesKey));
    m_panel->accessoryView = m_annotationsView.get();
    if (const QString folder = m_project.defaultExportFolder(); !folder.isEmpty())
        m_panel->directoryURL = QUrl::fromLocalFile(folder);
    runPanel([this](const QString& path) { exportAnnotationsToPath(path); });
}

void PLMExportController::exportAnnotationsToPath(const QString& path)
{
    // If the view was never built, all three switches are off: the whole project, without titles
    // or links.
    const bool selectedOnly = m_annotationsSelectedOnlyButton && m_annotationsSelectedOnlyButton->isChecked();
    const bool titles = m_annotationsIncludeTitlesButton && m_annotationsIncludeTitlesButton->isChecked();
    const bool links = m_annotationsIncludeLinksButton && m_annotationsIncludeLinksButton->isChecked();
    exportDefaults().setBool(exportAnnotationsSelectedOnlyKey, selectedOnly);
    exportDefaults().setBool(exportAnnotationsIncludeTitlesKey, titles);
    const PLMBinderDocumentList items = selectedOnly ? m_project.exportSelection() : m_project.allBinderDocuments();
    const platform::MutableAttributedString text
        = PLMAnnotationsExport::annotationsTextForBinderDocuments(m_project, items, titles, links);
    // Stops before conversion, so that no empty RTF file is made and a file already at the path is
    // left alone.
    if (text.length() == 0) {
        JXRunAlertPanel(platform::localized("No comments or annotations Found"),
            platform::localized("No comments or annotations were found in the project to export."),
            platform::localized("OK"), {}, {}, {});
        return;
    }
    const std::optional<QByteArray> rtf = JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes(
        text, platform::Range(0, text.length()), {});
    platform::Error error;
    // A failed conversion and a failed write share one alert. The conversion is tested first,
    // since there are no bytes to pass on without it.
    if (!rtf || !platform::writeDataToFileAtomically(*rtf, path, &error)) {
        JXRunAlertPanel(platform::localized("There was a problem exporting the comments and annotations."),
            platform::localized("Plumener could not write \"%1\". Ensure you have permission to write to this location "
                                "and try again.")
                .arg(path),
            platform::localized("OK"), {}, {}, {});
        return;
    }
    m_project.setDefaultExportFolder(QFileInfo(path).absolutePath());
}
