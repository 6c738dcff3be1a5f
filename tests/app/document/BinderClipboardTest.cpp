// A text item's pasteboard item on the X11 clipboard of an Xvfb display, read by other processes: the
// representations it lists, its RTF converted by LibreOffice, and its outline data (made only when asked)
// decoded by Python's plistlib. The test runs this program twice more on the display: once owning the
// clipboard, once reading it (xclip reads it too when it is installed).

#include "DocumentTestSupport.h"

#include "app/binder/PLMBinderPasteboardTypes.h"
#include "support/EventLoopWaiting.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QThread>

namespace binderclipboardtest {

// The parent test sets these variables for each copy of the program it starts. A role test that
// does not find its own word in the first one skips, so a plain run of the whole suite neither
// loads a project nor waits there.
const char* const RoleVariable = "PLM_CLIPBOARD_ROLE";
const char* const FolderVariable = "PLM_CLIPBOARD_FOLDER";

// Works in the role processes, whose environment names the folder. The parent does not have the
// variable in its own environment and builds the same paths from its local exchange string.
QString exchangeFile(const QString& name)
{
    return QDir(qEnvironmentVariable(FolderVariable)).filePath(name);
}

using testtools::waitFor;

} // namespace binderclipboardtest

using namespace binderclipboardtest;

// The owner: opens the project, puts the scene's pasteboard item on the clipboard, serves it until told to stop.
TEST(BinderClipboardRole, Owner)
{
    if (qEnvironmentVariable(RoleVariable) != QLatin1String("owner"))
        GTEST_SKIP() << "run by BinderClipboard.ATextItemOnTheX11Clipboard";
    auto document = std::make_shared<PLMMainDocument>();
    ASSERT_TRUE(document->readFromURL(
        QUrl::fromLocalFile(qEnvironmentVariable("PLM_CLIPBOARD_PROJECT")), PLMProjectDocumentType, nullptr));
    // The lookup by identifier below relies on the binder that this call hands over.
    document->makeWindowControllers();
    const PLMBinderDocumentPointer scene
        = document->binderDocumentForUniqueID(qEnvironmentVariable("PLM_CLIPBOARD_ITEM"));
    ASSERT_TRUE(scene);
    ASSERT_TRUE(PLMBinderController::of(document->binderController())
                    ->setUpPasteboardForDrag_withBinderItems_source_freeformInfo(
                        *QGuiApplication::clipboard(), {scene}, nullptr));
    // Opening for writing creates an empty file, and its existence is the whole message. It comes
    // after the clipboard is filled, so a parent that sees it can read at once.
    QFile(exchangeFile(u"ready"_qs)).open(QIODevice::WriteOnly);
    // On X11 the owner of the clipboard delivers the data on request, so this process has to stay
    // alive and handle events while others read. The two-minute limit ends it if the parent never
    // answers.
    EXPECT_TRUE(waitFor([] { return QFileInfo::exists(exchangeFile(u"done"_qs)); }, 120000));
}

// The reader: the clipboard's types, and the bytes of the RTF and the outline data.
TEST(BinderClipboardRole, Reader)
{
    if (qEnvironmentVariable(RoleVariable) != QLatin1String("reader"))
        GTEST_SKIP() << "run by BinderClipboard.ATextItemOnTheX11Clipboard";
    // The clipboard of another process may show no data or an empty list at first, so both cases
    // count as not ready.
    ASSERT_TRUE(waitFor(
        [] {
            return QGuiApplication::clipboard()->mimeData()
                && !QGuiApplication::clipboard()->mimeData()->formats().isEmpty();
        },
        20000));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // One type per line, which is how the parent splits the file again.
    documenttest::writeBytes(exchangeFile(u"targets.txt"_qs), data->formats().join(u'\n').toUtf8());
    documenttest::writeBytes(exchangeFile(u"item.rtf"_qs), data->data(PLMPasteboardTypeRTF));
    documenttest::writeBytes(exchangeFile(u"outline.plist"_qs), data->data(PLMPasteboardTypeOutlineData));
}

// Keeps both long-running processes as members, so that they are stopped in TearDown even when a
// failed ASSERT leaves the test body early.
class BinderClipboard : public ProjectDocumentTest {
protected:
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        project = std::make_unique<documenttest::SmallProject>(pathFor(u"Book.plum"_qs));
    }

    // The owner goes before the display it is connected to. It is killed, since it might otherwise
    // wait out its two minutes; Xvfb is asked to terminate, which lets it remove the socket and
    // lock file that the search for a free number looks at.
    void TearDown() override
    {
        if (m_owner.state() != QProcess::NotRunning) {
            m_owner.kill();
            m_owner.waitForFinished(5000);
        }
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            m_server.waitForFinished(5000);
        }
        ProjectDocumentTest::TearDown();
    }

    std::unique_ptr<documenttest::SmallProject> project;
    QProcess m_server;
    QProcess m_owner;
};

TEST_F(BinderClipboard, ATextItemOnTheX11Clipboard)
{
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("python3");
    REQUIRE_TOOL("soffice");
    // A display of our own: the first free number from 94 on.
    int display = 94;
    // Either trace marks a number as taken: with a socket for 94 and just a lock file for 95, the
    // loop stops at 96.
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display))
        || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
        ++display;
    m_server.start(testtools::findTool(u"Xvfb"_qs), {QStringLiteral(":%1").arg(display), u"-nolisten"_qs, u"tcp"_qs});
    ASSERT_TRUE(m_server.waitForStarted());
    // A started process does not yet accept clients. The socket shows that the server has got that
    // far, and a role started earlier could fail to connect.
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)); }, 10000));

    const QString exchange = pathFor(u"exchange"_qs);
    QDir().mkpath(exchange);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DISPLAY"_qs, QStringLiteral(":%1").arg(display));
    // Overrides an inherited platform such as offscreen, with which the roles would never touch
    // the X11 clipboard.
    environment.insert(u"QT_QPA_PLATFORM"_qs, u"xcb"_qs);
    environment.insert(QString::fromLatin1(FolderVariable), exchange);
    environment.insert(u"PLM_CLIPBOARD_PROJECT"_qs, project->builder.path);
    environment.insert(u"PLM_CLIPBOARD_ITEM"_qs, project->scene->uniqueID());
    const QString program = QCoreApplication::applicationFilePath();

    // A copy, so the owner's role does not get into the environment that xclip and the reader
    // receive.
    QProcessEnvironment ownerEnvironment = environment;
    ownerEnvironment.insert(QString::fromLatin1(RoleVariable), u"owner"_qs);
    m_owner.setProcessEnvironment(ownerEnvironment);
    m_owner.start(program, {u"--gtest_filter=BinderClipboardRole.Owner"_qs});
    ASSERT_TRUE(m_owner.waitForStarted());
    // A failed assertion in the owner happens in another process and is seen here as a missing
    // file, so its output is added to the message.
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(QDir(exchange).filePath(u"ready"_qs)); }, 60000))
        << m_owner.readAllStandardOutput().toStdString();

    QStringList targets;
    // TARGETS is the X11 request for the list of formats on offer. Without xclip, the reader role
    // fetches the list and both sets of bytes in one run.
    if (!testtools::findTool(u"xclip"_qs).isEmpty()) {
        QProcess xclip;
        xclip.setProcessEnvironment(environment);
        xclip.start(
            testtools::findTool(u"xclip"_qs), {u"-selection"_qs, u"clipboard"_qs, u"-t"_qs, u"TARGETS"_qs, u"-o"_qs});
        ASSERT_TRUE(xclip.waitForFinished(20000));
        targets = QString::fromUtf8(xclip.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    } else {
        QProcess reader;
        QProcessEnvironment readerEnvironment = environment;
        readerEnvironment.insert(QString::fromLatin1(RoleVariable), u"reader"_qs);
        reader.setProcessEnvironment(readerEnvironment);
        reader.start(program, {u"--gtest_filter=BinderClipboardRole.Reader"_qs});
        ASSERT_TRUE(reader.waitForFinished(60000));
        EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardOutput().toStdString();
        targets = QString::fromUtf8(TemporaryFolderTest::readFile(QDir(exchange).filePath(u"targets.txt"_qs)))
                      .split(u'\n', Qt::SkipEmptyParts);
    }
    for (const QString& type :
        {PLMPasteboardTypeBinderUUID, PLMPasteboardTypeOutlineData, PLMPasteboardTypeOutlineDataTypes,
            PLMPasteboardTypeBinderItem, PLMPasteboardTypeNoteObjects, PLMPasteboardTypeDocBookmarkURL,
            PLMPasteboardTypeFormattedText, PLMPasteboardTypeRTFD, PLMPasteboardTypeRTF})
        EXPECT_TRUE(targets.contains(type)) << type.toStdString() << " in " << targets.join(u' ').toStdString();
    // Plain text may be listed by its MIME name or by its X11 name, depending on who reads the
    // list.
    EXPECT_TRUE(targets.contains(u"text/plain"_qs) || targets.contains(u"UTF8_STRING"_qs));

    // Writes the same file names as the reader role, so the checks below are the same for both
    // ways.
    if (!testtools::findTool(u"xclip"_qs).isEmpty()) {
        for (const auto& [type, file] : {std::pair {PLMPasteboardTypeRTF, u"item.rtf"_qs},
                 std::pair {PLMPasteboardTypeOutlineData, u"outline.plist"_qs}}) {
            QProcess xclip;
            xclip.setProcessEnvironment(environment);
            xclip.start(
                testtools::findTool(u"xclip"_qs), {u"-selection"_qs, u"clipboard"_qs, u"-t"_qs, type, u"-o"_qs});
            ASSERT_TRUE(xclip.waitForFinished(60000));
            documenttest::writeBytes(QDir(exchange).filePath(file), xclip.readAllStandardOutput());
        }
    }

    // The RTF, as other programs read it, is the item's text.
    const testtools::ToolResult converted
        = testtools::convertWithLibreOffice(QDir(exchange).filePath(u"item.rtf"_qs), u"txt"_qs, exchange);
    ASSERT_EQ(converted.exitCode, 0) << converted.standardError.toStdString();
    EXPECT_EQ(QString::fromUtf8(TemporaryFolderTest::readFile(QDir(exchange).filePath(u"item.txt"_qs))).trimmed(),
        u"It was a dark and stormy night."_qs);

    // The outline data, made when asked for, decodes with plistlib.
    const testtools::ToolResult decoded = testtools::runTool(u"python3"_qs,
        {u"-c"_qs,
            u"import plistlib,sys; r=plistlib.load(open(sys.argv[1],'rb')); "
            "print(len(r), r[0]['title'], r[0]['type'], r[0]['synopsis'], sep='|')"_qs,
            QDir(exchange).filePath(u"outline.plist"_qs)});
    EXPECT_EQ(decoded.exitCode, 0) << decoded.standardError.toStdString();
    // One entry, then its title, type and synopsis, joined by the bar given to print.
    EXPECT_EQ(QString::fromUtf8(decoded.standardOutput).trimmed(), u"1|Scene|text|The storm."_qs);

    // Has to follow the last clipboard read, because the data goes away with the owner. The wait
    // then lets the owner end by itself, so TearDown has nothing to kill.
    QFile(QDir(exchange).filePath(u"done"_qs)).open(QIODevice::WriteOnly);
    EXPECT_TRUE(m_owner.waitForFinished(20000));
}
