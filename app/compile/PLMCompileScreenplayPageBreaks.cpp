/*
 * Goes through the laid-out pages of a printed script and repairs speeches and other paragraphs
 * that a page boundary cuts, by putting MORE lines, repeated character cues and page breaks into
 * the text storage. The draft helper's method gathers the options and runs one pass; the pass
 * looks at the head and then the foot of each page, front to back. A cut speech goes to one of two
 * strategies, with or without a MORE line, and anything else to the general widow handling. All of
 * them share the view's storage and layout, so each edit lays the following text out anew, and
 * ranges taken before it no longer hold.
 */
#include "app/compile/PLMCompileScreenplayPageBreaks.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/script/JXScriptElementKeys.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/pagelayout/JXParagraphFittingCalculator.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBoundaries.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include <QRegularExpression>

using platform::AttributedString;
using platform::Attributes;
using platform::ParagraphStyle;
using platform::Range;

namespace screenplaypagebreaks {

constexpr QChar PageBreak = QChar(0x000C);

bool isWhite(QChar c)
{
    return c.isSpace() || c == PageBreak;
}

} // namespace screenplaypagebreaks
using namespace screenplaypagebreaks;

void PLMCompileDraftHelper::insertMoresAndContdsIfNecessaryForScriptElementsInPrintView(JXPageLayoutView& view)
{
    // An option that is not set reads as false, so the pass runs only for formats that ask for it.
    if (view.containsProcessedFootnotes()
        || !m_formatCompileOptions.value(PLMCompileFormatScreenplayFixScriptElementsAcrossPages).toBool())
        return;
    // The pass dereferences the storage and the layout manager in its constructor, and the script
    // settings come from the document, so all three must be there.
    if (!view.textStorage() || !view.layoutManager() || !m_mainDocument)
        return;
    const auto option = [&](const QString& key) { return m_formatCompileOptions.value(key); };
    PLMCompileScreenplayPageBreaks::Options options;
    options.characterElementName = screenplayCharacterElementName();
    options.dialogueElementName = option(PLMCompileFormatScreenplayDialogueElementName).toString();
    // Only the dialogue name gets a default here. An empty parenthetical name stays empty and
    // means that no paragraph counts as a parenthetical.
    if (options.dialogueElementName.isEmpty())
        options.dialogueElementName = platform::localized("Dialogue");
    options.parentheticalElementName = option(PLMCompileFormatScreenplayParentheticalElementName).toString();
    // An empty MORE text is kept empty on purpose of the choice made later: it selects the
    // strategy that only repeats the cue on the next page.
    options.moreText = option(PLMCompileFormatScreenplayMoreText).toString();
    options.contdText = option(PLMCompileFormatScreenplayContdText).toString();
    options.characterAndDialogueOnSameLine = option(PLMCompileFormatScreenplayCharacterAndDialogueOnSameLine).toBool();
    options.avoidWidowsAndOrphans = option(PLMCompileFormatAvoidWidowsAndOrphans).toBool();
    options.avoidSplittingSentences = option(PLMCompileFormatScreenplayAvoidSplittingSentencesAcrossPages).toBool();
    const PLMScriptSettings settings = PLMProjectFormatsPort::of(m_mainDocument)->currentScriptSettings();
    PLMCompileScreenplayPageBreaks pass(view, settings.elements, quint64(settings.paragraphStyleUnits), options);
    pass.insertMoresAndContdsIfNecessaryForScriptElementsInPrintView();
}

// The view must have a text storage and a layout manager. The helper gets the same element list as
// the pass, because the tags it answers are used as indexes into that list.
PLMCompileScreenplayPageBreaks::PLMCompileScreenplayPageBreaks(
    JXPageLayoutView& view, const QList<QVariantMap>& elements, quint64 units, const Options& options)
    : m_view(view)
    , m_storage(*view.textStorage())
    , m_layout(*view.layoutManager())
    , m_elements(elements)
    , m_options(options)
{
    m_helper.setScriptElements(elements);
    m_helper.setParagraphStyleUnits(units);
}

const QString& PLMCompileScreenplayPageBreaks::string() const
{
    return m_storage.string();
}

platform::ParagraphBounds PLMCompileScreenplayPageBreaks::paragraphAt(qsizetype index) const
{
    // The index is clamped, so -1 answers the first paragraph and not an empty one. Callers that
    // look at the paragraph before a position must test for position 0 themselves.
    return platform::paragraphBounds(string(), Range(std::clamp<qsizetype>(index, 0, m_storage.length()), 0));
}

int PLMCompileScreenplayPageBreaks::elementIndexForTitle(const QString& title) const
{
    // The first element with the title wins when several share it; -1 when none has it.
    for (int i = 0; i < m_elements.size(); ++i)
        if (m_elements.at(i).value(JXScriptElementTitleKey).toString() == title)
            return i;
    return -1;
}

// Tells the part a paragraph plays from the attributes of its first character, so the index must
// be a paragraph start. Text inserted at a paragraph start therefore decides the role of the whole
// paragraph from then on.
PLMCompileScreenplayPageBreaks::Role PLMCompileScreenplayPageBreaks::roleOfParagraphAt(qsizetype start) const
{
    if (start < 0 || start >= m_storage.length())
        return Role::Other;
    // The tag is a position in the element list; one outside it belongs to no known element.
    const qint64 tag = m_helper.elementTagForAttributes(m_storage.attributesAtIndex(start));
    if (tag < 0 || tag >= m_elements.size())
        return Role::Other;
    const QString title = m_elements.at(tag).value(JXScriptElementTitleKey).toString();
    if (title == m_options.characterElementName)
        return Role::Cue;
    if (title == m_options.dialogueElementName)
        return Role::Dialogue;
    // The test for an empty name keeps an element without a title from passing as a parenthetical
    // when the format names none.
    if (!m_options.parentheticalElementName.isEmpty() && title == m_options.parentheticalElementName)
        return Role::Parenthetical;
    return Role::Other;
}

// List and table paragraphs are told by their paragraph style. The pass does not cut or move them
// at the foot of a page.
bool PLMCompileScreenplayPageBreaks::isListOrTableParagraphAt(qsizetype start) const
{
    if (start < 0 || start >= m_storage.length())
        return false;
    const QVariant value = m_storage.attribute(platform::ParagraphStyleAttributeName, start);
    if (!value.canConvert<ParagraphStyle>())
        return false;
    const ParagraphStyle style = value.value<ParagraphStyle>();
    return !style.textLists().isEmpty() || !style.textBlocks().isEmpty();
}

// Pages count from 1. The answer describes the layout at the time of the call, so it must be asked
// again after every edit.
Range PLMCompileScreenplayPageBreaks::pageRange(qint64 page) const
{
    return m_view.characterRangeForPage(page);
}

qint64 PLMCompileScreenplayPageBreaks::pageOfCharacter(qsizetype index) const
{
    return m_view.realPageNumberForCharacterAtIndex(index);
}

qsizetype PLMCompileScreenplayPageBreaks::linesInRange(Range range) const
{
    // An empty range counts as no lines, without asking the layout.
    return range.length > 0 ? m_layout.lineCountForCharacterRange(range) : 0;
}

qsizetype PLMCompileScreenplayPageBreaks::lineStartForCharacter(qsizetype index) const
{
    Range line;
    // Goes from character to glyph, to the glyphs of its line, and back to characters, since the
    // layout knows lines by glyph only.
    m_layout.lineFragmentRectForGlyphAtIndex(m_layout.glyphIndexForCharacterAtIndex(index), &line);
    return m_layout.characterRangeForGlyphRange(line).location;
}

void PLMCompileScreenplayPageBreaks::insertPageBreakAtIndex(qsizetype index)
{
    // The break takes the attributes of the character it goes in front of, or of the last one at
    // the end of the text. A form feed does not end a paragraph, so at a paragraph start it
    // becomes the first character, and the role is read from there.
    Attributes attributes = index < m_storage.length() ? m_storage.attributesAtIndex(index)
        : m_storage.isEmpty()                          ? Attributes()
                                                       : m_storage.attributesAtIndex(index - 1);
    // Page breaks of printed text take no room of their own (as the print preparation makes them).
    const QVariant fontValue = attributes.value(platform::FontAttributeName);
    QFont font = fontValue.canConvert<QFont>() ? fontValue.value<QFont>() : QFont();
    font.setPointSizeF(1);
    attributes.insert(platform::FontAttributeName, font);
    m_storage.beginEditing();
    m_storage.replaceCharacters(Range(index, 0), AttributedString(QString(PageBreak), attributes));
    // The paragraph that goes down no longer asks to stay with the one before the break.
    const platform::ParagraphBounds moved = paragraphAt(index);
    // The range starts at the break itself and runs to the end of the paragraph behind it,
    // measured after the insertion.
    removeKeepWithNext(Range(index, moved.end - index));
    m_storage.endEditing();
}

void PLMCompileScreenplayPageBreaks::removeKeepWithNext(Range range)
{
    // Clamped because callers add one to the length for the break they have just inserted, and may
    // reach past the end of the text.
    const qsizetype start = std::clamp<qsizetype>(range.location, 0, m_storage.length());
    const qsizetype end = std::clamp<qsizetype>(range.location + range.length, start, m_storage.length());
    if (end > start)
        m_storage.removeAttribute(JXKeepWithNextAttributeName, Range(start, end - start));
}

// Finds the cue that a speech belongs to and takes it apart into name, extension in brackets and
// suffix, each with its attributes. The name is empty when no cue comes before, and callers take
// that as a sign that the paragraph is no speech to continue.
PLMCompileScreenplayPageBreaks::Cue PLMCompileScreenplayPageBreaks::previousAttributedCharacterNameFromRange(
    Range range) const
{
    Cue cue;
    const QString& text = string();
    const bool sameLine = m_options.characterAndDialogueOnSameLine;
    qsizetype from = sameLine ? std::min<qsizetype>(range.location + range.length, text.size()) : range.location;
    platform::ParagraphBounds found;
    bool haveCue = false;
    // Backwards, paragraph by paragraph (in same-line mode the range's own paragraph first).
    qsizetype at = from - 1;
    // Paragraphs of other roles are passed over until a cue with some text turns up. The step to
    // the character before the paragraph start gives -1 at the first paragraph and ends the loop.
    while (at >= 0) {
        const platform::ParagraphBounds paragraph = paragraphAt(at);
        if (paragraph.contentsEnd > paragraph.start && roleOfParagraphAt(paragraph.start) == Role::Cue) {
            found = paragraph;
            haveCue = true;
            break;
        }
        at = paragraph.start - 1;
    }
    if (!haveCue)
        return cue;

    const qint64 tag = m_helper.elementTagForAttributes(m_storage.attributesAtIndex(found.start));
    const QVariantMap element = tag >= 0 && tag < m_elements.size() ? m_elements.at(tag) : QVariantMap();
    const qsizetype start = found.start;
    const qsizetype length = found.contentsEnd - found.start;
    qsizetype nameEnd = found.contentsEnd;
    Range suffix = Range::notFound();
    if (sameLine) {
        QString separator = element.value(JXScriptElementStringToInsertOnTabAfterTypingKey).toString();
        if (separator.isEmpty())
            separator = QStringLiteral("\t");
        // The search starts one character in, so that the name keeps at least one character, and a
        // hit counts only when the whole separator lies in this paragraph.
        const qsizetype hit = text.indexOf(separator, start + 1);
        if (hit >= 0 && hit + separator.size() <= found.contentsEnd)
            nameEnd = hit;
        // Only the visible part of the separator is repeated with the cue. For "ANNA:" followed by
        // a tab and a separator of colon and tab, the name ends at 4 and the suffix is the colon
        // at 4; a plain tab trims to nothing and leaves no suffix.
        QString trimmedSeparator = separator;
        while (!trimmedSeparator.isEmpty() && trimmedSeparator.back().isSpace())
            trimmedSeparator.chop(1);
        if (!trimmedSeparator.isEmpty() && nameEnd + trimmedSeparator.size() <= found.contentsEnd
            && QStringView(text).mid(nameEnd, trimmedSeparator.size()) == trimmedSeparator)
            suffix = Range(nameEnd, trimmedSeparator.size());
    } else if (element.value(JXScriptElementAddColonBeforeReturnKey).toBool() && length > 0
        && text.at(found.contentsEnd - 1) == u':') {
        // The colon the element adds is set aside, so that the extension and the continued mark
        // can go in front of it.
        suffix = Range(found.contentsEnd - 1, 1);
        nameEnd = found.contentsEnd - 1;
    }
    // In "ANNA (V.O.)" the bracket opens at 5 and closes at 10: the extension is "(V.O.)", and the
    // name is cut back over the space to 4. A bracket after the name's end, as in the speech on
    // the same line, is not looked at.
    const qsizetype open = text.indexOf(u'(', start);
    if (open >= 0 && open < nameEnd) {
        const qsizetype close = text.indexOf(u')', open);
        if (close >= 0 && close < nameEnd)
            cue.extension = m_storage.attributedSubstring(Range(open, close - open + 1));
        qsizetype end = open;
        while (end > start && text.at(end - 1).isSpace())
            --end;
        // A cue that begins with the bracket keeps it as its name, which would be empty otherwise.
        if (end > start)
            nameEnd = end;
    }
    // A break inserted before a cue has become part of its paragraph. Copied along with the name,
    // it would force another page break wherever the cue is repeated.
    qsizetype nameStart = start;
    while (nameStart < nameEnd && text.at(nameStart) == PageBreak)
        ++nameStart;
    while (nameEnd > nameStart && text.at(nameEnd - 1) == PageBreak)
        --nameEnd;
    cue.name = m_storage.attributedSubstring(Range(nameStart, nameEnd - nameStart));
    if (suffix.location != Range::NotFound)
        cue.suffix = m_storage.attributedSubstring(suffix);
    // This lies behind any leading page break, so it can differ from the start of the cue's
    // paragraph.
    cue.location = nameStart;
    return cue;
}

// Builds the repeated cue in the order name, extension, continued mark, suffix, as in "ANNA (V.O.)
// (CONT'D):", and inserts it before the index. Each added piece of plain text takes the attributes
// of the character before it, which is why an empty name must return first.
void PLMCompileScreenplayPageBreaks::insertCharacterNameAndContdAtIndex(qsizetype index, const Cue& cue)
{
    if (cue.name.isEmpty())
        return;
    const bool sameLine = m_options.characterAndDialogueOnSameLine;
    platform::MutableAttributedString line(cue.name);
    const QString extension = cue.extension.string();
    // A name that is itself the bracketed text already contains the extension, which must not
    // follow twice.
    if (!extension.isEmpty() && !cue.name.string().contains(extension)) {
        line.append(AttributedString(QStringLiteral(" "), line.attributesAtIndex(line.length() - 1)));
        line.append(cue.extension);
    }
    const QString& contd = m_options.contdText;
    if (!contd.isEmpty()) {
        // The cue found may be one repeated on an earlier page, so the mark can be there already.
        // Without this test a speech over three pages would gather a second mark.
        const bool already = sameLine ? cue.name.string().endsWith(contd) : line.string().endsWith(contd);
        if (!already && extension != contd)
            line.append(AttributedString(QStringLiteral(" ") + contd, line.attributesAtIndex(line.length() - 1)));
    }
    if (!cue.suffix.isEmpty())
        line.append(cue.suffix);
    // The tab lets the speech go on in the same line; the newline makes the cue a paragraph of its
    // own.
    line.append(AttributedString(
        sameLine ? QStringLiteral("\t") : QStringLiteral("\n"), line.attributesAtIndex(line.length() - 1)));
    m_storage.beginEditing();
    m_storage.replaceCharacters(Range(index, 0), line);
    if (sameLine) {
        // The tab has joined the cue and the speech into one paragraph, so the cue's paragraph
        // style is laid over all of it.
        const QVariant style = cue.name.attribute(platform::ParagraphStyleAttributeName, 0);
        const platform::ParagraphBounds paragraph = paragraphAt(index);
        if (style.isValid() && paragraph.end > paragraph.start)
            m_storage.addAttribute(
                platform::ParagraphStyleAttributeName, style, Range(paragraph.start, paragraph.end - paragraph.start));
    }
    m_storage.endEditing();
}

// Puts the MORE line in at the index, then the repeated cue for the next page, and a page break
// between them where the layout does not part them. A leading newline is asked for when the index
// lies inside a paragraph, which must end before the MORE line can start.
void PLMCompileScreenplayPageBreaks::insertMoreAtIndex(qsizetype index, bool leadingNewline, const Cue& cue)
{
    // The default can still be needed with no MORE text set, since the pass comes here for
    // speeches that part between two paragraphs whatever the text is.
    QString more = m_options.moreText.isEmpty() ? platform::localized("(MORE)") : m_options.moreText;
    more.replace(QRegularExpression(QStringLiteral("<\\$char_name>"), QRegularExpression::CaseInsensitiveOption),
        cue.name.string());
    const Attributes here = index < m_storage.length() ? m_storage.attributesAtIndex(index)
        : m_storage.isEmpty()                          ? Attributes()
                                                       : m_storage.attributesAtIndex(index - 1);
    Attributes attributes = here;
    const QVariant hereStyle = here.value(platform::ParagraphStyleAttributeName);
    ParagraphStyle style
        = hereStyle.canConvert<ParagraphStyle>() ? hereStyle.value<ParagraphStyle>() : ParagraphStyle();
    const bool sameLine = m_options.characterAndDialogueOnSameLine;
    // The line stands where the cue stands, or, when cue and speech share a line, at the right
    // edge of the dialogue's column.
    const int element = elementIndexForTitle(sameLine ? m_options.dialogueElementName : m_options.characterElementName);
    const QVariant elementStyle = element >= 0
        ? m_helper.scriptElementAttributes().value(element).value(platform::ParagraphStyleAttributeName)
        : QVariant();
    // Only indents and alignment come from the element. If it has no paragraph style, the indents
    // of the surrounding text remain.
    if (elementStyle.canConvert<ParagraphStyle>()) {
        const ParagraphStyle source = elementStyle.value<ParagraphStyle>();
        style.setFirstLineHeadIndent(source.firstLineHeadIndent());
        style.setHeadIndent(source.headIndent());
        style.setTailIndent(source.tailIndent());
        style.setAlignment(sameLine ? platform::TextAlignment::Right : source.alignment());
    } else if (sameLine) {
        style.setAlignment(platform::TextAlignment::Right);
    }
    // Spacing would make the MORE line taller than the text line whose room it takes.
    style.setParagraphSpacingBefore(0);
    style.setParagraphSpacing(0);
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    const QVariant fontValue = attributes.value(platform::FontAttributeName);
    if (fontValue.canConvert<QFont>()) {
        QFont font = fontValue.value<QFont>();
        font.setBold(false);
        font.setItalic(false);
        attributes.insert(platform::FontAttributeName, font);
    }
    // These belong to the neighbouring words. Left in, the MORE line would be underlined, link
    // somewhere or carry a second copy of a comment or footnote.
    for (const QString& name : {platform::UnderlineStyleAttributeName, platform::StrikethroughStyleAttributeName,
             platform::ForegroundColorAttributeName, platform::BackgroundColorAttributeName,
             platform::SuperscriptAttributeName, platform::LinkAttributeName, JXCommentAttributeName,
             JXAnnotationAttributeName, JXFootnoteAttributeName, JXKeepWithNextAttributeName})
        attributes.remove(name);

    platform::MutableAttributedString inserted;
    // A line separator before the break point ends that line already: the newline takes its place.
    if (leadingNewline && index > 0 && string().at(index - 1) == QChar(QChar::LineSeparator)) {
        m_storage.beginEditing();
        // The index steps back with the deletion: with the separator at 19 and the index at 20,
        // the character at 19 goes and the insertion is made at 19.
        m_storage.deleteCharacters(Range(--index, 1));
        m_storage.endEditing();
    }
    // This newline ends the paragraph being cut, so it keeps that paragraph's attributes and not
    // those of the MORE line.
    if (leadingNewline)
        inserted.append(AttributedString(QStringLiteral("\n"), here));
    inserted.append(AttributedString(more + QStringLiteral("\n"), attributes));
    m_storage.beginEditing();
    m_storage.replaceCharacters(Range(index, 0), inserted);
    m_storage.endEditing();

    qsizetype after = index + inserted.length();
    // Asked after the MORE line is in and before the cue is: if the text behind still fits on the
    // page, it will not go over by itself and needs a break.
    const bool sharesPage = after < m_storage.length() && pageOfCharacter(after) == pageOfCharacter(index);
    // Cue and break go in at the same index, cue first, so the break ends up in front of the cue.
    // The other way round the cue would stay at the foot of the old page.
    insertCharacterNameAndContdAtIndex(after, cue);
    if (sharesPage)
        insertPageBreakAtIndex(after);
}

void PLMCompileScreenplayPageBreaks::insertContdAtIndex(qsizetype index, const Cue& cue)
{
    // The continuation becomes a paragraph of its own (unless it starts one already), with the repeated cue
    // above it on the next page.
    qsizetype after = index;
    if (index > 0 && string().at(index - 1) == QChar(QChar::LineSeparator)) {
        m_storage.beginEditing();
        // One character replaces one, so the index still marks the start of the continuation.
        m_storage.replaceCharacters(Range(index - 1, 1), QStringLiteral("\n"));
        m_storage.endEditing();
    } else if (index > 0 && paragraphAt(index).start != index) {
        const Attributes here = m_storage.attributesAtIndex(index - 1);
        m_storage.beginEditing();
        m_storage.replaceCharacters(Range(index, 0), AttributedString(QStringLiteral("\n"), here));
        m_storage.endEditing();
        ++after;
    }
    // Compares with the last character that stays behind. When the continuation is on that
    // character's page, the break below is what sends it over.
    const bool sharesPage
        = after < m_storage.length() && pageOfCharacter(after) == pageOfCharacter(std::max<qsizetype>(0, index - 1));
    insertCharacterNameAndContdAtIndex(after, cue);
    if (sharesPage)
        insertPageBreakAtIndex(after);
}

// Runs the pass over the whole text and answers whether it inserted anything. Later pages are laid
// out anew by each insertion, so they are looked at only once the pages before them are settled.
bool PLMCompileScreenplayPageBreaks::insertMoresAndContdsIfNecessaryForScriptElementsInPrintView()
{
    if (m_storage.isEmpty())
        return false;
    bool changed = false;
    // A table at the very end would swallow the last page's changes: a paragraph after it for the pass.
    bool paddedTable = false;
    const QVariant lastStyle
        = m_storage.attribute(platform::ParagraphStyleAttributeName, paragraphAt(m_storage.length() - 1).start);
    if (lastStyle.canConvert<ParagraphStyle>() && !lastStyle.value<ParagraphStyle>().textBlocks().isEmpty()) {
        m_storage.beginEditing();
        m_storage.replaceCharacters(Range(m_storage.length(), 0), QStringLiteral("\n "));
        m_storage.endEditing();
        paddedTable = true;
    }
    const bool sameLine = m_options.characterAndDialogueOnSameLine;
    // The number of containers is read again on each turn, because inserted lines can add pages.
    for (qint64 page = 1; page <= qint64(m_layout.textContainers().size()); ++page) {
        Range U = pageRange(page);
        if (U.location == Range::NotFound || U.length <= 0)
            continue;
        // The head of the page: it matters only when the page begins exactly with a paragraph of a
        // speech. A cue inserted while the page before was handled makes the page begin with a
        // cue, so it is not repeated here.
        if (page > 1) {
            const platform::ParagraphBounds P = paragraphAt(U.location);
            const Role role = roleOfParagraphAt(P.start);
            if (P.end > P.start && P.start == U.location
                && (role == Role::Dialogue || (role == Role::Parenthetical && !sameLine))) {
                const platform::ParagraphBounds Q = paragraphAt(U.location - 1);
                // The speech has already begun on the page before, so its cue is repeated above
                // the part that goes on here.
                if (roleOfParagraphAt(Q.start) != Role::Cue || sameLine) {
                    const Cue cue = previousAttributedCharacterNameFromRange(Range(P.start, P.end - P.start));
                    if (!cue.name.isEmpty()) {
                        insertCharacterNameAndContdAtIndex(U.location, cue);
                        changed = true;
                        U = pageRange(page);
                        if (U.location == Range::NotFound || U.length <= 0)
                            continue;
                    }
                } else if (!m_storage.attribute(JXKeepWithNextAttributeName, Q.start).toBool()) {
                    // The paragraph before is the cue itself, left alone at the foot of the last
                    // page. The break in front of it brings it over to its speech.
                    insertPageBreakAtIndex(Q.start);
                    changed = true;
                    U = pageRange(page);
                    if (U.location == Range::NotFound || U.length <= 0)
                        continue;
                }
            }
        }
        // The last page has no foot to repair, as nothing follows it.
        const qsizetype pageEnd = U.location + U.length;
        if (pageEnd >= m_storage.length() || page >= qint64(m_layout.textContainers().size()))
            break;
        const platform::ParagraphBounds L = paragraphAt(pageEnd - 1);
        // The first paragraph of the text has nothing before it that could stay on the page, and
        // an empty one has nothing to cut.
        if (L.start == 0 || L.contentsEnd <= L.start)
            continue;
        const Role role = roleOfParagraphAt(L.start);
        const Range paragraph(L.start, L.end - L.start);
        if (L.end > pageEnd) {
            // With only its leading page break on this page, the paragraph has all its text on the
            // next one and is not really cut.
            if ((pageEnd - L.start == 1 && string().at(L.start) == PageBreak) || isListOrTableParagraphAt(L.start))
                continue;
            std::optional<ElementType> type;
            if (role == Role::Dialogue)
                type = Dialogue;
            else if (role == Role::Parenthetical)
                type = Parenthetical;
            else if (sameLine && role == Role::Cue)
                type = CueSharingLine;
            // Without a MORE text only the next page is marked. A paragraph that is no part of a
            // speech gets the general widow handling.
            if (type)
                changed |= m_options.moreText.isEmpty()
                    ? insertContdOnlyOnNextPageForLastParagraphAtRange_textContainerRange_elementType(
                        paragraph, U, *type)
                    : insertMoreAndContdAcrossPagesForLastParagraphAtRange_textContainerRange_elementType(
                        paragraph, U, *type);
            else
                changed |= handleScriptwritingWidowsAndOrphansForTextContainerRange(U);
        } else if (L.end == pageEnd) {
            // The page ends between two paragraphs. Only a speech that goes on with dialogue or a
            // parenthetical on the next page needs marking.
            if (m_options.parentheticalElementName.isEmpty() || sameLine || isListOrTableParagraphAt(L.start))
                continue;
            const Role next = roleOfParagraphAt(pageEnd);
            if ((role != Role::Dialogue && role != Role::Parenthetical)
                || (next != Role::Dialogue && next != Role::Parenthetical))
                continue;
            if (role == Role::Dialogue) {
                changed |= insertMoreAndContdAcrossPagesForLastParagraphAtRange_textContainerRange_elementType(
                    paragraph, U, Dialogue);
            } else {
                // A parenthetical must not end the page apart from the words it introduces. Right
                // after the cue, both go down; after dialogue, the MORE line takes its place and
                // it goes down alone.
                const platform::ParagraphBounds K = paragraphAt(L.start - 1);
                const Role before = roleOfParagraphAt(K.start);
                if (before == Role::Cue) {
                    insertPageBreakAtIndex(K.start);
                    // The break has moved the paragraph on by one, so one is added to still reach
                    // its end.
                    removeKeepWithNext(Range(K.start, K.end - K.start + 1));
                    changed = true;
                } else if (before == Role::Dialogue) {
                    changed |= insertMoreAndContdAcrossPagesForLastParagraphAtRange_textContainerRange_elementType(
                        paragraph, U, Parenthetical);
                }
            }
        }
    }
    if (paddedTable) {
        m_storage.beginEditing();
        // Takes off the newline and the space added behind a closing table.
        m_storage.deleteCharacters(Range(m_storage.length() - 2, 2));
        m_storage.endEditing();
    }
    m_view.ensureLayoutForAll();
    return changed;
}

// Chooses where on this page the speech is cut, leaving room for the MORE line, or sends it down
// whole. The cut is at x, and a leading newline is needed only when x lies inside the paragraph.
bool PLMCompileScreenplayPageBreaks::
    insertMoreAndContdAcrossPagesForLastParagraphAtRange_textContainerRange_elementType(
        Range paragraph, Range page, ElementType type)
{
    const Cue cue = previousAttributedCharacterNameFromRange(paragraph);
    if (cue.name.isEmpty())
        return handleScriptwritingWidowsAndOrphansForTextContainerRange(page);
    const qsizetype loc = paragraph.location;
    const qsizetype pageEnd = page.location + page.length;
    const qsizetype paragraphEnd = paragraph.location + paragraph.length;
    const qsizetype lastLine = lineStartForCharacter(pageEnd - 1);
    // True when the last line of the page is also the first of the paragraph.
    const bool oneLine = lastLine <= loc;
    const bool sameLine = m_options.characterAndDialogueOnSameLine;
    const auto roleBefore = [&] { return loc > 0 ? roleOfParagraphAt(paragraphAt(loc - 1).start) : Role::Other; };

    qsizetype x = Range::NotFound;
    bool leadingNewline = false;
    bool move = false;
    const qsizetype linesHere = linesInRange(Range(loc, pageEnd - loc));
    if (oneLine) {
        // An earlier dialogue paragraph stays on the page above the MORE line, which takes the
        // place of this single line.
        if (type == Dialogue && loc != 0 && roleBefore() == Role::Dialogue)
            x = loc;
        else
            move = true;
    } else if (m_options.avoidSplittingSentences) {
        if (linesHere > 2) {
            bool down = false;
            // The search is given the start of the last line and not the page end, so that the
            // sentences that stay leave a line for the MORE text.
            x = endOfSentenceBeforeCharacterIndex_textContainerStart_avoidWidowsAndOrphans_shouldMoveParagraphDown(
                lastLine, page.location, m_options.avoidWidowsAndOrphans, &down);
            move = down;
            leadingNewline = !down;
        } else {
            move = true;
        }
    } else if (!m_options.avoidWidowsAndOrphans) {
        x = lastLine;
        leadingNewline = true;
    } else {
        // The continuation counted as the general widow handling counts it: with two lines or more going on
        // and two staying, the MORE takes the last line's place; otherwise one more line goes down.
        const qsizetype linesNext = pageEnd < paragraphEnd ? linesInRange(Range(pageEnd, paragraphEnd - pageEnd)) : 0;
        // With 3 lines here and 2 to come, the cut at the last line leaves 2, puts MORE in the
        // third place and sends 3 over. With 5 here and 1 to come, the cut is a line earlier: 3
        // stay and 3 go over. With 3 here and 1 to come, either side would come short, so the
        // paragraph moves.
        if (linesNext >= 2 && linesHere >= 3) {
            x = lastLine;
        } else if (linesHere <= 3) {
            move = true;
        } else {
            x = lineStartForCharacter(lastLine - 1);
        }
        leadingNewline = !move;
    }

    if (move) {
        if (!sameLine) {
            const qsizetype after = paragraphEnd;
            // A parenthetical between two dialogue paragraphs goes down alone: MORE is put before
            // it and the dialogue above stays.
            if (type == Parenthetical && loc != 0 && after < m_storage.length() && roleBefore() == Role::Dialogue
                && roleOfParagraphAt(after) == Role::Dialogue) {
                x = loc;
                // The cue stands on this page below its first character, so the whole speech from
                // the cue on can go down and needs neither MORE nor a repeated cue.
                leadingNewline = false;
            } else if (cue.location > page.location) {
                insertPageBreakAtIndex(cue.location);
                removeKeepWithNext(Range(cue.location, paragraphEnd + 1 - cue.location));
                return true;
            } else {
                // The speech starts the page or an earlier one: going down whole would only leave this page
                // blank, so it is cut on this page.
                x = oneLine ? loc : lastLine;
                leadingNewline = x > loc;
            }
        } else {
            // The paragraph holds its own cue here, so a break alone takes both down.
            if (type == CueSharingLine) {
                insertPageBreakAtIndex(loc);
                return true;
            }
            if (type == Dialogue) {
                // Inserted cue first and then break, both at the paragraph start, which leaves the
                // break in front.
                insertCharacterNameAndContdAtIndex(loc, cue);
                insertPageBreakAtIndex(loc);
                return true;
            }
            x = loc;
            leadingNewline = false;
        }
    }
    if (x == Range::NotFound || x > m_storage.length())
        return false;
    insertMoreAtIndex(x, leadingNewline && x > loc, cue);
    return true;
}

// Lets the speech run to the foot of the page and only repeats the cue on the next one. As no line
// is kept free for a MORE text, the cut defaults to the page end, where the layout has made it.
bool PLMCompileScreenplayPageBreaks::insertContdOnlyOnNextPageForLastParagraphAtRange_textContainerRange_elementType(
    Range paragraph, Range page, ElementType type)
{
    const Cue cue = previousAttributedCharacterNameFromRange(paragraph);
    if (cue.name.isEmpty())
        return handleScriptwritingWidowsAndOrphansForTextContainerRange(page);
    const qsizetype loc = paragraph.location;
    const qsizetype pageEnd = page.location + page.length;
    const qsizetype paragraphEnd = paragraph.location + paragraph.length;
    const qsizetype lastLine = lineStartForCharacter(pageEnd - 1);
    const bool oneLine = lastLine <= loc;
    const bool sameLine = m_options.characterAndDialogueOnSameLine;

    qsizetype x = pageEnd;
    bool move = false;
    if (!m_options.avoidSplittingSentences) {
        if (m_options.avoidWidowsAndOrphans) {
            // As the general widow handling: one line left here moves the paragraph, one line going on takes
            // a second with it.
            const qsizetype linesHere = linesInRange(Range(loc, pageEnd - loc));
            const qsizetype linesNext = linesInRange(Range(pageEnd, paragraphEnd - pageEnd));
            // With 4 lines here and 1 to come, the last line joins it: 3 stay and 2 go. With 2
            // here and 1 to come, that would leave a single line, so the paragraph moves whole.
            if (oneLine || (linesNext == 1 && linesHere == 2))
                move = true;
            else if (linesNext == 1)
                x = lastLine;
        }
    } else if (oneLine) {
        move = true;
    } else {
        bool down = false;
        // The page end is the limit here, since the sentences that stay may fill the last line.
        x = endOfSentenceBeforeCharacterIndex_textContainerStart_avoidWidowsAndOrphans_shouldMoveParagraphDown(
            pageEnd, page.location, m_options.avoidWidowsAndOrphans, &down);
        move = down;
    }
    if (!move) {
        insertContdAtIndex(x, cue);
        return true;
    }
    if (!sameLine) {
        const platform::ParagraphBounds before = paragraphAt(loc - 1);
        const Role roleBefore = loc > 0 ? roleOfParagraphAt(before.start) : Role::Other;
        // An earlier part of the speech stays on the page, so this paragraph goes down under a
        // repeated cue. Right after a cue or a parenthetical it must not be parted from them, and
        // the next branch looks at the cue instead.
        if (type == Dialogue && loc != 0 && before.start != cue.location && roleBefore != Role::Cue
            && roleBefore != Role::Parenthetical) {
            insertCharacterNameAndContdAtIndex(loc, cue);
            insertPageBreakAtIndex(loc);
        } else if (cue.location > page.location) {
            insertPageBreakAtIndex(cue.location);
            removeKeepWithNext(Range(cue.location, paragraphEnd + 1 - cue.location));
        } else {
            // The cue starts this page or stands on an earlier one, so there is no cue to bring
            // down from here and the cut falls before this paragraph.
            insertContdAtIndex(loc, cue);
        }
        return true;
    }
    if (type == CueSharingLine) {
        insertPageBreakAtIndex(loc);
    } else if (type == Dialogue) {
        insertCharacterNameAndContdAtIndex(loc, cue);
        insertPageBreakAtIndex(loc);
    } else {
        insertContdAtIndex(loc, cue);
    }
    return true;
}

// Looks for the last sentence start at or before the index where the text can be cut, and answers
// it. The flag is set when that is the start of the paragraph, which then goes down whole. If
// nothing would stay on the page, the index itself is answered, with the flag cleared, and the cut
// may fall inside a sentence.
qsizetype PLMCompileScreenplayPageBreaks::
    endOfSentenceBeforeCharacterIndex_textContainerStart_avoidWidowsAndOrphans_shouldMoveParagraphDown(
        qsizetype index, qsizetype pageStart, bool avoidWidows, bool* moveDown)
{
    const QString& text = string();
    platform::ParagraphBounds P = paragraphAt(index);
    const bool dialogue = P.start < m_storage.length() && roleOfParagraphAt(P.start) == Role::Dialogue;
    std::optional<JXParagraphFittingCalculator> calculator;
    if (avoidWidows) {
        calculator.emplace();
        // All paragraphs are measured at the width of the first container.
        if (!m_layout.textContainers().empty())
            calculator->setContainerWidth(m_layout.textContainers().front()->size().width());
        calculator->setDefaultAttachmentScaling(m_layout.defaultAttachmentScaling());
    }
    qsizetype result = P.start;
    qsizetype limit = index;
    // Sentences before the page start can never be the break: the walk starts there.
    const qsizetype from = dialogue ? std::min(std::max<qsizetype>(0, pageStart), P.start) : P.start;
    // The last argument makes the walk run backwards, from the end of the paragraph, so the first
    // start that passes the tests is the latest possible cut.
    platform::enumerateSubstrings(
        text, Range(from, std::max<qsizetype>(0, P.contentsEnd - from)), platform::TextUnit::Sentences,
        [&](Range sentence, Range, bool& stop) {
            const qsizetype start = sentence.location;
            // The walk may have entered an earlier paragraph, and the tests below must measure
            // that one.
            if (dialogue)
                P = paragraphAt(start);
            if (start > limit)
                return;
            if (calculator) {
                platform::MutableAttributedString measured(
                    m_storage.attributedSubstring(Range(P.start, P.contentsEnd - P.start)));
                // Cut here, the sentence begins a new line and wraps differently from now. A line
                // separator in the copy shows how many lines would go over, and fewer than two
                // rules the place out.
                measured.replaceCharacters(Range(start - P.start, 0),
                    AttributedString(QString(QChar(QChar::LineSeparator)),
                        measured.attributesAtIndex(std::min(start - P.start, measured.length() - 1))));
                calculator->setParagraphText(measured);
                if (calculator->lineCountFromCharacterAtIndex(start - P.start + 1) < 2)
                    return;
            }
            result = start;
            if (dialogue && result != 0 && result == P.start) {
                const platform::ParagraphBounds before = paragraphAt(P.start - 1);
                const Role role = roleOfParagraphAt(before.start);
                // A cut between two dialogue paragraphs is kept only as a fallback: the walk goes
                // on, and a fitting sentence in the earlier paragraph replaces it.
                if (role == Role::Dialogue)
                    return;
                if (role == Role::Parenthetical) {
                    Range run;
                    m_storage.attribute(platform::ParagraphStyleAttributeName, before.start, &run);
                    const platform::ParagraphBounds earlier = paragraphAt(run.location - 1);
                    if (run.location > 0 && earlier.contentsEnd > earlier.start
                        && roleOfParagraphAt(earlier.start) == Role::Dialogue) {
                        // Lowering the limit to the dialogue before the parenthetical makes the
                        // walk skip the parenthetical's own sentences, so that it goes down with
                        // the words after it.
                        limit = earlier.contentsEnd - 1;
                        return;
                    }
                }
            }
            stop = true;
        },
        true);
    if (avoidWidows && result > P.start) {
        const qsizetype before = linesInRange(Range(P.start, result - P.start));
        const qsizetype all = linesInRange(Range(P.start, P.contentsEnd - P.start));
        // One line alone may not stay behind, and three lines cannot be shared out as two and two,
        // so in both cases the paragraph goes whole.
        if (before < 2 || all == 3)
            result = P.start;
    }
    bool move = result == P.start;
    // A cut at the page start would leave the page empty.
    if (result <= pageStart) {
        result = index;
        move = false;
    }
    if (moveDown)
        *moveDown = move;
    return result;
}

// Keeps single lines of a cut paragraph from standing alone at the foot or the head of a page, by
// a page break before the paragraph or one line earlier. Also serves speeches for which no cue is
// found.
bool PLMCompileScreenplayPageBreaks::handleScriptwritingWidowsAndOrphansForTextContainerRange(Range page)
{
    if (!m_options.avoidWidowsAndOrphans || page.length <= 0)
        return false;
    const QString& text = string();
    const qsizetype pageEnd = page.location + page.length;
    const platform::ParagraphBounds L = paragraphAt(pageEnd - 1);
    const qsizetype c = L.start, d = L.end;
    // A paragraph that ends on this page is not cut.
    if (L.contentsEnd <= L.start || d <= pageEnd)
        return false;
    if (pageEnd - c == 1 && text.at(c) == PageBreak)
        return false;
    if (isListOrTableParagraphAt(c))
        return false;
    // A page break further inside the paragraph already decides where it is parted.
    const qsizetype innerBreak = text.indexOf(PageBreak, c + 1);
    if (innerBreak >= 0 && innerBreak < d)
        return false;
    if (m_options.avoidSplittingSentences) {
        bool move = false;
        qsizetype w
            = endOfSentenceBeforeCharacterIndex_textContainerStart_avoidWidowsAndOrphans_shouldMoveParagraphDown(
                pageEnd, page.location, true, &move);
        // The page end comes back when no sentence offered a place, and the layout's own cut
        // stays.
        if (w == 0 || w >= pageEnd)
            return false;
        // A paragraph before that asks to stay with this one, as a heading may, goes down too; the
        // range below then covers both.
        if (move && w > 0) {
            const platform::ParagraphBounds before = paragraphAt(w - 1);
            if (m_storage.attribute(JXKeepWithNextAttributeName, before.start).toBool())
                w = before.start;
        }
        insertPageBreakAtIndex(w);
        removeKeepWithNext(Range(w, d - w + 1));
        return true;
    }
    const qsizetype here = linesInRange(Range(c, pageEnd - c));
    const qsizetype next = linesInRange(Range(pageEnd, d - pageEnd));
    // Two lines or more on each side need no repair.
    if (here > 1 && next > 1)
        return false;
    // A line this tall is an image: it goes nowhere.
    const double containerHeight
        = m_layout.textContainers().empty() ? 0 : m_layout.textContainers().front()->size().height();
    // Taken as a quarter of the page height: on a page 640 high, a last line of 160 or more is
    // left alone.
    if (m_layout.lineFragmentRectForGlyphAtIndex(m_layout.glyphIndexForCharacterAtIndex(pageEnd - 1)).height()
        >= containerHeight * 0.25)
        return false;
    // With 1 line here, or 2 here and 1 to come, no cut leaves two on each side, so the paragraph
    // goes down. What remains is 3 or more here and 1 to come, where the last line joins it: 4 and
    // 1 become 3 and 2.
    if (here == 1 || (here == 2 && next == 1)) {
        // A paragraph that starts the page or an earlier one cannot be moved without leaving this
        // page empty.
        if (c <= page.location)
            return false;
        insertPageBreakAtIndex(c);
        removeKeepWithNext(Range(c, L.end - L.start + 1));
    } else {
        insertPageBreakAtIndex(lineStartForCharacter(pageEnd - 1));
    }
    return true;
}
