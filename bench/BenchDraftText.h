#pragma once

// The text of a draft's document for the benchmarks: words of a small vocabulary in paragraphs of 40 to 160
// words, different for each seed.
#include <QString>

namespace benchdraft {

inline QString documentText(int seed, int wordCount)
{
    static const char* const vocabulary[] = {"the", "quiet", "harbour", "lay", "under", "grey", "morning", "light",
        "while", "gulls", "circled", "above", "fishing", "boats", "returning", "home", "and", "nobody", "spoke", "of",
        "what", "had", "happened", "during", "that", "long", "night"};
    QString text;
    int paragraphLength = 40 + seed % 120;
    int inParagraph = 0;
    for (int word = 0; word < wordCount; ++word) {
        text += QLatin1String(vocabulary[(word * 7 + seed) % 27]);
        if (++inParagraph == paragraphLength && word + 1 < wordCount) {
            text += u'\n';
            inParagraph = 0;
            paragraphLength = 40 + (word * 37 + seed) % 121;
        } else if (word + 1 < wordCount) {
            text += u' ';
        }
    }
    return text;
}

} // namespace benchdraft
