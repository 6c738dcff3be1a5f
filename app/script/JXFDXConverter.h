#pragma once

#include "app/PlumenerExport.h"
#include "framework/foundation/JXXMLNode.h"
#include "platform/text/AttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// Text attributes of a script text on its way to or from FDX: the element type name of a paragraph, its scene
// properties ({"Title": string, "Summary": attributed string}), its bookmark, a paragraph that starts a new
// page, text in capitals, a dual-dialogue block and a script note ({"FDXScriptNoteText": attributed string,
// "FDXScriptNoteColor": colour}).
inline const QString FDXElementTypeAttributeName = QStringLiteral("FDXElementType");
inline const QString FDXAllCapsAttributeName = QStringLiteral("FDXAllCaps");
inline const QString FDXScenePropertiesAttributeName = QStringLiteral("FDXSceneProperties");
inline const QString FDXStartsNewPageAttributeName = QStringLiteral("FDXStartsNewPage");
inline const QString FDXDualDialogueAttributeName = QStringLiteral("FDXDualDialogue");
inline const QString FDXBookmarkAttributeName = QStringLiteral("Bookmark");
inline const QString FDXScriptNoteAttributeName = QStringLiteral("FDXScriptNote");
inline const QString FDXScriptNoteTextKey = QStringLiteral("FDXScriptNoteText");
inline const QString FDXScriptNoteColorKey = QStringLiteral("FDXScriptNoteColor");
// Keys of an element description besides its text attributes (and FDXElementType, FDXAllCaps).
inline const QString FDXShortcutKey = QStringLiteral("FDXShortcut");
inline const QString FDXReturnKeyKey = QStringLiteral("FDXReturnKey");
inline const QString FDXPaginateAsKey = QStringLiteral("FDXPaginateAs");
// The text of a scene that has a synopsis but no text: it is written as a paragraph without text.
inline const QString FDXEmptySceneText = QStringLiteral("$$#^JX_FDX_EMPTY_SCENE^#$$");

// Left and right margins in inches; a negative right margin marks header and footer text.
struct JXFDXMargins {
    double left = 0;
    double right = 0;
};

// Reads and writes FDX screenplay files: the script text, title page, element descriptions, revision colours,
// smart-type name lists, header and footer, and page layout. Each read fills only its own property, from a
// clean state, so one converter can run several reads over the same file, also after one failed.
class PLM_EXPORT JXFDXConverter {
public:
    // The XML attributes of one element, by name.
    using FDXAttributes = QHash<QString, QString>;

    // With the default element descriptions.
    JXFDXConverter();
    // With the descriptions (completed by the required types), or the defaults when none are given.
    explicit JXFDXConverter(const std::optional<QList<QVariantMap>>& scriptElements);
    JXFDXConverter(const platform::AttributedString& text, const std::optional<QList<QVariantMap>>& scriptElements);

    // Element descriptions: text attributes (font, paragraph style, colours ...) plus FDXElementType,
    // FDXAllCaps, FDXShortcut, FDXReturnKey and FDXPaginateAs. Setting them adds the default description
    // of every required type that none of them names.
    void setScriptElements(const std::optional<QList<QVariantMap>>& elements);
    const QList<QVariantMap>& scriptElements() const { return m_scriptElements; }
    // The first description of the type; the default General one when none is.
    QVariantMap elementAttributesForType(const QString& type) const;

    void setAttributedString(const std::optional<platform::AttributedString>& text) { m_text = text; }
    const std::optional<platform::AttributedString>& attributedString() const { return m_text; }
    void setTitlePage(const std::optional<platform::AttributedString>& text) { m_titlePage = text; }
    const std::optional<platform::AttributedString>& titlePage() const { return m_titlePage; }
    // "Header", "Footer" (attributed strings), "ShowsHeaderOnFirstPage", "ShowsFooterOnFirstPage",
    // "StartingPageNumber"; missing keys take their defaults.
    void setHeaderFooterAttributes(const QVariantMap& attributes);
    const QVariantMap& headerFooterAttributes() const { return m_headerFooter; }
    // "PageBackgroundColor", "ForegroundColor", "InvisiblesColor", "PageSize" (inches), "TopMargin",
    // "BottomMargin", "HeaderMargin", "FooterMargin" (points), "BreaksAtSentences", "UseSmartQuotes";
    // missing keys take their defaults.
    void setPageLayoutAttributes(const QVariantMap& attributes);
    const QVariantMap& pageLayoutAttributes() const { return m_pageLayout; }
    void setLeftMargin(double inches) { m_leftMargin = inches; }
    void setRightMargin(double inches) { m_rightMargin = inches; }
    double leftMargin() const { return m_leftMargin; }
    double rightMargin() const { return m_rightMargin; }
    void setScriptElementsAccountForMargins(bool on) { m_scriptElementsAccountForMargins = on; }
    bool scriptElementsAccountForMargins() const { return m_scriptElementsAccountForMargins; }
    void setElementParagraphsIgnoreOtherStyles(bool on) { m_elementParagraphsIgnoreOtherStyles = on; }
    bool elementParagraphsIgnoreOtherStyles() const { return m_elementParagraphsIgnoreOtherStyles; }
    // 0: the "Version" 2 form (script notes inside their paragraph); 1: the "Version" 1 form (notes after
    // their run, with note definitions).
    void setFileFormatCompatibility(quint64 compatibility) { m_fileFormatCompatibility = compatibility; }
    quint64 fileFormatCompatibility() const { return m_fileFormatCompatibility; }
    void setNumberedElementNames(const QStringList& names) { m_numberedElementNames = names; }
    const QStringList& numberedElementNames() const { return m_numberedElementNames; }
    void setShowNumbersOnLeft(bool on) { m_showNumbersOnLeft = on; }
    void setShowNumbersOnRight(bool on) { m_showNumbersOnRight = on; }
    bool showNumbersOnLeft() const { return m_showNumbersOnLeft; }
    bool showNumbersOnRight() const { return m_showNumbersOnRight; }
    void setRevisionColors(const std::optional<QList<QColor>>& colors) { m_revisionColors = colors; }
    const std::optional<QList<QColor>>& revisionColors() const { return m_revisionColors; }
    void setCharacterList(const std::optional<QStringList>& names) { m_characterList = names; }
    const std::optional<QStringList>& characterList() const { return m_characterList; }
    void setLocationList(const std::optional<QStringList>& names) { m_locationList = names; }
    const std::optional<QStringList>& locationList() const { return m_locationList; }

    // "General", "Scene Heading", "Action", "Character", "Parenthetical", "Dialogue", "Transition".
    static QStringList requiredElementTypes();
    // General, Scene Heading, Action, Character, Parenthetical, Dialogue, Transition and Shot.
    static QList<QVariantMap> defaultScriptElements();
    // The default description of the type; the General one for any other name.
    static QVariantMap defaultElementAttributesForType(const QString& type);
    static QVariantMap defaultGeneralAttributes() { return defaultElementAttributesForType(QStringLiteral("General")); }
    static QVariantMap defaultSceneHeadingAttributes();
    static QVariantMap defaultActionAttributes();
    static QVariantMap defaultCharacterAttributes();
    static QVariantMap defaultParentheticalAttributes();
    static QVariantMap defaultDialogueAttributes();
    static QVariantMap defaultTransitionAttributes();
    static QVariantMap defaultShotAttributes();
    static QVariantMap defaultHeaderFooterAttributes();
    // A portrait US Letter page (8.5 by 11 inches), one-inch top and bottom margins.
    static QVariantMap defaultPageLayoutAttributes();
    // Courier Prime, Courier or Courier New at 12 points; nothing when none exists.
    static std::optional<QFont> finalDraftFont();
    // The font, else the script font, else the user's font.
    static QFont nonNilScriptFontForFont(const std::optional<QFont>& font);
    // The family's regular font at the size (12 for 0 or less); nothing when the family has none.
    static std::optional<QFont> fontForFamilyName_size(const QString& family, double size);

    // Formatting between text attributes (points from the text margin) and FDX attributes (inches from
    // the page edge). A paper width in points for right indents without a tail indent; the shared print
    // settings' when not given.
    JXXMLElementPtr paragraphElementFromAttributes_withName_margins_includeTabStops(
        const platform::Attributes& attributes, const QString& name, JXFDXMargins margins, bool includeTabStops) const;
    JXXMLElementPtr paragraphElementFromAttributes_withName_margins(
        const platform::Attributes& attributes, const QString& name, JXFDXMargins margins) const
    {
        return paragraphElementFromAttributes_withName_margins_includeTabStops(attributes, name, margins, false);
    }
    JXXMLElementPtr textElementFromAttributes_withName_forceAllCaps(
        const platform::Attributes& attributes, const QString& name, bool forceAllCaps) const;
    static JXXMLElementPtr behaviorElementFromAttributes_elementType(
        const QVariantMap& description, const QString& type);
    platform::ParagraphStyle paragraphStyleFromFDXParagraphAttributes_elementType_margins(
        const FDXAttributes& attributes, const std::optional<QString>& type, JXFDXMargins margins) const;
    platform::Attributes textAttributesFromFDXTextAttributes_elementType(
        const FDXAttributes& attributes, const std::optional<QString>& type) const;
    static QVariantMap behaviorAttributesFromFDXBehaviorElementAttributes(const FDXAttributes& attributes);
    // The paper width the right indents of paragraphs without a tail indent are written against.
    void setPaperWidthInPoints(std::optional<double> width) { m_paperWidth = width; }

    // Reading: each returns whether the data parsed; a property is set only when its closing element is
    // read, so a file cut short leaves it as it was.
    bool setAttributedStringFromFDXData(const QByteArray& data);
    bool setTitlePageFromFDXData(const QByteArray& data);
    bool setAttributedStringAndTitlePageFromFDXData(const QByteArray& data);
    bool setScriptElementsFromFDXData(const QByteArray& data);
    bool setRevisionColorsFromFDXData(const QByteArray& data);
    bool setAutoCompleteListsFromFDXData(const QByteArray& data);
    bool setHeaderFooterAttributesFromFDXData(const QByteArray& data);
    bool setPageLayoutAttributesFromFDXData(const QByteArray& data);
    // Element settings, revision colours, script and title page, name lists, header and footer, page
    // layout; stops at the first read that fails.
    bool loadScriptFromFDXData(const QByteArray& data);
    // The script text cut before every run of paragraphs of the type, each part trimmed.
    QList<platform::AttributedString> scriptComponentsSeparatedByScriptElement(const QString& type) const;
    // Without white space and line breaks at both ends; a text of white space only stays as it is.
    static platform::AttributedString textWithTrimmedWhitespace(const platform::AttributedString& text);
    static QString stringByReplacingLineFeedsWithLineSeparatorsInString(QString string);
    static QString stringByReplacingLineSeparatorsWithLineFeedsInString(QString string);

    // The document as UTF-8, pretty-printed; nothing without a script text.
    std::optional<QByteArray> FDXData() const;
    JXXMLElementPtr contentElementFromAttributedString_withName_margins_includeTabStops(
        const platform::AttributedString& text, const QString& name, JXFDXMargins margins, bool includeTabStops) const;
    JXXMLElementPtr elementSettingsFromAttributes(const QVariantMap& description) const;
    // Nothing when the note information has no text.
    JXXMLElementPtr scriptNoteElementFromScriptNoteAttributeInfo(const QVariantMap& note) const;
    JXXMLElementPtr headerAndFooterElement() const;
    JXXMLElementPtr pageLayoutElement() const;
    // Nothing when both name lists are empty.
    JXXMLElementPtr smartTypeElement() const;

    // The program's script text with the FDX text attributes: page breaks (form feeds) become line feeds
    // and mark the next paragraph, paragraphs get the type of the first element whose paragraph style is
    // theirs, inline footnotes and annotations become script notes on the character before them, linked
    // comments and footnotes script notes on their anchor's last character (notes meeting on one character
    // are joined), and preserve-formatting runs become dual dialogue.
    static platform::AttributedString attributedStringWithFDXScriptAttributes(
        const platform::AttributedString& text, const QList<QVariantMap>& elements);
    // A text read from FDX as program text: script notes become linked comments, dual dialogue
    // preserve-formatting blocks.
    static platform::AttributedString attributedStringByConvertingFDXScriptAttributes(
        const platform::AttributedString& text);

private:
    struct Reader;
    enum Pass : unsigned {
        ContentPass = 1,
        TitlePagePass = 2,
        ElementSettingsPass = 4,
        RevisionColorsPass = 8,
        AutoCompleteListsPass = 16,
        HeaderAndFooterPass = 32,
        PageLayoutPass = 64,
    };
    bool readPasses(const QByteArray& data, unsigned passes);
    JXXMLElementPtr contentElement(
        const platform::AttributedString& text, const QString& name, JXFDXMargins margins, bool includeTabStops) const;
    JXXMLElementPtr dualDialogueParagraphElementFromAttributedString_startIndex_paragraphEnd(
        const platform::AttributedString& text, qsizetype start, qsizetype* paragraphEnd) const;
    double paperWidthInInches() const;
    // Font look-ups by family and size, remembered for the converter's life (a file names few fonts).
    std::optional<QFont> cachedFontForFamily(const QString& family, double size) const;

    std::optional<platform::AttributedString> m_text;
    std::optional<platform::AttributedString> m_titlePage;
    QList<QVariantMap> m_scriptElements;
    std::optional<QList<QColor>> m_revisionColors;
    std::optional<QStringList> m_characterList;
    std::optional<QStringList> m_locationList;
    QVariantMap m_headerFooter;
    QVariantMap m_pageLayout;
    double m_leftMargin = 1.0;
    double m_rightMargin = 1.0;
    bool m_scriptElementsAccountForMargins = true;
    bool m_elementParagraphsIgnoreOtherStyles = true;
    quint64 m_fileFormatCompatibility = 0;
    QStringList m_numberedElementNames;
    bool m_showNumbersOnLeft = false;
    bool m_showNumbersOnRight = false;
    std::optional<double> m_paperWidth;
    mutable QHash<QString, std::optional<QFont>> m_fontCache;
    mutable QHash<QString, platform::Attributes> m_runAttributesByType;
    // Set while the element settings are read (their paragraph specs are read against the margins).
    mutable bool m_readingElementSettings = false;
};
