#pragma once

// Section separators: the separator an item gets, its text in each output family, the tidying of its range
// in the compiled text, its font, and the blank-line separator inside an item's text. It reads the compile's
// file type and format options as they are at each call.

#include "app/PlumenerExport.h"

#include <QFont>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class PLMBinderDocument;
class PLMCompilePlaceholders;
namespace platform {
class AttributedString;
class MutableAttributedString;
struct Range;
} // namespace platform

class PLM_EXPORT PLMCompileSeparators {
public:
    using ItemPointer = std::shared_ptr<PLMBinderDocument>;
    struct Settings {
        const quint64& compileFileType;
        const QVariantMap& formatCompileOptions;
    };
    // What the separators ask of the compile they work for.
    struct Hooks {
        std::function<std::optional<QVariantMap>(const ItemPointer& item)> sectionLayoutOptions;
        std::function<bool(const ItemPointer& item)> compilesAsIs;
    };
    // The placeholders fill in custom separators for their items; they outlive this object.
    PLMCompileSeparators(Settings settings, PLMCompilePlaceholders& placeholders, Hooks hooks);

    struct SeparatorChoice {
        QString text;
        QVariantMap usedOptions;
        quint64 type = 0;
        bool center = false;
    };
    QString separatorStringForType_customString(quint64 type, const QString& customString) const;
    QVariantMap sectionSeparatorOptionsForBinderDocument(const ItemPointer& item) const;
    SeparatorChoice separatorStringForBinderDocument_previousSeparatorOptions(
        const ItemPointer& item, const std::optional<QVariantMap>& previousOptions);
    QString separatorByReplacingVariablesInCustomSeparator_type_binderDocument_centerSeparator(
        const QString& separator, quint64 type, const ItemPointer& item, bool* center);
    static void cleanSeparatorRange_ofText_center_centeringRespectsIndents(
        platform::Range range, platform::MutableAttributedString& text, bool center, bool respectIndents);
    static void fixPageBreaksFormattingInText(platform::MutableAttributedString& text);
    static void applyFont_toSeparatorRange_ofText(
        const QFont& font, platform::Range range, platform::MutableAttributedString& text);
    static void removeAttribute_fromWhitespaceAroundRange_ofText(
        const QString& name, platform::Range range, platform::MutableAttributedString& text);
    static bool containsCustomSeparatorsInFormatCompileOptions(const QVariantMap& options);
    static bool containsSmallCapsSettingsInFormatCompileOptions(const QVariantMap& options);
    static std::optional<QString> cssNameForSectionLayout(const QVariantMap& layout);
    static std::optional<QVariantList> pagePaddingCSSInfoForCompileOptions(const QVariantMap& options);
    QString pagePaddingHTMLForBinderDocument(const ItemPointer& item) const;
    void insertSeparator_intoBlankLinesOfText_skipParagraphStyles(
        const QString& separator, platform::MutableAttributedString& text, bool skipStyledLines) const;
    platform::AttributedString attributedStringByInsertingSeparator_intoBlankLinesOfText_skipParagraphStyles(
        const QString& separator, const platform::AttributedString& text, bool skipStyledLines) const;

private:
    const quint64& m_compileFileType;
    const QVariantMap& m_formatCompileOptions;
    PLMCompilePlaceholders& m_placeholders;
    Hooks m_hooks;
};
