/*
 * Maps the numbers of table, numbered-list and bullet styles to their catalogue names and back,
 * using no object state. Each pair of methods must keep the same numbering in both directions. For
 * Kindle several numbers share one name, so a number turned into a name and read back may come out
 * different.
 */
#include "JXCSSHelper.h"

QString JXCSSHelper::nameOfTableStyle(qint64 style)
{
    switch (style) {
    case 1:
        return QStringLiteral("GrayHeader");
    case 2:
        return QStringLiteral("Elegant");
    case 3:
        return QStringLiteral("Ledger");
    default:
        return QStringLiteral("Basic");
    }
}

qint64 JXCSSHelper::tableStyleForName(const QString& name)
{
    // The texts compared below must stay in lower case or they would never match. "Basic" needs no
    // test, as it falls through to 0.
    const QString lower = name.toLower();
    if (lower == QLatin1String("elegant"))
        return 2;
    if (lower == QLatin1String("ledger"))
        return 3;
    if (lower == QLatin1String("grayheader"))
        return 1;
    return 0;
}

QString JXCSSHelper::nameOfNumberedListStyle_outputType(qint64 style, qint64 outputType)
{
    if (outputType == KindleOutputType) {
        // Style 3 gives "Academic", which reads back as 5; 5 gives "Academic" again, so the name
        // stays stable.
        if (style >= 2 && style <= 5)
            return QStringLiteral("Academic");
        return style == 1 ? QStringLiteral("Basic") : QStringLiteral("None");
    }
    switch (style) {
    case 1:
        return QStringLiteral("Basic");
    case 2:
        return QStringLiteral("Chicago");
    case 3:
        return QStringLiteral("APA");
    case 4:
        return QStringLiteral("Hierarchical");
    case 5:
        return QStringLiteral("Academic");
    default:
        return QStringLiteral("None");
    }
}

qint64 JXCSSHelper::numberedListStyleForName_outputType(const QString& name, qint64 outputType)
{
    const QString lower = name.toLower();
    const bool kindle = outputType == KindleOutputType;
    if (lower == QLatin1String("academic"))
        return 5;
    // An ePub name read for Kindle becomes the number of the style that stands in for it, so
    // "Chicago" gives 5 rather than 0.
    if (lower == QLatin1String("hierarchical"))
        return kindle ? 5 : 4;
    if (lower == QLatin1String("apa"))
        return kindle ? 5 : 3;
    if (lower == QLatin1String("chicago"))
        return kindle ? 5 : 2;
    if (lower == QLatin1String("basic"))
        return 1;
    return 0;
}

QString JXCSSHelper::nameOfBulletsStyle_outputType(qint64 style, qint64 outputType)
{
    if (outputType == KindleOutputType) {
        // Arrows and checkmarks fall back to the basic bullets here; the reverse lookup matches
        // this by returning 1 for both names.
        if (style >= 1 && style <= 3)
            return QStringLiteral("Basic");
        return style == 4 ? QStringLiteral("Squares") : QStringLiteral("None");
    }
    switch (style) {
    case 1:
        return QStringLiteral("Basic");
    case 2:
        return QStringLiteral("Arrows");
    case 3:
        return QStringLiteral("Checkmarks");
    case 4:
        return QStringLiteral("Squares");
    default:
        return QStringLiteral("None");
    }
}

qint64 JXCSSHelper::bulletsStyleForName_outputType(const QString& name, qint64 outputType)
{
    const QString lower = name.toLower();
    const bool kindle = outputType == KindleOutputType;
    if (lower == QLatin1String("squares"))
        return 4;
    if (lower == QLatin1String("checkmarks"))
        return kindle ? 1 : 3;
    if (lower == QLatin1String("arrows"))
        return kindle ? 1 : 2;
    if (lower == QLatin1String("basic"))
        return 1;
    // "None", an empty name and an unknown one all end here.
    return 0;
}
