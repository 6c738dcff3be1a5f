#include "JXDictionaryAdditions.h"

#include <QStringList>

namespace JXDictionaryAdditions {

QString stringDividedByEqualSignsAndNewlines(const QVariantMap& dictionary)
{
    QStringList lines;
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
        const QString value = it.value().toString();
        lines.append(value.isEmpty() ? it.key() : it.key() + u'=' + value);
    }
    return lines.join(u'\n');
}

QVariantMap dictionaryFromStringDividedByEqualSignsAndNewlines(const QString& text)
{
    QVariantMap dictionary;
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

bool isEqualToDictionary_exceptForKey(
    const QVariantMap& dictionary, const std::optional<QVariantMap>& other, const QString& key)
{
    if (!other)
        return false;
    QVariantMap first = dictionary;
    QVariantMap second = *other;
    first.remove(key);
    second.remove(key);
    return first == second;
}

} // namespace JXDictionaryAdditions
