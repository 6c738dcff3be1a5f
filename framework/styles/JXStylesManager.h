#pragma once

#include "framework/AppKitExport.h"
#include "framework/styles/JXStyle.h"
#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class JXBaseTextView;
namespace platform {
class MutableAttributedString;
class XMLElement;
} // namespace platform
class JXStylesManager;

// Notifications of the styles manager (object: the manager, no user information).
inline const QString JXStylesManagerDidUpdateAvailableStylesNotification
    = QStringLiteral("JXStylesManagerDidUpdateAvailableStylesNotification");
inline const QString JXStylesManagerDidUpdateStyleDefinitionsNotification
    = QStringLiteral("JXStylesManagerDidUpdateStyleDefinitionsNotification");
inline const QString JXStylesManagerDidChangeNoStyleNameNotification
    = QStringLiteral("JXStylesManagerDidChangeNoStyleNameNotification");

// Keys of the entries of the style tables handed to the DOCX writer.
inline const QString JXDocxStyleName = QStringLiteral("Name");
inline const QString JXDocxStyleAttributes = QStringLiteral("Attributes");
inline const QString JXDocxStyleAffectsFont = QStringLiteral("AffectsFont");
inline const QString JXDocxStyleAffectsFontSize = QStringLiteral("AffectsFontSize");
inline const QString JXDocxParagraphStyleAffectsCharacterAttributes = QStringLiteral("AffectsCharacterAttributes");
inline const QString JXDocxStyleNextStyleIdentifier = QStringLiteral("NextStyleIdentifier");
// The outline level (0 to 8) of a heading paragraph style in the DOCX writer's attributes.
inline const QString JXDocxParagraphOutlineLevelAttributeName
    = QStringLiteral("JXDocxParagraphOutlineLevelAttributeName");

// A style table for the DOCX writer: style UUID to its entry.
using JXDocxStyleTable = QMap<QString, QVariantMap>;

// What the styles manager asks of its owner. Every method is optional: the defaults answer "no answer"
// (std::nullopt) or do nothing.
class JX_EXPORT JXStylesManagerDelegate {
public:
    virtual ~JXStylesManagerDelegate() = default;

    // The path of the styles file, asked afresh for every load, creation and save; no answer: the default
    // location.
    virtual std::optional<QString> XMLFilepathForStylesManager(JXStylesManager&) { return std::nullopt; }

    // The attributes of unstyled text in a text view (font, paragraph style and others); no answer: each
    // caller uses its own fallback.
    virtual std::optional<platform::Attributes> defaultAttributesForStylesManager_textView(
        JXStylesManager&, JXBaseTextView*)
    {
        return std::nullopt;
    }

    // The styles file at path was damaged. A copy is kept at keptAsidePath (empty when it could not be kept)
    // so that the next save does not lose it. With recovered, the styles a repairing read could make of it
    // are in use; otherwise the file was moved there and the built-in styles are in use in memory.
    virtual void stylesManagerDidFindDamagedStylesFile(
        JXStylesManager&, const QString& path, const QString& keptAsidePath, bool recovered)
    {
    }

    // Writing the styles to the file at path failed; the styles in memory keep the change.
    virtual void stylesManagerDidFailToSaveStyles(JXStylesManager&, const QString&, const platform::Error&) { }
};

// One project's paragraph and character styles (or the user's, without a project): the one place through
// which the system finds, stores and describes them. Text refers to styles only by UUID (the attributes
// JXParagraphStyleIDAttributeName and JXCharacterStyleIDAttributeName).
//
// A manager with a delegate keeps its list in the styles file and writes every change at once
// (saveStylesToDisk); a manager filled in memory (readsStylesFromDisk off, setStyles) never touches a file.
// Main thread only.
class JX_EXPORT JXStylesManager {
public:
    JXStylesManager();
    ~JXStylesManager();
    JXStylesManager(const JXStylesManager&) = delete;
    JXStylesManager& operator=(const JXStylesManager&) = delete;

    // The delegate is not owned. Setting it reloads the list from the styles file at once.
    JXStylesManagerDelegate* delegate() const { return m_delegate; }
    void setDelegate(JXStylesManagerDelegate* delegate);

    // The manager's own list, in the order of creation or of the file. Operations that change styles change
    // this list (mutableStyles) and then save it.
    const JXStyleList& styles() const { return m_styles; }
    JXStyleList& mutableStyles() { return m_styles; }
    // Replaces the list (the style dictionaries are shared, not copied), rebuilds the highlight-box table,
    // drops the sorted lists and posts JXStylesManagerDidUpdateAvailableStylesNotification; no effect when
    // handed the list the manager holds.
    void setStyles(const JXStyleList& styles);
    // Whether the list is the manager's own list.
    bool isOwnList(const JXStyleList& styles) const;

    // The first style whose UUID equals the text exactly; none for no ID.
    JXStyleRef styleWithID(const QString& uuid) const;
    // The first style whose name equals the given one ignoring case; none for no name.
    JXStyleRef styleWithName(const QString& name) const;
    // A styles string (UUIDs joined by ",") with every UUID that names none of the manager's styles replaced
    // by "JXInvalidStyleID", so that the positions the text's style tags count stay; null for a null string.
    QString validatedStylesStringForString(const QString& stylesString) const;
    // The same against a set of UUIDs (styleIdentifiers), for readers on other threads.
    static QString validatedStylesString_styleIdentifiers(
        const QString& stylesString, const QSet<QString>& styleIdentifiers);
    QSet<QString> styleIdentifiers() const;

    // The paragraph styles (every type but character) and the character styles, sorted by name ignoring
    // case; kept until the list is replaced or saved.
    const JXStyleList& sortedParagraphStyles();
    const JXStyleList& sortedCharacterStyles();

    // The name shown for unstyled text: the one set, or "No Style" when none or empty is set. The setter
    // posts JXStylesManagerDidChangeNoStyleNameNotification.
    QString noStyleName() const;
    void setNoStyleName(const QString& name);

    // The highlight-box colour of a style by UUID (invalid when it has none).
    QColor highlightBoxColorForStyleID(const QString& uuid) const { return m_highlightBoxColors.value(uuid); }
    const QHash<QString, QColor>& highlightBoxColors() const { return m_highlightBoxColors; }

    bool readsStylesFromDisk() const { return m_readsStylesFromDisk; }
    void setReadsStylesFromDisk(bool reads) { m_readsStylesFromDisk = reads; }
    bool maintainsFormattingUponStyleRemoval() const { return m_maintainsFormattingUponStyleRemoval; }
    void setMaintainsFormattingUponStyleRemoval(bool maintains) { m_maintainsFormattingUponStyleRemoval = maintains; }
    bool resetAllToDefaultFormattingOnStyleRemoval() const { return m_resetAllToDefaultFormattingOnStyleRemoval; }
    void setResetAllToDefaultFormattingOnStyleRemoval(bool reset)
    {
        m_resetAllToDefaultFormattingOnStyleRemoval = reset;
    }
    bool isApplyingStyle() const { return m_applyingStyle; }
    void setApplyingStyle(bool applying) { m_applyingStyle = applying; }

    // The paragraph after a return.

    // The formatting attributes that styles set and remove, in their order: font, paragraph style,
    // foreground colour, underline, superscript, background colour, ligature, baseline offset, kern, stroke
    // width and colour, underline colour, strikethrough style and colour, shadow, obliqueness, expansion,
    // keep-with-next. Every other attribute passes through a style.
    static const QStringList& formattingAttributesAffectedByStyles();
    // The attributes of the paragraph that a return starts after a paragraph with the given attributes (those
    // at its end): with the next style of the paragraph's style applied. Without a paragraph style ID, or with
    // a style that continues itself, the attributes themselves (didChange false). Without a next style the
    // manager knows as a paragraph style, the default attributes: the delegate's for the text view, else the
    // user's font at its default size with the default paragraph style.
    platform::Attributes nextParagraphAttributesForAttributes_textView_didChange(
        const platform::Attributes& attributes, JXBaseTextView* textView, bool* didChange = nullptr);
    // The same with the default attributes given (none: the user's font and the default paragraph style).
    platform::Attributes nextParagraphAttributesForAttributes_defaultAttributes_didChange(
        const platform::Attributes& attributes, const std::optional<platform::Attributes>& defaultAttributes,
        bool* didChange = nullptr);

    // The styles file.

    // The delegate's path, or "styles.xml" in the program's Application Support folder.
    QString stylesFilepath();
    // The list read from the styles file, or the built-in styles (fresh UUIDs each time) when the file is
    // missing, holds no style or cannot be read. A damaged file is kept aside ("styles.xml.damaged") and
    // the delegate told, so that the next save does not replace the only copy of the user's styles: moved
    // when it cannot be read, copied when only a repairing read could read it.
    JXStyleList stylesSavedOnDisk();
    // Replaces the list with stylesSavedOnDisk() while reading from disk is on.
    void reloadStylesFromDisk();
    void createOrReloadStylesFromDisk() { createOrReloadStylesFromDiskWithDefaultBodyAttributes({}); }
    // Makes the styles file when missing (from "default_styles.xml" in the Application Support folder, else
    // from the built-in styles for the body attributes), then reloads.
    void createOrReloadStylesFromDiskWithDefaultBodyAttributes(const platform::Attributes& bodyAttributes);
    // Writes a list to the styles file atomically (a failed write leaves the previous file). Next-style
    // entries naming no style of the list are dropped first. When it is the manager's own list, the
    // highlight-box table is rebuilt and the sorted lists dropped. Posts
    // JXStylesManagerDidUpdateAvailableStylesNotification either way; a failure is answered false, with
    // the error, and told to the delegate.
    bool saveStylesToDisk(const JXStyleList& styles, platform::Error* error = nullptr);

    // Styles named by text of another project.

    // Gives the style IDs of text from another project, whose styles are textStyles, the IDs of this
    // manager's styles of the same names (ignoring case): paragraph IDs only to a style that is not a
    // character style, character IDs only to one that is not a paragraph style. IDs without such a style
    // are removed; the formatting is not touched.
    void updateStyleIDsInImportedText_textStyles(
        platform::MutableAttributedString& text, const JXStyleList& textStyles) const;

    // The built-in styles.

    // The built-in styles for no body attributes.
    static JXStyleList defaultStyles() { return defaultStylesWithBodyAttributes({}); }
    // The eleven built-in styles, each with a fresh UUID, their fonts and spacing taken from the body
    // attributes (font, paragraph style) when given.
    static JXStyleList defaultStylesWithBodyAttributes(const platform::Attributes& bodyAttributes);

    // The paragraph and character style tables for the DOCX writer, keyed by style UUID; styles without
    // attributes or UUID are left out.
    static void getDocxParagraphStyles_characterStyles_fromStyles(
        JXDocxStyleTable* paragraphStyles, JXDocxStyleTable* characterStyles, const JXStyleList& styles);

    // The styles file format.

    // The bytes of a styles file holding the list.
    static QByteArray XMLDataFromStyles(const JXStyleList& styles);
    // The styles of a styles file: nothing when the file is missing, not XML or its root is not "Styles"
    // (error tells which); an empty list when the root holds no style.
    // repaired tells whether the file could only be read in the tidying (recover) mode.
    static std::optional<JXStyleList> stylesFromXMLAtURL(
        const QString& path, platform::Error* error = nullptr, bool* repaired = nullptr);
    // The styles of a styles file's root element.
    static JXStyleList stylesFromXMLRepresentation(const platform::XMLElement& root);

private:
    platform::Attributes nextParagraphAttributes(const platform::Attributes& attributes,
        const std::function<std::optional<platform::Attributes>()>& defaultAttributes, bool* didChange);
    void stylesDidChange();
    void rebuildHighlightBoxColors();

    JXStyleList m_styles;
    std::optional<JXStyleList> m_sortedParagraphStyles;
    std::optional<JXStyleList> m_sortedCharacterStyles;
    QString m_noStyleName;
    QHash<QString, QColor> m_highlightBoxColors;
    bool m_readsStylesFromDisk = true;
    bool m_maintainsFormattingUponStyleRemoval = false;
    bool m_resetAllToDefaultFormattingOnStyleRemoval = false;
    bool m_applyingStyle = false;
    JXStylesManagerDelegate* m_delegate = nullptr;
};
