/*
 * Builds one rich text from a list of binder items, or counts their words, taking titles from the
 * items and other content from a delegate. The compile loop fetches an item's parts, joins them in
 * a document text of its own and appends that to the result, so each separator depends on what
 * already stands before it. Between these steps it asks whether to cancel; a yes ends the editing
 * of both texts and discards the result. The helper holds no state between calls.
 */
#include "app/compileformats/PLMSimpleCompileHelper.h"

#include "app/binder/PLMBinderDocument.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBoundaries.h"

#include <QCoreApplication>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace {

constexpr double synopsisIndent = 36.0;

bool isFolderItem(const PLMSimpleCompileHelper::Item& item)
{
    return item->type() == PLMBinderDocument::FolderType;
}

// Appends string with the attributes of the text's last character, cleaned as a separator.
void appendSeparator(MutableAttributedString& text, const QString& separator)
{
    const qsizetype start = text.length();
    text.replaceCharacters(Range(start, 0), separator);
    PLMSimpleCompileHelper::cleanSeparatorInRange_ofText(Range(start, separator.length()), text);
}

QFont fontFrom(const std::function<std::optional<QFont>(const PLMSimpleCompileHelper&)>& question,
    const PLMSimpleCompileHelper& helper, const QFont& fallback)
{
    if (!question)
        return fallback;
    const std::optional<QFont> answer = question(helper);
    return answer ? *answer : fallback;
}

} // namespace

PLMSimpleCompileHelper& PLMSimpleCompileHelper::sharedInstance()
{
    static PLMSimpleCompileHelper instance;
    return instance;
}

QFont PLMSimpleCompileHelper::defaultTitleFont()
{
    return platform::FontManager::userFont(18);
}

QFont PLMSimpleCompileHelper::defaultSynopsisFont()
{
    return platform::FontManager::userFont();
}

QFont PLMSimpleCompileHelper::defaultBodyFont()
{
    return platform::FontManager::userFont();
}

QFont PLMSimpleCompileHelper::defaultMetaDataFont()
{
    QFont font = platform::FontManager::userFont();
    font.setItalic(true);
    return font;
}

qsizetype PLMSimpleCompileHelper::draftLevelOfBinderDocument(const Item& item)
{
    // Follows the parent links upwards, so a null item and an item without a parent both give 0. A
    // document in a folder under one root gives 2.
    qsizetype level = 0;
    for (Item parent = item ? item->binderParent() : Item(); parent; parent = parent->binderParent())
        ++level;
    return level;
}

void PLMSimpleCompileHelper::cleanSeparatorInRange_ofText(Range range, MutableAttributedString& text)
{
    range = platform::clampRange(range, text.length());
    if (range.isEmpty())
        return;
    for (const QString& name :
        {platform::BackgroundColorAttributeName, platform::ForegroundColorAttributeName, JXAnnotationAttributeName,
            JXFootnoteAttributeName, JXCommentAttributeName, platform::UnderlineStyleAttributeName,
            platform::StrikethroughColorAttributeName, platform::LinkAttributeName, platform::AttachmentAttributeName})
        text.removeAttribute(name, range);
    // The first character is the newline that ends the preceding paragraph, so it keeps that
    // paragraph's style. For "\n\n" at 10 the default style goes to the character at 11; a lone
    // "\n" gets none.
    if (range.length > 1)
        text.addAttribute(platform::ParagraphStyleAttributeName,
            QVariant::fromValue(platform::ParagraphStyle::defaultParagraphStyle()),
            Range(range.location + 1, range.length - 1));
}

bool PLMSimpleCompileHelper::shouldCancelWithDelegate_compiledText_docText(
    const Delegate* delegate, MutableAttributedString& compiledText, MutableAttributedString& docText) const
{
    if (!delegate || !delegate->simpleCompileHelperShouldCancelCompile
        || !delegate->simpleCompileHelperShouldCancelCompile(*this))
        return false;
    // Editing sessions nest, so each text is closed until its depth is 0. The late checks in the
    // compile loop find docText closed already, and its loop then does nothing.
    while (docText.editingDepth() > 0)
        docText.endEditing();
    while (compiledText.editingDepth() > 0)
        compiledText.endEditing();
    return true;
}

// None means cancellation; an empty list gives an empty text instead. The order of fetching is not
// that of output: notes are asked for before the main text but appended after it.
std::optional<AttributedString> PLMSimpleCompileHelper::compiledTextForBinderDocuments_options_delegate(
    const ItemList& items, unsigned options, const Delegate* delegate) const
{
    // Replaces a null delegate, so the code below can test single members without testing the
    // pointer first.
    const Delegate none;
    const Delegate& d = delegate ? *delegate : none;
    MutableAttributedString result;
    result.beginEditing();
    const QFont titleFont = fontFrom(d.titleFontForSimpleCompileHelper, *this, defaultTitleFont());
    const QFont synopsisFont = fontFrom(d.synopsisFontForSimpleCompileHelper, *this, defaultSynopsisFont());
    const QFont metaDataFont = fontFrom(d.metaDataFontForSimpleCompileHelper, *this, defaultMetaDataFont());
    const QString notesHeading = QCoreApplication::translate("PLMSimpleCompileHelper", "Notes") + QLatin1Char('\n');
    const bool markup = options & PlainTextMarkup;

    platform::ParagraphStyle synopsisStyle;
    synopsisStyle.setFirstLineHeadIndent(synopsisIndent);
    synopsisStyle.setHeadIndent(synopsisIndent);

    qsizetype number = 0;
    for (const Item& item : items) {
        ++number;
        MutableAttributedString docText;
        docText.beginEditing();
        const auto cancelled = [&] { return shouldCancelWithDelegate_compiledText_docText(delegate, result, docText); };
        if (cancelled())
            return std::nullopt;
        // Reports the position in the list, counted from 1, before items are skipped: after a null
        // first item and an excluded second one, the third is still reported as 3.
        if (d.simpleCompileHelper_willProcessDocumentNumber)
            d.simpleCompileHelper_willProcessDocumentNumber(*this, number);
        if (!item || (!item->includeInExport() && !(options & IncludeExcludedItems)))
            continue;
        const bool folder = isFolderItem(item);

        QString title;
        if ((options & IncludeTitles) && (!(options & TitlesOnlyForFolders) || folder)) {
            title = item->title();
            const qsizetype level = draftLevelOfBinderDocument(item);
            // At level 2 the title Storm becomes "## Storm"; at level 0 it stays bare, without a
            // leading space.
            if (markup && !title.isEmpty() && level > 0)
                title = QString(level, QLatin1Char('#')) + QLatin1Char(' ') + title;
        }
        if (cancelled())
            return std::nullopt;

        QString metaLine;
        if (options & IncludeLabelAndStatus) {
            metaLine = d.labelStringForBinderDocument ? d.labelStringForBinderDocument(item) : QString();
            const QString status = d.statusStringForBinderDocument ? d.statusStringForBinderDocument(item) : QString();
            // Label Draft and status Done give "Draft (Done)"; without a label the line is just
            // "(Done)".
            if (!status.isEmpty())
                metaLine += (metaLine.isEmpty() ? QString() : QStringLiteral(" ")) + QLatin1Char('(') + status
                    + QLatin1Char(')');
        }
        if (cancelled())
            return std::nullopt;

        QString synopsis;
        if ((options & IncludeSynopses) && d.synopsisStringForBinderDocument) {
            synopsis = d.synopsisStringForBinderDocument(item);
            if (markup && !synopsis.isEmpty())
                synopsis.prepend(QStringLiteral("> "));
        }
        if (cancelled())
            return std::nullopt;

        AttributedString notes;
        if ((options & IncludeNotes) && d.notesTextForBinderDocument)
            notes = d.notesTextForBinderDocument(item);
        AttributedString mainText;
        if ((options & IncludeMainText) && d.mainTextForBinderDocument)
            mainText = d.mainTextForBinderDocument(item);
        if (cancelled())
            return std::nullopt;

        // Chooses between one newline and a blank line. Without markup, title A, synopsis B and
        // main text C become "A\nB\n\nC"; with it, "A\n\nB\n\nC". A part that another can follow
        // must set the flag, or the next one loses its blank line.
        bool otherThanTitle = false;
        const auto separate = [&] {
            if (!docText.isEmpty())
                appendSeparator(docText, markup || otherThanTitle ? QStringLiteral("\n\n") : QStringLiteral("\n"));
        };
        if (!title.isEmpty())
            docText.append(AttributedString(title, Attributes {{platform::FontAttributeName, titleFont}}));
        if (!metaLine.isEmpty()) {
            if (!docText.isEmpty())
                appendSeparator(docText, QStringLiteral("\n"));
            docText.append(AttributedString(metaLine, Attributes {{platform::FontAttributeName, metaDataFont}}));
            otherThanTitle = true;
        }
        if (!synopsis.isEmpty()) {
            separate();
            Attributes attributes {{platform::FontAttributeName, synopsisFont}};
            // Goes by the options and not by the texts, so the synopsis is indented even in an
            // item whose main text and notes are empty.
            if (options & (IncludeNotes | IncludeMainText))
                attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(synopsisStyle));
            docText.append(AttributedString(synopsis, attributes));
            otherThanTitle = true;
        }
        if (!mainText.isEmpty()) {
            separate();
            docText.append(mainText);
            otherThanTitle = true;
        }
        if (!notes.isEmpty()) {
            separate();
            // The heading also depends on the option alone, so it appears even when this item's
            // main text is empty. Its trailing newline puts the notes on the next line.
            if (options & IncludeMainText)
                docText.append(AttributedString(notesHeading,
                    Attributes {{platform::FontAttributeName, metaDataFont},
                        {platform::UnderlineStyleAttributeName, platform::UnderlineStyle::Single}}));
            docText.append(notes);
        }
        docText.endEditing();
        if (cancelled())
            return std::nullopt;

        // An item that produced nothing adds no separator, so gaps do not double, and the first
        // text has none before it. Ahead of a folder the form feed marks a page break, except in
        // markup, which uses a blank line.
        if (!docText.isEmpty()) {
            if (!result.isEmpty())
                appendSeparator(result, folder && !markup ? QStringLiteral("\n\f") : QStringLiteral("\n\n"));
            result.append(docText);
        }
        // Asked after the last item too, so a late cancellation still discards the finished text.
        if (cancelled())
            return std::nullopt;
    }
    result.endEditing();
    return AttributedString(result);
}

qsizetype PLMSimpleCompileHelper::wordCountForBinderDocuments_delegate_characterCount_onlyCountIncluded(
    const ItemList& items, const Delegate* delegate, qsizetype* characterCount, bool onlyCountIncluded) const
{
    // Zeroed before the first return, so an early exit or a cancellation leaves 0 and not the
    // caller's old value.
    if (characterCount)
        *characterCount = 0;
    if (!delegate || !delegate->mainTextForBinderDocument)
        return 0;
    qsizetype words = 0;
    qsizetype characters = 0;
    for (const Item& item : items) {
        if (!item || (onlyCountIncluded && !item->includeInExport()))
            continue;
        const AttributedString text = delegate->mainTextForBinderDocument(item);
        if (text.isEmpty())
            continue;
        qsizetype itemWords = 0;
        bool cancelled = false;
        // The delegate is asked after each word, so a long text can be abandoned midway. The flag
        // carries the stop out of the callback, and the totals of earlier items are dropped with
        // it.
        platform::enumerateSubstrings(
            text.string(), Range(0, text.length()), platform::TextUnit::Words, [&](Range, Range, bool& stop) {
                ++itemWords;
                if (delegate->simpleCompileHelperShouldCancelWordCount
                    && delegate->simpleCompileHelperShouldCancelWordCount(*this)) {
                    cancelled = true;
                    stop = true;
                }
            });
        if (cancelled)
            return 0;
        words += itemWords;
        // Takes the whole length, spaces and punctuation included. Items "one two" and "three"
        // give 3 words and 12 characters; nothing is added for a join between them.
        characters += text.length();
    }
    if (characterCount)
        *characterCount = characters;
    return words;
}
