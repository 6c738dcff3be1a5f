// The desktop entry that lets file managers and links reach the program: projects and index files by type,
// "x-plumener-item:" links through the scheme handler, all passed to the program as arguments.

#include "support/ExternalTool.h"

#include <QFile>
#include <QHash>
#include <gtest/gtest.h>

namespace {

QString desktopEntryPath()
{
    return qEnvironmentVariable("PLM_SOURCE_DIR") + QStringLiteral("/resources/desktop/com.quorvane.Plumener.desktop");
}

// The keys of one group of the entry (QSettings would take ";" for a comment).
QHash<QString, QString> desktopEntryKeys(const QString& group = QStringLiteral("Desktop Entry"))
{
    QHash<QString, QString> keys;
    QFile file(desktopEntryPath());
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    bool inMainGroup = false;
    for (const QByteArray& rawLine : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.startsWith(u'[')) {
            inMainGroup = line == u'[' + group + u']';
        } else if (inMainGroup && line.contains(u'=')) {
            const qsizetype equals = line.indexOf(u'=');
            keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
        }
    }
    return keys;
}

} // namespace

TEST(DesktopEntry, OpensProjectsAndItemLinksWithTheProgram)
{
    const QHash<QString, QString> entry = desktopEntryKeys();
    // %U hands files as file: URLs and links unchanged; the program takes both.
    EXPECT_EQ(entry.value(QStringLiteral("Exec")), QStringLiteral("Plumener %U"));
    const QStringList types = entry.value(QStringLiteral("MimeType")).split(u';', Qt::SkipEmptyParts);
    EXPECT_TRUE(types.contains(QStringLiteral("x-scheme-handler/x-plumener-item")));
    EXPECT_TRUE(types.contains(QStringLiteral("application/x-plumener-project")));

    QFile mime(
        qEnvironmentVariable("PLM_SOURCE_DIR") + QStringLiteral("/resources/desktop/com.quorvane.Plumener-mime.xml"));
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    const QByteArray types_xml = mime.readAll();
    EXPECT_TRUE(types_xml.contains("type=\"application/x-plumener-project\""));
    EXPECT_TRUE(types_xml.contains("*.plum\"") && types_xml.contains("*.plumx\""));
}

TEST(DesktopEntry, OffersTheScratchpadAsADesktopAction)
{
    EXPECT_EQ(desktopEntryKeys().value(QStringLiteral("Actions")).split(u';', Qt::SkipEmptyParts),
        QStringList {QStringLiteral("Scratchpad")});
    const QHash<QString, QString> action = desktopEntryKeys(QStringLiteral("Desktop Action Scratchpad"));
    EXPECT_EQ(action.value(QStringLiteral("Name")), QStringLiteral("Scratchpad"));
    // The running copy takes the option over the single-instance hand-over and shows or hides its scratchpad.
    EXPECT_EQ(action.value(QStringLiteral("Exec")), QStringLiteral("Plumener --scratchpad"));
}

TEST(DesktopEntry, PassesTheDesktopEntryValidator)
{
    REQUIRE_TOOL("desktop-file-validate");
    const testtools::ToolResult result
        = testtools::runTool(QStringLiteral("desktop-file-validate"), {desktopEntryPath()});
    EXPECT_EQ(result.exitCode, 0) << result.standardOutput.toStdString() << result.standardError.toStdString();
}
