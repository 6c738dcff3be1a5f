/*
 * Updates the e-book options of older formats after a read and saves the result to the file. A
 * format with only old e-book types gets the full update: a survey of its section layouts picks
 * the text that becomes the e-book base, and its findings set the indent options and the page
 * title style. A format that has modern types but whose layouts lack the base formatting setting
 * gets a smaller update of the layouts alone. Which one runs depends on flags set while the
 * sections were read, so that reading must come first. Both change the caller's map, and the file
 * is written only after that.
 */
#include "PLMCompileFormatDataManager.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Attributes.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QDebug>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <optional>

using platform::Attributes;
using platform::ParagraphStyle;

namespace compileformatebookupdate {

// The type is checked because value<QFont>() on an absent attribute would return a default font,
// and the callers need to tell "no font" from a real one.
std::optional<QFont> fontOf(const Attributes& attributes)
{
    const QVariant font = attributes.value(platform::FontAttributeName);
    if (font.metaType() != QMetaType::fromType<QFont>())
        return std::nullopt;
    return font.value<QFont>();
}

// Answers nothing for an absent style in the same way, which isPlain and firstLineIndent each
// treat as a text without indents.
std::optional<ParagraphStyle> paragraphStyleOf(const Attributes& attributes)
{
    const QVariant style = attributes.value(platform::ParagraphStyleAttributeName);
    if (style.metaType() != QMetaType::fromType<ParagraphStyle>())
        return std::nullopt;
    return style.value<ParagraphStyle>();
}

// A missing key gives empty attributes, so callers find no font and no paragraph style instead of
// failing.
Attributes attributesOf(const QVariantMap& record, const QString& key)
{
    return record.value(key).value<Attributes>();
}

bool isBold(const std::optional<QFont>& font)
{
    // No font counts as not bold. The traits are a bit mask, so other traits on the font do not
    // matter.
    return font && (platform::FontManager::traits(*font) & platform::BoldFontMask);
}

// Text without indents on either side and in an ordinary alignment (no paragraph style counts as such).
bool isPlain(const Attributes& attributes)
{
    const std::optional<ParagraphStyle> style = paragraphStyleOf(attributes);
    if (!style)
        return true;
    const platform::TextAlignment alignment = style->alignment();
    // The first-line indent is left out on purpose of the test: a paragraph that indents only its
    // first line is still plain, while centred or right-aligned text is not.
    return style->headIndent() == 0 && style->tailIndent() == 0
        && (alignment == platform::TextAlignment::Left || alignment == platform::TextAlignment::Justified
            || alignment == platform::TextAlignment::Natural);
}

double firstLineIndent(const Attributes& attributes)
{
    const std::optional<ParagraphStyle> style = paragraphStyleOf(attributes);
    return style ? style->firstLineHeadIndent() : 0;
}

// Whether the layout text A makes a better e-book base than the candidate C: a font where C has none, a size
// nearer to 12 points, then a proportional font over a fixed-pitch one, then a first-line indent.
bool replacesCandidate(const Attributes& a, const Attributes& c)
{
    // From here on each test decides only when it finds a difference, and a full tie answers
    // false, so the earlier layout keeps its place.
    if (a == c)
        return false;
    const std::optional<QFont> fontA = fontOf(a);
    const std::optional<QFont> fontC = fontOf(c);
    if (fontA && !fontC)
        return true;
    if (!fontA || !fontC)
        return false;
    // The distance counts in both directions: 11 points (1 away) beats 14 points (2 away), while
    // 11 and 13 are equal and go on to the pitch test.
    const double distanceA = std::abs(fontA->pointSizeF() - 12);
    const double distanceC = std::abs(fontC->pointSizeF() - 12);
    if (distanceA < distanceC)
        return true;
    if (distanceA != distanceC)
        return false;
    const bool fixedA = platform::FontManager::isFixedPitch(*fontA);
    const bool fixedC = platform::FontManager::isFixedPitch(*fontC);
    if (fixedC && !fixedA)
        return true;
    // A fixed-pitch A cannot win against a proportional C at the same distance: the test above
    // needs A to be proportional, and this one needs both to be alike.
    return fixedA == fixedC && firstLineIndent(c) == 0 && firstLineIndent(a) > 0;
}

struct LegacyLayoutSurvey {
    // Text attributes of the layout chosen as the e-book base; stays empty when no layout includes
    // text.
    std::optional<Attributes> candidate;
    // True when at least one layout has a bold title or title prefix in use; a newly made page
    // title style is then bold as well.
    bool boldTitles = false;
    // The three counts cover only layouts that include text, and runLegacyUpdate asks only whether
    // each is above zero.
    int firstParagraphCount = 0;
    int emptyLinesCount = 0;
    int otherElementsCount = 0;
};

// Makes one pass that both gathers the survey and edits the list, so the caller has to store the
// list back into the options.
LegacyLayoutSurvey surveyLayouts(QVariantList& layouts)
{
    LegacyLayoutSurvey survey;
    // Set once a plain layout with the section text name is found. From then on no layout of
    // another name can take its place, but a later plain one of the same name still does.
    bool sectionText = false;
    bool previousPlain = false;
    const QString sectionTextName = platform::localized("Section Text");
    for (QVariant& value : layouts) {
        QVariantMap layout = value.toMap();
        // Each layout, with or without text, is told not to use the base formatting, so that it
        // keeps its own look in e-books. The map is a copy, hence the assignment back into the
        // list.
        layout.insert(PLMSectionLayoutEbookTextAndNotesUseBaseFormatting, false);
        value = layout;
        if (layout.value(PLMIncludeTitles).toBool() && isBold(fontOf(attributesOf(layout, PLMTitleAttributes))))
            survey.boldTitles = true;
        // The prefix counts whenever it has text, even in a layout that does not include titles.
        if (!layout.value(PLMTitlePrefixString).toString().isEmpty()
            && isBold(fontOf(attributesOf(layout, PLMTitlePrefixAttributes))))
            survey.boldTitles = true;
        // Placed after the title checks so that layouts showing only titles still count for bold
        // titles, while they can neither supply the base text nor raise the counts.
        if (!layout.value(PLMIncludeText).toBool())
            continue;
        switch (layout.value(PLMSectionLayoutHeadIndentsOverrideType).toLongLong()) {
        case 1:
            ++survey.firstParagraphCount;
            break;
        case 2:
            ++survey.emptyLinesCount;
            break;
        case 3:
            ++survey.otherElementsCount;
            break;
        default:
            break;
        }
        const Attributes text = attributesOf(layout, PLMTextAttributes);
        const bool plain = isPlain(text);
        if (plain && layout.value(PLMSectionLayoutName).toString() == sectionTextName) {
            survey.candidate = text;
            sectionText = true;
            previousPlain = true;
            continue;
        }
        if (!sectionText) {
            // The first layout with text is taken whatever it looks like. Later, a plain text
            // directly after one that is not plain takes over without a font comparison. For
            // example, centred 12 points followed by plain 14 points gives the 14; a plain 11
            // points next is compared and wins, being nearer to 12. previousPlain describes the
            // previous layout with text, not the candidate.
            if (!survey.candidate || (plain && !previousPlain))
                survey.candidate = text;
            else if (replacesCandidate(text, *survey.candidate))
                survey.candidate = text;
        }
        previousPlain = plain;
    }
    return survey;
}

// The format's compile style of that name and kind (the last one of the name wins), or nothing.
std::optional<QVariantMap> styleNamed(const QVariantList& styles, const QString& name, bool characterStyle)
{
    std::optional<QVariantMap> found;
    for (const QVariant& value : styles) {
        const QVariantMap style = value.toMap();
        // Type 1 is a character style; another number, or a missing type, which reads as 0, counts
        // as a paragraph style.
        const bool isCharacterStyle = style.value(PLMCompileFormatStyleType).toLongLong() == 1;
        if (isCharacterStyle == characterStyle && style.value(PLMCompileFormatStyleName).toString() == name)
            found = style;
    }
    return found;
}

QVariantMap newPageTitleStyle(const std::optional<Attributes>& candidate, bool bold)
{
    // Falls back to the user font both when there is no candidate and when the candidate has no
    // font. With 12 points the size below becomes 14.4, doubled 28.8, rounded 29, halved 14.5.
    QFont font = (candidate ? fontOf(*candidate) : std::nullopt).value_or(platform::FontManager::userFont());
    // 1.2 times the size, to the half point that the style's formatting (RTF) can hold, so that the options
    // equal those of the rewritten file.
    font = platform::FontManager::convertFontToSize(font, std::round(font.pointSizeF() * 1.2 * 2) / 2);
    if (bold)
        font = platform::FontManager::convertFontToHaveTrait(font, platform::BoldFontMask);
    ParagraphStyle paragraph;
    paragraph.setLineHeightMultiple(1.5);
    paragraph.setAlignment(platform::TextAlignment::Center);
    paragraph.setHeaderLevel(1);
    Attributes attributes;
    attributes.insert(platform::FontAttributeName, font);
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(paragraph));

    QVariantMap style;
    style.insert(PLMCompileFormatStyleName, platform::localized("Page Title"));
    // Generated once here; updateStyleAssignments reads it back from the record, so that the
    // option and the style carry the same identifier.
    style.insert(PLMCompileFormatStyleIdentifier, JXStringUtilities::uniqueString());
    // The options keep one fixed type per key, hence the explicit qint64. The 0 makes this a
    // paragraph style, so styleNamed finds it under its name on a later search.
    style.insert(PLMCompileFormatStyleType, qint64(0));
    style.insert(PLMCompileFormatStyleAffectsFont, true);
    style.insert(PLMCompileFormatStyleAffectsFontSize, true);
    style.insert(PLMCompileFormatStyleAttributes, QVariant::fromValue(attributes));
    for (const QString& key : {PLMCompileFormatStyleRemoveFirstParagraphHeadIndent,
             PLMCompileFormatStyleRemoveFirstIndentOnlyAffectsSingleParagraphs,
             PLMCompileFormatStyleRemoveNextParagraphHeadIndent, PLMCompileFormatStyleDeleteText,
             PLMCompileFormatStyleTreatAsRawMarkup, PLMCompileFormatStyleMatchRightIndentWithLeft})
        style.insert(key, false);
    for (const QString& key : {PLMCompileFormatStylePrefixString, PLMCompileFormatStyleSuffixString,
             PLMCompileFormatStyleParagraphPrefixString, PLMCompileFormatStyleParagraphSuffixString,
             PLMCompileFormatStyleOverrideName})
        style.insert(key, QString(""));
    style.insert(PLMCompileFormatStyleCSSClassName, QStringLiteral("page-title"));
    return style;
}

void updateStyleAssignments(QVariantMap& options, const LegacyLayoutSurvey& survey)
{
    QVariantList styles = options.value(PLMCompileFormatStyles).toList();
    // Styles are matched by their localized names. Code Span is looked up among the character
    // styles, the other three among the paragraph styles.
    const std::pair<QString, std::optional<QVariantMap>> assignments[]
        = {{PLMCompileFormatMMDBlockQuoteStyleID, styleNamed(styles, platform::localized("Block Quote"), false)},
            {PLMCompileFormatMMDCodeBlockStyleID, styleNamed(styles, platform::localized("Code Block"), false)},
            {PLMCompileFormatMMDCaptionStyleID, styleNamed(styles, platform::localized("Caption"), false)},
            {PLMCompileFormatMMDCodeSpanStyleID, styleNamed(styles, platform::localized("Code Span"), true)}};
    for (const auto& [key, style] : assignments) {
        // A key already present stays as it is, and without a matching style no key is added.
        if (!options.contains(key) && style)
            options.insert(key, style->value(PLMCompileFormatStyleIdentifier).toString());
    }
    if (options.contains(PLMCompileFormatPageTitleStyleID))
        return;
    // An existing paragraph style of this name is reused, so that no second one is made.
    if (const std::optional<QVariantMap> pageTitle = styleNamed(styles, platform::localized("Page Title"), false)) {
        options.insert(PLMCompileFormatPageTitleStyleID, pageTitle->value(PLMCompileFormatStyleIdentifier).toString());
        return;
    }
    const QVariantMap created = newPageTitleStyle(survey.candidate, survey.boldTitles);
    options.insert(PLMCompileFormatPageTitleStyleID, created.value(PLMCompileFormatStyleIdentifier).toString());
    styles.append(created);
    // Keeps the list in name order without regard to case. The sort must be stable, because
    // styleNamed takes the last of several equal names and a changed order among them would change
    // its answer.
    std::stable_sort(styles.begin(), styles.end(), [](const QVariant& a, const QVariant& b) {
        return QString::compare(a.toMap().value(PLMCompileFormatStyleName).toString(),
                   b.toMap().value(PLMCompileFormatStyleName).toString(), Qt::CaseInsensitive)
            < 0;
    });
    // The list edited here is a copy; the returns above leave the stored styles untouched.
    options.insert(PLMCompileFormatStyles, styles);
}

void runLegacyUpdate(QVariantMap& options)
{
    QVariantList layouts = options.value(PLMCompileFormatSectionLayouts).toList();
    const LegacyLayoutSurvey survey = surveyLayouts(layouts);
    options.insert(PLMCompileFormatSectionLayouts, layouts);
    // Without a candidate the base attributes already in the options stay.
    if (survey.candidate) {
        Attributes base = *survey.candidate;
        // The base is to hold formatting alone; with these identifiers left in, it would still
        // point to the styles of the layout it was taken from.
        base.remove(JXParagraphStyleIDAttributeName);
        base.remove(JXCharacterStyleIDAttributeName);
        options.insert(PLMCompileFormatEBookBaseAttributes, QVariant::fromValue(base));
    }
    // These four replace whatever the options held. One layout of type 1 turns on only the option
    // for headings, one of type 2 those for separators and blank lines, and one of type 3 all
    // four.
    const bool other = survey.otherElementsCount > 0;
    options.insert(PLMCompileFormatEBookRemoveHeadIndentsAfterOtherElements, other);
    options.insert(PLMCompileFormatEBookRemoveHeadIndentsAfterHeadings, survey.firstParagraphCount > 0 || other);
    options.insert(PLMCompileFormatEBookRemoveHeadIndentsAfterSeparators, survey.emptyLinesCount > 0 || other);
    options.insert(PLMCompileFormatEBookRemoveHeadIndentsAfterBlankLines, survey.emptyLinesCount > 0 || other);
    updateStyleAssignments(options, survey);
}

// Layouts whose text or notes carry a paragraph style keep their own formatting in e-books. Answers whether
// a layout changed.
bool runLayoutUpdate(QVariantMap& options)
{
    QVariantList layouts = options.value(PLMCompileFormatSectionLayouts).toList();
    bool changed = false;
    for (QVariant& value : layouts) {
        QVariantMap layout = value.toMap();
        // A style on text or notes that the layout does not include is ignored.
        const bool styledText = layout.value(PLMIncludeText).toBool()
            && attributesOf(layout, PLMTextAttributes).contains(JXParagraphStyleIDAttributeName);
        const bool styledNotes = layout.value(PLMIncludeNotes).toBool()
            && attributesOf(layout, PLMNotesAttributes).contains(JXParagraphStyleIDAttributeName);
        if (!styledText && !styledNotes)
            continue;
        // The two settings go together: the layout leaves the base formatting and applies its own
        // instead.
        layout.insert(PLMSectionLayoutEbookTextAndNotesUseBaseFormatting, false);
        layout.insert(PLMSectionLayoutOverridesTextAndNotesFormatting, true);
        value = layout;
        changed = true;
    }
    if (changed)
        options.insert(PLMCompileFormatSectionLayouts, layouts);
    // The answer decides whether the file is rewritten, so a format in which nothing changed is
    // not touched on disk.
    return changed;
}

} // namespace compileformatebookupdate

void PLMCompileFormatDataManager::modernizeEbookOptionsIfNecessary_atURL(QVariantMap& options, const QUrl& url)
{
    using namespace compileformatebookupdate;
    if (m_builtInFormat)
        return;
    // The legacy flag is set only when the file itself lists no modern type. The reader has by now
    // added those types to the options, so a rewritten file no longer counts as legacy. In the
    // other branch the layout update is part of the condition: it runs only when both flags hold,
    // and the function goes on to the file only if it changed something.
    if (m_legacyEbookFormat) {
        runLegacyUpdate(options);
    } else if (!(m_containsModernEbookFormat && m_sectionLayoutsNeedEbookUpdate && runLayoutUpdate(options))) {
        return;
    }

    // The file is rewritten once, so the next read finds it up to date. A file the user may not change is
    // left as it is; the updated options serve this reading either way.
    const QString path = url.toLocalFile();
    // Both questions are asked: isWritable is about the current user, who may have rights beyond
    // the file's marks, while the permission bits show whether the file is marked read-only for
    // everyone.
    const QFileInfo file(path);
    const bool markedWritable
        = file.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
    if (!file.isWritable() || !markedWritable)
        return;
    // xmlData writes from m_options and not from the map passed in, so the updated options have to
    // be stored before the call.
    m_options = options;
    platform::Error error;
    // A failed write is only logged; the read goes on with the updated options, and the next read
    // of the file does the update again.
    if (!platform::writeDataToFileAtomically(xmlData(), path, &error))
        qWarning().noquote()
            << QStringLiteral("Could not update the compile format at %1: %2").arg(path, error.localizedDescription());
}
