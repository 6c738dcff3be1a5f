// Mutated DOCX documents for the reader. An input beginning with "PK" is a whole package; any other is
// split at the record separator (0x1E) into the main document, styles, footnotes, endnotes and comments parts, which
// are zipped with their content types. No input may crash, hang or set off a sanitizer.
#include "FuzzSupport.h"

#include "framework/docx/JXDocxParser.h"
#include "framework/foundation/JXZipManager.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArray package = bytes;
    if (!bytes.startsWith("PK")) {
        static const char* const parts[] = {"document", "styles", "footnotes", "endnotes", "comments"};
        static const char* const types[] = {"document.main", "styles", "footnotes", "endnotes", "comments"};
        const QList<QByteArray> pieces = bytes.split('\x1e');
        QByteArray contentTypes("<?xml version=\"1.0\"?><Types "
                                "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">");
        QList<JXZipArchiveEntry> entries;
        for (qsizetype index = 0; index < pieces.size() && index < 5; ++index) {
            contentTypes += QByteArray("<Override PartName=\"/word/") + parts[index]
                + ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml." + types[index]
                + "+xml\"/>";
            entries.append({QStringLiteral("word/%1.xml").arg(QLatin1String(parts[index])), pieces.at(index)});
        }
        entries.prepend({QStringLiteral("[Content_Types].xml"), contentTypes + "</Types>"});
        const std::optional<QByteArray> zipped
            = JXZipManager::zipArchiveDataForEntries_modificationDate_compressionLevel_error(
                entries, QDateTime(QDate(2026, 1, 1), QTime(0, 0)), 1, nullptr);
        if (!zipped)
            return 0;
        package = *zipped;
    }
    const QString path = fuzzsupport::scratchFolder() + QStringLiteral("/input.docx");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        abort();
    file.write(package);
    file.close();
    JXDocxParser parser(QUrl::fromLocalFile(path));
    parser.maximumPartSize = qint64(8) << 20;
    platform::Error error;
    // A read that fails must say why.
    if (!parser.readWithError(&error) && error.domain.isEmpty())
        abort();
    return 0;
}
