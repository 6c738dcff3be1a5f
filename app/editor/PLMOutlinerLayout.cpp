#include "app/editor/PLMOutlinerLayout.h"

#include "framework/controls/JXTextHeights.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextLayoutFonts.h"

#include <QApplication>

#include <QCollator>
#include <QDateTime>
#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace PLMOutlinerLayout {

double roundHalfAway(double value)
{
    return std::round(value);
}

bool usesInvertedTextColor(const QColor& background, bool dark)
{
    if (!background.isValid())
        return false;
    const QColor rgb = background.toRgb();
    const bool contrastsWithWhite = (rgb.redF() + rgb.greenF() + rgb.blueF()) / 3 < 0.5;
    return dark ? !contrastsWithWhite : contrastsWithWhite;
}

double paddingColumnWidth(double visibleWidth, double contentWidth, double minWidth, double maxWidth)
{
    if (visibleWidth <= contentWidth)
        return minWidth;
    return std::max(minWidth, std::min(maxWidth, roundHalfAway((visibleWidth - contentWidth) / 2)));
}

std::optional<double> reducedSingleCenteredColumnWidth(double visibleWidth, double contentWidth, double contentMinWidth)
{
    const double target = std::min(visibleWidth - 80, 600.0);
    if (target >= contentWidth)
        return std::nullopt;
    const double width = std::max(target, contentMinWidth);
    if (width == contentWidth)
        return std::nullopt;
    return width;
}

QSizeF intercellSpacingForRowSpacing(double spacing)
{
    return QSizeF(std::clamp(spacing, 3.0, 10.0), spacing);
}

double rowHeightForLineHeight(double lineHeight, double floor)
{
    return std::max({lineHeight + 2, 16.0, floor});
}

double lineHeightForFont(const QFont& font)
{
    return std::ceil(QFontMetricsF(font).lineSpacing());
}

double paragraphSpacingForFont(const QFont& font)
{
    return roundHalfAway(font.pointSizeF() * 0.2);
}

int compareTitles(const QString& a, const QString& b)
{
    // One collator per thread: making one for each comparison costs more than the comparison.
    thread_local QCollator collator = [] {
        QCollator c {QLocale()};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    // Runs of digits compare by their value, the text between them in the user's collation; not every
    // collator orders numbers by value, so the runs are taken apart here.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitA = a.at(i).isDigit();
        const bool digitB = b.at(j).isDigit();
        qsizetype endA = i;
        qsizetype endB = j;
        while (endA < a.size() && a.at(endA).isDigit() == digitA)
            ++endA;
        while (endB < b.size() && b.at(endB).isDigit() == digitB)
            ++endB;
        int order = 0;
        if (digitA && digitB) {
            QStringView x = QStringView(a).mid(i, endA - i);
            QStringView y = QStringView(b).mid(j, endB - j);
            while (x.size() > 1 && x.front() == u'0')
                x = x.mid(1);
            while (y.size() > 1 && y.front() == u'0')
                y = y.mid(1);
            order = x.size() != y.size() ? (x.size() < y.size() ? -1 : 1) : x.compare(y);
        } else {
            order = collator.compare(QStringView(a).mid(i, endA - i), QStringView(b).mid(j, endB - j));
            if (order == 0 && digitA != digitB)
                order = digitA ? -1 : 1;
        }
        if (order != 0)
            return order < 0 ? -1 : 1;
        i = endA;
        j = endB;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

int compareSortValues(const QVariant& a, const QVariant& b)
{
    const bool hasA = a.isValid() && !a.isNull();
    const bool hasB = b.isValid() && !b.isNull();
    if (!hasA || !hasB)
        return hasA == hasB ? 0 : (hasA ? 1 : -1);
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return compareTitles(a.toString(), b.toString());
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime) {
        const QDateTime x = a.toDateTime();
        const QDateTime y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    bool okA = false;
    bool okB = false;
    const double x = a.toDouble(&okA);
    const double y = b.toDouble(&okB);
    if (!okA || !okB)
        return 0;
    return x < y ? -1 : (y < x ? 1 : 0);
}

// How far the text system takes a font's first line and each line after it, learnt from the text system itself
// once per font and line spacing.
namespace {
struct LineMetrics {
    double first = 0;
    double advance = 0;
};

LineMetrics lineMetricsFor(const platform::Attributes& attributes)
{
    static QHash<QString, LineMetrics> known;
    const QFont font = attributes.value(platform::FontAttributeName).value<QFont>();
    const platform::ParagraphStyle style
        = attributes.value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>();
    const QString key = font.key() + QLatin1Char('/') + QString::number(style.lineSpacing());
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    platform::Attributes sample {
        {platform::FontAttributeName, font}, {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
    LineMetrics metrics;
    metrics.first
        = JXHeightForAttributedStringDrawing(platform::AttributedString(QStringLiteral("Xg"), sample), true, true, 1e6);
    metrics.advance = JXHeightForAttributedStringDrawing(
                          platform::AttributedString(QStringLiteral("Xg\nXg"), sample), true, true, 1e6)
        - metrics.first;
    known.insert(key, metrics);
    return metrics;
}

// The line counts of paragraphs measured before, by a digest of their text, their layout font and the line
// width: rows are measured again on every reload and column resize, mostly texts and widths measured before,
// and shaping is most of a measure. A digest rather than the text keeps the memory small (a collision could
// only give a row a wrong height, at odds of one in 2^64).
struct MeasuredParagraph {
    size_t digest = 0;
    qsizetype length = 0;
    double lineWidth = 0;
    QFont font;
    bool operator==(const MeasuredParagraph& other) const
    {
        return digest == other.digest && length == other.length && lineWidth == other.lineWidth && font == other.font;
    }
};

size_t qHash(const MeasuredParagraph& key, size_t seed = 0)
{
    return qHashMulti(seed, key.digest, key.length, key.lineWidth, key.font);
}

int lineCountOfParagraph(QStringView paragraph, const QFont& font, double lineWidth)
{
    // Enough for the rows of several large outlines at a few widths each.
    constexpr qsizetype limit = 100000;
    thread_local QHash<MeasuredParagraph, int> known;
    const MeasuredParagraph key {qHash(paragraph, 0x5eed), paragraph.size(), lineWidth, font};
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    QTextLayout layout(paragraph.toString(), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        ++lines;
    }
    layout.endLayout();
    lines = std::max(1, lines);
    if (known.size() >= limit)
        known.clear();
    known.insert(key, lines);
    return lines;
}

} // namespace

// The height the text system gives the text at the container width, for texts whose paragraphs each keep one
// font (titles, synopses, custom texts): the lines of each paragraph are counted with the same line breaking,
// and the line heights come from the text system. Much cheaper than laying the text out, which matters when
// thousands of rows are measured after a column resize.
double heightOfParagraphs(const platform::AttributedString& text, double containerWidth)
{
    const QString& string = text.string();
    const double lineWidth = std::max(1.0, containerWidth - 4);
    double height = 0;
    bool firstLine = true;
    qsizetype start = 0;
    while (start <= string.size()) {
        qsizetype end = string.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = string.size();
        const platform::Attributes attributes = text.attributesAtIndex(std::min(start, string.size() - 1));
        const LineMetrics metrics = lineMetricsFor(attributes);
        int lines = 1;
        if (end > start)
            // The font as the text system lays it out (points as pixels, no hinting).
            lines = lineCountOfParagraph(QStringView(string).mid(start, end - start),
                platform::TextLayoutFonts::instance().layoutFont(
                    attributes.value(platform::FontAttributeName), QApplication::font()),
                lineWidth);
        height += (firstLine ? metrics.first + (lines - 1) * metrics.advance : lines * metrics.advance);
        firstLine = false;
        // A text ending in a line break has no empty last paragraph of its own to show.
        if (end >= string.size())
            break;
        start = end + 1;
    }
    return height;
}

} // namespace PLMOutlinerLayout
