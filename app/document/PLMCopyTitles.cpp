/*
 * Takes names apart by their endings and keeps no state between calls: one function splits a
 * trailing number off a title, the other strips a known ending from a file name to get an
 * identifier.
 */
#include "PLMCopyTitles.h"

#include <QFileInfo>
#include <algorithm>

QString PLMCopyTitles::basenameFromTitle_currentNumber_divider_zeroPadding(
    const QString& title, quint64* currentNumber, const QString& divider, quint64* zeroPadding)
{
    if (currentNumber)
        *currentNumber = 0;
    if (zeroPadding)
        *zeroPadding = 0;
    qsizetype digitsStart = title.size();
    // isDigit also accepts digits of other scripts, so the test against 128 keeps the run to 0 to
    // 9.
    while (digitsStart > 0 && title.at(digitsStart - 1).isDigit() && title.at(digitsStart - 1).unicode() < 128)
        --digitsStart;
    if (title.isEmpty() || digitsStart == 0 || digitsStart == title.size())
        return title;
    QString base;
    if (!divider.isEmpty()) {
        // With the divider "-", "Draft-007" gives "Draft", number 7 and width 3. "-7" stays whole,
        // since no text would be left before the divider.
        if (divider.size() >= digitsStart || title.mid(digitsStart - divider.size(), divider.size()) != divider)
            return title;
        base = title.left(digitsStart - divider.size());
    } else {
        base = title.left(digitsStart);
    }
    const QString digits = title.mid(digitsStart);
    if (currentNumber)
        *currentNumber = digits.toULongLong();
    if (zeroPadding && digits.startsWith(u'0'))
        *zeroPadding = quint64(digits.size());
    return base;
}

QString PLMCopyTitles::baseIDStringFromFile(const QString& path)
{
    // A name such as ".notes" has an empty complete base name, so the full file name is used
    // instead.
    const QString name = QFileInfo(path).completeBaseName().isEmpty() ? QFileInfo(path).fileName()
                                                                      : QFileInfo(path).completeBaseName();
    const bool allDigits
        = !name.isEmpty() && std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.isDigit(); });
    if (allDigits)
        return name;
    // At most one ending is removed: "12_synopsis.txt" gives "12".
    for (const QString& ending : {QStringLiteral("_synopsis"), QStringLiteral("_notes")}) {
        if (name.endsWith(ending))
            return name.chopped(ending.size());
    }
    return name;
}
