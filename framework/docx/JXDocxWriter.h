#pragma once

#include "framework/AppKitExport.h"
#include "framework/docx/JXDocxElement.h"
#include "platform/foundation/Error.h"
#include "platform/text/AttributedString.h"
#include "platform/text/Attributes.h"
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
#include <memory>
#include <optional>

class JXPiecewiseDeflater;

namespace platform {
class TextAttachment;
class TextTable;
class TextTableBlock;
} // namespace platform

// The keys of the package parts that are not text (the relationship records of the fixed parts).
inline const QString JXRelFontTable = QStringLiteral("FontTable");
inline const QString JXRelSettings = QStringLiteral("Settings");
inline const QString JXRelFootnotes = QStringLiteral("Footnotes");
inline const QString JXRelEndnotes = QStringLiteral("Endnotes");
inline const QString JXRelComments = QStringLiteral("Comments");
inline const QString JXRelStyles = QStringLiteral("Styles");
inline const QString JXRelNumbering = QStringLiteral("Numbering");

// The writer's own marks in the text it prepares: a note reference ({"ID", "Type"} over "{$NOTE_ANCHOR}"),
// a note's number label (the type, over "{$NOTE_LABEL}"), the comment a stretch belongs to (its ID), and
// the record of the section whose last paragraph this is.
inline const QString JXDocxNoteAnchorAttributeName = QStringLiteral("JXDocxNoteAnchorAttributeName");
inline const QString JXDocxNoteNumberLabelAttributeName = QStringLiteral("JXDocxNoteNumberLabelAttributeName");
inline const QString JXDocxNoteLinkedCommentIDAttributeName = QStringLiteral("JXDocxNoteLinkedCommentIDAttributeName");
inline const QString JXDocxParaSectionAttributeName = QStringLiteral("ParaSectionAttributeName");

// One run of a paragraph: characters with one set of attributes (tabs, breaks and attachment characters
// stay inside; the run writer splits them out).
struct JXDocxRunInfo {
    QString string;
    std::optional<platform::Attributes> attribs; // nothing when the run has no attributes at all
    bool isPageFieldTag = false; // a header or footer page tag
};

struct JXDocxTableRunInfo;

// One output paragraph: the attributes of its first character, its runs and its list number; or, when
// table is set, a whole table standing where its paragraphs would be.
struct JXDocxParagraphRunInfo {
    std::optional<platform::Attributes> startAttribs;
    QList<JXDocxRunInfo> runs;
    qint64 listID = -1; // -1 outside a list, else at least 1
    std::shared_ptr<const JXDocxTableRunInfo> table;
};

// One entry of a table row: a cell with its paragraphs, or (no cell) a placeholder for columns that a
// cell spanning rows from an earlier row covers.
struct JXDocxTableCellEntry {
    std::shared_ptr<platform::TextTableBlock> cell;
    qsizetype coveredColumns = 0; // placeholders only
    QList<JXDocxParagraphRunInfo> paraRuns;
};

struct JXDocxTableRunInfo {
    std::shared_ptr<platform::TextTable> table;
    QList<QList<JXDocxTableCellEntry>> rows;
};

// A footnote, endnote or comment taken out of the text: its number and its prepared text.
struct JXDocxNoteRecord {
    QString identifier; // "1", "2" ... per kind
    QList<JXDocxParagraphRunInfo> paraRuns;
    QString author; // comments only; empty when unknown
};

// What the writer knows of a picture met in the text.
struct JXDocxImageRecord {
    QString fileName; // the stored media file
    double widthPoints = 0;
    double heightPoints = 0;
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
    // The body's plain paragraphs are written straight from their runs; off, every paragraph goes through its
    // element tree, the reference the direct writing is checked against (the bytes are the same).
    void setWritesParagraphsDirectly(bool direct) { m_writesParagraphsDirectly = direct; }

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

    QList<JXDocxParagraphRunInfo> paragraphRunsForText_isTable_firstListID_updatedListID(
        const platform::AttributedString& text, bool isTable, qint64 firstListID, qint64* updatedListID);

    // Footnotes, endnotes and comments (anchor types 1, 2 and 3): taken out of the text into records,
    // with an anchor left where the reference goes.
    platform::MutableAttributedString splitOutNotesText();
    QList<JXDocxNoteRecord> splitOutInlineNoteInfoObjectsForAnchorType_inText_startNoteID_nextNoteID(
        int anchorType, platform::MutableAttributedString& text, qint64 startNoteID, qint64* nextNoteID);
    QList<JXDocxNoteRecord> linkedNotesFromText_anchorType_startNoteID_nextNoteID(
        platform::MutableAttributedString& text, int anchorType, qint64 startNoteID, qint64* nextNoteID);
    static void updateNotesText_withFirstLineIndent(platform::MutableAttributedString& text, double indent);
    QList<JXDocxElement> noteReferenceRunElementsForRunInfo(const JXDocxRunInfo& run);
    QList<JXDocxElement> noteLabelRunElementsForRunInfo(const JXDocxRunInfo& run);
    JXDocxElement notesElementWithAnchorType(int anchorType);

    // Numbering.
    bool updateRunsForListsIfNecessaryForParagraphAttributes_originalRuns_updatedRuns_listID(
        const platform::Attributes& attributes, const QList<JXDocxRunInfo>& runs, QList<JXDocxRunInfo>* updatedRuns,
        qint64 listID);
    static std::optional<QList<platform::Range>> listMarkerRangesForRuns(const QList<JXDocxRunInfo>& runs);
    // The level text of a list level, with its number format and, for bullets, the w:rFonts attributes.
    static QString listLevelTextForTextLists_level_numberFormat_fontInfo(
        const QList<std::shared_ptr<platform::TextList>>& lists, qint64 level, QString* numberFormat,
        QList<std::pair<QByteArray, QString>>* fontInfo);
    // The numbering part, or nothing when no list was recorded.
    std::optional<QByteArray> numberingPart();

    // Tables.
    std::shared_ptr<JXDocxTableRunInfo> tableRunInfoForText_tableIndex_tableEnd_firstListID_updatedListID(
        const platform::AttributedString& text, qsizetype index, qsizetype* tableEnd, qint64 firstListID,
        qint64* updatedListID);
    JXDocxElement tableElementForTableRunInfo_runType(const JXDocxTableRunInfo& info, int runType);
    JXDocxElement tableGridElementForTable_rows(
        const platform::TextTable& table, const QList<QList<JXDocxTableCellEntry>>& rows) const;

    // Pictures.
    void addTextAttachmentToRelationships(const std::shared_ptr<platform::TextAttachment>& attachment);
    static QString validMediaFilenameForFilename(const QString& filename);
    void addImageToRunElement_attributes(JXDocxElement& run, const platform::Attributes& attributes);

    // Sections, headers and footers.
    void checkSectionInfoForText(platform::MutableAttributedString& text);
    JXDocxElement sectionElementForSectionInfo(const QVariantMap& info) const;
    double headerLineHeight() const;
    double footerLineHeight() const;
    QMap<QString, platform::AttributedString> headerTextsForSectionInfo_isFirstSection(
        const std::optional<QVariantMap>& sectionInfo, bool isFirstSection);
    QMap<QString, platform::AttributedString> footerTextsForSectionInfo_isFirstSection(
        const std::optional<QVariantMap>& sectionInfo, bool isFirstSection);
    // Either of the two above: the texts by variant ("Default", "Recto", "First") of the section's headers or
    // footers.
    QMap<QString, platform::AttributedString> pageTextsForSectionInfo_isFirstSection_footers(
        const std::optional<QVariantMap>& sectionInfo, bool isFirstSection, bool footers);
    static QString keyForAttributedString(const platform::AttributedString& text);
    platform::AttributedString headerOrFooterTextWithSectionTitlesFromText_sectionInfo(
        const platform::AttributedString& text, const std::optional<QVariantMap>& sectionInfo);
    qsizetype convertMarkdownInRange_ofTitleText(platform::Range range, platform::MutableAttributedString& text);
    void buildHeaderAndFooterRunsIfNecessary();
    QList<JXDocxParagraphRunInfo> headerFooterRunsFromText(const std::optional<platform::AttributedString>& text);
    static QStringList stringSplitByHeaderFooterSpecialTags(const QString& string);
    static QStringList stringsSplitByTag_fromString(const QString& tag, const QString& string);
    JXDocxElement headerOrFooterElementWithParagraphRuns_isHeader(
        const QList<JXDocxParagraphRunInfo>& runs, bool isHeader);

    // Paragraph and run elements.
    JXDocxElement paragraphOrTableElementForParagraphRunInfo_runType(
        const JXDocxParagraphRunInfo& info, int runType = 0);
    JXDocxElement paragraphElementForParagraphRunInfo(const JXDocxParagraphRunInfo& info, int runType = 0);
    QList<JXDocxElement> runElementsForRunInfo(const JXDocxRunInfo& run);
    static bool shouldPreserveWhitespaceForRun(QStringView text);
    static std::optional<QString> bookmarkAnchorForLink(const QVariant& link);
    QList<JXDocxElement> pageFieldElementsForRunInfo(const JXDocxRunInfo& run);

    // Paragraph properties.
    JXDocxElement paragraphPropertiesElementForParagraphAttributes_isStyle_defaultParagraphStyle_formattingInfo_listID(
        const platform::Attributes& attributes, bool isStyle, const platform::ParagraphStyle& defaultStyle,
        QVariantMap* formattingInfo, std::optional<qint64> listID);
    platform::ParagraphStyle documentDefaultParagraphStyle() const;
    static platform::ParagraphStyle zeroParagraphStyle();

    // Run properties and the styles part.
    // With xml, also the element's markup (kept with the recent sets, so made once per set).
    JXDocxElement runPropertiesElementForAttributes(const platform::Attributes& attributes, QByteArray* xml = nullptr);
    // The markup of those properties alone, valid until the next call: a recent set's own, without a copy.
    const QByteArray& runPropertiesMarkupForAttributes(const platform::Attributes& attributes);
    QByteArray m_lastRunPropertiesMarkup;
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
    QList<JXDocxNoteRecord> footnotes, endnotes, comments;
    // List number -> level -> the paragraph style of the first paragraph met at that level.
    QMap<qint64, QMap<qint64, platform::ParagraphStyle>> listsInfo;
    // Pictures: media key (name, length, digest) -> stored file name; stored name -> bytes.
    QMap<QString, QString> imageIDsByDataID;
    QMap<QString, QByteArray> mediaDataByName;
    QHash<const platform::TextAttachment*, JXDocxImageRecord> imageInfoByAttachment;
    qint64 nextImageID = 1025;
    // Sections: the record of the text's last section, the header and footer texts and runs by
    // relationship number, and their part names.
    std::optional<QVariantMap> lastSectionInfo;
    QMap<qint64, platform::AttributedString> headerTextByRelID, footerTextByRelID;
    QMap<qint64, QList<JXDocxParagraphRunInfo>> headerRunsByRelID, footerRunsByRelID;
    QMap<qint64, QString> headerFileNamesByRelID, footerFileNamesByRelID;
    qint64 blankHeaderRelID = -1;
    qint64 blankFooterRelID = -1;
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
    // A font made neither bold nor italic (note labels and anchors), looked up once per font.
    QFont plainFontFor(const QFont& font);
    QHash<QFont, QFont> m_plainFonts;
    // The run properties of the last few attribute sets met: a body's runs share a handful of attribute
    // objects, whose properties are then worked out once. Each entry keeps its attributes alive, so an
    // object's identity is never taken over by another. Filled only once the styles are known.
    struct RunPropertiesEntry {
        platform::Attributes attributes;
        JXDocxElement properties;
        QByteArray xml;
        // The attributes the properties are made of (runPropertiesKey), and the run attributes last found to
        // match them, kept alive so that their identity stays theirs: each item of a compile has objects of
        // its own for its runs, which differ in what the properties do not depend on (bookmarks, sections).
        platform::Attributes key;
        platform::Attributes lastMatched;
    };
    static platform::Attributes runPropertiesKey(const platform::Attributes& attributes);
    QList<RunPropertiesEntry> m_recentRunProperties;
    bool m_cachesRunProperties = false;
    // While a package is written to a file, the deflater that takes the document part piece by piece as it
    // is written and deflates the pieces on threads of its own (not owned).
    JXPiecewiseDeflater* m_documentPartDeflater = nullptr;
    // The same for the paragraph properties of the body's paragraphs, whose attribute sets are mostly equal
    // where they are not shared (a compiled text's paragraphs of one style): found by identity, then by value.
    struct ParagraphPropertiesEntry {
        platform::Attributes attributes;
        JXDocxElement properties;
        QByteArray xml;
        // The paragraph attributes last found to match, kept alive so that their identity stays theirs.
        platform::Attributes lastMatched;
    };
    QList<ParagraphPropertiesEntry> m_recentParagraphProperties;
    JXDocxElement paragraphPropertiesElementForBodyParagraphAttributes_listID(
        const platform::Attributes& attributes, std::optional<qint64> listID, QByteArray* xml = nullptr);
    // The markup of those properties alone, valid until the next call.
    const QByteArray& paragraphPropertiesMarkupForBodyParagraphAttributes_listID(
        const platform::Attributes& attributes, std::optional<qint64> listID);
    bool cachesParagraphPropertiesFor(const platform::Attributes& attributes, std::optional<qint64> listID) const;
    QByteArray m_lastParagraphPropertiesMarkup;
    // A body paragraph of text runs, bookmarks and note references (no table, link, comment range, picture or
    // field, and no comment range left open by the paragraph before) appended as markup without an element
    // tree; false, and nothing written or changed, for any other, which goes through the tree.
    bool appendPlainParagraphXML(const JXDocxParagraphRunInfo& info, QByteArray& out);
    bool m_writesParagraphsDirectly = true;
    void insertNumberLabel(platform::MutableAttributedString& note, int anchorType);
    platform::Attributes noteAnchorAttributes(
        const platform::Attributes& body, const QString& identifier, int anchorType);

    QString nextRelationshipIdentifier();
    // Relationships are kept per part (0 the main document, 1 to 3 the note parts): a link or picture used
    // in a note resolves in that note part's own relationships.
    static QString relationshipKey(int part, const QString& target);
    static QString imageRelationshipKey(int part, const QString& fileName);
    // Closes the comment range left open, or at the end of a part.
    void closeOpenCommentRange(JXDocxElement& parent);
    QList<JXDocxElement> tableRowElements(
        const QList<JXDocxTableCellEntry>& row, bool includeBorders, bool includePadding, int runType);
    JXDocxElement tablePropertiesElement(
        const JXDocxTableRunInfo& info, bool includeBorders, bool includePadding, bool includeMargins) const;
    JXDocxElement tableCellPropertiesElement(
        const platform::TextTableBlock& cell, bool includeBorders, bool includePadding) const;
    double contentWidth() const;
    void buildParagraphRunsAndTextRelationships();
    // The main document part, written paragraph by paragraph: each paragraph's elements go as soon as they are
    // serialised, so that a long body is never one tree of hundreds of thousands of nodes built and freed.
    // With a document part deflater, the pieces written are handed to it and what is left is answered.
    QByteArray documentPartData();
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
    // Where a run's bookmark differs from the open one: closes that and opens the run's (if it has one).
    void continueBookmarkInto(const QString& bookmark, JXDocxElement& parent);

    // The bookmark that the runs written so far leave open; it may span paragraphs.
    std::optional<QString> m_openBookmarkName;
    qint64 m_openBookmarkID = -1;
    // The comment whose range the runs written so far leave open; a comment may span paragraphs.
    std::optional<QString> m_openCommentID;
    // The last list number given out in the package: body, tables and note texts draw from one counter.
    qint64 m_lastListID = 0;
    bool m_stylesPartWritten = false;
};
