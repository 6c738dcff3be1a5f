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
        // Fills in the text's placeholders (escapes removed when asked).
        std::function<void(platform::MutableAttributedString& text, bool removeEscapes)> replaceVariablesInText;
        // Fills in the text's item tags with the item's values.
        std::function<void(platform::MutableAttributedString& text, const PLMBinderDocumentPointer& item)>
            replaceBinderDocumentVariablesInText;
        // The format's text options applied (plain-text spacing when allowed).
        std::function<platform::AttributedString(const platform::AttributedString& text, bool canConvertSpacing)>
            applyTextOptions;
        // The format's header and footer lines.
        std::function<platform::AttributedString()> attributedHeaderString;
        std::function<platform::AttributedString()> attributedFooterString;
        // The format's page in points: "PaperSize", the margins ...
        std::function<QVariantMap()> pageSettingsInPoints;
        // The string with its placeholders filled in.
        std::function<QString(const QString& string)> stringByReplacingVariablesInString;
    };

    PLMCompileScreenplayWriterSettings(const QVariantMap& projectCompileOptions,
        const QVariantMap& formatCompileOptions, const QVariantMap& formatSettings, const quint64& compileFileType,
        PLMProjectPort* const& document, Hooks hooks);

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
    Hooks m_hooks;
};
