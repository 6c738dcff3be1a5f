#pragma once

#include "app/PlumenerExport.h"
#include "app/compile/PLMCompileCurrentSettings.h"
#include "platform/text/MutableAttributedString.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class JXStylesManager;
class JXStylesManagerDelegate;
class PLMCompileStyleOptions;
class PLMProjectPort;
namespace platform {
class PrintInfo;
}

// The compile styles of a format during a compile: the engine's own styles manager with the style list of
// the compile, the map from compile style IDs to the project styles they override; the option lists it reads from the
// styles go to the style-options pass, which acts on them. Filled before a compile, released after it.
class PLM_EXPORT PLMCompileStyles {
public:
    // What the styles ask of the compile they serve, at the moment they need it.
    struct Hooks {
        // The format settings' font family override of the current format; none when it does not override.
        std::function<std::optional<QString>()> overrideFontFamilyName;
        // The page the compile prints on, with its margins.
        std::function<platform::PrintInfo()> printInfoModifiedForPrinting;
    };

    // settings and document: the compile's output type, options and project as they stand at each call (the
    // compile's own, which outlive the styles).
    PLMCompileStyles(PLMCompileStyleOptions& styleOptions, PLMCompileCurrentSettings settings,
        PLMProjectPort* const& document, Hooks hooks);
    ~PLMCompileStyles();
    PLMCompileStyles(const PLMCompileStyles&) = delete;
    PLMCompileStyles& operator=(const PLMCompileStyles&) = delete;

    // The engine's own styles manager (no styles file): the style list of the compile.
    JXStylesManager& stylesManager();
    // The project's own styles manager; none without a project.
    JXStylesManager* projectStylesManager() const;
    // Fills the style list and the option lists; a preview overrides no project style.
    void prepareStylesForCompileForPreviewOnly(bool previewOnly);
    void cleanUpStylesVariables();
    // Compile style IDs that stand for overridden project styles become the project styles' IDs.
    void swapCompileStyleIDsForProjectStyleIDsWhereNecessaryInText(platform::MutableAttributedString& text) const;
    platform::MutableAttributedString
    attributedStringWithCompileStylesAppliedFromAttributedString_overridesTextFormatting_bodyCompileParagraphStyleID_bodyCompileCharacterStyle(
        const platform::AttributedString& text, bool overrides, const QString& bodyParagraphStyleID,
        const QString& bodyCharacterStyleID);
    // The style dictionaries the RTF and DOCX writers put in the document; nothing when none is used.
    std::optional<QVariantList> rtfStylesForCompiledText(const platform::AttributedString& text);
    static bool fileFormatSupportsStyleNameOverrides(quint64 type);
    double rightIndentMatchingLeftMarginForAttributes(const platform::Attributes& attributes) const;
    // The formatting that resetting text to its styles starts from.
    platform::Attributes defaultAttributesForCompileStyles() const;

    const QHash<QString, QString>& compileToProjectStylesIDMap() const { return m_compileToProjectStylesIDMap; }
    const QStringList& overriddenProjectStylesIDs() const { return m_overriddenProjectStylesIDs; }

private:
    PLMProjectPort* mainDocument() const { return m_mainDocument; }
    quint64 compileFileType() const { return m_settings.fileType; }
    const QVariantMap& formatCompileOptions() const { return m_settings.formatOptions; }

    // The style-options pass, which keeps the option lists these styles fill.
    PLMCompileStyleOptions& m_styleOptions;
    PLMCompileCurrentSettings m_settings;
    PLMProjectPort* const& m_mainDocument;
    Hooks m_hooks;
    std::unique_ptr<JXStylesManager> m_stylesManager;
    std::unique_ptr<JXStylesManagerDelegate> m_stylesManagerDelegate;
    QHash<QString, QString> m_compileToProjectStylesIDMap;
    QStringList m_overriddenProjectStylesIDs;
};
