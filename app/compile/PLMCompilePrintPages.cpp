/*
 * Adjusts the laid out print text where the outcome depends on the page a character falls on:
 * separators for blank lines at page edges, per-page counters and page number references. It also
 * reports blank pages and forced right or left pages as zero-based indexes, although the view is
 * asked for pages counted from 1. Page references run in a fixed order: the pages of the items are
 * collected, the tags are marked with an attribute, then the marked runs are replaced. As
 * replacing can shift the layout, that step is repeated once with fresh numbers if the page count
 * changes.
 */
#include "app/compile/PLMCompilePrintPages.h"

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "framework/conversion/JXMutableAttributedStringFormatting.h"
#include "framework/foundation/JXStringRomanNumerals.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "framework/foundation/desktop/JXPrinterAdditions.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/StringSearch.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"

#include <QDebug>

using platform::IndexSet;
using platform::Range;

namespace compileprintpages {

constexpr QChar PagesPageBreak = QChar(0x000C);

// An index outside the text counts as no newline, so callers can probe one place before the start
// or past the end without a check of their own.
bool isNewlineAt(const QString& text, qsizetype index)
{
    return index >= 0 && index < text.size() && platform::isNewline(text.at(index).unicode());
}

// Exactly two newlines at index and index + 1, with no newline just outside them.
bool isSingleBlankLineAt(const QString& text, qsizetype index)
{
    // In "a", two newlines, "b" the call with index 1 is true. With three newlines in a row it is
    // false at either starting index, so larger gaps get no separator.
    return isNewlineAt(text, index) && isNewlineAt(text, index + 1) && !isNewlineAt(text, index - 1)
        && !isNewlineAt(text, index + 2);
}

// The separator inserted in place of a blank line, formatted as the text at index with a centred, fixed
// line of the given height.
void insertSeparator(
    platform::MutableAttributedString& text, const QString& separator, qsizetype index, double lineHeight)
{
    // Taking over the attributes at index keeps the font of the surrounding text. Only the
    // paragraph style is changed.
    platform::Attributes attributes = text.attributesAtIndex(index);
    platform::ParagraphStyle style
        = attributes.value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>();
    // Both indents get the smaller of the two values, so a first line indent does not push the
    // centred separator to one side.
    const double indent = std::min(style.firstLineHeadIndent(), style.headIndent());
    style.setFirstLineHeadIndent(indent);
    style.setHeadIndent(indent);
    style.setAlignment(platform::TextAlignment::Center);
    // Equal minimum and maximum fix the line at the height measured for the blank line, so the
    // separator takes up no more room than the gap it fills.
    style.setMinimumLineHeight(lineHeight);
    style.setMaximumLineHeight(lineHeight);
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    text.replaceCharacters(Range(index, 0), platform::AttributedString(separator, attributes));
}

// Where the tag (any case) next stands in the text from `from`, or -1. The search hops from one "<" to the next
// (a search without case over a book's text costs milliseconds a tag).
qsizetype tagFrom(const QString& text, const QString& tag, qsizetype from)
{
    // The length is clamped at 0, so a start at or past the end of the text gives an empty range
    // instead of a negative one.
    const Range found = platform::rangeOfString(
        text, tag, platform::CaseInsensitiveSearch, Range(from, std::max<qsizetype>(0, text.size() - from)));
    return found.isNotFound() ? -1 : found.location;
}

// Every unescaped occurrence of the tag (any case) in text order, marked with the value; escaped ones lose
// their backslash.
bool markPageReferences(platform::TextStorage& storage, const QString& tag, int mark)
{
    bool marked = false;
    qsizetype from = 0;
    while (true) {
        const qsizetype found = tagFrom(storage.string(), tag, from);
        if (found < 0)
            return marked;
        // With a backslash at 0 and "<$p>" at 1, deleting the backslash moves the tag to 0, and
        // the search goes on at 0 + 4, just behind it. Going on from the old position would skip a
        // character, and starting at the tag again would mark it as unescaped.
        if (found > 0 && storage.string().at(found - 1) == u'\\') {
            storage.deleteCharacters(Range(found - 1, 1));
            from = found - 1 + tag.size();
            continue;
        }
        storage.addAttribute(JXCompilePageNumberAttributeName, mark, Range(found, tag.size()));
        marked = true;
        from = found + tag.size();
    }
}

} // namespace compileprintpages
using namespace compileprintpages;

// Applies to print output on an HP printer only; for other outputs, empty text or an unnamed
// printer the text comes back unchanged. For Courier, the italics are replaced with an obliqueness
// attribute on a copy, so the caller's text keeps its italic font.
platform::AttributedString PLMCompilePrintPages::workAroundHPCourierItalicBugForText_printInfo(
    const platform::AttributedString& text, const platform::PrintInfo& printInfo, int compileFileType)
{
    if (compileFileType != PLMCompileOutputType::Print || text.length() == 0)
        return text;
    const QString printer = printInfo.printerName();
    if (printer.isEmpty() || !JXPrinterAdditions::isHPPrinter(printer, printInfo.printerType()))
        return text;
    platform::MutableAttributedString changed(text);
    JXMutableAttributedStringAdditions::replaceItalicsWithObliquenessAttributeForFontFamilies(
        changed, {QStringLiteral("Courier")});
    return std::move(changed);
}

// Gives each page break character a font of size 1, so that it adds hardly any height to the line
// it stands on. The character itself stays, since other methods here look for it to recognise
// pages.
void PLMCompilePrintPages::reduceSizeOfPageBreakCharactersInTextForPrinting(platform::MutableAttributedString& text)
{
    const QFont font = platform::FontManager::userFont(1);
    text.beginEditing();
    const QString& string = text.string();
    for (qsizetype i = string.indexOf(PagesPageBreak); i >= 0; i = text.string().indexOf(PagesPageBreak, i + 1))
        text.addAttribute(platform::FontAttributeName, font, Range(i, 1));
    text.endEditing();
}

// Finds the pages that hold nothing but a single page break character. A page with footnotes is
// not reported even then, because the notes still have to be printed.
IndexSet PLMCompilePrintPages::nonPrintingPagesforPrintingView(JXPageLayoutView& view)
{
    IndexSet pages;
    const platform::TextStorage* storage = view.textStorage();
    if (!storage)
        return pages;
    const IndexSet& withFootnotes = view.indexesOfPagesWithFootnotes();
    for (qint64 page = 1; page <= qint64(view.realPageCount()); ++page) {
        const Range range = view.characterRangeForPage(page);
        if (range.isNotFound() || range.length != 1 || withFootnotes.contains(page - 1))
            continue;
        if (storage->string().at(range.location) == PagesPageBreak)
            pages.add(page - 1);
    }
    return pages;
}

// A page is listed when it follows a page break character and its first character carries the
// setting: 0 for recto, 1 for verso, other values being ignored. Either pointer may be null; a set
// passed in is overwritten, not added to, and ends up empty if the view has no text.
void PLMCompilePrintPages::getRectoPageIndexes_versoPageIndexes_forPrintView(
    IndexSet* recto, IndexSet* verso, JXPageLayoutView& view)
{
    IndexSet rectoPages, versoPages;
    if (platform::TextStorage* storage = view.textStorage()) {
        for (qint64 page = 1; page <= qint64(view.realPageCount()); ++page) {
            const Range range = view.characterRangeForPage(page);
            // Guards the look at the character before the page. Pages starting at character 0 or 1
            // are never listed.
            if (range.isNotFound() || range.length == 0 || range.location < 2)
                continue;
            if (storage->string().at(range.location - 1) != PagesPageBreak)
                continue;
            const QVariant setting = storage->attribute(PLMCompiledTextRectoVersoSettingAttributeName, range.location);
            if (!setting.isValid())
                continue;
            if (setting.toLongLong() == 0)
                rectoPages.add(page - 1);
            else if (setting.toLongLong() == 1)
                versoPages.add(page - 1);
        }
    }
    if (recto)
        *recto = rectoPages;
    if (verso)
        *verso = versoPages;
}

// When a blank line between paragraphs falls on a page edge, readers cannot see it, so a visible
// separator is put on that line. Nothing happens if the option is off, or if the separator is
// empty, longer than 9 characters or contains a newline, which would split it into further lines.
void PLMCompilePrintPages::replaceBlankLinesAtTopOrBottomOfPagesInPrintingViewIfNecessary(
    JXPageLayoutView& view, const QVariantMap& formatOptions)
{
    if (!formatOptions.value(PLMCompileFormatUseAlternativeBlankLineSeparatorBetweenPages).toBool())
        return;
    const QString separator = formatOptions.value(PLMCompileFormatAlternativeBlankLineSeparator).toString();
    if (separator.isEmpty() || separator.size() > 9
        || std::any_of(separator.begin(), separator.end(), [](QChar c) { return platform::isNewline(c.unicode()); }))
        return;
    platform::TextStorage* storage = view.textStorage();
    platform::LayoutManager* layout = view.layoutManager();
    if (!storage || !layout)
        return;
    for (qint64 page = 1; page <= qint64(view.realPageCount()); ++page) {
        // Asked anew for each page, so separators inserted on earlier pages are already counted in
        // the range.
        Range range = view.characterRangeForPage(page);
        if (range.isNotFound() || range.length <= 1)
            continue;
        const QString& text = storage->string();
        // The newline before the page ends the last paragraph of the previous page, and the one at
        // its start is the blank line. For a page starting at 50, characters 49 and 50 must be
        // newlines and 48 and 51 must not; the separator goes in at 50, before the newline that
        // then ends its line.
        if (range.location > 0 && isSingleBlankLineAt(text, range.location - 1)) {
            const double height = layout->lineFragmentRectForGlyphAtIndex(range.location).height();
            storage->beginEditing();
            insertSeparator(*storage, separator, range.location, height);
            storage->endEditing();
            // The insertion lies inside the page's range. Without the longer length the check at
            // the bottom would look too far up.
            range.length += separator.size();
        }
        const qsizetype end = range.location + range.length;
        // At the bottom the last two characters of the page form the blank line, and the separator
        // goes between them. The end of the whole text is left out, as no page follows that the
        // line could separate.
        if (end < storage->length() && isSingleBlankLineAt(storage->string(), end - 2)) {
            const double height = layout->lineFragmentRectForGlyphAtIndex(end - 1).height();
            storage->beginEditing();
            insertSeparator(*storage, separator, end - 1, height);
            storage->endEditing();
        }
    }
}

// Replaces the tags one after the other with a counter that starts again at 1 on each later page:
// two tags on page 1 and one on page 2 become 1, 2 and 1.
void PLMCompilePrintPages::performPageRestartAutonumberingInPrintView(JXPageLayoutView& view)
{
    platform::TextStorage* storage = view.textStorage();
    if (!storage)
        return;
    static const QString tag = QStringLiteral("<$np>");
    qint64 counter = 1, previousPage = 1;
    qsizetype from = 0;
    while (true) {
        const qsizetype found = tagFrom(storage->string(), tag, from);
        if (found < 0)
            return;
        // Each replacement closes its editing block before the next page lookup, so the lookup
        // takes the shorter text into account.
        const qint64 page = view.realPageNumberForCharacterAtIndex(found);
        if (page > previousPage)
            counter = 1;
        const QString number = QString::number(counter);
        storage->beginEditing();
        storage->replaceCharacters(Range(found, tag.size()), number);
        storage->endEditing();
        ++counter;
        previousPage = page;
        // The search goes on behind the digits just written, not behind the length of the old tag,
        // which could step over a tag that follows closely.
        from = found + number.size();
    }
}

// Counts the page breaks that stand before the first visible character. A break, a newline, a
// break and then a word give 2; a word followed by a break gives 0. A string with no visible text
// also gives 0, however many breaks it holds.
qsizetype PLMCompilePrintPages::numberOfPageBreaksBeforeTextInString(QStringView string)
{
    const qsizetype firstBreak = string.indexOf(PagesPageBreak);
    if (firstBreak < 0)
        return 0;
    qsizetype breaks = 0;
    for (qsizetype i = 0; i < string.size(); ++i) {
        const QChar c = string.at(i);
        // Tested before the whitespace check, since a form feed is itself a whitespace character
        // and would otherwise be passed over uncounted.
        if (c == PagesPageBreak)
            ++breaks;
        else if (!platform::isWhitespaceOrNewline(c.unicode()))
            return i < firstBreak ? 0 : breaks;
    }
    return 0;
}

namespace compileprintpages {

// The first value of the attribute inside range, as a string (the text under it when it is none).
QString firstStringAttribute(const platform::AttributedString& text, const QString& name, Range range)
{
    QString result;
    text.enumerateAttribute(name, range, {}, [&](const QVariant& value, Range run, bool& stop) {
        if (!value.isValid())
            return;
        // Values of other types mark the run without holding its text, so the characters under the
        // run are used instead.
        result = value.typeId() == QMetaType::QString ? value.toString() : text.string().mid(run.location, run.length);
        stop = true;
    });
    return result;
}

} // namespace compileprintpages
using namespace compileprintpages;

// Builds the map of items by ID that the page references, PDF links and outline read. Each item is
// entered at its first run only; later runs with the same ID change nothing. The text itself is
// not modified.
QVariantMap PLMCompilePrintPages::pageNumberInfoForPrintView(JXPageLayoutView& view, bool willInsertCover)
{
    QVariantMap info;
    const platform::TextStorage* storage = view.textStorage();
    if (!storage)
        return info;
    qint64 position = 0;
    storage->enumerateAttribute(
        PLMBinderDocTitleInfo, Range(0, storage->length()), {}, [&](const QVariant& value, Range run, bool&) {
            if (!value.isValid() || run.length == 0)
                return;
            const QString uuid = value.toMap().value(QStringLiteral("BinderUUID")).toString();
            if (uuid.isEmpty() || info.contains(uuid))
                return;
            qint64 shown = 0;
            qint64 printed = view.printedPageNumberForCharacterAtIndex_offsetForFirstPages(run.location, &shown);
            // The page is looked up for the first character of the run, which may be a page break
            // with the title only on the page after it. Each leading break moves both numbers on
            // by one.
            const qint64 breaks
                = numberOfPageBreaksBeforeTextInString(QStringView(storage->string()).mid(run.location, run.length));
            shown += breaks;
            printed += breaks;
            // Only ActualPageNumber counts the cover: a printed page 4 with one leading break and
            // a cover becomes 6. Position records the text order, which the map loses because it
            // sorts by ID.
            info.insert(uuid,
                QVariantMap {{QStringLiteral("PrintedPageNumber"), shown},
                    {QStringLiteral("ActualPageNumber"), printed + (willInsertCover ? 1 : 0)},
                    {QStringLiteral("Title"), firstStringAttribute(*storage, PLMTitle, run)},
                    {QStringLiteral("TitlePrefix"), firstStringAttribute(*storage, PLMTitlePrefix, run)},
                    {QStringLiteral("Position"), position++}});
        });
    return info;
}

// Resolves the page references and, if asked, passes back the item pages they were resolved with.
// A null pageNumberInfo is allowed, and the text is processed all the same.
void PLMCompilePrintPages::processPageNumberVariablesInPrintView_pageNumberInfo(
    JXPageLayoutView& view, bool willInsertCover, QVariantMap* pageNumberInfo)
{
    platform::TextStorage* storage = view.textStorage();
    if (!storage)
        return;
    const quint64 pageCount = view.realPageCount();
    QVariantMap info = pageNumberInfoForPrintView(view, willInsertCover);
    storage->beginEditing();
    // The two tags cannot be confused in either search, since "<$p>" needs the closing bracket
    // where "<$p-r>" has a hyphen. The marks 0 and 1 later choose arabic or roman numbers.
    const bool arabic = markPageReferences(*storage, QStringLiteral("<$p>"), 0);
    const bool roman = markPageReferences(*storage, QStringLiteral("<$p-r>"), 1);
    storage->endEditing();
    if (arabic || roman) {
        _processPageNumbersForCustomAttributeInPrintView_withPageNumberInfo(view, info);
        view.ensureLayoutForAll();
        const quint64 afterFirst = view.realPageCount();
        // New numbers differ in width from the tags and can move text to other pages. The second
        // pass finds the same places again because the replacements keep the mark and the link.
        // There is no third pass; if the count changes once more, only a warning is logged.
        if (afterFirst != pageCount) {
            info = pageNumberInfoForPrintView(view, willInsertCover);
            _processPageNumbersForCustomAttributeInPrintView_withPageNumberInfo(view, info);
        }
        view.ensureLayoutForAll();
        if (view.realPageCount() != afterFirst)
            qWarning().noquote() << "The number of pages changed while replacing page number variables. Page numbering "
                                    "may be incorrect.";
    }
    if (pageNumberInfo)
        *pageNumberInfo = info;
}

void PLMCompilePrintPages::_processPageNumbersForCustomAttributeInPrintView_withPageNumberInfo(
    JXPageLayoutView& view, const QVariantMap& pageNumberInfo)
{
    platform::TextStorage* storage = view.textStorage();
    if (!storage)
        return;
    // The runs first, replaced from the end so that earlier ranges stay valid.
    QList<std::pair<Range, qint64>> runs;
    // Collecting the runs first also keeps the replacements from disturbing the enumeration.
    storage->enumerateAttribute(JXCompilePageNumberAttributeName, Range(0, storage->length()), {},
        [&](const QVariant& value, Range run, bool&) {
            if (value.isValid())
                runs.append({run, value.toLongLong()});
        });
    storage->beginEditing();
    for (auto it = runs.crbegin(); it != runs.crend(); ++it) {
        const auto [run, mark] = *it;
        Range linkRange;
        // The lookup is confined to the run, so linkRange can equal the run at most. A shorter
        // range means that the link covers only part of the reference, and it is then left as it
        // is, like one whose link yields no item ID.
        const QVariant link = storage->attribute(platform::LinkAttributeName, run.location, &linkRange, run);
        const QString current = storage->string().mid(run.location, run.length);
        QString replacement;
        if (link.isValid()) {
            const QString uuid = JXURLAdditions::plumenerLinkUniqueID(link);
            if (linkRange.length != run.length || uuid.isEmpty())
                continue;
            const QVariantMap entry = pageNumberInfo.value(uuid).toMap();
            // The link names an item that has no entry in the page info, so question marks show
            // the reader an unresolved reference.
            if (!entry.contains(QStringLiteral("PrintedPageNumber"))) {
                replacement = QStringLiteral("??");
            } else {
                qint64 number = entry.value(QStringLiteral("PrintedPageNumber")).toLongLong();
                if (mark == 1) {
                    // Pages ahead of the regular numbering can have numbers below 1, which roman
                    // numerals cannot express. With the regular pages starting at 9, number 0
                    // becomes 8 and number -3 becomes 5.
                    if (number < 1)
                        number += view.firstPrintedPageForRegularHeaderAndFooter() - 1;
                    replacement = JXStringRomanNumerals::romanNumeralsFromInteger(number);
                    // The case is taken from the text being replaced. Capital numerals from the
                    // first pass therefore stay capital in the second, when the tag is already
                    // gone.
                    if (JXStringUtilities::isUppercase(current))
                        replacement = replacement.toUpper();
                } else {
                    replacement = QString::number(number);
                }
            }
        } else {
            // Without a link there is no item to look up, so a raw tag becomes question marks. On
            // a second pass the run holds those marks instead of a tag and is skipped.
            const QString lower = current.toLower();
            if (lower != QStringLiteral("<$p>") && lower != QStringLiteral("<$p-r>"))
                continue;
            replacement = QStringLiteral("??");
        }
        // Skipping equal text spares the layout an edit that would change nothing, which is common
        // on the second pass.
        if (replacement == current)
            continue;
        // Read before the characters are replaced. Besides the font they carry the link and the
        // page number mark, without which a second pass could not find this reference.
        platform::Attributes attributes = storage->attributesAtIndex(run.location);
        storage->replaceCharacters(run, platform::AttributedString(replacement, attributes));
    }
    storage->endEditing();
}
