#pragma once

#include "app/PlumenerExport.h"
#include "app/compile/PLMCompileCurrentSettings.h"
#include "app/compile/PLMCompileEngineHooks.h"

#include "platform/foundation/Range.h"
#include "platform/text/MutableAttributedString.h"

#include <QVariantMap>
#include <functional>
#include <optional>

class PLMCompileCounts;
class PLMCompileNumbering;
class PLMCompilePlaceholders;
class PLMCompileScreenplayWriterSettings;
class PLMCompileSeparators;
class PLMCompileTextOptions;
class PLMCompileTitles;
class PLMProjectPort;

// The script texts the FDX, FCF and Fountain writers take in place of a typeset manuscript: the items' main
// texts joined, placeholders, numbers and counts filled in, and each scene's title and synopsis carried for the
// writer. It reads the compile's options and project as they stand at each call, takes the title page from the
// writer settings and level markers from the titles, works with the other owners of the compile it is given
// and asks the engine the rest through its hooks.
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
    // The owners of the compile the texts are made with; they outlive this object.
    struct Owners {
        PLMCompileScreenplayWriterSettings& writerSettings;
        PLMCompileTitles& titles;
        PLMCompileSeparators& separators;
        PLMCompileCounts& counts;
        PLMCompilePlaceholders& placeholders;
        const PLMCompileTextOptions& textOptions;
        const PLMCompileNumbering& numbering;
    };
    struct Hooks {
        std::function<PLMBinderDocumentList(const PLMBinderDocumentList& items, ListEnds* ends)>
            binderDocumentsToCompileFromBinderDocuments_adjustedForAutonumbering;
        // Sets the counts of the compile to zero.
        std::function<void()> resetCompiledCounts;
        std::function<std::optional<QString>()> overrideFontFamilyName;
    };

    // The engine is only the sender of the compile's progress notifications.
    PLMCompileScreenplayTexts(const PLMCompileDraftHelper& engine, PLMCompileCurrentSettings settings,
        PLMProjectPort* const& document, Owners owners, Hooks hooks);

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
    PLMCompileCurrentSettings m_settings;
    PLMProjectPort* const& m_mainDocument;
    Owners m_owners;
    Hooks m_hooks;
};
