#include "app/document/PLMRecentDocumentsFile.h"

namespace PLMRecentDocumentsFile {

QStringList uuidsInData(const QByteArray& data, const std::function<bool(const QString&)>& isItem, qsizetype maximum)
{
    QStringList uuids;
    for (const QString& line : QString::fromUtf8(data).split(QLatin1Char('\n'))) {
        if (uuids.size() >= maximum)
            break;
        // A byte order mark (an editor's, at the head of any line) is no part of an identifier; one kept would
        // be read away when the file written of the list is read again.
        qsizetype start = 0;
        while (start < line.size() && (line.at(start).isSpace() || line.at(start) == QChar(0xFEFF)))
            ++start;
        const QString uuid = line.mid(start).trimmed();
        if (!uuid.isEmpty() && !uuids.contains(uuid) && isItem(uuid))
            uuids.append(uuid);
    }
    return uuids;
}

QByteArray dataForUUIDs(const QStringList& uuids)
{
    return uuids.join(QLatin1Char('\n')).toUtf8();
}

bool needsRewriting(const QByteArray& data, const QStringList& uuids)
{
    return QString::fromUtf8(data).split(QLatin1Char('\n')) != uuids;
}

} // namespace PLMRecentDocumentsFile
