#pragma once

#include "framework/AppKitExport.h"

#include <QString>

// The catalogue of the e-book table, numbered-list and bullet styles a compile format can choose, by value
// and display name. Output type 2 is Kindle; every other output type takes the ePub names. Names are read
// back after lower-casing; a name that matches nothing reads as 0 ("None", or "Basic" for tables).
class JX_EXPORT JXCSSHelper {
public:
    // 1 "GrayHeader", 2 "Elegant", 3 "Ledger", any other value "Basic".
    static QString nameOfTableStyle(qint64 style);
    static qint64 tableStyleForName(const QString& name);
    // ePub: 1 "Basic", 2 "Chicago", 3 "APA", 4 "Hierarchical", 5 "Academic"; Kindle: 1 "Basic", 2 to 5
    // "Academic"; any other value "None".
    static QString nameOfNumberedListStyle_outputType(qint64 style, qint64 outputType);
    static qint64 numberedListStyleForName_outputType(const QString& name, qint64 outputType);
    // ePub: 1 "Basic", 2 "Arrows", 3 "Checkmarks", 4 "Squares"; Kindle: 1 to 3 "Basic", 4 "Squares"; any other
    // value "None".
    static QString nameOfBulletsStyle_outputType(qint64 style, qint64 outputType);
    static qint64 bulletsStyleForName_outputType(const QString& name, qint64 outputType);

    // The output kind of the Kindle names.
    static constexpr qint64 KindleOutputType = 2;
};
