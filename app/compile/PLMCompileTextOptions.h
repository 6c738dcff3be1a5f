#pragma once

#include "app/PlumenerExport.h"
#include "app/compile/PLMCompileItemList.h"

#include "platform/text/AttributedString.h"

#include <QList>
#include <QLocale>
#include <QStringList>
#include <QTimeZone>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class MutableAttributedString;
}

// The text options of a compile's outputs: italics and underline, plain punctuation and plain-text spacing as
// the format asks, the metadata block of an item, linked images embedded under meaningful names, and the
// base font and paragraph style of an e-book taken from the draft's text.
class PLM_EXPORT PLMCompileTextOptions {
public:
    // What the options need of the engine that compiles.
    struct Hooks {
        // The project's binder; none without a project.
        std::function<PLMBinderTree*()> binderController;
        // The locale and time zone placeholders and dates are written in.
        std::function<QLocale()> placeholderLocale;
        std::function<QTimeZone()> placeholderTimeZone;
        // The section layout the format gives the item, if any, and whether it compiles as it is.
        std::function<std::optional<QVariantMap>(const PLMBinderDocumentPointer&)>
            sectionLayoutOptionsForBinderDocument;
        std::function<bool(const PLMBinderDocumentPointer&)> shouldCompileBinderDocumentAsIs;
        // Takes new format options (the engine rebuilds what depends on them).
        std::function<void(const QVariantMap&)> setFormatCompileOptions;
    };

    // The format options, file type and project document are the engine's, which outlive this object.
    PLMCompileTextOptions(const QVariantMap& formatCompileOptions, const quint64& compileFileType,
        PLMProjectPort* const& mainDocument, Hooks hooks);

    // Italics to underline (or back), plain dashes, ellipses and quotes, and plain-text spacing when allowed, as
    // the format asks.
    platform::AttributedString attributedStringByApplyingTextOptionsToAttributedString_canConvertPlainTextSpacing(
        const platform::AttributedString& text, bool canConvertPlainTextSpacing) const;
    static platform::AttributedString
    attributedStringByConvertingPlainTextSpacingInAttributedString_fileType_formatCompileOptions(
        const platform::AttributedString& text, quint64 type, const QVariantMap& format);
    // The smart quotes of the user's language (or the four given: opening and closing double, opening and
    // closing single) made straight; anything but four quotes leaves the text as it is.
    static platform::AttributedString attributedStringByStraighteningSmartQuotesFromAttributedString(
        const platform::AttributedString& text);
    static platform::AttributedString attributedStringByStraighteningSmartQuotes_fromAttributedString(
        const QStringList& quotes, const platform::AttributedString& text);
    // Linked images embedded; an item's content file is named after the item.
    void convertSymbolicLinkImagesInText_allowVectorImages(
        platform::MutableAttributedString& text, bool allowVectorImages);
    // Created, modified, status and label lines, keywords and custom metadata when the item has any, then an
    // empty line; every line starts with a tab in the MultiMarkdown form.
    platform::AttributedString attributedMetaDataStringForBinderDocument_attributes_multiMarkdownFormat(
        const PLMBinderDocumentPointer& item, const platform::Attributes& attributes, bool multiMarkdown) const;
    bool shouldGenerateBaseFormattingFromTextForBinderDocuments(const PLMBinderDocumentList& items) const;
    // {font, paragraph style}: the most used of the texts the items compile, the font upright and regular.
    QVariantMap baseEbookAttributesForDefaultFormatBinderDocuments(const PLMBinderDocumentList& items);
    void generateBaseEbookFormattingFromTextIfNecessaryFromBinderDocuments(const PLMBinderDocumentList& items);

private:
    const QVariantMap& m_formatCompileOptions;
    const quint64& m_compileFileType;
    PLMProjectPort* const& m_mainDocument;
    Hooks m_hooks;
};
