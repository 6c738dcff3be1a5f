#pragma once

// A draft's text with inline footnotes spread evenly through it, for the benchmarks of the notes' conversions.
#include "BenchDraftText.h"

#include "framework/text/JXTextAttributes.h"
#include "platform/text/MutableAttributedString.h"

namespace benchdraft {

// The words of documentText(3, wordCount) in the plain attributes, with an inline footnote ("The footnote number
// N.") after every (wordCount / footnotes)th word, footnotes of them at most.
inline platform::MutableAttributedString textWithInlineFootnotes(
    const platform::Attributes& plain, int wordCount, int footnotes)
{
    platform::Attributes footnote = plain;
    footnote.insert(JXFootnoteAttributeName, 1);
    const QString words = documentText(3, wordCount);
    platform::MutableAttributedString text;
    qsizetype from = 0;
    int wordsSeen = 0;
    int made = 0;
    for (qsizetype i = 0; i < words.size() && made < footnotes; ++i) {
        if (words.at(i) != u' ' || ++wordsSeen % (wordCount / footnotes) != 0)
            continue;
        text.append(platform::AttributedString(words.mid(from, i - from), plain));
        text.append(platform::AttributedString(QStringLiteral(" The footnote number %1.").arg(made), footnote));
        from = i;
        ++made;
    }
    text.append(platform::AttributedString(words.mid(from), plain));
    return text;
}

} // namespace benchdraft
