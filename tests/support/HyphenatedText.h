#pragma once

// Checks of hyphenated output: prose of long words that breaks into lines inside words when hyphenated, and the
// words and hyphenated line ends of a text read back from a PDF file (pdftotext).

#include "platform/text/Hyphenator.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace hyphenatedtext {

inline const QString& dictionaryLanguage()
{
    static const QString language = QStringLiteral("en_US");
    return language;
}

// Whether the American English hyphenation dictionary (hyphen-en-us) is installed.
inline bool dictionaryInstalled()
{
    return platform::Hyphenator::shared().hasDictionaryForLanguage(dictionaryLanguage());
}

// Paragraphs of long words and not one hyphen.
inline QString prose(int paragraphs)
{
    const QString paragraph
        = QStringLiteral("The extraordinarily unbelievable circumstances of our international communication "
                         "demanded considerable responsibility and characteristically careful consideration from "
                         "everybody concerned with the administration of the organisation. ");
    QString text;
    for (int i = 0; i < paragraphs; ++i)
        text += paragraph.repeated(2).trimmed() + u'\n';
    return text;
}

// Text read back from a PDF (pdftotext -layout: without it pdftotext joins words broken at line ends itself):
// its words with every word broken at a line end joined again, and how many line
// ends broke a word (a line ending in a letter and a hyphen, the next starting with a letter).
struct ReadBack {
    QStringList words;
    int hyphenatedLineEnds = 0;
};

inline ReadBack readBack(const QString& pdftotextOutput)
{
    static const QRegularExpression brokenEnd(QStringLiteral("\\p{L}-$"));
    // Page numbers are not the text's words (the prose has no digits), and a word may go on over a page's end.
    static const QRegularExpression pageNumber(QStringLiteral("^[0-9]+$"));
    QStringList lines;
    for (const QString& line : pdftotextOutput.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !pageNumber.match(trimmed).hasMatch())
            lines.append(trimmed);
    }
    ReadBack result;
    QString joined;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (i + 1 < lines.size() && brokenEnd.match(line).hasMatch() && lines.at(i + 1).at(0).isLetter()) {
            ++result.hyphenatedLineEnds;
            joined += line.chopped(1);
        } else {
            joined += line + u' ';
        }
    }
    for (const QString& word : joined.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (!pageNumber.match(word).hasMatch())
            result.words.append(word);
    }
    return result;
}

} // namespace hyphenatedtext
