#pragma once

// The section layout's rich-text prefix and suffix around an item's compiled text; a suffix may wait for the
// item's last compiled descendant, so that it closes the whole group.

#include "app/PlumenerExport.h"

#include "platform/text/AttributedString.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class PLMBinderDocument;
class PLMCompilePlaceholders;
class PLMCompileStyleOptions;
class PLMCompileStyles;
namespace platform {
class MutableAttributedString;
}

// "CompiledBinderDocuments" (the items the compile holds, by identity: every deferred suffix looks its
// group's descendants up in them) and "SuffixInfo" (item UUID to the text waiting to follow that item).
struct PLMCompileSectionSuffixInfo {
    QSet<const PLMBinderDocument*> compiledBinderDocuments;
    QHash<QString, platform::AttributedString> suffixInfo;
};

class PLM_EXPORT PLMCompileSectionTexts {
public:
    using ItemPointer = std::shared_ptr<PLMBinderDocument>;
    // What the section texts ask of the compile they work for.
    struct Hooks {
        std::function<void(
            platform::MutableAttributedString& text, const ItemPointer& item, platform::Range range, bool forceAsIs)>
            updateTextIncludeTags;
    };
    // The compile styles give overridden project styles their IDs back and the style options mark raw markup
    // in the texts; the three owners outlive this object.
    PLMCompileSectionTexts(PLMCompilePlaceholders& placeholders, const PLMCompileStyles& compileStyles,
        const PLMCompileStyleOptions& styleOptions, Hooks hooks);

    // The prefix or suffix text of a layout, indented by the outline indent (absolute) when there is one.
    static platform::AttributedString sectionTextOfLayout(
        const QVariantMap& layout, const QString& key, double outlineIndent);
    // A section text copy with its compile style IDs swapped and its raw markup marked when it has styles.
    platform::AttributedString sectionTextWithStylesPrepared(const platform::AttributedString& sectionText) const;
    // Appends a section suffix to an item's text; a suffix starting with a line end gives the line end the
    // formatting of the text before it.
    static void appendSectionSuffixText_toBinderDocumentText_makeXMLFriendly(
        const platform::AttributedString& suffix, platform::MutableAttributedString& text, bool xmlFriendly);
    // The last of the parent's text-based descendants the compile holds; the parent itself when none is.
    static ItemPointer lastCompiledBinderDocumentForParent_compiledBinderDocuments(
        const ItemPointer& parent, const QSet<const PLMBinderDocument*>& compiled);
    // The section texts up to the item's placeholders: styles of both texts, deferral of the suffix, the
    // prefix at the start and the item's own suffix at the end when nothing waits for the item. Answers the
    // item's own suffix as it still counts (empty once deferred).
    platform::AttributedString insertSectionPrefixAndSuffixTexts(platform::MutableAttributedString& text,
        const ItemPointer& item, const platform::AttributedString& prefix, const platform::AttributedString& suffix,
        bool prefixAfterTitle, bool deferSuffix, PLMCompileSectionSuffixInfo& suffixInfo, bool xmlFriendly,
        bool* ownSuffixAppended);
    // The suffixes that earlier items deferred to this item, after the item's own suffix when it waited.
    void appendDeferredSectionSuffixes(platform::MutableAttributedString& text, const ItemPointer& item,
        const platform::AttributedString& ownSuffix, PLMCompileSectionSuffixInfo& suffixInfo, bool xmlFriendly);

private:
    // A deferred suffix with its placeholders and include tags resolved for its item, put in front of the text
    // already waiting for the item it waits for.
    void prependSuffixToWaitingText(
        platform::AttributedString& waiting, const platform::AttributedString& suffix, const ItemPointer& item);

    PLMCompilePlaceholders& m_placeholders;
    const PLMCompileStyles& m_compileStyles;
    const PLMCompileStyleOptions& m_styleOptions;
    Hooks m_hooks;
};
