#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/document/PLMProjectItemsMapping.h"
#include "app/importpanels/PLMImportFileProblems.h"
#include "app/ports/PLMImportControllerPort.h"
#include "framework/controls/JXModalPanelSession.h"

#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class JXFDXConverter;
class JXOPMLItem;
class PLMImportSplitting;
class PLMWebPageImporter;
class QCheckBox;
class QTemporaryDir;
class QUrl;
class QWidget;

// The import controller of one project: it turns files and folders into binder items with their files in
// the package, reads every supported text format by its file type, makes outlines, index cards and typed
// screenplays into items, and shows a progress panel with a Stop button while a run works. Main thread only.
class PLM_EXPORT PLMImportPanelsController : public PLMImportControllerPort {
public:
    explicit PLMImportPanelsController(PLMProjectPort& project);
    ~PLMImportPanelsController() override;
    PLMImportPanelsController(const PLMImportPanelsController&) = delete;
    PLMImportPanelsController& operator=(const PLMImportPanelsController&) = delete;

    // Installs the maker that gives every project its import controller.
    static void install();

    PLMProjectPort& project() const { return m_project; }

    // --- The progress panel ----------------------------------------------------------------------------------

    // Every path counts 1; a folder that is not a package adds its entries, recursively (hidden ones too),
    // each real folder once.
    static qint64 countOfAllFilesInFileList(const QStringList& paths);
    // "Importing n of m" and the path; the panel is redrawn now, as the run does not return to the event loop.
    void updateImportProgressWithFile(const QString& path);
    void updateImportProgressWithCancellingMessage();
    void stopImportProgressCancellingMessage();
    // The Stop button: the run ends before its next file.
    void stopImport();
    QDialog* importProgressPanel() const { return m_progressPanel.data(); }
    QString importCountText() const;
    QString importedFileText() const;
    qint64 totalFilesToImportCount() const { return m_totalFilesToImportCount; }
    qint64 currentImportProgress() const { return m_currentImportProgress; }
    // Called after each file the panel shows (the panel is up); for watchers of long runs.
    void setProgressObserver(std::function<void(const QString& path)> observer)
    {
        m_progressObserver = std::move(observer);
    }
    // Called each time the panel shows how many pictures of a file are drawn, with the text it shows.
    void setPictureProgressObserver(std::function<void(const QString& shown)> observer)
    {
        m_pictureProgressObserver = std::move(observer);
    }
    // Called each time the panel shows how far the import of a long plain text has come, with the text it shows.
    void setTextProgressObserver(std::function<void(const QString& shown)> observer)
    {
        m_textProgressObserver = std::move(observer);
    }
    // A plain text from this size on shows its import's steps in the panel: reading, writing and indexing it.
    static constexpr qint64 LongPlainTextFileSize = qint64(1) << 20;

    // --- Reading texts by file type ---------------------------------------------------------------------------

    std::optional<platform::MutableAttributedString> attributedStringFromTextFileAtPath_RTFAttributes(
        const QString& path, const QVariantMap& RTFAttributes);
    std::optional<platform::MutableAttributedString> attributedStringFromTextFileAtPath(const QString& path) override;
    // The outside converters' options, the same for every project.
    static const QVariantMap& asposeDocOptions();
    // The character and location names the converter read, into the project's auto-complete list.
    void importAutoCompletionsFromFDXConverter(const JXFDXConverter& converter);
    // Whether the file's text comes from a plain-text format (its links are written out as text).
    static bool isPlainTextFamilyFile(const QString& path);

    // --- Outlines, index cards and typed screenplays ----------------------------------------------------------

    // Nothing when the file is not OPML.
    std::optional<PLMBinderDocumentList> binderDocumentsFromOPMLFile(const QString& path);
    PLMBinderDocumentPointer binderDocumentFromOPMLNode(const std::shared_ptr<JXOPMLItem>& node);
    // A property list of cards under "cardList"; nothing when it is not a dictionary.
    std::optional<PLMBinderDocumentList> binderDocumentsFromIndexCardFile(const QString& path);
    PLMBinderDocumentList importPlainTextScreenplayFile_intoParent_atIndex(
        const QString& path, const PLMBinderDocumentPointer& parent, qsizetype index) override;
    QWidget* plainTextScreenplayAccessoryView() override;
    // The accessory view's check box: one item per scene.
    bool splitsPlainTextScreenplay() const;
    void setSplitsPlainTextScreenplay(bool split);

    // --- File import -----------------------------------------------------------------------------------------

    PLMBinderDocumentList importFiles_intoParent_atIndex(
        const QStringList& paths, const PLMBinderDocumentPointer& parent, qsizetype index) override;
    PLMBinderDocumentList importResearchFilesAsAliases_intoParent_atIndex(
        const QStringList& paths, const PLMBinderDocumentPointer& parent, qsizetype index) override;
    PLMBinderDocumentPointer binderDocumentFromFile_resolveAliases_error(
        const QString& path, bool resolveAliases, platform::Error* error) override;
    PLMBinderDocumentPointer binderDocumentFromFile_error(const QString& path, platform::Error* error)
    {
        return binderDocumentFromFile_resolveAliases_error(path, true, error);
    }
    // The folder's entries by name as a file manager orders them (numbers by value); empty when it cannot be
    // read.
    static QStringList fileListForDirectory(const QString& path);
    // Converts the run's DOC, ODT (and, when chosen, DOCX) files with the outside converters in one batch;
    // the folder of the converted copies, or null.
    QString doBatchImportForAsposeConversionsAndPrepareLocationsInfo();
    // The message of the last run's results alert; null when the run had none.
    QString lastImportResultsMessage() const { return m_lastResultsMessage; }

    // --- Import and split (through the installed splitter) ---------------------------------------------------

    bool canImportAndSplit() const override { return bool(m_splitter); }
    QWidget* importAndSplitAccessoryView() override;
    void selectImportAndSplitOptionsForFile(const QString& path) override;
    PLMBinderDocumentList importAndSplitFile_intoParent_atIndex(
        const QString& path, const PLMBinderDocumentPointer& parent, qsizetype index) override;

    // --- Another project package ----------------------------------------------------------------------------

    // Checks the package, updates an older one in a temporary copy, reads its index and then imports it as
    // new items, merges it (another version of this project) or recovers its item folders (no readable index).
    void importPlumenerProject(const QString& path) override;
    // The whole binder of the package as new items in a folder named after it at the end of the binder.
    void importProjectAtPath_plumProjectXMLElement(const QString& path, const platform::XMLElement& root);
    // Another version of this project merged item by item; what loses is kept as snapshots and in an edits
    // document.
    void importAndMergeProjectAtPath_plumProjectXMLElement_author(
        const QString& path, const platform::XMLElement& root, const QString& author);
    // The item folders and search strings of a package without a readable index, as a sorted flat list.
    void importFilesFromCorruptedProjectAtPath(const QString& path);
    // Tells what an import of the package left out because it is a link to a place outside (one line each).
    static void showLinksLeftOutOfImportOfPackageAtPath(const QString& path, const QStringList& leftOut);
    // The item type of an item folder by its "content" file, with that file's extension (null when none).
    static qint64 documentTypeForDocumentContainerAtPath_pathExtension(
        const PLMProjectPort& project, const QString& folder, QString* extension);
    // One losing synopsis or notes text with its heading, linked to the item, at the end of the edits text.
    void appendMergedProjectNotesOrSynopsisText_toEditedText_author_isExistingText_isNotes_docTitle_linkUUID(
        const platform::AttributedString& text, platform::MutableAttributedString& edits, const QString& author,
        bool isExistingText, bool isNotes, const QString& title, const QString& uuid);

    // The merge question: answers 0 (cancel), 1 (merge) or 2 (import as new documents) and leaves the backup
    // box's state in backup. Tests replace the panel.
    using MergePanelRunner = std::function<qint64(const QString& question, bool* backup)>;
    void setMergePanelRunner(MergePanelRunner runner) { m_mergePanelRunner = std::move(runner); }
    // The temporary copy of the last older package imported (deleted when the import ended); for tests.
    QString lastTemporaryProjectCopyPath() const { return m_lastTemporaryCopyPath; }

    PLMImportSplitting* splitter() const { return m_splitter.get(); }

    // --- Web pages -------------------------------------------------------------------------------------------

    void importWebPageAtCurrentSelection() override;
    PLMBinderDocumentPointer importWebFileAtURL_intoParent_atIndex_title(
        const QUrl& url, const PLMBinderDocumentPointer& parent, qsizetype index, const QString& title) override;
    PLMWebPageImporter& webPageImporter();

private:
    qint64 runMergePanel(const QString& question, bool* backup);
    void beginProjectRun(qint64 total);
    void endProjectRun();
    // Polls the panel once per item; false from a stop on.
    bool projectRunContinues(const QString& title);
    void makeProgressPanel();
    void beginProgressPanel();
    void endProgressPanel();
    void redrawProgressPanel();
    // The pictures of the file being read drawn so far, while they are drawn.
    void updateImportProgressWithPictures(qsizetype drawn, qsizetype total);
    // The steps of a long plain text's import done so far (of TextImportSteps), each shown as it begins.
    static constexpr int TextImportSteps = 3;
    void updateImportProgressWithTextStep(int done);
    // Whether the file is read as plain text: by its extension, or without one by its first bytes.
    static bool readsAsPlainText(const QString& path, const QString& extension);
    // Whether the run may go on (polls the panel's modal run); always true outside a run.
    bool importSessionContinues();
    PLMBinderDocumentList importFilesIntoProject();
    void showImportResultsAlert(bool failures, bool movedMedia);
    // A file that made no item: one the problems name is told as such, any other as unreadable.
    void noteFileNotImported(const QString& path);
    // Notes the pictures of an imported text that could not be drawn, for the closing message.
    void noteUndrawnPictures(const platform::AttributedString& text, const QString& sourcePath);
    PLMBinderDocumentPointer leafFromFile(
        const QString& path, const QString& type, const QString& extension, platform::Error* error);
    PLMBinderDocumentPointer folderFromDirectory(const QString& path);
    // The title page of an FDX or Fountain file as text; nothing for other files or a script without one.
    std::optional<platform::AttributedString> titlePageOfScriptFile(
        const QString& path, const QString& extension) const;
    // The item of the title page the last file read had, made once; null when it had none.
    PLMBinderDocumentPointer titlePageItemOfLastFile(const QString& sourcePath);
    // Whether the path is a folder this run walked already (reached again through a link).
    bool isWalkedFolder(const QString& path) const;
    // showSteps: the panel shows the writing and indexing steps of a long plain text.
    bool makeTextItem(const PLMBinderDocumentPointer& item, const platform::AttributedString& text,
        const QString& sourcePath, bool fromTextFile, bool showSteps = false);
    bool makeMediaItem(const PLMBinderDocumentPointer& item, const QString& path, QString extension);
    std::optional<platform::MutableAttributedString> readTextFile(
        const QString& path, const QVariantMap& RTFAttributes, bool* plainTextFamily);
    bool writeRTFText(const PLMBinderDocumentPointer& item, const platform::AttributedString& text, bool notes);

    PLMProjectPort& m_project;
    std::unique_ptr<PLMImportSplitting> m_splitter;
    std::unique_ptr<PLMWebPageImporter> m_webPageImporter;

    // The progress panel.
    // A child of the project window, so it may go with the window before the controller.
    QPointer<QDialog> m_progressPanel;
    QPointer<QLabel> m_importCountTextField;
    QPointer<QLabel> m_importedFilesTextField;
    QPointer<QProgressBar> m_importProgress;
    JXModalPanelSession m_importSession;
    qint64 m_totalFilesToImportCount = 0;
    qint64 m_currentImportProgress = 0;
    std::function<void(const QString& path)> m_progressObserver;
    std::function<void(const QString& shown)> m_pictureProgressObserver;
    std::function<void(const QString& shown)> m_textProgressObserver;

    // The plain-text screenplay panel's accessory view.
    std::unique_ptr<QWidget> m_plainTextScreenplayAccessoryView;
    QPointer<QCheckBox> m_splitPlainTextScreenplayButton;
    bool m_splitPlainTextScreenplay = true;

    // The run's settings; the flags keep the last run's values until the next run sets them.
    PLMBinderDocumentPointer m_importParent;
    qsizetype m_importIndex = -1;
    QStringList m_importFilenames;
    bool m_convertHTMLToText = false;
    bool m_convertWebArchivesToText = false;
    bool m_importSupportedFileTypesOnly = false;
    bool m_importResearchFilesAsAliases = false;
    bool m_runActive = false;
    bool m_someFilesCouldNotBeImported = false;
    // The files this run names for a password, a size or a reader that stopped short.
    PLMImportFileProblems m_fileProblems;
    std::optional<PLMBinderDocumentList> m_mediaBinderDocuments;
    QHash<QString, QString> m_convertedTextFileLocations;
    QStringList m_textFilesUnsupportedByAspose;
    std::unique_ptr<QTemporaryDir> m_conversionFolder;
    // The real folders walked in this run (device and inode), so that a link back up is walked once.
    QSet<QPair<quint64, quint64>> m_walkedFolders;
    QString m_lastResultsMessage;
    // The pictures of this run's files that could not be drawn and are marked in the text, with their files.
    QStringList m_undrawnPictures;
    // Of those, the ones whose data is damaged, and the ones the time for drawing ran out on.
    QStringList m_damagedPictures;
    QStringList m_timedOutPictures;
    // The title page of the screenplay file read last, until its caller makes it an item, with the fields a
    // Fountain compile writes for it.
    std::optional<platform::AttributedString> m_titlePageOfLastFile;
    QVariantList m_titlePageFieldsOfLastFile;
    // The title page items this run made, with their fields, for the compile settings once they are placed.
    QList<std::pair<PLMBinderDocumentPointer, QVariantList>> m_titlePageItems;

    // Project import.
    MergePanelRunner m_mergePanelRunner;
    bool m_projectRunStopped = false;
    QString m_lastTemporaryCopyPath;
};
