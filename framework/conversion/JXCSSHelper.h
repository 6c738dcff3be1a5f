#pragma once

#include "framework/AppKitExport.h"

#include "platform/text/Attributes.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// The style dictionary key of a compile format style's e-book block (0 ordinary, 1 block quote, 2 caption,
// 3 code block, 4 code span), and the two keys the compile format adds for its class name and right indent.
inline const QString JXStyleCSSBlockTypeKey = QStringLiteral("JXStyleCSSBlockTypeKey");
inline const QString JXCSSStyleClassNameKey = QStringLiteral("PLMCompileFormatStyleCSSClassName");
inline const QString JXCSSStyleMatchRightIndentWithLeftKey
    = QStringLiteral("PLMCompileFormatStyleMatchRightIndentWithLeft");
// The keys of a page-padding entry: its class name and its line height in rem.
inline const QString JXCSSPagePaddingClassName = QStringLiteral("JXCSSPagePaddingClassName");
inline const QString JXCSSpagePaddingRemHeight = QStringLiteral("JXCSSpagePaddingRemHeight");

// The stylesheet of an HTML5 e-book, from the compile format's base formatting, its styles and a set of
// switches (one rule per style through JXCSSGenerator), and the catalogue of the e-book table, numbered-list and bullet
// styles a compile format can choose, by value and display name. Output type 2 is Kindle; every other output type takes
// the ePub names. Names are read back after lower-casing; a name that matches nothing reads as 0 ("None", or "Basic"
// for tables).
class JX_EXPORT JXCSSHelper {
public:
    // The whole stylesheet; asking changes no setting.
    QString cssString() const;

    qint64 outputType() const { return m_outputType; }
    void setOutputType(qint64 type) { m_outputType = type; }
    const std::optional<platform::Attributes>& baseFormatting() const { return m_baseFormatting; }
    void setBaseFormatting(const std::optional<platform::Attributes>& attributes) { m_baseFormatting = attributes; }
    // Kept sorted by name, ignoring letter case.
    const QVariantList& styles() const { return m_styles; }
    void setStyles(const QVariantList& styles);
    // Class name to CSS declarations, for formatting applied without a style.
    const QVariantMap& directFormattingStylesInfo() const { return m_directFormattingStylesInfo; }
    void setDirectFormattingStylesInfo(const QVariantMap& info) { m_directFormattingStylesInfo = info; }
    qint64 tableStyle() const { return m_tableStyle; }
    void setTableStyle(qint64 style) { m_tableStyle = style; }
    qint64 numberedListStyle() const { return m_numberedListStyle; }
    void setNumberedListStyle(qint64 style) { m_numberedListStyle = style; }
    qint64 bulletsStyle() const { return m_bulletsStyle; }
    void setBulletsStyle(qint64 style) { m_bulletsStyle = style; }
    bool includesFootnotes() const { return m_includesFootnotes; }
    void setIncludesFootnotes(bool on) { m_includesFootnotes = on; }
    bool reduceFootnoteMarkerSize() const { return m_reduceFootnoteMarkerSize; }
    void setReduceFootnoteMarkerSize(bool on) { m_reduceFootnoteMarkerSize = on; }
    bool includesDefaultScriptwritingCSS() const { return m_includesDefaultScriptwritingCSS; }
    void setIncludesDefaultScriptwritingCSS(bool on) { m_includesDefaultScriptwritingCSS = on; }
    bool removesHeadIndentsAfterOtherElements() const { return m_removesHeadIndentsAfterOtherElements; }
    void setRemovesHeadIndentsAfterOtherElements(bool on) { m_removesHeadIndentsAfterOtherElements = on; }
    bool removesHeadIndentsAfterHeadings() const { return m_removesHeadIndentsAfterHeadings; }
    void setRemovesHeadIndentsAfterHeadings(bool on) { m_removesHeadIndentsAfterHeadings = on; }
    bool removesHeadIndentsAfterSeparators() const { return m_removesHeadIndentsAfterSeparators; }
    void setRemovesHeadIndentsAfterSeparators(bool on) { m_removesHeadIndentsAfterSeparators = on; }
    bool removesheadIndentsAfterBlankLines() const { return m_removesHeadIndentsAfterBlankLines; }
    void setRemovesheadIndentsAfterBlankLines(bool on) { m_removesHeadIndentsAfterBlankLines = on; }
    const QStringList& stylesToIgnoreHeadIndentRemoval() const { return m_stylesToIgnoreHeadIndentRemoval; }
    void setStylesToIgnoreHeadIndentRemoval(const QStringList& uuids) { m_stylesToIgnoreHeadIndentRemoval = uuids; }
    bool centersSeparatorStyle() const { return m_centersSeparatorStyle; }
    void setCentersSeparatorStyle(bool on) { m_centersSeparatorStyle = on; }
    // Entries with JXCSSPagePaddingClassName and JXCSSpagePaddingRemHeight.
    const QVariantList& pagePaddingAttributes() const { return m_pagePaddingAttributes; }
    void setPagePaddingAttributes(const QVariantList& entries) { m_pagePaddingAttributes = entries; }
    bool includesDocumentSuffixStyle() const { return m_includesDocumentSuffixStyle; }
    void setIncludesDocumentSuffixStyle(bool on) { m_includesDocumentSuffixStyle = on; }
    bool includesTableOfContentsStyles() const { return m_includesTableOfContentsStyles; }
    void setIncludesTableOfContentsStyles(bool on) { m_includesTableOfContentsStyles = on; }
    bool centersTableOfContents() const { return m_centersTableOfContents; }
    void setCentersTableOfContents(bool on) { m_centersTableOfContents = on; }
    bool boldTopLevelOfTableOfContents() const { return m_boldTopLevelOfTableOfContents; }
    void setBoldTopLevelOfTableOfContents(bool on) { m_boldTopLevelOfTableOfContents = on; }
    bool usesHyphenation() const { return m_usesHyphenation; }
    void setUsesHyphenation(bool on) { m_usesHyphenation = on; }
    bool includesSmallCaps() const { return m_includesSmallCaps; }
    void setIncludesSmallCaps(bool on) { m_includesSmallCaps = on; }
    bool includesSuperOrSubscript() const { return m_includesSuperOrSubscript; }
    void setIncludesSuperOrSubscript(bool on) { m_includesSuperOrSubscript = on; }
    // Only the style rules and the direct-formatting classes, without blank lines after them.
    bool outputsStylesOnly() const { return m_outputsStylesOnly; }
    void setOutputsStylesOnly(bool on) { m_outputsStylesOnly = on; }

    // A CSS class name from a style or layout name: lower case, each space or line break a hyphen, only
    // letters, digits and single hyphens kept, leading digits dropped unless the name is only digits;
    // nothing for an empty name.
    static std::optional<QString> cssClassNameForName(const QString& name);
    // The class selector ("." and the name) with a leading digit escaped, as CSS wants: ".\32 024".
    static QString cssSelectorForClassName(const QString& className);
    // The class of a section layout's page padding.
    static QString pagePaddingClassNameForClassName(const QString& className);

    // The CSS of the catalogue's resources (empty for value 0 of the lists and bullets).
    static QString cssStringForTableStyle(qint64 style);
    static QString cssStringForNumberedListStyle_outputType(qint64 style, qint64 outputType);
    static QString cssStringForBulletsStyle_outputType(qint64 style, qint64 outputType);
    // The built-in screenplay element rules, one line per element; nothing when the resource is missing.
    static std::optional<QString> scriptwritingCSSString();
    // 1 "GrayHeader", 2 "Elegant", 3 "Ledger", any other value "Basic".
    static QString nameOfTableStyle(qint64 style);
    static qint64 tableStyleForName(const QString& name);
    // ePub: 1 "Basic", 2 "Chicago", 3 "APA", 4 "Hierarchical", 5 "Academic"; Kindle: 1 "Basic", 2 to 5
    // "Academic"; any other value "None".
    static QString nameOfNumberedListStyle_outputType(qint64 style, qint64 outputType);
    static qint64 numberedListStyleForName_outputType(const QString& name, qint64 outputType);
    // ePub: 1 "Basic", 2 "Arrows", 3 "Checkmarks", 4 "Squares"; Kindle: 1 to 3 "Basic", 4 "Squares"; any other
    // value "None".
    static QString nameOfBulletsStyle_outputType(qint64 style, qint64 outputType);
    static qint64 bulletsStyleForName_outputType(const QString& name, qint64 outputType);

    // The output kind of the Kindle names.
    static constexpr qint64 KindleOutputType = 2;

private:
    qint64 m_outputType = 0;
    std::optional<platform::Attributes> m_baseFormatting;
    QVariantList m_styles;
    QVariantMap m_directFormattingStylesInfo;
    qint64 m_tableStyle = 0;
    qint64 m_numberedListStyle = 0;
    qint64 m_bulletsStyle = 0;
    bool m_includesFootnotes = true;
    bool m_reduceFootnoteMarkerSize = false;
    bool m_includesDefaultScriptwritingCSS = false;
    bool m_removesHeadIndentsAfterOtherElements = false;
    bool m_removesHeadIndentsAfterHeadings = false;
    bool m_removesHeadIndentsAfterSeparators = false;
    bool m_removesHeadIndentsAfterBlankLines = false;
    QStringList m_stylesToIgnoreHeadIndentRemoval;
    bool m_centersSeparatorStyle = false;
    QVariantList m_pagePaddingAttributes;
    bool m_includesDocumentSuffixStyle = false;
    bool m_includesTableOfContentsStyles = false;
    bool m_centersTableOfContents = false;
    bool m_boldTopLevelOfTableOfContents = false;
    bool m_usesHyphenation = false;
    bool m_includesSmallCaps = false;
    bool m_includesSuperOrSubscript = false;
    bool m_outputsStylesOnly = false;
};
