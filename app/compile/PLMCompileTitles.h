#pragma once

#include "app/PlumenerExport.h"
#include "app/compile/PLMCompileEngineHooks.h"

#include "platform/text/MutableAttributedString.h"

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class PLMBinderTree;
class PLMCompileNumbering;
class PLMCompilePlaceholders;
class PLMProjectPort;

// The titles of a compile's items: the title line each item's section layout gives it (prefix, title and
// suffix in their own formats and marks), and the titles that links to items show, as the compiled text's
// title marks give them. It reads the compile's options, output type and project as they stand at each call;
// what else it needs of the compile it asks through its hooks.
class PLM_EXPORT PLMCompileTitles {
public:
    struct Hooks {
        // The group the identifier info names, telling whether it is a collection.
        std::function<PLMBinderDocumentPointer(const QVariantMap& info, bool* isCollection)>
            compileGroupForIdentifierInfo;
        // The project's binder; none without a project.
        std::function<PLMBinderTree*()> binderController;
    };

    // The engine is passed on to its own passes (engineHooks) that titles run. The placeholders fill in the
    // titles' tags and the numbering numbers their counters; both outlive this object.
    PLMCompileTitles(PLMCompileDraftHelper& engine, const PLMCompileEngineHooks& engineHooks,
        const QVariantMap& projectCompileOptions, const QVariantMap& formatCompileOptions,
        const quint64& compileFileType, PLMProjectPort* const& document, PLMCompilePlaceholders& placeholders,
        const PLMCompileNumbering& numbering, Hooks hooks);

    // --- Title line ---
    // The title line of an item as its section layout gives it (prefix, title and suffix in their own formats
    // and marks, MultiMarkdown heading markers or a run-in head), with its line end. textLength is the length
    // of the item text the line is appended to; for a run-in head the head's range in that text is set.
    platform::AttributedString attributedTitleLineForRequest_textLength_runInHeadRange(
        const PLMCompileTitleLineRequest& request, qsizetype textLength, std::optional<platform::Range>* runInHead);
    // Gives a run-in head the paragraph formatting of the piece that follows it; false (nothing done) when the
    // range is empty, the piece is empty or the range reaches past the text.
    static bool fixUpRunInHeadRangeIfNecessary_inText_withFormattingFromText(
        platform::Range headRange, platform::MutableAttributedString& text, const platform::AttributedString& piece);
    // "#" repeated as the layout's number of hashes says (nothing for 0 or less).
    static QString fixedNumberMultiMarkdownLevelMarkersForSectionLayout(const QVariantMap& layout);
    // One "#" per outline level of the item ("#" for every item of a collection other than the selection).
    QString levelBasedMultiMarkdownLevelMarkersForBinderDocument(const PLMBinderDocumentPointer& item);

    // --- Linked titles ---
    // The title a link to an item shows: prefix (with the format's separator in place of its line break or
    // last punctuation when asked), title and suffix (between the format's markers), spaces collapsed;
    // "Untitled document" when all three are empty.
    QString linkableTitleForTitle_withPrefix_andSuffix_originalBinderDocumentTitle(
        const QString& title, const QString& prefix, const QString& suffix, const QString& originalTitle) const;
    // Item UUID to its linkable title where that differs from the item's display title (first section wins).
    QHash<QString, QString> updatedCompiledBinderDocumentTitlesFromAttributedString_includePrefixesAndSuffixes(
        const platform::AttributedString& text, bool includePrefixesAndSuffixes);
    // Item links showing their item's display title show its linkable title instead; links to items that no
    // longer exist go.
    platform::AttributedString attributedStringByUpdatingLinkedTitlesFromAttributedString(
        const platform::AttributedString& text);
    // The title of the first item section in the range (an image's file name for a title that is only an
    // image); nothing without a section.
    std::optional<QString> updatedLinkableTitleStringFromText_range_rawTitle_binderDocument(
        const platform::AttributedString& text, platform::Range range, QString* rawTitle,
        PLMBinderDocumentPointer* item);
    // Each stretch up to a page break is named after its first section, for endnotes grouped by chapter.
    void addEndnoteGroupingSectionTitleAttributesToText(platform::MutableAttributedString& text);

private:
    static bool isMultiMarkdownFormat(quint64 type);
    PLMBinderTree* binderController() const { return m_hooks.binderController(); }
    QString stringByReplacingVariablesInString(const QString& string) const;

    PLMCompileDraftHelper& m_engine;
    const PLMCompileEngineHooks& m_engineHooks;
    const QVariantMap& m_projectCompileOptions;
    const QVariantMap& m_formatCompileOptions;
    const quint64& m_compileFileType;
    PLMProjectPort* const& m_mainDocument;
    PLMCompilePlaceholders& m_placeholders;
    const PLMCompileNumbering& m_numbering;
    Hooks m_hooks;
};
