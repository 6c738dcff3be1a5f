#include "app/importpanels/PLMImportPanelsController.h"
#include "app/import/PLMWebPageImporter.h"
#include "app/importpanels/PLMImportSplitting.h"

#include "app/ports/PLMImportProjectPort.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PathUtilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <sys/stat.h>

PLMImportSplitting::~PLMImportSplitting() = default;

namespace {

PLMImportSplittingMaker& installedSplittingMaker()
{
    static PLMImportSplittingMaker maker;
    return maker;
}

// "#,###" with the locale's grouping.
QString formattedCount(qint64 count)
{
    return QLocale().toString(count);
}

} // namespace

void setImportSplittingMaker(PLMImportSplittingMaker maker)
{
    installedSplittingMaker() = std::move(maker);
}

const PLMImportSplittingMaker& importSplittingMaker()
{
    return installedSplittingMaker();
}

PLMImportPanelsController::PLMImportPanelsController(PLMProjectPort& project)
    : m_project(project)
{
    if (importSplittingMaker())
        m_splitter = importSplittingMaker()(*this);
}

PLMImportPanelsController::~PLMImportPanelsController()
{
    delete m_progressPanel.data();
}

void PLMImportPanelsController::install()
{
    setImportControllerMaker([](PLMProjectPort& project) -> std::unique_ptr<PLMImportControllerPort> {
        return std::make_unique<PLMImportPanelsController>(project);
    });
}

// --- The progress panel ----------------------------------------------------------------------------------------

void PLMImportPanelsController::makeProgressPanel()
{
    if (m_progressPanel || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    m_progressPanel = new QDialog(PLMImportProjectPort::of(m_project).projectWindow());
    m_progressPanel->setObjectName(QStringLiteral("importProgressPanel"));
    m_progressPanel->setWindowTitle(platform::localized("Import"));
    m_progressPanel->setMinimumWidth(420);
    auto* layout = new QVBoxLayout(m_progressPanel.data());
    m_importCountTextField = new QLabel(m_progressPanel.data());
    m_importCountTextField->setObjectName(QStringLiteral("importCountTextField"));
    m_importedFilesTextField = new QLabel(m_progressPanel.data());
    m_importedFilesTextField->setObjectName(QStringLiteral("importedFilesTextField"));
    QFont small = QApplication::font();
    small.setPointSizeF(10);
    m_importedFilesTextField->setFont(small);
    m_importedFilesTextField->setMinimumWidth(380);
    m_importProgress = new QProgressBar(m_progressPanel.data());
    m_importProgress->setObjectName(QStringLiteral("importProgress"));
    m_importProgress->setTextVisible(false);
    auto* stop = new QPushButton(platform::localized("Stop"), m_progressPanel.data());
    stop->setObjectName(QStringLiteral("stopImportButton"));
    QObject::connect(stop, &QPushButton::clicked, m_progressPanel.data(), [this] { stopImport(); });
    // Closing the panel stops the run, as the button does.
    QObject::connect(m_progressPanel.data(), &QDialog::rejected, m_progressPanel.data(), [this] { stopImport(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(stop);
    layout->addWidget(m_importCountTextField);
    layout->addWidget(m_importedFilesTextField);
    layout->addWidget(m_importProgress);
    layout->addLayout(buttons);
    m_importSession.setPanel(m_progressPanel.data());
}

QString PLMImportPanelsController::importCountText() const
{
    return m_importCountTextField ? m_importCountTextField->text() : QString();
}

QString PLMImportPanelsController::importedFileText() const
{
    return m_importedFilesTextField ? m_importedFilesTextField->toolTip() : QString();
}

void PLMImportPanelsController::beginProgressPanel()
{
    makeProgressPanel();
    if (m_importProgress) {
        m_importProgress->setRange(0, int(std::min<qint64>(m_totalFilesToImportCount, INT_MAX)));
        m_importProgress->setValue(0);
        m_importCountTextField->clear();
        m_importedFilesTextField->clear();
    }
    m_importSession = JXModalPanelSession(m_progressPanel.data());
    m_importSession.begin();
}

void PLMImportPanelsController::endProgressPanel()
{
    m_importSession.end();
    if (m_progressPanel)
        m_progressPanel->hide();
}

void PLMImportPanelsController::redrawProgressPanel()
{
    if (m_importSession.isRunning())
        m_importSession.runOnce();
}

bool PLMImportPanelsController::importSessionContinues()
{
    if (!m_runActive)
        return true;
    return m_importSession.runOnce() && !m_importSession.wasStopped();
}

qint64 PLMImportPanelsController::countOfAllFilesInFileList(const QStringList& paths)
{
    QSet<QPair<quint64, quint64>> walked;
    std::function<qint64(const QString&)> count = [&](const QString& path) -> qint64 {
        qint64 total = 1;
        const QFileInfo info(path);
        if (!info.isDir() || platform::isFilePackageAtPath(path))
            return total;
        struct stat status { };
        if (::stat(QFile::encodeName(path).constData(), &status) != 0)
            return total;
        const QPair<quint64, quint64> identity {quint64(status.st_dev), quint64(status.st_ino)};
        if (walked.contains(identity))
            return total;
        walked.insert(identity);
        for (const QString& entry : fileListForDirectory(path))
            total += count(entry);
        return total;
    };
    qint64 total = 0;
    for (const QString& path : paths)
        total += count(path);
    return total;
}

void PLMImportPanelsController::updateImportProgressWithFile(const QString& path)
{
    ++m_currentImportProgress;
    if (m_importCountTextField) {
        m_importCountTextField->setText(
            platform::localized("Importing %1 of %2")
                .arg(formattedCount(m_currentImportProgress), formattedCount(m_totalFilesToImportCount)));
        m_importedFilesTextField->setToolTip(path);
        m_importedFilesTextField->setText(m_importedFilesTextField->fontMetrics().elidedText(
            path, Qt::ElideRight, m_importedFilesTextField->width()));
        m_importProgress->setRange(
            0, int(std::min<qint64>(std::max(m_totalFilesToImportCount, m_currentImportProgress), INT_MAX)));
        m_importProgress->setValue(int(std::min<qint64>(m_currentImportProgress, INT_MAX)));
    }
    redrawProgressPanel();
    if (m_progressObserver)
        m_progressObserver(path);
}

void PLMImportPanelsController::updateImportProgressWithPictures(qsizetype drawn, qsizetype total)
{
    const QString shown = platform::localized("Drawing pictures (%1 of %2)")
                              .arg(formattedCount(qint64(drawn)), formattedCount(qint64(total)));
    if (m_importCountTextField)
        m_importCountTextField->setText(shown);
    redrawProgressPanel();
    if (m_pictureProgressObserver)
        m_pictureProgressObserver(shown);
}

void PLMImportPanelsController::updateImportProgressWithTextStep(int done)
{
    const QString step = done == 0 ? platform::localized("Reading the text")
        : done == 1                ? platform::localized("Writing the text")
        : done == 2                ? platform::localized("Indexing the text")
                                   : platform::localized("Text imported");
    const QString shown = platform::localized("%1 (%2 of %3)").arg(step).arg(done).arg(TextImportSteps);
    if (m_importCountTextField)
        m_importCountTextField->setText(shown);
    redrawProgressPanel();
    if (m_textProgressObserver)
        m_textProgressObserver(shown);
}

void PLMImportPanelsController::updateImportProgressWithCancellingMessage()
{
    if (m_importCountTextField) {
        m_importCountTextField->setText(platform::localized("Cancelling..."));
        m_importedFilesTextField->clear();
        m_importedFilesTextField->setToolTip(QString());
        m_importProgress->setRange(0, 0);
    }
    if (m_importSession.isRunning())
        m_importSession.draw();
}

void PLMImportPanelsController::stopImportProgressCancellingMessage()
{
    if (m_importProgress)
        m_importProgress->setRange(0, int(std::min<qint64>(m_totalFilesToImportCount, INT_MAX)));
}

void PLMImportPanelsController::stopImport()
{
    m_importSession.stop();
}

// --- Import and split ----------------------------------------------------------------------------------------

QWidget* PLMImportPanelsController::importAndSplitAccessoryView()
{
    return m_splitter ? m_splitter->accessoryView() : nullptr;
}

void PLMImportPanelsController::selectImportAndSplitOptionsForFile(const QString& path)
{
    if (m_splitter)
        m_splitter->selectOptionsForFile(path);
}

PLMBinderDocumentList PLMImportPanelsController::importAndSplitFile_intoParent_atIndex(
    const QString& path, const PLMBinderDocumentPointer& parent, qsizetype index)
{
    return m_splitter ? m_splitter->importAndSplitFile_intoParent_atIndex(path, parent, index)
                      : PLMBinderDocumentList {};
}

// --- Web pages ---------------------------------------------------------------------------------------------------

PLMWebPageImporter& PLMImportPanelsController::webPageImporter()
{
    if (!m_webPageImporter)
        m_webPageImporter = std::make_unique<PLMWebPageImporter>(m_project);
    return *m_webPageImporter;
}

void PLMImportPanelsController::importWebPageAtCurrentSelection()
{
    webPageImporter().importWebPageAtCurrentSelection();
}

PLMBinderDocumentPointer PLMImportPanelsController::importWebFileAtURL_intoParent_atIndex_title(
    const QUrl& url, const PLMBinderDocumentPointer& parent, qsizetype index, const QString& title)
{
    return webPageImporter().importWebFileAtURL_intoParent_atIndex_title(url, parent, index, title);
}
