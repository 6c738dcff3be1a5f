// Another project's files in 52 encodings (shared/peer10/chardet beside the source tree, read in place, never
// copied here), each decoded as the import's plain-text road decodes a file. The reference reading of a file is
// its bytes in the encoding its folder is named after; a reading in another vendor's table of the same encoding
// (Shift JIS's wave dash, Big5's and GB2312's punctuation, windows-1252 for a page of ISO-8859-1) counts as that
// known alternative. No reading holds an escape or another control character a text file never holds.
#include "platform/foundation/IconvDecoder.h"
#include "platform/foundation/TextDecoding.h"

#include "support/ExternalTool.h"
#include "support/SharedFolder.h"

#include <unicode/ucnv.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <thread>

using namespace platform;

namespace {

bool isStrayControlCharacter(QChar character)
{
    const char16_t code = character.unicode();
    return code < 0x20 && code != u'\t' && code != u'\n' && code != u'\r' && code != u'\f';
}

// The bytes in the encoding, a byte it does not define standing as U+FFFD, without the control characters that
// are no one's text (the zero bytes a file is padded with, a DOS end-of-file mark); through the C library's iconv
// when ICU lacks the encoding (Johab), nothing when both do.
std::optional<QString> decodedIn(const QByteArray& bytes, const QByteArray& encoding)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open(encoding.constData(), &status), &ucnv_close);
    QString text;
    if (U_SUCCESS(status)) {
        text = QString(bytes.size() * 2 + 2, Qt::Uninitialized);
        const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(text.data()),
            int32_t(text.size()), bytes.constData(), int32_t(bytes.size()), &status);
        if (U_FAILURE(status))
            return std::nullopt;
        text.truncate(length);
    } else if (IconvDecoder iconv(encoding.constData()); iconv.isValid()) {
        text = iconv.decode(bytes.constData(), size_t(bytes.size()), false).value_or(QString());
    } else {
        return std::nullopt;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.removeIf(isStrayControlCharacter);
    return text;
}

struct FolderEncodings {
    QByteArray encoding;
    QList<QByteArray> alternatives;
};

// The encoding a folder is named after ("windows-1251-russian"), with the other tables of the same encoding.
FolderEncodings encodingsOfFolder(const QString& folder)
{
    static const QHash<QString, FolderEncodings> known {
        {QStringLiteral("Big5"), {"Big5", {"windows-950", "Big5-HKSCS"}}},
        {QStringLiteral("CP932"), {"windows-31j", {"Shift_JIS"}}},
        {QStringLiteral("CP949"), {"windows-949", {"EUC-KR"}}},
        {QStringLiteral("EUC-KR"), {"EUC-KR", {"windows-949"}}},
        {QStringLiteral("GB2312"), {"GB2312", {"GBK", "GB18030"}}},
        {QStringLiteral("SHIFT_JIS"), {"Shift_JIS", {"windows-31j"}}},
        {QStringLiteral("TIS-620"), {"TIS-620", {"windows-874", "ISO-8859-11"}}},
        {QStringLiteral("MacCyrillic"), {"x-mac-cyrillic", {}}},
        {QStringLiteral("MacRoman"), {"macintosh", {}}},
        {QStringLiteral("ascii"), {"US-ASCII", {"UTF-8"}}},
        {QStringLiteral("utf-8-sig"), {"UTF-8", {}}},
        {QStringLiteral("iso-2022-jp"), {"ISO-2022-JP", {"ISO-2022-JP-2"}}},
        {QStringLiteral("iso-2022-kr"), {"ISO-2022-KR", {}}},
        {QStringLiteral("iso-8859-1"), {"ISO-8859-1", {"windows-1252"}}},
        {QStringLiteral("iso-8859-9-turkish"), {"ISO-8859-9", {"windows-1254"}}},
        {QStringLiteral("iso-8859-11"), {"ISO-8859-11", {"windows-874"}}},
    };
    if (const auto found = known.constFind(folder); found != known.constEnd())
        return *found;
    // A language after the encoding's name.
    static const QRegularExpression language(QStringLiteral("-[a-z]+$"));
    QString name = folder;
    if (name.contains(QRegularExpression(QStringLiteral("\\d-[a-z]+$"))))
        name.remove(language);
    return {name.toLatin1(), {}};
}

} // namespace

TEST(TextDecodingPeerFiles, ReadsTheChardetFilesInTheirEncodings)
{
    const QString peers = testtools::sharedFolderHolding(QStringLiteral("peer10/MANIFEST.md"));
    if (peers.isEmpty() || !QFileInfo(peers + QStringLiteral("/chardet/tests")).isDir()) {
        SKIP_OR_FAIL_IN_CI() << "the peers' files (shared/peer10/chardet beside the source tree) are not there";
    }
    const QDir tests(peers + QStringLiteral("/chardet/tests"));
    struct Tally {
        int files = 0;
        int exact = 0;
        int alternative = 0;
        QStringList wrong;
        QStringList withControls;
    } tally;
    // The files are read on a thread of their own, whose heap keeps the megabytes of the largest away from the
    // one the other tests of this program measure.
    std::thread([&] {
        QDirIterator iterator(tests.path(), QDir::Files, QDirIterator::Subdirectories);
        while (iterator.hasNext()) {
            const QString path = iterator.next();
            if (QFileInfo(path).dir() == tests)
                continue;
            const QString name = tests.relativeFilePath(path);
            QFile file(path);
            const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            if (bytes.isEmpty())
                continue;
            ++tally.files;
            QString encoding;
            const std::optional<QString> reading = TextDecoding::stringFromTextFileData(bytes, &encoding);
            if (reading && std::any_of(reading->begin(), reading->end(), isStrayControlCharacter))
                tally.withControls << name;
            const FolderEncodings expected = encodingsOfFolder(QFileInfo(path).dir().dirName());
            if (reading && reading == decodedIn(bytes, expected.encoding)) {
                ++tally.exact;
                continue;
            }
            if (reading
                && std::any_of(expected.alternatives.begin(), expected.alternatives.end(),
                    [&](const QByteArray& other) { return reading == decodedIn(bytes, other); })) {
                ++tally.alternative;
                continue;
            }
            tally.wrong << QStringLiteral("%1 (read as %2)").arg(name, reading ? encoding : QStringLiteral("nothing"));
        }
    }).join();
    tally.wrong.sort();
    std::cout << "chardet's files: " << tally.files << ", " << tally.exact << " exact, " << tally.alternative
              << " in another table of the encoding, " << tally.wrong.size() << " wrong:\n  "
              << tally.wrong.join(QStringLiteral("\n  ")).toStdString() << std::endl;
    EXPECT_GE(tally.files, 424) << "files missing in " << tests.path().toStdString();
    EXPECT_GE(tally.exact + tally.alternative, 400);
    EXPECT_TRUE(tally.withControls.isEmpty()) << tally.withControls.join(QStringLiteral(", ")).toStdString();
}
