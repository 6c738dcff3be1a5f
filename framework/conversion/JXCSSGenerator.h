#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/Attributes.h"
#include "platform/text/ParagraphStyle.h"

#include <QString>
#include <QStringList>
#include <optional>

// One CSS rule from the text attributes of one style, with sizes relative to a base font size (font sizes
// and indents in rem, line heights in em), and the sibling rules that take the first-line indent away from
// paragraphs that follow other elements. Output type 1 is ePub, 2 Kindle, 0 neither.
class JX_EXPORT JXCSSGenerator {
public:
    JXCSSGenerator() = default;

    qint64 outputType() const { return m_outputType; }
    void setOutputType(qint64 type) { m_outputType = type; }
    const platform::Attributes& attributes() const { return m_attributes; }
    void setAttributes(const platform::Attributes& attributes) { m_attributes = attributes; }
    bool includesParagraphStyle() const { return m_includesParagraphStyle; }
    void setIncludesParagraphStyle(bool on) { m_includesParagraphStyle = on; }
    bool includesCharacterStyle() const { return m_includesCharacterStyle; }
    void setIncludesCharacterStyle(bool on) { m_includesCharacterStyle = on; }
    bool includesFontFamily() const { return m_includesFontFamily; }
    void setIncludesFontFamily(bool on) { m_includesFontFamily = on; }
    bool includesFontSize() const { return m_includesFontSize; }
    void setIncludesFontSize(bool on) { m_includesFontSize = on; }
    double baseFontSize() const { return m_baseFontSize; }
    void setBaseFontSize(double size) { m_baseFontSize = size; }
    const std::optional<platform::ParagraphStyle>& baseParagraphStyle() const { return m_baseParagraphStyle; }
    void setBaseParagraphStyle(const std::optional<platform::ParagraphStyle>& style) { m_baseParagraphStyle = style; }
    bool isBaseParagraphElement() const { return m_baseParagraphElement; }
    void setBaseParagraphElement(bool on) { m_baseParagraphElement = on; }
    bool removesFirstLineHeadIndentAfterOtherElements() const { return m_removesAfterOtherElements; }
    void setRemovesFirstLineHeadIndentAfterOtherElements(bool on) { m_removesAfterOtherElements = on; }
    bool removesFirstLineHeadIndentAfterHeadings() const { return m_removesAfterHeadings; }
    void setRemovesFirstLineHeadIndentAfterHeadings(bool on) { m_removesAfterHeadings = on; }
    const QStringList& firstLineHeadIndentRemovalElements() const { return m_removalElements; }
    void setFirstLineHeadIndentRemovalElements(const QStringList& elements) { m_removalElements = elements; }
    bool matchesRightIndentToLeftIndent() const { return m_matchesRightIndentToLeftIndent; }
    void setMatchesRightIndentToLeftIndent(bool on) { m_matchesRightIndentToLeftIndent = on; }
    const QString& customCSSString() const { return m_customCSSString; }
    void setCustomCSSString(const QString& css) { m_customCSSString = css; }

    // Character formatting without paragraph formatting.
    bool isSpanStyle() const { return m_includesCharacterStyle && !m_includesParagraphStyle; }

    // The rule for the selector, with its sibling rules; empty when neither paragraph nor character style
    // is included.
    QString cssStringWithElementName(const QString& selector) const;
    // The three parts of a rule: declarations separated by single spaces, or empty. The paragraph part hands
    // the first-line indent it left out (for the sibling rule) to the out-argument.
    QString paragraphStyleCSSFirstLineIndent(QString* firstLineIndentCSS = nullptr) const;
    QString fontCSS() const;
    QString characterStyleCSS() const;

    // size / base size (12 for a base of 0) as a number text.
    static QString emOrRemStringRelativeToFontSize_fromSize(double baseSize, double size);
    // Two decimals at most, without trailing zeros or point: 1.5, 1, 10, 0, -0.25.
    static QString floatStringFromFloat(double value);
    // The declarations in which the paragraph style differs from the base one; nothing when none do.
    static std::optional<QString>
    paragraphStyleCSSForParagraphStyle_baseParagraphStyle_baseFontSize_flattenFirstIndent_outputType(
        const platform::ParagraphStyle& style, const platform::ParagraphStyle& base, double baseFontSize,
        bool flattenFirstIndent, qint64 outputType);

    // The paragraph style among the attributes, if any.
    static std::optional<platform::ParagraphStyle> paragraphStyleIn(const platform::Attributes& attributes);

private:
    std::optional<platform::ParagraphStyle> paragraphStyle() const { return paragraphStyleIn(m_attributes); }
    QString relative(double points) const;

    qint64 m_outputType = 0;
    platform::Attributes m_attributes;
    bool m_includesParagraphStyle = false;
    bool m_includesCharacterStyle = false;
    bool m_includesFontFamily = true;
    bool m_includesFontSize = true;
    double m_baseFontSize = 12;
    std::optional<platform::ParagraphStyle> m_baseParagraphStyle;
    bool m_baseParagraphElement = false;
    bool m_removesAfterOtherElements = false;
    bool m_removesAfterHeadings = false;
    QStringList m_removalElements;
    bool m_matchesRightIndentToLeftIndent = false;
    QString m_customCSSString;
};
