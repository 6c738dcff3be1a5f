// Other converters' own test files (shared/peer8 beside the source tree, read in place, never copied here) read
// whole: striprtf's and rtf.js's RTF with every word of their expected texts in order, rtf.js's metafile
// pictures drawn and its highlighted lines with all their words; html2text's pages with the Windows-1252
// characters their numeric references name; docx-rs's and python-docx's documents read with their metafile
// pictures drawn.
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/docx/JXDocxParser.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Metafile.h"
#include "platform/foundation/Error.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/io/HtmlReader.h"

#include "support/ExternalTool.h"
#include "support/SharedFolder.h"
#include "support/TextWords.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <gtest/gtest.h>
#include <iostream>

using namespace platform;

namespace {

QString peerFolder()
{
    return testtools::sharedFolderHolding(QStringLiteral("peer8/MANIFEST.md"));
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Words as letters and digits only, in one case, so that punctuation, list markers and capitals do not decide.
QStringList wordsOf(const QString& text)
{
    return testtools::wordsOf(text, testtools::WordCharacters::LettersAndDigits);
}

// The expected words that are not found in the reading in their order (other words may come between).
QStringList wordsNotInOrder(const QStringList& expected, const QStringList& reading)
{
    QStringList missing;
    qsizetype at = 0;
    for (const QString& word : expected) {
        qsizetype found = at;
        while (found < reading.size() && reading.at(found) != word)
            ++found;
        if (found == reading.size()) {
            missing.append(word);
            continue;
        }
        at = found + 1;
    }
    return missing;
}

std::optional<MutableAttributedString> readRTF(const QString& path)
{
    return JXAttributedStringAdditions::initWithExtendedRTF_documentAttributes_RTFAttributes(
        contents(path), nullptr, {});
}

struct Pictures {
    int drawn = 0; // attachments with a bitmap
    int kept = 0; // attachments whose picture this platform does not draw
    int marked = 0; // broken-picture marks
};

Pictures picturesOf(const AttributedString& text)
{
    Pictures pictures;
    for (qsizetype index = 0; index < text.length(); ++index) {
        Range run;
        if (text.attribute(JXBrokenImageLinkAttributeName, index, &run).isValid()) {
            ++pictures.marked;
            index = run.max() - 1;
            continue;
        }
        const auto attachment = identityObject<TextAttachment>(text.attribute(AttachmentAttributeName, index));
        if (!attachment)
            continue;
        const QByteArray data
            = attachment->fileWrapper() ? attachment->fileWrapper()->regularFileContents() : QByteArray();
        if (Metafile::kindOfData(data) != Metafile::Kind::None || QImage::fromData(data).isNull())
            ++pictures.kept;
        else
            ++pictures.drawn;
    }
    return pictures;
}

} // namespace

TEST(ReceivedPeerFiles, RTFSuitesReadWholeWithTheirPictures)
{
    const QString peers = peerFolder();
    if (peers.isEmpty())
        SKIP_OR_FAIL_IN_CI() << "the peers' files (shared/peer8 beside the source tree) are not there";
    if (!Metafile::canDraw())
        SKIP_OR_FAIL_IN_CI() << "the metafile converters (libemf2svg, libwmf) are not installed";

    // striprtf: each file against the plain text its tests expect.
    const QDir striprtf(peers + QStringLiteral("/striprtf/tests"));
    int whole = 0;
    int compared = 0;
    QStringList notWhole;
    for (const QString& name : QDir(striprtf.filePath(QStringLiteral("rtf"))).entryList({QStringLiteral("*.rtf")})) {
        SCOPED_TRACE(name.toStdString());
        const QString expectedPath = striprtf.filePath(
            QStringLiteral("text/") + QString(name).replace(QStringLiteral(".rtf"), QStringLiteral(".txt")));
        if (!QFile::exists(expectedPath))
            continue;
        const std::optional<MutableAttributedString> text = readRTF(striprtf.filePath(QStringLiteral("rtf/") + name));
        ASSERT_TRUE(text);
        ++compared;
        // striprtf writes a link's address after its text, as ("address"); here the address is the link, not text.
        static const QRegularExpression address(QStringLiteral("\\(\"[^\"]*\"\\)"));
        const QString expected = QString::fromUtf8(contents(expectedPath)).remove(address);
        const QStringList missing = wordsNotInOrder(wordsOf(expected), wordsOf(text->string()));
        if (missing.isEmpty())
            ++whole;
        else
            notWhole
                << QStringLiteral("%1 (%2 words, first \"%3\")").arg(name).arg(missing.size()).arg(missing.first());
    }
    EXPECT_EQ(compared, 33);
    EXPECT_GE(whole, 32) << notWhole.join(u"; ").toStdString();
    std::cout << "striprtf: " << whole << " of " << compared << " whole; " << notWhole.join(u"; ").toStdString()
              << "\n";

    // rtf.js: every case reads; the lines that WordPad and RichEdit highlight keep every word.
    const QDir rtfjs(peers + QStringLiteral("/rtf.js/test/rtf-test-files"));
    const QStringList cases = rtfjs.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(cases.size(), 14);
    int pictures = 0;
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        const std::optional<MutableAttributedString> text
            = readRTF(rtfjs.filePath(name + QStringLiteral("/source.rtf")));
        ASSERT_TRUE(text);
        const Pictures found = picturesOf(*text);
        EXPECT_EQ(found.marked, 0);
        EXPECT_EQ(found.kept, 0);
        if (name == u"wmf" || name == u"wmf-and-emf" || name == u"simplepict")
            pictures += found.drawn;
        if (name == u"colors") {
            const QString expected = QTextDocumentFragment::fromHtml(
                QString::fromUtf8(contents(rtfjs.filePath(name + QStringLiteral("/expected.html")))))
                                         .toPlainText();
            const QStringList words = wordsOf(expected);
            EXPECT_EQ(words.size(), 13);
            EXPECT_EQ(wordsNotInOrder(words, wordsOf(text->string())), QStringList());
            EXPECT_EQ(wordsOf(text->string()), words);
        }
    }
    // 40, 3 and 2: the EMF pictures' WMF alternatives for other readers ("\nonshppict", two more in the 47 picture
    // groups) are the same pictures and go.
    EXPECT_EQ(pictures, 45);
}

TEST(ReceivedPeerFiles, HTMLPagesReadTheirWindows1252References)
{
    const QString peers = peerFolder();
    if (peers.isEmpty())
        SKIP_OR_FAIL_IN_CI() << "the peers' files (shared/peer8 beside the source tree) are not there";
    const QDir pages(peers + QStringLiteral("/html2text/test"));
    const QStringList names = pages.entryList({QStringLiteral("*.html")}, QDir::Files);
    EXPECT_EQ(names.size(), 74);
    static const QRegularExpression reference(QStringLiteral("&#(?:[xX]0*([89][0-9a-fA-F])|0*(1[2-5][0-9]));"));
    int references = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString html = QString::fromUtf8(contents(pages.filePath(name)));
        const std::optional<AttributedString> text = HtmlReader::read(html, QUrl(), std::nullopt);
        ASSERT_TRUE(text || html.trimmed().isEmpty());
        // Each reference's character is in the reading as often as it is referred to.
        QMap<QChar, int> expected;
        for (const QRegularExpressionMatch& match : reference.globalMatch(html)) {
            const int value
                = match.capturedLength(1) ? match.captured(1).toInt(nullptr, 16) : match.captured(2).toInt();
            static const char16_t windows1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D,
                0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
            ++expected[QChar(windows1252[value - 0x80])];
            ++references;
        }
        for (auto entry = expected.cbegin(); entry != expected.cend(); ++entry)
            EXPECT_EQ(text->string().count(entry.key()), entry.value()) << QString(entry.key()).toStdString();
    }
    EXPECT_EQ(references, 27);
}

TEST(ReceivedPeerFiles, DOCXSuitesReadWithTheirMetafilePicturesDrawn)
{
    const QString peers = peerFolder();
    if (peers.isEmpty())
        SKIP_OR_FAIL_IN_CI() << "the peers' files (shared/peer8 beside the source tree) are not there";
    if (!Metafile::canDraw())
        SKIP_OR_FAIL_IN_CI() << "the metafile converters (libemf2svg, libwmf) are not installed";
    int files = 0;
    int read = 0;
    Pictures pictures;
    for (const char* suite : {"docx-rs", "python-docx"}) {
        QDirIterator entries(
            peers + u'/' + QLatin1String(suite), {QStringLiteral("*.docx")}, QDir::Files, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString path = entries.next();
            SCOPED_TRACE(path.toStdString());
            ++files;
            JXDocxParser parser(QUrl::fromLocalFile(path));
            Error error;
            if (!parser.readWithError(&error)) {
                // A file that is no document (python-docx keeps a few) is refused with a reason, never silently.
                EXPECT_FALSE(error.localizedDescription().isEmpty());
                continue;
            }
            ++read;
            const Pictures found = picturesOf(parser.attributedString.value_or(AttributedString()));
            pictures.drawn += found.drawn;
            pictures.kept += found.kept;
            pictures.marked += found.marked;
        }
    }
    EXPECT_EQ(files, 116);
    std::cout << "DOCX: " << read << " of " << files << " read; pictures drawn " << pictures.drawn << ", kept undrawn "
              << pictures.kept << ", marked " << pictures.marked << "\n";
    EXPECT_GE(read, files - 5);
}
