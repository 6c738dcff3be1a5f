/*
 * Turns a range of attributed text into RTF bytes, or into an RTFD folder with the attachments
 * beside the text. A Writer first gathers paragraphs, run formats, fonts, colours and lists,
 * because the header must list what the body names by index, and then writes header and body into
 * one buffer. The body goes paragraph by paragraph, with tables on a recursive path of their own,
 * and writes just the character formatting that differs from what the output last set. That
 * remembered state must follow the RTF groups: code that closes a group has to put back the format
 * from before it.
 */
#include "platform/text/io/RtfWriter.h"

#include "platform/foundation/Exception.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/Shadow.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"
#include "platform/text/io/DocumentAttributes.h"
#include "platform/text/io/RtfBox.h"
#include "platform/text/io/RtfEscaping.h"
#include "platform/text/io/RtfFonts.h"
#include "platform/text/io/RtfLists.h"
#include "platform/text/io/WriterParagraphs.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QSizeF>
#include <QUrl>
#include <array>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace platform {

namespace rtfwriter {

// Twentieths of a point, cut down to a range where sums and differences cannot overflow.
int32_t twips(double points)
{
    // NaN and infinity count as 0, since lround gives no usable result for them. 12.5 points give
    // 250; values beyond 50 million points are cut to 1e9 twips, so the sum of two results still
    // fits into 32 bits.
    if (!std::isfinite(points))
        return 0;
    return int32_t(std::lround(std::clamp(points * 20.0, -1e9, 1e9)));
}

// Other scaled numbers (half points, hundredths, thousandths), cut down the same way.
int32_t scaled(double value, double factor)
{
    // twips() multiplies by 20, so the division cancels that while rounding and clamping are
    // shared: 12 points with factor 2 give 24 half points, a multiple of 1.5 with factor 240 gives
    // 360.
    return twips(value * factor / 20.0);
}

// The character formatting as written, in RTF's units; colours are colour table indexes (0 = none).
struct WrittenFormat {
    // Font, size and foreground start at -1, a value that formatFor() never gives them, so the
    // first changeFormat() writes \f, \fs and \cf in any case. The other defaults describe text
    // without formatting, for which nothing has to be written.
    int32_t font = -1;
    int32_t fontSize = -1; // half points
    int32_t underline = 0;
    int32_t underlineColor = 0;
    int32_t strikethrough = 0;
    int32_t strikethroughColor = 0;
    int32_t superscript = 0;
    int32_t baselineOffset = 0; // half points
    int32_t kern = 0; // twips
    int32_t foreground = -1;
    int32_t background = 0;
    bool highlight = false; // the background is one of the highlight colours
    // An opacity of -1 means that the shadow has the default colour or an invalid one; shadowColor
    // is then 0.
    int32_t shadowX = 0, shadowY = 0, shadowBlur = 0, shadowColor = 0, shadowOpacity = -1;
    int32_t strokeWidth = 0; // hundredths of a percent
    int32_t strokeColor = 0;
    int32_t obliqueness = 0, expansion = 0; // thousandths
    bool bold = false;
    bool italic = false;
    bool smallCaps = false;
    bool allCaps = false;
    // Tells an explicit spacing of 0 from no spacing attribute at all: kern is 0 in both cases,
    // but the words written differ.
    bool hasKern = false;
    bool shadow = false;

    // The member-wise comparison decides whether any formatting words are written. A new field
    // takes part in it by itself, but also needs its own branch in changeFormat() to reach the
    // output.
    bool operator==(const WrittenFormat&) const = default;
};

// Underline values that a standard RTF word says exactly.
struct UnderlineWord {
    int32_t value;
    const char* word;
};
// Matched on the whole value: a style with a flag that no row holds falls to the nearest word plus
// \plmulstyle in changeFormat().
constexpr UnderlineWord UnderlineWords[] = {
    {UnderlineStyle::Single, "\\ul"},
    {UnderlineStyle::Single | UnderlineStyle::ByWord, "\\ulw"},
    {UnderlineStyle::Double, "\\uldb"},
    {UnderlineStyle::Thick, "\\ulth"},
    {UnderlineStyle::Single | UnderlineStyle::PatternDot, "\\uld"},
    {UnderlineStyle::Single | UnderlineStyle::PatternDash, "\\uldash"},
    {UnderlineStyle::Single | UnderlineStyle::PatternDashDot, "\\uldashd"},
    {UnderlineStyle::Single | UnderlineStyle::PatternDashDotDot, "\\uldashdd"},
    {UnderlineStyle::Thick | UnderlineStyle::PatternDot, "\\ulthd"},
    {UnderlineStyle::Thick | UnderlineStyle::PatternDash, "\\ulthdash"},
    {UnderlineStyle::Thick | UnderlineStyle::PatternDashDot, "\\ulthdashd"},
    {UnderlineStyle::Thick | UnderlineStyle::PatternDashDotDot, "\\ulthdashdd"},
};

// The colours a highlight ("\highlightN") can have in word processors: the sixteen colours of RTF's
// standard colour table. Channels are compared to within one step, as a half may be 127 or 128.
bool isHighlightColor(QRgb color)
{
    // Snaps a channel to a standard level: 127, 128 and 129 give 128, while 100 gives -1.
    const auto level = [](int channel) {
        for (const int standard : {0, 128, 192, 255}) {
            if (std::abs(channel - standard) <= 1)
                return standard;
        }
        return -1;
    };
    const int red = level(qRed(color)), green = level(qGreen(color)), blue = level(qBlue(color));
    if (red < 0 || green < 0 || blue < 0)
        return false;
    // 192 counts only when all three channels have it: (192, 192, 192) passes, (192, 0, 0) does
    // not.
    if (red == 192 || green == 192 || blue == 192)
        return red == 192 && green == 192 && blue == 192; // light grey only
    // One channel at half rules out full ones: (128, 0, 128) passes, (255, 128, 0) fails the test
    // at the end.
    const bool dark = red == 128 || green == 128 || blue == 128;
    if (!dark)
        return true; // black, white and the six full colours
    // The dark colours: every channel either off or at half, and grey.
    return (red == 0 || red == 128) && (green == 0 || green == 128) && (blue == 0 || blue == 128);
}

using ParagraphInfo = writerparagraphs::Paragraph;

class Writer {
public:
    using AttachmentNamer = std::function<QString(const std::shared_ptr<TextAttachment>&)>;

    // The text and the document attributes are kept by reference and must outlive the writer. An
    // empty namer stands for plain RTF, in which attachment characters are left out.
    Writer(const AttributedString& text, Range range, const QVariantMap& documentAttributes, AttachmentNamer namer)
        : m_text(text)
        , m_range(range)
        , m_documentAttributes(documentAttributes)
        , m_namer(std::move(namer))
    {
    }

    // Good for one call per writer: the result may be moved out of m_out, and the remembered
    // format and paragraph style are not reset.
    QByteArray write();

private:
    void collectParagraphs();
    void collectTables();
    int32_t fontIndex(const QString& family);
    int32_t colorIndex(const QColor& color);
    void registerListChain(const QList<std::shared_ptr<TextList>>& lists);
    void writeHeader(QByteArray& out);
    void writeInfo(QByteArray& out);
    void writeDocumentWords(QByteArray& out);
    void writeListTables(QByteArray& out);
    WrittenFormat formatFor(const Attributes& attributes);
    // The formats of the runs in the range, gathered before the body is written.
    void collectRunFormats();
    void rememberFormat(const Attributes& attributes, const WrittenFormat& format);
    void changeFormat(const WrittenFormat& target);
    void writeParagraphDefinition(const ParagraphStyle& style, int tableLevel);
    // Where the list marker at the start of a list paragraph ends (after its tab); -1 when there is none.
    qsizetype listMarkerEnd(const ParagraphInfo& paragraph) const;
    void writeParagraphContent(size_t paragraph, const char* breakWord);
    void writePiece(qsizetype start, qsizetype end, qsizetype run);
    void openLink(const QVariant& link);
    void closeLink();
    size_t writeTable(size_t first, int level);
    // The words every row definition of the table starts with.
    QByteArray tableWords(const TextTable& table);
    // Each slot is a cell and a flag that says whether it just continues a cell from a row above;
    // edges holds one entry more than there are columns.
    QByteArray rowDefinition(const std::vector<std::pair<std::shared_ptr<TextTableBlock>, bool>>& slots,
        const QByteArray& tableWords, const std::vector<int32_t>& edges);

    const AttributedString& m_text;
    const Range m_range;
    const QVariantMap& m_documentAttributes;
    AttachmentNamer m_namer;

    QByteArray m_out;
    std::vector<ParagraphInfo> m_paragraphs;
    QStringList m_fonts;
    std::unordered_map<QString, int32_t> m_fontIndexes;
    // Entry n has the index n + 1 in the file, because index 0 is the automatic colour.
    std::vector<QRgb> m_colors;
    std::unordered_map<QRgb, int32_t> m_colorIndexes;
    // Lists: the outermost list of a chain names the RTF list; its levels are the chain's lists.
    std::vector<std::vector<std::shared_ptr<TextList>>> m_lists;
    // Keyed by identity, so two equal TextList objects make two RTF lists. m_lists shares
    // ownership of the keyed objects, which keeps the pointers valid.
    std::unordered_map<const TextList*, int32_t> m_listNumbers;

    // Each run's format as an index into m_formats, and whether the run is plain text (no link, no attachment),
    // which the body then writes without reading the run's attributes again: for a long book they lie far out
    // of the caches by the time the body reaches them. Runs count from m_firstRun.
    struct RunFormat {
        int32_t format = 0;
        bool plain = false;
    };
    std::vector<WrittenFormat> m_formats;
    std::vector<RunFormat> m_runFormats;
    qsizetype m_firstRun = 0;

    // The character formatting a reader has in force at the end of m_out. changeFormat() writes
    // the difference to it, and code that closes a group must set it back to its value from before
    // the group.
    WrittenFormat m_written;
    // Attributes and result of the latest formatFor() call, for neighbouring runs that differ in
    // nothing but their paragraph style.
    Attributes m_lastAttributes;
    WrittenFormat m_lastFormat;
    bool m_hasLastFormat = false;
    // A ring of recently converted dictionaries with their formats; an empty dictionary marks a
    // free slot.
    std::array<std::pair<Attributes, WrittenFormat>, 8> m_knownFormats;
    size_t m_nextKnownFormat = 0;
    // The style of the last paragraph definition outside tables; empty at the start and after a
    // table, which makes the next paragraph write its definition.
    std::optional<ParagraphStyle> m_writtenStyle;
    // The last paragraph definition written, for the style and table level it was written for.
    std::optional<ParagraphStyle> m_lastDefinitionStyle;
    int m_lastDefinitionLevel = 0;
    QByteArray m_lastDefinition;
    // Valid while a hyperlink field is open in the output. m_formatBeforeLink then holds the
    // format that returns when the field's group closes.
    QVariant m_openLink;
    WrittenFormat m_formatBeforeLink;
    std::unordered_map<const TextAttachment*, QString> m_attachmentNames;
};

// Gives the family's position in the font table, adding the family when it is new. Entries are
// never removed or reordered, so a number already written in the body stays right.
int32_t Writer::fontIndex(const QString& family)
{
    const auto [found, inserted] = m_fontIndexes.emplace(family, int32_t(m_fonts.size()));
    if (inserted)
        m_fonts.append(family);
    return found->second;
}

// Invalid colours give 0, the automatic colour. Alpha is dropped, as the colour table holds just
// red, green and blue, so two colours that differ in alpha share an index. The first colour
// registered gets index 1.
int32_t Writer::colorIndex(const QColor& color)
{
    if (!color.isValid())
        return 0;
    const QRgb rgb = qRgb(color.red(), color.green(), color.blue());
    const auto [found, inserted] = m_colorIndexes.emplace(rgb, int32_t(m_colors.size() + 1));
    if (inserted)
        m_colors.push_back(rgb);
    return found->second;
}

// One outermost list makes one RTF list, however many paragraphs use it. The first list met at a
// depth defines that level; a later one at the same depth changes nothing, and a longer chain adds
// the levels that are not there yet.
void Writer::registerListChain(const QList<std::shared_ptr<TextList>>& lists)
{
    if (lists.isEmpty() || !lists.first())
        return;
    auto [found, inserted] = m_listNumbers.emplace(lists.first().get(), int32_t(m_lists.size() + 1));
    if (inserted)
        m_lists.emplace_back();
    std::vector<std::shared_ptr<TextList>>& levels = m_lists[size_t(found->second - 1)];
    // An RTF list has nine levels. Deeper lists are left out here, and writeParagraphDefinition()
    // caps \ilvl at 8 to match.
    for (qsizetype level = 0; level < std::min<qsizetype>(lists.size(), 9); ++level) {
        if (size_t(level) >= levels.size())
            levels.push_back(lists[level]);
    }
}

// Splits the range into paragraphs with their styles. It has to run first in write(), because the
// lists, the tables and the body all work from m_paragraphs.
void Writer::collectParagraphs()
{
    const QString& string = m_text.string();
    const qsizetype end = m_range.max();
    qsizetype position = m_range.location;
    const Attributes* lastAttributes = nullptr;
    Attributes last;
    ParagraphStyle lastStyle;
    // The second condition lets an empty range through once, so that it still gives one empty
    // paragraph.
    while (position < end || (position == m_range.location && m_paragraphs.empty())) {
        ParagraphInfo paragraph = writerparagraphs::paragraphFrom(string, position, end);
        const qsizetype scan = paragraph.end;
        // An empty range at the end of the text has no character to ask; its paragraph takes the
        // default style.
        if (position < m_text.length()) {
            const Attributes attributes = m_text.attributesAtIndex(position);
            // A paragraph's style is that of its first character. When the attributes are shared
            // with those looked at before, the style is reused without converting it again.
            if (!lastAttributes || !attributes.isSharedWith(last)) {
                const QVariant value = attributes.value(ParagraphStyleAttributeName);
                // A value of some other type counts as no style and gives the default one.
                lastStyle
                    = value.canConvert<ParagraphStyle>() && value.metaType() == QMetaType::fromType<ParagraphStyle>()
                    ? value.value<ParagraphStyle>()
                    : ParagraphStyle();
                last = attributes;
                lastAttributes = &last;
            }
        }
        writerparagraphs::setStyle(paragraph, lastStyle);
        m_paragraphs.push_back(std::move(paragraph));
        // An empty paragraph does not move the position on, so the loop has to stop here.
        if (scan == position)
            break;
        position = scan;
    }
}

// Whether two runs' attributes differ at most in their paragraph styles, which the character formatting
// does not show (the cells of a table).
bool sameApartFromParagraphStyle(const Attributes& a, const Attributes& b)
{
    // Dictionaries of different size count as different even when just the paragraph style is
    // added or left out; formatFor() then builds the format anew, with the same result.
    if (a.size() != b.size())
        return false;
    // Walks both dictionaries in step, which relies on both giving their names in the same order.
    for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right) {
        if (left->first != right->first)
            return false;
        if (left->first != ParagraphStyleAttributeName && !attributeValuesEqual(left->second, right->second))
            return false;
    }
    return true;
}

// Turns attributes into RTF's units, trying two caches before the full conversion. It also
// registers the fonts and colours it meets, so the runs must pass through it before the header is
// written. Each way out leaves the last attributes and the last format as a matching pair.
WrittenFormat Writer::formatFor(const Attributes& attributes)
{
    // Text alternates between a few dictionaries (body, emphasis, notes, tags): those seen last are known.
    for (const auto& [known, format] : m_knownFormats) {
        if (!known.isEmpty() && known.isSharedWith(attributes)) {
            m_lastAttributes = attributes;
            m_lastFormat = format;
            m_hasLastFormat = true;
            return format;
        }
    }
    if (m_hasLastFormat && sameApartFromParagraphStyle(attributes, m_lastAttributes)) {
        // The format stays as it is, but the newer attributes are kept, so that the next run is
        // compared with its direct neighbour.
        m_lastAttributes = attributes;
        return m_lastFormat;
    }
    WrittenFormat format;
    const QVariant fontValue = attributes.value(FontAttributeName);
    QFont font;
    // A missing font, or a value of another type, gives the default font, so that a font and a
    // size can be written for each run.
    if (fontValue.metaType() == QMetaType::fromType<QFont>()) {
        font = fontValue.value<QFont>();
    } else {
        font.setFamily(RtfDefaultFontFamily);
        font.setPointSizeF(RtfDefaultFontSize);
    }
    QString family = font.family();
    if (family.isEmpty())
        family = RtfDefaultFontFamily;
    format.font = fontIndex(family);
    // A font sized in pixels has no point size (Qt reports -1) and takes the default size. 10.5
    // points give 21 half points; a size that rounds to 0 becomes 1.
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : RtfDefaultFontSize;
    format.fontSize = std::clamp<int32_t>(scaled(size, 2), 1, 32767);
    // \b is just on or off, so weights from DemiBold upwards count as bold and lighter ones do
    // not.
    format.bold = font.weight() >= QFont::DemiBold;
    format.italic = font.italic();
    format.smallCaps = font.capitalization() == QFont::SmallCaps;
    format.allCaps = font.capitalization() == QFont::AllUppercase;

    // Registers the colour of an attribute and gives its index; 0, the automatic colour, stands
    // for a missing value or one of another type.
    const auto colorOf = [&](const QString& name) {
        const QVariant value = attributes.value(name);
        return value.metaType() == QMetaType::fromType<QColor>() ? colorIndex(value.value<QColor>()) : 0;
    };
    format.foreground = colorOf(ForegroundColorAttributeName);
    format.background = colorOf(BackgroundColorAttributeName);
    // Indexes count from 1, so the colour with index 3 is m_colors[2]. Index 0 has no entry, which
    // is why it is tested before the lookup.
    format.highlight = format.background > 0 && isHighlightColor(m_colors[size_t(format.background - 1)]);
    format.underline = attributes.value(UnderlineStyleAttributeName).toInt();
    // Asked for only when the text is underlined, so that an unused colour neither enters the
    // colour table nor makes two formats differ. Strikethrough does the same.
    if (format.underline != 0)
        format.underlineColor = colorOf(UnderlineColorAttributeName);
    format.strikethrough = attributes.value(StrikethroughStyleAttributeName).toInt();
    if (format.strikethrough != 0)
        format.strikethroughColor = colorOf(StrikethroughColorAttributeName);
    format.superscript = attributes.value(SuperscriptAttributeName).toInt();
    format.baselineOffset = scaled(attributes.value(BaselineOffsetAttributeName).toDouble(), 2);
    const QVariant kern = attributes.value(KernAttributeName);
    if (kern.isValid()) {
        format.hasKern = true;
        format.kern = twips(kern.toDouble());
    }
    const QVariant shadowValue = attributes.value(ShadowAttributeName);
    if (shadowValue.metaType() == QMetaType::fromType<Shadow>()) {
        const Shadow shadow = shadowValue.value<Shadow>();
        format.shadow = true;
        format.shadowX = twips(shadow.offset().width());
        format.shadowY = twips(shadow.offset().height());
        format.shadowBlur = twips(shadow.blurRadius());
        // The colour table has no alpha, so the opacity travels separately as 0 to 255. The
        // default colour is not registered and stays at index 0 with opacity -1.
        if (shadow.color() != Shadow().color() && shadow.color().isValid()) {
            format.shadowColor = colorIndex(shadow.color());
            format.shadowOpacity = shadow.color().alpha();
        }
    }
    const QVariant stroke = attributes.value(StrokeWidthAttributeName);
    // A stroke width of 3 percent becomes 300.
    if (stroke.isValid())
        format.strokeWidth = scaled(stroke.toDouble(), 100);
    format.strokeColor = colorOf(StrokeColorAttributeName);
    format.obliqueness = scaled(attributes.value(ObliquenessAttributeName).toDouble(), 1000);
    format.expansion = scaled(attributes.value(ExpansionAttributeName).toDouble(), 1000);
    m_lastAttributes = attributes;
    m_lastFormat = format;
    m_hasLastFormat = true;
    rememberFormat(attributes, format);
    return format;
}

// Fills m_runFormats for the runs that touch the range. Its entries follow each other without gaps
// from m_firstRun, so run r is found at r - m_firstRun; leaving out a run in the middle would
// shift the formats of those after it.
void Writer::collectRunFormats()
{
    const qsizetype runs = m_text.runCount();
    m_firstRun = runs;
    std::array<int32_t, 8> recent;
    recent.fill(-1);
    size_t nextRecent = 0;
    for (qsizetype run = 0; run < runs; ++run) {
        const Range range = m_text.runRange(run);
        // Runs come in text order: those that end at or before the start of the range are passed
        // over, and the first one that starts at or past its end stops the loop.
        if (range.max() <= m_range.location)
            continue;
        if (range.location >= m_range.max())
            break;
        if (m_runFormats.empty())
            m_firstRun = run;
        const Attributes& attributes = m_text.runAttributes(run);
        const WrittenFormat format = formatFor(attributes);
        // A text alternates between a few formats: the last few met are looked for before one is added.
        int32_t index = -1;
        for (const int32_t known : recent) {
            // The ring holds indexes into m_formats. A format that has dropped out of the last
            // eight and comes back is added a second time, which takes space but changes nothing
            // in the output.
            if (known >= 0 && m_formats[size_t(known)] == format) {
                index = known;
                break;
            }
        }
        if (index < 0) {
            index = int32_t(m_formats.size());
            m_formats.push_back(format);
            recent[nextRecent] = index;
            nextRecent = (nextRecent + 1) % recent.size();
        }
        // Runs marked plain take the short path in writePiece(), which reads no attributes, so a
        // run with a link or an attachment must not be marked.
        const bool plain = !attributes.contains(LinkAttributeName)
            && !identityObject<TextAttachment>(attributes.value(AttachmentAttributeName));
        m_runFormats.push_back(RunFormat {index, plain});
    }
}

void Writer::rememberFormat(const Attributes& attributes, const WrittenFormat& format)
{
    // An empty dictionary is the sign of a free slot in formatFor(), so it cannot be stored as an
    // entry.
    if (attributes.isEmpty())
        return;
    // The oldest entry gives way: after slot 7 comes slot 0 again.
    m_knownFormats[m_nextKnownFormat] = {attributes, format};
    m_nextKnownFormat = (m_nextKnownFormat + 1) % m_knownFormats.size();
}

// Writes the words that lead from the formatting in force to the target, then records the target.
// Unchanged properties get no word, so m_written must match what a reader holds at this point in
// the output, or a needed word would be left out.
void Writer::changeFormat(const WrittenFormat& target)
{
    WrittenFormat& current = m_written;
    if (current == target)
        return;
    QByteArray& out = m_out;
    const qsizetype before = out.size();
    const auto word = [&](const char* name, int32_t value) {
        out.append(name);
        out.append(QByteArray::number(value));
    };
    if (target.font != current.font)
        word("\\f", target.font);
    if (target.fontSize != current.fontSize)
        word("\\fs", target.fontSize);
    if (target.bold != current.bold)
        out.append(target.bold ? "\\b" : "\\b0");
    if (target.italic != current.italic)
        out.append(target.italic ? "\\i" : "\\i0");
    if (target.smallCaps != current.smallCaps)
        out.append(target.smallCaps ? "\\scaps" : "\\scaps0");
    if (target.allCaps != current.allCaps)
        out.append(target.allCaps ? "\\caps" : "\\caps0");
    if (target.foreground != current.foreground)
        word("\\cf", target.foreground);
    // Going from a highlight to shading with colour 5 writes \highlight0\cb5\chcbpat5; going to no
    // background writes \highlight0\cb0.
    if (target.background != current.background) {
        // Word processors read a background as a highlight ("\highlight", only the standard colours) or as
        // shading ("\chcbpat"); "\cb" stays for readers that know only it. The word of the kind given up
        // goes first, so that readers that take the last word see the new colour.
        if (current.background > 0 && (target.background == 0 || target.highlight != current.highlight))
            out.append(current.highlight ? "\\highlight0" : "\\chcbpat0");
        word("\\cb", target.background);
        if (target.background > 0)
            word(target.highlight ? "\\highlight" : "\\chcbpat", target.background);
    }
    if (target.underline != current.underline) {
        if (target.underline == 0) {
            out.append("\\ulnone");
        } else {
            const UnderlineWord* exact = nullptr;
            for (const UnderlineWord& candidate : UnderlineWords) {
                if (candidate.value == target.underline)
                    exact = &candidate;
            }
            if (exact) {
                out.append(exact->word);
            } else {
                // The nearest standard word for other readers, then the exact value.
                const int32_t style = target.underline & UnderlineStyle::StyleMask;
                out.append(style == UnderlineStyle::Double ? "\\uldb"
                        : style == UnderlineStyle::Thick   ? "\\ulth"
                                                           : "\\ul");
                word("\\plmulstyle", target.underline);
            }
        }
    }
    if (target.underlineColor != current.underlineColor)
        word("\\ulc", target.underlineColor);
    // Double strikethrough has to be ended by its own word, whatever comes next: a change from
    // double to single writes \striked0\strike, a change to none \striked0\strike0.
    if (target.strikethrough != current.strikethrough) {
        if (current.strikethrough == UnderlineStyle::Double)
            out.append("\\striked0");
        if (target.strikethrough == 0)
            out.append("\\strike0");
        else if (target.strikethrough == UnderlineStyle::Single)
            out.append("\\strike");
        else if (target.strikethrough == UnderlineStyle::Double)
            out.append("\\striked1");
        else {
            out.append("\\strike");
            word("\\plmstrikestyle", target.strikethrough);
        }
    }
    if (target.strikethroughColor != current.strikethroughColor)
        word("\\plmstrikec", target.strikethroughColor);
    // Levels 1 and -1 have exact words. Others write the nearest word and then the number: 2 gives
    // \super\plmsuper2, -2 gives \sub\plmsuper-2.
    if (target.superscript != current.superscript) {
        if (target.superscript == 0)
            out.append("\\nosupersub");
        else if (target.superscript == 1)
            out.append("\\super");
        else if (target.superscript == -1)
            out.append("\\sub");
        else {
            out.append(target.superscript > 0 ? "\\super" : "\\sub");
            word("\\plmsuper", target.superscript);
        }
    }
    if (target.baselineOffset != current.baselineOffset) {
        if (target.baselineOffset >= 0)
            word("\\up", target.baselineOffset);
        else
            word("\\dn", -target.baselineOffset);
    }
    if (target.hasKern != current.hasKern || target.kern != current.kern) {
        if (target.hasKern) {
            // \expnd counts quarter points, which are five twips each, and \expndtw counts twips:
            // a spacing of 1.5 points gives \expnd6\expndtw30.
            word("\\expnd", int32_t(std::lround(target.kern / 5.0)));
            word("\\expndtw", target.kern);
            // An explicit spacing of 0 ends with \kerning0 and a missing attribute with \kerning1,
            // which keeps the two apart in the file.
            if (target.kern == 0)
                out.append("\\kerning0");
        } else {
            out.append("\\expnd0\\expndtw0\\kerning1");
        }
    }
    // The shadow's words are written as one set, so a change in a single value repeats them all
    // after \shad.
    if (target.shadow != current.shadow || target.shadowX != current.shadowX || target.shadowY != current.shadowY
        || target.shadowBlur != current.shadowBlur || target.shadowColor != current.shadowColor
        || target.shadowOpacity != current.shadowOpacity) {
        if (target.shadow) {
            out.append("\\shad");
            word("\\plmshadx", target.shadowX);
            word("\\plmshady", target.shadowY);
            word("\\plmshadr", target.shadowBlur);
            word("\\plmshadc", target.shadowColor);
            word("\\plmshado", target.shadowOpacity);
        } else {
            out.append("\\shad0");
        }
    }
    if (target.strokeWidth != current.strokeWidth) {
        // \outl is for positive widths; a negative width or 0 writes \outl0. The exact width
        // follows in its own word in each case.
        out.append(target.strokeWidth > 0 ? "\\outl" : "\\outl0");
        word("\\plmstrokewidth", target.strokeWidth);
    }
    if (target.strokeColor != current.strokeColor)
        word("\\plmstrokec", target.strokeColor);
    if (target.obliqueness != current.obliqueness)
        word("\\plmobliqueness", target.obliqueness);
    if (target.expansion != current.expansion)
        word("\\plmexpansion", target.expansion);
    // The space ends the last control word and is consumed with it. Without it, text that begins
    // with a letter or digit would run into the word: \b before "old" would read as \bold.
    if (out.size() > before)
        out.append(' ');
    current = target;
}

// Opens the field group that closeLink() ends with two braces, one for \fldrslt and one for
// \field. The format in force is saved first, because those braces undo the formatting changed
// inside the field.
void Writer::openLink(const QVariant& link)
{
    QString target;
    if (link.metaType() == QMetaType::fromType<QUrl>())
        target = link.toUrl().toString(QUrl::FullyEncoded);
    else
        target = link.toString();
    // The target stands between quotation marks in the field instruction, so a quotation mark
    // inside it would end it early; %22 says the same in a URL.
    target.replace(u'"', QStringLiteral("%22"));
    m_formatBeforeLink = m_written;
    m_out.append("{\\field{\\*\\fldinst{HYPERLINK \"");
    appendRtfEscapedText(m_out, target);
    m_out.append("\"}}{\\fldrslt ");
    m_openLink = link;
}

void Writer::closeLink()
{
    // Callers close without checking, so a call with no open link has to write nothing.
    if (!m_openLink.isValid())
        return;
    m_out.append("}}");
    // The field's group ends, and with it the formatting changed inside.
    m_written = m_formatBeforeLink;
    m_openLink = QVariant();
}

// Writes text that lies within a single run. The order matters: a link that ends is closed first,
// since that brings back an older format, then a new link is opened, and the formatting words come
// last, so that they are measured against the right state and stand inside the field.
void Writer::writePiece(qsizetype start, qsizetype end, qsizetype run)
{
    const RunFormat& runFormat = m_runFormats[size_t(run - m_firstRun)];
    const QStringView text = QStringView(m_text.string()).mid(start, end - start);
    // A plain run has no link, so a field still open from the run before ends here.
    if (runFormat.plain) {
        closeLink();
        changeFormat(m_formats[size_t(runFormat.format)]);
        appendRtfEscapedText(m_out, text);
        return;
    }
    const Attributes& attributes = m_text.runAttributes(run);
    const QVariant link = attributes.value(LinkAttributeName);
    // Neighbouring pieces with an equal link stay in one field even when their formatting differs.
    if (!attributeValuesEqual(link, m_openLink)) {
        closeLink();
        // A link without text opens no field, and m_openLink stays invalid, so the text goes out
        // as ordinary text.
        if (link.isValid() && !link.toString().isEmpty())
            openLink(link);
    }
    changeFormat(m_formats[size_t(runFormat.format)]);
    const auto attachment = identityObject<TextAttachment>(attributes.value(AttachmentAttributeName));
    if (!attachment) {
        appendRtfEscapedText(m_out, text);
        return;
    }
    // Only the attachment characters stand for the attachment; anything else in the run is text.
    qsizetype plain = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text.at(index) != AttachmentCharacter)
            continue;
        appendRtfEscapedText(m_out, text.mid(plain, index - plain));
        plain = index + 1;
        // Without a namer, as in plain RTF, the attachment character is dropped and the text
        // around it stays. The same happens below when the namer gives no name.
        if (!m_namer)
            continue;
        const QString name = m_namer(attachment);
        if (name.isEmpty())
            continue;
        // The size goes out in twips: 100 by 50 points give \width2000 \height1000. Empty bounds
        // give 0 for both.
        const QRectF bounds = attachment->bounds();
        m_out.append("{{\\NeXTGraphic ");
        appendRtfEscapedText(m_out, name);
        m_out.append(" \\width");
        m_out.append(QByteArray::number(bounds.isEmpty() ? 0 : twips(bounds.width())));
        m_out.append(" \\height");
        m_out.append(QByteArray::number(bounds.isEmpty() ? 0 : twips(bounds.height())));
        m_out.append("}\\uc0\\u-4 }");
    }
    appendRtfEscapedText(m_out, text.mid(plain));
}

// Begins with \pard, which clears the earlier paragraph settings, so that just the settings in use
// need a word and none has to be switched off. The list numbers come from m_listNumbers, which
// must be filled before the first call.
void Writer::writeParagraphDefinition(const ParagraphStyle& style, int tableLevel)
{
    QByteArray& out = m_out;
    const qsizetype start = out.size();
    // The cells of a table differ only in their blocks, which the definition does not show: written once.
    if (m_lastDefinitionStyle && m_lastDefinitionLevel == tableLevel
        && m_lastDefinitionStyle->equalsApartFromTextBlocks(style)) {
        // The stored bytes can be repeated as they are: they depend on the style, the table level
        // and the list numbers, and the latter no longer change once the body has begun.
        out.append(m_lastDefinition);
        return;
    }
    const auto word = [&](const char* name, int32_t value) {
        out.append(name);
        out.append(QByteArray::number(value));
    };
    out.append("\\pard");
    // Level 0 is a paragraph outside tables, 1 an outermost table, 2 a table inside its cell;
    // \itap carries the depth.
    if (tableLevel > 0) {
        out.append("\\intbl");
        word("\\itap", tableLevel);
    }
    const qsizetype afterPard = out.size();
    for (const TextTab& tab : style.tabStops()) {
        // The word for a tab's kind applies to the \tx that follows, so it has to come first: a
        // decimal tab at 100 points gives \tqdec\tx2000. A left tab is the default and has no
        // word.
        switch (tab.tabStopType()) {
        case TextTab::Type::Decimal: {
            const QString terminators = tab.columnTerminators();
            // Just the first terminator character is written, as its UTF-16 code.
            if (!terminators.isEmpty())
                word("\\plmtabterm", terminators.at(0).unicode());
            out.append("\\tqdec");
            break;
        }
        case TextTab::Type::Center:
            out.append("\\tqc");
            break;
        case TextTab::Type::Right:
            out.append("\\tqr");
            break;
        case TextTab::Type::Left:
            break;
        }
        word("\\tx", twips(tab.location()));
    }
    // \fi counts from \li and not from the margin: a first line at 0 with a head indent of 18
    // points gives \fi-360\li360.
    const int32_t firstIndent = twips(style.firstLineHeadIndent() - style.headIndent());
    if (firstIndent != 0)
        word("\\fi", firstIndent);
    if (twips(style.headIndent()) != 0)
        word("\\li", twips(style.headIndent()));
    // \ri is a distance inwards from the right side, which is what a negative tail indent says:
    // -36 points give \ri720. A positive one has no standard word and goes into \plmtail.
    if (style.tailIndent() > 0)
        word("\\plmtail", twips(style.tailIndent()));
    else if (twips(-style.tailIndent()) != 0)
        word("\\ri", twips(-style.tailIndent()));
    if (twips(style.paragraphSpacingBefore()) != 0)
        word("\\sb", twips(style.paragraphSpacingBefore()));
    if (twips(style.paragraphSpacing()) != 0)
        word("\\sa", twips(style.paragraphSpacing()));
    const double multiple = style.lineHeightMultiple();
    const int32_t minimum = twips(style.minimumLineHeight());
    const int32_t maximum = twips(style.maximumLineHeight());
    // With \slmult1 the value counts 240ths of a line, so a multiple of 1.5 gives \sl360. That
    // uses up \sl, so the minimum and maximum heights go into words of their own. A multiple of 0
    // or 1 counts as not set.
    if (multiple != 0 && multiple != 1) {
        word("\\sl", scaled(multiple, 240));
        out.append("\\slmult1");
        if (minimum > 0)
            word("\\plmslminimum", minimum);
        if (maximum > 0)
            word("\\plmslmaximum", maximum);
    } else if (minimum > 0 && minimum == maximum) {
        // A negative \sl means exactly this height and a positive one at least this height: equal
        // minimum and maximum of 14 points give \sl-280, a minimum of 14 points without that
        // maximum gives \sl280.
        word("\\sl", -minimum);
        out.append("\\slmult0");
    } else {
        if (minimum > 0) {
            word("\\sl", minimum);
            out.append("\\slmult0");
        }
        if (maximum > 0)
            word("\\plmslmaximum", maximum);
    }
    if (twips(style.lineSpacing()) != 0)
        word("\\plmslleading", twips(style.lineSpacing()));
    switch (style.alignment()) {
    case TextAlignment::Left:
        out.append("\\ql");
        break;
    case TextAlignment::Right:
        out.append("\\qr");
        break;
    case TextAlignment::Center:
        out.append("\\qc");
        break;
    case TextAlignment::Justified:
        out.append("\\qj");
        break;
    case TextAlignment::Natural:
        break;
    }
    if (style.baseWritingDirection() == WritingDirection::RightToLeft)
        out.append("\\rtlpar");
    else if (style.baseWritingDirection() == WritingDirection::LeftToRight)
        out.append("\\ltrpar");
    // Header levels 1 to 6 become the outline levels 0 to 5; other values get no word.
    if (style.headerLevel() > 0 && style.headerLevel() <= 6)
        word("\\outlinelevel", int32_t(style.headerLevel() - 1));
    if (style.hyphenationFactor() > 0)
        word("\\plmparhyph", scaled(style.hyphenationFactor(), 100));
    const QList<std::shared_ptr<TextList>>& lists = style.textLists();
    if (!lists.isEmpty() && lists.first()) {
        const auto number = m_listNumbers.find(lists.first().get());
        if (number != m_listNumbers.end()) {
            word("\\ls", number->second);
            // The length of the chain gives the level: two nested lists give \ilvl1, nine or more
            // give \ilvl8.
            word("\\ilvl", int32_t(std::min<qsizetype>(lists.size(), 9) - 1));
        }
    }
    // A paragraph definition is always "\pard" followed by another word, as the framework's edits expect.
    if (twips(style.defaultTabInterval()) != 0 || out.size() == afterPard)
        word("\\plmdeftab", twips(style.defaultTabInterval()));
    out.append('\n');
    m_lastDefinitionStyle = style;
    m_lastDefinitionLevel = tableLevel;
    m_lastDefinition = QByteArrayView(out).sliced(start).toByteArray();
}

// The shape of a marker: each run of letters and digits stands as "#" ("12." and "iv." are both "#.").
QString markerShape(QStringView marker)
{
    QString shape;
    bool inNumber = false;
    for (const QChar character : marker) {
        const bool numberCharacter = character.isLetterOrNumber();
        if (!numberCharacter)
            shape += character;
        else if (!inNumber)
            shape += u'#';
        // A run counts once, however long it is: "(12)" gives "(#)" and "1.2." gives "#.#.".
        inNumber = numberCharacter;
    }
    return shape;
}

qsizetype Writer::listMarkerEnd(const ParagraphInfo& paragraph) const
{
    const QList<std::shared_ptr<TextList>>& lists = paragraph.style.textLists();
    // The last list of the chain is the innermost one, and the marker is compared with that list
    // below.
    if (lists.isEmpty() || !lists.last())
        return -1;
    const QString& string = m_text.string();
    const qsizetype start = paragraph.start;
    const qsizetype end = paragraph.contentEnd;
    // The platform's own form: the marker between two tabs.
    if (start < end && string.at(start) == u'\t') {
        const qsizetype second = string.indexOf(u'\t', start + 1);
        // For a tab, "1.", a tab and the item's text, starting at position 0, the second tab
        // stands at 3 and the result is 4. With no second tab inside the paragraph, the first one
        // is text of the item.
        return second > 0 && second < end ? second + 1 : -1;
    }
    // Markers read from other writers' "\listtext": the marker and a tab, perhaps after spaces. It counts
    // only when it looks like a marker of the paragraph's list, so that a tab in an item's own text is
    // never taken for one.
    constexpr qsizetype MaximumMarkerLength = 32;
    const qsizetype tab = string.indexOf(u'\t', start);
    // The search can run past the end of the paragraph, so a tab found there is turned down, as is
    // one that stands more than 32 characters in.
    if (tab < 0 || tab >= end || tab - start > MaximumMarkerLength)
        return -1;
    const QString candidate = QStringView(string).mid(start, tab - start).trimmed().toString();
    if (candidate.isEmpty())
        return -1;
    const TextList& list = *lists.last();
    bool looksLikeMarker = false;
    // Ordered markers are compared by shape, so "iv." passes in a list that starts with "i.". It
    // is enough that the end matches, because the markers of outer levels may stand in front:
    // "2.1." has the shape "#.#.", which ends with "#.".
    if (list.isOrdered())
        looksLikeMarker = markerShape(candidate).endsWith(markerShape(list.markerForItemNumber(1)));
    else if (list.markerFormat().contains(u'{'))
        looksLikeMarker = candidate.size() == 1 && !candidate.at(0).isLetterOrNumber(); // any bullet
    else
        looksLikeMarker = candidate == list.markerFormat().trimmed();
    return looksLikeMarker ? tab + 1 : -1;
}

// Writes one paragraph run by run: the list marker, the text, then the break. breakWord is either
// a backslash with a line break, which RTF reads as the end of a paragraph, or the word that ends
// a table cell.
void Writer::writeParagraphContent(size_t index, const char* breakWord)
{
    const ParagraphInfo& paragraph = m_paragraphs[index];
    const QString& string = m_text.string();
    qsizetype position = paragraph.start;
    // The marker of a list item is text of the platform's lists: other readers make their own, so it goes
    // into "\listtext".
    const qsizetype markerEnd = listMarkerEnd(paragraph);
    while (position < paragraph.end) {
        const qsizetype runIndex = m_text.runIndexAt(position);
        const Range run = m_text.runRange(runIndex);
        const RunFormat& runFormat = m_runFormats[size_t(runIndex - m_firstRun)];
        // A piece ends with its run or with the paragraph, whichever comes first, as the format
        // belongs to the run.
        qsizetype pieceEnd = std::min(run.max(), paragraph.end);
        if (position < markerEnd)
            pieceEnd = std::min(pieceEnd, markerEnd);
        const qsizetype contentEnd = std::min(pieceEnd, paragraph.contentEnd);
        if (position == paragraph.start && markerEnd > 0) {
            // The whole marker in one group, in the formatting of its first character.
            closeLink();
            changeFormat(m_formats[size_t(runFormat.format)]);
            m_out.append("{\\listtext ");
            // The format is set before the group opens and noted inside it, so it is what a reader
            // returns to at the closing brace. The marker's later runs may change m_written, which
            // is why it is put back afterwards.
            const WrittenFormat outside = m_written;
            qsizetype markerPosition = position;
            while (markerPosition < markerEnd) {
                Range markerRun;
                const Attributes markerAttributes = m_text.attributesAtIndex(markerPosition, &markerRun);
                const qsizetype end = std::min(markerRun.max(), markerEnd);
                // This asks formatFor() again and not the stored run formats, but it meets no new
                // font or colour, since collectRunFormats() has already seen these runs.
                changeFormat(formatFor(markerAttributes));
                appendRtfEscapedText(m_out, QStringView(string).mid(markerPosition, end - markerPosition));
                markerPosition = end;
            }
            m_out.append('}');
            m_written = outside;
            position = markerEnd;
            continue;
        }
        if (contentEnd > position)
            writePiece(position, contentEnd, runIndex);
        // True for the run that holds the break. When a run ends just before the break, the next
        // round starts at the break, finds contentEnd equal to position, writes no text and comes
        // here.
        if (pieceEnd > contentEnd) {
            // The paragraph break, in its own formatting (and inside the link it belongs to).
            const QVariant link
                = runFormat.plain ? QVariant() : m_text.runAttributes(runIndex).value(LinkAttributeName);
            // A break whose link differs from the open one closes that field but opens none for
            // itself, as there would be no text in it.
            if (!attributeValuesEqual(link, m_openLink))
                closeLink();
            changeFormat(m_formats[size_t(runFormat.format)]);
            m_out.append(breakWord);
            // A field ends with its paragraph; when the next paragraph has the same link, it gets
            // a field of its own.
            closeLink();
            // Cell words end in a space, so a line break is added to them. A reader skips it as
            // layout of the source.
            if (!m_out.endsWith('\n'))
                m_out.append('\n');
            return;
        }
        position = pieceEnd;
    }
    closeLink();
    // Comes into play when the paragraph has no break, such as the last one of the text. The
    // second character tells a cell word from the paragraph break, which is not added, as it would
    // put a break into the text that the range does not have.
    if (breakWord[0] == '\\' && breakWord[1] != '\n') {
        // A table cell ends even without a paragraph break of its own.
        m_out.append(breakWord);
        m_out.append('\n');
    }
}

// Built once per table and repeated in each row. \trleft-108 has to agree with the first column
// edge in writeTable(), which is -108 as well.
QByteArray Writer::tableWords(const TextTable& table)
{
    QByteArray words("\\trowd\\trgaph108\\trleft-108");
    words.append(table.layoutAlgorithm() == TextTable::LayoutAlgorithm::Automatic ? "\\trautofit1" : "\\trautofit0");
    words.append("\\plmtablecolumns" + QByteArray::number(table.numberOfColumns()));
    if (table.collapsesBorders())
        words.append("\\plmtablecollapse1");
    if (table.hidesEmptyCells())
        words.append("\\plmtablehideempty1");
    RtfBox::fromBlock(table, [this](const QColor& color) { return colorIndex(color); }).appendTableWords(words);
    return words;
}

// Builds the definition of one row: the table's words, then for each slot its box, its part in a
// vertical merge and its right edge. \cellx closes the definition of a cell, so the cell's other
// words have to come before it.
QByteArray Writer::rowDefinition(const std::vector<std::pair<std::shared_ptr<TextTableBlock>, bool>>& slots,
    const QByteArray& tableWords, const std::vector<int32_t>& edges)
{
    QByteArray row = tableWords;
    for (const auto& [cell, continuation] : slots) {
        row.append('\n');
        RtfBox::fromBlock(*cell, [this](const QColor& color) { return colorIndex(color); }).appendCellWords(row);
        // \clvmgf marks the top cell of a vertical merge and \clvmrg the cells below it; a cell
        // with a row span of 1 gets neither.
        if (continuation)
            row.append("\\clvmrg");
        else if (cell->rowSpan() > 1)
            row.append("\\clvmgf");
        // edges[n] is the left side of column n, so a cell ends at its starting column plus its
        // span: column 1 with a span of 2 ends at edges[3]. The clamp brings cells that lie
        // outside the counted columns to an existing edge.
        const size_t edge = size_t(
            std::clamp<qsizetype>(cell->startingColumn() + cell->columnSpan(), 1, qsizetype(edges.size()) - 1));
        row.append("\\cellx" + QByteArray::number(edges[edge]));
    }
    return row;
}

// Writes the table that the paragraph at first belongs to on the given level, 1 being the
// outermost, and returns the index at which the caller goes on. Tables inside its cells are
// written by calls to itself with the next level.
size_t Writer::writeTable(size_t first, int level)
{
    const std::shared_ptr<TextTable> table = m_paragraphs[first].cells[size_t(level - 1)]->table();
    using writerparagraphs::CellGroup;
    size_t tableEnd = first;
    const std::vector<CellGroup> cells = writerparagraphs::cellsOfTable(m_paragraphs, first, size_t(level), tableEnd);

    // Columns beyond a sane number share the last edge.
    constexpr qsizetype MaximumColumns = 1000;
    // Starts from the declared number and grows with each cell that reaches further: a cell in
    // column 3 with a span of 2 asks for 5 columns. The count stays between 1 and 1000, so the
    // division below has a divisor.
    qsizetype columns = std::clamp<qsizetype>(table->numberOfColumns(), 1, MaximumColumns);
    for (const CellGroup& cell : cells)
        columns
            = std::clamp<qsizetype>(cell.block->startingColumn() + cell.block->columnSpan(), columns, MaximumColumns);
    // Column edges: the text width shared out, or the width a single-column cell asks for.
    double textWidth = 8640;
    const QSizeF paper = m_documentAttributes.value(PaperSizeDocumentAttribute).toSizeF();
    if (paper.width() > 0) {
        // Counted in twips: paper of 612 points with margins of 72 on both sides gives 12240 -
        // 1440 - 1440 = 9360. A margin that is not set counts as 0. Less than 1440, one inch,
        // gives way to the default width.
        textWidth = paper.width() * 20 - twips(m_documentAttributes.value(LeftMarginDocumentAttribute).toDouble())
            - twips(m_documentAttributes.value(RightMarginDocumentAttribute).toDouble());
        if (textWidth < 1440)
            textWidth = 8640;
    }
    std::vector<int32_t> widths(size_t(columns), int32_t(std::lround(textWidth / double(columns))));
    for (const CellGroup& cell : cells) {
        const TextBlock::Measure width = cell.block->value(TextBlock::Dimension::Width);
        const qsizetype column = cell.block->startingColumn();
        // A cell over several columns does not say how wide one of them is, and a width that is
        // not absolute has no length yet, so both are passed over. When several cells give a width
        // for the same column, the last one counts.
        if (cell.block->columnSpan() == 1 && width.type == TextBlock::ValueType::Absolute && width.value > 0
            && column >= 0 && column < columns)
            widths[size_t(column)] = twips(width.value);
    }
    // Two columns of 4680 twips give the edges -108, 4572 and 9252. Widths are held between 1 and
    // a million, so the edges rise from column to column, and with at most 1000 columns they stay
    // well within 32 bits.
    std::vector<int32_t> edges {-108};
    for (const int32_t width : widths)
        edges.push_back(
            int32_t(std::min<int64_t>(int64_t(edges.back()) + std::clamp(width, 1, 1'000'000), 2'000'000'000)));

    // Cells of rows already written that span down into rows still to come; a cell leaves the list once
    // its rows are done, so that each row looks only at the cells that can reach it.
    std::vector<std::shared_ptr<TextTableBlock>> spanning;
    const QByteArray words = tableWords(*table);
    size_t cellIndex = 0;
    while (cellIndex < cells.size()) {
        // A row is a stretch of neighbouring cells with the same starting row, so the cells have
        // to come row by row.
        const qsizetype row = cells[cellIndex].block->startingRow();
        size_t rowEnd = cellIndex;
        while (rowEnd < cells.size() && cells[rowEnd].block->startingRow() == row)
            ++rowEnd;
        // The row's slots: its own cells and the cells of rows above that reach down into it.
        std::vector<std::pair<std::shared_ptr<TextTableBlock>, bool>> slots;
        for (size_t own = cellIndex; own < rowEnd; ++own)
            slots.push_back({cells[own].block, false});
        // A cell that starts in row 0 with a row span of 3 reaches the rows 1 and 2 and is dropped
        // at row 3, since 0 + 3 <= 3.
        std::erase_if(spanning, [row](const auto& above) { return above->startingRow() + above->rowSpan() <= row; });
        for (const auto& above : spanning) {
            if (above->startingRow() < row)
                slots.push_back({above, true});
        }
        const auto byColumn
            = [](const auto& a, const auto& b) { return a.first->startingColumn() < b.first->startingColumn(); };
        // The right edges in a row definition have to rise from left to right, so the slots go by
        // column. The stable sort keeps a row's own cell in front of a continued one that starts
        // in the same column.
        if (!std::is_sorted(slots.begin(), slots.end(), byColumn))
            std::stable_sort(slots.begin(), slots.end(), byColumn);
        const QByteArray definition = rowDefinition(slots, words, edges);
        // An outermost row has its definition in front of its cells. A nested row gives the same
        // definition after its cells, in \nesttableprops.
        if (level == 1) {
            m_out.append(definition);
            m_out.append('\n');
        }
        const char* cellWord = level == 1 ? "\\cell " : "\\nestcell ";
        for (const auto& entry : slots) {
            const std::shared_ptr<TextTableBlock>& slot = entry.first;
            if (entry.second) {
                // A continued cell has no text in this row but still needs its cell mark, as a row
                // must have one mark for each \cellx in its definition.
                m_out.append("\\pard\\intbl\\itap" + QByteArray::number(level) + cellWord + '\n');
                continue;
            }
            const auto group = std::find_if(cells.begin() + qsizetype(cellIndex), cells.begin() + qsizetype(rowEnd),
                [&](const CellGroup& cell) { return cell.block == slot; });
            size_t paragraph = group->first;
            while (paragraph < group->end) {
                // A paragraph with more cells than the level stands in a table inside this cell.
                // The call writes that whole table and returns the paragraph after it, which may
                // already lie beyond this cell.
                if (m_paragraphs[paragraph].cells.size() > size_t(level)) {
                    paragraph = writeTable(paragraph, level + 1);
                    if (paragraph >= group->end) {
                        // A cell that ends with a table still ends with a cell mark.
                        m_out.append("\\pard\\intbl\\itap" + QByteArray::number(level) + cellWord + '\n');
                    }
                    continue;
                }
                // Paragraphs in cells do not go through m_writtenStyle, which is for text outside
                // tables; the repeated definition comes cheaply from m_lastDefinition.
                writeParagraphDefinition(m_paragraphs[paragraph].style, level);
                // The cell mark takes the place of the last paragraph's break; the paragraphs
                // before it keep theirs.
                const bool last = paragraph + 1 == group->end;
                writeParagraphContent(paragraph, last ? cellWord : "\\\n");
                ++paragraph;
            }
            // Entered after the row's slots have been gathered, so that a cell does not show up as
            // a continuation in its own row.
            if (slot->rowSpan() > 1)
                spanning.push_back(slot);
        }
        if (level == 1) {
            m_out.append("\\row\n");
        } else {
            m_out.append("{\\*\\nesttableprops");
            m_out.append(definition);
            // The group with \nonesttables is for readers that do not know nested tables: they
            // skip the properties above and take a paragraph end here.
            m_out.append("\\nestrow}{\\nonesttables\\par}\n");
        }
        cellIndex = rowEnd;
    }
    // The last \pard carried \intbl. Forgetting the style makes the next paragraph outside write a
    // definition of its own, without which it would stay in the table.
    m_writtenStyle.reset();
    return tableEnd;
}

// Writes the list table and then the override table that points to it. One number serves as
// \listtemplateid, \listid and \ls, and it is the one kept in m_listNumbers, so a paragraph with
// \ls2 finds the second list.
void Writer::writeListTables(QByteArray& out)
{
    if (m_lists.empty())
        return;
    out.append("{\\*\\listtable");
    for (size_t list = 0; list < m_lists.size(); ++list) {
        const QByteArray id = QByteArray::number(qulonglong(list + 1));
        out.append("{\\list\\listtemplateid" + id);
        for (size_t level = 0; level < m_lists[list].size(); ++level) {
            const std::shared_ptr<TextList>& textList = m_lists[list][level];
            if (!textList)
                continue;
            const RtfListLevel rtf = rtfListLevel(*textList, int(level));
            out.append("{\\listlevel\\levelnfc" + QByteArray::number(rtf.numberFormat) + "\\levelnfcn"
                + QByteArray::number(rtf.numberFormat) + "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat"
                + QByteArray::number(textList->startingItemNumber()));
            if (textList->listOptions() & TextList::PrependEnclosingMarker)
                out.append("\\plmlevelprepend1");
            out.append("{\\leveltext " + rtf.levelText + "}{\\levelnumbers " + rtf.levelNumbers + "}");
            // The marker format is also kept word for word, beside the number codes of \leveltext.
            // The \* lets readers that do not know the group skip it.
            out.append("{\\*\\plmlevelmarker ");
            appendRtfEscapedText(out, textList->markerFormat());
            out.append("}}");
        }
        out.append("\\listid" + id + "}\n");
    }
    out.append("}\n{\\*\\listoverridetable");
    for (size_t list = 0; list < m_lists.size(); ++list) {
        const QByteArray id = QByteArray::number(qulonglong(list + 1));
        out.append("{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + "}");
    }
    out.append("}\n");
}

// Collects the entries in a buffer first, so that the \info group is left out when no attribute
// gives one.
void Writer::writeInfo(QByteArray& out)
{
    QByteArray info;
    const auto text = [&](const QString& key, const char* group) {
        const QVariant value = m_documentAttributes.value(key);
        // A list of strings, as for keywords, becomes a single text: "a" and "b" give "a, b".
        QString string = value.typeId() == QMetaType::QStringList ? value.toStringList().join(QStringLiteral(", "))
                                                                  : value.toString();
        if (string.isEmpty())
            return;
        info.append(group);
        appendRtfEscapedText(info, string);
        info.append('}');
    };
    const auto time = [&](const QString& key, const char* group) {
        // The words for a time have no place for a time zone, so the local time is written. A
        // missing or unreadable value is invalid and leaves the group out.
        const QDateTime value = m_documentAttributes.value(key).toDateTime().toLocalTime();
        if (!value.isValid())
            return;
        info.append(group);
        info.append("\\yr" + QByteArray::number(value.date().year()) + "\\mo" + QByteArray::number(value.date().month())
            + "\\dy" + QByteArray::number(value.date().day()) + "\\hr" + QByteArray::number(value.time().hour())
            + "\\min" + QByteArray::number(value.time().minute()) + "\\sec" + QByteArray::number(value.time().second())
            + "}");
    };
    // The space at the end of these group starts ends the control word and is no part of the text.
    // The time groups need none, as \yr follows directly.
    text(TitleDocumentAttribute, "{\\title ");
    text(SubjectDocumentAttribute, "{\\subject ");
    text(AuthorDocumentAttribute, "{\\author ");
    text(KeywordsDocumentAttribute, "{\\keywords ");
    text(CommentDocumentAttribute, "{\\doccomm ");
    text(CompanyDocumentAttribute, "{\\*\\company ");
    text(CopyrightDocumentAttribute, "{\\*\\plmcopyright ");
    time(CreationTimeDocumentAttribute, "{\\creatim");
    time(ModificationTimeDocumentAttribute, "{\\revtim");
    if (!info.isEmpty())
        out.append("{\\info" + info + "}\n");
}

// Writes the page and view settings. write() keeps the result in a buffer of its own, because it
// is needed a second time when the header has to be written again.
void Writer::writeDocumentWords(QByteArray& out)
{
    const auto points = [&](const QString& key, const char* word) {
        // An attribute that is not set writes no word, which leaves the choice to the reader; a
        // value of 0 is a setting and is written.
        const QVariant value = m_documentAttributes.value(key);
        if (value.isValid())
            out.append(word + QByteArray::number(twips(value.toDouble())));
    };
    const QVariant paper = m_documentAttributes.value(PaperSizeDocumentAttribute);
    if (paper.isValid()) {
        out.append("\\paperw" + QByteArray::number(twips(paper.toSizeF().width())));
        out.append("\\paperh" + QByteArray::number(twips(paper.toSizeF().height())));
    }
    points(LeftMarginDocumentAttribute, "\\margl");
    points(RightMarginDocumentAttribute, "\\margr");
    points(TopMarginDocumentAttribute, "\\margt");
    points(BottomMarginDocumentAttribute, "\\margb");
    // \viewkind is written in any case: 1 for the view mode 1, and 0 for any other or none.
    out.append(
        "\\viewkind" + QByteArray::number(m_documentAttributes.value(ViewModeDocumentAttribute).toInt() == 1 ? 1 : 0));
    const QVariant zoom = m_documentAttributes.value(ViewZoomDocumentAttribute);
    if (zoom.isValid())
        out.append("\\viewscale" + QByteArray::number(int(std::lround(zoom.toDouble()))));
    const QVariant view = m_documentAttributes.value(ViewSizeDocumentAttribute);
    if (view.isValid()) {
        out.append("\\plmvieww" + QByteArray::number(twips(view.toSizeF().width())));
        out.append("\\plmviewh" + QByteArray::number(twips(view.toSizeF().height())));
    }
    points(DefaultTabIntervalDocumentAttribute, "\\deftab");
    const QVariant hyphenation = m_documentAttributes.value(HyphenationFactorDocumentAttribute);
    // \hyphauto1 switches hyphenation on, and the factor follows in hundredths: 0.9 gives 90. A
    // factor of 0 or less writes neither word.
    if (hyphenation.isValid() && hyphenation.toDouble() > 0)
        out.append("\\hyphauto1\\plmhyphfactor" + QByteArray::number(int(std::lround(hyphenation.toDouble() * 100))));
    if (m_documentAttributes.value(ReadOnlyDocumentAttribute).toInt() > 0)
        out.append("\\plmreadonly1");
    const QVariant background = m_documentAttributes.value(BackgroundColorDocumentAttribute);
    if (background.metaType() == QMetaType::fromType<QColor>() && background.value<QColor>().isValid())
        out.append("\\plmbackground" + QByteArray::number(colorIndex(background.value<QColor>())));
    out.append('\n');
}

// Takes its target as a parameter because write() may need the header twice. The order of the
// entries must be that of m_fonts and m_colors, since the body refers to both by position.
void Writer::writeHeader(QByteArray& out)
{
    out.append("{\\rtf1\\ansi\\ansicpg1252\\deff0");
    out.append("{\\fonttbl");
    for (qsizetype font = 0; font < m_fonts.size(); ++font) {
        out.append("\\f" + QByteArray::number(font) + '\\' + rtfFontFamilyClass(m_fonts.at(font)) + "\\fcharset0 ");
        appendRtfEscapedText(out, m_fonts.at(font));
        out.append(';');
    }
    // The semicolon right after \colortbl is the empty entry 0, the automatic colour. It puts
    // m_colors[0] at index 1, which is how colorIndex() counts.
    out.append("}\n{\\colortbl;");
    for (const QRgb color : m_colors) {
        out.append("\\red" + QByteArray::number(qRed(color)) + "\\green" + QByteArray::number(qGreen(color)) + "\\blue"
            + QByteArray::number(qBlue(color)) + ';');
    }
    out.append("}\n");
    writeListTables(out);
    writeInfo(out);
}

// The order of the steps is fixed: paragraphs give the styles, runs and styles give fonts, colours
// and lists, and then the header can be written, followed by the body that refers to its numbers.
QByteArray Writer::write()
{
    collectParagraphs();
    // Fonts, colours and lists go into the header, so they are gathered first.
    collectRunFormats();
    // The header names font 0 as the default with \deff0, so the font table needs an entry even
    // when the range has no runs.
    if (m_fonts.isEmpty())
        fontIndex(RtfDefaultFontFamily);
    for (const ParagraphInfo& paragraph : m_paragraphs) {
        registerListChain(paragraph.style.textLists());
        for (const auto& cell : paragraph.cells) {
            // The boxes are not used here; the calls are made for their colours, which the
            // callback registers in the colour table.
            RtfBox::fromBlock(*cell, [this](const QColor& color) { return colorIndex(color); });
            RtfBox::fromBlock(*cell->table(), [this](const QColor& color) { return colorIndex(color); });
        }
    }
    const QVariant background = m_documentAttributes.value(BackgroundColorDocumentAttribute);
    if (background.metaType() == QMetaType::fromType<QColor>())
        colorIndex(background.value<QColor>());
    QByteArray documentWords;
    writeDocumentWords(documentWords);

    // Every font and colour is known now, so the header goes first and the body follows it in the same
    // buffer, with room for the text and what goes around it (a table cell's paragraph takes its row
    // definition and paragraph settings along): a long text is neither copied as it grows nor at the end.
    m_hasLastFormat = false;
    // Just an estimate for the reservation: the characters and a quarter more, a fixed part for
    // the header, and an amount per paragraph that is larger in tables. A wrong guess costs memory
    // or a reallocation, not a byte of the result.
    qsizetype expected = m_range.length + m_range.length / 4 + 4096;
    for (const ParagraphInfo& paragraph : m_paragraphs)
        expected += paragraph.cells.empty() ? 16 : 160;
    m_out.reserve(expected);
    writeHeader(m_out);
    m_out.append(documentWords);
    // The body begins here. What stands before it, the header and the document words, can be cut
    // off and replaced.
    const qsizetype headerLength = m_out.size();
    const qsizetype fontsInHeader = m_fonts.size();
    const size_t coloursInHeader = m_colors.size();
    size_t index = 0;
    while (index < m_paragraphs.size()) {
        const ParagraphInfo& paragraph = m_paragraphs[index];
        if (!paragraph.cells.empty()) {
            // A table takes its paragraphs in one go, so the index jumps to where the table ends.
            index = writeTable(index, 1);
            continue;
        }
        // Neighbouring paragraphs of equal style share one definition, as its settings stay in
        // force until the next \pard.
        if (!m_writtenStyle || !(*m_writtenStyle == paragraph.style)) {
            writeParagraphDefinition(paragraph.style, 0);
            m_writtenStyle = paragraph.style;
        }
        writeParagraphContent(index, "\\\n");
        ++index;
    }
    // Closes the group that writeHeader() opened with \rtf1.
    m_out.append('}');
    // Fonts and colours are added but never taken away, so equal counts mean that the header
    // already lists each one the body uses.
    if (m_fonts.size() == fontsInHeader && m_colors.size() == coloursInHeader)
        return std::move(m_out);
    // A font or colour met only in the body: the header is written again.
    QByteArray result;
    result.reserve(m_out.size() + 1024);
    // The numbers in the body stay right, because new entries stand behind the old ones in both
    // tables. The old header and document words are left out, and the body is taken over
    // unchanged.
    writeHeader(result);
    result.append(documentWords);
    result.append(QByteArrayView(m_out).sliced(headerLength));
    return result;
}

} // namespace rtfwriter

// Plain RTF has no place for files, so the writer gets no namer and attachments are left out. A
// range that reaches outside the text throws; an empty one inside it gives a document without
// text.
QByteArray RtfWriter::write(const AttributedString& text, Range range, const QVariantMap& documentAttributes)
{
    if (range.location < 0 || range.length < 0 || range.max() > text.length()) {
        throw Exception(QStringLiteral("NSRangeException"),
            QStringLiteral("Range %1 out of bounds; length %2").arg(range.toString()).arg(text.length()));
    }
    rtfwriter::Writer writer(text, range, documentAttributes, nullptr);
    return writer.write();
}

// Writes the text as write() does, but with the attachments as files beside it. A range outside
// the text gives null here and no exception.
std::shared_ptr<FileWrapper> RtfWriter::writeRTFD(
    const AttributedString& text, Range range, const QVariantMap& documentAttributes)
{
    if (range.location < 0 || range.length < 0 || range.max() > text.length())
        return nullptr;
    auto package = FileWrapper::directory();
    // "TXT.rtf" first, so that no attachment can take its name.
    auto rtf = FileWrapper::regularFile(QByteArray(), QStringLiteral("TXT.rtf"));
    package->addFileWrapper(rtf);
    // An attachment object that stands in several places is stored once, and each place names the
    // same file.
    std::unordered_map<const TextAttachment*, QString> names;
    rtfwriter::Writer writer(text, range, documentAttributes, [&](const std::shared_ptr<TextAttachment>& attachment) {
        const auto known = names.find(attachment.get());
        if (known != names.end())
            return known->second;
        // Without a file there is nothing to store; the empty name makes writePiece() leave the
        // character out.
        const std::shared_ptr<FileWrapper>& file = attachment->fileWrapper();
        if (!file)
            return QString();
        // A copy: the caller's wrapper keeps its names.
        QString name = file->preferredFilename().isEmpty() ? file->filename() : file->preferredFilename();
        // Keeps the last part of a path and drops leading dots, so the entry lies directly in the
        // package folder: "a/b.png" gives "b.png", while ".." leaves nothing and becomes
        // "Attachment".
        name = name.section(u'/', -1).section(u'\\', -1);
        while (name.startsWith(u'.'))
            name.remove(0, 1);
        if (name.isEmpty())
            name = QStringLiteral("Attachment");
        std::shared_ptr<FileWrapper> copy;
        switch (file->kind()) {
        case FileWrapper::Kind::RegularFile:
            copy = FileWrapper::regularFile(file->regularFileContents(), name);
            break;
        case FileWrapper::Kind::SymbolicLink:
            copy = FileWrapper::symbolicLink(file->symbolicLinkDestinationURL(), name);
            break;
        case FileWrapper::Kind::Directory:
            copy = FileWrapper::directory(file->fileWrappers());
            copy->setPreferredFilename(name);
            break;
        }
        // The package decides on the name in the end, so the one it returns goes into the text and
        // into the map; the name asked for might not match the file.
        const QString used = package->addFileWrapper(copy);
        names.emplace(attachment.get(), used);
        return used;
    });
    // The namer runs during this call and adds the attachments' files to the package, so the
    // package is complete only afterwards.
    const QByteArray data = writer.write();
    package->removeFileWrapper(rtf);
    // The empty file that held the name during the writing has just been taken out, which leaves
    // "TXT.rtf" free for the real text.
    auto written = FileWrapper::regularFile(data, QStringLiteral("TXT.rtf"));
    package->addFileWrapper(written);
    return package;
}

} // namespace platform
