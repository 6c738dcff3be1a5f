#pragma once

#include "app/PlumenerExport.h"
#include "app/projectfiles/PLMLegacyInfo.h"
#include "framework/controls/JXModalPanelSession.h"
#include "platform/foundation/Error.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QLabel;
class QProgressBar;
class PLMBinderDocument;
class PLMProjectPort;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
namespace platform {
class MutableAttributedString;
}

// Writes a copy of the open project as a package of the previous format, which the previous edition opens:
// numbered item files in "Files/Docs", the "1.5" index, version "18", snapshots, the older UI, compile,
// script and text settings, and "docs.checksum". The copy is made in a hidden folder beside the target and
// put in place only when complete (an item already at the target goes to the Trash then), so a cancel or a
// failure leaves the target as it was. A progress sheet with a Cancel button runs while it works; automatic
// saves of the project are held meanwhile.
//
// One exporter per export. Main thread only.
class PLM_EXPORT PLMLegacyProjectExporter {
public:
    explicit PLMLegacyProjectExporter(PLMProjectPort& mainDocument);
    ~PLMLegacyProjectExporter();
    PLMLegacyProjectExporter(const PLMLegacyProjectExporter&) = delete;
    PLMLegacyProjectExporter& operator=(const PLMLegacyProjectExporter&) = delete;

    // True when the package was written completely. A cancel answers false with error left untouched; any
    // failure answers false with an error that names what could not be written.
    bool export2_7ProjectToPath_error(const QString& packagePath, platform::Error* error);
    // The sheet's Cancel button: the export stops at its next step.
    void cancelExport();

    // Called with each progress message just before the sheet takes its events (for observers of the export).
    void setProgressObserver(std::function<void(const QString& message)> observer)
    {
        m_progressObserver = std::move(observer);
    }
    // The package being written while an export runs (the hidden folder beside the target); else empty.
    QString workingPackagePath() const { return m_exportProjectPath; }
    // The bar's share of one step, in percent (set once the steps are counted).
    double progressIncrement() const { return m_progressIncrement; }
    double progressValue() const;
    QDialog* progressPanel() const;

    // Paragraph styles with a header level above 0 lose it.
    static void removeAllHeaderLevelsFromText(platform::MutableAttributedString& text);
    // The current format's style and header tags ("<$Plm_Ps::...>" and their closing tags) removed from an
    // RTF file, the text between them kept.
    static void removeAll3xStyleTagsInRTFFileAtPath(const QString& path);
    // The previous form of "Settings/scriptformat.xml" from the current one; nothing when it does not parse.
    static std::optional<QByteArray> legacyScriptFormatData(const QByteArray& currentScriptFormat);

private:
    // The steps; each false ends the export (error set unless cancelled).
    bool createFoldersWithError(platform::Error* error);
    bool createPlumxFileWithError(platform::Error* error);
    bool createVersionTXTFileWithError(platform::Error* error);
    bool saveFilesForBinderDocument_error(const PLMBinderDocumentPointer& item, platform::Error* error);
    bool createSearchIndexes();
    bool saveSnapshotsWithError(platform::Error* error);
    bool saveCompileProjectSettings();
    bool saveScriptSettings();
    bool copyUnconvertedFiles();
    bool exportItemAtSubpath(const QString& subpath);
    bool createLegacyUISettingsFile();
    bool saveProjectTextPreferences();
    bool generateChecksums();

    qint64 numberOfSnapshotFolders() const;
    QStringList snapshotFolderNames() const;
    // A re-encoded text: no style identifiers, no header levels, package RTF for the export.
    bool writeReencodedText(const platform::MutableAttributedString& text, const QString& path, bool isNotes,
        bool writeComments, QStringList& written);

    void loadNibIfNecessary();
    bool beginProgressAndCheckForCancelWithMessage(const QString& message);
    bool incrementProgressAndCheckForCancelWithMessage(const QString& message);
    bool pollWithMessage(const QString& message);
    // Puts the finished package at the target (success), or removes what was written; ends the sheet.
    bool cleanUpWithSuccess(bool success, platform::Error* error = nullptr);

    QString projectPath() const;

    PLMProjectPort& m_mainDocument;
    QString m_targetPath;
    QString m_exportProjectPath;
    std::optional<PLMBinderIDAndTitleMap> m_binderIDAndTitleMap;
    std::unique_ptr<QDialog> m_progressPanel;
    QProgressBar* m_progressIndicator = nullptr;
    QLabel* m_progressLabel = nullptr;
    JXModalPanelSession m_modalSession;
    double m_progressIncrement = 0;
    double m_incrementedValue = 0;
    bool m_cancelled = false;
    std::function<void(const QString& message)> m_progressObserver;
};
