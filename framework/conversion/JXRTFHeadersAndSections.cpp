/*
 * Works in two stages around the writing of the RTF: plain-text tags go into the attributed text
 * first, and once that text has become RTF the tags are found again and exchanged for header,
 * footer, numbering and column words. The options are first condensed into a PageSetup, which
 * steers both stages and must be the same for both. A GroupBuilder then turns the header and
 * footer texts into RTF groups, section by section or once for the whole document. The columns
 * marker has to be replaced last, because the section pass looks for it to learn whether columns
 * have begun.
 */
#include "framework/conversion/JXBatchedTextEdits.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXExtendedRTFSteps.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/conversion/JXStringRTFHelperMethods.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "framework/pagelayout/JXPageFittingHelper.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/io/DocumentAttributes.h"
#include "platform/text/io/RtfWriter.h"

#include <QMarginsF>
#include <QSizeF>
#include <QStringView>
#include <algorithm>
#include <vector>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace rtfheaders {

// The tags pass through the RTF writer as ordinary text and are searched for literally afterwards.
// They therefore hold no backslash or brace, which the writer would escape and the search would
// then miss.
const QString headerFooterTag = QStringLiteral("<<**ZRT_HEADERFOOTER_TAG**>>");
const QString sectionTagStart = QStringLiteral("<<**JX_SECTION_TITLE::");
const QString sectionTagEnd = QStringLiteral("::**>>");
// Flags follow the start of a section tag in the order page, front, back, single. Writing and
// reading both rely on that order, because the reader strips each flag from the front of what is
// left.
const QString pageFlag = QStringLiteral("<<$page>>::");
const QString frontFlag = QStringLiteral("<<$front>>::");
const QString backFlag = QStringLiteral("<<$back>>::");
const QString singleFlag = QStringLiteral("<<$single>>::");
// The 1 is the stored result that a reader shows until it recalculates the field.
const QString pageCountField = QStringLiteral("{\\field {\\*\\fldinst {NUMPAGES}}{\\fldrslt 1}}");

// The ten header and footer texts of every page kind.
QStringList allHeaderAndFooterTexts(const QVariantMap& options)
{
    // Texts are collected whether or not their page kind is switched on. A missing option adds an
    // empty string, in which no placeholder is found.
    QStringList texts;
    for (const QString& key :
        {JXRTFHeaderString, JXRTFFooterString, JXRTFFirstPageHeaderString, JXRTFFirstPageFooterString,
            JXRTFAlternateHeaderString, JXRTFAlternateFooterString, JXRTFNewPageHeaderString, JXRTFNewPageFooterString,
            JXRTFBackPagesHeaderString, JXRTFBackPagesFooterString})
        texts << options.value(key).toString();
    return texts;
}

// RTF text in upper case: letters of text and of "\u" escapes, never control words.
QString upperCasedRTF(const QString& rtf)
{
    QString result;
    result.reserve(rtf.size());
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf.at(i);
        if (c != u'\\') {
            result += c.toUpper();
            continue;
        }
        // Control symbols such as "\\" or "\{" are copied as a pair. Otherwise the second
        // backslash of "\\" would be read as the start of a control word and the text after it
        // would stay in lower case.
        if (i + 1 < rtf.size() && !rtf.at(i + 1).isLetter()) {
            result += rtf.mid(i, 2);
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < rtf.size() && rtf.at(end).isLetter())
            ++end;
        const QString word = rtf.mid(i + 1, end - i - 1);
        qsizetype numberEnd = end;
        if (numberEnd < rtf.size() && rtf.at(numberEnd) == u'-')
            ++numberEnd;
        while (numberEnd < rtf.size() && rtf.at(numberEnd).isDigit())
            ++numberEnd;
        const QString number = rtf.mid(end, numberEnd - end);
        if (word == u"u" && !number.isEmpty()) {
            const int code = number.toInt();
            // RTF writes code units above 32767 as negative 16-bit numbers, so 65536 is added to
            // get the unit back: -3913 stands for 61623.
            const QChar upper = QChar(char16_t(code < 0 ? code + 65536 : code)).toUpper();
            result += QStringLiteral("\\u") + QString::number(upper.unicode());
        } else {
            result += rtf.mid(i, numberEnd - i);
        }
        // Stops on the last character consumed, because the loop's own increment moves on to the
        // next one.
        i = numberEnd - 1;
    }
    return result;
}

// Tabs of a header text: tab characters and, as the markup conversion writes them, "\tab" words.
qsizetype tabCount(const QString& rtf)
{
    qsizetype count = rtf.count(u'\t');
    for (qsizetype at = rtf.indexOf(QStringLiteral("\\tab")); at >= 0;
         at = rtf.indexOf(QStringLiteral("\\tab"), at + 4)) {
        // An odd number of backslashes in front means that the one found is itself escaped:
        // "\\tab" is a printed backslash followed by the word tab, not a tab.
        qsizetype backslashes = 0;
        for (qsizetype before = at - 1; before >= 0 && rtf.at(before) == u'\\'; --before)
            ++backslashes;
        // Rejects longer control words that merely begin with "\tab".
        const bool wordEnds = at + 4 >= rtf.size() || !rtf.at(at + 4).isLetter();
        if (backslashes % 2 == 0 && wordEnds)
            ++count;
    }
    return count;
}

// The texts are still markup as given in the options; they become RTF when a group is made from
// them. The alignments are the raw option numbers.
struct HeaderKind {
    QString headerText;
    QString footerText;
    int headerAlignment = 0;
    int footerAlignment = 0;
};

// Options that are not set give empty texts and alignment 0, so a kind nobody configured leads to
// no group or to the caller's fallback.
HeaderKind kind(const QVariantMap& options, const QString& header, const QString& footer,
    const QString& headerAlignment, const QString& footerAlignment)
{
    return {options.value(header).toString(), options.value(footer).toString(), options.value(headerAlignment).toInt(),
        options.value(footerAlignment).toInt()};
}

// Builds the groups of one document or section.
class GroupBuilder {
public:
    // Keeps a reference to the setup, which must outlive the builder. The RTF is used during
    // construction alone, but it may grow there, because a font missing from its font table is
    // added.
    GroupBuilder(const JXExtendedRTFSteps::PageSetup& setup, QString& rtf)
        : m_setup(setup)
        , m_facing(setup.flag(JXRTFHasFacingPages))
        , m_width(JXAttributedStringAdditions::twipsToRightMarginWithDocumentAttributes(setup.documentAttributes))
    {
        // The exact type is checked as well because Qt can convert a string to a QFont. An option
        // holding just a font name thus counts as no font.
        const auto fontOf = [&](const QString& key) -> std::optional<QFont> {
            const QVariant value = setup.options.value(key);
            if (!value.canConvert<QFont>() || value.typeId() != QMetaType::QFont)
                return std::nullopt;
            return value.value<QFont>();
        };
        const std::optional<QFont> headerFont = fontOf(JXRTFHeaderFont);
        const std::optional<QFont> footerFont = fontOf(JXRTFFooterFont);
        // The footer lookup runs on the RTF as the header lookup left it, so a font added for the
        // header is already in the table and its number is not given out twice.
        m_headerFontTag = JXAttributedStringAdditions::RTFFontTagForFont_mainRTFString(headerFont, &rtf);
        m_footerFontTag = JXAttributedStringAdditions::RTFFontTagForFont_mainRTFString(footerFont, &rtf);
        m_headerSize = headerFont ? headerFont->pointSizeF() : 0;
        m_footerSize = footerFont ? footerFont->pointSizeF() : 0;
        const QVariantMap& options = setup.options;
        ordinary = kind(options, JXRTFHeaderString, JXRTFFooterString, JXRTFHeaderAlignment, JXRTFFooterAlignment);
        firstPage = kind(options, JXRTFFirstPageHeaderString, JXRTFFirstPageFooterString, JXRTFFirstPageHeaderAlignment,
            JXRTFFirstPageFooterAlignment);
        alternate = kind(options, JXRTFAlternateHeaderString, JXRTFAlternateFooterString, JXRTFAlternateHeaderAlignment,
            JXRTFAlternateFooterAlignment);
        newPage = kind(options, JXRTFNewPageHeaderString, JXRTFNewPageFooterString, JXRTFNewPageHeaderAlignment,
            JXRTFNewPageFooterAlignment);
        backPages = kind(options, JXRTFBackPagesHeaderString, JXRTFBackPagesFooterString, JXRTFBackPagesHeaderAlignment,
            JXRTFBackPagesFooterAlignment);
    }

    // The header (or footer) of the kind as a group with the control, for a section or, without section
    // titles, for the whole document.
    QString group(const QString& control, const HeaderKind& of, bool header) const
    {
        // Inside a section the title placeholders are filled in too; before the first enterSection
        // the text gets the markup conversion alone. An empty option text is passed on as an empty
        // string, so that the result is empty and the caller can tell that there is no group.
        const QString& text = header ? of.headerText : of.footerText;
        const QString rtfText = m_inSection
            ? JXAttributedStringAdditions::RTFHeaderOrFooterWithSectionTitle_sectionParentTitle_RTFAttributes(
                text, m_title, m_parentTitle, m_setup.options)
            : JXStringRTFHelperMethods::RTFStringByConvertingMarkup(text);
        return JXAttributedStringAdditions::
            headerOrFooterRTFForControl_withString_fontRTF_fontSize_alignment_twipsToRightMargin(control,
                text.isEmpty() ? QString() : rtfText, header ? m_headerFontTag : m_footerFontTag,
                header ? m_headerSize : m_footerSize, header ? of.headerAlignment : of.footerAlignment, m_width);
    }
    // The group, or the fallback when the text is empty.
    QString groupOr(const QString& control, const HeaderKind& of, bool header, const QString& fallback) const
    {
        // The fallbacks are explicit empty groups. In RTF a section that defines no headers or
        // footers takes over those of the section before it, so leaving a group out would let the
        // earlier text reappear.
        const QString made = group(control, of, header);
        return made.isEmpty() ? fallback : made;
    }
    QString rightControl(bool header) const
    {
        // With facing pages "header" has to be split into "headerr" for right pages and "headerl"
        // for left pages; without them the plain control covers both sides.
        return header ? (m_facing ? QStringLiteral("headerr") : QStringLiteral("header"))
                      : (m_facing ? QStringLiteral("footerr") : QStringLiteral("footer"));
    }
    // The kind's header and footer on every page: right pages and, with facing pages, left pages too.
    QString everyPage(const HeaderKind& of) const
    {
        QString result;
        const QString emptyHeader
            = m_facing ? QStringLiteral("{\\headerr {}}{\\headerl {}}\n") : QStringLiteral("{\\header {}}\n");
        const QString emptyFooter
            = m_facing ? QStringLiteral("{\\footerr {}}{\\footerl {}}\n") : QStringLiteral("{\\footer {}}\n");
        // Left and right pages share one text here, so an empty right group means that the left
        // one is empty too, and one test is enough for the pair.
        const QString header = group(rightControl(true), of, true);
        result += header.isEmpty() ? emptyHeader
                                   : header + (m_facing ? group(QStringLiteral("headerl"), of, true) : QString());
        const QString footer = group(rightControl(false), of, false);
        result += footer.isEmpty() ? emptyFooter
                                   : footer + (m_facing ? group(QStringLiteral("footerl"), of, false) : QString());
        return result;
    }
    // The ordinary header and footer, with the alternate ones on left pages.
    QString ordinaryPages() const
    {
        // Left pages draw on a different kind with its own texts, so each of the four groups needs
        // its own fallback: a filled right header may stand beside an empty left one.
        QString result = groupOr(rightControl(true), ordinary, true,
                             m_facing ? QStringLiteral("{\\headerr {}}\n") : QStringLiteral("{\\header {}}\n"))
            + groupOr(rightControl(false), ordinary, false,
                m_facing ? QStringLiteral("{\\footerr {}}\n") : QStringLiteral("{\\footer {}}\n"));
        if (m_facing)
            result += groupOr(QStringLiteral("headerl"), alternate, true, QStringLiteral("{\\headerl {}}\n"))
                + groupOr(QStringLiteral("footerl"), alternate, false, QStringLiteral("{\\footerl {}}\n"));
        return result;
    }
    QString firstPageGroups(const HeaderKind& of) const
    {
        // Readers use these groups only in a section that carries "\titlepg", so the caller has to
        // write that word as well.
        return groupOr(QStringLiteral("headerf"), of, true, QStringLiteral("{\\headerf {}}\n"))
            + groupOr(QStringLiteral("footerf"), of, false, QStringLiteral("{\\footerf {}}\n"));
    }

    // Must be called before the groups of a section are made. The switch is never turned back, so
    // from the first section on all texts are converted with the titles set here.
    void enterSection(const QString& title, const QString& parentTitle)
    {
        m_inSection = true;
        m_title = title;
        m_parentTitle = parentTitle;
    }

    // Filled once by the constructor and left public because the callers choose which kind fits a
    // section.
    HeaderKind ordinary, firstPage, alternate, newPage, backPages;

private:
    const JXExtendedRTFSteps::PageSetup& m_setup;
    bool m_facing;
    qint64 m_width;
    // Each tag refers to a number in the font table of the RTF given to the constructor, so the
    // groups fit that RTF and no other.
    QString m_headerFontTag, m_footerFontTag;
    double m_headerSize = 0, m_footerSize = 0;
    bool m_inSection = false;
    QString m_title, m_parentTitle;
};

void replacePageFields(QString& group)
{
    // The plain and the roman placeholder end up as the same "\chpgn". Whoever needs to know which
    // one was used, to choose the number format, must look before this runs.
    JXExtendedRTFSteps::replaceUnescaped(group, QStringLiteral("<$p>"), QStringLiteral("{\\chpgn}"), false);
    JXExtendedRTFSteps::replaceUnescaped(group, QStringLiteral("<$p-r>"), QStringLiteral("{\\chpgn}"), false);
    JXExtendedRTFSteps::replaceUnescaped(group, QStringLiteral("<$pagecount>"), pageCountField, false);
}

QString documentWords(const JXExtendedRTFSteps::PageSetup& setup)
{
    // "\stextflow1" is a section property that "\sectd" resets, which is why the section pass
    // repeats these words for later sections. With neither option set the result is empty.
    return (setup.flag(JXRTFHasFacingPages) ? QStringLiteral("\\facingp\\margmirror") : QString())
        + (setup.flag(JXRTFLayoutOrientationVertical) ? QStringLiteral("\\stextflow1") : QString());
}

// The one group of a document without sections.
QString documentGroup(const JXExtendedRTFSteps::PageSetup& setup, const GroupBuilder& groups)
{
    // No explicit empty groups are needed here: with a single group for the document there is no
    // earlier section whose headers could carry over.
    QString group;
    // Starting at 0 leaves the first page out of the count, so the second page is number 1. When
    // first pages count, numbering starts at 1 as usual.
    if (setup.flag(JXRTFDifferentFirstPages))
        group += setup.flag(JXRTFCountFirstPages) ? QStringLiteral("\n\\titlepg\\pgnrestart\\pgnstarts1")
                                                  : QStringLiteral("\n\\titlepg\\pgnrestart\\pgnstarts0");
    else
        group += QStringLiteral("\n\\pgnrestart\\pgnstarts1");
    group += documentWords(setup) + u'\n';
    group += groups.group(groups.rightControl(true), groups.ordinary, true)
        + groups.group(groups.rightControl(false), groups.ordinary, false);
    if (setup.flag(JXRTFHasFacingPages))
        group += groups.group(QStringLiteral("headerl"), groups.alternate, true)
            + groups.group(QStringLiteral("footerl"), groups.alternate, false);
    if (setup.flag(JXRTFDifferentFirstPages))
        group += groups.group(QStringLiteral("headerf"), groups.firstPage, true)
            + groups.group(QStringLiteral("footerf"), groups.firstPage, false);
    // Runs last, on the finished group, so one pass covers the page placeholders of all header and
    // footer texts.
    replacePageFields(group);
    return group;
}

} // namespace rtfheaders

using namespace rtfheaders;

// Sizes are in points and a point is 20 twips: a 612 point page with margins of 90 on both sides
// leaves 432 points, or 8640 twips. If the paper size or either margin is missing, 7200 twips (360
// points) is used.
qint64 JXAttributedStringAdditions::twipsToRightMarginWithDocumentAttributes(const QVariantMap& documentAttributes)
{
    const QVariant paper = documentAttributes.value(platform::PaperSizeDocumentAttribute);
    if (!paper.isValid() || !documentAttributes.contains(platform::LeftMarginDocumentAttribute)
        || !documentAttributes.contains(platform::RightMarginDocumentAttribute))
        return 7200;
    const double width = paper.toSizeF().width()
        - documentAttributes.value(platform::LeftMarginDocumentAttribute).toDouble()
        - documentAttributes.value(platform::RightMarginDocumentAttribute).toDouble();
    return qint64(width * 20);
}

QString JXAttributedStringAdditions::RTFFontTagForFont(const std::optional<QFont>& font)
{
    // Without a main RTF the sample's own font table is searched, so the number returned belongs
    // to that table and nothing is inserted anywhere.
    return RTFFontTagForFont_mainRTFString(font, nullptr);
}

// Learns how the RTF writer describes the font by writing a single letter in it, then looks for
// the same description in the main font table. A match returns that entry's tag with a trailing
// space; otherwise a new entry is added and its tag comes back without one. Callers have to cope
// with both forms.
QString JXAttributedStringAdditions::RTFFontTagForFont_mainRTFString(const std::optional<QFont>& font, QString* mainRTF)
{
    // Returned whenever the font or a usable table is lacking, so the text falls back to font
    // number 0 rather than to a number that no table defines.
    const QString none = QStringLiteral("\\f0 ");
    if (!font)
        return none;
    const AttributedString sample(QStringLiteral("a"), {{platform::FontAttributeName, *font}});
    const QString sampleRTF = QString::fromLatin1(platform::RtfWriter::write(sample));
    const auto sampleTable = JXStringRTFHelperMethods::RTFFontTableInfo(sampleRTF);
    if (!sampleTable || sampleTable->isEmpty())
        return none;
    const QString wanted = sampleTable->first().value(JXStringRTFHelperMethods::JXRTFFontInfoKey).toString();
    Range tableRange(platform::Range::NotFound, 0);
    const auto table
        = mainRTF ? JXStringRTFHelperMethods::RTFFontTableInfoWithRange(*mainRTF, &tableRange) : sampleTable;
    if (!table || table->isEmpty())
        return none;
    // The new entry gets the highest number plus one: with f0, f1 and f2 in the table it becomes
    // "\f3". An id that does not begin with f counts as 99, which pushes the new number to 100 or
    // above.
    qint64 highest = -1;
    for (const QVariantMap& entry : *table) {
        const QString id = entry.value(JXStringRTFHelperMethods::JXRTFFontIDKey).toString();
        if (entry.value(JXStringRTFHelperMethods::JXRTFFontInfoKey).toString() == wanted && !id.isEmpty())
            return u'\\' + id + u' ';
        if (id.startsWith(u'f'))
            highest = std::max(highest, id.mid(1).toLongLong());
        else
            highest = std::max<qint64>(highest, 99);
    }
    if (!mainRTF || tableRange.location == platform::Range::NotFound || tableRange.length == 0)
        return none;
    // Font entries end in a semicolon, so the place after the last one is still inside the table's
    // closing brace. A result before the table's start, -1 included, means that the table holds no
    // such entry to follow.
    const qsizetype lastSemicolon = mainRTF->lastIndexOf(u';', tableRange.location + tableRange.length - 1);
    if (lastSemicolon < tableRange.location)
        return none;
    const QString tag = QStringLiteral("\\f") + QString::number(highest + 1);
    const QString fullName = platform::FontManager::fullName(*font);
    const QString entry
        = tag + wanted + (fullName.isEmpty() ? QString() : QStringLiteral("{\\*\\falt ") + fullName + u'}') + u';';
    // Everything behind this point moves by the length of the entry, so positions taken from the
    // main RTF before the call no longer hold.
    mainRTF->insert(lastSemicolon + 1, entry);
    return tag;
}

QString JXAttributedStringAdditions::RTFHeaderOrFooterWithSectionTitle_sectionParentTitle_RTFAttributes(
    const QString& text, const QString& title, const QString& parentTitle, const QVariantMap& RTFAttributes)
{
    // The markup of the text is converted before the titles go in. In the section pass the titles
    // are cut out of written RTF, so sending them through the same conversion would treat their
    // control words as plain text.
    QString result = JXStringRTFHelperMethods::RTFStringByConvertingMarkup(text);
    QString sectionTitle = title;
    QString sectionParentTitle = parentTitle;
    // Both titles are converted before the upper-case variants are derived from them, so the
    // capital placeholders show the same formatting.
    if (RTFAttributes.value(JXRTFConvertMarkdownInSectionTitles).toBool()) {
        sectionTitle = JXStringRTFHelperMethods::RTFStringByConvertingMarkupOnly(sectionTitle, true);
        sectionParentTitle = JXStringRTFHelperMethods::RTFStringByConvertingMarkupOnly(sectionParentTitle, true);
    }
    using JXExtendedRTFSteps::replaceUnescaped;
    replaceUnescaped(result, QStringLiteral("<$SECTIONTITLE>"), upperCasedRTF(sectionTitle), true);
    replaceUnescaped(result, QStringLiteral("<$sectiontitle>"), sectionTitle, false);
    replaceUnescaped(result, QStringLiteral("<$SECTIONPARENTTITLE>"), upperCasedRTF(sectionParentTitle), true);
    replaceUnescaped(result, QStringLiteral("<$sectionparenttitle>"), sectionParentTitle, false);
    return result;
}

QString
JXAttributedStringAdditions::headerOrFooterRTFForControl_withString_fontRTF_fontSize_alignment_twipsToRightMargin(
    const QString& control, const QString& rtfText, const QString& fontTag, double fontSize, int alignment,
    qint64 twipsToRightMargin)
{
    // The empty result is a signal: groupOr and everyPage answer it with their own empty groups.
    if (rtfText.isEmpty())
        return {};
    QString tabStops;
    // One tab means left and right parts, so a single right stop at the margin is enough. Two or
    // more tabs add a centred stop in the middle: a width of 8640 gives "\tqc\tx4320\tqr\tx8640".
    const qsizetype tabs = tabCount(rtfText);
    if (tabs > 0) {
        if (tabs == 1)
            tabStops = QStringLiteral("\\tqr\\tx%1").arg(twipsToRightMargin);
        else
            tabStops = QStringLiteral("\\tqc\\tx%1\\tqr\\tx%2").arg(twipsToRightMargin / 2).arg(twipsToRightMargin);
    }
    // With tab stops the configured alignment gives way to 0, because the stops are measured from
    // the left edge and already place the parts.
    const QString alignmentTag
        = JXStringRTFHelperMethods::RTFAlignmentTagForTextAlignment(tabStops.isEmpty() ? alignment : 0);
    // RTF counts font sizes in half points, so 12 points become "\fs24". Zero (no font) and -1 (a
    // QFont sized in pixels) write no size word.
    const QString size = fontSize > 0 ? QStringLiteral("\\fs%1").arg(qint64(fontSize) * 2) : QString();
    // The font tag may end in its own delimiting space; one space before the text is enough.
    return QStringLiteral("{\\") + control + QStringLiteral(" {\\pard\\plain") + tabStops + alignmentTag
        + QStringLiteral(" {") + fontTag.trimmed() + size + u' ' + rtfText + QStringLiteral("\\par}}}\n");
}

JXExtendedRTFSteps::PageSetup JXExtendedRTFSteps::pageSetupForOptions(
    const AttributedString& text, const QVariantMap& options, const QVariantMap& documentAttributes)
{
    PageSetup setup;
    setup.options = options;
    setup.documentAttributes = documentAttributes;
    const auto nonEmpty = [&](const QString& key) { return !options.value(key).toString().isEmpty(); };
    // A text counts only if its page kind is switched on. A footer for back pages alone, with
    // different back pages turned off, leaves this false.
    setup.hasHeadersOrFooters = nonEmpty(JXRTFHeaderString) || nonEmpty(JXRTFFooterString)
        || (setup.flag(JXRTFDifferentFirstPages)
            && (nonEmpty(JXRTFFirstPageHeaderString) || nonEmpty(JXRTFFirstPageFooterString)))
        || (setup.flag(JXRTFHasFacingPages)
            && (nonEmpty(JXRTFAlternateHeaderString) || nonEmpty(JXRTFAlternateFooterString)))
        || (setup.flag(JXRTFDifferentNewPages)
            && (nonEmpty(JXRTFNewPageHeaderString) || nonEmpty(JXRTFNewPageFooterString)))
        || (setup.flag(JXRTFDifferentBackPages)
            && (nonEmpty(JXRTFBackPagesHeaderString) || nonEmpty(JXRTFBackPagesFooterString)));
    const QStringList texts = allHeaderAndFooterTexts(options);
    const auto anyTextHolds = [&](const QString& placeholder) {
        return std::any_of(texts.begin(), texts.end(),
            [&](const QString& each) { return containsUnescaped(each, placeholder, false); });
    };
    setup.hasRomanPageNumbers = setup.hasHeadersOrFooters && anyTextHolds(QStringLiteral("<$p-r>"));
    // Sections are needed as soon as something can differ from one to the next: titles, number
    // format, page kinds or empty single pages. The value is never true without headers or
    // footers, and the replacing step depends on that, since it leaves early in that case and
    // would leave section tags in the output.
    setup.sectionsNeeded = setup.hasHeadersOrFooters
        && (setup.flag(JXRTFDifferentNewPages)
            || (setup.flag(JXRTFDifferentFirstPages) && setup.flag(JXRTFStartRegularHeaderAndFooterAfterFrontMatter))
            || setup.flag(JXRTFDifferentBackPages) || setup.flag(JXRTFNoHeaderOrFooterOnSinglePages)
            || setup.hasRomanPageNumbers || options.value(JXRTFFootnoteNumberingRestartType).toInt() == 2
            || anyTextHolds(QStringLiteral("<$sectiontitle>"))
            || anyTextHolds(QStringLiteral("<$sectionparenttitle>")));
    setup.columns = options.value(JXRTFNumberOfColumns).toLongLong();
    setup.columnSpacing = options.value(JXRTFColumnSpacingInTwips).toLongLong();
    if (setup.columns >= 2) {
        // A marker in the text means that columns begin partway through, so a new section without
        // a page break is opened there. Two columns with a spacing of 720 then give
        // "\sect\sbknone\cols2\colsx720 "; without the marker the "\sect\sbknone" is missing and
        // the words apply from the top.
        setup.columnsMarkerInText = text.string().contains(JXRTFColumnsMarker);
        setup.columnsText = (setup.columnsMarkerInText ? QStringLiteral("\\sect\\sbknone") : QString())
            + QStringLiteral("\\cols%1\\colsx%2 ").arg(setup.columns).arg(setup.columnSpacing);
    }
    return setup;
}

void JXExtendedRTFSteps::insertSectionTitleTags(MutableAttributedString& copy, const PageSetup& setup)
{
    if (!setup.sectionsNeeded)
        return;
    const QVariant paper = setup.documentAttributes.value(platform::PaperSizeDocumentAttribute);
    // Used for measuring single pages when the document names no paper size or margin. QMarginsF
    // takes left, top, right and bottom in that order.
    const QSizeF pageSize = paper.isValid() ? paper.toSizeF() : QSizeF(612, 792);
    const auto margin = [&](const QString& key, double fallback) {
        return setup.documentAttributes.contains(key) ? setup.documentAttributes.value(key).toDouble() : fallback;
    };
    const QMarginsF margins(margin(platform::LeftMarginDocumentAttribute, 90),
        margin(platform::TopMarginDocumentAttribute, 72), margin(platform::RightMarginDocumentAttribute, 90),
        margin(platform::BottomMarginDocumentAttribute, 72));
    const bool singlePagesMatter = setup.flag(JXRTFNoHeaderOrFooterOnSinglePages);
    // A book has a section per item: the tags go in as one batch, never one insertion into the long text each.
    std::vector<JXBatchedTextEdits::Replacement> edits;
    qsizetype position = 0;
    // The walk goes from run to run of the section attribute. The text stays unchanged until the
    // batch at the end, so all positions collected here refer to the same unedited text.
    while (position < copy.length()) {
        Range run;
        const QVariant value
            = copy.attribute(JXRTFSectionInfoAttributeName, position, &run, Range(position, copy.length() - position));
        if (!value.isValid() || value.typeId() != QMetaType::QVariantMap) {
            position = run.location + run.length;
            continue;
        }
        const QVariantMap info = value.toMap();
        // A form feed directly before the section is its page break. The tag takes its place, so a
        // run starting at 501 replaces the character at 500, and the page flag records that the
        // break has to be written again later.
        const bool page = run.location > 0 && copy.string().at(run.location - 1) == QChar(0x000C);
        // The length limit comes before the layout test, so long sections are never measured.
        const bool single = singlePagesMatter && run.length <= 3000
            && JXAttributedStringPageFitting::fitsOnOnePageWithPageSize_margins(
                copy.attributedSubstring(run), pageSize, margins);
        // The default stands in for a missing key alone; a title that is present but empty stays
        // empty.
        const QString title = info.contains(JXRTFSectionTitle) ? info.value(JXRTFSectionTitle).toString()
                                                               : QStringLiteral("Untitled Section");
        const QString parentTitle = info.contains(JXRTFSectionParentTitle)
            ? info.value(JXRTFSectionParentTitle).toString()
            : QStringLiteral("Untitled Part");
        // A front matter section after a page break gives, for instance,
        // "<<**JX_SECTION_TITLE::<<$page>>::<<$front>>::<<parent[Part One]>>::Preface::**>>".
        const QString tag = sectionTagStart + (page ? pageFlag : QString())
            + (info.value(JXRTFSectionIsPartOfFrontMatter).toBool() ? frontFlag : QString())
            + (info.value(JXRTFSectionIsPartOfBackMatter).toBool() ? backFlag : QString())
            + (single ? singleFlag : QString()) + QStringLiteral("<<parent[") + parentTitle + QStringLiteral("]>>::")
            + title + sectionTagEnd;
        // The tag borrows the look of the section's first character but neither its attachment nor
        // its bookmark, which would otherwise be attached to the tag as well.
        platform::Attributes attributes = attributesWithoutAttachmentsAtIndex(copy, run.location);
        attributes.remove(JXRTFBookmarkAttributeName);
        const AttributedString tagText(tag, attributes);
        if (page)
            edits.emplace_back(Range(run.location - 1, 1), tagText);
        else
            appendInsertion(edits, run.location, tagText);
        position = run.location + run.length;
    }
    JXBatchedTextEdits::replaceRangesAdoptingRebuiltText(copy, edits);
}

AttributedString JXExtendedRTFSteps::headerAndColumnsTagLines(
    const PageSetup& setup, const platform::Attributes& tagAttributes)
{
    QString lines;
    // This condition mirrors the cases in which the header tag is replaced later, so a tag is not
    // written when nothing would take it out again.
    if (setup.flag(JXRTFHasFacingPages) || setup.hasHeadersOrFooters || setup.flag(JXRTFLayoutOrientationVertical))
        lines += headerFooterTag + u'\n';
    // When the text already has a marker of its own, a second one at the top would start the
    // columns too early.
    if (setup.columns >= 2 && !setup.columnsMarkerInText)
        lines += JXRTFColumnsMarker;
    return lines.isEmpty() ? AttributedString() : AttributedString(lines, tagAttributes);
}

void JXExtendedRTFSteps::replaceHeaderFooterAndSectionTags(QString& rtf, const PageSetup& setup)
{
    // The backslash belongs to the line end behind the tag. Including it removes the tag's whole
    // line instead of leaving an empty paragraph.
    const QString headerTagLine = headerFooterTag + u'\\';
    // Without headers or footers no section tags were inserted, so the document tag is all there
    // is to replace, and only facing pages or vertical layout give it any content.
    if (!setup.hasHeadersOrFooters) {
        if (setup.flag(JXRTFHasFacingPages) || setup.flag(JXRTFLayoutOrientationVertical)) {
            const qsizetype at = rtf.indexOf(headerTagLine);
            if (at >= 0)
                rtf.replace(at, headerTagLine.size(), u'\n' + documentWords(setup) + u'\n');
        }
        return;
    }
    // Created before any position is looked up, because its constructor may add fonts to the RTF
    // and shift what follows.
    GroupBuilder groups(setup, rtf);
    if (setup.sectionsNeeded) {
        const bool firstPages = setup.flag(JXRTFDifferentFirstPages);
        const bool regularAfterFront = firstPages && setup.flag(JXRTFStartRegularHeaderAndFooterAfterFrontMatter);
        const bool countFirst = setup.flag(JXRTFCountFirstPages);
        const bool newPages = setup.flag(JXRTFDifferentNewPages);
        // Together with previousWasFront this finds the step from uncounted front matter to the
        // regular text, where numbering starts again at 1. Once set, that restart does not happen
        // a second time.
        bool regularStarted = false;
        bool previousWasFront = false;
        // While the document's tag is still unreplaced, the section being handled is the first
        // one, and it receives the group that opens the document.
        qsizetype headerAt = rtf.indexOf(headerTagLine);
        bool headerTagInRTF = headerAt >= 0;
        // One forward pass that builds the RTF anew: a book has a section per item, and replacing each tag
        // in place would move the rest of the RTF once per section.
        const QString columnsMarker = JXRTFColumnsMarker.trimmed();
        bool columnsMarkerBefore = false;
        qsizetype markerSearchedTo = 0;
        QString built;
        built.reserve(rtf.size() + rtf.size() / 8);
        qsizetype copiedTo = 0;
        // Copies the untouched RTF between two tags. The copied position never moves back, so no
        // stretch is written twice.
        const auto copyUpTo = [&](qsizetype to) {
            if (to > copiedTo)
                built.append(QStringView(rtf).mid(copiedTo, to - copiedTo));
            copiedTo = std::max(copiedTo, to);
        };
        // Whether the columns marker stands before the end of what is built so far.
        const auto markerInBuilt = [&]() {
            if (!columnsMarkerBefore && built.size() > markerSearchedTo) {
                // Looks at the newly built part alone, stepping back by the marker's length less
                // one so that a marker lying across the old end is found. With a marker of 10
                // characters and 100 already searched, the search starts at 91.
                const qsizetype from = std::max<qsizetype>(0, markerSearchedTo - columnsMarker.size() + 1);
                columnsMarkerBefore = built.indexOf(columnsMarker, from) >= 0;
                markerSearchedTo = built.size();
            }
            return columnsMarkerBefore;
        };
        qsizetype from = 0;
        for (qsizetype at = rtf.indexOf(sectionTagStart, from); at >= 0; at = rtf.indexOf(sectionTagStart, from)) {
            const qsizetype contentStart = at + sectionTagStart.size();
            const qsizetype endAt = rtf.indexOf(sectionTagEnd, contentStart);
            // A start without an end loses just the start text; whatever follows it stays in the
            // document.
            if (endAt < 0) {
                copyUpTo(at);
                copiedTo = contentStart;
                from = contentStart;
                continue;
            }
            QString content = rtf.mid(contentStart, endAt - contentStart);
            const qsizetype tagEnd = endAt + sectionTagEnd.size();
            // The Unicode skip count that the writer set inside the tag must hold after it.
            const bool skipCountAfter = containsUnescaped(content, QStringLiteral("\\uc0\\"), true);
            const auto consume = [&](const QString& flag) {
                if (!content.startsWith(flag))
                    return false;
                content.remove(0, flag.size());
                return true;
            };
            // The flags are stripped in the order in which they were written. Changing the order
            // on one side would leave flag text in the title.
            const bool page = consume(pageFlag);
            const bool front = consume(frontFlag);
            const bool back = !front && consume(backFlag);
            const bool single = consume(singleFlag);
            QString parentTitle, title = content;
            // The opening has 9 characters and the closing 5. For "<<parent[Part One]>>::Preface"
            // the closing is found at 17, so the parent is the 8 characters from 9 on and the
            // title starts at 22. Without this part the whole content is the title.
            if (content.size() >= 12 && content.startsWith(QStringLiteral("<<parent["))) {
                const qsizetype parentEnd = content.indexOf(QStringLiteral("]>>::"), 9);
                if (parentEnd >= 0) {
                    parentTitle = content.mid(9, parentEnd - 9);
                    title = content.mid(parentEnd + 5);
                }
            }
            groups.enterSection(title, parentTitle);

            QString group;
            if (single && setup.flag(JXRTFNoHeaderOrFooterOnSinglePages)) {
                // Numbering restarts at 1 when this is the first regular section after uncounted
                // front matter; otherwise it continues.
                group = previousWasFront && !regularStarted && !countFirst && regularAfterFront && !front
                    ? QStringLiteral("\\titlepg\\pgnrestart\\pgnstarts1")
                    : QStringLiteral("\\titlepg\\pgncont");
                if (!front)
                    regularStarted = true;
                const QString fill = setup.flag(JXRTFForAsposeConversion) ? QStringLiteral(" ") : QString();
                // All controls in use are written out with empty content, since a section that
                // left them out would show the headers of the one before.
                QStringList controls = {QStringLiteral("headerf"), QStringLiteral("footerf")};
                if (setup.flag(JXRTFHasFacingPages))
                    controls << QStringLiteral("headerr") << QStringLiteral("footerr") << QStringLiteral("headerl")
                             << QStringLiteral("footerl");
                else
                    controls << QStringLiteral("header") << QStringLiteral("footer");
                for (const QString& control : controls)
                    group += QStringLiteral("{\\%1 {%2}}").arg(control, fill);
            } else if (front && regularAfterFront) {
                // Front matter shows the first-page texts on all its pages. Its first section
                // starts at 1 and the front sections directly after it continue the count.
                group = previousWasFront ? QStringLiteral("\\pgncont") : QStringLiteral("\\pgnrestart\\pgnstarts1");
                group += groups.everyPage(groups.firstPage);
            } else if (back && setup.flag(JXRTFDifferentBackPages)) {
                regularStarted = true;
                group = QStringLiteral("\\pgncont") + groups.everyPage(groups.backPages);
            } else {
                // First section of the document: it sets the numbering and, where wanted, its own
                // first page. First-page texts take precedence over new-page texts here.
                if (headerTagInRTF) {
                    if (firstPages && !setup.flag(JXRTFStartRegularHeaderAndFooterAfterFrontMatter)) {
                        group = countFirst ? QStringLiteral("\\titlepg\\pgnrestart\\pgnstarts1")
                                           : QStringLiteral("\n\\titlepg\\pgnrestart\\pgnstarts0");
                        group += groups.firstPageGroups(groups.firstPage);
                    } else if (newPages) {
                        group = QStringLiteral("\\titlepg\\pgnrestart\\pgnstarts1")
                            + groups.firstPageGroups(groups.newPage);
                    } else {
                        group = QStringLiteral("\\pgnrestart\\pgnstarts1");
                    }
                } else {
                    // Later sections carry the count on, except for the one that follows uncounted
                    // front matter, which starts at 1.
                    group = previousWasFront && !regularStarted && !countFirst && regularAfterFront
                        ? QStringLiteral("\\pgnrestart\\pgnstarts1")
                        : QStringLiteral("\\pgncont");
                    regularStarted = true;
                    if (newPages)
                        group += QStringLiteral("\\titlepg") + groups.firstPageGroups(groups.newPage);
                }
                group += groups.ordinaryPages();
            }
            // The number format belongs to the section, so each group states it, plain decimal
            // included; otherwise roman numerals could run on into the next section. The check
            // must come before the placeholders are replaced, and the capital form wins if both
            // occur.
            if (setup.hasRomanPageNumbers) {
                if (group.contains(QStringLiteral("<$P-R>")))
                    group.prepend(QStringLiteral("\n\\pgnucrm"));
                else if (group.contains(QStringLiteral("<$p-r>")))
                    group.prepend(QStringLiteral("\n\\pgnlcrm"));
                else
                    group.prepend(QStringLiteral("\n\\pgndec"));
            }
            replacePageFields(group);
            const QString afterTag = skipCountAfter ? QStringLiteral("\\uc0 ") : QString();
            if (headerTagInRTF && headerAt < at) {
                group.prepend(documentWords(setup) + u'\n');
                // The first section opens the document: its page break, when it replaced one, stays a
                // plain page break.
                copyUpTo(at);
                built.append(page ? QStringLiteral("\\page ") : QString());
                built.append(afterTag);
                // Searched anew because the position in the built text can differ from the one in
                // the source, for example when an unfinished section tag was dropped before it.
                const qsizetype builtHeaderAt = built.indexOf(headerTagLine);
                built.replace(builtHeaderAt, headerTagLine.size(), group);
                // The replacement shifted the built text, so the marker search has to begin again
                // from the start.
                markerSearchedTo = 0;
                headerTagInRTF = false;
            } else if (headerTagInRTF) {
                // The document's tag stands after the first section: put the group in there.
                group.prepend(documentWords(setup) + u'\n');
                copyUpTo(at);
                built.append(page ? QStringLiteral("\\page ") : QString());
                built.append(afterTag);
                // The change lies behind this section tag, so the positions before it still hold,
                // and the group reaches the result with the following copy.
                rtf.replace(headerAt, headerTagLine.size(), group);
                headerTagInRTF = false;
            } else {
                copyUpTo(at);
                // A new RTF section is opened only where the tag replaced a page break; otherwise
                // the words apply to the section already running. "\sectd" resets the section's
                // settings, so columns are stated again, but not for sections that come before the
                // marker.
                QString opening = (page ? QStringLiteral("\\sect\\sectd\n") : QString()) + documentWords(setup);
                if (setup.columns >= 2 && markerInBuilt())
                    opening += QStringLiteral("\\cols%1\\colsx%2").arg(setup.columns).arg(setup.columnSpacing);
                opening += setup.sectionFootnotes;
                built.append(opening);
                built.append(group);
                built.append(afterTag);
            }
            // Skips the tag itself, so its title and flags do not appear in the text.
            copiedTo = tagEnd;
            from = tagEnd;
            previousWasFront = front;
        }
        copyUpTo(rtf.size());
        rtf = std::move(built);
        if (!headerTagInRTF)
            return;
    }
    // No section took the document's tag: one group for the whole document.
    const qsizetype at = rtf.indexOf(headerTagLine);
    if (at >= 0)
        rtf.replace(at, headerTagLine.size(), documentGroup(setup, groups));
}

void JXExtendedRTFSteps::replaceColumnsMarker(QString& rtf, const PageSetup& setup)
{
    if (setup.columns < 2)
        return;
    const QString marker = JXRTFColumnsMarker.trimmed() + u'\\';
    // Only the first marker is exchanged, together with the backslash of its line end. This must
    // follow the section pass, which could no longer tell where columns begin once the marker is
    // gone.
    const qsizetype at = rtf.indexOf(marker);
    if (at >= 0)
        rtf.replace(at, marker.size(), setup.columnsText);
}
