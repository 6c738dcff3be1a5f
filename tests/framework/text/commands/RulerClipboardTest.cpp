// Ruler copy and paste through the X11 clipboard of an Xvfb display: the test runs this program once more on
// the display, where the keep-with-next value of a copied ruler goes on the system clipboard (read back by
// xclip, another process, when it is installed) and reaches another paragraph, or is taken away by a ruler
// copied from a paragraph without it.
#include "TextCommandsSupport.h"

#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/StandardCommandIds.h"
#include "support/ExternalTool.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace rulerclipboardtest {

using platform::AttributedString;
using platform::Range;

// The program plays two parts, and this variable tells them apart: it is set just for the child
// process that runs on the display.
const char* const RoleVariable = "PLM_RULER_CLIPBOARD_ROLE";

// The condition is tested before the time, so one that is met late still counts. Events are
// handled on every pass, because on X11 the owner of the clipboard has to answer each request
// itself; a plain blocking wait would leave the reader without data.
bool waitUntil(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return true;
}

// What another process reads under the type while this one keeps answering the clipboard's requests.
QByteArray readByXclip(const QString& type)
{
    QProcess xclip;
    xclip.start(testtools::findTool(QStringLiteral("xclip")),
        {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"), type, QStringLiteral("-o")});
    // Without a reader the result is empty, which fails the caller's comparison at once instead of
    // using up the waiting time.
    if (!xclip.waitForStarted())
        return {};
    waitUntil([&] { return xclip.state() == QProcess::NotRunning; }, 20000);
    return xclip.readAllStandardOutput().trimmed();
}

// A missing attribute reads as 0, so the checks can't tell it from a stored 0.
qint64 keepWithNextAt(CommandEditor& editor, qsizetype index)
{
    return editor.storage->attribute(JXKeepWithNextAttributeName, index).toLongLong();
}

} // namespace rulerclipboardtest

using namespace rulerclipboardtest;

// The part that runs on the display.
TEST(RulerClipboardRole, CopyAndPasteOnTheDisplay)
{
    if (qEnvironmentVariableIsEmpty(RoleVariable))
        GTEST_SKIP() << "runs on the display the clipboard test starts";
    CommandEditor editor;
    editor.view->setAllowsKeepWithNext(true);
    platform::MutableAttributedString text(AttributedString(QStringLiteral("kept\nloose\nplain")));
    // "kept" and its line break take 0 to 4, "loose" starts at 5 and "plain" at 11. The carets at
    // 1, 7 and 13 below therefore stand in the three paragraphs in turn.
    text.addAttribute(JXKeepWithNextAttributeName, 2, Range(0, 5));
    editor.setText(text);

    editor.select(1, 0);
    editor.view->runCommand(platform::command::copyRuler, nullptr);
    if (!testtools::findTool(QStringLiteral("xclip")).isEmpty())
        EXPECT_EQ(readByXclip(JXPasteboardTypeKeepWithNext), "2");
    editor.select(7, 0);
    editor.view->runCommand(platform::command::pasteRuler, nullptr);
    EXPECT_EQ(keepWithNextAt(editor, 5), 2);

    editor.select(13, 0);
    editor.view->runCommand(platform::command::copyRuler, nullptr);
    // A paragraph without the value writes "0" instead of leaving the type out. That lets the
    // paste below take the value away from "kept".
    if (!testtools::findTool(QStringLiteral("xclip")).isEmpty())
        EXPECT_EQ(readByXclip(JXPasteboardTypeKeepWithNext), "0");
    editor.select(2, 0);
    editor.view->runCommand(platform::command::pasteRuler, nullptr);
    EXPECT_EQ(keepWithNextAt(editor, 0), 0);
    // Pasting into the first paragraph leaves the value given to the second one alone.
    EXPECT_EQ(keepWithNextAt(editor, 5), 2);
    EXPECT_EQ(editor.beeps, 0);
}

class RulerClipboard : public ::testing::Test {
protected:
    ~RulerClipboard() override
    {
        // A failed ASSERT leaves the test body at once, so the server is stopped here, where every
        // way out passes.
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            m_server.waitForFinished(5000);
        }
    }
    QProcess m_server;
};

TEST_F(RulerClipboard, KeepWithNextTravelsOnTheX11Clipboard)
{
    // Keeps a child process from starting a display and a child of its own.
    if (!qEnvironmentVariableIsEmpty(RoleVariable))
        GTEST_SKIP();
    REQUIRE_TOOL("Xvfb");
    int display = 97;
    // A display number counts as taken if either its socket or its lock file exists. With 97 in
    // use, the search goes on to 98.
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display))
        || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
        ++display;
    m_server.start(testtools::findTool(QStringLiteral("Xvfb")),
        {QStringLiteral(":%1").arg(display), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(m_server.waitForStarted());
    // A started process is not yet a server that takes connections, so the child has to wait until
    // the socket is there.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)); }, 10000));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QString::fromLatin1(RoleVariable), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Qt chooses its platform when the application object is created, so the running program can't
    // move to the new display; a second process has to be started with the changed environment.
    child.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=RulerClipboardRole.CopyAndPasteOnTheDisplay")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // A skipped test also ends with exit code 0, so the count of passed tests is needed to prove
    // that the child really ran its part.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}
