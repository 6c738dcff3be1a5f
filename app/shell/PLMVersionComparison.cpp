/*
 * Orders version strings by cutting both into parts of one character class and comparing the parts
 * pairwise until a pair differs. If the shared parts all match, the first extra part of the longer
 * version decides. The splitter and the comparison rely on the same classification, so a change to
 * the character classes alters both where versions are cut and how they rank.
 */
#include "app/shell/PLMVersionComparison.h"

#include <QRegularExpression>
#include <algorithm>

namespace PLMVersionComparison {

CharacterClass typeOfCharacter(QChar character)
{
    // Digits outside ASCII fall through to the string class, so number parts hold only 0 to 9.
    if (character.isDigit() && character.digitValue() >= 0 && character.unicode() < 0x80)
        return NumberClass;
    if (character == u'.' || character.isSpace() || character.isPunct())
        return SeparatorClass;
    return StringClass;
}

// No part is ever empty, which lets the comparison look at its first character unchecked. "3.1b1"
// gives "3", ".", "1", "b", "1".
QStringList splitVersionString(const QString& version)
{
    QStringList parts;
    if (version.isEmpty())
        return parts;
    QString current(version.at(0));
    CharacterClass currentClass = typeOfCharacter(version.at(0));
    for (qsizetype i = 1; i < version.size(); ++i) {
        const QChar character = version.at(i);
        const CharacterClass characterClass = typeOfCharacter(character);
        // A separator never grows, so "1..2" keeps two separate periods.
        if (currentClass == SeparatorClass || characterClass != currentClass) {
            parts.append(current);
            current = QString(character);
            currentClass = characterClass;
        } else {
            current.append(character);
        }
    }
    parts.append(current);
    return parts;
}

int compareVersion_toVersion(const QString& a, const QString& b)
{
    const QStringList partsA = splitVersionString(a);
    const QStringList partsB = splitVersionString(b);
    const qsizetype shared = std::min(partsA.size(), partsB.size());
    for (qsizetype i = 0; i < shared; ++i) {
        const QString& partA = partsA.at(i);
        const QString& partB = partsB.at(i);
        const CharacterClass classA = typeOfCharacter(partA.at(0));
        const CharacterClass classB = typeOfCharacter(partB.at(0));
        // Between unlike classes a string ranks lowest, then a separator, then a number: "3.b" is
        // older than "3.1". Two separators count as equal whichever characters they are.
        if (classA != classB) {
            if (classA == StringClass)
                return -1;
            if (classB == StringClass)
                return 1;
            return classA == NumberClass ? 1 : -1;
        }
        if (classA == StringClass) {
            const int order = QString::compare(partA, partB);
            if (order != 0)
                return order < 0 ? -1 : 1;
        } else if (classA == NumberClass) {
            // Long runs of digits compare by length first, then digit by digit: no overflow.
            const QString digitsA = QString(partA).remove(QRegularExpression(QStringLiteral("^0+(?=.)")));
            const QString digitsB = QString(partB).remove(QRegularExpression(QStringLiteral("^0+(?=.)")));
            // Leading zeros are gone except a last lone one, so "04" equals "4" and "000" equals
            // "0".
            if (digitsA.size() != digitsB.size())
                return digitsA.size() < digitsB.size() ? -1 : 1;
            const int order = QString::compare(digitsA, digitsB);
            if (order != 0)
                return order < 0 ? -1 : 1;
        }
    }
    if (partsA.size() == partsB.size())
        return 0;
    const bool aIsLonger = partsA.size() > partsB.size();
    const QString& extra = aIsLonger ? partsA.at(shared) : partsB.at(shared);
    // A trailing string part marks a pre-release: the longer version is then the older one.
    const bool longerIsNewer = typeOfCharacter(extra.at(0)) != StringClass;
    // For 3.1.2 against 3.1 the extra part is a period, so the longer is newer and the result is
    // 1. For 3.1b1 against 3.1 it is "b", which gives -1.
    return (aIsLonger == longerIsNewer) ? 1 : -1;
}

} // namespace PLMVersionComparison
