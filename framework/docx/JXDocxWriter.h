#pragma once

#include "framework/AppKitExport.h"
#include "framework/docx/JXDocxElement.h"
#include "platform/foundation/Error.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// The keys of the package parts that are not text (the relationship records of the fixed parts).
inline const QString JXRelFontTable = QStringLiteral("FontTable");
inline const QString JXRelSettings = QStringLiteral("Settings");
inline const QString JXRelFootnotes = QStringLiteral("Footnotes");
inline const QString JXRelEndnotes = QStringLiteral("Endnotes");
inline const QString JXRelComments = QStringLiteral("Comments");
inline const QString JXRelStyles = QStringLiteral("Styles");
inline const QString JXRelNumbering = QStringLiteral("Numbering");

// One run of a paragraph: characters with one set of attributes (tabs, breaks and attachment characters
// stay inside; the run writer splits them out).
struct JXDocxRunInfo {
    QString string;
    std::optional<platform::Attributes> attribs; // nothing when the run has no attributes at all
    bool isPageFieldTag = false; // a header or footer page tag
};

// One output paragraph: the attributes of its first character, its runs and its list number.
struct JXDocxParagraphRunInfo {
    std::optional<platform::Attributes> startAttribs;
    QList<JXDocxRunInfo> runs;
    qint64 listID = -1; // -1 outside a list, else at least 1
};

// A relationship of the main document or of a note part.
struct JXDocxRelationship {
    QString identifier; // "rId" and the number
    int type = 0; // 1 footnotes ... 9 numbering
    QString target; // images and hyperlinks
    int noteType = 0; // hyperlinks: which part's runs were being built
};

// Writes one attributed string as a DOCX package (WordprocessingML in an Open Packaging zip). The parts
// are built in memory, archived with libzip and written atomically, so a failed write leaves whatever
// file was at the destination as it was. One writer serves one write.
class JX_EXPORT JXDocxWriter {
public:
    JXDocxWriter();
    explicit JXDocxWriter(const platform::AttributedString& text);

    // The framework's DOCX entry: a writer configured from the attributes (document attributes and the
    // writer's settings), the write, and the page-number warning after a write of a text with page references.
    static bool writeAttributedString_toPath_attributes_error(const platform::AttributedString& text,
        const QString& path, const QVariantMap& attributes, platform::Error* error);

    // The whole dictionary, whose paper size and margins become the page settings.
    void setDocumentAttributes(const QVariantMap& attributes);
    // The writer keys of the attributes copied into the fields.
    void applyWriterSettings(const QVariantMap& attributes);
    void setDefaultCharacterAttributes(const std::optional<platform::Attributes>& attributes);

    bool writeToFile_error(const QString& path, platform::Error* error);
    // The package's parts by name, in archive order (what writeToFile_error archives).
    QList<std::pair<QString, QByteArray>> packageParts();

    // Paragraph runs.
    QList<JXDocxParagraphRunInfo> paragraphRunsForText(const platform::AttributedString& text);
    QList<JXDocxParagraphRunInfo> paragraphRunsForText_firstListID_updatedListID(
        const platform::AttributedString& text, qint64 firstListID, qint64* updatedListID);
    static void trimWhitespaceFromText(platform::MutableAttributedString& text);
    static platform::ParagraphStyle mostUsedParagraphStyleInText(const platform::AttributedString& text);
    static platform::AttributedString textByStrippingNonFontAndParagraphAttributesFromText(
        const platform::AttributedString& text);

    // Relationships.
    std::optional<QString> relIDForRelationshipObject(const QString& key) const;
    void addLinkToRelationships(const QVariant& link);
    void updateRelationshipIDs();

    // Paragraph and run elements.
    JXDocxElement paragraphElementForParagraphRunInfo(const JXDocxParagraphRunInfo& info, int runType = 0);
    QList<JXDocxElement> runElementsForRunInfo(const JXDocxRunInfo& run);
    static bool shouldPreserveWhitespaceForRun(const QString& text);
    static std::optional<QString> bookmarkAnchorForLink(const QVariant& link);
    QList<JXDocxElement> pageFieldElementsForRunInfo(const JXDocxRunInfo& run);

    // Paragraph properties.
    JXDocxElement paragraphPropertiesElementForParagraphAttributes_isStyle_defaultParagraphStyle_formattingInfo_listID(
        const platform::Attributes& attributes, bool isStyle, const platform::ParagraphStyle& defaultStyle,
        QVariantMap* formattingInfo, std::optional<qint64> listID);
    platform::ParagraphStyle documentDefaultParagraphStyle() const;
    static platform::ParagraphStyle zeroParagraphStyle();

    // Run properties and the styles part.
    JXDocxElement runPropertiesElementForAttributes(const platform::Attributes& attributes);
    JXDocxElement
    runPropertiesElementForAttributes_isStyle_ignoreFontName_ignoreFontSize_ignoreNonFontAttribs_ignoreDefaultCharacterAttributes_formattingInfo(
        const platform::Attributes& attributes, bool isStyle, bool ignoreFontName, bool ignoreFontSize,
        bool ignoreNonFontAttribs, bool ignoreDefaultCharacterAttributes, QVariantMap* formattingInfo);
    static bool fontUsesSmallCaps(const QFont& font);
    static QString fontNameForFont(const QFont& font);
    static std::optional<QString> panose1HexStringForFont(const QFont& font);
    static QString styleIdentifierFromName_usedIdentifiers(const QString& name, QStringList& usedIdentifiers);
    bool hasStylesFile() const;
    void getDocDefaultsParagraphAttributes_characterAttributes(std::optional<platform::Attributes>* paragraphAttributes,
        std::optional<platform::Attributes>* characterAttributes);

    // Options (the writer keys of the attributes).
    bool hasDifferentFirstPages = false;
    bool startsRegularHeaderAndFooterAfterFrontMatter = false;
    bool countsFirstPages = false;
    bool hasFacingPages = false;
    bool hasDifferentSectionStartPages = false;
    bool hasDifferentBackPages = false;
    bool noHeaderOrFooterOnSinglePageSections = false;
    bool noHeaderOrFooterOnBlankSections = false;
    bool convertMarkdownInSectionTitles = false;
    bool footnotesUsePeriodMarkerStyle = false;
    bool linkedFootnotesUseDefaultParagraphStyle = true;
    bool indentFootnotesToMatchText = false;
    bool colorsAndUnderlinesLinks = true;
    bool avoidsWidowsAndOrphans = false;
    double headerMargin = 0;
    double footerMargin = 0;
    quint64 numberOfColumns = 1;
    double columnSpacing = 18;
    std::optional<platform::AttributedString> headerText, footerText, rectoHeaderText, rectoFooterText,
        firstPagesHeaderText, firstPagesFooterText, sectionStartHeaderText, sectionStartFooterText, backPagesHeaderText,
        backPagesFooterText;

    // State of the write.
    bool hasLists = false;
    bool hasMultipleSections = false;
    platform::AttributedString attributedString;
    QVariantMap paragraphStyles, characterStyles; // style identifier -> entry (JXDocxStyleName ...)
    QVariantMap documentAttributes;
    std::optional<platform::Attributes> defaultParagraphAttributes, defaultCharacterAttributes;
    QList<JXDocxParagraphRunInfo> paragraphRuns;
    QMap<QString, JXDocxRelationship> relationshipIDs; // related object (link text or fixed part) -> record
    QStringList imageNames;
    QList<QFont> fonts;
    QMap<QString, QString> paragraphStyleIDsMap, characterStyleIDsMap;
    QMap<QString, QVariantMap> paragraphStyleFormattingInfoMap, characterStyleFormattingInfoMap;
    std::optional<QString> defaultFontName;
    int currentNoteAnchorType = 0;
    qint64 nextRelID = 1;
    qint64 nextBookmarkID = 0;
    QSizeF paperSize {612, 792};
    QMarginsF pageMargins {72, 72, 72, 72}; // left, top, right, bottom

private:
    // What the run properties ask of a font, looked up once per font: the font manager's answers go
    // through the font database, which a long text would otherwise ask for every run.
    struct FontFacts {
        QString packageName;
        bool isBold = false;
        bool isItalic = false;
    };
    const FontFacts& factsForFont(const QFont& font);
    QHash<QFont, FontFacts> m_fontFacts;

    QString nextRelationshipIdentifier();
    void buildParagraphRunsAndTextRelationships();
    JXDocxElement documentRootElement();
    JXDocxElement bodyElement();
    JXDocxElement sectionElement() const;
    QByteArray relationshipsPart(int noteType) const;
    QByteArray rootRelationshipsPart() const;
    QByteArray contentTypesPart() const;
    QByteArray appPropertiesPart() const;
    QByteArray corePropertiesPart() const;
    QByteArray settingsPart() const;
    QByteArray fontTablePart();
    std::optional<QByteArray> stylesPartGeneratingStyleIDs();
    // Closes the bookmark left open by the previous paragraph, or at the end of a part.
    void closeOpenBookmark(JXDocxElement& parent);

    // The bookmark that the runs written so far leave open; it may span paragraphs.
    std::optional<QString> m_openBookmarkName;
    qint64 m_openBookmarkID = -1;
    bool m_stylesPartWritten = false;
};
