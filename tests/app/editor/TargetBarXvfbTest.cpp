// Typing towards a document's target on an Xvfb display: the footer's target bar fills as words are typed and
// its colour moves from the start colour through amber towards green. The test runs this program once more on
// the display to type (real key events through the window system's focus); the two talk through a file. The
// screens land in PLM_SCREENSHOT_DIR, or in the test's temporary folder.

#include "EditorPaneTestSupport.h"

#include "framework/controls/JXProgressBar.h"
#include "support/EventLoopWaiting.h"
#include "support/ExternalTool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace targetbarxvfbtest {

const char* const RoleVariable = "PLM_TARGET_BAR_XVFB_ROLE";
const char* const FolderVariable = "PLM_TARGET_BAR_XVFB_FOLDER";

QString exchangeFile(const QString& name)
{
    return QDir(qEnvironmentVariable(FolderVariable)).filePath(name);
}

void screenshot(const QString& name)
{
    const QString folder = qEnvironmentVariableIsEmpty("PLM_SCREENSHOT_DIR")
        ? qEnvironmentVariable(FolderVariable)
        : qEnvironmentVariable("PLM_SCREENSHOT_DIR");
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(QDir(folder).filePath(name));
}

} // namespace targetbarxvfbtest

using namespace targetbarxvfbtest;

class TargetBarXvfbRole : public EditorPaneTest { };

// The display side: the pane of a document with a 100-word target, typed into in four steps of 25 words. After
// each step it notes the bar's value and the colour in the middle of its fill.
TEST_F(TargetBarXvfbRole, TypingTowardsTheTarget)
{
    if (qEnvironmentVariable(RoleVariable) != QLatin1String("typing"))
        GTEST_SKIP() << "run by TargetBarXvfb.TheFooterBarFillsAndTurnsGreenAsWordsAreTyped";
    const PLMBinderDocumentPointer loose = item(QStringLiteral("Loose 1"));
    loose->setTargetCount(100);
    pane->setBinderDocuments({loose});
    QWidget* view = pane->view();
    view->setGeometry(40, 40, 700, 500);
    view->show();
    ASSERT_TRUE(
        testtools::waitFor([view] { return view->windowHandle() && view->windowHandle()->isExposed(); }, 20000));
    platform::TextView* text = pane->textView();
    ASSERT_NE(text, nullptr);
    view->activateWindow();
    text->setFocus();
    text->setSelectedRange(platform::Range(text->textStorage()->length(), 0));
    JXProgressBar* bar = pane->targetProgressBar();
    ASSERT_TRUE(testtools::waitFor([bar] { return bar->isVisible(); }, 5000));

    QString lines;
    for (int step = 1; step <= 4; ++step) {
        QString words;
        for (int word = 0; word < 25; ++word)
            words += QStringLiteral(" word");
        // The fixture's text has two words already: the last step ends 2 past the target.
        if (step == 4)
            words.chop(10);
        QTest::keyClicks(text, words);
        testtools::waitFor([] { return false; }, 500);
        const QImage picture = bar->grab().toImage();
        const JXProgressBarGeometry parts = bar->geometry();
        const QColor middle = picture.pixelColor(int(parts.fill.width() / 2), picture.height() / 2);
        lines += QStringLiteral("%1 %2 %3 %4 %5\n")
                     .arg(bar->doubleValue())
                     .arg(parts.fill.width() / bar->width())
                     .arg(middle.red())
                     .arg(middle.green())
                     .arg(middle.blue());
        screenshot(QStringLiteral("target-bar-%1.png").arg(step * 25));
    }
    QFile result(exchangeFile(QStringLiteral("result.txt")));
    ASSERT_TRUE(result.open(QIODevice::WriteOnly));
    result.write(lines.toUtf8());
}

class TargetBarXvfb : public TemporaryFolderTest {
protected:
    void TearDown() override
    {
        for (QProcess* process : {&m_typing, &m_server}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        TemporaryFolderTest::TearDown();
    }

    QProcess m_server;
    QProcess m_typing;
};

TEST_F(TargetBarXvfb, TheFooterBarFillsAndTurnsGreenAsWordsAreTyped)
{
    REQUIRE_TOOL("Xvfb");
    int display = 251;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display))
        || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
        ++display;
    m_server.start(testtools::findTool(QStringLiteral("Xvfb")),
        {QStringLiteral(":%1").arg(display), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(m_server.waitForStarted());
    ASSERT_TRUE(testtools::waitFor(
        [&] { return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)); }, 10000));

    const QString exchange = pathFor(QStringLiteral("exchange"));
    QDir().mkpath(exchange);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QString::fromLatin1(RoleVariable), QStringLiteral("typing"));
    environment.insert(QString::fromLatin1(FolderVariable), exchange);
    m_typing.setProcessEnvironment(environment);
    m_typing.setProcessChannelMode(QProcess::MergedChannels);
    m_typing.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=TargetBarXvfbRole.*")});
    ASSERT_TRUE(m_typing.waitForStarted());
    ASSERT_TRUE(m_typing.waitForFinished(120000)) << m_typing.readAllStandardOutput().toStdString();
    const QByteArray output = m_typing.readAllStandardOutput();
    ASSERT_EQ(m_typing.exitCode(), 0) << output.toStdString();

    QFile result(QDir(exchange).filePath(QStringLiteral("result.txt")));
    ASSERT_TRUE(result.open(QIODevice::ReadOnly)) << output.toStdString();
    const QStringList lines = QString::fromUtf8(result.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    struct Reading {
        double value, fill;
        int red, green, blue;
    };
    QList<Reading> readings;
    for (const QString& line : lines) {
        const QStringList fields = line.split(u' ');
        ASSERT_EQ(fields.size(), 5) << line.toStdString();
        readings.append(
            {fields[0].toDouble(), fields[1].toDouble(), fields[2].toInt(), fields[3].toInt(), fields[4].toInt()});
    }
    // 27, 52, 77 and 100 words of 100.
    const double expected[] = {27, 52, 77, 100};
    for (int step = 0; step < 4; ++step) {
        EXPECT_NEAR(readings[step].value, expected[step], 0.01) << "step " << step;
        EXPECT_NEAR(readings[step].fill, expected[step] / 100, 0.02) << "step " << step;
    }
    // Reddish at a quarter, amber past half, then towards green: red falls, green dominates at the target.
    EXPECT_GT(readings[0].red, readings[0].green);
    EXPECT_GT(readings[1].green, readings[0].green);
    EXPECT_LT(readings[3].red, readings[1].red);
    EXPECT_GT(readings[3].green, readings[3].red);
    EXPECT_GT(readings[3].green, readings[3].blue);
    EXPECT_TRUE(QFileInfo::exists(
        QDir(qEnvironmentVariableIsEmpty("PLM_SCREENSHOT_DIR") ? exchange : qEnvironmentVariable("PLM_SCREENSHOT_DIR"))
            .filePath(QStringLiteral("target-bar-100.png"))));
}
