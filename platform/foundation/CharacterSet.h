#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <functional>
#include <memory>

namespace platform {

// A set of code points given by a membership test, like the platform's character sets. The named sets
// are the classes of CharacterClasses.h.
class PLM_PLATFORM_EXPORT CharacterSet {
public:
    using Predicate = std::function<bool(char32_t)>;

    CharacterSet(); // the empty set
    explicit CharacterSet(Predicate predicate);

    static CharacterSet whitespace();
    static CharacterSet newline();
    static CharacterSet whitespaceAndNewline();
    static CharacterSet alphanumeric();
    static CharacterSet letters();
    static CharacterSet decimalDigits();
    static CharacterSet punctuation();
    // The code points of the text.
    static CharacterSet withCharacters(const QString& characters);

    bool contains(char32_t c) const { return m_predicate(c); }
    CharacterSet inverted() const;
    CharacterSet united(const CharacterSet& other) const;

private:
    Predicate m_predicate;
};

} // namespace platform
