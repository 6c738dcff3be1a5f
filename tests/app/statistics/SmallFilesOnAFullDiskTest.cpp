// Small files written on a full disk (the shim of support/fulldisk in a child process): a file smaller than a
// write buffer reaches the disk only when it is closed, so a writer that does not check the close would put an
// empty file over the old one and report success. Each writer here reports the failure and the old file stays
// byte for byte, with no temporary beside it.
#include "FakeStatisticsProject.h"

#include "app/metadata/PLMIconFiles.h"
#include "app/statisticssheets/PLMProjectStatisticsSheetController.h"
#include "app/statistics/PLMWritingHistoryCSV.h"
#include "platform/appkit/Alert.h"
#include "platform/text/SpellChecker.h"

#include "support/FullDisk.h"
#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace smallfilesfulldisk {

struct Case {
    const char* name;
    // The file below the full folder, and the bytes it holds before the write.
    const char* file;
    QByteArray oldBytes;
    // Writes new bytes over the file; true when the writer reported the failure.
    std::function<bool(const QString& path, const QString& outsideFolder)> writeReportsFailure;
};

// Beside the full folder, on a disk with room: where writers that copy take their source from.
QString outsideFolderOf(const QString& fullFolder)
{
    return QFileInfo(fullFolder).absolutePath() + QStringLiteral("/outside");
}

// Types words into the ignore list panel and saves: the panel must stay open with an alert, and is then
// cancelled. True when that is what happened.
bool ignoreListSaveReportsFailure(const QString& path)
{
    // The list lies in the application's folder of the data folder: here the one on the full disk.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    QDir data = QFileInfo(path).dir();
    data.cdUp();
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const bool placed = PLMProjectStatisticsSheetController::ignoreListPath() == path;
    QStringList alerts;
    bool stayedOpen = false;
    const auto previousAlert = platform::Alert::setPresenter([&](const platform::Alert& alert) {
        alerts << alert.messageText;
        return platform::Alert::Response {platform::AlertFirstButtonReturn, false};
    });
    QTimer::singleShot(0, [&] {
        // Shown before its event loop runs this.
        QDialog* panel = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == u"ignoreListPanel" && window->isVisible())
                panel = qobject_cast<QDialog*>(window);
        if (!panel)
            return;
        panel->findChild<QPlainTextEdit*>()->setPlainText(QStringLiteral("the\nand\nof"));
        panel->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
        stayedOpen = panel->isVisible();
        panel->reject();
    });
    FakeStatisticsProject project;
    PLMProjectStatisticsSheetController sheet(project);
    sheet.showWordFrequencyIgnoreList();
    platform::Alert::setPresenter(previousAlert);
    qputenv("XDG_DATA_HOME", dataHome);
    return placed && stayedOpen && alerts == QStringList {QStringLiteral("The ignore list could not be saved.")};
}

const QList<Case>& cases()
{
    static const QList<Case> all {
        {"writing history export", "History.csv", "Date,Words\n01/12/2026,310",
            [](const QString& path, const QString&) {
                QString error;
                const bool written = PLMWritingHistoryCSV::writeCSVToPath(
                    QStringLiteral("Date,Words\n01/12/2026,310\n02/12/2026,1200"), path, &error);
                return !written && !error.isEmpty();
            }},
        {"icon copied between icon folders", "Icons/Star.png", "the old icon",
            [](const QString& path, const QString& outside) {
                return !PLMIconFiles::copyIcon(outside, QFileInfo(path).fileName(), QFileInfo(path).absolutePath());
            }},
        {"personal dictionary", "personal-dictionary.txt", "alpha\nomega\n",
            [](const QString& path, const QString&) {
                platform::SpellChecker checker(path);
                return !checker.learnWord(QStringLiteral("beta"));
            }},
        {"word frequency ignore list", "data/PlumenerTests/word_frequency_ignore_list.txt", "a\nan\n",
            [](const QString& path, const QString&) { return ignoreListSaveReportsFailure(path); }},
    };
    return all;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList filesBelow(const QString& folder)
{
    QStringList names;
    for (const QFileInfo& entry :
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (entry.isDir() && !entry.isSymLink())
            for (const QString& inner : filesBelow(entry.filePath()))
                names << entry.fileName() + u'/' + inner;
        else
            names << entry.fileName();
    }
    return names;
}

} // namespace smallfilesfulldisk

using namespace smallfilesfulldisk;

class SmallFilesOnAFullDisk : public TemporaryFolderTest { };

TEST_F(SmallFilesOnAFullDisk, EachWriterReportsTheFailureAndKeepsTheOldFile)
{
    if (testtools::isFullDiskRun()) {
        const QString disk = testtools::fullDiskFolder();
        for (const Case& sample : cases()) {
            SCOPED_TRACE(sample.name);
            const QString path = QDir(disk).filePath(QString::fromLatin1(sample.file));
            EXPECT_TRUE(sample.writeReportsFailure(path, outsideFolderOf(disk)));
            EXPECT_EQ(bytesOf(path), sample.oldBytes);
        }
        return;
    }
    const QString disk = pathFor(QStringLiteral("disk"));
    QStringList oldFiles;
    for (const Case& sample : cases()) {
        const QString name = QString::fromLatin1(sample.file);
        writeFile(QStringLiteral("disk/") + name, sample.oldBytes);
        // A source of the same name with other bytes, for the writers that copy.
        writeFile(QStringLiteral("outside/") + QFileInfo(name).fileName(), "the new " + sample.oldBytes);
        oldFiles << name;
    }
    oldFiles.sort();
    ASSERT_EQ(outsideFolderOf(disk), pathFor(QStringLiteral("outside")));
    EXPECT_TRUE(testtools::fullDiskRunPasses(
        QStringLiteral("SmallFilesOnAFullDisk.EachWriterReportsTheFailureAndKeepsTheOldFile"), disk, 0));
    for (const Case& sample : cases())
        EXPECT_EQ(bytesOf(QDir(disk).filePath(QString::fromLatin1(sample.file))), sample.oldBytes) << sample.name;
    EXPECT_EQ(filesBelow(disk), oldFiles);
}
