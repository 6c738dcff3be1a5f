// Section separators: the separator an item gets, its text in each output family, the tidying of its
// range in the compiled text, its font, and the blank-line separator inside an item's text.
#include "PLMCompileSeparators.h"
#include "app/compile/PLMCompilePlaceholders.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/conversion/JXCSSHelper.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QDebug>

using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

namespace plmcompileseparators {

constexpr QChar PageBreak(0x0C);

bool isLineBreak(QChar c)
{
    return platform::isNewline(c.unicode());
}

bool isWhitespaceOrLineBreak(QChar c)
{
    return c.isSpace() || isLineBreak(c);
}

// Falls back to the default paragraph style when the character has none, so callers can edit the
// result without a check.
ParagraphStyle paragraphStyleAt(const platform::AttributedString& text, qsizetype index)
{
    const QVariant value = text.attribute(platform::ParagraphStyleAttributeName, index);
    return value.canConvert<ParagraphStyle>() ? value.value<ParagraphStyle>() : ParagraphStyle::defaultParagraphStyle();
}

// Bold, italics and underline off; centred (keeping the indents only when asked).
void removeBoldItalicsAndUnderline(MutableAttributedString& text, Range range, bool center, bool respectIndents)
{
    if (range.length <= 0)
        return;
    text.removeAttribute(platform::UnderlineStyleAttributeName, range);
    // The new fonts are collected first and set after the enumeration, so that the runs don't
    // change while they are being walked. The paragraph styles below are handled the same way.
    QList<std::pair<Range, QFont>> fonts;
    text.enumerateAttribute(platform::FontAttributeName, range, {}, [&](const QVariant& value, Range run, bool&) {
        if (!value.canConvert<QFont>())
            return;
        // A regular upright font would come back as it is: nothing to look up or to change.
        const QFont font = value.value<QFont>();
        // The type check matters: a value that merely converts to a font, such as a string, goes
        // on and is stored as a real QFont. Light weights go on as well, since they aren't
        // QFont::Normal.
        if (value.typeId() == QMetaType::QFont && font.weight() == QFont::Normal && !font.italic())
            return;
        fonts.append({run,
            platform::FontManager::convertFontToNotHaveTrait(
                font, platform::FontTraitMask(platform::BoldFontMask | platform::ItalicFontMask))});
    });
    for (const auto& [run, font] : std::as_const(fonts))
        text.addAttribute(platform::FontAttributeName, font, run);
    // Without centring, the alignment and the indents both stay as they are, whatever
    // respectIndents says.
    if (!center)
        return;
    QList<std::pair<Range, ParagraphStyle>> styles;
    text.enumerateAttribute(
        platform::ParagraphStyleAttributeName, range, {}, [&](const QVariant& value, Range run, bool&) {
            // A run without a paragraph style starts from a new one, so it is centred too.
            ParagraphStyle style
                = value.canConvert<ParagraphStyle>() ? value.value<ParagraphStyle>() : ParagraphStyle();
            style.setAlignment(platform::TextAlignment::Center);
            if (!respectIndents) {
                style.setFirstLineHeadIndent(0);
                style.setHeadIndent(0);
                style.setTailIndent(0);
            }
            styles.append({run, style});
        });
    for (const auto& [run, style] : std::as_const(styles))
        text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), run);
}

// What a separator must not inherit from the text around it: notes, style IDs, title and main text
// marks, bookmarks, links, attachments, colours and lines. Font and paragraph style are absent
// because cleanSeparatorRange_ofText_center_centeringRespectsIndents adjusts those itself.
const QStringList& separatorAttributesToRemove()
{
    static const QStringList names {JXAnnotationAttributeName, JXFootnoteAttributeName, JXCommentAttributeName,
        JXLinkedCommentAttributeName, PLMTitleComponentCase, JXParagraphStyleIDAttributeName,
        JXCharacterStyleIDAttributeName, JXPreserveFormattingAttributeName, PLMDualDialogueBlock, PLMTitle,
        PLMTitlePrefix, PLMTitleSuffix, PLMExpectedFont, PLMCompileReplacementsHandledAttributeName,
        PLMBinderDocTitleInfo, PLMMainTextArea, PLMCompileMainTextOrNotesAttributeName,
        PLMCompileFirstRegularHTMLParagraphAttributeName, PLMCompileHTMLSectionIsHiddenAttributeName,
        JXRTFBookmarkAttributeName, JXRTFSectionInfoAttributeName, PLMCompiledTextRectoVersoSettingAttributeName,
        platform::AttachmentAttributeName, platform::ForegroundColorAttributeName,
        platform::BackgroundColorAttributeName, platform::UnderlineStyleAttributeName,
        platform::StrikethroughStyleAttributeName, platform::LinkAttributeName};
    return names;
}

} // namespace plmcompileseparators

PLMCompileSeparators::PLMCompileSeparators(Settings settings, PLMCompilePlaceholders& placeholders, Hooks hooks)
    : m_compileFileType(settings.compileFileType)
    , m_formatCompileOptions(settings.formatCompileOptions)
    , m_placeholders(placeholders)
    , m_hooks(std::move(hooks))
{
}

// Type 0 is the custom text, 1 a line end, 2 a blank line, and any other value a page break. The
// custom text "* * *" becomes "\n* * *\n" in plain output; the leading line end closes the
// paragraph before it.
QString PLMCompileSeparators::separatorStringForType_customString(quint64 type, const QString& customString) const
{
    using namespace plmcompileseparators;
    // No line end follows the form feed, so the next text shares its paragraph.
    // fixPageBreaksFormattingInText relies on that when it copies the style of the following
    // character.
    const QString pageBreak = QStringLiteral("\n") + plmcompileseparators::PageBreak;
    if (isMultiMarkdownOutputType(m_compileFileType)) {
        switch (type) {
        case 0:
            return QStringLiteral("\n%1\n").arg(customString);
        case 1:
            // In Markdown, two spaces before a line end make a hard line break; a bare line end
            // would merely continue the paragraph.
            return QStringLiteral("  \n");
        case 2:
            return QStringLiteral("\n\n");
        default:
            // LaTeX based output gets a raw page command, the other MultiMarkdown types a
            // horizontal rule. The blank line in front of the rule is needed, because dashes
            // directly under a line of text would turn that line into a heading.
            return m_compileFileType == PLMCompileOutputType::MultiMarkdownLaTeX
                    || m_compileFileType == PLMCompileOutputType::MultiMarkdownPDF
                ? QStringLiteral("\n\n`\\newpage`{=latex}\n\n")
                : QStringLiteral("\n\n----\n\n");
        }
    }
    if (isHTML5EBookOutputType(m_compileFileType)) {
        switch (type) {
        case 0: {
            QString lines = customString;
            // HTML shows a line end as a space, so the line ends within a custom separator become
            // break tags.
            lines.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
            return QStringLiteral("\n<p class=\"separator\">%1</p>\n").arg(lines);
        }
        case 1:
            return QStringLiteral("\n");
        case 2:
            return QStringLiteral("\n<p class=\"separator\"><br /></p>\n");
        default:
            return pageBreak;
        }
    }
    switch (type) {
    case 0:
        return QStringLiteral("\n%1\n").arg(customString);
    case 1:
        return QStringLiteral("\n");
    case 2:
        return QStringLiteral("\n\n");
    default:
        return pageBreak;
    }
}

// A layout's own settings win unless it asks for the defaults. Without a layout, the default is
// picked by whether the item has children, not by its kind; a null item counts as having none.
QVariantMap PLMCompileSeparators::sectionSeparatorOptionsForBinderDocument(const ItemPointer& item) const
{
    const std::optional<QVariantMap> layout = m_hooks.sectionLayoutOptions(item);
    if (layout && !layout->value(PLMSeparatorUseDefaultSettings).toBool())
        return *layout;
    const bool hasChildren = item && item->childCount() > 0;
    return m_formatCompileOptions
        .value(
            hasChildren ? PLMCompileFormatFolderDefaultSeparatorSettings : PLMCompileFormatTextDefaultSeparatorSettings)
        .toMap();
}

PLMCompileSeparators::SeparatorChoice PLMCompileSeparators::separatorStringForBinderDocument_previousSeparatorOptions(
    const ItemPointer& item, const std::optional<QVariantMap>& previous)
{
    SeparatorChoice choice;
    const QVariantMap options = sectionSeparatorOptionsForBinderDocument(item);
    // The missing ID is just logged and the choice continues. An absent ID reads as an empty
    // string below, so two neighbours that both lack one count as the same layout.
    if (!options.contains(PLMSectionLayoutIdentifier))
        qWarning().noquote()
            << "*** Error in -separatorStringForBinderDocument:previousSeparatorIdentifier:"
               "usedSeparatorIdentifier:type:centerSeparator:forcePageBreakAfter: - nil section layout ID.";
    QString custom;
    // Order of precedence: the previous item's override for what follows it, then the separator
    // between two sections of the same layout, then the one before a section. With no previous
    // options, as for a first item, the last case applies.
    if (previous && previous->value(PLMSeparatorOverrideAfter).toBool()) {
        choice.type = previous->value(PLMSeparatorAfterOverrideSectionType).toULongLong();
        custom = previous->value(PLMSeparatorAfterOverideCustomString).toString();
    } else if (previous
        && previous->value(PLMSectionLayoutIdentifier).toString()
            == options.value(PLMSectionLayoutIdentifier).toString()) {
        choice.type = options.value(PLMSeparatorBetweenSectionsType).toULongLong();
        custom = options.value(PLMSeparatorBetweenSectionsCustomString).toString();
    } else {
        choice.type = options.value(PLMSeparatorBeforeSectionType).toULongLong();
        custom = options.value(PLMSeparatorBeforeSectionCustomString).toString();
    }
    choice.usedOptions = options;
    choice.text = separatorStringForType_customString(choice.type, custom);
    // Types other than 0 have fixed texts without variables, so they skip the replacement and
    // leave center at its initial value.
    if (choice.type == 0)
        choice.text = separatorByReplacingVariablesInCustomSeparator_type_binderDocument_centerSeparator(
            choice.text, choice.type, item, &choice.center);
    return choice;
}

// Replaces the variables and then drops one line end if they left too many at the end. "\n", a
// variable and "\n" with an empty value gives "\n\n", which is cut to "\n" and not centred. With
// the value "X\n" it gives "\nX\n\n", which is cut to "\nX\n" and stays centred.
QString PLMCompileSeparators::separatorByReplacingVariablesInCustomSeparator_type_binderDocument_centerSeparator(
    const QString& separator, quint64 type, const ItemPointer& item, bool* center)
{
    using namespace plmcompileseparators;
    if (center)
        *center = true;
    QString result
        = m_placeholders.stringByReplacingVariablesInString_binderDocument_updateImageVariables(separator, item, false);
    // A custom separator must keep a line end on both sides; if the replacement lost one, the text
    // is returned with its variables unreplaced.
    if (type == 0 && !(result.startsWith(QLatin1Char('\n')) && result.endsWith(QLatin1Char('\n'))))
        return separator;
    // An equal length is taken to mean that no variable was replaced, so blank lines put there on
    // purpose are kept.
    if (result.length() == separator.length() || result.length() <= 1)
        return result;
    qsizetype last = result.length() - 1;
    while (last >= 0 && isLineBreak(result.at(last)))
        --last;
    // At most one line break after the last visible character is the normal form, as in "\nPart
    // One\n", and needs no cut. If last is -1 the text holds line breaks alone and goes on to be
    // shortened.
    if (last >= 0 && last + 1 >= result.length() - 1)
        return result;
    result.chop(1);
    if (center)
        *center = std::any_of(result.cbegin(), result.cend(), [](QChar c) { return !isLineBreak(c); });
    return result;
}

void PLMCompileSeparators::cleanSeparatorRange_ofText_center_centeringRespectsIndents(
    Range range, MutableAttributedString& text, bool center, bool respectIndents)
{
    using namespace plmcompileseparators;
    // An empty range, or one that reaches past the end of the text, is ignored.
    if (range.length <= 0 || range.location + range.length > text.length())
        return;
    // A separator that begins inside a footnote run takes the font of the character before that
    // run, not the footnote's. This has to come before the attributes are stripped, since the
    // footnote attribute that marks the run is removed below.
    if (text.attributesAtIndex(range.location).contains(JXFootnoteAttributeName)) {
        Range run;
        text.attribute(JXFootnoteAttributeName, range.location, &run, Range(0, range.location + range.length));
        if (run.location > 0) {
            const QVariant font = text.attribute(platform::FontAttributeName, run.location - 1);
            if (font.isValid())
                text.addAttribute(platform::FontAttributeName, font, range);
            else
                text.removeAttribute(platform::FontAttributeName, range);
        }
    }
    // Every name taken off each run at once: one change of the text rather than one for each name.
    QList<std::pair<Range, platform::Attributes>> cleaned;
    text.enumerateAttributes(range, {}, [&cleaned](const platform::Attributes& attributes, Range run, bool&) {
        platform::Attributes without = attributes;
        for (const QString& name : separatorAttributesToRemove())
            without.remove(name);
        // Runs that carried none of the names are left alone. For the others, without still holds
        // the remaining attributes, because setAttributes replaces the whole set.
        if (without.size() != attributes.size())
            cleaned.append({run, without});
    });
    for (const auto& [run, attributes] : std::as_const(cleaned))
        text.setAttributes(attributes, run);
    if (text.string().at(range.location) != QLatin1Char('\n') || range.length < 2)
        return;
    // The first line end belongs to the paragraph before the separator and keeps that paragraph's
    // formatting. For "\n* * *\n" at Range(10, 7), the part to format is Range(11, 6).
    const Range rest(range.location + 1, range.length - 1);
    removeBoldItalicsAndUnderline(text, rest, center, respectIndents);
    // True when the separator's first line is blank, as in "\n\n". The paragraph spacing is then
    // set to zero, so that it doesn't add to the height of the blank line; a separator with
    // visible text there keeps its spacing.
    const bool beginsWithEmptyLine = text.string().at(range.location + 1) == QLatin1Char('\n');
    QList<std::pair<Range, ParagraphStyle>> styles;
    text.enumerateAttribute(
        platform::ParagraphStyleAttributeName, rest, {}, [&](const QVariant& value, Range run, bool&) {
            if (!value.canConvert<ParagraphStyle>())
                return;
            ParagraphStyle style = value.value<ParagraphStyle>();
            // These styles have no spacing, lists or blocks to take away, so they aren't written
            // again.
            if (style.paragraphSpacing() == 0 && style.paragraphSpacingBefore() == 0 && style.textLists().isEmpty()
                && style.textBlocks().isEmpty())
                return;
            style.setTextLists({});
            style.setTextBlocks({});
            if (beginsWithEmptyLine) {
                style.setParagraphSpacing(0);
                style.setParagraphSpacingBefore(0);
            }
            styles.append({run, style});
        });
    for (const auto& [run, style] : std::as_const(styles))
        text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), run);
}

void PLMCompileSeparators::fixPageBreaksFormattingInText(MutableAttributedString& text)
{
    using namespace plmcompileseparators;
    const QString& string = text.string();
    // Stops one short of the end, because a form feed in the last position has no following
    // character to take a style from.
    for (qsizetype i = 0; i + 1 < string.length(); ++i) {
        // Only form feeds at the start of the text or right after a line break are handled; one in
        // the middle of a line keeps its style.
        if (string.at(i) != plmcompileseparators::PageBreak || (i > 0 && !isLineBreak(string.at(i - 1))))
            continue;
        // Takes a run of form feeds as a whole. In "a\n\f\fB" the run starts at 2 and first
        // becomes 4, so positions 2 and 3 both get the style of "B", without its lists and blocks.
        qsizetype first = i;
        while (first < string.length() && string.at(first) == plmcompileseparators::PageBreak)
            ++first;
        if (first >= string.length())
            break;
        ParagraphStyle style = paragraphStyleAt(text, first);
        style.setTextLists({});
        style.setTextBlocks({});
        const QVariant value = QVariant::fromValue(style);
        for (qsizetype b = i; b < first; ++b) {
            if (!platform::attributeValuesEqual(text.attribute(platform::ParagraphStyleAttributeName, b), value))
                text.addAttribute(platform::ParagraphStyleAttributeName, value, Range(b, 1));
        }
        // The loop's increment then lands on the first character after the run.
        i = first - 1;
    }
}

// Sets the font on visible characters and leaves the whitespace its own: for "\n* * *\n" from 0,
// positions 1, 3 and 5 change. The range must lie within the text, as it isn't checked here.
void PLMCompileSeparators::applyFont_toSeparatorRange_ofText(
    const QFont& font, Range range, MutableAttributedString& text)
{
    using namespace plmcompileseparators;
    if (range.length <= 0)
        return;
    const QString& string = text.string();
    qsizetype i = range.location;
    const qsizetype end = range.location + range.length;
    while (i < end) {
        if (isWhitespaceOrLineBreak(string.at(i))) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < end && !isWhitespaceOrLineBreak(string.at(j)))
            ++j;
        text.addAttribute(platform::FontAttributeName, font, Range(i, j - i));
        i = j;
    }
}

// Trims the attribute from both ends of the range and keeps it on whitespace between visible
// characters. For "\n* * *\n" at Range(0, 7), it is removed at 0 and at 6 but stays on the inner
// spaces.
void PLMCompileSeparators::removeAttribute_fromWhitespaceAroundRange_ofText(
    const QString& name, Range range, MutableAttributedString& text)
{
    using namespace plmcompileseparators;
    if (text.isEmpty() || range.length <= 0)
        return;
    const QString& string = text.string();
    qsizetype start = range.location;
    const qsizetype end = range.location + range.length;
    while (start < end && isWhitespaceOrLineBreak(string.at(start)))
        ++start;
    // The range is all whitespace, so the attribute goes from the whole of it.
    if (start == end) {
        text.removeAttribute(name, range);
        return;
    }
    qsizetype last = end;
    while (last > start && isWhitespaceOrLineBreak(string.at(last - 1)))
        --last;
    if (start > range.location)
        text.removeAttribute(name, Range(range.location, start - range.location));
    if (last < end)
        text.removeAttribute(name, Range(last, end - last));
}

bool PLMCompileSeparators::containsCustomSeparatorsInFormatCompileOptions(const QVariantMap& options)
{
    // The contains checks are needed because a missing type would read as 0, which is the value
    // for a custom separator.
    const auto customBeforeOrBetween = [](const QVariantMap& settings) {
        return (settings.contains(PLMSeparatorBeforeSectionType)
                   && settings.value(PLMSeparatorBeforeSectionType).toLongLong() == 0)
            || (settings.contains(PLMSeparatorBetweenSectionsType)
                && settings.value(PLMSeparatorBetweenSectionsType).toLongLong() == 0);
    };
    if (customBeforeOrBetween(options.value(PLMCompileFormatFolderDefaultSeparatorSettings).toMap())
        || customBeforeOrBetween(options.value(PLMCompileFormatTextDefaultSeparatorSettings).toMap()))
        return true;
    for (const QVariant& entry : options.value(PLMCompileFormatSectionLayouts).toList()) {
        const QVariantMap layout = entry.toMap();
        // The separator for blank lines counts even when the layout uses the default settings,
        // which replace just the separators around a section.
        if (!layout.value(PLMBlankLineSeparatorString).toString().isEmpty())
            return true;
        if (!layout.value(PLMSeparatorUseDefaultSettings).toBool() && customBeforeOrBetween(layout))
            return true;
    }
    return false;
}

// A case setting counts only when the text it applies to is in use: the title's needs titles to be
// included, the prefix's and suffix's need a string that isn't empty, and the opening words' need
// a word count above zero.
bool PLMCompileSeparators::containsSmallCapsSettingsInFormatCompileOptions(const QVariantMap& options)
{
    for (const QVariant& entry : options.value(PLMCompileFormatSectionLayouts).toList()) {
        const QVariantMap l = entry.toMap();
        if ((l.value(PLMMainTextWordsToUppercaseInNewSections).toLongLong() > 0
                && l.value(PLMMainTextUppercaseFirstWordsUseSmallCaps).toBool())
            || (l.value(PLMIncludeTitles).toBool() && l.value(PLMTitleCase).toLongLong() == 2)
            || (!l.value(PLMTitlePrefixString).toString().isEmpty() && l.value(PLMTitlePrefixCase).toLongLong() == 2)
            || (!l.value(PLMTitleSuffixString).toString().isEmpty() && l.value(PLMTitleSuffixCase).toLongLong() == 2))
            return true;
    }
    return false;
}

// An explicit class name is used as it stands; otherwise one is made from the layout's name.
// Without a name, or when no class name can be made from it, there is no value, and both page
// padding methods then skip the layout.
std::optional<QString> PLMCompileSeparators::cssNameForSectionLayout(const QVariantMap& layout)
{
    const QString own = layout.value(PLMSectionLayoutCSSClassName).toString();
    if (!own.isEmpty())
        return own;
    const QString name = layout.value(PLMSectionLayoutName).toString();
    if (name.isEmpty())
        return std::nullopt;
    const QString made = JXCSSHelper::cssClassNameForName(name).value_or(QString());
    return made.isEmpty() ? std::nullopt : std::optional<QString>(made);
}

std::optional<QVariantList> PLMCompileSeparators::pagePaddingCSSInfoForCompileOptions(const QVariantMap& options)
{
    QVariantList info;
    for (const QVariant& entry : options.value(PLMCompileFormatSectionLayouts).toList()) {
        const QVariantMap layout = entry.toMap();
        const qint64 padding = layout.value(PLMPagePadding).toLongLong();
        const std::optional<QString> name = cssNameForSectionLayout(layout);
        // The class name is built as in pagePaddingHTMLForBinderDocument, so the rule and the
        // paragraph that uses it match. Layouts that share a name each add an entry.
        if (padding != 0 && name)
            info.append(QVariantMap {
                {JXCSSPagePaddingClassName, QVariant(JXCSSHelper::pagePaddingClassNameForClassName(*name))},
                {JXCSSpagePaddingRemHeight, QVariant(padding)}});
    }
    // Callers get no value rather than an empty list when no layout has padding.
    return info.isEmpty() ? std::nullopt : std::optional<QVariantList>(info);
}

QString PLMCompileSeparators::pagePaddingHTMLForBinderDocument(const ItemPointer& item) const
{
    if (m_hooks.compilesAsIs(item))
        return {};
    // A missing layout becomes an empty map, whose padding reads as 0, so the item gets no padding
    // paragraph.
    const QVariantMap layout = m_hooks.sectionLayoutOptions(item).value_or(QVariantMap());
    const std::optional<QString> name = cssNameForSectionLayout(layout);
    if (layout.value(PLMPagePadding).toLongLong() == 0 || !name)
        return {};
    return QStringLiteral("<p class=\"%1\"><br /></p>\n").arg(JXCSSHelper::pagePaddingClassNameForClassName(*name));
}

// Puts the separator between the two line ends of a blank line. With "***", "A\n\nB" becomes
// "A\n***\nB": the run starts at 1, the insertion goes in at 2, Range(1, 5) is cleaned, and the
// scan goes on at 6, on "B".
void PLMCompileSeparators::insertSeparator_intoBlankLinesOfText_skipParagraphStyles(
    const QString& separator, MutableAttributedString& text, bool skipStyledLines) const
{
    using namespace plmcompileseparators;
    if (separator.isEmpty())
        return;
    const bool html5 = isHTML5EBookOutputType(m_compileFileType);
    const QString inserted = html5 ? QStringLiteral("<p class=\"separator\">%1</p>").arg(separator) : separator;
    // HTML5 output carries a class on the separator's paragraph, so no centring is applied to the
    // text itself.
    const bool center = !html5;
    const bool respectIndents
        = !html5 && m_formatCompileOptions.value(PLMCompileFormatCustomSeparatorsRespectIndents).toBool();
    // Tells whether a line end lies in a comment, annotation or footnote. A blank line there
    // belongs to the note, and a separator must not be put inside it.
    const auto carriesNote = [&text](qsizetype index) {
        const platform::Attributes attributes = text.attributesAtIndex(index);
        return attributes.contains(JXCommentAttributeName) || attributes.contains(JXLinkedCommentAttributeName)
            || attributes.contains(JXAnnotationAttributeName) || attributes.contains(JXFootnoteAttributeName);
    };
    qsizetype i = 0;
    while (i < text.length()) {
        if (!isLineBreak(text.string().at(i))) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.length() && isLineBreak(text.string().at(end)))
            ++end;
        // Exactly two line breaks make one blank line; a single paragraph end and longer runs are
        // passed over. The style ID is looked up on the second line end, which is the blank line
        // itself.
        if (end - i != 2 || (skipStyledLines && text.attributesAtIndex(i + 1).contains(JXParagraphStyleIDAttributeName))
            || carriesNote(i) || carriesNote(i + 1)) {
            i = end;
            continue;
        }
        text.replaceCharacters(Range(i + 1, 0), inserted);
        // The length adds 2 for the line ends on both sides. Cleaning changes attributes but not
        // characters, so the positions used below still hold.
        cleanSeparatorRange_ofText_center_centeringRespectsIndents(
            Range(i, inserted.length() + 2), text, center, respectIndents);
        if (html5 && inserted.length() > 1) {
            // The marks cover the inserted paragraph alone, starting after the first line end, and
            // leave both line ends unmarked.
            text.addAttribute(PLMCompileRawMarkupStyleAttributeName, true, Range(i + 1, inserted.length()));
            text.addAttribute(PLMCompileSeparatorAttributeName, true, Range(i + 1, inserted.length()));
        }
        // Jumps over the inserted text and its closing line end, so that blank lines within the
        // separator aren't filled in turn, which would otherwise repeat without end.
        i = i + inserted.length() + 2;
    }
}

// Works on a copy, so the given text stays unchanged; an empty separator gives back an equal copy.
platform::AttributedString
PLMCompileSeparators::attributedStringByInsertingSeparator_intoBlankLinesOfText_skipParagraphStyles(
    const QString& separator, const platform::AttributedString& text, bool skipStyledLines) const
{
    MutableAttributedString copy(text);
    insertSeparator_intoBlankLinesOfText_skipParagraphStyles(separator, copy, skipStyledLines);
    return copy;
}
