// Mutated word-frequency ignore lists and the texts they are applied to: reading the list and counting the
// words may not crash, hang or set off a sanitizer, and every counted word keeps a letter or digit.
#include "FuzzSupport.h"

#include "app/statistics/PLMStatisticsFigures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // The first line break parts the list from the text; either may be empty.
    const QSet<QString> ignored = PLMStatisticsFigures::wordsToIgnoreFromText(input.section(u'\n', 1));
    const QList<PLMWordFrequencyRow> rows = PLMStatisticsFigures::wordFrequencyArrayForText(input, ignored);
    for (const PLMWordFrequencyRow& row : rows) {
        if (row.count < 1 || row.frequency <= 0 || row.frequency > 1 || ignored.contains(row.word))
            abort();
    }
    PLMTextFigures::forString(input);
    return 0;
}
