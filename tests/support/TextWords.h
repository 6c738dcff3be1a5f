#pragma once

#include <QString>
#include <QStringList>

namespace testtools {

enum class WordCharacters { Letters, LettersAndDigits };

// The text's words, in one case: runs of letters, or of letters and digits, that anything else ends.
inline QStringList wordsOf(const QString& text, WordCharacters characters)
{
    QStringList words;
    QString letters;
    for (const QChar character : text) {
        if (characters == WordCharacters::Letters ? character.isLetter() : character.isLetterOrNumber()) {
            letters += character.toCaseFolded();
        } else if (!letters.isEmpty()) {
            words.append(letters);
            letters.clear();
        }
    }
    if (!letters.isEmpty())
        words.append(letters);
    return words;
}

} // namespace testtools
