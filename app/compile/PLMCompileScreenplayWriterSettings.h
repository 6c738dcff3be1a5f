#pragma once

#include "app/PlumenerExport.h"
#include "app/compile/PLMCompileEngineHooks.h"

#include "platform/text/MutableAttributedString.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

class JXFDXConverter;
class PLMBinderTree;
class PLMCompileHeadersAndFooters;
class PLMCompilePlaceholders;
class PLMCompileTextOptions;
class PLMProjectPort;

// What the screenplay writers take beside the script text: the FDX title page, header and footer, page
// layout, side margins, numbered elements and revision colours, and the Fountain title-page fields. It reads
// the compile's options, format settings, output type and project as they stand at each call; what else it
// needs of the compile it asks through its hooks.
class PLM_EXPORT PLMCompileScreenplayWriterSettings {
public:
    struct Hooks {
        // The items the compile takes, in order.
        std::function<PLMBinderDocumentList()> binderDocumentsToCompile;
        // The project's binder; none without a project.
        std::function<PLMBinderTree*()> binderController;
        // The root and its descendants that a compile of the type and format with these options takes.
        std::function<PLMBinderDocumentList(const PLMBinderDocumentPointer& root, qint64 inclusion, quint64 type,
            const QString& formatIdentifier, const QVariantMap& projectOptions, const QVariantMap& formatSettings)>
            binderDocumentsWithDescendants;
        // The format's page in points: "PaperSize", the margins ...
        std::function<QVariantMap()> pageSettingsInPoints;
    };
    // The owners that fill in the title page and give the header and footer lines; they outlive this object.
    struct Owners {
        PLMCompilePlaceholders& placeholders;
        const PLMCompileTextOptions& textOptions;
        PLMCompileHeadersAndFooters& headersAndFooters;
    };

    PLMCompileScreenplayWriterSettings(const QVariantMap& projectCompileOptions,
        const QVariantMap& formatCompileOptions, const QVariantMap& formatSettings, const quint64& compileFileType,
        PLMProjectPort* const& document, Owners owners, Hooks hooks);

    // The first item of the whole draft when the compile starts with it and the project makes the first page a
    // title page (any first item when the group is treated as the whole draft); and its text, notes stripped
    // and placeholders filled in.
    PLMBinderDocumentPointer FDXTitlePageBinderDocument();
    std::optional<platform::AttributedString> titlePageFDXAttributedString();
    // "Header", "Footer" (in the text's most used font), "ShowsHeaderOnFirstPage", "ShowsFooterOnFirstPage",
    // "StartingPageNumber".
    QVariantMap FDXHeaderFooterAttributesForCompiledText(const platform::AttributedString& text);
    // The font of the family and rounded size that covers most characters; none without fonts.
    static std::optional<QFont> dominantFontOfText(const platform::AttributedString& text);
    // Colours, page size in inches (portrait US Letter without a paper size), top, bottom, header and footer
    // margins in points, sentence breaking and smart quotes.
    QVariantMap FDXPageLayoutAttributes() const;
    double FDXLeftMarginInInches() const;
    double FDXRightMarginInInches() const;
    void setUpFDXNumberingOptions(JXFDXConverter& converter) const;
    static void setUpFDXNumberingOptionsForElements_converter(
        const QList<QVariantMap>& elements, JXFDXConverter& converter);
    // The user's revision colours when the format includes them.
    std::optional<QList<QColor>> FDXRevisionColors() const;
    // The project's title-page fields with placeholders filled in; fields without key or value are dropped.
    QVariantList fountainTitlePageMetaData();

private:
    PLMBinderTree* binderController() const { return m_hooks.binderController(); }
    QVariantMap pageSettingsInPoints() const { return m_hooks.pageSettingsInPoints(); }

    const QVariantMap& m_projectCompileOptions;
    const QVariantMap& m_formatCompileOptions;
    const QVariantMap& m_formatSettings;
    const quint64& m_compileFileType;
    PLMProjectPort* const& m_mainDocument;
    Owners m_owners;
    Hooks m_hooks;
};
