/*
 * Turns a dictionary into lines of text and back, and compares two dictionaries with one key left
 * out. The two readers follow the same line rules and differ in the container they fill; in both,
 * a later line replaces an earlier one with the same key.
 */
#include "JXDictionaryAdditions.h"

#include <QStringList>

namespace JXDictionaryAdditions {

QString stringDividedByEqualSignsAndNewlines(const QVariantMap& dictionary)
{
    QStringList lines;
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
        const QString value = it.value().toString();
        // Nothing is escaped, so keys and values must be free of "=" and line breaks to be read
        // back unchanged.
        lines.append(value.isEmpty() ? it.key() : it.key() + u'=' + value);
    }
    return lines.join(u'\n');
}

QVariantMap dictionaryFromStringDividedByEqualSignsAndNewlines(const QString& text)
{
    QVariantMap dictionary;
    // Splitting an empty text would still give one empty line, and with it an entry under an empty
    // key.
    if (text.isEmpty())
        return dictionary;
    for (const QString& line : text.split(u'\n')) {
        const qsizetype equals = line.count(u'=');
        if (equals == 0) {
            dictionary.insert(line, QStringLiteral(""));
        } else if (equals == 1) {
            const qsizetype at = line.indexOf(u'=');
            dictionary.insert(line.left(at), line.mid(at + 1));
        }
    }
    return dictionary;
}

QHash<QString, QString> stringTableFromStringDividedByEqualSignsAndNewlines(const QString& text)
{
    QHash<QString, QString> table;
    if (text.isEmpty())
        return table;
    // One more than the line breaks is the number of lines, so the table need not grow while it is
    // filled.
    table.reserve(text.count(u'\n') + 1);
    const QStringView all(text);
    qsizetype start = 0;
    while (true) {
        const qsizetype end = all.indexOf(u'\n', start);
        const QStringView line = all.sliced(start, (end < 0 ? all.size() : end) - start);
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            table.insert(line.toString(), QStringLiteral(""));
        else if (line.indexOf(u'=', equals + 1) < 0)
            table.insert(line.first(equals).toString(), line.sliced(equals + 1).toString());
        // Tested after the insertion because the last line has no line break behind it.
        if (end < 0)
            break;
        start = end + 1;
    }
    return table;
}

bool isEqualToDictionary_exceptForKey(
    const QVariantMap& dictionary, const std::optional<QVariantMap>& other, const QString& key)
{
    // A missing dictionary is unequal even to an empty one.
    if (!other)
        return false;
    QVariantMap first = dictionary;
    QVariantMap second = *other;
    first.remove(key);
    second.remove(key);
    return first == second;
}

} // namespace JXDictionaryAdditions
