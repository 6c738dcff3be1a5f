/*
 * Wraps membership tests as sets that can be inverted and united. The named sets point at the
 * functions of CharacterClasses, while combined sets capture copies of their operands' predicates,
 * so they stay valid after the operands are gone.
 */
#include "CharacterSet.h"

#include "platform/foundation/CharacterClasses.h"

#include <QSet>

namespace platform {

CharacterSet::CharacterSet()
    : m_predicate([](char32_t) { return false; })
{
}

// The predicate must hold a callable, as contains invokes it unchecked and an empty std::function
// throws.
CharacterSet::CharacterSet(Predicate predicate)
    : m_predicate(std::move(predicate))
{
}

CharacterSet CharacterSet::whitespace()
{
    return CharacterSet(&isWhitespace);
}

CharacterSet CharacterSet::newline()
{
    return CharacterSet(&isNewline);
}

CharacterSet CharacterSet::whitespaceAndNewline()
{
    return CharacterSet(&isWhitespaceOrNewline);
}

CharacterSet CharacterSet::alphanumeric()
{
    return CharacterSet(&isAlphanumeric);
}

CharacterSet CharacterSet::letters()
{
    return CharacterSet(&isLetter);
}

CharacterSet CharacterSet::decimalDigits()
{
    return CharacterSet(&isDecimalDigit);
}

CharacterSet CharacterSet::punctuation()
{
    return CharacterSet(&isPunctuation);
}

CharacterSet CharacterSet::withCharacters(const QString& characters)
{
    // Copies of the set share this one table, which is not changed once filled.
    auto members = std::make_shared<QSet<char32_t>>();
    for (qsizetype i = 0; i < characters.size();) {
        qsizetype unitLength = 1;
        members->insert(codePointAt(characters, i, &unitLength));
        // Advancing by the code point's length keeps a surrogate pair together as one member.
        i += unitLength;
    }
    return CharacterSet([members](char32_t c) { return members->contains(c); });
}

CharacterSet CharacterSet::inverted() const
{
    Predicate predicate = m_predicate;
    return CharacterSet([predicate](char32_t c) { return !predicate(c); });
}

CharacterSet CharacterSet::united(const CharacterSet& other) const
{
    Predicate first = m_predicate;
    Predicate second = other.m_predicate;
    return CharacterSet([first, second](char32_t c) { return first(c) || second(c); });
}

} // namespace platform
