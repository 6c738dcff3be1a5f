/*
 * Imports a web address into the project as a web archive, text, PDF, image or media item, either
 * from a small address sheet or by a direct call. importWebFileAtURL_intoParent_atIndex_title()
 * picks a route by file extension and user default; the route fetches the data, makes and fills an
 * item, and gives null on failure or cancel. Only a finished item is placed in the binder. The
 * downloading routes share download(), which waits in nested event loops while the reply and the
 * panel change members such as m_downloading. Both panels are built on first use and then kept.
 */
#include "app/import/PLMWebPageImporter.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/ports/PLMBinderPasteboardPort.h"
#include "app/ports/PLMImportControllerPort.h"
#include "app/ports/PLMImportProjectPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/projectfiles/PLMWebArchive.h"
#include "framework/foundation/JXSecureWebRequests.h"
#include "framework/foundation/PLMAcceptableTextTypes.h"
#include "framework/media/JXWebArchiver.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/io/HtmlReader.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Panels need a QApplication. Under any other application object the cast gives null and no panel
// is made, which is why later code tests the panel pointers before using them.
bool hasWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// A sheet or panel of the importer's over the window; layout lays its contents out top to bottom.
QDialog* newPanel(
    QWidget* window, const QString& name, const QString& title, Qt::WindowModality modality, QVBoxLayout** layout)
{
    auto* panel = new QDialog(window);
    panel->setObjectName(name);
    panel->setWindowTitle(title);
    panel->setWindowModality(modality);
    *layout = new QVBoxLayout(panel);
    return panel;
}

void addOriginalURLBookmark(const PLMBinderDocumentPointer& item, const QUrl& url)
{
    item->mutableBookmarks().append(
        QVariantMap {{PLMBookmarkTitleKey, QStringLiteral("Original URL")}, {PLMBookmarkURLStringKey, url.toString()}});
}

// The page's text in the charset its server or its own meta element names, else UTF-8.
QString decodedPage(const QByteArray& data, const QString& contentType)
{
    // The server's header wins over the page's own declaration, which is looked for in the first
    // 2048 bytes only. Latin-1 turns any byte into one character, so this search works before the
    // charset is known.
    QByteArray charset;
    // Fits a header such as "text/html; charset=ISO-8859-1" as well as a quoted value in a meta
    // element; an opening quote stays outside the captured name.
    static const QRegularExpression named(
        QStringLiteral("charset=[\"']?([A-Za-z0-9_:.-]+)"), QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch match = named.match(contentType); match.hasMatch())
        charset = match.captured(1).toLatin1();
    else if (const QRegularExpressionMatch meta = named.match(QString::fromLatin1(data.left(2048))); meta.hasMatch())
        charset = meta.captured(1).toLatin1();
    QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : charset.constData());
    // A name that Qt has no decoder for gives an invalid decoder, so a misspelt or unknown charset
    // falls back to UTF-8 as a missing one does.
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(data);
}

QString pageTitle(const QString& html)
{
    // The lazy group stops at the first closing tag, and the dot option lets a title run over
    // several lines.
    static const QRegularExpression title(QStringLiteral("<title[^>]*>(.*?)</title>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = title.match(html);
    if (!match.hasMatch())
        return QString();
    // Reading the capture as HTML turns entities into their characters, and simplified() then
    // joins lines and runs of white space with single spaces.
    return QTextDocumentFragment::fromHtml(match.captured(1)).toPlainText().simplified();
}

} // namespace

PLMWebPageImporter::PLMWebPageImporter(PLMProjectPort& project)
    : m_project(project)
{
}

// Deleting a panel also deletes its child widgets and ends the connections that have it as
// context, so their lambdas cannot run with a destroyed importer. For a panel never made this
// deletes null, which does nothing.
PLMWebPageImporter::~PLMWebPageImporter()
{
    delete m_webImportPanel.data();
    delete m_downloadingPanel.data();
}

// --- The address sheet ---------------------------------------------------------------------------------------

void PLMWebPageImporter::makeWebImportPanel()
{
    // The panel is made once and reused, so importWebPageAtCurrentSelection() resets the fields
    // before it opens. Without widgets this returns with no panel, and the caller has to test for
    // that.
    if (m_webImportPanel || !hasWidgets())
        return;
    QVBoxLayout* layout = nullptr;
    m_webImportPanel = newPanel(PLMImportProjectPort::of(m_project).projectWindow(), QStringLiteral("webImportPanel"),
        platform::localized("Import Web Page"), Qt::WindowModal, &layout);
    auto* form = new QFormLayout;
    m_webURLTextField = new QLineEdit(m_webImportPanel.data());
    m_webURLTextField->setObjectName(QStringLiteral("webURLTextField"));
    m_webURLTextField->setMinimumWidth(360);
    m_webTitleTextField = new QLineEdit(m_webImportPanel.data());
    m_webTitleTextField->setObjectName(QStringLiteral("webTitleTextField"));
    m_webTitleTextField->setPlaceholderText(platform::localized("Optional"));
    form->addRow(platform::localized("Web address:"), m_webURLTextField);
    form->addRow(platform::localized("Title:"), m_webTitleTextField);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    m_webImportProgress = new QProgressBar(m_webImportPanel.data());
    m_webImportProgress->setObjectName(QStringLiteral("webImportProgress"));
    // A range from 0 to 0 makes Qt show a busy bar with no percentage, as the length of the import
    // is unknown.
    m_webImportProgress->setRange(0, 0);
    m_webImportProgress->setTextVisible(false);
    m_webImportProgress->setMaximumWidth(80);
    m_webImportProgress->hide();
    auto* cancel = new QPushButton(platform::localized("Cancel"), m_webImportPanel.data());
    cancel->setObjectName(QStringLiteral("cancelImportWebPageButton"));
    auto* import = new QPushButton(platform::localized("Import"), m_webImportPanel.data());
    import->setObjectName(QStringLiteral("importWebPageButton"));
    import->setDefault(true);
    buttons->addWidget(m_webImportProgress);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(import);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, m_webImportPanel.data(), [this] { cancelImportWebPage(); });
    QObject::connect(import, &QPushButton::clicked, m_webImportPanel.data(), [this] { importWebPage(); });
}

void PLMWebPageImporter::importWebPageAtCurrentSelection()
{
    const PLMBinderDocumentList selection = PLMImportProjectPort::of(m_project).currentSelection();
    const bool pagesBecomeText = platform::UserDefaults::standard().boolForKey(PLMConvertWebArchivesToText);
    // Draft items in the selection stop the import only while pages are kept as web archives; with
    // conversion to text they are allowed. Items in the trash stop it in either case.
    if ((PLMImportProjectPort::of(m_project).documentsContainDraftItems(selection) && !pagesBecomeText)
        || PLMImportProjectPort::of(m_project).documentsContainTrashItems(selection)) {
        platform::beep();
        return;
    }
    makeWebImportPanel();
    if (!m_webImportPanel)
        return;
    QString address = QStringLiteral("http://");
    // Text on the clipboard fills the address field. What reads as a local file, such as
    // "/home/notes.html", gives way to the bare prefix; other text is shown as it is, because the
    // address is checked only when the import starts.
    if (const QString copied = QGuiApplication::clipboard()->text().trimmed(); !copied.isEmpty())
        address = QUrl::fromUserInput(copied).isLocalFile() ? QStringLiteral("http://") : copied;
    m_webURLTextField->setText(address);
    m_webTitleTextField->clear();
    m_webImportProgress->hide();
    // open() returns at once; the work goes on from the buttons' handlers.
    m_webImportPanel->open();
    m_webURLTextField->setFocus();
}

void PLMWebPageImporter::importWebPage()
{
    if (!m_webImportPanel)
        return;
    // Only what needs escaping is escaped: an address that holds "%20" keeps it.
    const QUrl url = QUrl::fromUserInput(m_webURLTextField->text().trimmed());
    m_webImportProgress->show();
    // Lets the progress bar appear before the import takes over the thread. User input is held
    // back, so a second click on Import cannot start another import from inside this call.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // No parent together with index -1 sends the item to the current selection. The title is left
    // empty because the routes read the sheet's own field through sheetTitle().
    importWebFileAtURL_intoParent_atIndex_title(url, nullptr, -1, QString());
    // The import can run event loops of its own, so the pointer is tested again before use.
    if (m_webImportProgress)
        m_webImportProgress->hide();
    // The sheet has to stay open until here, since sheetTitle() reads the field only while the
    // sheet is visible. On a failure it may be closed already, which endSheet() allows for.
    endSheet();
}

void PLMWebPageImporter::cancelImportWebPage()
{
    endSheet();
}

void PLMWebPageImporter::endSheet()
{
    // Closing only a visible panel makes repeated calls harmless: a failing route ends the sheet
    // before its alert, and importWebPage() ends it once more.
    if (m_webImportPanel && m_webImportPanel->isVisible())
        m_webImportPanel->close();
}

QString PLMWebPageImporter::sheetTitle() const
{
    // Visibility tells an import from the sheet apart from a direct call. A closed sheet may still
    // hold a title typed for an earlier page, which must not end up on this one. For the same
    // reason the routes read the title before they call endSheet().
    if (m_webImportPanel && m_webImportPanel->isVisible())
        return m_webTitleTextField->text().trimmed();
    return QString();
}

void PLMWebPageImporter::showAlert(const QString& title, const QString& message)
{
    // The texts are kept in members as well, so they can still be read after the alert is gone.
    // The handler is empty because no step depends on the answer.
    m_lastAlertTitle = title;
    m_lastAlertMessage = message;
    platform::Alert alert;
    alert.messageText = title;
    alert.informativeText = message;
    alert.beginSheetModalForWindow(
        PLMImportProjectPort::of(m_project).projectWindow(), [](const platform::Alert::Response&) {});
}

void PLMWebPageImporter::endWithDownloadFailure(const QString& message)
{
    // The address sheet goes first, so that it does not stand over the project window together
    // with the alert's sheet.
    endSheet();
    showAlert(platform::localized("Download failed."), message);
}

// --- Importing an address ------------------------------------------------------------------------------------

PLMBinderDocumentPointer PLMWebPageImporter::importWebFileAtURL_intoParent_atIndex_title(
    const QUrl& url, const PLMBinderDocumentPointer& parent, qsizetype index, const QString& dropTitle)
{
    // Cleared at the start, so that after the call these members speak of this import alone and
    // are empty when it raised no alert.
    m_lastAlertTitle.clear();
    m_lastAlertMessage.clear();
    // Only http and https go on. Other schemes, such as file or ftp, end here before an extension
    // is looked at or anything is fetched.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        endSheet();
        showAlert(platform::localized("Invalid or unsupported URL."),
            platform::localized("The entered URL is either invalid or unsupported."));
        return nullptr;
    }
    // Only the path counts, so a query is ignored: "/a/pic.PNG?size=2" gives "PNG". Without an
    // extension the type stays empty, the image and media tests are false, and the address is
    // taken for a page.
    const QString extension = QFileInfo(url.path()).suffix();
    const QString type = extension.isEmpty() ? QString() : PLMAcceptableTextTypes::typeForFileExtension(extension);
    const bool pdf = extension.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
    const bool image = !type.isEmpty() && PLMAcceptableTextTypes::imageTypes().contains(type);
    const bool audiovisual = !type.isEmpty() && PLMAcceptableTextTypes::audiovisualTypes().contains(type);
    const bool webArchive = extension.compare(QLatin1String("webarchive"), Qt::CaseInsensitive) == 0;
    const bool pagesBecomeText = platform::UserDefaults::standard().boolForKey(PLMConvertWebArchivesToText);
    PLMBinderDocumentPointer item;
    // The order of the branches matters. "/a/page.html" becomes a web archive, or text when the
    // user default asks for it; "/a/paper.pdf" is downloaded as a file under either setting;
    // "/a/page.webarchive" is always downloaded, and the setting only decides what is made of it.
    if (webArchive) {
        item = importDownloadedWebArchive(url, pagesBecomeText);
    } else if (!pdf && !image && !audiovisual && !pagesBecomeText) {
        item = importPageAsWebArchive(url, dropTitle);
    } else if (pdf || image || audiovisual) {
        const qint64 itemType = pdf ? PLMBinderDocument::PDFType
            : image                 ? PLMBinderDocument::ImageType
                                    : PLMBinderDocument::MediaType;
        item = importDownloadedFile(url, itemType, extension);
    } else {
        item = importPage(url, dropTitle);
    }
    // A null item needs no alert here: the route has already shown one, or the user cancelled.
    if (item)
        place(item, parent, index);
    return item;
}

void PLMWebPageImporter::place(
    const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent, qsizetype index)
{
    // A parent or an index alone is enough for a direct insertion. Only when both are absent does
    // the selection decide the place.
    if (parent || index != -1)
        PLMImportProjectPort::of(m_project).insertBinderDocuments_inParent_atIndex({item}, parent, index);
    else
        PLMImportProjectPort::of(m_project).addNewItemAtSelection(item);
    PLMImportProjectPort::of(m_project).selectBinderDocumentsInFirstResponder({item});
    // This comes last, so that undo actions registered by the insertion or the selection are
    // cleared as well.
    PLMImportProjectPort::of(m_project).removeAllUndoActions();
}

void PLMWebPageImporter::makeDownloadingPanel()
{
    if (m_downloadingPanel || !hasWidgets())
        return;
    QVBoxLayout* layout = nullptr;
    m_downloadingPanel = newPanel(PLMImportProjectPort::of(m_project).projectWindow(),
        QStringLiteral("downloadingPanel"), platform::localized("Downloading"), Qt::ApplicationModal, &layout);
    layout->addWidget(new QLabel(platform::localized("Downloading..."), m_downloadingPanel.data()));
    m_downloadingProgressIndicator = new QProgressBar(m_downloadingPanel.data());
    m_downloadingProgressIndicator->setObjectName(QStringLiteral("downloadingProgressIndicator"));
    m_downloadingProgressIndicator->setMinimumWidth(300);
    m_downloadingProgressIndicator->setTextVisible(false);
    layout->addWidget(m_downloadingProgressIndicator);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(platform::localized("Cancel"), m_downloadingPanel.data());
    cancel->setObjectName(QStringLiteral("cancelDownloadButton"));
    buttons->addStretch();
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, m_downloadingPanel.data(), [this] { cancelDownload(); });
    // The dialog can also be rejected without its button, for instance with the Escape key. The
    // test keeps a rejection that comes after the end of a download from marking it as cancelled.
    QObject::connect(m_downloadingPanel.data(), &QDialog::rejected, m_downloadingPanel.data(), [this] {
        if (m_downloading)
            cancelDownload();
    });
}

void PLMWebPageImporter::setDownloading(bool downloading)
{
    // A call that changes nothing returns early, so progress already shown is not reset.
    if (downloading == m_downloading)
        return;
    m_downloading = downloading;
    if (m_downloadingProgressIndicator) {
        // Indeterminate (and animating) until the size is known.
        m_downloadingProgressIndicator->setRange(0, 0);
        m_downloadingProgressIndicator->setValue(0);
    }
}

void PLMWebPageImporter::cancelDownload()
{
    // Only flags change here; the reply itself is left alone. download() sees m_downloading turn
    // false on its next turn and does the abort, so this can be called from a handler that runs
    // inside its wait.
    m_downloadWasCancelled = true;
    setDownloading(false);
}

// Fetches the address and returns only when the transfer has ended or was cancelled, with events
// still handled meanwhile. The result is either cancelled and otherwise empty, or failed with an
// error text, or holds the data; with toFile a success also carries a path. Callers have to look
// at cancelled first, because a cancelled result does not have failed set.
PLMWebPageImporter::Download PLMWebPageImporter::download(const QUrl& url, bool toFile)
{
    Download result;
    // Made on the first download and kept for the later ones.
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();
    // The program's TLS configuration (certificates always checked); no time-out of its own: the user cancels.
    QNetworkRequest request = JXSecureWebRequests::request(url, 0);
    QNetworkReply* reply = m_network->get(request);
    if (!reply) {
        result.failed = true;
        return result;
    }
    // The reply is this function's to free on every return. deleteLater() puts that off until
    // control is back in an event loop, after the reply's own signal handling is over.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owned(reply, [](QNetworkReply* r) { r->deleteLater(); });
    // The flag may still be set from an earlier download and would make this one count as
    // cancelled.
    m_downloadWasCancelled = false;
    setDownloading(true);
    makeDownloadingPanel();
    if (m_downloadingPanel)
        m_downloadingPanel->show();
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [this](qint64 received, qint64 total) {
        // The total is not positive when the server names no size, and the bar is then left alone.
        // Otherwise it counts in thousandths: 250 of 2000 bytes give 125.
        if (total > 0 && m_downloadingProgressIndicator) {
            m_downloadingProgressIndicator->setRange(0, 1000);
            m_downloadingProgressIndicator->setValue(int(received * 1000 / total));
        }
    });
    // The handler writes into the local result by reference. That holds because this function
    // stays on the stack until the handler has run, or disconnects it when the user cancels.
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, toFile, &result] {
        // Content type and body are kept for a failed reply too: importPage() still imports the
        // text of such a page when it holds any.
        result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        result.data = reply->readAll();
        if (reply->error() != QNetworkReply::NoError) {
            result.failed = true;
            result.error = reply->errorString();
        } else if (toFile) {
            // The file goes into a private folder of its own, removed once the import is done with it.
            m_downloadFolder = std::make_unique<QTemporaryDir>(
                QDir(QDir::tempPath()).filePath(QStringLiteral("plum-download-XXXXXX")));
            // fileName() takes only what follows the last slash of the final address. A path such
            // as "/files/" has nothing there, so a fixed name steps in.
            QString name = QFileInfo(reply->url().path()).fileName();
            if (name.isEmpty())
                name = QStringLiteral("download");
            const QString path = m_downloadFolder->isValid() ? m_downloadFolder->filePath(name) : QString();
            QFile file(path);
            // The path is set only when all bytes were written and flushed. If the folder or the
            // file cannot be made, or the disk is full, it stays empty while failed stays false,
            // and importDownloadedFile() reports an incomplete download.
            if (!path.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(result.data) == result.data.size()
                && file.flush())
                result.path = path;
        }
        // Must come after the result is filled, since this is what lets the loop below end.
        setDownloading(false);
    });

    // Polls every 0.1 seconds until the download ends or is cancelled.
    while (true) {
        // Runs at least once per download and before the state is tested, so a cancel made inside
        // it ends the wait without another turn.
        if (m_downloadObserver)
            m_downloadObserver();
        if (!m_downloading)
            break;
        // A turn ends when the reply finishes or after 100 milliseconds. The timer is needed for
        // the cancel, which only sets flags and wakes nothing. The finished handler above was
        // connected first and so runs before this quit, which means m_downloading is already false
        // at the next test.
        QEventLoop wait;
        QTimer::singleShot(100, &wait, &QEventLoop::quit);
        QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
        wait.exec();
    }
    if (m_downloadingPanel)
        m_downloadingPanel->hide();
    if (m_downloadWasCancelled) {
        // abort() emits finished. Without cutting the connections first, the handler above would
        // run and fill the result, and perhaps write a file, for a download the user gave up.
        QObject::disconnect(reply, nullptr, nullptr, nullptr);
        reply->abort();
        // Whatever had arrived is dropped, even if the transfer ended just before the cancel was
        // noticed.
        result = Download();
        result.cancelled = true;
    }
    return result;
}

PLMBinderDocumentPointer PLMWebPageImporter::importDownloadedFile(
    const QUrl& url, qint64 type, const QString& extension)
{
    const QString display = QUrl::fromPercentEncoding(url.toEncoded());
    const Download downloaded = download(url, true);
    // Takes the folder over from the member, so that it is removed with its contents on every
    // return below. The file therefore has to be moved out before this function ends.
    const std::unique_ptr<QTemporaryDir> folder = std::move(m_downloadFolder);
    if (downloaded.cancelled)
        return nullptr;
    if (downloaded.failed) {
        endWithDownloadFailure(
            downloaded.error.isEmpty() ? platform::localized("An error occured during download.") : downloaded.error);
        return nullptr;
    }
    if (downloaded.path.isEmpty()) {
        endWithDownloadFailure(platform::localized("The download was interrupted or did not complete correctly."));
        return nullptr;
    }
    QString title = sheetTitle();
    // Only the last suffix is dropped, and escapes are decoded: "/files/my%20report.v2.pdf" gives
    // the title "my report.v2".
    if (title.isEmpty())
        title = QFileInfo(url.path(QUrl::FullyDecoded)).completeBaseName();
    const PLMBinderDocumentPointer item
        = PLMImportProjectPort::of(m_project).preparedNewDocumentWithTitle_type(title, type);
    const QString itemFolder = item ? PLMImportProjectPort::of(m_project).folderForBinderDocument(item) : QString();
    const QString target = QDir(itemFolder).filePath(QStringLiteral("content.") + extension);
    // Without an item the folder is empty and target would be a relative path; the tests run left
    // to right, so rename() is never reached with it. When the move fails for a prepared item, its
    // container is removed again, so that no item folder without content stays in the project.
    if (!item || itemFolder.isEmpty() || !QFile::rename(downloaded.path, target)) {
        if (item)
            PLMImportProjectPort::of(m_project).itemFiles().removeDocumentContainerOfBinderDocument(item);
        endWithDownloadFailure(
            platform::localized("The file at '%1' could not be imported. Plumener does not support the download of "
                                "all file types. Try downloading the file in a dedicated download manager or web "
                                "browser and then importing it into Plumener.")
                .arg(display));
        return nullptr;
    }
    item->setPathExtension(extension);
    addOriginalURLBookmark(item, url);
    PLMBinderPasteboardPort& files = PLMImportProjectPort::of(m_project).itemFiles();
    // The text is read from target, since the downloaded file no longer exists under its first
    // path.
    if (type == PLMBinderDocument::PDFType)
        files.setSearchIndexStrings(item, files.textOfPDFFile(target), QString(), QString(), QString());
    return item;
}

namespace {

// A page that loaded with an error but was imported all the same.
QString pageLoadErrorMessage(const QString& display)
{
    return platform::localized("An error occurred while loading the web page '%1', although it has still been "
                               "imported. There may be a problem on the web page. Please check that it has imported "
                               "properly and if not, try saving it as a .webarchive from Safari and importing that.")
        .arg(display);
}

// With neither a description nor a suggestion the general advice is given. Otherwise the reason is
// built from what there is: "A" and "B" give two lines, a suggestion alone gives one with no empty
// line before it.
QString pageImportFailureMessage(const QString& display, const QString& description, const QString& suggestion)
{
    if (description.isEmpty() && suggestion.isEmpty())
        return platform::localized("The web page '%1' could not be imported. Plumener does not support the direct "
                                   "import of all web pages (for instance, secure pages). Try saving problematic "
                                   "web pages from Safari as webarchives and then importing the .webarchive files "
                                   "into Plumener.")
            .arg(display);
    QString reason;
    if (!description.isEmpty())
        reason = description + QLatin1Char('\n');
    reason += suggestion;
    return platform::localized("Import of the web page '%1' failed with the following error:\n\n%2\n\nTry "
                               "saving the problematic web page from Safari as webarchives and then importing "
                               "the .webarchive files into Plumener.")
        .arg(display, reason);
}

} // namespace

// Stores archive bytes as a new web archive item, both for a page archived here and for a
// downloaded archive. It returns null without an alert, so telling the user is left to the caller,
// and the item is not yet in the binder.
PLMBinderDocumentPointer PLMWebPageImporter::makeWebArchiveItem(
    const QByteArray& archive, const QString& title, const QUrl& url, const QString& plainText)
{
    const PLMBinderDocumentPointer item = PLMImportProjectPort::of(m_project).preparedNewDocumentWithTitle_type(
        title, PLMBinderDocument::WebArchiveType);
    PLMBinderPasteboardPort& files = PLMImportProjectPort::of(m_project).itemFiles();
    // The item is prepared before its content is written, so a failed write has to take the
    // container away again.
    if (!item || !files.writeFileData_extension_ofBinderDocument(archive, QStringLiteral("webarchive"), item)) {
        if (item)
            files.removeDocumentContainerOfBinderDocument(item);
        return nullptr;
    }
    item->setPathExtension(QStringLiteral("webarchive"));
    // The settings are read, extended and set back as a whole, so that the other entries are kept.
    QVariantMap settings = item->mediaSettings();
    settings.insert(PLMMediaOriginalURLKey, url);
    item->setMediaSettings(settings);
    files.setSearchIndexStrings(item, plainText, QString(), QString(), QString());
    PLMProjectSavingPort::of(m_project).saveSynopsisAsTextFileIfNecessaryForBinderDocument(item);
    return item;
}

PLMBinderDocumentPointer PLMWebPageImporter::importPageAsWebArchive(const QUrl& url, const QString& dropTitle)
{
    const QString display = QUrl::fromPercentEncoding(url.toEncoded());
    // The page with its style sheets and pictures, parsed and never run; the sheet's spinner turns meanwhile.
    JXWebArchiver archiver(url);
    // A deadline of zero or less is not passed on, and the archiver keeps its own.
    if (m_archiverDeadline.count() > 0)
        archiver.setDeadline(m_archiverDeadline);
    const QByteArray archive = archiver.webArchive();
    // Asked for after webArchive(), since it tells how that work went. An error does not rule out
    // an archive: with an empty archive the import fails, with a usable one the item is made and
    // the error is only reported.
    const std::optional<platform::Error> error = archiver.error();
    if (archive.isEmpty()) {
        endSheet();
        showAlert(platform::localized("Error importing web page."),
            pageImportFailureMessage(display, error ? error->localizedDescription() : QString(),
                error ? error->localizedRecoverySuggestion() : QString()));
        return nullptr;
    }
    // The first title with any text wins: the one typed in the sheet, the page's own, the one that
    // came with the drop, then a general name. It has to be read before endSheet() is called.
    QString title = sheetTitle();
    if (title.isEmpty())
        title = archiver.title().trimmed();
    if (title.isEmpty())
        title = dropTitle.trimmed();
    if (title.isEmpty())
        title = platform::localized("Web Page");
    const PLMBinderDocumentPointer item = makeWebArchiveItem(archive, title, url, archiver.string());
    if (!item) {
        endSheet();
        showAlert(platform::localized("Error importing web page."), pageImportFailureMessage(display, {}, {}));
        return nullptr;
    }
    // Reported only once the item is complete, so the alert's statement that the page was imported
    // is true.
    if (error) {
        endSheet();
        showAlert(platform::localized("Error on page."), pageLoadErrorMessage(display));
    }
    return item;
}

PLMBinderDocumentPointer PLMWebPageImporter::importDownloadedWebArchive(const QUrl& url, bool asText)
{
    const QString display = QUrl::fromPercentEncoding(url.toEncoded());
    const Download downloaded = download(url, false);
    if (downloaded.cancelled)
        return nullptr;
    if (downloaded.failed) {
        endWithDownloadFailure(
            downloaded.error.isEmpty() ? platform::localized("An error occured during download.") : downloaded.error);
        return nullptr;
    }
    // Only a real archive is kept: anything else (an error page served under the name) is refused.
    const std::optional<PLMWebArchive> archive = PLMWebArchive::fromWebArchiveData(downloaded.data);
    if (!archive) {
        endWithDownloadFailure(
            platform::localized("The file at '%1' is not a web archive Plumener can read.").arg(display));
        return nullptr;
    }
    // The title comes from the sheet or the file name in the address. A path without a file name
    // leaves both empty, and the general name is used.
    QString title = sheetTitle();
    if (title.isEmpty())
        title = QFileInfo(url.path(QUrl::FullyDecoded)).completeBaseName();
    if (title.isEmpty())
        title = platform::localized("Web Page");
    const QString plainText = JXWebArchiver::plainTextStringForWebArchiveData(downloaded.data);
    PLMBinderDocumentPointer item;
    if (asText) {
        // The reader gets the address of the archive's main resource, not the one the archive was
        // downloaded from, as the page's content belongs to the former.
        const std::optional<platform::AttributedString> text
            = platform::HtmlReader::read(archive->mainResourceText(), archive->mainResource().url);
        // No item is prepared for a page without text, so there is nothing to remove in that case.
        // An item that is not null also proves that text has a value, which the lines below rely
        // on when they dereference it.
        item = text && !text->isEmpty()
            ? PLMImportProjectPort::of(m_project).preparedNewDocumentWithTitle_type(title, PLMBinderDocument::TextType)
            : nullptr;
        PLMBinderPasteboardPort& files = PLMImportProjectPort::of(m_project).itemFiles();
        if (item && !files.writeMainText_ofBinderDocument(*text, item)) {
            files.removeDocumentContainerOfBinderDocument(item);
            item = nullptr;
        }
        if (item) {
            addOriginalURLBookmark(item, url);
            files.setSearchIndexStrings(item, text->string(), QString(), QString(), QString());
            PLMProjectSavingPort::of(m_project).saveSynopsisAsTextFileIfNecessaryForBinderDocument(item);
        }
    } else {
        // The bytes are stored as they were downloaded, not rebuilt from the archive parsed above.
        item = makeWebArchiveItem(downloaded.data, title, url, plainText);
    }
    // Both branches come here with null on failure, so one alert serves for a page without text
    // and for a failed write.
    if (!item) {
        endSheet();
        showAlert(platform::localized("Error importing web page."), pageImportFailureMessage(display, {}, {}));
    }
    return item;
}

PLMBinderDocumentPointer PLMWebPageImporter::importPage(const QUrl& url, const QString& dropTitle)
{
    const QString display = QUrl::fromPercentEncoding(url.toEncoded());
    const Download page = download(url, false);
    // Only a cancel ends the import here. A failed download goes on, since the server may have
    // sent a readable page along with its error.
    if (page.cancelled)
        return nullptr;
    const QString html = decodedPage(page.data, page.contentType);
    std::optional<platform::AttributedString> text;
    // White space alone is not given to the reader; text then stays unset and is handled like an
    // empty page.
    if (!html.trimmed().isEmpty())
        text = platform::HtmlReader::read(html, url);
    // Without text there is nothing to import. The message carries the network error when there
    // was one, and general advice when the page arrived but held no text.
    if (!text || text->isEmpty()) {
        endSheet();
        showAlert(platform::localized("Error importing web page."),
            page.error.isEmpty()
                ? platform::localized("The web page '%1' could not be imported. Plumener does not support the direct "
                                      "import of all web pages (for instance, secure pages). Try saving problematic "
                                      "web pages from Safari as webarchives and then importing the .webarchive files "
                                      "into Plumener.")
                      .arg(display)
                : platform::localized("Import of the web page '%1' failed with the following error:\n\n%2\n\nTry "
                                      "saving the problematic web page from Safari as webarchives and then importing "
                                      "the .webarchive files into Plumener.")
                      .arg(display, page.error + QLatin1Char('\n')));
        return nullptr;
    }
    // Same order as for a page kept as an archive, but the page's own title is taken from the
    // decoded HTML.
    QString title = sheetTitle();
    if (title.isEmpty())
        title = pageTitle(html);
    if (title.isEmpty())
        title = dropTitle.trimmed();
    if (title.isEmpty())
        title = platform::localized("Web Page");
    const PLMBinderDocumentPointer item
        = PLMImportProjectPort::of(m_project).preparedNewDocumentWithTitle_type(title, PLMBinderDocument::TextType);
    PLMBinderPasteboardPort& files = PLMImportProjectPort::of(m_project).itemFiles();
    // As with the archives, a prepared item whose text cannot be written loses its container
    // again. Past this point the item exists and its text is stored.
    if (!item || !files.writeMainText_ofBinderDocument(*text, item)) {
        if (item)
            files.removeDocumentContainerOfBinderDocument(item);
        endSheet();
        showAlert(platform::localized("Error importing web page."),
            platform::localized("The web page '%1' could not be imported. Plumener does not support the direct import "
                                "of all web pages (for instance, secure pages). Try saving problematic web pages from "
                                "Safari as webarchives and then importing the .webarchive files into Plumener.")
                .arg(display));
        return nullptr;
    }
    // A text item remembers its address as a bookmark, whereas a web archive item keeps it in its
    // media settings.
    addOriginalURLBookmark(item, url);
    files.setSearchIndexStrings(item, text->string(), QString(), QString(), QString());
    PLMProjectSavingPort::of(m_project).saveSynopsisAsTextFileIfNecessaryForBinderDocument(item);
    // Reached with failed set only when the error reply still held text. The item is kept, and the
    // alert asks the user to check it.
    if (page.failed) {
        endSheet();
        showAlert(platform::localized("Error on page."), pageLoadErrorMessage(display));
    }
    return item;
}
