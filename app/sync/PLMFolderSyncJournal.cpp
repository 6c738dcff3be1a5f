/*
 * Replays the journal in file order: numbers add up over all the runs recorded, while each end
 * record drops the replacements before it, so only those of an unfinished last run come back.
 */
#include "app/sync/PLMFolderSyncJournal.h"

PLMFolderSyncJournal::Contents PLMFolderSyncJournal::read() const
{
    Contents contents;
    if (!QFile::exists(m_path))
        return contents;
    const std::optional<QByteArray> data = platform::readFileContents(m_path);
    if (!data)
        return contents;
    for (const QByteArray& bytes : data->split('\n')) {
        const QStringList fields = QString::fromUtf8(bytes).split(u'\t');
        if (fields.size() == 3 && fields.at(0) == plmfoldersyncjournal::numberRecord) {
            bool isNumber = false;
            const qint64 number = fields.at(1).toLongLong(&isNumber);
            // Sync numbers start at 0 and an empty identifier names no item, so a line with
            // anything else is dropped.
            if (isNumber && number >= 0 && !fields.at(2).isEmpty())
                contents.numbers.append({number, fields.at(2)});
        } else if (fields.size() == 3 && fields.at(0) == plmfoldersyncjournal::replacementRecord) {
            if (!fields.at(1).isEmpty() && !fields.at(2).isEmpty())
                contents.unsettledReplacements.append({fields.at(1), fields.at(2)});
        } else if (fields.size() == 1 && fields.at(0) == plmfoldersyncjournal::runEndedRecord) {
            contents.unsettledReplacements.clear();
        }
    }
    return contents;
}
