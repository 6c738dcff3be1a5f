#pragma once

// Prose for the page benchmarks: words of a small lexicon in paragraphs of 30 to 250 words, DejaVu Serif 12 with
// a first-line indent and 4 points after each paragraph.
#include "platform/appkit/PrintInfo.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/AttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>

namespace benchnovel {

inline platform::AttributedString novelOfWords(int words)
{
    static const char* const lexicon[] = {"rain", "fell", "on", "the", "old", "station", "roof", "as", "a", "late",
        "train", "drew", "slowly", "into", "platform", "seven", "where", "she", "waited", "with", "her", "letters"};
    constexpr int lexiconSize = int(sizeof(lexicon) / sizeof(lexicon[0]));
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSizeF(12);
    platform::ParagraphStyle style;
    style.setFirstLineHeadIndent(24);
    style.setParagraphSpacing(4);
    const platform::Attributes attributes {
        {platform::FontAttributeName, font}, {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
    QString text;
    text.reserve(words * 6);
    quint32 seed = 12345;
    int left = 30;
    for (int word = 0; word < words; ++word) {
        seed = seed * 1103515245u + 12345u;
        text += QLatin1String(lexicon[(seed >> 16) % lexiconSize]);
        if (--left == 0) {
            text += u'\n';
            left = 30 + int((seed >> 8) % 221);
        } else {
            text += u' ';
        }
    }
    return platform::AttributedString(text, attributes);
}

// The 200,000 words the page benchmarks print and lay out, made once.
inline const platform::AttributedString& novel()
{
    static const platform::AttributedString text = novelOfWords(200000);
    return text;
}

// US Letter with margins of 72 points, as the page benchmarks print.
inline platform::PrintInfo letterWithInchMargins()
{
    platform::PrintInfo info;
    info.setLeftMargin(72);
    info.setRightMargin(72);
    info.setTopMargin(72);
    info.setBottomMargin(72);
    return info;
}

} // namespace benchnovel
