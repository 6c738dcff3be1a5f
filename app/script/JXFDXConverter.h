#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/AttributedString.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// Text attributes of a script text on its way to FDX: the element type name of a paragraph, its scene
// properties ({"Title": string, "Summary": attributed string}), a paragraph that starts a new page, a
// dual-dialogue block and a script note ({"FDXScriptNoteText": attributed string}).
inline const QString FDXElementTypeAttributeName = QStringLiteral("FDXElementType");
inline const QString FDXScenePropertiesAttributeName = QStringLiteral("FDXSceneProperties");
inline const QString FDXStartsNewPageAttributeName = QStringLiteral("FDXStartsNewPage");
inline const QString FDXDualDialogueAttributeName = QStringLiteral("FDXDualDialogue");
inline const QString FDXScriptNoteAttributeName = QStringLiteral("FDXScriptNote");
inline const QString FDXScriptNoteTextKey = QStringLiteral("FDXScriptNoteText");
// The text of a scene that has a synopsis but no text: it is written as a paragraph without text.
inline const QString FDXEmptySceneText = QStringLiteral("$$#^JX_FDX_EMPTY_SCENE^#$$");

// Writes a script text as an FDX document: element settings, the script content with scene properties and
// numbers, header and footer, page layout, revisions, scene number options and the title page. The
// converter keeps to the document's structure and the paragraphs' element types and plain runs (bold, italic,
// underline); fonts and paragraph formatting are the elements' own.
class PLM_EXPORT JXFDXConverter {
public:
    // Element descriptions as the project gives them: text attributes plus "FDXElementType" and
    // "FDXAllCaps".
    void setScriptElements(const QList<QVariantMap>& elements) { m_scriptElements = elements; }
    const QList<QVariantMap>& scriptElements() const { return m_scriptElements; }
    void setAttributedString(const std::optional<platform::AttributedString>& text) { m_text = text; }
    void setTitlePage(const std::optional<platform::AttributedString>& text) { m_titlePage = text; }
    // "Header", "Footer" (attributed strings), "ShowsHeaderOnFirstPage", "ShowsFooterOnFirstPage",
    // "StartingPageNumber".
    void setHeaderFooterAttributes(const QVariantMap& attributes) { m_headerFooter = attributes; }
    // "PageBackgroundColor", "ForegroundColor", "InvisiblesColor", "PageSize" (inches), "TopMargin",
    // "BottomMargin", "HeaderMargin", "FooterMargin" (points), "BreaksAtSentences", "UseSmartQuotes".
    void setPageLayoutAttributes(const QVariantMap& attributes) { m_pageLayout = attributes; }
    void setLeftMargin(double inches) { m_leftMargin = inches; }
    void setRightMargin(double inches) { m_rightMargin = inches; }
    double leftMargin() const { return m_leftMargin; }
    double rightMargin() const { return m_rightMargin; }
    void setNumberedElementNames(const QStringList& names) { m_numberedElementNames = names; }
    const QStringList& numberedElementNames() const { return m_numberedElementNames; }
    void setShowNumbersOnLeft(bool on) { m_showNumbersOnLeft = on; }
    void setShowNumbersOnRight(bool on) { m_showNumbersOnRight = on; }
    bool showNumbersOnLeft() const { return m_showNumbersOnLeft; }
    bool showNumbersOnRight() const { return m_showNumbersOnRight; }
    void setRevisionColors(const QList<QColor>& colors) { m_revisionColors = colors; }

    // The document as UTF-8, pretty-printed; nothing without a script text.
    std::optional<QByteArray> FDXData() const;

    // The program's script text with the FDX text attributes: page breaks (form feeds) become line feeds
    // and mark the next paragraph, paragraphs get the type of the first element whose paragraph style is
    // theirs, inline footnotes and annotations become script notes on the character before them, linked
    // comments and footnotes script notes on their anchor's last character, and preserve-formatting runs
    // become dual dialogue.
    static platform::AttributedString attributedStringWithFDXScriptAttributes(
        const platform::AttributedString& text, const QList<QVariantMap>& elements);

private:
    std::optional<platform::AttributedString> m_text;
    std::optional<platform::AttributedString> m_titlePage;
    QList<QVariantMap> m_scriptElements;
    QVariantMap m_headerFooter;
    QVariantMap m_pageLayout;
    double m_leftMargin = 1.5;
    double m_rightMargin = 1.0;
    QStringList m_numberedElementNames;
    bool m_showNumbersOnLeft = false;
    bool m_showNumbersOnRight = false;
    QList<QColor> m_revisionColors;
};
