/*
 * Offers endings for a partly typed "<$...>" tag by plain prefix matching against fixed lists of
 * tag texts. A lookup checks the word's range, finds how much of the tag's opening stands before
 * the word, joins the groups for the given type and returns what remains of each matching tag. The
 * text view and caret entry points only work out a range and the shift state, then hand over to
 * that one lookup. No state is kept between calls except some lists that are built once and then
 * shared.
 */
#include "framework/text/PLMTextViewTagsAutoComplete.h"

#include "platform/appkit/Application.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/TextView.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>

namespace plmtagsautocomplete {

// Tag texts are read as Latin-1, so an entry outside that range would come out garbled.
QStringList list(std::initializer_list<const char*> tags)
{
    QStringList result;
    result.reserve(qsizetype(tags.size()));
    for (const char* tag : tags)
        result.append(QString::fromLatin1(tag));
    return result;
}

// At least one letter, and no lower-case one.
bool isUppercase(const QString& text)
{
    bool letter = false;
    for (const QChar c : text) {
        if (c.isLetter())
            letter = true;
    }
    return letter && text == text.toUpper();
}

} // namespace plmtagsautocomplete

using plmtagsautocomplete::list;

const QStringList& PLMTextViewTagsAutoComplete::autoNumberingTags()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A tag with both a plain and an argument form needs two entries, since matching is by
    // literal prefix: "<$n" finds both "<$n>" and "<$n:".
    static const QStringList tags = list({"<$n>", "<$sn>", "<$np>", "<$r>", "<$l>", "<$w>", "<$t>", "<$hn>", "<$ahn>",
        "<$hn_0>", "<$hn_level", "<$n:", "<$r:", "<$l:", "<$w:", "<$t:", "<$rst>", "<$rst_"});
    return tags;
}

const QStringList& PLMTextViewTagsAutoComplete::userAndProjectTags()
{
    static const QStringList tags = list({"<$surname>", "<$lastname>", "<$forename>", "<$firstname>", "<$initial>",
        "<$author>", "<$name>", "<$fullname>", "<$username>", "<$compilegroup>", "<$draftname>", "<$projecttitle>",
        "<$projectname>", "<$abbr_projecttitle>", "<$abbr_projectname>", "<$abbr_title>"});
    return tags;
}

QStringList PLMTextViewTagsAutoComplete::imageTags()
{
    // Both entries share a prefix, so "<$im" offers the bare start "img:" as well as the full
    // pattern with its name, width and height slots.
    return list({"<$img:", "<$img:name;w=x;h=y>"});
}

QStringList PLMTextViewTagsAutoComplete::includeTags()
{
    return list({"<$include>", "<$include:"});
}

const QStringList& PLMTextViewTagsAutoComplete::statisticsTags()
{
    static const QStringList tags = list({"<$wc>", "<$wc50>", "<$wc100>", "<$wc500>", "<$wc1000>", "<$cc>", "<$cc50>",
        "<$cc100>", "<$cc500>", "<$cc1000>"});
    return tags;
}

const QStringList& PLMTextViewTagsAutoComplete::dateAndTimeTags()
{
    static const QStringList tags = list({"<$date>", "<$shortdate>", "<$mediumdate>", "<$longdate>", "<$fulldate>",
        "<$time>", "<$shorttime>", "<$mediumtime>", "<$longtime>", "<$fulltime>", "<$year>", "<$shortnumericalmonth>",
        "<$numericalmonth>", "<$shortmonth>", "<$month>", "<$longmonth>", "<$day>", "<$shortday>", "<$longday>",
        "<$shortweekday>", "<$weekday>", "<$longweekday>"});
    return tags;
}

QStringList PLMTextViewTagsAutoComplete::documentTags()
{
    // Mixed case matters only for what is inserted. Matching ignores case, so "<$subdoc" still
    // finds "<$subDocCount>" and gives "subDocCount>".
    return list({"<$title>", "<$parenttitle>", "<$title_no_spaces>", "<$parenttitle_no_spaces>", "<$levelN_title>",
        "<$levelN_title_no_spaces>", "<$position>", "<$parentposition>", "<$label>", "<$status>", "<$keywords>",
        "<$synopsis>", "<$linecount>", "<$subDocCount>", "<$descendantCount>", "<$revision>", "<$createdDate>",
        "<$shortCreatedDate>", "<$mediumCreatedDate>", "<$longCreatedDate>", "<$fullCreatedDate>", "<$createdTime>",
        "<$shortCreatedTime>", "<$mediumCreatedTime>", "<$longCreatedTime>", "<$fullCreatedTime>", "<$modifiedDate>",
        "<$shortModifiedDate>", "<$mediumModifiedDate>", "<$longModifiedDate>", "<$fullModifiedDate>",
        "<$modifiedTime>", "<$shortModifiedTime>", "<$mediumModifiedTime>", "<$longModifiedTime>",
        "<$fullModifiedTime>", "<$custom:"});
}

QStringList PLMTextViewTagsAutoComplete::pageNumberTags()
{
    return list({"<$p>", "<$p-r>"});
}

QStringList PLMTextViewTagsAutoComplete::headerAndFooterTags()
{
    return list({"<$pagecount>", "<$pageGroupTitle>", "<$pageGroupParentTitle>"});
}

QStringList PLMTextViewTagsAutoComplete::placementTags()
{
    // The two tags that open with "<$--" are the reason the lookup accepts lead-ins of three and
    // four characters.
    return list({"<$blank_page>", "<$--endnotes-->", "<$--comments-->", "<$toc>", "<$ebook_start>"});
}

const QStringList& PLMTextViewTagsAutoComplete::templateTags()
{
    static const QStringList tags = list({"<$template_firstName>", "<$template_lastName>", "<$template_fullName>",
        "<$template_initial>", "<$template_street>", "<$template_city>", "<$template_state>", "<$template_ZIP>",
        "<$template_country>", "<$template_phoneNumber>", "<$template_email>", "<$template_projectName>"});
    return tags;
}

// The group order here is the order in which completions are offered, as the lookup filters this
// list without sorting it.
QStringList PLMTextViewTagsAutoComplete::placeholderTagsForType(int type)
{
    switch (type) {
    case 1:
        return autoNumberingTags() + userAndProjectTags() + imageTags() + statisticsTags() + dateAndTimeTags()
            + documentTags();
    // The only type that offers include, placement and template tags.
    case 2:
        return autoNumberingTags() + userAndProjectTags() + imageTags() + includeTags() + statisticsTags()
            + dateAndTimeTags() + documentTags() + pageNumberTags() + placementTags() + templateTags();
    case 3:
        return pageNumberTags() + headerAndFooterTags() + userAndProjectTags() + dateAndTimeTags() + statisticsTags();
    // Differs from type 1 only in lacking the document tags.
    default:
        return autoNumberingTags() + userAndProjectTags() + imageTags() + statisticsTags() + dateAndTimeTags();
    }
}

std::optional<QStringList>
PLMTextViewTagsAutoComplete::placeholderTagCompletionsForString_type_forPartialWordRange_shiftHeld(
    const QString& text, int type, platform::Range partialWordRange, bool shiftHeld)
{
    const qsizetype L = partialWordRange.location;
    const qsizetype N = partialWordRange.length;
    // A range that does not lie within the text gives no completions; an empty word at a valid
    // place passes.
    if (L < 0 || N < 0 || L + N > text.size())
        return std::nullopt;
    const QString word = text.mid(L, N);
    // How much of the tag stands before the partial word.
    qsizetype leadIn = -1;
    // The order of these tests matters: once a word at position 0 has been turned away, reading
    // the character at L - 1 is within bounds. In "<$--en" the word "en" starts at 4, the two- and
    // three-character tests see "--" and "$--", and the last one matches, giving a lead-in of 4.
    if (word.startsWith(u'<'))
        leadIn = 0;
    else if (L == 0)
        return std::nullopt;
    else if (word.startsWith(u'$') && text.at(L - 1) == u'<')
        leadIn = 1;
    else if (L >= 2 && QStringView(text).mid(L - 2, 2) == u"<$")
        leadIn = 2;
    else if (L >= 3 && QStringView(text).mid(L - 3, 3) == u"<$-")
        leadIn = 3;
    else if (L >= 4 && QStringView(text).mid(L - 4, 4) == u"<$--")
        leadIn = 4;
    if (leadIn < 0)
        return std::nullopt;
    const QString typed = text.mid(L - leadIn, N + leadIn);
    // The lead-in has no letters, so a bare "<$" does not count as upper-case and gives the tags
    // as listed unless shift is held.
    const bool upper = plmtagsautocomplete::isUppercase(typed) || shiftHeld;
    QStringList completions;
    for (const QString& tag : placeholderTagsForType(type)) {
        if (tag.startsWith(typed, Qt::CaseInsensitive)) {
            // Drops what already stands before the word, so that replacing the word does not
            // double it. For "<$na" the lead-in is 2 and "<$name>" gives "name>"; for "<$NA" it
            // gives "NAME>".
            const QString rest = tag.mid(leadIn);
            completions.append(upper ? rest.toUpper() : rest);
        }
    }
    // A returned list therefore always holds at least one completion.
    if (completions.isEmpty())
        return std::nullopt;
    return completions;
}

std::optional<QStringList>
PLMTextViewTagsAutoComplete::placeholderTagCompletionsForTextView_type_defaultCompletions_forPartialWordRange(
    const platform::TextView& textView, int type, const QStringList&, platform::Range partialWordRange)
{
    const bool shift = platform::Application::currentModifierFlags() & platform::ModifierFlag::Shift;
    return placeholderTagCompletionsForString_type_forPartialWordRange_shiftHeld(
        textView.string(), type, partialWordRange, shift);
}

std::optional<QStringList> PLMTextViewTagsAutoComplete::placeholderTagCompletionsBeforeCaret(
    const QString& text, qsizetype caret, int type, platform::Range* partialWordRange)
{
    // A caret outside the text is moved to its nearer end, which keeps the backward walk within
    // bounds.
    caret = std::clamp<qsizetype>(caret, 0, text.size());
    qsizetype start = caret;
    // Both halves of a surrogate pair count as word units, so the walk cannot stop in the middle
    // of one. "<", "$" and "-" end the word and are left for the lookup to recognise as lead-in.
    const auto isWordUnit
        = [](QChar unit) { return unit.isSurrogate() || platform::isAlphanumeric(unit.unicode()) || unit == u'_'; };
    while (start > 0 && isWordUnit(text.at(start - 1)))
        --start;
    if (start == caret)
        return std::nullopt;
    // In "<$title_no" with the caret at 10 the walk stops after "$", giving location 2 and length
    // 8.
    const platform::Range range(start, caret - start);
    // Set before the lookup, so the caller's range is filled in even when no tag matches; it is
    // left untouched when there is no word before the caret.
    if (partialWordRange)
        *partialWordRange = range;
    const bool shift = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
    return placeholderTagCompletionsForString_type_forPartialWordRange_shiftHeld(text, type, range, shift);
}

bool PLMTextViewTagsAutoComplete::isCompletionKey(const QKeyEvent& key)
{
    // The keypad flag is dropped because the modifiers are then compared for equality, where it
    // would spoil a match. Any other extra modifier, such as shift with Ctrl-Space, makes the key
    // no completion key.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Escape && modifiers == Qt::AltModifier)
        || (key.key() == Qt::Key_Space && modifiers == Qt::ControlModifier);
}
