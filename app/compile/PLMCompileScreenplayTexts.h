#pragma once

#include "app/PlumenerExport.h"
#include "app/compile/PLMCompileEngineHooks.h"

#include "platform/foundation/Range.h"
#include "platform/text/MutableAttributedString.h"

#include <QVariantMap>
#include <functional>
#include <optional>

class PLMCompileScreenplayWriterSettings;
class PLMCompileTitles;
class PLMProjectPort;

// The script texts the FDX, FCF and Fountain writers take in place of a typeset manuscript: the items' main
// texts joined, placeholders, numbers and counts filled in, and each scene's title and synopsis carried for the
// writer. It reads the compile's options and project as they stand at each call, takes the title page from the
// writer settings and level markers from the titles, and asks the rest of the compile through its hooks.
class PLM_EXPORT PLMCompileScreenplayTexts {
public:
    // The ends of the list a compile processes (lengthened at the front for numbering).
    struct ListEnds {
        bool adjustedForAutonumbering = false;
        PLMBinderDocumentPointer firstToInclude;
        PLMBinderDocumentPointer previous;
    };
    // The separator before an item, with the options it used and whether it is centred.
    struct SeparatorChoice {
        QString text;
        QVariantMap usedOptions;
        bool center = false;
    };
    struct Hooks {
        std::function<PLMBinderDocumentList(const PLMBinderDocumentList& items, ListEnds* ends)>
            binderDocumentsToCompileFromBinderDocuments_adjustedForAutonumbering;
        std::function<QVariantMap(const PLMBinderDocumentPointer& item)> sectionSeparatorOptionsForBinderDocument;
        std::function<SeparatorChoice(
            const PLMBinderDocumentPointer& item, const std::optional<QVariantMap>& previousOptions)>
            separatorStringForBinderDocument_previousSeparatorOptions;
        std::function<void(platform::Range range, platform::MutableAttributedString& text)> cleanSeparatorRange_ofText;
        std::function<void(
            platform::Range range, platform::MutableAttributedString& text, bool center, bool respectIndents)>
            cleanSeparatorRange_ofText_center_centeringRespectsIndents;
        // Sets the counts of the compile to zero.
        std::function<void()> resetCompiledCounts;
        std::function<bool(const PLMBinderDocumentPointer& item)> shouldIncludeBinderDocumentInStatistics;
        std::function<void(const platform::AttributedString& text)> updateCompiledWordAndCharacterCountsWithText;
        std::function<QString(const QString& string)> stringByReplacingVariablesInString;
        std::function<QString(const QString& string, const PLMBinderDocumentPointer& item, bool updateImageVariables)>
            stringByReplacingVariablesInString_binderDocument_updateImageVariables;
        std::function<platform::MutableAttributedString(const platform::AttributedString& text)>
            attributedStringWithVariablesReplacedFromAttributedString;
        std::function<platform::MutableAttributedString(
            const platform::AttributedString& text, const PLMBinderDocumentPointer& item)>
            attributedStringByReplacingBinderDocumentVariablesInAttributedString_forBinderDocument;
        std::function<platform::AttributedString(const platform::AttributedString& text, bool canConvertSpacing)>
            attributedStringByApplyingTextOptionsToAttributedString_canConvertPlainTextSpacing;
        std::function<platform::AttributedString(const platform::AttributedString& text)>
            autoNumberedAttributedStringFromAttributedString;
        std::function<void(platform::MutableAttributedString& text)> removeEscapesFromVariablesInMainText;
        std::function<platform::MutableAttributedString(const platform::AttributedString& text)>
            attributedStringWithWordAndCharacterCountsFromAttributedString;
        std::function<std::optional<QString>()> overrideFontFamilyName;
    };

    // The engine is only the sender of the compile's progress notifications.
    PLMCompileScreenplayTexts(const PLMCompileDraftHelper& engine, const QVariantMap& projectCompileOptions,
        const QVariantMap& formatCompileOptions, PLMProjectPort* const& document,
        PLMCompileScreenplayWriterSettings& writerSettings, PLMCompileTitles& titles, Hooks hooks);

    // The items' main texts joined (FCF by single line breaks, the others by their separators), placeholders,
    // numbers and counts filled in; FDX carries each item's title and synopsis as scene properties over its
    // first scene heading (a synopsis of an empty item on a scene of its own), Fountain as scene properties
    // over the item's text; the FDX title page item is left out.
    platform::MutableAttributedString compiledFDXAttributedStringFromBinderDocuments(
        const PLMBinderDocumentList& items);
    platform::MutableAttributedString compiledFCFAttributedStringFromBinderDocuments(
        const PLMBinderDocumentList& items);
    platform::MutableAttributedString compiledFountainAttributedStringFromBinderDocuments(
        const PLMBinderDocumentList& items);
    // The first non-empty paragraph in the scene heading's style, its line end included; else the contents of
    // the first paragraph; not found for an empty text.
    platform::Range rangeOfFirstSceneHeadingParagraphInText(const platform::AttributedString& text) const;

private:
    enum class ScriptKind { FDX, FCF, Fountain };
    platform::MutableAttributedString compileScriptText(const PLMBinderDocumentList& givenItems, ScriptKind kind);

    const PLMCompileDraftHelper& m_engine;
    const QVariantMap& m_projectCompileOptions;
    const QVariantMap& m_formatCompileOptions;
    PLMProjectPort* const& m_mainDocument;
    PLMCompileScreenplayWriterSettings& m_writerSettings;
    PLMCompileTitles& m_titles;
    Hooks m_hooks;
};
