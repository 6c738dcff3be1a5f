#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

class TextList;

// List levels as RTF writes them: a number format ("\levelnfcN") and a level text whose first character
// is its length and whose characters below 9 stand for the numbers of the levels ("\'00." is "1.").

// The number format of a level without a number ("\levelnfc255"); other writers use it for headings.
constexpr int rtfListNoNumberFormat = 255;

// The marker format of a text list ("{decimal}.", "{disc}") for a level of an RTF list; options receives
// TextList::PrependEnclosingMarker when the level text shows the enclosing levels' numbers too. A level
// without a number keeps only the level text's own characters (often none).
QString rtfListMarkerFormat(int numberFormat, const QString& levelText, int level, unsigned* options);

// The RTF of a list level for a text list at that level: number format, the level text group's content
// and the level numbers group's content.
struct RtfListLevel {
    int numberFormat = 0;
    QByteArray levelText;
    QByteArray levelNumbers;
};
RtfListLevel rtfListLevel(const TextList& list, int level);

} // namespace platform
