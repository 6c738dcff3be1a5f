#pragma once

#include "app/PlumenerExport.h"

#include "platform/text/AttributedString.h"
#include "platform/text/TextAlignment.h"
#include "platform/text/TextTab.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class PLMCompileCounts;
class PLMCompilePlaceholders;

// The header and footer lines of a compile: the left, centre and right parts of each page kind the format's
// options give, joined with tabs and placed by tab stops at the centre and right edge of the text area, their
// placeholders and counts filled in through the engine, and their small markup turned into formatting.
class PLM_EXPORT PLMCompileHeadersAndFooters {
public:
    // What the lines need of the engine that compiles.
    struct Hooks {
        // The family the format puts every font in, if any.
        std::function<std::optional<QString>()> overrideFontFamilyName;
        // The page of the compile in points ("PaperSize" and the four margins).
        std::function<QVariantMap()> pageSettingsInPoints;
        // Whether the compile writes print or PDF through the standard path.
        std::function<bool()> isStandardPrintOrPDFFormat;
    };

    // The options are the engine's format options; the counts put in the compile's counts so far and the
    // placeholders fill in the lines' tags. All three outlive this object.
    PLMCompileHeadersAndFooters(const QVariantMap& formatCompileOptions, PLMCompileCounts& counts,
        PLMCompilePlaceholders& placeholders, Hooks hooks);

    // The header or footer line of each page kind: its parts joined, placed by tab stops, its markup turned
    // into formatting; empty when the format gives no part.
    platform::AttributedString attributedHeaderString();
    platform::AttributedString attributedFooterString();
    platform::AttributedString attributedFirstPageHeaderString();
    platform::AttributedString attributedFirstPageFooterString();
    platform::AttributedString attributedAlternateHeaderString();
    platform::AttributedString attributedAlternateFooterString();
    platform::AttributedString attributedNewPagesHeaderString();
    platform::AttributedString attributedNewPagesFooterString();
    platform::AttributedString attributedBackMatterHeaderString();
    platform::AttributedString attributedBackMatterFooterString();
    // The format's header or footer font, else the user font; in the override family when the format has one.
    QFont headerFont() const;
    QFont footerFont() const;
    // The width between the page margins (the height between them for vertical print headers).
    double headerFooterTextAreaWidth() const;
    QList<platform::TextTab> tabStopsWithPageRightTab() const;
    QList<platform::TextTab> tabStopsWithPageCenterTab() const;
    QList<platform::TextTab> tabStopsWithPageCenterAndPageRightTabs() const;
    // The parts joined by tabs with placeholders and counts filled in; alignment and tab stops (none when no
    // tab is used) are set unless all parts are empty. The extra RTF tab keeps a left and centre pair on three
    // columns.
    QString headerOrFooterStringWithLeftText_centerText_rightText_addExtraRTFTab_alignment_tabStobs(const QString& left,
        const QString& center, const QString& right, bool addExtraRTFTab, platform::TextAlignment* alignment,
        std::optional<QList<platform::TextTab>>* tabStops);
    platform::AttributedString attributedHeaderOrFooterWithLeftText_centerText_rightText_font(
        const QString& left, const QString& center, const QString& right, const QFont& font);
    // "_" underlines, "**" bolds (or unbolds bold text) and "*" italicises up to the next marker of its kind
    // or the end; a text inside "{{" and "}}" is taken literally.
    static platform::AttributedString attributedHeaderFooterStringByConvertingMarkupFromAttributedString(
        const platform::AttributedString& text);
    QString headerFooterStringByReplacingTagsFromString(const QString& string);
    // One part as the compile sheet previews it on the given page ("<$pagecount>" shows 100).
    platform::AttributedString attributedHeaderComponentPreviewFromString_pageNumber_alignment(
        const QString& string, qint64 pageNumber, platform::TextAlignment alignment);
    platform::AttributedString attributedFooterComponentPreviewFromString_pageNumber_alignment(
        const QString& string, qint64 pageNumber, platform::TextAlignment alignment);

private:
    platform::AttributedString headerOrFooterComponentPreview(
        const QString& string, qint64 pageNumber, platform::TextAlignment alignment, const QFont& font);

    const QVariantMap& m_formatCompileOptions;
    PLMCompileCounts& m_counts;
    PLMCompilePlaceholders& m_placeholders;
    Hooks m_hooks;
};
