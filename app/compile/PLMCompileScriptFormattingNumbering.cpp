// Printed script numbering: paragraphs of elements that ask for numbers (scene headings, usually) get a
// running number at the left, at the right margin or on both sides.
#include "app/compile/PLMCompileScriptFormatting.h"

#include "app/ports/PLMProjectFormatsPort.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include <QSizeF>
#include <cmath>

using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

void PLMCompileScriptFormatting::insertScriptwritingParagraphNumberingInText(MutableAttributedString& text)
{
    if (!m_mainDocument)
        return;
    const PLMScriptSettings settings = PLMProjectFormatsPort::of(m_mainDocument)->currentScriptSettings();
    insertScriptwritingParagraphNumberingForElements_units_inText(
        settings.elements, settings.paragraphStyleUnits, text);
}

void PLMCompileScriptFormatting::insertScriptwritingParagraphNumberingForElements_units_inText(
    const QList<QVariantMap>& elements, qint64 units, MutableAttributedString& text)
{
    // A missing or zero numbering type counts as unnumbered; without a numbered element the text
    // isn't touched.
    const bool anyNumbered = std::any_of(elements.cbegin(), elements.cend(), [](const QVariantMap& element) {
        return element.value(JXScriptElementCompileNumberingType).toLongLong() != 0;
    });
    if (!anyNumbered || text.isEmpty())
        return;
    JXScreenplayTextHelper helper;
    helper.setScriptElements(elements);
    helper.setParagraphStyleUnits(quint64(units));

    const QVariantMap page = pageSettingsInPoints();
    // The distance between the margins, where the right number's tab stop goes: 612 - 72 - 72
    // gives 468.
    const double textWidth = page.value(QStringLiteral("PaperSize")).toSizeF().width()
        - page.value(QStringLiteral("LeftMargin")).toDouble() - page.value(QStringLiteral("RightMargin")).toDouble();

    // The runs first (one number each, counted forwards), then the insertions from the end so that the
    // earlier runs' places stay valid.
    struct NumberedRun {
        Range range;
        qint64 type = 0;
        ParagraphStyle style;
    };
    QList<NumberedRun> runs;
    const QString& string = text.string();
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, Range(0, text.length()), {},
        [&](const QVariant& value, Range range, bool&) {
            if (!value.canConvert<ParagraphStyle>())
                return;
            // A page break character at the start of a run is left out of it, so that a left
            // number lands after the break, on the heading's own line. A run holding nothing else
            // becomes empty and is dropped.
            if (range.length > 0 && string.at(range.location) == QChar(0x000C)) {
                ++range.location;
                --range.length;
            }
            if (range.length <= 0)
                return;
            const qint64 type
                = qint64(helper.compileNumberingTypeForParagraphStyle_elementIndex(value.value<ParagraphStyle>()));
            // Runs of other types are not collected and so use up no number.
            if (type < 1 || type > 3)
                return;
            runs.append({range, type, value.value<ParagraphStyle>()});
        });
    if (runs.isEmpty())
        return;

    text.beginEditing();
    for (qsizetype i = runs.size() - 1; i >= 0; --i) {
        const NumberedRun& run = runs.at(i);
        // The place among the collected runs, starting at 1 in each call; it stays right although
        // the loop goes backwards.
        const qint64 number = i + 1;
        // The number takes only the paragraph style and a plain version of the font, so
        // underlines, colours and other attributes of the heading don't spread to it.
        Attributes numberAttributes {{platform::ParagraphStyleAttributeName, QVariant::fromValue(run.style)}};
        const QVariant fontValue = text.attribute(platform::FontAttributeName, run.range.location);
        if (fontValue.canConvert<QFont>()) {
            QFont font = fontValue.value<QFont>();
            font.setBold(false);
            font.setItalic(false);
            numberAttributes.insert(platform::FontAttributeName, font);
        }
        ParagraphStyle style = run.style;
        QList<platform::TextTab> stops = style.tabStops();
        qsizetype length = run.range.length;
        // The right number first: it lies after the left one's insertion point.
        if (run.type == 2 || run.type == 3) {
            stops.append(platform::TextTab(platform::TextAlignment::Right, textWidth));
            // The end of the run's first paragraph, before its line break; when several paragraphs
            // share the run, the number stands on the first.
            const qsizetype contentsEnd
                = platform::paragraphBounds(text.string(), Range(run.range.location, 0)).contentsEnd;
            const QString right = QStringLiteral("\t%1").arg(number);
            text.replaceCharacters(Range(contentsEnd, 0), platform::AttributedString(right, numberAttributes));
            length += right.size();
        }
        if (run.type == 1 || run.type == 3) {
            // With the first line moved to 0, the number sits at the margin, and a stop at the old
            // indent brings the heading back to its place: an indent of 36.5 gives a stop at 36.
            stops.prepend(platform::TextTab(platform::TextAlignment::Left, std::trunc(style.firstLineHeadIndent())));
            style.setFirstLineHeadIndent(0);
            const QString left = QStringLiteral("%1\t").arg(number);
            text.replaceCharacters(Range(run.range.location, 0), platform::AttributedString(left, numberAttributes));
            length += left.size();
        }
        style.setTabStops(stops);
        // The changed stops must reach the inserted numbers as well as the heading, hence the
        // grown length. "INT. HOUSE" with its line break is 11 characters; as the third run with
        // type 3 it reads "3\tINT. HOUSE\t3" and is 15 long.
        text.addAttribute(
            platform::ParagraphStyleAttributeName, QVariant::fromValue(style), Range(run.range.location, length));
    }
    text.endEditing();
}
