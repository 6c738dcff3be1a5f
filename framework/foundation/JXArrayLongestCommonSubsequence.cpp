/*
 * Formats byte counts as text in units of 1024 and puts that text into the memory exception. The
 * subsequence template in the header raises it before allocating its table.
 */
#include "JXArrayLongestCommonSubsequence.h"

#include "platform/foundation/Exception.h"

namespace JXArrayLongestCommonSubsequence {

QString memoryStyleByteCount(qint64 byteCount)
{
    if (byteCount < 1024)
        return QStringLiteral("%1 %2").arg(byteCount).arg(
            byteCount == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"));
    static const char* const units[] = {"KB", "MB", "GB", "TB", "PB"};
    double value = double(byteCount) / 1024.0;
    int unit = 0;
    // Index 4 is the last entry of units, so 2048 PB stays in PB.
    while (value >= 1024.0 && unit < 4) {
        value /= 1024.0;
        ++unit;
    }
    // Kilobytes are whole numbers, megabytes carry one decimal, larger units two; trailing zeros go.
    const int decimals = unit == 0 ? 0 : (unit == 1 ? 1 : 2);
    QString number = QString::number(value, 'f', decimals);
    // Without a point nothing is chopped, so "10" KB keeps its zero while "1.50" becomes "1.5".
    if (number.contains(u'.')) {
        while (number.endsWith(u'0'))
            number.chop(1);
        if (number.endsWith(u'.'))
            number.chop(1);
    }
    return number + u' ' + QString::fromLatin1(units[unit]);
}

void raiseMallocExceptionWithBytes(qint64 byteCount)
{
    throw platform::Exception(QStringLiteral("NSMallocException"),
        QStringLiteral("Unable to allocate %1.").arg(memoryStyleByteCount(byteCount)));
}

} // namespace JXArrayLongestCommonSubsequence
