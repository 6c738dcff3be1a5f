#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"
#include "platform/text/TextStorage.h"

#include <QString>

// The attribute that marks the line break between an outliner row's title and its synopsis in their
// combined text: the title, one "\n" carrying it (value true), then the synopsis. Only its presence counts.
inline const QString PLMTitleDivider = QStringLiteral("PLMTitleDivider");

// A text storage of a combined title and synopsis that keeps the look of the two parts: fixing attributes
// gives the title the outliner's bold title font and the synopsis its font, each in its colour.
class PLM_EXPORT PLMOutlinerTextStorage : public platform::TextStorage {
public:
    PLMOutlinerTextStorage();
    explicit PLMOutlinerTextStorage(const QString& string);
    PLMOutlinerTextStorage(const QString& string, const platform::Attributes& attributes);
    explicit PLMOutlinerTextStorage(const platform::AttributedString& text);

    // The first run carrying the divider; NotFound (length 0) without one.
    static platform::Range rangeOfTitleDividerInAttributedTitleAndSynopsis(const platform::AttributedString& text);
    platform::Range rangeOfTitleDivider() const;

    // Gives the title and synopsis parts within the range their fonts and colours (the divider keeps its
    // attributes), without announcing an edit.
    void fixAttributesInRange(platform::Range range);
};
