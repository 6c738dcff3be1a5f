/*
 * Finds stray C0 control characters in a text and takes them out in two steps: a scan gathers
 * their positions as merged ranges, then one batched deletion removes them, so no index shifts
 * while the scan still runs.
 */
#include "framework/conversion/JXImportedControlCharacters.h"

#include "framework/conversion/JXBatchedTextEdits.h"

#include <algorithm>
#include <vector>

namespace JXImportedControlCharacters {

bool isStrayControlCharacter(QChar character)
{
    const char16_t unit = character.unicode();
    return unit < 0x20 && unit != u'\t' && unit != u'\n' && unit != u'\r' && unit != 0x0C;
}

qsizetype removeStrayControlCharacters(platform::MutableAttributedString& text)
{
    const QString& string = text.string();
    if (std::none_of(string.cbegin(), string.cend(), isStrayControlCharacter))
        return 0;
    std::vector<platform::Range> ranges;
    qsizetype count = 0;
    for (qsizetype index = 0; index < string.size(); ++index) {
        if (!isStrayControlCharacter(string.at(index)))
            continue;
        ++count;
        // Adjacent strays share one range: strays at 3, 4 and 7 give the ranges (3, 2) and (7, 1)
        // and a count of 3.
        if (!ranges.empty() && ranges.back().location + ranges.back().length == index)
            ++ranges.back().length;
        else
            ranges.push_back(platform::Range(index, 1));
    }
    JXBatchedTextEdits::deleteRanges(text, ranges);
    return count;
}

} // namespace JXImportedControlCharacters
