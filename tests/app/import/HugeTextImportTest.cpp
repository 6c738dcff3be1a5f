// A plain text larger than the import makes one item of is refused before any of it is read: the closing message
// names it with its size, no item is made and nothing is written into the project, and the memory the import
// took stays small (the file is never held). A long one within the limit shows the steps of its import.
#include "ImportTestSupport.h"

#include "app/importpanels/PLMImportFileProblems.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>

namespace {

// The peak resident memory of this process so far (VmHWM), in bytes; -1 when it cannot be read.
qint64 peakResidentBytes()
{
    QFile status(u"/proc/self/status"_qs);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// A file of that many bytes of one letter, written a megabyte at a time.
QString writeLetters(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    const QByteArray block(1 << 20, 'A');
    for (qint64 written = 0; written < size;) {
        const qint64 part = std::min<qint64>(block.size(), size - written);
        if (file.write(block.constData(), part) != part)
            return {};
        written += part;
    }
    return path;
}

// Every file under the project's item folders, with its size.
QMap<QString, qint64> itemFiles(const QString& package)
{
    QMap<QString, qint64> files;
    QDirIterator it(
        package + u"/Files"_qs, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.nextFileInfo());
        files.insert(file.filePath(), file.isDir() ? -1 : file.size());
    }
    return files;
}

using HugeTextImport = ImportTest;

TEST_F(HugeTextImport, ATextTooLargeForOneItemIsNamedWithItsSizeBeforeAnyOfItIsRead)
{
    constexpr qint64 limit = PLMImportFileProblems::MaximumPlainTextFileSize;
    const struct {
        const char* name;
        qint64 size;
        qint64 megabytes; // as the message gives it
    } cases[] {
        {"Just over.txt", limit + 1, (limit >> 20) + 1},
        {"Huge.txt", qint64(200) << 20, 200},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QString source = writeLetters(pathFor(QString::fromLatin1(testCase.name)), testCase.size);
        ASSERT_FALSE(source.isEmpty());
        const qsizetype itemsBefore = binder().draftFolder()->children().size();
        const QMap<QString, qint64> filesBefore = itemFiles(document->projectPath());

        const PLMBinderDocumentList made
            = importer().importFiles_intoParent_atIndex({source}, binder().draftFolder(), 0);
        EXPECT_TRUE(made.isEmpty());
        const QString message = importer().lastImportResultsMessage();
        EXPECT_TRUE(message.contains(QStringLiteral("These texts are too large to import as one item (over %1 MB): "
                                                    "\u201C%2\u201D (%3 MB).")
                                         .arg(limit >> 20)
                                         .arg(QString::fromLatin1(testCase.name))
                                         .arg(testCase.megabytes)))
            << message.toStdString();
        EXPECT_FALSE(message.contains(u"unsupported file type"_qs)) << message.toStdString();
        EXPECT_EQ(binder().draftFolder()->children().size(), itemsBefore);
        EXPECT_EQ(itemFiles(document->projectPath()), filesBefore);
        QFile::remove(source);
    }
    const qint64 peak = peakResidentBytes();
    ASSERT_GT(peak, 0);
    EXPECT_LT(peak, qint64(1) << 30);
}

// A long plain text within the limit comes in whole, and the panel shows each step of its import up to the last.
TEST_F(HugeTextImport, ALongPlainTextShowsEachStepOfItsImport)
{
    QStringList shown;
    importer().setTextProgressObserver([&shown](const QString& text) { shown << text; });
    // Lines of words, a little over the size from which the steps are shown.
    QByteArray text;
    for (int line = 0; text.size() <= PLMImportPanelsController::LongPlainTextFileSize; ++line)
        text += "Line " + QByteArray::number(line) + " of the harbour log: the ferries crossed under grey skies.\n";
    const QString source = writeFile(u"Long.txt"_qs, text);
    const PLMBinderDocumentList made = importer().importFiles_intoParent_atIndex({source}, binder().draftFolder(), 0);
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(mainText(made.first()) == QString::fromLatin1(text));
    EXPECT_EQ(shown,
        (QStringList {u"Reading the text (0 of 3)"_qs, u"Writing the text (1 of 3)"_qs,
            u"Indexing the text (2 of 3)"_qs, u"Text imported (3 of 3)"_qs}));

    // A short one shows none.
    shown.clear();
    ASSERT_EQ(
        importer()
            .importFiles_intoParent_atIndex({writeFile(u"Short.txt"_qs, "A short note.")}, binder().draftFolder(), 0)
            .size(),
        1);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u", "_qs).toStdString();
}

} // namespace
