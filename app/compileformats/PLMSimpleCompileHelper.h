#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"

#include <QFont>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class PLMBinderDocument;
namespace platform {
class MutableAttributedString;
}

// Joins binder items into one rich text (titles, a label and status line, synopses, main text, notes) and
// counts the words of their main texts, independently of compile formats and the compile engine. All content
// comes from a delegate; a delegate member left empty is a question the delegate does not answer.
class PLM_EXPORT PLMSimpleCompileHelper {
public:
    using Item = std::shared_ptr<PLMBinderDocument>;
    using ItemList = QList<Item>;

    // Option bits of a simple compile.
    enum Option : unsigned {
        IncludeTitles = 1,
        IncludeLabelAndStatus = 2,
        IncludeSynopses = 4,
        IncludeNotes = 8,
        IncludeMainText = 16, // notes then get a heading
        TitlesOnlyForFolders = 32,
        PlainTextMarkup = 64, // "#" before titles, "> " before synopses, blank lines between parts
        IncludeExcludedItems = 128,
    };

    struct Delegate {
        std::function<QString(const Item&)> labelStringForBinderDocument;
        std::function<QString(const Item&)> statusStringForBinderDocument;
        std::function<QString(const Item&)> synopsisStringForBinderDocument;
        std::function<platform::AttributedString(const Item&)> mainTextForBinderDocument;
        std::function<platform::AttributedString(const Item&)> notesTextForBinderDocument;
        std::function<void(const PLMSimpleCompileHelper&, qsizetype number)>
            simpleCompileHelper_willProcessDocumentNumber;
        // Each font question may answer none (std::nullopt): the default is used then.
        std::function<std::optional<QFont>(const PLMSimpleCompileHelper&)> titleFontForSimpleCompileHelper;
        std::function<std::optional<QFont>(const PLMSimpleCompileHelper&)> synopsisFontForSimpleCompileHelper;
        std::function<std::optional<QFont>(const PLMSimpleCompileHelper&)> metaDataFontForSimpleCompileHelper;
        std::function<bool(const PLMSimpleCompileHelper&)> simpleCompileHelperShouldCancelCompile;
        std::function<bool(const PLMSimpleCompileHelper&)> simpleCompileHelperShouldCancelWordCount;
    };

    static PLMSimpleCompileHelper& sharedInstance();

    // The joined text, or none when the delegate cancelled.
    std::optional<platform::AttributedString> compiledTextForBinderDocuments_options_delegate(
        const ItemList& items, unsigned options, const Delegate* delegate) const;
    // Words of the items' main texts by the platform's word enumeration; characterCount (when given) receives
    // the number of UTF-16 characters counted. A cancelled count answers 0 with a character count of 0.
    qsizetype wordCountForBinderDocuments_delegate_characterCount_onlyCountIncluded(
        const ItemList& items, const Delegate* delegate, qsizetype* characterCount, bool onlyCountIncluded) const;

    // The number of the item's ancestors.
    static qsizetype draftLevelOfBinderDocument(const Item& item);
    // Strips a separator of the formatting and notes it picked up from the text around it.
    static void cleanSeparatorInRange_ofText(platform::Range range, platform::MutableAttributedString& text);
    // True when the delegate asks to cancel; both texts then end their editing.
    bool shouldCancelWithDelegate_compiledText_docText(const Delegate* delegate,
        platform::MutableAttributedString& compiledText, platform::MutableAttributedString& docText) const;

    static QFont defaultTitleFont();
    static QFont defaultSynopsisFont();
    static QFont defaultBodyFont();
    static QFont defaultMetaDataFont();
};
