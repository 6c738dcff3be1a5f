// Links to items show the items' titles as the compiled document shows them (with their prefixes and
// suffixes), and endnote groups are named after their sections.
#include "app/compile/PLMCompileTitles.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/compile/PLMCompilationTextMethods.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/conversion/JXAttributedStringInlineNotes.h"
#include "framework/foundation/JXAttributedStringAttachmentsMac.h"
#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"

#include <QFileInfo>
#include <QHash>
#include <QList>
#include <algorithm>
#include <optional>
#include <utility>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace plmcompiledrafthelperlinkedtitles {

// The object replacement character that stands for a picture does not count as whitespace here, so
// callers that want to look past pictures remove or test for it themselves.
bool isWhitespaceOrLineBreak(QChar c)
{
    return c.isSpace() || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

QString trimmed(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isWhitespaceOrLineBreak(text.at(start)))
        ++start;
    while (end > start && isWhitespaceOrLineBreak(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

bool hasWhitespace(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return isWhitespaceOrLineBreak(c); });
}

// The first run of a title mark inside the range: its value as a string, or (for other values) the text it
// covers.
std::optional<QString> firstMarkIn(
    const AttributedString& text, const QString& mark, Range range, Range* markRange = nullptr)
{
    // No value means that the range has no such mark, whereas an empty string is a mark with an
    // empty value. markRange is written only when a mark is found, so callers preset it to
    // recognise a miss.
    std::optional<QString> found;
    text.enumerateAttribute(mark, range, {}, [&](const QVariant& value, Range run, bool& stop) {
        if (!value.isValid())
            return;
        found = value.typeId() == QMetaType::QString ? value.toString() : text.string().mid(run.location, run.length);
        if (markRange)
            *markRange = run;
        stop = true;
    });
    return found;
}

// The runs of the item sections (PLMBinderDocTitleInfo) with their dictionaries.
QList<std::pair<Range, QVariantMap>> sectionRuns(const AttributedString& text, Range range)
{
    // Stretches without the attribute arrive as invalid values and are dropped, so an empty list
    // means that the range touches no item section.
    QList<std::pair<Range, QVariantMap>> runs;
    text.enumerateAttribute(PLMBinderDocTitleInfo, range, {}, [&](const QVariant& value, Range run, bool&) {
        if (value.isValid())
            runs.append({run, value.toMap()});
    });
    return runs;
}

} // namespace plmcompiledrafthelperlinkedtitles

// The steps depend on their order: pictures and line breaks are taken out first, then restart
// tags, then the outer whitespace, and only then do the separator and the suffix markers go in.
// originalTitle serves only the title tags of the separator.
QString PLMCompileTitles::linkableTitleForTitle_withPrefix_andSuffix_originalBinderDocumentTitle(
    const QString& title, const QString& givenPrefix, const QString& givenSuffix, const QString& originalTitle) const
{
    using namespace plmcompiledrafthelperlinkedtitles;
    const QVariantMap& format = m_formatCompileOptions;
    // Tested on the texts as given, so a prefix holding only a picture gets past this and ends as
    // an empty result. updatedLinkableTitleStringFromText_range_rawTitle_binderDocument then falls
    // back to the picture's file name.
    if (title.isEmpty() && givenPrefix.isEmpty() && givenSuffix.isEmpty())
        return platform::localized("Untitled document");
    QString prefix = givenPrefix;
    QString suffix = givenSuffix;
    // Has to be read before the breaks become spaces below, because the separator rule further
    // down treats a prefix with a line break differently.
    const bool prefixHadLineBreak = prefix.contains(u'\n') || prefix.contains(QChar::LineSeparator);
    prefix.remove(QChar::ObjectReplacementCharacter);
    suffix.remove(QChar::ObjectReplacementCharacter);
    prefix.replace(u'\n', u' ').replace(QChar::LineSeparator, u' ');
    prefix = JXStringUtilities::stringByRemovingMultipleSpaces(prefix);
    const bool prefixHasWhitespace = hasWhitespace(prefix);
    // A prefix that is blank after the cleaning does not satisfy this option, and the link gets
    // its full title as if the option were off.
    if (format.value(PLMCompileFormatOnlyUseTitlePrefixInUpdatedLinks).toBool() && !trimmed(prefix).isEmpty())
        return trimmed(prefix);
    suffix.replace(u'\n', u' ');
    suffix = JXStringUtilities::stringByRemovingMultipleSpaces(suffix);
    if (prefix.contains(QStringLiteral("<$rst"), Qt::CaseInsensitive))
        PLMCompilationTextMethods::removeAllRestartTags(prefix);
    if (suffix.contains(QStringLiteral("<$rst"), Qt::CaseInsensitive))
        PLMCompilationTextMethods::removeAllRestartTags(suffix);
    // Only the outer ends are trimmed. The end of the prefix and the start of the suffix keep
    // their whitespace, which parts them from the title: " Chapter 1 " becomes "Chapter 1 ".
    if (!prefix.isEmpty() || !suffix.isEmpty()) {
        qsizetype start = 0;
        while (start < prefix.size() && isWhitespaceOrLineBreak(prefix.at(start)))
            ++start;
        prefix = prefix.mid(start);
        qsizetype end = suffix.size();
        while (end > 0 && isWhitespaceOrLineBreak(suffix.at(end - 1)))
            --end;
        suffix.truncate(end);
    }
    const bool useSuffix = !format.value(PLMCompileFormatInlineLinksExcludeTitleSuffix).toBool() && !suffix.isEmpty();
    const QString separator = format.value(PLMCompileFormatInlinePrefixSeparator).toString();
    const auto separatorHasTitle = [&] {
        for (const QString& tag : {QStringLiteral("<$title>"), QStringLiteral("<$title_no_spaces>")})
            if (!StringEscapeParsing::rangeOfUnescapedString_options(separator, tag, platform::CaseInsensitiveSearch)
                     .isNotFound())
                return true;
        return false;
    };
    // The separator replaces the prefix's own ending only if something follows it: a title, a
    // suffix, or the original title through a tag in the separator. A prefix without a line break
    // qualifies by its whitespace, unless the format limits the override to line breaks.
    if (format.value(PLMCompileFormatOverridePrefixSeparatorInInlineLinks).toBool() && !prefix.isEmpty()
        && (prefixHadLineBreak
            || (prefixHasWhitespace
                && !format.value(PLMCompileFormatOverrideInlinePrefixSeparatorForNewlinesOnly).toBool()))
        && (!title.isEmpty() || useSuffix || (!originalTitle.isEmpty() && separatorHasTitle()))) {
        // With the separator ": ", the prefix "Chapter 1.\n" is by now "Chapter 1. "; it is
        // trimmed, loses its full stop and becomes "Chapter 1: ", so the title "Intro" gives
        // "Chapter 1: Intro". One punctuation mark at most is dropped.
        prefix = trimmed(prefix);
        if (!prefix.isEmpty() && prefix.back().isPunct())
            prefix.chop(1);
        QString filled = separator;
        const QString noSpaces = JXStringUtilities::stringByStrippingWhitespace(originalTitle);
        // The upper-case tags have to be filled before the case-insensitive replacements, which
        // would match them too and put in "My Day" where "MY DAY" is wanted.
        filled.replace(QStringLiteral("<$TITLE>"), originalTitle.toUpper());
        filled.replace(QStringLiteral("<$title>"), originalTitle, Qt::CaseInsensitive);
        filled.replace(QStringLiteral("<$TITLE_NO_SPACES>"), noSpaces.toUpper());
        filled.replace(QStringLiteral("<$title_no_spaces>"), noSpaces, Qt::CaseInsensitive);
        prefix += filled;
    }
    if (useSuffix) {
        const QString opening = format.value(PLMCompileFormatInlineLinksSuffixOpeningMarker).toString();
        const QString closing = format.value(PLMCompileFormatInlineLinksSuffixClosingMarker).toString();
        if (!opening.isEmpty() || !closing.isEmpty()) {
            // The markers go inside the whitespace around the suffix, so that the gap after the
            // title survives: " draft" with the markers "(" and ")" becomes " (draft)".
            qsizetype first = 0;
            while (first < suffix.size() && isWhitespaceOrLineBreak(suffix.at(first)))
                ++first;
            qsizetype last = suffix.size();
            while (last > first && isWhitespaceOrLineBreak(suffix.at(last - 1)))
                --last;
            suffix = suffix.left(first) + opening + suffix.mid(first, last - first) + closing + suffix.mid(last);
        }
    }
    return trimmed(
        JXStringUtilities::stringByRemovingMultipleSpaces(prefix + title + (useSuffix ? suffix : QString())));
}

QHash<QString, QString>
PLMCompileTitles::updatedCompiledBinderDocumentTitlesFromAttributedString_includePrefixesAndSuffixes(
    const AttributedString& text, bool includePrefixesAndSuffixes)
{
    using namespace plmcompiledrafthelperlinkedtitles;
    // Maps an item's unique ID to its new title, with an entry only where that differs from the
    // display title; a missing entry tells the caller to leave the title as it is.
    QHash<QString, QString> titles;
    PLMBinderTree* binder = binderController();
    for (const auto& [run, info] : sectionRuns(text, Range(0, text.length()))) {
        const QString uuid = info.value(QStringLiteral("BinderUUID")).toString();
        // Once an item has an entry, its later sections cannot replace it, so the first title that
        // differs from the display title wins.
        if (uuid.isEmpty() || titles.contains(uuid))
            continue;
        const PLMBinderDocumentPointer item = binder ? binder->binderDocumentForUniqueID(uuid) : nullptr;
        const QString display = item ? item->displayTitleForMainDocument(m_mainDocument) : QString();
        // The title mark in the text outranks the title in the section's dictionary, which serves
        // only when the section has no mark.
        const QString title = firstMarkIn(text, PLMTitle, run).value_or(info.value(QStringLiteral("Title")).toString());
        QString candidate;
        if (includePrefixesAndSuffixes)
            candidate = linkableTitleForTitle_withPrefix_andSuffix_originalBinderDocumentTitle(title,
                firstMarkIn(text, PLMTitlePrefix, run).value_or(QString()),
                firstMarkIn(text, PLMTitleSuffix, run).value_or(QString()), display);
        else
            candidate = title.isEmpty() ? display : title;
        if (candidate != display)
            titles.insert(uuid, candidate);
    }
    return titles;
}

AttributedString PLMCompileTitles::attributedStringByUpdatingLinkedTitlesFromAttributedString(
    const AttributedString& source)
{
    PLMBinderTree* binder = binderController();
    if (!binder)
        return source;
    // Made at the first item link: a text without any needs no walk of every section's title marks.
    std::optional<QHash<QString, QString>> titles;
    const quint64 type = m_compileFileType;
    const bool convert = type != PLMCompileOutputType::PlainText && !isMultiMarkdownFormat(type)
        && m_projectCompileOptions.value(PLMCompileProjectConvertMultiMarkdownToRichTextInTitlesAndSynopses).toBool()
        && m_engineHooks.convertMultiMarkdownInTitleLine;
    MutableAttributedString text(source);
    text.beginEditing();
    qsizetype index = 0;
    while (index < text.length()) {
        Range run;
        const QVariant link
            = text.attribute(platform::LinkAttributeName, index, &run, Range(index, text.length() - index));
        // Points past this link before any edit. The edits below add their change in length, so
        // that the next pass starts right after the link: for a link ending at 20 whose title
        // grows from 5 to 15 characters, index becomes 30.
        index = run.max();
        const QString uuid = JXURLAdditions::plumenerLinkUniqueID(link);
        if (!JXURLAdditions::isPlumenerLink(link) || uuid.isEmpty()
            || text.attribute(QStringLiteral("DoNotUpdateTitleLink"), run.location).toBool())
            continue;
        const PLMBinderDocumentPointer item = binder->binderDocumentForUniqueID(uuid);
        // A link to an item that the binder does not know keeps its words and loses only the link.
        if (!item) {
            text.removeAttribute(platform::LinkAttributeName, run);
            continue;
        }
        const QString display = item->displayTitleForMainDocument(m_mainDocument);
        // Only the first occurrence of the display title inside the link is replaced; a link whose
        // words do not contain it keeps its text.
        const qsizetype found = display.isEmpty() ? -1 : text.string().mid(run.location, run.length).indexOf(display);
        if (found < 0)
            continue;
        const Range titleRange(run.location + found, display.size());
        if (!titles)
            titles = updatedCompiledBinderDocumentTitlesFromAttributedString_includePrefixesAndSuffixes(source, true);
        const auto updated = titles->constFind(item->uniqueID());
        Range converted = titleRange;
        if (updated != titles->constEnd()) {
            text.replaceCharacters(titleRange, updated.value());
            const qsizetype change = updated.value().size() - display.size();
            index += change;
            converted = Range(titleRange.location, updated.value().size());
        }
        // Runs for a title without an update too. The hook edits the text in place, so the change
        // in length is measured around the call.
        if (convert) {
            const qsizetype before = text.length();
            m_engineHooks.convertMultiMarkdownInTitleLine(m_engine, text, converted);
            index += text.length() - before;
        }
    }
    text.endEditing();
    return text;
}

std::optional<QString> PLMCompileTitles::updatedLinkableTitleStringFromText_range_rawTitle_binderDocument(
    const AttributedString& text, Range range, QString* rawTitle, PLMBinderDocumentPointer* item)
{
    using namespace plmcompiledrafthelperlinkedtitles;
    // Cleared before the early return, so that a caller reusing its variables does not see the
    // values of another range.
    if (rawTitle)
        rawTitle->clear();
    if (item)
        item->reset();
    const QList<std::pair<Range, QVariantMap>> sections = sectionRuns(text, range);
    // No value means that the range has no item section, which
    // addEndnoteGroupingSectionTitleAttributesToText takes as a reason to leave the range
    // unmarked.
    if (sections.isEmpty())
        return std::nullopt;
    const auto& [section, info] = sections.constFirst();
    Range prefixRange(Range::NotFound, 0);
    Range suffixRange(Range::NotFound, 0);
    const QString prefix = firstMarkIn(text, PLMTitlePrefix, section, &prefixRange).value_or(QString());
    const QString suffix = firstMarkIn(text, PLMTitleSuffix, section, &suffixRange).value_or(QString());
    const auto imageName = [&](Range within) {
        QString name;
        if (within.location == Range::NotFound)
            return name;
        JXAttributedStringAttachmentsMac::firstImageInRange_effectiveRange_filename(text, within, nullptr, &name);
        // Only the last extension is dropped: "map.v2.png" gives "map.v2".
        return name.isEmpty() ? name : QFileInfo(name).completeBaseName();
    };
    const QString raw = firstMarkIn(text, PLMTitle, section).value_or(info.value(QStringLiteral("Title")).toString());
    PLMBinderTree* binder = binderController();
    const PLMBinderDocumentPointer binderItem
        = binder ? binder->binderDocumentForUniqueID(info.value(QStringLiteral("BinderUUID")).toString()) : nullptr;
    if (rawTitle)
        *rawTitle = raw;
    if (item)
        *item = binderItem;
    const QString display = binderItem ? binderItem->displayTitleForMainDocument(m_mainDocument) : QString();
    QString candidate;
    if (m_formatCompileOptions.value(PLMCompileFormatUpdatePlumenerLinksWithPrefixAndSuffix).toBool())
        candidate
            = linkableTitleForTitle_withPrefix_andSuffix_originalBinderDocumentTitle(raw, prefix, suffix, display);
    else
        candidate = raw.isEmpty() ? display : raw;
    // Filled in after the parts are joined, so that variables in the prefix, separator and suffix
    // are resolved too and the test below sees the final words.
    candidate = stringByReplacingVariablesInString(candidate);
    const bool visible = std::any_of(candidate.cbegin(), candidate.cend(),
        [](QChar c) { return !isWhitespaceOrLineBreak(c) && c != QChar::ObjectReplacementCharacter; });
    if (visible)
        return candidate;
    // A title with nothing to read is named after a picture, the prefix's before the suffix's.
    // Without a named picture the blank candidate is returned, which still differs from no value.
    if (const QString name = imageName(prefixRange); !name.isEmpty())
        return name;
    if (const QString name = imageName(suffixRange); !name.isEmpty())
        return name;
    return candidate;
}

void PLMCompileTitles::addEndnoteGroupingSectionTitleAttributesToText(MutableAttributedString& text)
{
    // A section ends after the newline that stands before a form feed, and the form feed opens the
    // next one: "One\n\fTwo" is split into the ranges 0 to 4 and 4 to 8. The last section runs to
    // the end of the text.
    const QString& string = text.string();
    QList<Range> sections;
    qsizetype start = 0;
    for (qsizetype at = string.indexOf(QStringLiteral("\n\f")); at >= 0;
         at = string.indexOf(QStringLiteral("\n\f"), at + 1)) {
        sections.append(Range(start, at + 1 - start));
        start = at + 1;
    }
    sections.append(Range(start, string.size() - start));
    QList<std::pair<Range, QString>> titles;
    for (const Range& section : std::as_const(sections)) {
        if (section.length <= 0)
            continue;
        if (const std::optional<QString> title
            = updatedLinkableTitleStringFromText_range_rawTitle_binderDocument(text, section, nullptr, nullptr))
            titles.append({section, *title});
    }
    // The titles are looked up before the first edit, and adding an attribute changes no
    // characters, so the ranges stay valid throughout.
    text.beginEditing();
    for (const auto& [section, title] : std::as_const(titles))
        text.addAttribute(JXEndnotesSectionTitleAttributeName, title, section);
    text.endEditing();
}
