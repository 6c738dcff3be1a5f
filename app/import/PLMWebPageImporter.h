#pragma once

#include "app/PlumenerExport.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>

class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;

class PLMProjectPort;
class QNetworkAccessManager;
class QNetworkReply;
class QObject;
class QTemporaryDir;

// Web import: a web address becomes an image, PDF, audio or video item (downloaded files), a web archive
// item (a page saved with its style sheets and pictures, or a web archive file, with the address as its
// original URL) or, when web pages are converted to text (PLMConvertWebArchivesToText), a text item with the
// address kept as its "Original URL" bookmark. The download runs on the
// network manager, whose signals arrive on the main thread; the import waits for it polling its panel every
// 0.1 seconds. Main thread only.
class PLM_EXPORT PLMWebPageImporter {
public:
    explicit PLMWebPageImporter(PLMProjectPort& project);
    ~PLMWebPageImporter();
    PLMWebPageImporter(const PLMWebPageImporter&) = delete;
    PLMWebPageImporter& operator=(const PLMWebPageImporter&) = delete;

    // The address sheet, for the current selection (a beep where web items cannot go).
    void importWebPageAtCurrentSelection();
    // The sheet's buttons.
    void importWebPage();
    void cancelImportWebPage();
    // The address made into an item at the place (a null parent and index -1: at the selection); null when
    // nothing was imported. dropTitle is the title a drag carried with the address.
    PLMBinderDocumentPointer importWebFileAtURL_intoParent_atIndex_title(
        const QUrl& url, const PLMBinderDocumentPointer& parent, qsizetype index, const QString& dropTitle);

    // The downloading panel's Cancel.
    void cancelDownload();
    bool isDownloading() const { return m_downloading; }

    QDialog* webImportPanel() const { return m_webImportPanel.data(); }
    QLineEdit* webURLTextField() const { return m_webURLTextField.data(); }
    QLineEdit* webTitleTextField() const { return m_webTitleTextField.data(); }
    QDialog* downloadingPanel() const { return m_downloadingPanel.data(); }
    // Called on every poll while a download runs, before its end is checked; for watchers of downloads.
    void setDownloadObserver(std::function<void()> observer) { m_downloadObserver = std::move(observer); }
    // The title and message of the last alert; null when none was shown.
    QString lastAlertTitle() const { return m_lastAlertTitle; }
    QString lastAlertMessage() const { return m_lastAlertMessage; }
    // Tests shorten how long a page and its resources may take to arrive.
    void setArchiverDeadline(std::chrono::milliseconds deadline) { m_archiverDeadline = deadline; }

private:
    struct Download {
        QByteArray data;
        QString path;
        QString contentType;
        QString error;
        bool failed = false;
        bool cancelled = false;
    };
    void makeWebImportPanel();
    void makeDownloadingPanel();
    void setDownloading(bool downloading);
    // Fetches the address, keeping the file in a temporary folder when asked; waits with the panel.
    Download download(const QUrl& url, bool toFile);
    PLMBinderDocumentPointer importDownloadedFile(const QUrl& url, qint64 type, const QString& extension);
    PLMBinderDocumentPointer importPage(const QUrl& url, const QString& dropTitle);
    PLMBinderDocumentPointer importPageAsWebArchive(const QUrl& url, const QString& dropTitle);
    PLMBinderDocumentPointer importDownloadedWebArchive(const QUrl& url, bool asText);
    PLMBinderDocumentPointer makeWebArchiveItem(
        const QByteArray& archive, const QString& title, const QUrl& url, const QString& plainText);
    void place(const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent, qsizetype index);
    QString sheetTitle() const;
    void endSheet();
    void showAlert(const QString& title, const QString& message);
    // Ends the sheet and tells why the download brought nothing in.
    void endWithDownloadFailure(const QString& message);

    PLMProjectPort& m_project;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<QTemporaryDir> m_downloadFolder;
    QPointer<QDialog> m_webImportPanel;
    QPointer<QLineEdit> m_webURLTextField;
    QPointer<QLineEdit> m_webTitleTextField;
    QPointer<QProgressBar> m_webImportProgress;
    QPointer<QDialog> m_downloadingPanel;
    QPointer<QProgressBar> m_downloadingProgressIndicator;
    bool m_downloading = false;
    bool m_downloadWasCancelled = false;
    std::function<void()> m_downloadObserver;
    QString m_lastAlertTitle;
    QString m_lastAlertMessage;
    std::chrono::milliseconds m_archiverDeadline {0};
};
