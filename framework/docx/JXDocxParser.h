#pragma once

#include "framework/AppKitExport.h"
#include "framework/foundation/JXZipArchiveReader.h"
#include "framework/foundation/JXZipManager.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/text/AttributedString.h"
#include "platform/text/Attributes.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"

#include <QFont>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class TextAttachment;
}

// One paragraph or character style of the package, as the paragraph and run readers lay it over text.
struct JXDocxStyleRecord {
    QString name; // w:name, empty when none
    QString basedOnID;
    QString nextStyleIdentifier;
    platform::Attributes attributes;
    bool affectsFont = false;
    bool affectsFontSize = false;
    bool affectsCharacterAttributes = false; // paragraph styles: the w:rPr holds more than fonts and sizes
    QSet<QString> activeParagraphProperties; // the paragraph properties the style itself gives
    std::optional<platform::Attributes> newlineAttributes; // the paragraph mark's run properties
    // The numbering the style's w:pPr names (w:numId, w:ilvl), resolved once the lists are read.
    std::optional<std::pair<int, int>> numbering;
};

// One level of a list definition: the paragraph style of its items (the text lists of the levels down to
// this one, the marker and text tab stops) and how its markers count.
struct JXDocxListLevel {
    platform::ParagraphStyle paragraphStyle;
    QString markerFormat; // the text list marker syntax: "{decimal}.", "{disc}", a literal "*"
    unsigned listOptions = 0; // 1: the enclosing level's marker goes in front
    qint64 startingItemNumber = 1;
    QString numberFormat; // the level's own number alone: "{decimal}", "{lower-alpha}"
    QString levelText; // the w:lvlText when it holds the numbers of several levels ("%1.%2."), else empty
};

// Reads one word-processing package (.docx) into an attributed string with the reader's attributes (see
// JXDocxImportMapping.h) and hands back its style tables. The package is read in memory: entries through
// libzip, each bounded in size, XML through the platform's safe reader. One reader serves one read.
class JX_EXPORT JXDocxParser {
public:
    // The most one part of the package may unpack to: the zip manager's limit of what it unpacks into memory.
    static constexpr qint64 MaximumPartSize = JXZipManager::MaximumUnzippedDataSize;

    explicit JXDocxParser(QUrl docxURL);
    ~JXDocxParser();
    JXDocxParser(const JXDocxParser&) = delete;
    JXDocxParser& operator=(const JXDocxParser&) = delete;

    // Options (set before the read).
    bool convertFootnotesToInline = false;
    bool convertCommentsToInline = false;
    bool allowsNegativeTailIndents = false;
    QVariantList allowedParagraphStyleNamesAndIDs; // {JXDocxStyleName, JXDocxAllowedStyleIdentifier}
    QVariantList allowedCharacterStyleNamesAndIDs;
    bool hasAllowedParagraphStyles = false;
    bool hasAllowedCharacterStyles = false;
    QString footnoteMarker;
    // The most one part may unpack to (tests and fuzzing lower it).
    qint64 maximumPartSize = MaximumPartSize;

    // Reads the package; false with the error when it cannot be read.
    bool readWithError(platform::Error* error);

    // Results.
    std::optional<platform::AttributedString> attributedString; // null when the main part has no body
    QMap<QString, JXDocxStyleRecord> paragraphStyles;
    QMap<QString, JXDocxStyleRecord> characterStyles;
    std::optional<platform::Attributes> defaultParagraphAttributes;
    std::optional<platform::Attributes> defaultCharacterAttributes;
    // The text width of the page in points.
    double contentWidth = 468;

    // The style tables as the styles import and the writer take them (JXDocxStyleName, JXDocxStyleAttributes ...).
    static QVariantMap styleTableAsDictionary(const QMap<QString, JXDocxStyleRecord>& table, bool characterStyles);

    // The reader installed for DOCX import: options from the dictionary, the style tables and defaults into
    // the document attributes.
    static std::optional<platform::AttributedString> readDocxURL_options_documentAttributes_error(
        const QUrl& url, const QVariantMap& options, QVariantMap* documentAttributes, platform::Error* error);
    static void installAsDocxReader();

    // The on/off reading of a w:val: absent is on; "0", "no", "false", "off" (any case) are off.
    static bool stringValueOfValAttributeIsYes(const QString& value);
    // A length in the attribute's own unit (unitsPerPoint of them to a point: 20 for twentieths, 2 for half
    // points): a plain number, or a number with "pt", "pc", "pi", "in", "cm" or "mm" as Strict Open XML writes
    // them; anything else is 0.
    static double measure(const QString& text, double unitsPerPoint);
    // The first of Calibri, Helvetica, Times New Roman, Palatino that exists, else the user's font.
    static QFont defaultTextFontWithSize(double size);

    // A list item: the numbering instance (w:numId) and the level.
    struct ListItem {
        int numberingID = 0;
        int level = 0;
    };
    // Paragraph and run properties (also used for styles and defaults).
    platform::Attributes paragraphAttributesForParagraphPropertiesElement(const platform::XMLElement& properties,
        bool baseOnDefaultFormatting, std::optional<platform::Attributes>* newlineAttributes = nullptr,
        QSet<QString>* includedProperties = nullptr, std::optional<ListItem>* listItem = nullptr);
    platform::Attributes textRunAttributesForRunPropertiesElement(const platform::XMLElement& properties,
        const std::optional<platform::Attributes>& paragraphAttributes, bool* affectsFontName = nullptr,
        bool* affectsFontSize = nullptr, bool* affectsCharacterAttributes = nullptr, bool* isRTL = nullptr);
    void applyStyle_toAttributes_isCharacterStyle(
        const JXDocxStyleRecord& style, platform::Attributes& attributes, bool isCharacterStyle) const;
    static void resizeSuperscriptForText(platform::MutableAttributedString& text);
    static void smallCapsText_range(platform::MutableAttributedString& text, platform::Range range);

    // Lists: the marker format of a w:numFmt value at a level, the marker text (a tab, the marker, a tab) of
    // the next item at a level of a list, and the list indents.
    static QString listMarkerFormatForDocxNumberFormat_level(const QString& numberFormat, int level);
    static QString listMarkerFormatForLevelElement_level_textListOptions(
        const platform::XMLElement& level, int levelIndex, unsigned* options);
    QString listMarkerForListItem(const ListItem& item);
    static void adjustParagraphStyleForLists_level(platform::ParagraphStyle& style, int level);
    static void updateParagraphListStyle_withFirstLineHeadIndent_headIndent(
        platform::ParagraphStyle& style, double firstLineHeadIndent, double headIndent);
    // Numbering instance -> its levels, in w:ilvl order.
    QHash<int, QList<JXDocxListLevel>> listInfo;

    // The elements of a body or cell read into text (also note and comment texts).
    // In a table cell every paragraph gets the cell's block as its only text block.
    platform::MutableAttributedString textFromBodyElements(
        const QList<platform::XMLElement>& elements, const std::shared_ptr<platform::TextTableBlock>& cell = nullptr);
    // The same walk over elements handed over a few at a time (none: the end), each let go once read, so that
    // a long body is never a tree as a whole.
    using ElementSource = std::function<std::optional<QList<platform::XMLElement>>()>;
    platform::MutableAttributedString textFromBodyElementSource(
        const ElementSource& nextElements, const std::shared_ptr<platform::TextTableBlock>& cell = nullptr);

    // Child elements with alternate-content blocks replaced by their fallback's elements.
    static QList<platform::XMLElement> childElements(const platform::XMLElement& element);
    static platform::XMLElement firstChildElement(const platform::XMLElement& element, const QString& name);
    static QString attributeValue(const platform::XMLElement& element, const QString& name);
    // A part name of the package from a target relative to a folder of it (or from the package's root when it
    // begins with "/"); empty when it would leave the package.
    static QString partNameForTarget_inFolder(const QString& target, const QString& folder);

private:
    struct Package {
        std::unique_ptr<JXZipArchiveReader> archive;
        // Part names are compared without regard to case, as the packaging conventions ask.
        QHash<QString, QString> storedNamesByFoldedName;

        QString storedName(const QString& partName) const
        {
            if (partName.isEmpty())
                return {};
            if (archive->containsEntry(partName))
                return partName;
            return storedNamesByFoldedName.value(partName.toCaseFolded());
        }
    };

    bool openPackage(platform::Error* error);
    bool locatePartsAndLoadMainDocument(platform::Error* error);
    std::optional<QByteArray> partData(const QString& partName, platform::Error* error) const;
    std::optional<platform::XMLDocument> loadPart(const QString& partName, platform::Error* error) const;
    // Elements and attributes of the reader's namespaces renamed to the prefixes it looks for, so that a
    // part matches by namespace and local name whatever prefixes it binds (ns0:p, a default namespace).
    static void nameElementsByNamespace(platform::XMLDocument& document, const QByteArray& data);
    // Whether a part binds the reader's namespaces to other prefixes (its elements are then renamed as read), and
    // the renaming of one element read from such a part, with everything in it.
    static bool partNamesNamespacesOtherwise(const QByteArray& data);
    static void nameElementByNamespace(platform::XMLElement& element);
    // The main part read as a stream: its root and body without the body's blocks, but with the body's section
    // properties; the part's data is kept for the body walk, which reads the blocks one at a time.
    std::optional<platform::XMLDocument> loadMainDocumentOutline(const QString& partName, platform::Error* error);
    QHash<QString, QString> relationshipsOfPart(const QString& partName, QSet<QString>* externalIDs) const;
    void getContentWidth();
    void buildStyles();
    std::optional<JXDocxStyleRecord> styleRecordForStyleElement(const platform::XMLElement& style, int kind);
    void resolveBasedOn(QMap<QString, JXDocxStyleRecord>& table, bool characterStyles);
    void createAttributedStringFromBody();
    void getListParagraphStyles();

    platform::MutableAttributedString paragraphTextForParagraphElement(
        const platform::XMLElement& paragraph, std::optional<platform::Attributes>* newlineAttributes);
    void constructText(platform::MutableAttributedString& text, const platform::XMLElement& element,
        const std::optional<platform::Attributes>& paragraphAttributes);
    platform::MutableAttributedString runTextForRunElement(const platform::XMLElement& run,
        const std::optional<platform::Attributes>& paragraphAttributes,
        platform::MutableAttributedString& enclosingText);
    platform::MutableAttributedString hyperlinkTextForHyperlinkElement(const platform::XMLElement& hyperlink,
        const std::optional<platform::Attributes>& paragraphAttributes,
        platform::MutableAttributedString& enclosingText);
    // Notes, comments and pictures.
    void getNotesIdentifiers();
    void handleNoteReference(const platform::XMLElement& reference, platform::MutableAttributedString& result,
        platform::MutableAttributedString& enclosingText,
        const std::optional<platform::Attributes>& paragraphAttributes);
    void handleCommentReference(const platform::XMLElement& reference, platform::MutableAttributedString& result,
        platform::MutableAttributedString& enclosingText,
        const std::optional<platform::Attributes>& paragraphAttributes);
    platform::MutableAttributedString inlineNoteText(
        const platform::AttributedString& note, const std::optional<platform::Attributes>& paragraphAttributes) const;
    void fixUpFallbackCommentsAndFootnotesInText(platform::MutableAttributedString& text) const;
    std::optional<platform::AttributedString> imageTextFromPictElement(
        const platform::XMLElement& picture, const platform::Attributes& attributes) const;
    std::optional<platform::AttributedString> imageTextFromDrawingElement(
        const platform::XMLElement& drawing, const platform::Attributes& attributes) const;
    std::optional<platform::AttributedString> imageTextForImageWithRelationshipID(
        const QString& identifier, QSizeF size, const platform::Attributes& attributes) const;
    bool handleFieldsInRunElement(const QList<platform::XMLElement>& runChildren);
    void appendSymbol(platform::MutableAttributedString& text, const platform::XMLElement& symbol,
        const platform::Attributes& attributes) const;
    platform::MutableAttributedString tableTextForTableElement(
        const platform::XMLElement& table, const std::optional<platform::Attributes>& attributesBefore);
    void appendParagraphBreak(platform::MutableAttributedString& text,
        const std::optional<platform::Attributes>& attributes,
        const std::shared_ptr<platform::TextTableBlock>& cell = nullptr) const;
    void extractParagraphs(const platform::XMLElement& element, platform::MutableAttributedString& text);
    QString valueForRelationshipID(const QString& identifier) const;
    // Whether the relationship points outside the package (TargetMode="External").
    bool relationshipIsExternal(const QString& identifier) const;
    // A visible mark for a picture the document links to outside itself; the file is never read.
    platform::AttributedString linkedPictureMark(
        const QString& identifier, const platform::Attributes& attributes) const;
    // The paragraphs of the text boxes in a drawing or VML picture, read as the body's blocks are.
    std::optional<platform::MutableAttributedString> textBoxTextInElement(const platform::XMLElement& element);
    QString allowedStyleIdentifier(const JXDocxStyleRecord& style, bool characterStyle) const;

    QUrl m_docxURL;
    std::unique_ptr<Package> m_package;
    // The Windows metafile pictures met while the text is read, in their attachments with their own bytes: all
    // drawn together (within one budget) once it is read, each attachment then holding its drawing.
    struct PendingMetafile {
        std::shared_ptr<platform::TextAttachment> attachment;
        QByteArray data;
        QSizeF size;
    };
    mutable std::vector<PendingMetafile> m_pendingMetafiles;
    void drawPendingMetafiles();
    platform::XMLDocument m_documentXMLDoc; // the root and the body's start, with its section properties
    QByteArray m_documentData; // the main part, whose body blocks are read as the walk comes to them
    bool m_documentNamesNamespacesOtherwise = false;
    QString m_documentPart;
    QString m_footnotesPart, m_endnotesPart, m_commentsPart, m_stylesPart, m_numberingPart;
    QString partBeingRead() const;
    QHash<QString, QString> m_relationships, m_footnoteRelationships, m_endnoteRelationships, m_commentRelationships;
    QSet<QString> m_externalRelationshipIDs[4]; // by parse type
    QHash<QString, platform::AttributedString> m_footnotes, m_endnotes;
    QHash<QString, QVariantMap> m_comments; // JXDocxLinkedCommentText, JXDocxLinkedCommentAuthor
    int m_currentParseType = 0; // 0 main document, 1 footnotes, 2 endnotes, 3 comments
    // The comment ranges begun and not yet referenced, in the order they began. Each follows its own w:id, so
    // a range inside another keeps its place. Its range lies in the current paragraph's text (length 0 until
    // its end is seen); the text it took in earlier paragraphs carries its serial under the placeholder mark.
    struct OpenCommentRange {
        QString identifier;
        int serial = 0;
        platform::Range range;
        bool closed = false; // its end was seen
        bool inThisParagraph = true; // false once closed in an earlier paragraph
        bool beganEarlier = false; // it began in an earlier paragraph
        bool marked = false; // some earlier paragraph's text carries its serial
    };
    QList<OpenCommentRange> m_openCommentRanges;
    int m_nextCommentSerial = 0;
    // Ranges over several paragraphs, joined by the fix-up: by serial, the w:id and the comment its reference
    // gave (none while unreferenced); and the serials in the order of their references.
    struct CommentSpan {
        QString identifier;
        bool closed = false;
        std::optional<QVariantMap> comment;
    };
    QMap<int, CommentSpan> m_commentSpans;
    QList<int> m_referencedCommentSerials;
    QSet<QString> m_referencedCommentIDs;
    qsizetype openCommentRangeIndex(const QString& identifier, bool unclosedOnly) const;
    void markCommentRangesAtParagraphEnd(platform::MutableAttributedString& text);
    // Adds a range's serial to the placeholder mark over part of a paragraph's text.
    static void markCommentSpan(platform::MutableAttributedString& text, platform::Range range, int serial);
    // Marker counters per numbering instance and level, kept across the paragraphs that break a list.
    struct ListCounters {
        QHash<int, std::pair<qint64, QString>> numberAndMarkerByLevel;
    };
    QHash<int, ListCounters> m_listCounters;
    QHash<QString, platform::XMLElement> m_listStyleElementsByID; // numbering styles, for w:numStyleLink
    QHash<QString, platform::XMLElement> m_tableStyleElementsByID; // table styles, resolved when a table uses one
    // The complex field open in the current paragraph: its begin seen, its link.
    struct FieldInfo {
        bool didBegin = false;
        QUrl hyperlink;
    };
    std::optional<FieldInfo> m_currentFieldInfo;
};
