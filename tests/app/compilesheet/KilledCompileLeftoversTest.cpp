// What a compile killed with SIGKILL leaves (the private folder beside a PDF, a working folder in the
// temporary folder) goes with the next compile of its kind; a run's still in use, and others' folders, stay.
#include "tests/app/compilesheet/CompileSheetTestSupport.h"
#include "tests/support/EndedProcess.h"
#include "tests/support/ExternalTool.h"

#include "app/compilesheet/PLMCompileRun.h"

#include <QProcess>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace killedcompileleftoverstest {

QStringList entriesOf(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

class KilledCompileLeftovers : public CompileSheetTest {
protected:
    void TearDown() override
    {
        // Unset stays unset: an empty TMPDIR would reach the tools the later tests start.
        if (m_hadTemporary)
            qputenv("TMPDIR", m_temporary);
        else
            qunsetenv("TMPDIR");
        CompileSheetTest::TearDown();
    }

    bool compile(quint64 type, const QString& output)
    {
        QVariantMap options = PLMCompileDraftHelper::defaultCompileFormatOptions();
        options.insert(PLMCompileFormatIdentifier, QStringLiteral("P-LEFT"));
        options.insert(PLMCompileFormatName, QStringLiteral("Left"));
        options.insert(PLMCompileFormatSupportedFileTypes, types({1, 50}));
        PLMCompileFormatDataManager manager;
        manager.setFormatCompileOptions(options);
        documenttest::writeBytes(projectFormats() + QStringLiteral("/Left.plmformat"), manager.xmlData());
        writeSettings(qint64(type), {{1, QStringLiteral("P-LEFT")}, {50, QStringLiteral("P-LEFT")}});
        PLMCompileDraftSheetController& sheet = openSheet();
        sheet.chooseFileType(type);
        EXPECT_EQ(sheet.selectedCompileFileType(), type);
        savePanelChoice = output;
        alertAnswers = QList<qint64>(4, platform::AlertFirstButtonReturn);
        return PLMCompileRun(sheet).compileDraftUsingCurrentOptions();
    }

    // The folder's entries made as a killed run, a running one and someone else left them.
    QStringList leave(const QString& folder, const QString& prefix, const QString& foreign)
    {
        const QString killed = prefix + testtools::endedProcessOwnerToken() + QStringLiteral("-aB3dE9");
        const QString running = prefix + testtools::runningProcessOwnerToken() + QStringLiteral("-aB3dE9");
        for (const QString& name : {killed, running, foreign})
            documenttest::writeBytes(QDir(folder).filePath(name + QStringLiteral("/part.pdf")), "%PDF");
        QStringList kept {running, foreign};
        kept.sort();
        return kept;
    }

    bool m_hadTemporary = qEnvironmentVariableIsSet("TMPDIR");
    QByteArray m_temporary = qgetenv("TMPDIR");
};

TEST_F(KilledCompileLeftovers, TheNextPDFCompileRemovesTheFolderAKilledOneLeftBesideItsOutput)
{
    const QString out = pathFor(QStringLiteral("out"));
    QDir().mkpath(out);
    const QStringList kept = leave(out, QStringLiteral(".plum-pdf-"), QStringLiteral(".plum-pdf-mine"));
    ASSERT_TRUE(compile(1, out + QStringLiteral("/Book.pdf")));
    QStringList expected = kept;
    expected << QStringLiteral("Book.pdf");
    expected.sort();
    EXPECT_EQ(entriesOf(out), expected);
}

TEST_F(KilledCompileLeftovers, TheNextPandocCompileRemovesTheWorkingFolderAKilledOneLeft)
{
    REQUIRE_TOOL("pandoc");
    const QString temporary = pathFor(QStringLiteral("tmp"));
    QDir().mkpath(temporary);
    qputenv("TMPDIR", QFile::encodeName(temporary));
    const QStringList kept
        = leave(temporary, QStringLiteral("plm_temp_pandoc_files-"), QStringLiteral("qt_temp-Xy12Zw"));
    const QString out = pathFor(QStringLiteral("out"));
    QDir().mkpath(out);
    ASSERT_TRUE(compile(50, out + QStringLiteral("/Book.docx")));
    const QStringList left = entriesOf(temporary);
    for (const QString& name : kept)
        EXPECT_TRUE(left.contains(name)) << name.toStdString();
    for (const QString& name : left)
        EXPECT_FALSE(name.startsWith(QStringLiteral("plm_temp_pandoc_files-")) && !kept.contains(name))
            << name.toStdString();
}

// A compile killed with SIGKILL while the PDF is written (the child process ends itself halfway through the
// printed file) leaves its private folder beside the output; the next PDF compile into the folder removes it.
TEST_F(KilledCompileLeftovers, APDFCompileKilledWhileWritingLeavesNothingOnceTheNextOneEnds)
{
    const QString out = pathFor(QStringLiteral("out"));
    if (const QString childOut = qEnvironmentVariable("PLM_KILLED_PDF_OUT"); !childOut.isEmpty()) {
        PLMCompileRun::setPrintRunner([](JXPageLayoutView&, const QString& path, QString*) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly)) {
                file.write("%PDF-1.4\n% cut here");
                file.flush();
            }
            std::fflush(nullptr);
            ::kill(::getpid(), SIGKILL);
            return false;
        });
        compile(1, childOut + QStringLiteral("/Book.pdf"));
        // Not killed: the parent sees an ordinary exit and fails.
        std::_Exit(3);
    }
    QDir().mkpath(out);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PLM_KILLED_PDF_OUT"), out);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral(
            "--gtest_filter=KilledCompileLeftovers.APDFCompileKilledWhileWritingLeavesNothingOnceTheNextOneEnds")});
    ASSERT_TRUE(child.waitForFinished(120000)) << "the child compile did not end";
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the child was not killed:\n"
                                                       << child.readAll().toStdString();
    const QStringList left = entriesOf(out);
    ASSERT_EQ(left.size(), 1) << left.join(u", "_qs).toStdString();
    EXPECT_TRUE(left.first().startsWith(QStringLiteral(".plum-pdf-"))) << left.first().toStdString();

    PLMCompileRun::setPrintRunner(nullptr);
    ASSERT_TRUE(compile(1, out + QStringLiteral("/Book.pdf")));
    EXPECT_EQ(entriesOf(out), QStringList {QStringLiteral("Book.pdf")});
}

} // namespace killedcompileleftoverstest
