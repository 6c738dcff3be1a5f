// Binary property lists read back by Python's plistlib: nesting, non-ASCII strings, long data and the
// wider object references and offsets of larger lists.

#include "framework/conversion/JXWebArchiveWriter.h"

#include "tests/support/TemporaryFolder.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

// Writes a property list into a temporary folder and has a separate Python process load it and
// print a summary, so the format is checked by an independent reader.
class JXWebArchiveWriterTest : public TemporaryFolderTest { };

TEST_F(JXWebArchiveWriterTest, PythonReadsTheListBack)
{
    // More than 255 objects no longer fit one-byte references. The sum is 1000 * 299 * 300 / 2 =
    // 44850000.
    QVariantList many;
    for (int i = 0; i < 300; ++i)
        many << i * 1000;
    // The 70000 bytes push offsets past 65535, beyond what two bytes hold.
    const QVariantMap root {{QStringLiteral("text"), QStringLiteral("Zoë – “quoted”")},
        {QStringLiteral("data"), QByteArray(70000, 'x')}, {QStringLiteral("yes"), true}, {QStringLiteral("many"), many},
        {QStringLiteral("empty"), QString()}};
    const QString path = pathFor(QStringLiteral("test.plist"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(JXWebArchiveWriter::binaryPropertyList(root));
    // Closing flushes the buffered bytes before Python opens the file.
    file.close();
    QProcess python;
    // The expected text is spelled in escapes, so the script stays plain ASCII and does not depend
    // on the locale.
    python.start(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import plistlib,sys; d=plistlib.load(open(sys.argv[1],'rb')); "
                           "print(d['text'] == '\\u005a\\u006f\\u00eb \\u2013 \\u201cquoted\\u201d', len(d['data']), "
                           "d['yes'], sum(d['many']), len(d['many']), repr(d['empty']))"),
            path});
    ASSERT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(
        QString::fromUtf8(python.readAllStandardOutput()).trimmed(), QStringLiteral("True 70000 True 44850000 300 ''"))
        << python.readAllStandardError().toStdString();
}
