/*
 * Carries tab types past an RTF writer that drops them, using numbered tags in the text and a map
 * that holds the types under the same numbers. One step tags a copy of the text and fills the map,
 * the writer turns the copy into RTF, and a last step looks up each tag's number, removes the tag
 * and rewrites the tab positions before it. Map and RTF must come from the same tagging pass,
 * since the numbers start at 0 again in each. A separate probe tells whether a writer needs this;
 * the repair does not ask it.
 */
#include "framework/conversion/JXRTFTabStopFix.h"

#include "framework/foundation/StringEscapeParsing.h"
#include "platform/foundation/CharacterSet.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextTab.h"
#include "platform/text/io/RtfWriter.h"

#include <QRegularExpression>

namespace rtftabstopfix {

// Neither part holds a backslash, a brace or a non-ASCII character, which RTF would escape, so a
// plain search finds the tag in the written text.
const QString tagOpening = QStringLiteral("<::$PLM_TAB_STOPS::");
const QString tagClosing = QStringLiteral("::>");

QString typeWord(const platform::TextTab& tab)
{
    // Asked before the alignment, because a stop with column terminators counts as decimal
    // whatever its alignment; a right-aligned one would otherwise come out as "\tqr".
    if (tab.options().contains(platform::TabColumnTerminatorsAttributeName))
        return QStringLiteral("\\tqdec");
    switch (tab.alignment()) {
    case platform::TextAlignment::Center:
        return QStringLiteral("\\tqc");
    case platform::TextAlignment::Right:
        return QStringLiteral("\\tqr");
    default:
        return QString();
    }
}

bool isLeftOrNatural(const platform::TextTab& tab)
{
    return tab.alignment() == platform::TextAlignment::Left || tab.alignment() == platform::TextAlignment::Natural;
}

} // namespace rtftabstopfix

namespace JXAttributedStringOSRTFFixes {

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

bool writerLosesTabStopTypes(const JXRTFWriterFunction& writer)
{
    platform::ParagraphStyle style;
    style.setTabStops(
        {platform::TextTab(platform::TextAlignment::Left, 0), platform::TextTab(platform::TextAlignment::Center, 50),
            platform::TextTab(platform::TextAlignment::Right, 100)});
    const AttributedString probe(QStringLiteral("One\tTwo\tThree"),
        platform::Attributes {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}});
    const QString rtf = QString::fromLatin1(writer(probe, Range(0, probe.length()), {}));
    // One surviving word is enough to count the writer as keeping types. Empty output holds
    // neither word, so it counts as losing them.
    return !rtf.contains(QStringLiteral("\\tqc")) && !rtf.contains(QStringLiteral("\\tqr"));
}

bool needsStupidElCapitanTabStopsFix()
{
    static const bool needed
        = writerLosesTabStopTypes([](const AttributedString& text, Range range, const QVariantMap& documentAttributes) {
              return platform::RtfWriter::write(text, range, documentAttributes);
          });
    return needed;
}

QByteArray RTFFromRange_documentAttributesRestoringTabStopTypes(
    const AttributedString& text, Range range, const QVariantMap& documentAttributes, const JXRTFWriterFunction& writer)
{
    // The tags go into a copy, so the caller's text stays as it is. The copy begins at the range,
    // which is why positions count from 0 below.
    MutableAttributedString copy(
        range.location == 0 && range.length == text.length() ? text : text.attributedSubstring(range));
    const JXTabStopTypeInfo info = JXMutableAttributedStringOSRTFFixes::processStupidElCapitanTabStopsFix(copy);
    // The length is read after the tagging, which may have made the copy longer.
    const QByteArray data = writer(copy, Range(0, copy.length()), documentAttributes);
    if (data.isEmpty() || info.isEmpty())
        return data;
    // Latin-1 maps each byte to one character and back, so bytes outside the repaired places
    // return unchanged.
    QString rtf = QString::fromLatin1(data);
    JXMutableStringOSRTFFixes::processStupidElCapitanTabStopFixesWithInfo(rtf, info);
    return rtf.toLatin1();
}

} // namespace JXAttributedStringOSRTFFixes

namespace JXMutableAttributedStringOSRTFFixes {

using platform::MutableAttributedString;
using platform::Range;

JXTabStopTypeInfo processStupidElCapitanTabStopsFix(MutableAttributedString& text)
{
    JXTabStopTypeInfo info;
    text.beginEditing();
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, Range(0, text.length()),
        platform::EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
            if (!value.isValid())
                return;
            const QList<platform::TextTab>& tabs = value.value<platform::ParagraphStyle>().tabStops();
            // An empty list passes this test too, so a style without stops gets no tag and no
            // recorded entry is empty.
            if (std::all_of(tabs.cbegin(), tabs.cend(), rtftabstopfix::isLeftOrNatural))
                return;
            // Left stops add an empty string, so index i here stands for the i-th tab position in
            // the RTF and the counts can be compared.
            QStringList types;
            for (const platform::TextTab& tab : tabs)
                types.append(rtftabstopfix::typeWord(tab));
            // The size before the insertion gives 0, 1, 2 and so on, so no key is used twice.
            const QString number = QString::number(info.size());
            info.insert(number, types);
            platform::Attributes attributes = text.attributesAtIndex(run.location);
            attributes.remove(platform::AttachmentAttributeName);
            text.replaceCharacters(Range(run.location, 0),
                platform::AttributedString(rtftabstopfix::tagOpening + number + rtftabstopfix::tagClosing, attributes));
        });
    text.endEditing();
    return info;
}

} // namespace JXMutableAttributedStringOSRTFFixes

namespace JXMutableStringOSRTFFixes {

using platform::Range;

void processStupidElCapitanTabStopFixesWithInfo(QString& rtf, const JXTabStopTypeInfo& info)
{
    using rtftabstopfix::tagClosing;
    using rtftabstopfix::tagOpening;
    if (info.isEmpty())
        return;
    static const platform::CharacterSet notAlphanumeric = platform::CharacterSet::alphanumeric().inverted();
    // End of the last place where a "\pard" was found for a tag. The backward search stops here,
    // so a later tag in the same paragraph cannot reach a definition that has already been
    // handled.
    qsizetype limit = 0;
    qsizetype position = rtf.indexOf(tagOpening);
    while (position >= 0) {
        const qsizetype keyStart = position + tagOpening.size();
        const qsizetype closing = rtf.indexOf(tagClosing, keyStart);
        if (closing < 0)
            return;
        const auto entry = info.constFind(rtf.mid(keyStart, closing - keyStart));
        if (entry == info.constEnd()) {
            // Moves on by one character, since the unknown tag stays in the text and would be
            // found again at the same position.
            position = rtf.indexOf(tagOpening, position + 1);
            continue;
        }
        // Removed before the definition is looked for, so a known tag disappears even when nothing
        // can be repaired. The position now points at the text that followed it.
        rtf.remove(position, closing + tagClosing.size() - position);
        const Range pard = StringEscapeParsing::rangeOfUnescapedString_options_range_terminatingSet(
            rtf, QStringLiteral("\\pard"), platform::BackwardsSearch, Range(limit, position - limit), notAlphanumeric);
        if (pard.isNotFound()) {
            position = rtf.indexOf(tagOpening, position);
            continue;
        }
        Range positions;
        const QStringList words
            = rtfTXValuesInRange_effectiveRange(rtf, Range(pard.max(), position - pard.max()), &positions);
        if (words.size() == entry->size() && !positions.isEmpty()) {
            QString typed;
            // Types "", "\tqc", "\tqr" and positions "\tx0", "\tx1000", "\tx2000" give
            // "\tx0\tqc\tx1000\tqr\tx2000".
            for (qsizetype i = 0; i < words.size(); ++i)
                typed += entry->at(i) + words.at(i);
            rtf.replace(positions.location, positions.length, typed);
            // The replaced stretch lies before the position, which must shift by the growth: 26 -
            // 18 = 8 characters in that example.
            position += typed.size() - positions.length;
        }
        limit = position;
        position = rtf.indexOf(tagOpening, position);
    }
}

QStringList rtfTXValuesInRange_effectiveRange(const QString& rtf, Range range, Range* effectiveRange)
{
    // The lookbehind refuses "\\tx", an escaped backslash followed by plain text. The lookahead
    // consumes nothing, so in "\tx560\tx1120" the second match starts exactly where the first
    // ends.
    static const QRegularExpression tabPosition(QStringLiteral(R"((?<!\\)(\\tx\d+)(?=\s|\\))"));
    QStringList words;
    Range covered = Range::notFound();
    auto matches = tabPosition.globalMatch(rtf, range.location);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // The matching runs to the end of the whole string, so the range's end is checked here. A
        // gap between two matches, even a single space, ends the run.
        if (match.capturedEnd() > range.max() || (!words.isEmpty() && match.capturedStart() != covered.max()))
            break;
        if (words.isEmpty())
            covered = Range(match.capturedStart(), 0);
        words.append(match.captured());
        covered.length = match.capturedEnd() - covered.location;
    }
    if (effectiveRange)
        *effectiveRange = covered;
    return words;
}

} // namespace JXMutableStringOSRTFFixes
