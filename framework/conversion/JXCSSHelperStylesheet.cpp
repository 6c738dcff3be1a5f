/*
 * Builds the text of an e-book style sheet from the helper's settings and from CSS resources
 * bundled with the program. Style names are turned into class names, class names into selectors,
 * and list or table style numbers into resource texts, all of which cssString joins into one
 * sheet. That method reads member state only, so the settings and setStyles must come before it.
 * Base formatting gives the default font size and paragraph style that the generated style rules
 * are measured against. When only styles are wanted, the sheet ends after the style and direct
 * formatting rules.
 */
#include "JXCSSGenerator.h"
#include "JXCSSHelper.h"

#include "framework/styles/JXStyle.h"
#include "framework/styles/JXStyleFontRules.h"
#include "platform/foundation/StringSearch.h"
#include "platform/text/AttributeNames.h"

#include <QFile>
#include <QFont>
#include <algorithm>

namespace jxcsshelperstylesheet {

// A resource that cannot be opened gives nothing, while an empty one gives an empty string, so
// callers can tell the two apart.
std::optional<QString> resourceText(const QString& fileName)
{
    QFile file(QStringLiteral(":/EBookCSS/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

// A missing resource becomes an empty string here, so the section of the sheet that uses it keeps
// its heading with no rules below. Trimming drops the resource's own outer line ends, because
// cssString adds the blank lines between sections itself.
QString catalogueCSS(const QString& resource)
{
    return resourceText(resource + QStringLiteral(".css")).value_or(QString()).trimmed();
}

// The attributes may be stored as the platform type or as a plain map. The exact type is tested
// first, and anything else goes through toMap, which gives an empty map for a value that is not
// one.
platform::Attributes styleAttributes(const QVariantMap& style)
{
    const QVariant value = style.value(JXStyleAttributesKey);
    if (value.metaType() == QMetaType::fromType<platform::Attributes>())
        return value.value<platform::Attributes>();
    return platform::Attributes(value.toMap());
}

} // namespace jxcsshelperstylesheet

using namespace jxcsshelperstylesheet;

// Lowers the case, turns white space into hyphens, drops other characters that are not letters,
// numbers or hyphens, and then strips leading digits. "2nd  Body Text!" passes through
// "2nd--body-text!" and "2nd-body-text" to "nd-body-text". An empty name gives nothing, but a name
// of punctuation only gives an empty string, so callers must test for both.
std::optional<QString> JXCSSHelper::cssClassNameForName(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    QString hyphenated = name.toLower();
    for (QChar& c : hyphenated) {
        if (c.isSpace() || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char('-');
    }
    // A hyphen is added only when the result does not already end in one, so a run of spaces or
    // hyphens collapses to a single hyphen. Dropped characters do not break a run: "a - b" and
    // "a-!-b" both give "a-b".
    QString made;
    for (const QChar c : hyphenated) {
        if (c.isLetterOrNumber())
            made.append(c);
        else if (c == QLatin1Char('-') && !made.endsWith(QLatin1Char('-')))
            made.append(c);
    }
    // Leading digits go only when something else follows them. "2024" therefore stays whole
    // instead of becoming empty, and "1 Title" ends as "-title".
    qsizetype digits = 0;
    while (digits < made.size() && made.at(digits).isDigit())
        ++digits;
    if (digits < made.size())
        made.remove(0, digits);
    return made;
}

// For "2024" the result is a dot, the escape \32 with its closing space, and then "024"; for "-1a"
// the hyphen stays in front and the escape is \31. Without the space, hex digits that follow would
// be read as part of the escape.
QString JXCSSHelper::cssSelectorForClassName(const QString& className)
{
    // An identifier cannot begin with a digit, nor with a hyphen and a digit; the escape (the digit's code
    // point and a space) keeps the class.
    const qsizetype digit = className.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (digit < className.size() && className.at(digit).isDigit())
        return QStringLiteral(".%1\\%2 %3")
            .arg(className.left(digit), QString::number(className.at(digit).unicode(), 16), className.mid(digit + 1));
    return QLatin1Char('.') + className;
}

QString JXCSSHelper::pagePaddingClassNameForClassName(const QString& className)
{
    return className + QStringLiteral("-page-padding");
}

// A number outside 0 to 3 falls back to the first table style, which also keeps the array index in
// range.
QString JXCSSHelper::cssStringForTableStyle(qint64 style)
{
    static const char* const names[] = {"TableBasic", "TableGrayHeader", "TableElegant", "TableLedger"};
    return catalogueCSS(QString::fromLatin1(names[style >= 0 && style <= 3 ? style : 0]));
}

// Style 0 means no list CSS at all. Kindle output has only two sheets, so style 3 gives
// "NumberedListAPA" elsewhere but "NumberedListAcademic" on Kindle. Unknown numbers, negative ones
// included, use the basic sheet.
QString JXCSSHelper::cssStringForNumberedListStyle_outputType(qint64 style, qint64 outputType)
{
    if (style == 0)
        return {};
    if (outputType == KindleOutputType)
        return catalogueCSS(
            style >= 2 && style <= 5 ? QStringLiteral("NumberedListAcademic") : QStringLiteral("NumberedListBasic"));
    static const char* const names[] = {"", "NumberedListBasic", "NumberedListChicago", "NumberedListAPA",
        "NumberedListHierarchical", "NumberedListAcademic"};
    return catalogueCSS(QString::fromLatin1(names[style >= 1 && style <= 5 ? style : 1]));
}

// Follows the same scheme as the numbered lists: 0 gives nothing, unknown numbers give the basic
// sheet, and Kindle reduces styles 2 to 4 to squares. The upper limit here is 4, so it must change
// together with the array.
QString JXCSSHelper::cssStringForBulletsStyle_outputType(qint64 style, qint64 outputType)
{
    if (style == 0)
        return {};
    if (outputType == KindleOutputType)
        return catalogueCSS(
            style >= 2 && style <= 4 ? QStringLiteral("BulletsSquaresKindle") : QStringLiteral("BulletsBasicKindle"));
    static const char* const names[] = {"", "BulletsBasic", "BulletsArrows", "BulletsCheckmarks", "BulletsSquares"};
    return catalogueCSS(QString::fromLatin1(names[style >= 1 && style <= 4 ? style : 1]));
}

// Unlike the catalogue sheets, this text is returned untrimmed, and a failed read reaches the
// caller as nothing.
std::optional<QString> JXCSSHelper::scriptwritingCSSString()
{
    return resourceText(QStringLiteral("scriptwriting-css.txt"));
}

// The sorted order is the order in which cssString writes the rules, and in CSS a later rule wins
// over an equally specific earlier one. The stable sort keeps styles whose names differ only in
// case in the order given.
void JXCSSHelper::setStyles(const QVariantList& styles)
{
    m_styles = styles;
    std::stable_sort(m_styles.begin(), m_styles.end(), [](const QVariant& a, const QVariant& b) {
        return QString::compare(a.toMap().value(JXStyleNameKey).toString(), b.toMap().value(JXStyleNameKey).toString(),
                   Qt::CaseInsensitive)
            < 0;
    });
}

// Sections are appended in a fixed order, and the position of a section decides which of two
// equally specific rules applies. Nothing is cached, so each call reflects the current settings.
QString JXCSSHelper::cssString() const
{
    // The base size is the reference for relative font sizes below; without base formatting, or
    // without a font in it, 12 points are assumed.
    const std::optional<QFont> baseFont = m_baseFormatting ? JXStyleFontRules::fontIn(*m_baseFormatting) : std::nullopt;
    const double baseSize = baseFont ? baseFont->pointSizeF() : 12.0;
    const std::optional<platform::ParagraphStyle> baseParagraphStyle
        = m_baseFormatting ? JXCSSGenerator::paragraphStyleIn(*m_baseFormatting) : std::nullopt;
    // Zero stands for "no base paragraph style" and makes the line spacing section near the end of
    // the sheet drop out.
    const double baseLineSpacing = baseParagraphStyle ? baseParagraphStyle->lineHeightMultiple() : 0;
    QStringList removalElements;
    if (m_removesHeadIndentsAfterSeparators)
        removalElements << QStringLiteral(".separator");
    if (m_removesHeadIndentsAfterBlankLines)
        removalElements << QStringLiteral(".br");

    QString css;
    if (m_baseFormatting && !m_outputsStylesOnly) {
        JXCSSGenerator generator;
        generator.setOutputType(m_outputType);
        generator.setAttributes(*m_baseFormatting);
        generator.setIncludesParagraphStyle(true);
        generator.setIncludesCharacterStyle(true);
        // The font family and size of the base text are left out of the "p" rule; the size only
        // serves as the reference for the styles.
        generator.setIncludesFontFamily(false);
        generator.setIncludesFontSize(false);
        generator.setBaseParagraphElement(true);
        generator.setRemovesFirstLineHeadIndentAfterOtherElements(m_removesHeadIndentsAfterOtherElements);
        generator.setRemovesFirstLineHeadIndentAfterHeadings(m_removesHeadIndentsAfterHeadings);
        generator.setFirstLineHeadIndentRemovalElements(removalElements);
        css += QStringLiteral("/* Default paragraph formatting */\n") + generator.cssStringWithElementName("p")
            + QStringLiteral("\n\n");
    }
    if (!m_outputsStylesOnly) {
        css += QStringLiteral("/* Separators */\n");
        css += m_centersSeparatorStyle ? QStringLiteral(
                   ".separator { text-align: center; text-indent: 0em; margin-left: 0em; margin-right: 0em; }")
                                       : QStringLiteral(".separator { }");
        css += QStringLiteral("\n\n");
    }
    // This heading has no line end because each rule after it starts with one.
    if (!m_styles.isEmpty() || !m_directFormattingStylesInfo.isEmpty())
        css += QStringLiteral("/* Styles */");

    for (const QVariant& entry : m_styles) {
        const QVariantMap style = entry.toMap();
        const platform::Attributes attributes = styleAttributes(style);
        const qint64 blockType = style.value(JXStyleCSSBlockTypeKey).toLongLong();
        const qint64 styleType = style.value(JXStyleTypeKey).toLongLong();
        const bool affectsFont = style.value(JXStyleAffectsFontKey).toBool();
        const bool affectsFontSize = style.value(JXStyleAffectsFontSizeKey).toBool();
        // Code blocks bypass the generator: only the font size is taken from the style, and white
        // space and hyphenation are fixed. The size text brings its own leading space, so the rule
        // stays well formed when the style does not affect the size or has no font.
        if (blockType == 3) {
            const std::optional<QFont> font = JXStyleFontRules::fontIn(attributes);
            const QString size = affectsFontSize && font
                ? QStringLiteral(" font-size: %1rem;")
                      .arg(JXCSSGenerator::emOrRemStringRelativeToFontSize_fromSize(baseSize, font->pointSizeF()))
                : QString();
            css += QStringLiteral("\npre > code {%1 white-space: pre-wrap; -webkit-hyphens: none; hyphens: none; }")
                       .arg(size);
            continue;
        }
        // Block quotes and inline code are matched by element, and the remaining block types by
        // class. An explicit class name takes precedence over one made from the style's name.
        QString selector;
        if (blockType == 1) {
            selector = QStringLiteral("blockquote p");
        } else if (blockType == 4) {
            selector = QStringLiteral("code");
        } else {
            QString className = style.value(JXCSSStyleClassNameKey).toString();
            if (className.isEmpty())
                className = cssClassNameForName(style.value(JXStyleNameKey).toString()).value_or(QString());
            // A style with no usable class name is left out, since a selector of a lone dot would
            // be invalid CSS.
            if (className.isEmpty())
                continue;
            selector = cssSelectorForClassName(className);
        }
        JXCSSGenerator generator;
        generator.setOutputType(m_outputType);
        generator.setAttributes(attributes);
        // A character style writes no paragraph properties and a paragraph style no character
        // properties; a style of another type writes both.
        generator.setIncludesParagraphStyle(styleType != JXStyleType::Character);
        generator.setIncludesCharacterStyle(styleType != JXStyleType::Paragraph);
        generator.setIncludesFontFamily(affectsFont);
        generator.setIncludesFontSize(affectsFontSize);
        generator.setMatchesRightIndentToLeftIndent(style.value(JXCSSStyleMatchRightIndentWithLeftKey).toBool());
        generator.setBaseFontSize(baseSize);
        generator.setBaseParagraphStyle(baseParagraphStyle);
        // Listed styles keep their first-line indents after headings, separators and blank lines.
        // A listed block quote still loses its indent after other elements when that setting is
        // on.
        if (m_stylesToIgnoreHeadIndentRemoval.contains(style.value(JXStyleUUIDKey).toString())) {
            if (blockType == 1 && m_removesHeadIndentsAfterOtherElements)
                generator.setRemovesFirstLineHeadIndentAfterOtherElements(true);
        } else {
            generator.setRemovesFirstLineHeadIndentAfterOtherElements(m_removesHeadIndentsAfterOtherElements);
            generator.setRemovesFirstLineHeadIndentAfterHeadings(m_removesHeadIndentsAfterHeadings);
            generator.setFirstLineHeadIndentRemovalElements(removalElements);
        }
        // The generated rule targets the paragraphs inside the quote, so the margins of the quote
        // element itself need a rule of their own.
        if (blockType == 1)
            css += QStringLiteral("\nblockquote { margin: 1rem 0rem 1rem 0rem; }");
        css += QLatin1Char('\n') + generator.cssStringWithElementName(selector);
        // The same generator writes the caption style three times: for the class, for "figcaption"
        // and for "caption". The custom CSS is set only before the last, so that "caption-side"
        // does not reach the other two.
        if (blockType == 2) {
            css += QLatin1Char('\n') + generator.cssStringWithElementName(QStringLiteral("figcaption"));
            if (m_outputType == KindleOutputType)
                css += QStringLiteral("/* Move caption up  to allow for whitespace below images */\nfigcaption { "
                                      "margin-top: -0.75rem; }");
            generator.setCustomCSSString(QStringLiteral("caption-side: bottom;"));
            css += QLatin1Char('\n') + generator.cssStringWithElementName(QStringLiteral("caption"));
        }
    }
    // When direct formatting rules follow, that section writes the separating lines instead. A
    // styles-only sheet gets no trailing blank line.
    if (!m_styles.isEmpty() && m_directFormattingStylesInfo.isEmpty() && !m_outputsStylesOnly)
        css += QStringLiteral("\n\n");

    if (!m_directFormattingStylesInfo.isEmpty()) {
        // Complete rule lines are sorted, so the selector at the start of each decides the order
        // first.
        QStringList lines;
        for (auto it = m_directFormattingStylesInfo.cbegin(); it != m_directFormattingStylesInfo.cend(); ++it)
            lines << QStringLiteral("%1 { %2 }").arg(cssSelectorForClassName(it.key()), it.value().toString());
        std::sort(lines.begin(), lines.end(),
            [](const QString& a, const QString& b) { return platform::localizedStandardCompare(a, b) < 0; });
        css += QStringLiteral("\n/* Direct formatting styles */\n") + lines.join(QLatin1Char('\n'));
        if (!m_outputsStylesOnly)
            css += QStringLiteral("\n\n");
    }
    // The sections from here on belong to a full sheet only.
    if (m_outputsStylesOnly)
        return css;

    if (m_includesFootnotes)
        css += QStringLiteral("/* Footnotes */\na.fn-marker { %1vertical-align: super; line-height: 1em; "
                              "text-decoration: none; }\na.fn-label { text-decoration: none; }\n\n")
                   .arg(m_reduceFootnoteMarkerSize ? QStringLiteral("font-size: 0.65em; ") : QString());
    if (m_includesDefaultScriptwritingCSS)
        css += QStringLiteral("/* Scriptwriting */\n") + scriptwritingCSSString().value_or(QString())
            + QStringLiteral("\n\n");
    // Each page padding class has zero margins and a font size of 1rem, so its line height alone
    // sets the height of the padding line.
    if (!m_pagePaddingAttributes.isEmpty()) {
        css += QStringLiteral("/* Page padding */");
        for (const QVariant& entry : m_pagePaddingAttributes) {
            const QVariantMap padding = entry.toMap();
            css += QStringLiteral("\n%1 { margin: 0rem 0rem 0rem 0rem; font-size: 1rem; line-height: %2rem; }")
                       .arg(cssSelectorForClassName(padding.value(JXCSSPagePaddingClassName).toString()),
                           padding.value(JXCSSpagePaddingRemHeight).toString());
        }
        css += QStringLiteral("\n\n");
    }
    if (m_includesDocumentSuffixStyle)
        css += QStringLiteral("/* Document suffix */\n.doc-suffix { text-align: center; }\n\n");
    // This section and the image rules are part of every full sheet, whatever the other settings.
    css += QStringLiteral("/* Tables */\n") + cssStringForTableStyle(m_tableStyle) + QStringLiteral("\n\n");
    css += QStringLiteral("/* Images */\nimg { display: block; margin: 1rem auto 1rem auto; }");
    // Kindle output instead gets its negative caption margin in the loop above, together with the
    // caption style.
    if (m_outputType != KindleOutputType)
        css += QStringLiteral("\nimg + figcaption { margin-top: -0.75rem; }");
    css += QStringLiteral("\n\n");
    // Style 0 is tested here as well, so that no heading is written over an empty section; the
    // same goes for the bullets.
    if (m_numberedListStyle != 0)
        css += QStringLiteral("/* Numbered lists */\n")
            + cssStringForNumberedListStyle_outputType(m_numberedListStyle, m_outputType) + QStringLiteral("\n\n");
    if (m_bulletsStyle != 0)
        css += QStringLiteral("/* Bullets */\n") + cssStringForBulletsStyle_outputType(m_bulletsStyle, m_outputType)
            + QStringLiteral("\n\n");
    // A multiple of 1 needs no rule and 0 means none is known; a base of 1.5 passes both tests and
    // gives lists the spacing of the body text.
    if (baseLineSpacing > 0 && baseLineSpacing != 1)
        css += QStringLiteral("/* Line spacing for numbered lists and bullets */\nol, ul { line-height: %1em; }\n\n")
                   .arg(JXCSSGenerator::floatStringFromFloat(baseLineSpacing));
    if (m_includesTableOfContentsStyles) {
        css += QStringLiteral(
            "/* Table of contents navigation */\nnav#toc ol { list-style: none;%1 line-height: 1.5em; "
            "margin-top: 0.5rem; margin-bottom: 0.5rem; }\nnav#toc ol li:before { content: none; }")
                   .arg(m_centersTableOfContents ? QStringLiteral(" padding: 0em; text-align: center;") : QString());
        // Font weight is inherited by nested lists, so bold on the first level must be undone on
        // the second; deeper levels then inherit the normal weight.
        if (m_boldTopLevelOfTableOfContents)
            css += QStringLiteral(
                "\nnav#toc > ol > li { font-weight: bold; }\nnav#toc > ol > li > ol > li { font-weight: normal; }");
        css += QStringLiteral("\n\n");
    }
    if (m_usesHyphenation)
        css += QStringLiteral("/* Hyphenation */\np { hyphens: auto; -webkit-hyphens: auto; }\n\n");
    if (m_includesSmallCaps)
        css += QStringLiteral("/* Small-caps */\n.small-caps { font-variant: small-caps; }\n\n");
    // The zero line height keeps raised and lowered text from pushing the lines of a paragraph
    // apart.
    if (m_includesSuperOrSubscript)
        css += QStringLiteral("/* Superscript and Subscript */\nsub, sup { font-size: 0.66em; line-height: 0; }\n\n");
    return css;
}
