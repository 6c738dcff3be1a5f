#pragma once

#include "framework/AppKitExport.h"
#include "framework/styles/JXStyle.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QHash>
#include <QKeySequence>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class JXBaseTextView;
class JXImportStylesSheet;
class JXStyleSheet;
class JXTextStorage;
class QFont;
class QWidget;
namespace platform {
class Menu;
class AttributedString;
class MutableAttributedString;
class XMLElement;
struct Range;
class TextList;
class TextStorage;
} // namespace platform
class JXStylesManager;

// The keys of the direct formatting options: what a paragraph-and-character style leaves of the text's own
// formatting (booleans, and a list of attribute names).
inline const QString JXStyleDirectFormattingMaintainsBold = QStringLiteral("JXStyleDirectFormattingMaintainsBold");
inline const QString JXStyleDirectFormattingMaintainsItalics
    = QStringLiteral("JXStyleDirectFormattingMaintainsItalics");
inline const QString JXStyleDirectFormattingCharacterAttributesToMaintain
    = QStringLiteral("JXStyleDirectFormattingCharacterAttributesToMaintain");

// What the styles engine puts into text: a style, no style (remove whatever styles are in reach), or a
// request to remove the style the user chose again (forceRemove 1: the character style; 0 or 2: the
// paragraph style).
struct JXStyleArgument {
    JXStyleArgument() = default;
    JXStyleArgument(JXStyleRef applied) // NOLINT: a style converts implicitly
        : style(std::move(applied))
    {
    }
    static JXStyleArgument noStyle() { return {}; }
    static JXStyleArgument removal(qint64 kind)
    {
        JXStyleArgument argument;
        argument.forceRemove = kind;
        return argument;
    }
    bool isRemoving() const { return !style; }

    JXStyleRef style;
    std::optional<qint64> forceRemove;
};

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

    // Before a style is deleted with a warning: the answer replaces the manager's own alert; no keeps it.
    virtual std::optional<bool> stylesManager_shouldDeleteStyleWithName(JXStylesManager&, const QString&)
    {
        return std::nullopt;
    }
    // A deletion was saved: true when the delegate takes the style's ID out of all text itself; no answer
    // (or false) leaves it to the manager, which removes it from the first text view's text.
    virtual bool stylesManager_didDeleteStyleWithID_name_type(
        JXStylesManager&, const QString& uuid, const QString& name, qint64 type)
    {
        return false;
    }

    // Before a redefinition that changes the formatting, with the name typed in the style sheet: false
    // cancels it; no answer allows it.
    virtual std::optional<bool> stylesManager_shouldAllowRedefinitionOfStyleWithName(JXStylesManager&, const QString&)
    {
        return std::nullopt;
    }
    // The styles were redefined and the text view's selection given the new definitions; oldStyles maps each
    // UUID to the style as it was. The delegate brings the project's other texts up to date. Answers whether
    // it took the call (false: the default, nothing done).
    virtual bool stylesManager_didRedefineStylesWithIDs_inTextView_oldStylesInfo(JXStylesManager&,
        const QStringList& styleIDs, JXBaseTextView* textView, const QHash<QString, JXStyleRef>& oldStyles)
    {
        return false;
    }
};

// The pasteboard type of one copied style: its UUID, or "NO_STYLE", as UTF-8 text.
inline const QString JXStylesPasteboardType = QStringLiteral("com.quorvane.plumener.style.type");
// The attributes that carry styles of copied text by ID and name while it is on the pasteboard.
inline const QString JXPastedParaStyleInfoAttributeName = QStringLiteral("JXPastedParaStyleInfoAttributeName");
inline const QString JXPastedCharStyleInfoAttributeName = QStringLiteral("JXPastedCharStyleInfoAttributeName");
// User defaults of the styles manager.
inline const QString JXStylesManagerDisableFontPreviewInMenus = QStringLiteral("JXStylesManagerDisableFontPreviewInMenus");
inline const QString JXStylesManagerRemovesUnknownStylesOnPaste
    = QStringLiteral("JXStylesManagerRemovesUnknownStylesOnPaste");
// The tag of the no-style item of style menus.
inline constexpr qint64 JXNoStyleMenuItemTag = 101;
// The next-style choice of a style that does not exist yet: the style itself.
inline const QString JXNextStyleIsCurrentMarker = QStringLiteral("NEXT_STYLE_IS_CURRENT");

// One project's paragraph and character styles (or the user's, without a project): the one place through
// which the system finds, stores and describes them. Text refers to styles only by UUID (the attributes
// JXParagraphStyleIDAttributeName and JXCharacterStyleIDAttributeName).
//
// A manager with a delegate keeps its list in the styles file and writes every change at once
// (saveStylesToDisk); a manager filled in memory (readsStylesFromDisk off, setStyles) never touches a file.
// Main thread only.
class JX_EXPORT JXStylesManager : public platform::Responder {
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

    // The text view that style commands act on: the first text view of the text system of the focused
    // text view, when it takes part in this manager's styles; none otherwise.
    JXBaseTextView* firstTextView() const;

    // Style attribute rules (JXStylesManagerAttributeRules.cpp): what a style does to the attributes of one
    // run, pure operations that change no text.

    // The direct formatting a paragraph-and-character style keeps where only a minority of a paragraph
    // carries it: underline style and colour, strikethrough style and colour, text and background colour.
    static const QStringList& directFormattingAttributesForPreservationByParagraphCharacterStyles();
    // The link attribute; with any option but 1 also the linked comment attribute.
    static QStringList ignoredFormattingAttributesWithOptions(int options);
    // The attributes of a run with the style applied. ignoredNames are left alone; characterFormattingOption
    // (0 to 4, characterFormattingOptionForStyleIntersectingStyle) limits a style applied over text that
    // carries a character style; directFormattingOptions (JXStyleDirectFormatting... keys) count for
    // paragraph-and-character styles; retainTextColors keeps the run's text colour.
    platform::Attributes
    attributesByApplyingStyle_toAttributes_ignoredAttributeNames_characterFormattingOption_directFormattingOptions_retainTextColors(
        const JXStyle& style, const platform::Attributes& attributes, const QStringList& ignoredNames,
        int characterFormattingOption, const QVariantMap& directFormattingOptions, bool retainTextColors) const;
    platform::Attributes
    attributesByApplyingStyle_toAttributes_ignoredAttributeNames_characterFormattingOption_directFormattingOptions(
        const JXStyle& style, const platform::Attributes& attributes, const QStringList& ignoredNames,
        int characterFormattingOption, const QVariantMap& directFormattingOptions) const;
    // Both styles (either may be none) applied at once; the compile's e-book formatting uses it.
    static platform::Attributes attributesByApplyingParagraphStyle_andCharacterStyle_toAttributes(
        const JXStyle* paragraphStyle, const JXStyle* characterStyle, const platform::Attributes& attributes);
    // The defaults with the paragraph style of that ID applied; the defaults themselves without one.
    platform::Attributes typingAttributesForParagraphStyleWithID_defaultAttributes(
        const QString& uuid, const platform::Attributes& defaultAttributes) const;
    // The typing attributes of the text view without their character style.
    platform::Attributes typingAttributesByRemovingCurrentCharacterStyleInTextView_defaultAttributes(
        JXBaseTextView* textView, const platform::Attributes& defaultAttributes) const;
    // The attributes of text that loses its style: the defaults, keeping what the options keep of the old
    // attributes, and every attribute styles do not set.
    static platform::Attributes defaultAttributes_withDirectFormattingOptions_oldAttributes(
        const platform::Attributes& defaultAttributes, const QVariantMap& directFormattingOptions,
        const platform::Attributes& oldAttributes);
    // The defaults with only the paragraph part of the style of that ID.
    platform::Attributes defaultAttributes_withParagraphStyleWithID(
        const platform::Attributes& defaultAttributes, const QString& uuid) const;
    // How far a paragraph style may change text that carries the given style: 0 no limit (no character
    // style), 1 neither face nor size, 2 face only, 3 size only, 4 as the style's own flags say.
    static int characterFormattingOptionForStyleIntersectingStyle(const JXStyle* style);
    static bool canOverrideDirectFormattingAttributeName_inAttributes_attributesToMaintain(
        const QString& name, const platform::Attributes& attributes, const QStringList& attributesToMaintain);
    // The attributes a new style takes from the selection of the text view, whether the selection is one run
    // of attributes, and the deepest text lists of the selection.
    static platform::Attributes attributesForNewStyleAtSelectionInTextView_selectionContainsSingleStyle_textLists(
        JXBaseTextView& textView, bool* selectionContainsSingleStyle,
        QList<std::shared_ptr<platform::TextList>>* textLists);
    // The attributes a style may store: no link, no style IDs, no comment unless allowed, no table or list.
    static platform::Attributes validStyleAttributesFromAttributes_allowComments(
        const platform::Attributes& attributes, bool allowComments);
    // Whether a run still looks as the style of that ID says (true without such a style).
    bool attributes_conformToStyleWithID(const platform::Attributes& attributes, const QString& uuid) const;
    static bool formattingSettingsOfStyle_areEqualToStyle(const JXStyle& first, const JXStyle& second);
    static bool nonFormattingSettingsOfStyle_areEqualToStyle_includingName(
        const JXStyle& first, const JXStyle& second, bool includingName);
    // The style-affected attributes of both sets compared as the styles file would store them.
    static bool attributesAffectedByStylesInAttributes_areEqualToAttributes_includeParagraphStyle(
        const platform::Attributes& first, const platform::Attributes& second, bool includeParagraphStyle);
    // Equal marker formats and options level by level; none and empty are equal.
    static bool textLists_isEqualToArray(const QList<std::shared_ptr<platform::TextList>>& first,
        const QList<std::shared_ptr<platform::TextList>>& second);
    // Whether the attributes carry visible character formatting.
    static bool attributesContainCharacterAttributes(const platform::Attributes& attributes);
    // Puts the new style in the place of the first style equal in content to the old one and saves; false
    // when there is none or the save failed.
    bool replaceStyle_withStyle(const JXStyle& oldStyle, const JXStyleRef& newStyle);

    // Applying styles (JXStylesManagerApplying.cpp). Results are the change in the text's length.

    // The action of style menus and buttons: the represented object is a style UUID (none: no style); a
    // menu item choosing the style in force again removes it.
    void applyStyle(const QString& uuid, bool senderIsMenuItem);
    void applyStyleToSelection(const JXStyleArgument& style);
    void applyStyleToSelection_inTextView(const JXStyleArgument& style, JXBaseTextView* textView);
    qsizetype applyStyle_inTextView_defaultAttributes_ignoredAttributeNames(const JXStyleArgument& style,
        JXBaseTextView* textView, const platform::Attributes& defaultAttributes, const QStringList& ignoredNames);
    qsizetype applyStyle_inTextView_defaultAttributes_ignoredAttributeNames_retainTextColors(
        const JXStyleArgument& style, JXBaseTextView* textView, const platform::Attributes& defaultAttributes,
        const QStringList& ignoredNames, bool retainTextColors);
    // The engine; a paragraph limit of length 0 means none.
    qsizetype applyStyle_inTextView_defaultAttributes_ignoredAttributeNames_retainTextColors_limitToParagraphRange(
        const JXStyleArgument& style, JXBaseTextView* textView, const platform::Attributes& defaultAttributes,
        const QStringList& ignoredNames, bool retainTextColors, platform::Range paragraphLimit);
    // Text that is not shown: styled through the off-screen formatting text view.
    qsizetype applyStyle_toText_ranges_defaultAttributes_ignoredAttributeNames(const JXStyleArgument& style,
        platform::MutableAttributedString& text, const QList<platform::Range>& ranges,
        const platform::Attributes& defaultAttributes, const QStringList& ignoredNames);
    qsizetype applyStyle_toText_ranges_defaultAttributes_ignoredAttributeNames_retainTextColors(
        const JXStyleArgument& style, platform::MutableAttributedString& text, const QList<platform::Range>& ranges,
        const platform::Attributes& defaultAttributes, const QStringList& ignoredNames, bool retainTextColors);
    qsizetype applyStyle_toText_range_defaultAttributes_ignoredAttributeNames(const JXStyleArgument& style,
        platform::MutableAttributedString& text, platform::Range range, const platform::Attributes& defaultAttributes,
        const QStringList& ignoredNames);
    void loadFormattingTextViewIfNecessary();
    JXBaseTextView* formattingTextView() const { return m_formattingTextView.get(); }
    static bool allSelectedRangesInTextViewCoverWholeParagraphs(const JXBaseTextView& textView);
    static platform::Range wordRangeForEmptySelectionInTextView(const JXBaseTextView& textView);
    // A removal on a selection that does not cover whole paragraphs: the selected characters go back to
    // their paragraph's style. True when it acted.
    bool clearCharacterStylesIfNecessaryInTextView_defaultAttributes_ignoredAttributeNames_changeInLength(
        JXBaseTextView* textView, const platform::Attributes& defaultAttributes, const QStringList& ignoredNames,
        qsizetype* changeInLength);
    // Puts the character formatting that the paragraph's present style gave it back to the defaults.
    void removeCharacterFormattingForParagraphStyleInTextIfNecessary_paragraphRange_defaultAttributes(
        platform::MutableAttributedString& text, platform::Range paragraphRange,
        const platform::Attributes& defaultAttributes) const;

    // Resetting and removing styles (JXStylesManagerResetting.cpp).

    // Brings every styled run back to its style's current definition and drops style IDs naming no style.
    void resetTextToUseDefaultStyles(platform::MutableAttributedString& text);
    // The same with ignored names, only the listed styles re-applied (none: all), and the text colours kept.
    void resetTextToUseDefaultStyles_ignoredAttributeNames_onlyResetStylesWithIDs_retainTextColors(
        platform::MutableAttributedString& text, const QStringList& ignoredNames,
        const std::optional<QStringList>& onlyStyleIDs, bool retainTextColors);
    // Deletes the style of the UUID after the warning.
    bool deleteStyle(const QString& uuid);
    // Deletes the style (after a warning when asked). A declined deletion answers true and changes nothing;
    // a failed save puts the style back in its place, tells the delegate and answers false.
    bool deleteSavedStyle_showWarning(const JXStyleRef& style, bool showWarning);
    // Takes the style's ID (the character style ID for type 1, else the paragraph style ID) out of the text.
    static void removeStyleWithID_type_inText(
        const QString& uuid, qint64 type, platform::MutableAttributedString& text);
    // Removes the next-style reference to the UUID from every style; saves when asked.
    bool removeNextStyleIDFromAllStyles_saveStyles(const QString& uuid, bool save);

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

    // Importing styles (JXStylesManagerImporting.cpp).

    // What an import does with an imported style whose name (ignoring case) a style of the same kind uses.
    enum ImportOption : qint64 {
        ImportCancel = 0,
        ImportKeepExisting = 1,
        ImportReplaceExisting = 2,
        ImportEverything = 3, // every style added, renamed where its name is taken
    };
    // The styles of a project package ("Files/styles.xml"), or of an RTF, DOCX, DOC or ODT document's
    // style sheet; may ask whether only the styles the document uses are wanted. Nothing when the file has
    // none or cannot be read.
    std::optional<JXStyleList> stylesForImportAtPath(const QString& path);
    // The whole import: reads the file, drops styles present in identical form, asks about conflicts in the
    // import sheet on the window, imports.
    void importStylesAtPath_window(const QString& path, QWidget* window);
    // Adds or replaces the styles as the option says, saves and announces. A failed save is reported and
    // the list goes back to the file's; answers whether the list was saved (true when nothing was to do).
    bool importStyles_option(const JXStyleList& styles, qint64 option);
    // Copies of the styles with fresh UUIDs, next styles following them (dropped when not in the list).
    static JXStyleList stylesWithRegeneratedUUIDsFromStyles(const JXStyleList& styles);
    // The name, or "Name (n)" with the first free number, against this manager's names ignoring case.
    QString uniqueStyleNameForName(const QString& name) const;
    // Tests answer the import sheet (the conflicting names in, the option out) without showing it;
    // nullptr restores the sheet.
    using ImportSheetPresenter = std::function<qint64(const QStringList& conflictingNames)>;
    static void setImportStylesSheetPresenter(ImportSheetPresenter presenter);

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

    // Style menus (JXStylesManagerMenus.cpp): a fresh menu on each request, with the optional no-style item
    // (tag 101, Ctrl+Alt+0 with shortcuts), the paragraph and character sections (headers unless paragraph
    // styles only) and the optional item that shows the styles panel. Style items carry the action and target,
    // the style's UUID as represented object, its icon, its shortcut (Ctrl+Alt+digit) and, unless
    // JXStylesManagerDisableFontPreviewInMenus is on, a title drawn in the style's formatting.
    std::unique_ptr<platform::Menu>
    menuOfAvailableStylesWithAction_target_useMiniIcons_titlePrefix_paragraphStylesOnly_includeDefaultStyle_includePanelOption_allowKeyboardShortcuts_allowFormattingPreviews_checkForLegacyDarkMenus(
        const platform::CommandId& action, platform::Responder* target, bool useMiniIcons, const QString& titlePrefix,
        bool paragraphStylesOnly, bool includeDefaultStyle, bool includePanelOption, bool allowKeyboardShortcuts,
        bool allowFormattingPreviews, bool checkForLegacyDarkMenus);
    std::unique_ptr<platform::Menu>
    menuOfAvailableStylesWithAction_target_useMiniIcons_titlePrefix_paragraphStylesOnly_includeDefaultStyle_includePanelOption_allowKeyboardShortcuts_allowFormattingPreviews(
        const platform::CommandId& action, platform::Responder* target, bool useMiniIcons, const QString& titlePrefix,
        bool paragraphStylesOnly, bool includeDefaultStyle, bool includePanelOption, bool allowKeyboardShortcuts,
        bool allowFormattingPreviews);
    std::unique_ptr<platform::Menu>
    menuOfAvailableStylesWithAction_target_useMiniIcons_titlePrefix_includeDefaultStyle_includePanelOption_allowKeyboardShortcuts_checkForLegacyDarkMenus(
        const platform::CommandId& action, platform::Responder* target, bool useMiniIcons, const QString& titlePrefix,
        bool includeDefaultStyle, bool includePanelOption, bool allowKeyboardShortcuts, bool checkForLegacyDarkMenus);
    std::unique_ptr<platform::Menu>
    menuOfAvailableStylesWithAction_target_useMiniIcons_titlePrefix_includeDefaultStyle_includePanelOption_allowKeyboardShortcuts(
        const platform::CommandId& action, platform::Responder* target, bool useMiniIcons, const QString& titlePrefix,
        bool includeDefaultStyle, bool includePanelOption, bool allowKeyboardShortcuts);
    // The attributes of a style's formatted menu title: the font (face and size as the style's flags say,
    // in the default font otherwise), the shown character attributes with colours fitted to the menu's
    // appearance, and a paragraph style of at least 22 points per line.
    platform::Attributes menuTitleAttributesForStyle_defaultFont_usesLegacyDarkMenu(
        const JXStyle& style, const QFont& defaultFont, bool usesLegacyDarkMenu) const;
    // The attributes formatted titles show.
    static const QStringList& menuTitleAttributeNames();
    // The key of a shortcut text ("3": Ctrl+Alt+3); empty for none.
    static QKeySequence keyEquivalentForShortcut(const QString& shortcut);
    // The styles panel: shown through the presenter the program installs; without one the command is off.
    void showStylesPanel();
    static void setStylesPanelPresenter(std::function<void(JXStylesManager&)> presenter);
    static bool hasStylesPanelPresenter();

    // Shortcuts and highlight boxes (JXStylesManagerShortcuts.cpp).

    // Shortcut text to the name of the style using it (empty for a style without a name); of two styles
    // with the same shortcut the later in the list wins.
    QMap<QString, QString> shortcutsInUseInfo() const;
    // The name of the first style with the shortcut; null when none (or the style has no name entry).
    QString nameOfStyleUsingShortcut(const QString& shortcut) const;
    // A shortcut below 1 removes the style's; otherwise it is taken from every style and set on this one.
    // Saves either way; false (with the error) when the save failed.
    bool setShortcut_forStyleWithID(const QString& shortcut, const QString& uuid, platform::Error* error = nullptr);
    // Removes the shortcut from every style that has exactly this one; does not save.
    void removeShortcutFromAllStyles(const QString& shortcut);
    // Rebuilds a shortcut menu: "None" (tag 0), then Ctrl+Alt+1 to 9 (tags 1 to 9) with " (Used by "name")"
    // or " (in Use)" for shortcuts other styles use; ticks the current one when asked.
    void updateShortcutsMenu_withCurrentShortcut_action_target_tickSelectedItem(platform::Menu& menu,
        const QString& currentShortcut, const platform::CommandId& action, platform::Responder* target,
        bool tick) const;
    // Sets the next style of a paragraph style (none: removes it) and saves; false when the save failed.
    bool setNextStyleID_forStyleWithID(const QString& nextUUID, const QString& uuid, platform::Error* error = nullptr);
    // Rebuilds the highlight-box table from the list.
    void updateHighlightBoxInfo() { rebuildHighlightBoxColors(); }

    // Selecting text by style (JXStylesManagerSelecting.cpp). Each beeps without a text view or text.

    void selectCurrentStyleRangeInTextView(JXBaseTextView* textView);
    void selectAllTextWithCurrentStyleInTextView(JXBaseTextView* textView);
    // All runs whose character (isCharacterStyle) or paragraph style ID is the UUID; without a UUID, all
    // runs without that attribute.
    void selectAllTextWithStyleID_isCharacterStyle_textView(
        const QString& uuid, bool isCharacterStyle, JXBaseTextView* textView);
    void selectNextTextWithSameStyleAsCurrentInTextView(JXBaseTextView* textView);
    void selectPreviousTextWithSameStyleAsCurrentInTextView(JXBaseTextView* textView);
    void selectSimilarFormattingAsCurrentInTextView(JXBaseTextView* textView);
    // The first text view's typing attributes with an empty selection, else those at the selection's start.
    platform::Attributes currentTextAttributes() const;
    static bool worksWhenModal() { return true; }

    // Copying and pasting styles (JXStylesManagerPasteboard.cpp).

    // Replaces the style IDs of copied text by the style's ID and name (IDs this manager does not know are
    // dropped).
    void prepareStylesInTextForCopy(platform::MutableAttributedString& text) const;
    // Turns pasted style information back into this manager's style IDs: the same ID when it knows it, else
    // its style of the same name applied (unless JXStylesManagerRemovesUnknownStylesOnPaste), else none.
    void processStylesInTextForPaste_ignoredAttributeNames(
        platform::MutableAttributedString& text, const QStringList& ignoredNames);
    static bool pastedTextContainsStyles(const platform::AttributedString& text);
    // Puts the style at the selection (the character style, else the paragraph style, else "NO_STYLE") on
    // the clipboard under JXStylesPasteboardType.
    void copyStyleInTextView(JXBaseTextView* textView);
    // Applies the style on the clipboard to the selection; a style of another project does nothing.
    void pasteStyleInTextView(JXBaseTextView* textView);

    // New and redefined styles (JXStylesManagerStyleSheet.cpp, JXStylesManagerRedefining.cpp).

    // The style sheet, made on first use and kept for every new-style and redefine request.
    JXStyleSheet& styleSheet();
    void loadNibFileIfNecessary() { styleSheet(); }
    // The new-style sheet on the first text view (a beep without one) or on the text view.
    void orderFrontNewStyleFromSelectionSheet();
    void orderFrontNewStyleFromSelectionSheetWithTextView(JXBaseTextView* textView);
    // Appends the style and saves the list; whether the file was written.
    bool addAndSaveStyle(const JXStyleRef& style);
    // The redefine sheet for the style of the UUID on the first text view (a beep without one).
    void redefineStyleFromSelection(const QString& uuid);
    void redefineStyle_textView(const JXStyleRef& style, JXBaseTextView* textView);
    // The style sheet's actions: ending it with a button's tag, the type, shortcut and box controls.
    void closeStylesSheet(qint64 returnCode);
    void updateStyleType();
    void updateShortcut();
    void updateHighlightBoxSetting();
    void updateDarkHighlightPreviewColor();
    void updateShortcutsPopUpWithCurrentShortcut(const QString& shortcut);
    void updateNextStylesPopUpWithSelectedStyleID_isRedefiningStyle(const QString& uuid, bool redefining);
    void setNextStyleInfoCollapsed(bool collapsed);
    // Brings text carrying the redefined style (old definition oldStyle) up to the style's new definition,
    // keeping what was formatted directly; with a text view undoably ("Update Style").
    void updateRedefinedStyleWithID_inText_oldStyle_defaultAttributes_ignoredAttributeNames(const QString& uuid,
        platform::MutableAttributedString& text, const JXStyle& oldStyle, const platform::Attributes& defaultAttributes,
        const QStringList& ignoredNames);
    void updateRedefinedStyleWithID_inTextView_oldStyle_defaultAttributes_ignoredAttributeNames(const QString& uuid,
        JXBaseTextView* textView, const JXStyle& oldStyle, const platform::Attributes& defaultAttributes,
        const QStringList& ignoredNames);
    void updateRedefinedStyleWithID_inTextView_text_oldStyle_defaultAttributes_ignoredAttributeNames(
        const QString& uuid, JXBaseTextView* textView, platform::MutableAttributedString* text, const JXStyle& oldStyle,
        const platform::Attributes& defaultAttributes, const QStringList& ignoredNames);
    static void removeStyleAttribute_withID_inText_range(
        const QString& name, const QString& uuid, platform::MutableAttributedString& text, platform::Range range);
    static void updateParagraphStyleInText_range_oldStyle_newStyle(platform::MutableAttributedString& text,
        platform::Range range, const JXStyle& oldStyle, const JXStyle& newStyle);
    void updateCharacterAttributesInText_range_oldStyle_newStyle(platform::MutableAttributedString& text,
        platform::Range range, const JXStyle& oldStyle, const JXStyle& newStyle) const;
    static QVariant paragraphStyleForTextParagraphStyle_oldStyleParagraphStyle_newStyleParagraphStyle(
        const QVariant& textStyle, const QVariant& oldStyle, const QVariant& newStyle);

private:
    // As a menu target: the style commands, with applyStyle and redefineStyleFromSelection validated as the
    // current style's check mark and the first text view allow.
    void registerCommands();
    bool validateApplyStyle(platform::MenuItemState& item);
    void completeNewStyleSheet(qint64 returnCode, JXBaseTextView* textView);
    void completeRedefineSheet(qint64 returnCode);
    platform::Attributes nextParagraphAttributes(const platform::Attributes& attributes,
        const std::function<std::optional<platform::Attributes>()>& defaultAttributes, bool* didChange);
    void stylesDidChange();
    void rebuildHighlightBoxColors();
    // One range of the engine: the previous paragraph style undone, then the style of the kind applied or
    // removed, and the style ID set or removed.
    void applyKindToRange(platform::MutableAttributedString& storage, platform::Range range, const JXStyle* style,
        qint64 kind, bool removing, const platform::Attributes& working, bool setsFace, bool setsSize,
        const platform::Attributes& defaults, const QStringList& ignoredNames, bool retainTextColors);
    // Runs the work on the formatting text view holding the text, then gives the text the view's result.
    void withTextInFormattingTextView(platform::MutableAttributedString& text,
        const std::function<void(platform::MutableAttributedString& viewText)>& work);
    // The engine on the formatting text view (holding the text) with the ranges selected.
    qsizetype applyStyleInFormattingTextView(const JXStyleArgument& style, const QList<platform::Range>& ranges,
        const platform::Attributes& defaultAttributes, const QStringList& ignoredNames, bool retainTextColors);
    // A paragraph style: face and size where no character style sets its own, then the paragraph formatting.
    void applyParagraphStyleFontAndParagraph(platform::MutableAttributedString& storage, platform::Range range,
        bool removing, const platform::Attributes& working, bool setsFace, bool setsSize,
        const QStringList& ignoredNames);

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
    std::shared_ptr<JXTextStorage> m_formattingTextStorage;
    std::unique_ptr<JXBaseTextView> m_formattingTextView;
    // Made on first use; a window it was shown on may take it down with it, and the next use makes it anew.
    QPointer<JXStyleSheet> m_styleSheet;
    // The import sheet while it asks; it holds the styles to be added.
    QPointer<JXImportStylesSheet> m_importSheet;
    // While the style sheet redefines a style: the text view and the style as it was.
    QPointer<JXBaseTextView> m_redefineTextView;
    JXStyleRef m_redefineOldStyle;
    bool m_redefining = false;
};
