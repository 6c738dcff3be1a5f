/*
 * Makes the built-in set of styles from the body text's attributes, and sorts a list of styles
 * into the two tables that describe them for docx. For the built-in set, the body attributes are
 * first read into a Body, and the styles are then made one after another, with makeStyle giving
 * each its identity and flags. Styles that follow the body take its font or line spacing from
 * Body, which falls back on the user font when there is no body font. Code Block must be made
 * before Code Span, which takes over its attributes. The docx part shares no state with this: it
 * works on whatever list of styles it is given.
 */
#include "JXStylesManager.h"

#include "framework/foundation/JXStringUtilities.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <cmath>

namespace builtinstyles {

using platform::Attributes;
using platform::ParagraphStyle;
using platform::TextAlignment;
using platform::TextTab;

// Where the body has no font, spacing is reckoned for a 12-point body.
constexpr double BodySizeWithoutFont = 12.0;

QFont userFont(double size)
{
    return platform::FontManager::userFont(size);
}

QFont fontWithSize(const QFont& font, double size)
{
    return platform::FontManager::convertFontToSize(font, size);
}

QFont boldFont(const QFont& font)
{
    return platform::FontManager::convertFontToHaveTrait(font, platform::BoldFontMask);
}

QFont italicFont(const QFont& font)
{
    return platform::FontManager::convertFontToHaveTrait(font, platform::ItalicFontMask);
}

// What the built-in styles take from the body attributes.
struct Body {
    // Empty when the attributes hold no font. Callers test this and not the size, which has a
    // value either way.
    std::optional<QFont> font;
    double size = BodySizeWithoutFont; // the body font's size
    std::optional<ParagraphStyle> paragraphStyle;

    explicit Body(const Attributes& attributes)
    {
        const QVariant fontValue = attributes.value(platform::FontAttributeName);
        // The exact type is compared because QVariant would otherwise convert, say, a string into
        // a font. A missing attribute gives an invalid QVariant, which fails the same test, so
        // font and size keep their defaults.
        if (fontValue.metaType() == QMetaType::fromType<QFont>()) {
            font = fontValue.value<QFont>();
            size = font->pointSizeF();
        }
        const QVariant styleValue = attributes.value(platform::ParagraphStyleAttributeName);
        if (styleValue.metaType() == QMetaType::fromType<ParagraphStyle>())
            paragraphStyle = styleValue.value<ParagraphStyle>();
    }

    // The body font at a size, else the user font at that size (0: each one's own size).
    QFont fontAt(double fontSize) const
    {
        if (font)
            return fontSize > 0 ? fontWithSize(*font, fontSize) : *font;
        return userFont(fontSize);
    }

    // Takes the body's line-height multiple, when it has one.
    void applyLineSpacing(ParagraphStyle& style) const
    {
        // A multiple of 0 counts as not set, and the style then keeps the line height it already
        // has.
        if (paragraphStyle && paragraphStyle->lineHeightMultiple() > 0)
            style.setLineHeightMultiple(paragraphStyle->lineHeightMultiple());
    }
};

// A new paragraph style indented by half an inch, with left tab stops at the locations.
ParagraphStyle indentedParagraph(std::initializer_list<double> tabLocations)
{
    QList<TextTab> tabs;
    for (double location : tabLocations)
        tabs.append(TextTab(TextAlignment::Left, location));
    // Both indents are the same 36 points, so the first line starts level with the rest and the
    // whole paragraph moves in. The lists passed by the callers begin at 36 too and go on in steps
    // of 18 points, a quarter of an inch.
    ParagraphStyle paragraph;
    paragraph.setFirstLineHeadIndent(36);
    paragraph.setHeadIndent(36);
    paragraph.setTabStops(tabs);
    return paragraph;
}

Attributes styleAttributes(const QFont& font, const ParagraphStyle& paragraphStyle)
{
    Attributes attributes;
    attributes.insert(platform::FontAttributeName, QVariant::fromValue(font));
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(paragraphStyle));
    return attributes;
}

// The UUID is drawn anew on each call, so two runs of defaultStylesWithBodyAttributes give styles
// with the same names but different identifiers. The name is stored already localized, so it
// depends on the language in use when the style is made.
JXStyleRef makeStyle(const char* englishName, qint64 type, bool affectsFont, bool affectsFontSize)
{
    JXStyleRef style = JXStyle::create();
    style->setUUID(JXStringUtilities::uniqueString());
    style->setName(platform::localized(englishName));
    style->setType(type);
    style->setAffectsFont(affectsFont);
    style->setAffectsFontSize(affectsFontSize);
    return style;
}

} // namespace builtinstyles

JXStyleList JXStylesManager::defaultStylesWithBodyAttributes(const platform::Attributes& bodyAttributes)
{
    using namespace builtinstyles;
    const Body body(bodyAttributes);
    JXStyleList styles;

    // Headings: their own size, spacing before of one body line, and kept with the next paragraph.
    const auto heading = [&](const char* name, const QFont& font, qsizetype headerLevel, const char* shortcut) {
        // The style leaves the font family alone but sets the size, so a heading changes size in
        // text of any face.
        JXStyleRef style = makeStyle(name, JXStyleType::ParagraphAndCharacter, false, true);
        if (shortcut)
            style->setShortcut(QString::fromLatin1(shortcut));
        ParagraphStyle paragraph;
        paragraph.setHeaderLevel(headerLevel);
        // The spacing follows the body size and not the heading's own: with a 14-point body, Title
        // at 28 points gets 14 points before it. Without a body font it gets 12.
        paragraph.setParagraphSpacingBefore(body.size);
        body.applyLineSpacing(paragraph);
        Attributes attributes = styleAttributes(font, paragraph);
        // Stored as a 64-bit integer, not as a bool, beside the font and the paragraph style.
        attributes.insert(JXKeepWithNextAttributeName, qint64(1));
        style->setAttributes(attributes);
        styles.append(style);
    };
    heading("Title", body.fontAt(28), 0, nullptr);
    // The size is set first and the bold trait added to the result. Heading 2 passes 0 and so
    // stays at the body's own size, set apart by weight alone.
    heading("Heading 1", boldFont(body.fontAt(18)), 1, "4");
    heading("Heading 2", boldFont(body.fontAt(0)), 2, "5");

    {
        JXStyleRef style = makeStyle("Centered Text", JXStyleType::Paragraph, false, false);
        style->setShortcut(QStringLiteral("1"));
        // Starts from the body's whole paragraph style, so its spacing and tab stops carry over.
        // Only the indents and the alignment are overridden; an indent left in place would push
        // the centred lines off the middle.
        ParagraphStyle paragraph = body.paragraphStyle.value_or(ParagraphStyle());
        paragraph.setFirstLineHeadIndent(0);
        paragraph.setHeadIndent(0);
        paragraph.setTailIndent(0);
        paragraph.setAlignment(TextAlignment::Center);
        style->setAttributes(styleAttributes(body.fontAt(0), paragraph));
        styles.append(style);
    }

    // Two points below the body but never under 12: a 16-point body gives 14, a 13-point body
    // gives 12, and a 10-point body also gives 12, larger than the body itself. Block Quote,
    // Attribution and Verse share this font.
    const QFont quoteFont = body.font ? fontWithSize(*body.font, std::max(body.size - 2, 12.0)) : userFont(12);
    {
        JXStyleRef style = makeStyle("Block Quote", JXStyleType::Paragraph, false, true);
        style->setShortcut(QStringLiteral("2"));
        ParagraphStyle paragraph = indentedParagraph({36, 54, 72});
        paragraph.setParagraphSpacingBefore(12);
        paragraph.setParagraphSpacing(12);
        body.applyLineSpacing(paragraph);
        style->setAttributes(styleAttributes(quoteFont, paragraph));
        styles.append(style);
    }
    {
        JXStyleRef style = makeStyle("Attribution", JXStyleType::Paragraph, false, true);
        style->setShortcut(QStringLiteral(""));
        ParagraphStyle paragraph = indentedParagraph({36, 54, 72});
        // Only spacing after is set here, while Block Quote also sets 12 points before.
        paragraph.setParagraphSpacing(12);
        paragraph.setAlignment(TextAlignment::Right);
        body.applyLineSpacing(paragraph);
        style->setAttributes(styleAttributes(quoteFont, paragraph));
        styles.append(style);
    }

    // Code keeps the fixed-pitch font whatever the body font is, and its paragraph after a return.
    JXStyleRef codeBlock = makeStyle("Code Block", JXStyleType::ParagraphAndCharacter, true, true);
    // The style names itself as its next style, which is why its UUID must exist before this call;
    // makeStyle has set it.
    codeBlock->setNextStyleUUID(codeBlock->uuid());
    {
        const ParagraphStyle paragraph = indentedParagraph({36, 54, 72, 90, 108});
        codeBlock->setAttributes(styleAttributes(platform::FontManager::userFixedPitchFont(0), paragraph));
        styles.append(codeBlock);
    }
    {
        JXStyleRef style = makeStyle("Verse", JXStyleType::Paragraph, false, true);
        style->setNextStyleUUID(style->uuid());
        ParagraphStyle paragraph;
        paragraph.setAlignment(TextAlignment::Center);
        // The list is emptied outright, so Verse does not depend on the tab stops a new
        // ParagraphStyle starts with.
        paragraph.setTabStops({});
        body.applyLineSpacing(paragraph);
        style->setAttributes(styleAttributes(quoteFont, paragraph));
        styles.append(style);
    }
    {
        JXStyleRef style = makeStyle("Code Span", JXStyleType::Character, true, true);
        // The code block's paragraph style comes along with the font, though this style is of the
        // character type.
        style->setAttributes(codeBlock->attributes());
        styles.append(style);
    }
    {
        JXStyleRef style = makeStyle("Caption", JXStyleType::Paragraph, false, true);
        style->setShortcut(QStringLiteral("3"));
        const QFont font = body.fontAt(0);
        ParagraphStyle paragraph;
        paragraph.setAlignment(TextAlignment::Center);
        body.applyLineSpacing(paragraph);
        // Uses the size of the font actually chosen, not body.size, because the user font at its
        // own size need not be 12 points. The result is rounded up to a whole point: 14 points
        // give 8.4, so 9; 12 points give 7.2, so 8.
        paragraph.setParagraphSpacing(std::ceil(0.6 * font.pointSizeF()));
        style->setAttributes(styleAttributes(font, paragraph));
        styles.append(style);
    }
    {
        JXStyleRef style = makeStyle("Emphasis", JXStyleType::Character, false, false);
        // Neither font flag is set, so the italic font here is not meant to bring its family or
        // size along.
        style->setAttributes(
            styleAttributes(italicFont(body.fontAt(0)), body.paragraphStyle.value_or(ParagraphStyle())));
        styles.append(style);
    }
    return styles;
}

// Either output pointer may be null when the caller wants just one table. Both tables are built
// locally and assigned at the end, so an output's earlier content is replaced, not added to.
void JXStylesManager::getDocxParagraphStyles_characterStyles_fromStyles(
    JXDocxStyleTable* paragraphStyles, JXDocxStyleTable* characterStyles, const JXStyleList& styles)
{
    JXDocxStyleTable paragraphTable;
    JXDocxStyleTable characterTable;
    for (const JXStyleRef& style : styles) {
        const QString uuid = style->uuid();
        // The UUID is the key of the table and the attributes are its substance, so a style
        // without either one gets no entry.
        if (uuid.isEmpty() || !style->hasAttributes())
            continue;
        const bool isCharacter = style->isCharacterStyle();
        QVariantMap entry;
        entry.insert(JXDocxStyleName, style->name().isEmpty() ? platform::localized("Untitled Style") : style->name());
        platform::Attributes attributes = style->attributes();
        if (!isCharacter) {
            for (int level = 1; level <= 9; ++level) {
                // Outline levels are found by the localized name alone and count from 0: "Heading
                // 1" gets 0 and "Heading 9" gets 8. A renamed heading, or one named in another
                // language, gets no level.
                if (style->name() == platform::localized(QStringLiteral("Heading %1").arg(level))) {
                    attributes.insert(JXDocxParagraphOutlineLevelAttributeName, qint64(level - 1));
                    break;
                }
            }
        }
        entry.insert(JXDocxStyleAttributes, QVariant::fromValue(attributes));
        entry.insert(JXDocxStyleAffectsFont, style->affectsFont());
        entry.insert(JXDocxStyleAffectsFontSize, style->affectsFontSize());
        // The key is written for this one type and otherwise left out, so a reader must take its
        // absence as false.
        if (style->type() == JXStyleType::ParagraphAndCharacter)
            entry.insert(JXDocxParagraphStyleAffectsCharacterAttributes, true);
        if (!isCharacter && !style->nextStyleUUID().isEmpty())
            entry.insert(JXDocxStyleNextStyleIdentifier, style->nextStyleUUID());
        (isCharacter ? characterTable : paragraphTable).insert(uuid, entry);
    }
    if (paragraphStyles)
        *paragraphStyles = paragraphTable;
    if (characterStyles)
        *characterStyles = characterTable;
}
