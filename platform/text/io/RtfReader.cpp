/*
 * Turns the bytes of an RTF document, or of the text in an RTFD package, into an attributed string
 * and a map of document attributes. A tokenizer feeds one loop over a stack of group states: an
 * opening brace copies the top state, a closing brace drops it, and the top state's destination
 * decides where text goes. Reading records plain text, runs, paragraphs and open tables.
 * Attributes are built after the last token, when fonts, colours, lists and table grids are known.
 * Bytes wait in a buffer that must be decoded before the font or the destination changes.
 */
#include "platform/text/io/RtfReader.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/Shadow.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"
#include "platform/text/io/DocumentAttributes.h"
#include "platform/text/io/RtfBox.h"
#include "platform/text/io/RtfCodePages.h"
#include "platform/text/io/RtfControlWords.h"
#include "platform/text/io/RtfFonts.h"
#include "platform/text/io/RtfLists.h"
#include "platform/text/io/RtfTokenizer.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QRegularExpression>
#include <QSizeF>
#include <QUrl>
#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace platform {

namespace rtfreader {

// A list marker keeps tabs and breaks; no other C0 control character stands for anything a reader sees.
bool isStrayControl(QChar character)
{
    const char16_t unit = character.unicode();
    // 0x0C is the form feed. It counts as a break beside the tab, line feed and carriage return,
    // so a marker keeps it, while U+0000 and the other units below 0x20 are stray.
    return unit < 0x20 && unit != u'\t' && unit != u'\n' && unit != u'\r' && unit != 0x0C;
}

// Copies the characters that isStrayControl lets pass, in their order; the result may be empty.
// destinationText calls it after finding at least one stray character, so that an ordinary marker
// is not copied.
QString withoutStrayControls(QStringView text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar character : text) {
        if (!isStrayControl(character))
            kept.append(character);
    }
    return kept;
}

using rtfwords::Word;

// Nesting deeper than this is read as if flat: the state of a group costs memory.
constexpr int MaximumGroupDepth = 400;
// The largest number a formatting word takes (twips: about seven kilometres).
constexpr int32_t MaximumMeasure = 10'000'000;
// Tables nest at most this deep; deeper cells count as cells of the deepest table.
constexpr int MaximumTableDepth = 16;

// The UTF-16 unit of "\uN": N is signed 16-bit, though some writers write the unsigned value.
constexpr char16_t unicodeUnit(int32_t value)
{
    if (value < -32768 || value > 65535)
        return 0xFFFD;
    return char16_t(value < 0 ? value + 65536 : value);
}

constexpr double twipsToPoints(double twips)
{
    // A twip is a twentieth of a point: 240 twips are 12 points, and 1440 twips, one inch, are 72
    // points.
    return twips / 20.0;
}

// The character formatting of a group: a plain struct, compared and hashed as a whole. Colours are
// indexes into the colour table, fonts numbers of the font table.
struct CharacterFormat {
    int32_t font = -1; // -1: the default font ("\deff")
    // The default of 24 is 12 points, which is also what "\fs" without a number sets.
    // characterAttributes halves the value when it asks for the font.
    int32_t fontSize = 24; // half points
    int32_t underline = 0; // the platform's underline value
    // Zero and negative indexes both mean that the underline has no colour of its own:
    // characterAttributes takes an index above 0 that leads to a valid colour. The strikethrough,
    // stroke and shadow colours follow the same rule.
    int32_t underlineColor = -1;
    int32_t strikethrough = 0;
    int32_t strikethroughColor = -1;
    int32_t superscript = 0;
    int32_t baselineOffset = 0; // half points
    int32_t kernTwips = 0;
    // Index 0 is the first entry of the colour table, which writers often leave empty to mean the
    // automatic colour. It gives text a colour only when that entry holds a real one.
    int32_t foreground = 0;
    int32_t background = 0; // "\cb"
    int32_t highlight = 0; // "\highlight", which wins over shading and "\cb"
    int32_t shading = 0; // "\chcbpat", which wins over "\cb"
    int32_t note = 0; // the note the character belongs to: 1 a footnote, 2 an annotation
    int32_t shadowX = 0, shadowY = 0, shadowBlur = 0; // twips
    int32_t shadowColor = -1, shadowOpacity = -1;
    // "\strokewidth3" is stored as 300, and "\plmstrokewidth300" is stored as it stands;
    // characterAttributes turns both into 3.0 percent.
    int32_t strokeWidth = 0; // hundredths of a percent of the font size
    int32_t strokeColor = -1;
    int32_t obliqueness = 0; // thousandths
    int32_t expansion = 0; // thousandths
    int32_t link = -1; // index of the hyperlink field
    bool bold = false;
    bool italic = false;
    // Kept apart from kernTwips because a kern of 0 and no kern differ: with this set,
    // characterAttributes writes a kern attribute even for 0, and without it none at all.
    bool hasKern = false;
    bool shadow = false;
    bool outline = false;
    bool smallCaps = false;
    bool allCaps = false;

    bool operator==(const CharacterFormat&) const = default;
};

struct CharacterFormatHash {
    size_t operator()(const CharacterFormat& format) const { return qHashBits(&format, sizeof(CharacterFormat)); }
};

struct TabSpec {
    int32_t position = 0; // twips
    Word type = Word::Unknown; // tqc, tqr, tqdec or Unknown (left)
    char16_t terminator = 0; // of a decimal tab; 0 for the locale's
    bool operator==(const TabSpec&) const = default;
};

enum class Alignment : int8_t { Natural = -1, Left, Right, Center, Justified };

struct ParagraphFormat {
    Alignment alignment = Alignment::Natural;
    // -1 leaves the writing direction of the paragraph style unset, 0 is left to right and 1 is
    // right to left.
    int8_t direction = -1;
    int32_t firstIndent = 0, leftIndent = 0, rightIndent = 0; // twips; first is relative to left
    int32_t positiveTailIndent = 0; // own word: a tail indent measured from the leading margin
    int32_t spaceBefore = 0, spaceAfter = 0;
    int32_t lineSpacing = 0; // "\sl"
    int32_t lineMultiple = 0; // "\slmult"
    int32_t maximumLineHeight = 0, minimumLineHeight = -1, leading = 0; // own words; -1 = from "\sl"
    int32_t defaultTab = 0;
    int32_t hyphenation = 0; // percent
    int32_t headerLevel = 0;
    int32_t listOverride = 0; // "\ls"
    int32_t listLevel = 0;
    int32_t legacyList = 0; // the list of a Word 95 numbering ("\pn"), used where "\ls" names no list
    int32_t tableDepth = 0; // "\itap", or 1 for "\intbl"
    bool inTable = false;
    QList<TabSpec> tabs;

    bool operator==(const ParagraphFormat&) const = default;
};

// What the text and words of a group are read as. Groups inside a group inherit its destination
// through the copy that pushGroup makes, so a bold group inside a title is still title text. For
// that reason endOfGroup finishes an entry when the closed group and the one around it differ, and
// not at every closing brace.
enum class Destination : uint8_t {
    Text,
    Skip,
    FontTable,
    ColorTable,
    Info,
    InfoText, // title, author ...: infoTarget names it
    InfoTime,
    FieldInstruction,
    ListTable,
    List,
    ListLevel,
    ListLevelText,
    ListLevelNumbers,
    ListLevelMarker,
    ListOverrideTable,
    ListOverride,
    AttachmentName,
    StyleSheet,
    StyleEntry, // a style of the style sheet, or the default formatting
    ListText, // the marker of a list paragraph
    Shape, // a shape's settings; its text ("\shptxt") is document text
    LegacyList, // a paragraph's Word 95 numbering ("\pn")
    LegacyListText, // the text before ("\pntxtb") or after ("\pntxta") its number
};

// The notes and boxes whose text stands in the document text where they are anchored. Their paragraph
// settings are not the paragraph's: they keep those of the paragraph they stand in.
enum class Note : uint8_t { None, Footnote, Annotation, TextBox };

// One element of the group stack. It is copied whole when a group opens and dropped when it
// closes, which is how RTF limits formatting to a group. A setting that has to outlive its group
// must be written to the state around it after the pop, as finishLegacyNumbering does with the
// list of a "\pn" group.
struct GroupState {
    Destination destination = Destination::Text;
    CharacterFormat character;
    ParagraphFormat paragraph;
    int32_t unicodeSkip = 1;
    int32_t field = -1; // the field whose group this is
    Word infoTarget = Word::Unknown;
    Destination uprParent = Destination::Text;
    Word pendingTabType = Word::Unknown;
    char16_t pendingTabTerminator = 0;
    // "\plain" needs this number: it returns the characters to the formatting of the paragraph
    // style in force, not just to the document's defaults.
    int32_t paragraphStyle = 0; // "\s"
    Note note = Note::None;
    // A note whose text the caller has put inline as ordinary text ("\plminlinenote"): its paragraph
    // settings are its own, but they never reach the paragraph of its mark.
    bool inlineNote = false;
};

// A style as the style sheet defines it: its formatting words, replayed where the style is applied, under
// the words that follow.
struct StyleToken {
    Word word;
    // Kept beside the value so that a replay can tell "\b", which switches bold on, from "\b0",
    // which switches it off; both carry a value of 0 otherwise.
    bool has;
    int32_t value;
};

struct StyleDefinition {
    std::vector<StyleToken> tokens;
    // A negative number ends the chain of bases. Style 0 is a style like the others and can serve
    // as a base.
    int32_t basedOn = -1;
    // The words of its bases, then its own: made on first use.
    std::optional<std::vector<StyleToken>> flattened;
};

using StyleTable = std::unordered_map<int32_t, StyleDefinition>;

// Other stands for section styles: their entries are read like the rest, so that their words do
// not reach the text, and are dropped at the end of the entry.
enum class StyleKind : uint8_t { Paragraph, Character, Other, CharacterDefaults, ParagraphDefaults };

// Bounds on what a style sheet may hold, so that no input can make its replay costly: a style replays at
// most MaximumStyleTokens words, its bases included.
constexpr size_t MaximumStyles = 4096;
constexpr size_t MaximumStyleTokens = 128;
constexpr int MaximumStyleBase = 8;

struct FontEntry {
    QString name;
    int32_t charset = -1;
    // 0 means that no "\cpg" was given. finishFontEntry may then derive a page from the charset,
    // and if it stays 0 the document's code page is used for text in this font.
    int32_t codePage = 0;
    Word family = Word::Unknown;
};

struct Field {
    QString instruction;
    // The destination the field stands in. Its result is read into that destination, since the
    // field's inner groups have by then been switched to reading the instruction.
    Destination outer = Destination::Text;
    int32_t link = -1;
    // A field's instruction is taken apart for the first "\fldrslt"; a further one reuses the link
    // found then.
    bool resultStarted = false;
    qsizetype textStart = 0; // the length of the text where the field began
};

// The marker text of a "\listtext" group, held until the paragraph's first text shows whether the
// paragraph is in a list.
struct PendingMarker {
    QString text;
    CharacterFormat format;
    bool hasFormat = false;
    bool pending = false;
};

// NotAList keeps the marker a writer gave as ordinary text, NoNumber drops it, and Numbered
// rebuilds it between tabs and puts the paragraph into text lists.
enum class ListLevelKind : uint8_t { NotAList, NoNumber, Numbered };

struct ListLevelDefinition {
    int32_t numberFormat = 0;
    int32_t startAt = 1;
    QString levelText; // raw: the first character is the length, placeholders are 0..8
    QString marker; // the marker format, when the RTF names it
    bool hasMarker = false;
    bool prepend = false;
};

struct ListDefinition {
    // The number "\listid" gives, which an override refers to. The lists made for Word 95
    // numberings use one number both as this id and as the override number.
    int32_t id = 0;
    std::vector<ListLevelDefinition> levels;
};

// A Word 95 numbering as its "\pn" group gives it.
struct LegacyNumbering {
    bool bullet = false, numbered = false;
    int32_t numberFormat = 0; // as "\levelnfc" numbers them
    int32_t startAt = 1;
    int32_t font = -1;
    QString before, after;
    bool readingAfter = false;
};

// The lists made for Word 95 numberings take numbers no "\ls" or "\listid" can have (those are cut down to
// MaximumMeasure).
constexpr int32_t FirstLegacyList = MaximumMeasure + 1;
constexpr size_t MaximumLists = 4096;

// One cell of a row as its words describe it. The words come before the "\cellx" that ends the
// cell's definition, and the cell's text may come before or after all of them, so text and
// definition are matched by their order when the table is finished.
struct CellDefinition {
    RtfBox box;
    std::array<bool, 4> paddingGiven {}; // "\clpad" words, which win over the row's
    int32_t right = 0; // "\cellx"
    bool mergeFirst = false, mergeContinue = false; // horizontal
    bool verticalFirst = false, verticalContinue = false;
};

struct RowDefinition {
    std::vector<CellDefinition> cells;
    // Cell words gather here until "\cellx" moves a copy to the end of cells and starts a new one,
    // so words after the last "\cellx" describe no cell.
    CellDefinition pending; // settings before the next "\cellx"
    RtfBox tableBox;
    int32_t columns = 0; // own word: the table's number of columns
    int32_t autofit = -1;
    bool collapse = false, hideEmpty = false;
    // The cells' padding the row gives (twips, -1 none): "\trgaph" left and right, "\trpadd" words per edge.
    std::array<int32_t, 4> padding {-1, -1, -1, -1};
    // -1 means that the writer gave no unit; cellBox then takes the measure as twips, and it
    // ignores the measure for a unit of 0.
    std::array<int32_t, 4> paddingUnit {-1, -1, -1, -1}; // "\trpaddf": 0 ignore the measure, 3 twips
    // "\trgaph" in twips, or -1 when the row gives none. It fills in the left and right padding
    // where neither the cell nor the row has set one.
    int32_t gap = -1;
    // which edge the border words that follow set: 0..3 cell edges, -1 none
    int8_t borderEdge = -1;
};

struct CellRecord {
    // Indexes into the parser's paragraph records, in reading order. The paragraphs of a table
    // nested in this cell are listed here too, besides the nested cell's own list.
    std::vector<qsizetype> paragraphs;
};

struct RowRecord {
    std::vector<CellRecord> cells;
    // A copy of the settings in force at the end of the row, so that a later "\trowd" cannot
    // change a row already read.
    RowDefinition definition;
};

// A table being read at one nesting level.
struct TableLevel {
    // Closed cells wait here, and not in rows, because the row's definition may still be given
    // again between the last cell and the word that ends the row.
    std::vector<CellRecord> rowCells; // closed cells of the row being read
    CellRecord openCell;
    std::vector<RowRecord> rows;
    RowDefinition definition;
};

// A stretch of text with one character format. It has no end of its own: it reaches to the start
// of the next run, or to the end of the text, so runs must be added in the order of their starts.
struct Run {
    qsizetype start = 0;
    int32_t format = 0;
    // An index into the parser's attachments for the one character that stands for a file, or -1
    // for ordinary text.
    int32_t attachment = -1;
};

struct ParagraphRecord {
    qsizetype start = 0;
    // One past the paragraph's last character, its break included; the last paragraph of a
    // document may have no break.
    qsizetype end = 0;
    int32_t format = 0;
    int32_t depth = 0;
    // One slot for each table level, outermost first. The slots are empty until finishTable for
    // that level fills them, since a cell's place and spans depend on the rows that follow.
    std::vector<std::shared_ptr<TextBlock>> blocks;
    bool deleted = false;
};

// Returns null for a number the style sheet did not define, which applyStyle takes as nothing to
// do. The pointer stays good while other styles are added, because an unordered_map does not move
// its elements.
StyleDefinition* findStyle(StyleTable& styles, int32_t number)
{
    const auto found = styles.find(number);
    return found == styles.end() ? nullptr : &found->second;
}

// Gathers the style and its bases, nearest first, then writes their words from the farthest base
// down to the style itself, so that the later, more specific words win on replay. Style 3 based on
// 2 based on 1 gives the words of 1, then 2, then 3. Words past the limit are left off the end.
// Passing no table, as for the document defaults, means no bases. The result is kept until
// finishStyleEntry resets it.
const std::vector<StyleToken>& styleTokens(StyleDefinition& style, StyleTable* styles)
{
    if (style.flattened)
        return *style.flattened;
    std::vector<const StyleDefinition*> chain {&style};
    for (int depth = 0; styles && depth < MaximumStyleBase && chain.back()->basedOn >= 0; ++depth) {
        const StyleDefinition* base = findStyle(*styles, chain.back()->basedOn);
        // A base that is missing, or that is already in the chain, ends the walk: two styles based
        // on each other would otherwise go round until the depth limit and repeat their words.
        if (!base || std::find(chain.begin(), chain.end(), base) != chain.end())
            break;
        chain.push_back(base);
    }
    std::vector<StyleToken> tokens;
    for (auto definition = chain.rbegin(); definition != chain.rend(); ++definition) {
        for (const StyleToken& token : (*definition)->tokens) {
            if (tokens.size() < MaximumStyleTokens)
                tokens.push_back(token);
        }
    }
    style.flattened = std::move(tokens);
    return *style.flattened;
}

struct PendingAttachment {
    QString name;
    int32_t width = 0, height = 0;
    size_t groupDepth = 0; // the group in which the attachment character stands
    bool active = false;
};

// Reads one document: parse uses up the tokenizer and the members gather the results, so a second
// document needs a parser of its own. It keeps a view of the bytes and a reference to the options,
// and both must live until parse returns.
class Parser {
public:
    Parser(QByteArrayView data, const RtfReader::Options& options)
        : m_tokenizer(data.constData(), size_t(data.size()))
        , m_options(options)
    {
    }

    AttributedString parse(QVariantMap* documentAttributes);

private:
    GroupState& state() { return m_groups.back(); }
    void pushGroup();
    void popGroup();
    void controlWord(const RtfToken& token);
    // The raw bytes of "\binN". A count that is negative or larger than what is left is damage: nothing is
    // passed over, so that the group around it closes at its brace and the text after it is read.
    void skipBinaryData(int64_t count)
    {
        if (count > 0 && size_t(count) <= m_tokenizer.remaining())
            m_tokenizer.skipBytes(count);
    }
    void controlSymbol(char symbol);
    void textBytes(std::string_view bytes);
    void hexByte(uint8_t byte);
    bool consumeSkip(size_t count);
    void flushBytes();
    int codePage();
    void appendCharacter(char16_t character);
    void appendString(QStringView text);
    void startRunIfNeeded();
    void endParagraph(Word how);
    // The settings of the paragraph being read, as its paragraph break will record them.
    ParagraphFormat paragraphFormat();
    void closeCell(int level);
    void endRow(int level);
    void endTablesDeeperThan(int depth);
    void finishTable(int level);
    void destinationText(QStringView text);
    void fontTableText(QStringView text);
    void colorTableText(QStringView text);
    void finishFontEntry();
    void endOfGroup(const GroupState& closed);
    void beginFieldResult();
    void characterWord(GroupState& group, Word word, bool has, int32_t value);
    void paragraphWord(GroupState& group, Word word, bool has, int32_t value);
    bool styleEntryWord(Word word, bool has, int32_t value, bool ignorable, bool fresh);
    void finishStyleEntry();
    void applyStyle(GroupState& group, StyleDefinition* style, StyleTable* styles, bool character, bool paragraph);
    void beginNote(Note note, bool fresh);
    void emitListMarker();
    ListLevelKind listLevelKind(int32_t override, int32_t level);
    // The list ("\ls" or a Word 95 list) and level a paragraph is in.
    std::pair<int32_t, int32_t> listOf(const ParagraphFormat& format) const;
    void legacyListWord(Word word, bool has, int32_t value, bool fresh);
    void finishLegacyNumbering();
    void writeLegacyMarker();
    // The marker of the paragraph being read as an item of that Word 95 list.
    QString legacyMarkerText(int32_t list);
    QString ownMarkerText(int32_t override, int32_t level, const QString& written) const;
    void finishField(const GroupState& closed);
    void tableWord(Word word, bool has, int32_t value);
    bool ownBoxWord(std::string_view name, bool has, int32_t value);
    void listWord(Word word, bool has, int32_t value);
    void documentWord(Word word, bool has, int32_t value);
    void insertPendingAttachment();
    void setDestination(Destination destination) { state().destination = destination; }

    QVariant attributesFor(int32_t format);
    Attributes characterAttributes(const CharacterFormat& format);
    QColor color(int32_t index) const;
    QVariant paragraphStyleFor(const ParagraphRecord& paragraph);
    std::shared_ptr<TextList> textList(int32_t override, int32_t level);
    AttributedString assemble();

    RtfTokenizer m_tokenizer;
    const RtfReader::Options& m_options;
    RtfCodePages m_codePages;
    std::vector<GroupState> m_groups;
    // How many groups are open beyond MaximumGroupDepth. They have no state on the stack, so
    // popGroup has to count them off before it removes a state; otherwise their closing braces
    // would close outer groups.
    int m_overflowDepth = 0;
    // Set by "\*" and used up by the next control word: a word not known to this reader then turns
    // its whole group into skipped text instead of letting it into the document.
    bool m_ignorableNext = false;
    bool m_groupFresh = false; // nothing but "\*" read yet in the group just opened
    bool m_finished = false;
    // The document's own group has closed: what follows is read on in it when more RTF comes, as some writers
    // close that group early (around a frame inside a frame) and go on with the text.
    bool m_documentGroupClosed = false;
    // Views into the input, not copies, gathered after the document's closing brace. They are
    // either read on with when more RTF comes, or looked at once at the end to report unread text.
    std::vector<std::string_view> m_textAfterDocumentGroup;
    int32_t m_skipRemaining = 0;
    // Bytes not decoded yet. A two-byte character may come as two "\'xx" escapes, or as an escape
    // and a plain character, so its bytes have to meet here before they are decoded.
    QByteArray m_pendingBytes;

    // document
    int32_t m_documentCodePage = RtfCodePages::DefaultCodePage;
    int32_t m_defaultFont = 0;
    std::unordered_map<int32_t, FontEntry> m_fonts;
    int32_t m_fontEntry = -1; // the font table entry being read
    std::vector<QColor> m_colors;
    // -1 means that this part was not given for the entry being read, which is how an empty entry
    // is told from black.
    int32_t m_red = -1, m_green = -1, m_blue = -1;
    QVariantMap m_documentAttributes;
    int32_t m_paperWidth = -1, m_paperHeight = -1, m_viewWidth = -1, m_viewHeight = -1;
    QString m_infoText;
    // Year, month, day, hour, minute and second, in the order of the words "\yr" to "\sec";
    // controlWord finds the index by subtracting from the word's own value.
    int32_t m_timeParts[6] = {0, 1, 1, 0, 0, 0};

    // text
    QString m_text;
    std::vector<Run> m_runs;
    std::vector<CharacterFormat> m_formats;
    std::unordered_map<CharacterFormat, int32_t, CharacterFormatHash> m_formatIndexes;
    CharacterFormat m_runFormat;
    // False after an attachment, so that the text that follows opens a run of its own even when
    // its format equals the last one.
    bool m_runOpen = false;
    std::vector<ParagraphRecord> m_paragraphs;
    // A paragraph whose settings equal those of the one before shares its entry. Only neighbours
    // are compared, so equal settings may stand here more than once.
    std::vector<ParagraphFormat> m_paragraphFormats;
    // Where the paragraph being read begins in the text. As long as it equals the length of the
    // text, the paragraph is empty, and the next text is the moment to write a list marker.
    qsizetype m_paragraphStart = 0;
    std::vector<Field> m_fields;
    std::vector<QVariant> m_links;
    std::vector<std::shared_ptr<TextAttachment>> m_attachments;
    PendingAttachment m_pendingAttachment;

    // tables
    std::vector<TableLevel> m_tables; // index 0 = nesting level 1

    // lists
    std::vector<ListDefinition> m_lists;
    std::unordered_map<int32_t, int32_t> m_overrides; // "\ls" -> list id
    int32_t m_overrideList = 0, m_overrideNumber = 0;
    // One object for each list and level, found by the pair of numbers, so that the paragraphs of
    // a list point to the same list object. A null entry records that the list has no definition.
    std::map<std::pair<int32_t, int32_t>, std::shared_ptr<TextList>> m_textLists;
    PendingMarker m_listMarker;
    LegacyNumbering m_legacyNumbering; // the "\pn" group being read
    std::map<QString, int32_t> m_legacyLists; // a Word 95 numbering's level text and settings -> its list
    // The Word 95 list of the last paragraph read, and how many items of it came in a row.
    int32_t m_legacyRunList = 0;
    qsizetype m_legacyRunItems = 0;

    // style sheet
    StyleTable m_paragraphStyles;
    StyleTable m_characterStyles;
    StyleDefinition m_characterDefaults, m_paragraphDefaults;
    // What "\pard" and "\plain" (by paragraph style) start from, made on first use.
    std::optional<GroupState> m_pardState;
    std::unordered_map<int32_t, CharacterFormat> m_plainFormats;
    StyleDefinition m_styleEntry;
    StyleKind m_styleEntryKind = StyleKind::Paragraph;
    int32_t m_styleEntryNumber = 0;

    // notes
    bool m_noteStarted = false; // the note being read has text
    bool m_noteBreakPending = false; // a paragraph break inside a note, written before its next text
    qsizetype m_inlineNoteStart = 0; // where the text of the innermost inline note began
    ParagraphFormat m_inlineNoteOuter; // the settings of the paragraph that note's mark stands in

    // assembly caches
    std::vector<QVariant> m_formatAttributes;
};

// Bytes read so far belong to the outer group's font, so they are decoded before the state
// changes. Past the depth limit no state is added, just a count, and the words of such a group act
// on the deepest state that was kept.
void Parser::pushGroup()
{
    flushBytes();
    m_skipRemaining = 0;
    if (m_groups.size() >= size_t(MaximumGroupDepth)) {
        ++m_overflowDepth;
        return;
    }
    // The copy hands the formatting and the destination down to the new group. push_back copes
    // with an argument that lies in the same vector, even when the vector has to grow.
    m_groups.push_back(m_groups.back());
    m_groupFresh = true;
    // A field's own settings belong to the field group; the groups inside inherit the destination.
    if (state().destination == Destination::StyleSheet) {
        // Each group of the style sheet defines one style.
        state().destination = Destination::StyleEntry;
        // The entry is cleared once for each group directly inside the style sheet. Groups deeper
        // in a style inherit StyleEntry, not StyleSheet, and so go on with the same entry.
        m_styleEntry = StyleDefinition();
        m_styleEntryKind = StyleKind::Paragraph; // a style without "\s" is style 0
        m_styleEntryNumber = 0;
    }
}

// The pending bytes are decoded first, while the closing group's font is still in force. Groups
// beyond the depth limit are counted off next, as they are the innermost. The last state stays on
// the stack even for surplus closing braces, because state() needs one; it is marked as closed
// instead, and parse decides what to do with the tokens that follow.
void Parser::popGroup()
{
    flushBytes();
    m_skipRemaining = 0;
    m_ignorableNext = false;
    m_groupFresh = false;
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return;
    }
    if (m_groups.size() <= 1) {
        m_documentGroupClosed = true;
        return;
    }
    // A copy is taken because endOfGroup needs the closed group's settings and, through state(),
    // those of the group around it at the same time.
    const GroupState closed = m_groups.back();
    m_groups.pop_back();
    endOfGroup(closed);
}

// Finishes what the closed group was gathering. state() is already the outer group here, so text
// and settings written from this point go to the place where the closed group stood.
void Parser::endOfGroup(const GroupState& closed)
{
    if (m_pendingAttachment.active && m_groups.size() < m_pendingAttachment.groupDepth)
        insertPendingAttachment();
    const Destination outer = state().destination;
    if (closed.note != Note::None && state().note == Note::None)
        m_noteBreakPending = false; // a note's last paragraph break ends nothing
    // The groups inside a field carry the same field index, so the field ends where the index
    // changes.
    if (closed.field >= 0 && state().field != closed.field)
        finishField(closed);
    switch (closed.destination) {
    case Destination::StyleEntry:
        if (outer != Destination::StyleEntry)
            finishStyleEntry();
        break;
    case Destination::ListText:
        // The marker becomes due with the end of its group and is written before the paragraph's
        // next text. Until then the words of the paragraph can still say which list it is in.
        if (outer != Destination::ListText)
            m_listMarker.pending = true;
        break;
    case Destination::FontTable:
        if (outer != Destination::FontTable)
            finishFontEntry();
        break;
    case Destination::InfoText:
        if (outer != Destination::InfoText) {
            const QString text = m_infoText.trimmed();
            m_infoText.clear();
            switch (closed.infoTarget) {
            case Word::title:
                m_documentAttributes.insert(TitleDocumentAttribute, text);
                break;
            case Word::author:
                m_documentAttributes.insert(AuthorDocumentAttribute, text);
                break;
            case Word::subject:
                m_documentAttributes.insert(SubjectDocumentAttribute, text);
                break;
            case Word::doccomm:
                m_documentAttributes.insert(CommentDocumentAttribute, text);
                break;
            case Word::company:
                m_documentAttributes.insert(CompanyDocumentAttribute, text);
                break;
            case Word::copyright:
            case Word::plmcopyright:
                m_documentAttributes.insert(CopyrightDocumentAttribute, text);
                break;
            case Word::keywords: {
                QStringList keywords;
                // "red, green,,blue" gives three keywords: parts that are empty or blank after
                // trimming are left out, and the rest lose the spaces around them.
                for (const QString& keyword : text.split(u',', Qt::SkipEmptyParts)) {
                    if (!keyword.trimmed().isEmpty())
                        keywords.append(keyword.trimmed());
                }
                m_documentAttributes.insert(KeywordsDocumentAttribute, keywords);
                break;
            }
            default:
                break;
            }
        }
        break;
    case Destination::InfoTime:
        if (outer != Destination::InfoTime) {
            // Month and day are moved into range, but the day is not fitted to the month: 31
            // February stays invalid, and so does a time without "\yr", since QDate has no year 0.
            // An invalid date adds no attribute.
            const QDate date(m_timeParts[0], std::clamp(m_timeParts[1], 1, 12), std::clamp(m_timeParts[2], 1, 31));
            const QTime time(std::clamp(m_timeParts[3], 0, 23), std::clamp(m_timeParts[4], 0, 59),
                std::clamp(m_timeParts[5], 0, 59));
            if (date.isValid()) {
                const QString key = closed.infoTarget == Word::creatim ? CreationTimeDocumentAttribute
                                                                       : ModificationTimeDocumentAttribute;
                m_documentAttributes.insert(key, QDateTime(date, time));
            }
        }
        break;
    case Destination::AttachmentName:
        if (outer != Destination::AttachmentName) {
            // The file is not inserted here. The next character of text replaces it, and
            // groupDepth remembers the group in which that character is expected.
            m_pendingAttachment.name = m_pendingAttachment.name.trimmed();
            m_pendingAttachment.active = true;
            m_pendingAttachment.groupDepth = m_groups.size();
        }
        break;
    case Destination::LegacyList:
        if (outer != Destination::LegacyList && outer != Destination::LegacyListText)
            finishLegacyNumbering();
        break;
    case Destination::ListLevel:
        break;
    default:
        break;
    }
}

// The page that plain and escaped bytes are decoded with: that of the group's font, with "\deff"
// in place of an unset font. A font missing from the table, or one without a page, falls back to
// the document's code page.
int Parser::codePage()
{
    const CharacterFormat& format = state().character;
    const int32_t number = format.font < 0 ? m_defaultFont : format.font;
    const auto found = m_fonts.find(number);
    if (found == m_fonts.end() || found->second.codePage == 0)
        return m_documentCodePage;
    return found->second.codePage;
}

bool Parser::consumeSkip(size_t count)
{
    if (m_skipRemaining <= 0)
        return false;
    m_skipRemaining -= int32_t(std::min<size_t>(count, size_t(m_skipRemaining)));
    return true;
}

// Decodes the gathered bytes with the current group's code page and sends them to its destination.
// It has to run before the group, the font or the destination changes and before other text is
// added, or the bytes would be read with the wrong page or land out of order.
void Parser::flushBytes()
{
    if (m_pendingBytes.isEmpty())
        return;
    QString decoded;
    m_codePages.decode(
        codePage(), m_pendingBytes.constData(), size_t(m_pendingBytes.size()), decoded, m_documentCodePage);
    // Cleared before the text is handed on: destinationText can end a held paragraph of a note,
    // endParagraph calls flushBytes again, and the same bytes would be written twice.
    m_pendingBytes.clear();
    destinationText(decoded);
}

void Parser::hexByte(uint8_t byte)
{
    if (consumeSkip(1))
        return;
    const Destination destination = state().destination;
    if (destination == Destination::ListLevelText || destination == Destination::ListLevelNumbers) {
        // Level texts hold raw numbers (the length and the level placeholders), not characters.
        destinationText(QString(QChar(byte)));
        return;
    }
    // The byte waits for its neighbours. In code page 932 "\'82\'a0" is the single character
    // U+3042, and decoding either byte alone would lose it.
    m_pendingBytes.append(char(byte));
}

void Parser::textBytes(std::string_view bytes)
{
    if (m_skipRemaining > 0) {
        const size_t skipped = std::min<size_t>(bytes.size(), size_t(m_skipRemaining));
        m_skipRemaining -= int32_t(skipped);
        bytes.remove_prefix(skipped);
        if (bytes.empty())
            return;
    }
    const int page = codePage();
    if (m_codePages.isMultiByte(page)) {
        // Trail bytes of two-byte characters may be plain ASCII: decode the whole stretch together.
        m_pendingBytes.append(bytes.data(), qsizetype(bytes.size()));
        return;
    }
    // Escaped bytes before this stretch are still in the buffer and have to be written first to
    // keep the order.
    flushBytes();
    // Bytes below 0x80 are not their ASCII characters in the Symbol code page, so text in that
    // page always takes the way through the decoder.
    bool ascii = page != RtfCodePages::SymbolCodePage;
    for (size_t index = 0; ascii && index < bytes.size(); ++index)
        ascii = uint8_t(bytes[index]) < 0x80;
    if (ascii) {
        // The short way for most text. It leaves out appendString's handling of notes and
        // attachments, so its conditions must rule out both; a new special case in appendString
        // needs a condition here as well.
        if (state().destination == Destination::Text && !m_pendingAttachment.active && state().note == Note::None) {
            if (!m_listMarker.pending && m_text.size() == m_paragraphStart)
                writeLegacyMarker();
            startRunIfNeeded();
            m_text.append(QLatin1StringView(bytes.data(), qsizetype(bytes.size())));
            return;
        }
        destinationText(QString::fromLatin1(bytes.data(), qsizetype(bytes.size())));
        return;
    }
    QString decoded;
    m_codePages.decode(page, bytes.data(), bytes.size(), decoded, m_documentCodePage);
    destinationText(decoded);
}

// Makes sure that the last run has the current format, and must be called right before text is
// appended, because the new run starts at the present end of the text. It writes a waiting list
// marker first, as the marker stands in front of the text.
void Parser::startRunIfNeeded()
{
    if (m_listMarker.pending)
        emitListMarker();
    const CharacterFormat& format = state().character;
    // The open run's format is kept beside the index, so that text going on in the same format
    // needs no lookup.
    if (m_runOpen && format == m_runFormat)
        return;
    auto [found, inserted] = m_formatIndexes.emplace(format, int32_t(m_formats.size()));
    if (inserted)
        m_formats.push_back(format);
    // A last run that has no text yet is given the new format, so that no empty run is left
    // behind. An attachment's run is not reused, as it belongs to its character.
    if (!m_runs.empty() && m_runs.back().start == m_text.size() && m_runs.back().attachment < 0)
        m_runs.back().format = found->second;
    else
        m_runs.push_back({m_text.size(), found->second, -1});
    m_runFormat = format;
    m_runOpen = true;
}

// Adds text to the document. The order of the steps matters: a note's held break ends the earlier
// paragraph first, then a waiting attachment takes the first character, and then a marker is
// written if the paragraph is still empty.
void Parser::appendString(QStringView text)
{
    if (text.isEmpty())
        return;
    if (state().note != Note::None) {
        if (!m_noteStarted) {
            // A note's text begins after the white space that follows its mark.
            while (!text.isEmpty() && text.front().isSpace())
                text = text.mid(1);
            if (text.isEmpty())
                return;
            m_noteStarted = true;
        }
        // The break is written now that more of the note's text has come. As it is one flag and
        // not a count, several "\par" in a row inside a note become one break.
        if (m_noteBreakPending) {
            m_noteBreakPending = false;
            endParagraph(Word::par);
        }
    }
    if (m_pendingAttachment.active) {
        // The character after an attachment group stands for the attachment.
        insertPendingAttachment();
        text = text.mid(1);
        if (text.isEmpty())
            return;
    }
    if (!m_listMarker.pending && m_text.size() == m_paragraphStart)
        writeLegacyMarker();
    startRunIfNeeded();
    m_text.append(text);
}

// Goes through destinationText, so that a symbol such as "\~" inside a title joins the title and
// not the document text.
void Parser::appendCharacter(char16_t character)
{
    const QChar one(character);
    destinationText(QStringView(&one, 1));
}

void Parser::insertPendingAttachment()
{
    m_pendingAttachment.active = false;
    // A name that matches no given file still produces an attachment: an empty file of that name,
    // so that the place and the name are kept.
    std::shared_ptr<FileWrapper> file = m_options.attachmentFiles.value(m_pendingAttachment.name);
    if (!file)
        file = FileWrapper::regularFile(QByteArray(), m_pendingAttachment.name);
    auto attachment = TextAttachment::make(file);
    // Both measures have to be given before a size is set. A width of 1440 and a height of 720
    // make bounds of 72 by 36 points.
    if (m_pendingAttachment.width > 0 && m_pendingAttachment.height > 0) {
        attachment->setBounds(
            QRectF(0, 0, twipsToPoints(m_pendingAttachment.width), twipsToPoints(m_pendingAttachment.height)));
    }
    m_attachments.push_back(attachment);
    // After this call there is a last run with the current format, which the next line reads. That
    // run may stay empty, starting where the attachment's run starts; assemble passes over empty
    // runs.
    startRunIfNeeded();
    m_runs.push_back({m_text.size(), m_runs.back().format, int32_t(m_attachments.size() - 1)});
    m_text.append(AttachmentCharacter);
    m_runOpen = false;
    m_pendingAttachment = PendingAttachment();
}

// The one place where decoded text is shared out by destination. Destinations without a case here,
// such as Skip, List or StyleEntry, drop their text, which is how the names of styles stay out of
// the document.
void Parser::destinationText(QStringView text)
{
    GroupState& group = state();
    QString kept;
    if (group.destination == Destination::ListText
        && std::any_of(text.begin(), text.end(), rtfreader::isStrayControl)) {
        // The cleaned copy is held in kept, declared outside this block, because text is a view
        // into it until the end of the method.
        kept = rtfreader::withoutStrayControls(text);
        text = kept;
    }
    switch (group.destination) {
    case Destination::Text:
        appendString(text);
        break;
    case Destination::FontTable:
        fontTableText(text);
        break;
    case Destination::ColorTable:
        colorTableText(text);
        break;
    case Destination::InfoText:
        m_infoText.append(text);
        break;
    case Destination::FieldInstruction:
        if (group.field >= 0 && size_t(group.field) < m_fields.size())
            m_fields[size_t(group.field)].instruction.append(text);
        break;
    case Destination::ListLevelText:
        if (!m_lists.empty() && !m_lists.back().levels.empty())
            m_lists.back().levels.back().levelText.append(text);
        break;
    case Destination::ListLevelMarker:
        if (!m_lists.empty() && !m_lists.back().levels.empty()) {
            m_lists.back().levels.back().marker.append(text);
            m_lists.back().levels.back().hasMarker = true;
        }
        break;
    case Destination::AttachmentName:
        m_pendingAttachment.name.append(text);
        break;
    case Destination::LegacyListText:
        (m_legacyNumbering.readingAfter ? m_legacyNumbering.after : m_legacyNumbering.before).append(text);
        break;
    case Destination::ListText:
        // The format is taken with the marker's first text, not at the start of its group, because
        // the words that choose the marker's font stand between the two.
        if (!m_listMarker.hasFormat) {
            m_listMarker.format = group.character;
            m_listMarker.hasFormat = true;
        }
        m_listMarker.text.append(text);
        break;
    default:
        break;
    }
}

// Tells how a paragraph's list and level are to be treated. It follows the override to the list; a
// missing link in that chain means no list. A level the list does not define counts as Numbered,
// and textList then uses a default level for it.
ListLevelKind Parser::listLevelKind(int32_t override, int32_t level)
{
    const auto overrideEntry = m_overrides.find(override);
    if (override <= 0 || overrideEntry == m_overrides.end())
        return ListLevelKind::NotAList;
    for (const ListDefinition& list : m_lists) {
        if (list.id != overrideEntry->second)
            continue;
        if (size_t(level) < list.levels.size()) {
            // "No number" (other writers' headings): the level's text without its number placeholders.
            const ListLevelDefinition& definition = list.levels[size_t(level)];
            // A level with format 255 and an empty level text has nothing to show, as in headings,
            // so it is NoNumber. The same format with a visible character in its level text keeps
            // a marker and falls through to Numbered.
            if (definition.numberFormat == rtfListNoNumberFormat && !definition.hasMarker
                && rtfListMarkerFormat(definition.numberFormat, definition.levelText, level, nullptr)
                       .trimmed()
                       .isEmpty())
                return ListLevelKind::NoNumber;
        }
        return ListLevelKind::Numbered;
    }
    return ListLevelKind::NotAList;
}

// Writes the held "\listtext" or "\pntext" in front of the paragraph's first text. In a list, the
// marker "1." becomes a tab, "1." and another tab; outside a list the text stays as the writer put
// it.
void Parser::emitListMarker()
{
    // The marker is taken out and reset before anything else. startRunIfNeeded below looks at the
    // pending flag and would otherwise come back here without end.
    PendingMarker marker = std::move(m_listMarker);
    m_listMarker = PendingMarker();
    const auto [list, level] = listOf(paragraphFormat());
    QString text = marker.text;
    switch (listLevelKind(list, level)) {
    case ListLevelKind::NotAList:
        break;
    case ListLevelKind::NoNumber:
        text.clear();
        break;
    case ListLevelKind::Numbered:
        // The platform's marker text, whatever the writer put around the marker; a Word 95 list's marker
        // is its list's own (the Symbol font's bullet is no bullet in other fonts).
        text = list >= FirstLegacyList ? legacyMarkerText(list) : text.trimmed();
        // U+FFFD shows that the marker's bytes did not fit its font's code page, so ownMarkerText
        // looks for a replacement in the list's definition.
        if (text.contains(QChar::ReplacementCharacter))
            text = ownMarkerText(list, level, text);
        if (!text.isEmpty())
            text = u'\t' + text + u'\t';
        break;
    }
    if (text.isEmpty() || state().destination != Destination::Text)
        return;
    // The marker is written in its own format by changing the group's state for a moment. It takes
    // the link of the text that follows, and the state is put back afterwards so that this text
    // keeps its own formatting.
    const CharacterFormat outside = state().character;
    state().character = marker.hasFormat ? marker.format : outside;
    state().character.link = outside.link;
    startRunIfNeeded();
    m_text.append(text);
    state().character = outside;
}

QString Parser::ownMarkerText(int32_t override, int32_t level, const QString& written) const
{
    // A marker whose bytes its font's code page could not decode: a bullet level's own character stands for
    // it; a counting level keeps what could be read.
    QString readable = written;
    readable.remove(QChar::ReplacementCharacter);
    const auto overrideEntry = m_overrides.find(override);
    if (overrideEntry == m_overrides.end())
        return readable;
    for (const ListDefinition& list : m_lists) {
        if (list.id != overrideEntry->second || size_t(level) >= list.levels.size())
            continue;
        const ListLevelDefinition& definition = list.levels[size_t(level)];
        // A marker that does not count looks the same for each item, so item number 1 serves for
        // it.
        const TextList own(rtfListMarkerFormat(definition.numberFormat, definition.levelText, level, nullptr));
        if (!own.isOrdered() && !own.markerFormat().isEmpty())
            return own.markerForItemNumber(1);
        break;
    }
    return readable;
}

// Reads the names in the font table, each ended by a semicolon. A name may arrive in several
// pieces, so pieces are appended until the semicolon: "Ari" and then "al;" make "Arial". Text
// outside an entry is passed over.
void Parser::fontTableText(QStringView text)
{
    while (!text.isEmpty()) {
        const qsizetype end = text.indexOf(u';');
        if (m_fontEntry >= 0)
            m_fonts[m_fontEntry].name.append(end < 0 ? text : text.left(end));
        if (end < 0)
            return;
        finishFontEntry();
        text = text.mid(end + 1);
    }
}

// Closes the entry being read. It may run twice for one font, at the semicolon and again at the
// next "\f" or at the end of the table; m_fontEntry being -1 makes the second call do nothing.
void Parser::finishFontEntry()
{
    if (m_fontEntry < 0)
        return;
    FontEntry& entry = m_fonts[m_fontEntry];
    entry.name = entry.name.trimmed();
    // A page given by "\cpg" wins over the charset. Charset 1 is the default charset, which names
    // no page, so such a font is left to the document's code page.
    if (entry.codePage == 0 && entry.charset >= 0 && entry.charset != 1)
        entry.codePage = RtfCodePages::codePageForCharset(entry.charset);
    m_fontEntry = -1;
}

// Each semicolon closes one colour; other characters mean nothing here. An entry without numbers
// is stored as an invalid colour so that the entries after it keep their indexes. With "\red255;"
// alone, the missing parts go from -1 to 0 and give pure red.
void Parser::colorTableText(QStringView text)
{
    for (const QChar character : text) {
        if (character != u';')
            continue;
        if (m_red < 0 && m_green < 0 && m_blue < 0)
            m_colors.push_back(QColor());
        else
            m_colors.push_back(
                QColor(std::clamp(m_red, 0, 255), std::clamp(m_green, 0, 255), std::clamp(m_blue, 0, 255)));
        m_red = m_green = m_blue = -1;
    }
}

// An index outside the table gives an invalid colour, so callers can pass numbers straight from
// the file and test isValid afterwards.
QColor Parser::color(int32_t index) const
{
    if (index < 0 || size_t(index) >= m_colors.size())
        return QColor();
    return m_colors[size_t(index)];
}

void Parser::controlSymbol(char symbol)
{
    flushBytes();
    if (symbol != '*' && consumeSkip(1))
        return;
    switch (symbol) {
    case '*':
        // m_groupFresh is left as it is, so the word after "\*" still counts as the first word of
        // its group.
        m_ignorableNext = true;
        return;
    case '\\':
    case '{':
    case '}':
        appendCharacter(char16_t(symbol));
        return;
    case '~':
        // U+00A0 is the no-break space; the two symbols below give U+00AD, the soft hyphen, and
        // U+2011, the non-breaking hyphen.
        appendCharacter(0x00A0);
        return;
    case '-':
        appendCharacter(0x00AD);
        return;
    case '_':
        appendCharacter(0x2011);
        return;
    case '\n':
        // A backslash right before a line break is another way to write "\par". In a title, a font
        // name or a skipped group it ends nothing.
        if (state().destination == Destination::Text)
            endParagraph(Word::par);
        return;
    case '\t':
        appendCharacter(u'\t');
        return;
    default:
        return;
    }
}

// Switches a "\fldrslt" group from the field to the document and gives it the field's link. The
// instruction is complete by then, as it stands before the result in the field.
void Parser::beginFieldResult()
{
    GroupState& group = state();
    if (group.field < 0 || size_t(group.field) >= m_fields.size()) {
        group.destination = Destination::Text;
        return;
    }
    Field& field = m_fields[size_t(group.field)];
    group.destination = field.outer;
    if (field.resultStarted) {
        group.character.link = field.link;
        return;
    }
    field.resultStarted = true;
    // HYPERLINK "url" [switches]; "\l name" links to a bookmark.
    const QString instruction = field.instruction.trimmed();
    if (!instruction.startsWith(u"HYPERLINK", Qt::CaseInsensitive))
        return;
    QStringList arguments;
    QString bookmark;
    // 9 is the length of the word HYPERLINK, so the reading starts right behind it.
    qsizetype position = 9;
    bool nextIsBookmark = false;
    // Cuts the rest into quoted strings, switches and bare words. HYPERLINK "a.htm" \l "top" gives
    // the argument a.htm and the bookmark top, and so the target a.htm#top. The text of another
    // switch joins the arguments, of which the first alone is used.
    while (position < instruction.size()) {
        while (position < instruction.size() && instruction.at(position).isSpace())
            ++position;
        if (position >= instruction.size())
            break;
        QString argument;
        bool isSwitch = false;
        if (instruction.at(position) == u'"') {
            const qsizetype end = instruction.indexOf(u'"', position + 1);
            // Without a closing quote the argument runs to the end of the instruction.
            argument = instruction.mid(position + 1, end < 0 ? -1 : end - position - 1);
            position = end < 0 ? instruction.size() : end + 1;
        } else {
            qsizetype end = position;
            while (end < instruction.size() && !instruction.at(end).isSpace())
                ++end;
            argument = instruction.mid(position, end - position);
            isSwitch = argument.startsWith(u'\\');
            position = end;
        }
        if (isSwitch) {
            nextIsBookmark = argument == u"\\l";
            continue;
        }
        if (nextIsBookmark)
            bookmark = argument;
        else
            arguments.append(argument);
        nextIsBookmark = false;
    }
    // value(0) is empty when no argument was given, so a link with just a bookmark becomes "#top".
    QString target = arguments.value(0);
    if (!bookmark.isEmpty())
        target += u'#' + bookmark;
    if (target.isEmpty())
        return;
    m_links.push_back(QVariant::fromValue(QUrl(target)));
    field.link = int32_t(m_links.size() - 1);
    // The link is set on the result's group, so it reaches the groups inside by inheritance and
    // ends with the closing brace.
    group.character.link = field.link;
}

// Marker writing and endParagraph both ask here instead of reading the group's state, so that they
// agree on the list and the table cell of a paragraph that an inline note touches.
ParagraphFormat Parser::paragraphFormat()
{
    ParagraphFormat format = state().paragraph;
    if (state().inlineNote) {
        // The paragraph the note's mark stands in keeps its own settings; a paragraph wholly inside the
        // note keeps the note's, in the table cell of the mark.
        if (m_paragraphStart <= m_inlineNoteStart) {
            format = m_inlineNoteOuter;
        } else {
            format.tableDepth = m_inlineNoteOuter.tableDepth;
            format.inTable = m_inlineNoteOuter.inTable;
        }
    }
    return format;
}

// Closes the paragraph being read and files it in the open tables. how is par, cell or nestcell
// for the word that ended it, or Unknown at the end of the input, where no break is written.
// Pending bytes, an attachment and a list marker must be written first, because the paragraph's
// end is taken from the length of the text.
void Parser::endParagraph(Word how)
{
    flushBytes();
    if (m_pendingAttachment.active)
        insertPendingAttachment();
    if (m_listMarker.pending)
        emitListMarker();
    const ParagraphFormat format = paragraphFormat();
    // "\itap" gives the depth directly; "\intbl" without it means depth 1. A cell mark proves a
    // table even where both words are missing, so it raises the depth to at least 1, and a nested
    // one to at least 2.
    int depth = format.tableDepth > 0 ? format.tableDepth : (format.inTable ? 1 : 0);
    if (how == Word::cell)
        depth = std::max(depth, 1);
    if (how == Word::nestcell)
        depth = std::max(depth, 2);
    depth = std::min(depth, MaximumTableDepth);
    // This holds when nothing was read since the last paragraph and that paragraph lay in a deeper
    // table than the mark. Going on would add an empty paragraph under each nested table.
    if ((how == Word::cell || how == Word::nestcell) && m_text.size() == m_paragraphStart && !m_paragraphs.empty()
        && m_paragraphs.back().depth > depth) {
        // A cell that ends with a nested table: its cell mark closes the cell without a paragraph of its own.
        closeCell(how == Word::cell ? 1 : depth);
        return;
    }
    if (how != Word::Unknown) {
        startRunIfNeeded();
        m_text.append(u'\n');
    }
    if (m_paragraphFormats.empty() || !(m_paragraphFormats.back() == format))
        m_paragraphFormats.push_back(format);
    ParagraphRecord record;
    record.start = m_paragraphStart;
    record.end = m_text.size();
    record.format = int32_t(m_paragraphFormats.size() - 1);
    record.depth = depth;
    // The slots exist from here on; finishTable can fill a level's slot only if the paragraph's
    // depth reaches that level.
    record.blocks.resize(size_t(depth));
    m_paragraphs.push_back(std::move(record));
    m_paragraphStart = m_text.size();
    // Word 95 numbering counts the items of a list that follow one another.
    const int32_t legacy = format.legacyList != 0 && listOf(format).first == format.legacyList ? format.legacyList : 0;
    // Three items of one list in a row make this count 1, 2 and 3, and a paragraph outside the
    // list sets it to 0. It is updated after the paragraph's marker was written, since the
    // marker's number needs the count of the items before it.
    m_legacyRunItems = legacy != 0 && legacy == m_legacyRunList ? m_legacyRunItems + 1 : (legacy != 0 ? 1 : 0);
    m_legacyRunList = legacy;
    const qsizetype index = qsizetype(m_paragraphs.size() - 1);

    // A paragraph at depth 1 ends the tables at depth 2 and below, and one outside tables ends
    // them all.
    endTablesDeeperThan(depth);
    if (size_t(depth) > m_tables.size())
        m_tables.resize(size_t(depth));
    // The paragraph joins the open cell of every level down to its depth. A paragraph in a nested
    // cell is thus known to the outer cell too, which is how its style gets the blocks of both
    // tables.
    for (int level = 1; level <= depth; ++level)
        m_tables[size_t(level - 1)].openCell.paragraphs.push_back(index);
    if (how == Word::cell)
        closeCell(1);
    else if (how == Word::nestcell)
        closeCell(depth);
}

// Moves the open cell into the current row, after finishing tables nested in it. An open cell
// without paragraphs is kept as well, because cells are matched to their definitions by position
// and a dropped one would shift the rest.
void Parser::closeCell(int level)
{
    if (level < 1 || size_t(level) > m_tables.size())
        return;
    endTablesDeeperThan(level);
    TableLevel& table = m_tables[size_t(level - 1)];
    table.rowCells.push_back(std::move(table.openCell));
    table.openCell = CellRecord();
}

// Closes a row at one nesting level. Text after the last cell mark counts as one more cell, and a
// row word with no cells before it does nothing.
void Parser::endRow(int level)
{
    flushBytes();
    if (level < 1 || level > MaximumTableDepth)
        return;
    if (size_t(level) > m_tables.size())
        m_tables.resize(size_t(level));
    // The tables vector is brought to its size before the reference below is taken, since resizing
    // may move its elements.
    endTablesDeeperThan(level);
    TableLevel& table = m_tables[size_t(level - 1)];
    if (!table.openCell.paragraphs.empty())
        closeCell(level);
    if (table.rowCells.empty())
        return;
    RowRecord row;
    row.cells = std::move(table.rowCells);
    // Copied, not moved: a following row without a "\trowd" of its own goes on with the same
    // definition.
    row.definition = table.definition;
    table.rowCells.clear();
    table.rows.push_back(std::move(row));
}

// Finishes from the innermost table outwards. finishTable still reads the entries of its level, so
// the vector is cut down after the loop.
void Parser::endTablesDeeperThan(int depth)
{
    for (int level = int(m_tables.size()); level > depth; --level)
        finishTable(level);
    if (m_tables.size() > size_t(depth))
        m_tables.resize(size_t(depth));
}

// Edges are numbered 0 left, 1 top, 2 right and 3 bottom; widths[0] holds paddings and widths[1]
// borders. For each edge the cell's own padding comes first, then the row's, then "\trgaph" for
// left and right. A row with just "\trgaph108" gives each cell 5.4 points on either side.
RtfBox cellBox(const RowDefinition& row, const CellDefinition& cell)
{
    RtfBox box = cell.box;
    // This system's own rows (they name their columns) give every padding in their cells; their "\trgaph"
    // is for other readers.
    if (row.columns > 0)
        return box;
    for (size_t edge = 0; edge < 4; ++edge) {
        if (cell.paddingGiven[edge])
            continue;
        int32_t twips = row.paddingUnit[edge] != 0 ? row.padding[edge] : -1;
        if (twips < 0 && (edge == 0 || edge == 2))
            twips = row.gap; // the half of the space between cells that each cell keeps on either side
        if (twips > 0)
            box.widths[0][edge] = {twipsToPoints(twips), TextBlock::ValueType::Absolute};
    }
    return box;
}

// Turns the rows gathered at one level into a table. It builds a column grid from the right edges,
// places each cell with its spans, marks the text of merged cells as deleted, and hands a block to
// the paragraphs of each placed cell. It runs when the table is known to have ended, as spans need
// the rows that follow.
void Parser::finishTable(int level)
{
    TableLevel& table = m_tables[size_t(level - 1)];
    // Cells of a row that never ended count as a row.
    if (!table.openCell.paragraphs.empty()) {
        table.rowCells.push_back(std::move(table.openCell));
        table.openCell = CellRecord();
    }
    if (!table.rowCells.empty()) {
        RowRecord row;
        row.cells = std::move(table.rowCells);
        row.definition = table.definition;
        table.rows.push_back(std::move(row));
        table.rowCells.clear();
    }
    if (table.rows.empty())
        return;

    // The column grid: every right edge of every row.
    std::vector<int32_t> edges;
    for (const RowRecord& row : table.rows) {
        for (const CellDefinition& cell : row.definition.cells)
            edges.push_back(cell.right);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    struct Placed {
        size_t row, cell;
        qsizetype column, columnSpan, rowSpan;
    };
    std::vector<Placed> placed;
    std::vector<std::vector<qsizetype>> deleted;
    // Vertical merges are followed by the column where they begin. The map is rebuilt for each
    // row, so a merge that a row does not continue ends there.
    std::map<qsizetype, size_t> openVertical; // column -> index into placed
    qsizetype columns = 0;
    for (size_t rowIndex = 0; rowIndex < table.rows.size(); ++rowIndex) {
        RowRecord& row = table.rows[rowIndex];
        qsizetype column = 0;
        std::map<qsizetype, size_t> stillOpen;
        for (size_t cellIndex = 0; cellIndex < row.cells.size(); ++cellIndex) {
            const CellDefinition* definition
                = cellIndex < row.definition.cells.size() ? &row.definition.cells[cellIndex] : nullptr;
            qsizetype end = column + 1;
            if (definition && !edges.empty()) {
                // Rows ending at 2000 and 4000, and a row with one cell ending at 4000, make the
                // grid 2000, 4000. In the second row 4000 is found at index 1, so end is 2 and the
                // cell spans both columns. The maximum keeps a cell at least one column wide when
                // its edge lies no further right than the cell before.
                const auto edge = std::lower_bound(edges.begin(), edges.end(), definition->right);
                end = std::max<qsizetype>(column + 1, qsizetype(edge - edges.begin()) + 1);
            }
            const qsizetype span = end - column;
            // A continuing cell widens the cell placed before it in the same row. When the row has
            // no such cell, it goes on as a cell of its own.
            if (definition && definition->mergeContinue && !placed.empty() && placed.back().row == rowIndex) {
                placed.back().columnSpan += span;
                // The text of the merged-away cell is flagged here and left out by assemble;
                // removing it now would shift the positions of runs and paragraphs.
                for (qsizetype paragraph : row.cells[cellIndex].paragraphs)
                    m_paragraphs[size_t(paragraph)].deleted = true;
                column = end;
                continue;
            }
            if (definition && definition->verticalContinue) {
                // A continuation that finds no open merge in its column is placed as an ordinary
                // cell, so its text is kept.
                const auto open = openVertical.find(column);
                if (open != openVertical.end()) {
                    ++placed[open->second].rowSpan;
                    stillOpen.insert(*open);
                    for (qsizetype paragraph : row.cells[cellIndex].paragraphs)
                        m_paragraphs[size_t(paragraph)].deleted = true;
                    column = end;
                    continue;
                }
            }
            placed.push_back({rowIndex, cellIndex, column, span, 1});
            if (definition && definition->verticalFirst)
                stillOpen[column] = placed.size() - 1;
            column = end;
        }
        openVertical = std::move(stillOpen);
        columns = std::max(columns, column);
    }

    // The settings of the first row stand for the whole table: its box, layout, borders and, when
    // "\plmtablecolumns" gave it, its number of columns. Without that number, the widest row
    // decides.
    const RowDefinition& first = table.rows.front().definition;
    auto made = std::make_shared<TextTable>(first.columns > 0 ? first.columns : columns);
    first.tableBox.applyTo(*made, m_colors);
    made->setLayoutAlgorithm(
        first.autofit == 0 ? TextTable::LayoutAlgorithm::Fixed : TextTable::LayoutAlgorithm::Automatic);
    made->setCollapsesBorders(first.collapse);
    made->setHidesEmptyCells(first.hideEmpty);
    for (const Placed& cell : placed) {
        const RowRecord& row = table.rows[cell.row];
        auto block = std::make_shared<TextTableBlock>(
            made, qsizetype(cell.row), cell.rowSpan, cell.column, std::max<qsizetype>(1, cell.columnSpan));
        // A row may have more cells than definitions; the extra ones get a block without padding,
        // borders or colours of their own.
        if (cell.cell < row.definition.cells.size())
            cellBox(row.definition, row.definition.cells[cell.cell]).applyTo(*block, m_colors);
        // The paragraphs of a cell share one block object, and nested paragraphs are among them,
        // each taking it in the slot of this level.
        for (qsizetype paragraph : row.cells[cell.cell].paragraphs) {
            ParagraphRecord& record = m_paragraphs[size_t(paragraph)];
            if (size_t(level) <= record.blocks.size())
                record.blocks[size_t(level - 1)] = block;
        }
    }
    table.rows.clear();
}

void Parser::controlWord(const RtfToken& token)
{
    flushBytes();
    const Word word = rtfwords::lookup(token.text);
    const bool ignorable = m_ignorableNext;
    m_ignorableNext = false;
    // A destination word names its group's destination only as the group's first word.
    const bool fresh = m_groupFresh;
    m_groupFresh = false;
    const bool has = token.hasParameter;
    // Measures beyond any page are cut down, so that the unit conversions below cannot overflow; only the
    // byte count of "\bin" and the character of "\u" need the full range.
    const int32_t value = (word == Word::bin || word == Word::u)
        ? token.parameter
        : std::clamp(token.parameter, -MaximumMeasure, MaximumMeasure);
    GroupState& group = state();

    if (m_skipRemaining > 0 && word != Word::bin) {
        --m_skipRemaining;
        return;
    }
    if (group.destination == Destination::Skip) {
        if (word == Word::bin && has)
            skipBinaryData(value);
        if (word == Word::ud)
            group.destination = group.uprParent;
        return;
    }
    if (group.destination == Destination::StyleEntry && styleEntryWord(word, has, value, ignorable, fresh))
        return;

    switch (word) {
    // destinations
    case Word::fonttbl:
        setDestination(Destination::FontTable);
        return;
    case Word::colortbl:
        setDestination(Destination::ColorTable);
        m_colors.clear();
        m_red = m_green = m_blue = -1;
        return;
    case Word::info:
        setDestination(Destination::Info);
        return;
    case Word::title:
    case Word::author:
    case Word::subject:
    case Word::keywords:
    case Word::doccomm:
    case Word::company:
    case Word::copyright:
    case Word::plmcopyright:
        if (group.destination == Destination::Info || word == Word::plmcopyright || word == Word::copyright
            || word == Word::company) {
            setDestination(Destination::InfoText);
            group.infoTarget = word;
            m_infoText.clear();
        } else if (ignorable) {
            setDestination(Destination::Skip);
        }
        return;
    case Word::creatim:
    case Word::revtim:
        setDestination(Destination::InfoTime);
        group.infoTarget = word;
        std::fill(std::begin(m_timeParts), std::end(m_timeParts), 0);
        m_timeParts[1] = m_timeParts[2] = 1;
        return;
    case Word::yr:
    case Word::mo:
    case Word::dy:
    case Word::hr:
    case Word::min:
    case Word::sec:
        if (group.destination == Destination::InfoTime && has) {
            // This relies on the words from yr to sec being declared one after another in the
            // order of m_timeParts.
            const int part = int(word) - int(Word::yr);
            m_timeParts[part] = value;
        }
        return;
    case Word::skipDestination:
    case Word::nonesttables:
        if (fresh)
            setDestination(Destination::Skip);
        return;
    case Word::stylesheet:
        if (fresh)
            setDestination(Destination::StyleSheet);
        return;
    case Word::defchp:
    case Word::defpap:
        if (fresh) {
            setDestination(Destination::StyleEntry);
            m_styleEntry = StyleDefinition();
            m_styleEntryKind = word == Word::defchp ? StyleKind::CharacterDefaults : StyleKind::ParagraphDefaults;
        }
        return;
    case Word::footnote:
        beginNote(Note::Footnote, fresh);
        return;
    case Word::pntxta:
    case Word::pntxtb:
        // Only a numbering's own texts are read; elsewhere (section numbering) they are skipped.
        if (group.destination != Destination::LegacyList) {
            if (fresh)
                setDestination(Destination::Skip);
            return;
        }
        break;
    case Word::pn:
        if (fresh) {
            // A numbering counts where document text is read. Elsewhere, as in a style, its words
            // and texts are skipped.
            setDestination(group.destination == Destination::Text ? Destination::LegacyList : Destination::Skip);
            m_legacyNumbering = LegacyNumbering();
        }
        return;
    case Word::plminlinenote:
        // Marks the group as an inline note once; inside a note or another inline note the word
        // has no effect. The start of the note's text and the settings of the paragraph around it
        // are kept for paragraphFormat.
        if (group.destination == Destination::Text && group.note == Note::None && !group.inlineNote) {
            group.inlineNote = true;
            m_inlineNoteStart = m_text.size();
            m_inlineNoteOuter = group.paragraph;
        }
        return;
    case Word::annotation:
        beginNote(Note::Annotation, fresh);
        return;
    case Word::shpinst:
        if (fresh)
            setDestination(group.destination == Destination::Text ? Destination::Shape : Destination::Skip);
        return;
    case Word::upr:
        group.uprParent = group.destination;
        setDestination(Destination::Skip);
        return;
    case Word::ud:
        return;
    case Word::field:
        // The new entry remembers the present destination and text length. Its index goes into the
        // group, and the groups for instruction and result inherit it from there; that is how they
        // find their field.
        m_fields.push_back(Field {QString(), group.destination, -1, false, m_text.size()});
        group.field = int32_t(m_fields.size() - 1);
        return;
    case Word::fldinst:
        setDestination(group.field >= 0 ? Destination::FieldInstruction : Destination::Skip);
        return;
    case Word::fldrslt:
        beginFieldResult();
        return;
    case Word::listtable:
        setDestination(Destination::ListTable);
        return;
    case Word::list:
    case Word::listlevel:
    case Word::listoverride:
        // A list definition out of its table (some writers put one in the text) is no text: its level
        // numbers would read as control characters.
        if (fresh && group.destination == Destination::Text) {
            setDestination(Destination::Skip);
            return;
        }
        break;
    case Word::listoverridetable:
        setDestination(Destination::ListOverrideTable);
        return;
    case Word::listtext:
    case Word::pntext:
        // The marker text of a list paragraph, held until the paragraph shows whether it is in a list.
        if (fresh && group.destination == Destination::Text) {
            setDestination(Destination::ListText);
            // A second marker group before the paragraph's text replaces the first, so a paragraph
            // that has both "\listtext" and "\pntext" shows one marker.
            m_listMarker = PendingMarker();
        }
        return;
    case Word::nesttableprops:
        return;
    case Word::NeXTGraphic:
        if (group.destination == Destination::Text) {
            setDestination(Destination::AttachmentName);
            m_pendingAttachment = PendingAttachment();
        }
        return;
    case Word::width:
        if (group.destination == Destination::AttachmentName)
            m_pendingAttachment.width = value;
        return;
    case Word::height:
        if (group.destination == Destination::AttachmentName)
            m_pendingAttachment.height = value;
        return;
    case Word::bin:
        if (has)
            skipBinaryData(value);
        return;
    default:
        break;
    }

    switch (group.destination) {
    case Destination::FontTable:
        switch (word) {
        case Word::f:
            // A new "\f" ends the entry before it, even one without a semicolon. A font number
            // used again starts from an empty entry.
            finishFontEntry();
            m_fontEntry = value;
            m_fonts[value] = FontEntry();
            return;
        case Word::fcharset:
            if (m_fontEntry >= 0)
                m_fonts[m_fontEntry].charset = value;
            return;
        case Word::cpg:
            if (m_fontEntry >= 0)
                m_fonts[m_fontEntry].codePage = value;
            return;
        case Word::froman:
        case Word::fswiss:
        case Word::fmodern:
        case Word::fnil:
        case Word::fscript:
        case Word::fdecor:
        case Word::ftech:
        case Word::fbidi:
            if (m_fontEntry >= 0)
                m_fonts[m_fontEntry].family = word;
            return;
        case Word::u:
            if (has) {
                destinationText(QString(QChar(unicodeUnit(value))));
                m_skipRemaining = group.unicodeSkip;
            }
            return;
        case Word::uc:
            if (has)
                group.unicodeSkip = std::clamp(value, 0, 16);
            return;
        default:
            // Extra groups inside an entry, such as "\*\panose" or "\*\falt", are skipped, or
            // their text would be added to the font's name.
            if (ignorable)
                setDestination(Destination::Skip);
            return;
        }
    case Destination::ColorTable:
        if (word == Word::red)
            m_red = value;
        else if (word == Word::green)
            m_green = value;
        else if (word == Word::blue)
            m_blue = value;
        return;
    case Destination::LegacyList:
    case Destination::LegacyListText:
        legacyListWord(word, has, value, fresh);
        if (word == Word::Unknown && ignorable)
            setDestination(Destination::Skip);
        return;
    case Destination::ListTable:
    case Destination::List:
    case Destination::ListLevel:
    case Destination::ListOverrideTable:
    case Destination::ListOverride:
        listWord(word, has, value);
        if (word == Word::Unknown && ignorable)
            setDestination(Destination::Skip);
        return;
    case Destination::Info:
    case Destination::StyleSheet:
        if (ignorable)
            setDestination(Destination::Skip);
        return;
    case Destination::Shape:
        // Only the shape's text is read, as text of the paragraph the shape is anchored in.
        if (word == Word::shptxt && fresh) {
            setDestination(Destination::Text);
            // The text of a shape is read like a note in the paragraph it is anchored in. A shape
            // inside a note stays part of that note.
            if (group.note == Note::None) {
                group.note = Note::TextBox;
                m_noteStarted = false;
            }
        } else if (ignorable && word == Word::Unknown) {
            setDestination(Destination::Skip);
        }
        return;
    case Destination::InfoText:
    case Destination::InfoTime:
    case Destination::FieldInstruction:
    case Destination::ListLevelText:
    case Destination::ListLevelNumbers:
    case Destination::ListLevelMarker:
    case Destination::AttachmentName:
        if (word == Word::u && has) {
            destinationText(QString(QChar(unicodeUnit(value))));
            m_skipRemaining = group.unicodeSkip;
        } else if (word == Word::tab) {
            destinationText(u"\t");
        } else if (word == Word::uc && has) {
            group.unicodeSkip = std::clamp(value, 0, 16);
        } else if (ignorable && word == Word::Unknown) {
            setDestination(Destination::Skip);
        }
        return;
    default:
        break;
    }

    // The document text. A list marker and a note neither end nor set up paragraphs and tables: a note's
    // paragraph break is held until more of its text follows.
    const bool inMarker = group.destination == Destination::ListText;
    // From here on a marker or note keeps its character words, but its paragraph, table and
    // document words stop before paragraphWord. A cell or row word let through here would close
    // cells of the table around the note.
    if (inMarker || group.note != Note::None) {
        switch (word) {
        case Word::par:
            // The break is remembered and not written. It is used when more of the note's text
            // follows and forgotten when the note ends, so a note does not leave an empty
            // paragraph.
            if (!inMarker && m_noteStarted)
                m_noteBreakPending = true;
            return;
        case Word::sect:
        case Word::cell:
        case Word::nestcell:
        case Word::row:
        case Word::nestrow:
        case Word::page:
            return;
        case Word::s:
            // A note's paragraph style gives the note's text its character formatting only.
            applyStyle(group, findStyle(m_paragraphStyles, value), &m_paragraphStyles, true, false);
            return;
        default:
            break;
        }
    }
    switch (word) {
    case Word::rtf:
    case Word::ansi:
        return;
    case Word::mac:
        // These are code page numbers as Windows counts them: 10000 is Mac Roman, and 437 and 850
        // are the DOS pages. "\ansicpg" with a positive number replaces whichever was set.
        m_documentCodePage = 10000;
        return;
    case Word::pc:
        m_documentCodePage = 437;
        return;
    case Word::pca:
        m_documentCodePage = 850;
        return;
    case Word::ansicpg:
        if (has && value > 0)
            m_documentCodePage = value;
        return;
    case Word::deff:
        m_defaultFont = value;
        return;
    case Word::uc:
        if (has)
            group.unicodeSkip = std::clamp(value, 0, 16);
        return;
    case Word::u:
        if (has) {
            appendCharacter(unicodeUnit(value));
            m_skipRemaining = group.unicodeSkip;
        }
        return;
    case Word::par:
        endParagraph(Word::par);
        return;
    case Word::sect:
        // A section break ends a paragraph that has text. Right after a "\par" it adds nothing, so
        // sections do not leave empty paragraphs between them.
        if (m_text.size() > m_paragraphStart)
            endParagraph(Word::par);
        return;
    case Word::cell:
        endParagraph(Word::cell);
        return;
    case Word::nestcell:
        endParagraph(Word::nestcell);
        return;
    case Word::row:
        endRow(1);
        return;
    case Word::nestrow:
        // A nested row belongs to level 2 at the least, even when the group's "\itap" is missing
        // or was reset before the row's properties.
        endRow(std::max<int>(2, group.paragraph.tableDepth));
        return;
    case Word::page:
        // A page break is a form feed character inside the paragraph; it does not end the
        // paragraph.
        appendCharacter(0x000C);
        return;
    case Word::line:
        // U+2028 breaks the line but not the paragraph, so the paragraph's settings go on over it.
        appendCharacter(0x2028);
        return;
    case Word::tab:
        appendCharacter(u'\t');
        return;
    case Word::emdash:
        appendCharacter(0x2014);
        return;
    case Word::endash:
        appendCharacter(0x2013);
        return;
    case Word::bullet:
        appendCharacter(0x2022);
        return;
    case Word::lquote:
        appendCharacter(0x2018);
        return;
    case Word::rquote:
        appendCharacter(0x2019);
        return;
    case Word::ldblquote:
        appendCharacter(0x201C);
        return;
    case Word::rdblquote:
        appendCharacter(0x201D);
        return;
    case Word::emspace:
        appendCharacter(0x2003);
        return;
    case Word::enspace:
        appendCharacter(0x2002);
        return;
    case Word::qmspace:
        appendCharacter(0x2005);
        return;
    case Word::zwj:
        appendCharacter(0x200D);
        return;
    case Word::zwnj:
        appendCharacter(0x200C);
        return;
    case Word::ltrmark:
        appendCharacter(0x200E);
        return;
    case Word::rtlmark:
        appendCharacter(0x200F);
        return;
    case Word::zwbo:
        appendCharacter(0x200B);
        return;
    case Word::zwnbo:
        appendCharacter(0xFEFF);
        return;
    default:
        break;
    }
    if (word == Word::Unknown) {
        if (ignorable)
            setDestination(Destination::Skip);
        else if (token.text.substr(0, 3) == "plm" && !inMarker && group.note == Note::None)
            ownBoxWord(token.text, has, value);
        return;
    }
    switch (word) {
    case Word::s:
        // The paragraph style's formatting, under the words that follow it.
        group.paragraphStyle = value;
        applyStyle(group, findStyle(m_paragraphStyles, value), &m_paragraphStyles, true, true);
        return;
    case Word::cs:
        applyStyle(group, findStyle(m_characterStyles, value), &m_characterStyles, true, false);
        return;
    default:
        break;
    }
    // The word is offered to each handler in turn, and a handler passes over words that are not
    // its own.
    characterWord(group, word, has, value);
    if (inMarker || group.note != Note::None)
        return;
    paragraphWord(group, word, has, value);
    tableWord(word, has, value);
    documentWord(word, has, value);
}

// Records the words of a style instead of applying them, and returns whether the word is used up.
// The words that name the entry set its number, kind and base; the others are stored as tokens in
// their order.
bool Parser::styleEntryWord(Word word, bool has, int32_t value, bool ignorable, bool fresh)
{
    switch (word) {
    case Word::skipDestination:
        if (fresh)
            setDestination(Destination::Skip);
        return true;
    case Word::s:
        m_styleEntryNumber = value;
        return true;
    case Word::ds:
        m_styleEntryKind = StyleKind::Other; // a section style
        return true;
    case Word::cs:
        if (m_styleEntryKind == StyleKind::Paragraph)
            m_styleEntryKind = StyleKind::Character;
        m_styleEntryNumber = value;
        return true;
    case Word::sbasedon:
        m_styleEntry.basedOn = value;
        return true;
    case Word::Unknown:
        if (ignorable)
            setDestination(Destination::Skip);
        return true;
    case Word::u:
    case Word::uc:
    case Word::bin:
        return false; // the style's name
    // "\plain" and "\pard" themselves replay styles. Stored as tokens of a style, they would start
    // that style's replay again from within it, without end.
    case Word::plain:
    case Word::pard:
    case Word::stylesheet:
    case Word::intbl:
    case Word::itap:
        // Resets and table nesting belong to the text, not to a style.
        return true;
    default:
        if (m_styleEntry.tokens.size() < MaximumStyleTokens)
            m_styleEntry.tokens.push_back({word, has, value});
        return true;
    }
}

// Files the finished entry under its kind and number. The entry is moved out first, so that the
// next one starts empty.
void Parser::finishStyleEntry()
{
    StyleDefinition entry = std::move(m_styleEntry);
    m_styleEntry = StyleDefinition();
    // What was made from the styles so far may change with this one.
    m_pardState.reset();
    m_plainFormats.clear();
    // A style may be the base of others, and its new words would be missing from their flattened
    // lists, so the lists are all made again when next needed. The states made for "\pard" and
    // "\plain" go for the same reason.
    for (StyleTable* table : {&m_paragraphStyles, &m_characterStyles}) {
        for (auto& [number, style] : *table)
            style.flattened.reset();
    }
    switch (m_styleEntryKind) {
    case StyleKind::Paragraph:
        // A full table takes no more entries; a "\s" with a number that was not stored then
        // changes no formatting.
        if (m_paragraphStyles.size() < MaximumStyles)
            m_paragraphStyles[m_styleEntryNumber] = std::move(entry);
        break;
    case StyleKind::Character:
        if (m_characterStyles.size() < MaximumStyles)
            m_characterStyles[m_styleEntryNumber] = std::move(entry);
        break;
    case StyleKind::CharacterDefaults:
        // The text's own group starts with the defaults, and "\plain" goes back to them.
        m_characterDefaults = std::move(entry);
        applyStyle(m_groups.front(), &m_characterDefaults, nullptr, true, false);
        break;
    case StyleKind::ParagraphDefaults:
        m_paragraphDefaults = std::move(entry);
        applyStyle(m_groups.front(), &m_paragraphDefaults, nullptr, false, true);
        break;
    case StyleKind::Other:
        break;
    }
}

// Replays a style's words as if they stood in the text. The two flags choose which half counts:
// "\s" in a paragraph uses both, while "\cs" and a paragraph style inside a note use the character
// half. An undefined style changes nothing.
void Parser::applyStyle(GroupState& group, StyleDefinition* style, StyleTable* styles, bool character, bool paragraph)
{
    if (!style)
        return;
    for (const StyleToken& token : styleTokens(*style, styles)) {
        if (character)
            characterWord(group, token.word, token.has, token.value);
        if (paragraph)
            paragraphWord(group, token.word, token.has, token.value);
    }
}

// Opens a footnote or annotation group. The note number in the character format lets
// characterAttributes add the caller's attributes to the note's text, and "\plain" carries it
// over.
void Parser::beginNote(Note note, bool fresh)
{
    if (!fresh)
        return;
    GroupState& group = state();
    const std::optional<Attributes>& attributes
        = note == Note::Footnote ? m_options.footnoteAttributes : m_options.annotationAttributes;
    // Notes are read into the text only where the caller asks for them, and never inside one another.
    if (!attributes || group.destination != Destination::Text || group.note != Note::None) {
        setDestination(Destination::Skip);
        return;
    }
    group.note = note;
    group.character.note = note == Note::Footnote ? 1 : 2;
    m_noteStarted = false;
    m_noteBreakPending = false;
}

// Runs when the group of a field has closed, with the outer group as the current state. A field
// that added text has shown its result already; the length of the text tells that. For
// "MACROBUTTON Start Click here" without a result, it adds "Click here".
void Parser::finishField(const GroupState& closed)
{
    if (closed.field < 0 || size_t(closed.field) >= m_fields.size())
        return;
    const Field& field = m_fields[size_t(closed.field)];
    // A MACROBUTTON shows the text of its instruction after the macro's name, and has no result of its own.
    static const QRegularExpression macroButton(
        QStringLiteral("^\\s*MACROBUTTON\\s+\\S+\\s(.*)$"), QRegularExpression::DotMatchesEverythingOption);
    if (field.outer != Destination::Text || state().destination != Destination::Text
        || m_text.size() != field.textStart)
        return;
    const QRegularExpressionMatch match = macroButton.match(field.instruction);
    if (!match.hasMatch())
        return;
    const QString shown = match.captured(1).trimmed();
    if (shown.isEmpty())
        return;
    const CharacterFormat outside = state().character;
    // The text takes the formatting of the field's own group, but the link of the text around it,
    // and the state is put back afterwards.
    state().character = closed.character;
    state().character.link = outside.link;
    appendString(shown);
    state().character = outside;
}

void Parser::characterWord(GroupState& group, Word word, bool has, int32_t value)
{
    CharacterFormat& format = group.character;
    // A switch word without a number is on: "\b" and "\b1" switch bold on, "\b0" switches it off.
    const bool on = !has || value != 0;
    switch (word) {
    case Word::plain: {
        // Back to the defaults and the paragraph style's formatting; a link or note goes on.
        const int32_t link = format.link;
        const int32_t note = format.note;
        // The format "\plain" leads to depends on the paragraph style alone, so it is worked out
        // once for each style and then copied. finishStyleEntry empties the store when a style
        // changes.
        auto plain = m_plainFormats.find(group.paragraphStyle);
        if (plain == m_plainFormats.end()) {
            GroupState fresh;
            applyStyle(fresh, &m_characterDefaults, nullptr, true, false);
            applyStyle(fresh, findStyle(m_paragraphStyles, group.paragraphStyle), &m_paragraphStyles, true, false);
            if (m_plainFormats.size() >= MaximumStyles)
                m_plainFormats.clear();
            plain = m_plainFormats.emplace(group.paragraphStyle, fresh.character).first;
        }
        format = plain->second;
        format.link = link;
        format.note = note;
        return;
    }
    case Word::f:
        format.font = value;
        return;
    case Word::fs:
        // Half points, at least 1, so that the font is never asked for with a size of zero or
        // below.
        format.fontSize = std::clamp(has ? value : 24, 1, 3276);
        return;
    case Word::b:
        format.bold = on;
        return;
    case Word::i:
        format.italic = on;
        return;
    case Word::ul:
        format.underline = on ? UnderlineStyle::Single : UnderlineStyle::None;
        return;
    case Word::ulnone:
        format.underline = UnderlineStyle::None;
        return;
    case Word::uld:
        format.underline = on ? UnderlineStyle::Single | UnderlineStyle::PatternDot : 0;
        return;
    case Word::uldash:
        format.underline = on ? UnderlineStyle::Single | UnderlineStyle::PatternDash : 0;
        return;
    case Word::uldashd:
        format.underline = on ? UnderlineStyle::Single | UnderlineStyle::PatternDashDot : 0;
        return;
    case Word::uldashdd:
        format.underline = on ? UnderlineStyle::Single | UnderlineStyle::PatternDashDotDot : 0;
        return;
    case Word::uldb:
        format.underline = on ? UnderlineStyle::Double : 0;
        return;
    case Word::ulth:
        format.underline = on ? UnderlineStyle::Thick : 0;
        return;
    case Word::ulthd:
        format.underline = on ? UnderlineStyle::Thick | UnderlineStyle::PatternDot : 0;
        return;
    case Word::ulthdash:
        format.underline = on ? UnderlineStyle::Thick | UnderlineStyle::PatternDash : 0;
        return;
    case Word::ulthdashd:
        format.underline = on ? UnderlineStyle::Thick | UnderlineStyle::PatternDashDot : 0;
        return;
    case Word::ulthdashdd:
        format.underline = on ? UnderlineStyle::Thick | UnderlineStyle::PatternDashDotDot : 0;
        return;
    case Word::ulw:
        format.underline = on ? UnderlineStyle::Single | UnderlineStyle::ByWord : 0;
        return;
    case Word::ulwave:
        format.underline = on ? UnderlineStyle::Single : 0;
        return;
    case Word::plmulstyle:
        format.underline = value;
        return;
    case Word::ulc:
        format.underlineColor = value;
        return;
    case Word::strike:
        format.strikethrough = on ? UnderlineStyle::Single : 0;
        return;
    case Word::striked:
        format.strikethrough = on ? UnderlineStyle::Double : 0;
        return;
    case Word::plmstrikestyle:
        format.strikethrough = value;
        return;
    case Word::strikec:
    case Word::plmstrikec:
        format.strikethroughColor = value;
        return;
    case Word::super:
        format.superscript = 1;
        return;
    case Word::sub:
        format.superscript = -1;
        return;
    case Word::nosupersub:
        format.superscript = 0;
        return;
    case Word::plmsuper:
        format.superscript = value;
        return;
    case Word::up:
        // The default shift is 6 half points, which is 3 points; "\dn" stores the same measure
        // with a minus sign.
        format.baselineOffset = has ? value : 6;
        return;
    case Word::dn:
        format.baselineOffset = -(has ? value : 6);
        return;
    // Character spacing: a spacing other than 0 is a kern; "\kerning0" (pair kerning off) makes a spacing
    // of 0 a kern too, "\kerningN" with no spacing means none.
    case Word::expnd:
        // A quarter point is 5 twips, so "\expnd4" is stored as 20 twips, one point. "\expndtw"
        // already counts in twips.
        format.kernTwips = value * 5; // quarter points
        format.hasKern = format.hasKern || value != 0;
        return;
    case Word::expndtw:
        format.kernTwips = value;
        format.hasKern = format.hasKern || value != 0;
        return;
    case Word::kerning:
        if (has && value == 0)
            format.hasKern = true;
        else if (format.kernTwips == 0)
            format.hasKern = false;
        return;
    case Word::shad:
        format.shadow = on;
        return;
    case Word::shadx:
    case Word::plmshadx:
        format.shadowX = value;
        return;
    case Word::shady:
    case Word::plmshady:
        format.shadowY = value;
        return;
    case Word::shadr:
    case Word::plmshadr:
        format.shadowBlur = value;
        return;
    case Word::shado:
    case Word::plmshado:
        format.shadowOpacity = value;
        return;
    case Word::shadc:
    case Word::plmshadc:
        format.shadowColor = value;
        return;
    case Word::outl:
        format.outline = on;
        return;
    case Word::strokewidth:
        // The number is in percent and the field in hundredths of one. The limit on word values
        // keeps the product within 32 bits: 10,000,000 times 100 still fits.
        format.strokeWidth = value * 100;
        return;
    case Word::plmstrokewidth:
        format.strokeWidth = value;
        return;
    case Word::strokec:
    case Word::plmstrokec:
        format.strokeColor = value;
        return;
    case Word::cf:
        format.foreground = value;
        return;
    case Word::cb:
        format.background = value;
        return;
    case Word::highlight:
        format.highlight = value;
        return;
    case Word::chcbpat:
        format.shading = value;
        return;
    case Word::v:
        // Hidden text is the writer's too: it comes in as ordinary text, as in a Word document.
        return;
    case Word::scaps:
        format.smallCaps = on;
        return;
    case Word::caps:
        format.allCaps = on;
        return;
    case Word::obliqueness:
        format.obliqueness = value;
        return;
    case Word::plmobliqueness:
        format.obliqueness = value;
        return;
    case Word::expansion:
    case Word::plmexpansion:
        format.expansion = value;
        return;
    default:
        return;
    }
}

void Parser::paragraphWord(GroupState& group, Word word, bool has, int32_t value)
{
    ParagraphFormat& format = group.paragraph;
    switch (word) {
    case Word::pard:
        // Back to the defaults and the formatting of style 0, the style of a paragraph that names none.
        if (!m_pardState) {
            // Worked out once and kept until the style sheet changes, since "\pard" usually stands
            // before each paragraph.
            GroupState fresh;
            applyStyle(fresh, &m_paragraphDefaults, nullptr, false, true);
            applyStyle(fresh, findStyle(m_paragraphStyles, 0), &m_paragraphStyles, false, true);
            m_pardState = std::move(fresh);
        }
        // The settings are replaced as a whole, so table membership, the list, the Word 95
        // numbering and the tabs end here as well. Character formatting is not touched.
        format = m_pardState->paragraph;
        group.pendingTabType = m_pardState->pendingTabType;
        group.pendingTabTerminator = m_pardState->pendingTabTerminator;
        group.paragraphStyle = 0;
        return;
    case Word::ql:
        format.alignment = Alignment::Left;
        return;
    case Word::qr:
        format.alignment = Alignment::Right;
        return;
    case Word::qc:
        format.alignment = Alignment::Center;
        return;
    case Word::qj:
    case Word::qd:
        format.alignment = Alignment::Justified;
        return;
    case Word::qnatural:
        format.alignment = Alignment::Natural;
        return;
    case Word::fi:
        format.firstIndent = value;
        return;
    case Word::li:
    case Word::lin:
        format.leftIndent = value;
        return;
    case Word::ri:
    case Word::rin:
        format.rightIndent = value;
        return;
    case Word::plmtail:
        format.positiveTailIndent = value;
        return;
    case Word::sb:
        format.spaceBefore = value;
        return;
    case Word::sa:
        format.spaceAfter = value;
        return;
    case Word::sl:
        format.lineSpacing = value;
        return;
    case Word::slmult:
        format.lineMultiple = value;
        return;
    case Word::slmaximum:
    case Word::plmslmaximum:
        format.maximumLineHeight = value;
        return;
    case Word::slminimum:
    case Word::plmslminimum:
        format.minimumLineHeight = value;
        return;
    case Word::slleading:
    case Word::plmslleading:
        format.leading = value;
        return;
    case Word::tqc:
    case Word::tqr:
    case Word::tqdec:
        // The type waits for the position that follows: "\tqc\tx2880" is a centred tab at 144
        // points. "\tx" sets the type back, so the next tab is a left one unless it says
        // otherwise.
        group.pendingTabType = word;
        return;
    case Word::plmtabterm:
        group.pendingTabTerminator = char16_t(std::clamp(value, 0, 0xFFFF));
        return;
    case Word::tx:
    case Word::tb:
        // Tabs past the limit are dropped, but the pending type is still cleared, so it cannot
        // pass to another tab.
        if (format.tabs.size() < 256)
            format.tabs.append(
                TabSpec {value, word == Word::tb ? Word::Unknown : group.pendingTabType, group.pendingTabTerminator});
        group.pendingTabType = Word::Unknown;
        group.pendingTabTerminator = 0;
        return;
    case Word::pardeftab:
    case Word::plmdeftab:
        format.defaultTab = value;
        return;
    case Word::rtlpar:
        format.direction = 1;
        return;
    case Word::ltrpar:
        format.direction = 0;
        return;
    case Word::outlinelevel:
        // Outline levels 0 to 5 become header levels 1 to 6. Other numbers, among them the 9 that
        // stands for body text, give 0, no header.
        format.headerLevel = (value >= 0 && value <= 5) ? value + 1 : 0;
        return;
    case Word::plmparhyph:
        format.hyphenation = value;
        return;
    case Word::intbl:
        format.inTable = true;
        return;
    case Word::itap:
        format.tableDepth = std::clamp(value, 0, MaximumTableDepth);
        return;
    case Word::ls:
        format.listOverride = value;
        return;
    case Word::ilvl:
        // Levels count from 0 and RTF lists have nine, so 8 is the highest.
        format.listLevel = std::clamp(value, 0, 8);
        return;
    default:
        (void)has;
        return;
    }
}

// Sets up the row being defined at the paragraph's nesting level; without "\itap" that is level 1.
// "\trowd" may open the level, while other table words before it are ignored, as there is no row
// for them to describe.
void Parser::tableWord(Word word, bool has, int32_t value)
{
    const int level = std::clamp<int>(std::max<int>(state().paragraph.tableDepth, 1), 1, MaximumTableDepth);
    if (size_t(level) > m_tables.size()) {
        if (word != Word::trowd)
            return;
        m_tables.resize(size_t(level));
    }
    RowDefinition& row = m_tables[size_t(level - 1)].definition;
    CellDefinition& cell = row.pending;
    const int edge = row.borderEdge;
    switch (word) {
    case Word::trowd:
        // Only the definition starts over. Cells already read stay, so a "\trowd" given again
        // after the cells of a row describes those cells.
        row = RowDefinition();
        return;
    case Word::cellx:
        cell.right = value;
        // The cell's words so far are copied to the row, and then the pending cell and the chosen
        // border edge are reset, so nothing of this cell passes to the next.
        row.cells.push_back(cell);
        cell = CellDefinition();
        row.borderEdge = -1;
        return;
    case Word::clmgf:
        cell.mergeFirst = true;
        return;
    case Word::clmrg:
        cell.mergeContinue = true;
        return;
    case Word::clvmgf:
        cell.verticalFirst = true;
        return;
    case Word::clvmrg:
        cell.verticalContinue = true;
        return;
    case Word::clvertalt:
        cell.box.verticalAlignment = 0;
        return;
    case Word::clvertalc:
        cell.box.verticalAlignment = 1;
        return;
    case Word::clvertalb:
        cell.box.verticalAlignment = 2;
        return;
    case Word::clcbpat:
        cell.box.background = value;
        return;
    case Word::clbrdrl:
        row.borderEdge = 0;
        return;
    case Word::clbrdrt:
        row.borderEdge = 1;
        return;
    case Word::clbrdrr:
        row.borderEdge = 2;
        return;
    case Word::clbrdrb:
        row.borderEdge = 3;
        return;
    case Word::brdrnil:
    case Word::brdrnone:
        // Border words name no edge themselves; they act on the edge chosen by the last "\clbrdr"
        // word. With no edge chosen they are ignored, so borders of other things do not end up on
        // a cell.
        if (edge >= 0)
            cell.box.widths[1][size_t(edge)] = {};
        return;
    case Word::brdrs:
    case Word::brdrOther:
        return;
    case Word::brdrw:
        // "\brdrw15" makes a border of 0.75 points.
        if (edge >= 0)
            cell.box.widths[1][size_t(edge)] = {twipsToPoints(value), TextBlock::ValueType::Absolute};
        return;
    case Word::brdrcf:
        if (edge >= 0)
            cell.box.borderColors[size_t(edge)] = value;
        return;
    case Word::clpadl:
    case Word::clpadt:
    case Word::clpadr:
    case Word::clpadb: {
        // The four padding words must be declared in the order left, top, right, bottom, the same
        // order as the edge numbers; the row's "\trpadd" and "\trpaddf" words rely on this too.
        const size_t padded = size_t(int(word) - int(Word::clpadl));
        cell.box.widths[0][padded] = {twipsToPoints(value), TextBlock::ValueType::Absolute};
        cell.paddingGiven[padded] = true;
        return;
    }
    case Word::trgaph:
        // Negative measures become 0, because -1 is kept for a row that gives none.
        row.gap = std::max(value, 0);
        return;
    case Word::trpaddl:
    case Word::trpaddt:
    case Word::trpaddr:
    case Word::trpaddb:
        row.padding[size_t(int(word) - int(Word::trpaddl))] = std::max(value, 0);
        return;
    case Word::trpaddfl:
    case Word::trpaddft:
    case Word::trpaddfr:
    case Word::trpaddfb:
        row.paddingUnit[size_t(int(word) - int(Word::trpaddfl))] = value;
        return;
    case Word::clwWidth:
        // The width and its unit are separate words. Each one stores its half and has the box look
        // at both again; the table's own width works the same way.
        cell.box.pendingWidth = value;
        cell.box.applyPendingWidth();
        return;
    case Word::clftsWidth:
        cell.box.pendingWidthUnit = value;
        cell.box.applyPendingWidth();
        return;
    case Word::trautofit:
        // The bare word means on. finishTable takes 0 alone as a fixed layout, so a row without
        // the word stays automatic.
        row.autofit = has ? value : 1;
        return;
    case Word::trwWidth:
        row.tableBox.pendingWidth = value;
        row.tableBox.applyPendingWidth();
        return;
    case Word::trftsWidth:
        row.tableBox.pendingWidthUnit = value;
        row.tableBox.applyPendingWidth();
        return;
    case Word::plmtablecolumns:
        row.columns = std::clamp(value, 0, 1000);
        return;
    case Word::plmtablecollapse:
        row.collapse = value != 0 || !has;
        return;
    case Word::plmtablehideempty:
        row.hideEmpty = value != 0 || !has;
        return;
    default:
        return;
    }
}

// Reads box settings that the word table does not know by name. "plmcl" words go to the cell being
// defined and "plmtb" words to the table; both prefixes have five characters, and the box gets the
// rest of the name. A word without a number, or one before any table has begun, is not used.
bool Parser::ownBoxWord(std::string_view name, bool has, int32_t value)
{
    if (!has || m_tables.empty())
        return false;
    const int level = std::clamp<int>(std::max<int>(state().paragraph.tableDepth, 1), 1, MaximumTableDepth);
    if (size_t(level) > m_tables.size())
        return false;
    RowDefinition& row = m_tables[size_t(level - 1)].definition;
    if (name.substr(0, 5) == "plmcl")
        return row.pending.box.readOwnWord(name.substr(5), value);
    if (name.substr(0, 5) == "plmtb")
        return row.tableBox.readOwnWord(name.substr(5), value);
    return false;
}

// Fills the list table from the outside in: a list inside the table, a level inside a list, a text
// inside a level. The entry being filled is the last one added, so words are checked against the
// group's destination before they touch it.
void Parser::listWord(Word word, bool has, int32_t value)
{
    GroupState& group = state();
    switch (word) {
    case Word::list:
        if (group.destination == Destination::ListTable && m_lists.size() < MaximumLists) {
            m_lists.push_back(ListDefinition());
            setDestination(Destination::List);
        } else {
            // A list out of place or past the limit is skipped as a whole. Reading on would put
            // its levels into the list before it.
            setDestination(Destination::Skip);
        }
        return;
    case Word::listid:
        // The same word has two meanings: in a list it gives the list's own number, in an override
        // it names the list meant.
        if (group.destination == Destination::List && !m_lists.empty())
            m_lists.back().id = value;
        else if (group.destination == Destination::ListOverride)
            m_overrideList = value;
        return;
    case Word::listlevel:
        // A list has at most nine levels; the words of a further one would otherwise overwrite the
        // ninth.
        if (group.destination == Destination::List && !m_lists.empty() && m_lists.back().levels.size() < 9) {
            m_lists.back().levels.push_back(ListLevelDefinition());
            setDestination(Destination::ListLevel);
        } else {
            setDestination(Destination::Skip);
        }
        return;
    case Word::listoverride:
        if (group.destination == Destination::ListOverrideTable) {
            m_overrideList = 0;
            m_overrideNumber = 0;
            setDestination(Destination::ListOverride);
        }
        return;
    case Word::ls:
        if (group.destination == Destination::ListOverride) {
            m_overrideNumber = value;
            // The list's number must be known by now, so "\listid" has to stand before "\ls" in
            // the override, as RTF writers put it.
            m_overrides[value] = m_overrideList;
        }
        return;
    default:
        break;
    }
    if (group.destination != Destination::ListLevel || m_lists.empty() || m_lists.back().levels.empty())
        return;
    ListLevelDefinition& level = m_lists.back().levels.back();
    switch (word) {
    case Word::levelnfc:
    case Word::levelnfcn:
        level.numberFormat = value;
        return;
    case Word::levelstartat:
        level.startAt = value;
        return;
    case Word::leveltext:
        level.levelText.clear();
        setDestination(Destination::ListLevelText);
        return;
    case Word::levelnumbers:
        setDestination(Destination::ListLevelNumbers);
        return;
    case Word::levelmarker:
    case Word::plmlevelmarker:
        level.marker.clear();
        // With a marker format of its own, a level no longer needs its number format and level
        // text: textList takes the marker as it stands.
        level.hasMarker = true;
        setDestination(Destination::ListLevelMarker);
        return;
    case Word::levelprepend:
    case Word::plmlevelprepend:
        level.prepend = !has || value != 0;
        return;
    default:
        (void)has;
        return;
    }
}

std::pair<int32_t, int32_t> Parser::listOf(const ParagraphFormat& format) const
{
    // Writers that give both a list ("\ls") and a Word 95 numbering for older readers mean the list.
    if (format.legacyList != 0 && (format.listOverride <= 0 || !m_overrides.contains(format.listOverride)))
        return {format.legacyList, 0};
    return {format.listOverride, format.listLevel};
}

// Gathers the settings of a "\pn" group; they take effect when the group closes. Bullet and number
// exclude each other, and the last of the words decides.
void Parser::legacyListWord(Word word, bool has, int32_t value, bool fresh)
{
    LegacyNumbering& numbering = m_legacyNumbering;
    const auto numberFormat = [&numbering](int32_t format) { numbering.numberFormat = format; };
    switch (word) {
    case Word::pntxta:
    case Word::pntxtb:
        if (fresh) {
            setDestination(Destination::LegacyListText);
            numbering.readingAfter = word == Word::pntxta;
            (numbering.readingAfter ? numbering.after : numbering.before).clear();
        }
        return;
    case Word::u:
        if (has && state().destination == Destination::LegacyListText) {
            appendCharacter(unicodeUnit(value));
            m_skipRemaining = state().unicodeSkip;
        }
        return;
    case Word::pnlvlblt:
        numbering.bullet = true;
        numbering.numbered = false;
        return;
    case Word::pnlvlbody:
    case Word::pnlvl:
        numbering.numbered = true;
        numbering.bullet = false;
        return;
    case Word::pnlvlcont:
        // A paragraph that continues an item shows no number: it is no item.
        numbering.bullet = numbering.numbered = false;
        return;
    case Word::pndec:
    case Word::pncard:
    case Word::pnord:
    case Word::pnordt:
        // Cardinal and ordinal forms are read as plain decimal numbers, since the numbers from 0
        // to 4 used here cover decimals, Roman numerals and letters in both cases.
        numberFormat(0);
        return;
    case Word::pnucrm:
        numberFormat(1);
        return;
    case Word::pnlcrm:
        numberFormat(2);
        return;
    case Word::pnucltr:
        numberFormat(3);
        return;
    case Word::pnlcltr:
        numberFormat(4);
        return;
    case Word::pnstart:
        if (has)
            numbering.startAt = std::max(value, 0);
        return;
    case Word::pnf:
        if (has)
            numbering.font = value;
        return;
    default:
        return;
    }
}

// Makes a list in the newer form out of a Word 95 numbering, so that markers and text lists need
// no second way. Its result goes to the group around "\pn", which is the current state by now.
void Parser::finishLegacyNumbering()
{
    const LegacyNumbering numbering = std::move(m_legacyNumbering);
    m_legacyNumbering = LegacyNumbering();
    ListLevelDefinition level;
    level.startAt = numbering.startAt;
    if (numbering.bullet) {
        const QString text = QString(numbering.before + numbering.after).trimmed();
        char16_t bullet = text.isEmpty() ? char16_t(0x2022) : text.front().unicode();
        // The bullet of the Symbol font, read in the document's code page or the font's.
        const auto font = m_fonts.find(numbering.font);
        const bool symbolFont
            = font != m_fonts.end() && (font->second.charset == 2 || font->second.name.trimmed() == u"Symbol");
        // The Symbol font's bullet is 0xB7 in its own encoding and appears as 0xF0B7 in the
        // private use area. Plain 0xB7 is a middle dot in other fonts, so it is changed only when
        // the numbering's font is Symbol.
        if (bullet == 0xF0B7 || (bullet == 0x00B7 && symbolFont))
            bullet = 0x2022;
        level.numberFormat = 23;
        // A level text starts with its length: one character, then the bullet itself.
        level.levelText = QString(QChar(1)) + QChar(bullet);
    } else if (numbering.numbered) {
        level.numberFormat = numbering.numberFormat;
        // The zero character stands for the number of the first level. "(" before and ")" after
        // give three characters, and the stored text is 3, "(", 0, ")", which reads as "(1)" for
        // the first item.
        const QString text = numbering.before + QChar(0) + numbering.after;
        level.levelText = QChar(char16_t(text.size())) + text;
    } else {
        // A numbering that is neither bullet nor number, such as a continued paragraph, takes the
        // paragraph out of its list.
        state().paragraph.legacyList = 0;
        return;
    }
    // Numberings equal in format, start and text get the same list, so that paragraph after
    // paragraph with its own "\pn" group counts on. A different start makes another list.
    const QString key
        = QString::number(level.numberFormat) + u'/' + QString::number(level.startAt) + u'/' + level.levelText;
    auto found = m_legacyLists.find(key);
    if (found == m_legacyLists.end()) {
        if (m_lists.size() >= MaximumLists)
            return;
        // The number is both list id and override number, so listLevelKind and textList find this
        // list just as they find one named by "\ls".
        const int32_t number = FirstLegacyList + int32_t(m_legacyLists.size());
        m_lists.push_back(ListDefinition {number, {level}});
        m_overrides[number] = number;
        found = m_legacyLists.emplace(key, number).first;
    }
    // The numbering is the paragraph's: it belongs to the group around the "\pn" group.
    state().paragraph.legacyList = found->second;
}

// Writes the number or bullet of a Word 95 item whose file gave no marker text. Callers make sure
// that the paragraph is still empty and no marker is waiting; the text added here then keeps it
// from being written twice.
void Parser::writeLegacyMarker()
{
    // Word 95 writers give the marker text ("\pntext") of every numbered paragraph, but not all do.
    GroupState& group = state();
    // Notes get no marker, and neither does a paragraph that began inside an inline note, as the
    // numbering belongs to the paragraph around it.
    if (group.destination != Destination::Text || group.note != Note::None
        || (group.inlineNote && m_paragraphStart > m_inlineNoteStart))
        return;
    const ParagraphFormat format = paragraphFormat();
    if (format.legacyList == 0 || listOf(format).first != format.legacyList)
        return;
    const QString marker = legacyMarkerText(format.legacyList);
    if (marker.isEmpty())
        return;
    startRunIfNeeded();
    m_text.append(u'\t' + marker + u'\t');
}

QString Parser::legacyMarkerText(int32_t list)
{
    const std::shared_ptr<TextList> made = textList(list, 0);
    if (!made)
        return {};
    // With a start of 1 and two items of this list right before, the marker is that of item 3.
    // After another list or an ordinary paragraph the count begins again at the start.
    const qsizetype earlier = m_legacyRunList == list ? m_legacyRunItems : 0;
    return made->markerForItemNumber(made->startingItemNumber() + earlier);
}

// Stores what concerns the whole document, with measures turned into points. Paper and view sizes
// wait in members, because width and height come as two words but make one attribute.
void Parser::documentWord(Word word, bool has, int32_t value)
{
    switch (word) {
    case Word::paperw:
        m_paperWidth = value;
        return;
    case Word::paperh:
        m_paperHeight = value;
        return;
    case Word::margl:
        m_documentAttributes.insert(LeftMarginDocumentAttribute, twipsToPoints(value));
        return;
    case Word::margr:
        m_documentAttributes.insert(RightMarginDocumentAttribute, twipsToPoints(value));
        return;
    case Word::margt:
        m_documentAttributes.insert(TopMarginDocumentAttribute, twipsToPoints(value));
        return;
    case Word::margb:
        m_documentAttributes.insert(BottomMarginDocumentAttribute, twipsToPoints(value));
        return;
    case Word::viewkind:
        m_documentAttributes.insert(ViewModeDocumentAttribute, value == 1 ? 1 : 0);
        return;
    case Word::viewscale:
        m_documentAttributes.insert(ViewZoomDocumentAttribute, double(value));
        return;
    case Word::vieww:
        m_viewWidth = value;
        return;
    case Word::viewh:
        m_viewHeight = value;
        return;
    case Word::deftab:
        m_documentAttributes.insert(DefaultTabIntervalDocumentAttribute, twipsToPoints(value));
        return;
    case Word::readonlydoc:
    case Word::plmreadonly:
        m_documentAttributes.insert(ReadOnlyDocumentAttribute, (!has || value != 0) ? 1 : 0);
        return;
    case Word::plmbackground:
        // The colour is looked up at once, so the colour table has to come before this word; an
        // index without a valid colour adds no attribute.
        if (color(value).isValid())
            m_documentAttributes.insert(BackgroundColorDocumentAttribute, color(value));
        return;
    case Word::plmhyphfactor:
    case Word::hyphfactor:
        m_documentAttributes.insert(HyphenationFactorDocumentAttribute, value / 100.0);
        return;
    default:
        return;
    }
}

// Makes the list object for a list and level once, then returns the same one. For Word 95 lists it
// is already called while reading, which works because their definition is complete before their
// number is handed out.
std::shared_ptr<TextList> Parser::textList(int32_t override, int32_t level)
{
    const auto key = std::make_pair(override, level);
    const auto known = m_textLists.find(key);
    if (known != m_textLists.end())
        return known->second;
    const auto overrideEntry = m_overrides.find(override);
    const ListDefinition* definition = nullptr;
    if (overrideEntry != m_overrides.end()) {
        for (const ListDefinition& list : m_lists) {
            if (list.id == overrideEntry->second)
                definition = &list;
        }
    }
    std::shared_ptr<TextList> made;
    if (definition) {
        // A level the list does not define uses the defaults: number format 0, counting from 1.
        ListLevelDefinition levelDefinition;
        if (size_t(level) < definition->levels.size())
            levelDefinition = definition->levels[size_t(level)];
        unsigned options = levelDefinition.prepend ? unsigned(TextList::PrependEnclosingMarker) : 0u;
        QString format = levelDefinition.hasMarker
            ? levelDefinition.marker
            : rtfListMarkerFormat(levelDefinition.numberFormat, levelDefinition.levelText, level, &options);
        made = std::make_shared<TextList>(format, options);
        made->setStartingItemNumber(levelDefinition.startAt);
    }
    m_textLists.emplace(key, made);
    return made;
}

// Turns the recorded settings into a paragraph style. It runs after reading, when the lists are
// complete and the table blocks are in their slots.
QVariant Parser::paragraphStyleFor(const ParagraphRecord& paragraph)
{
    const ParagraphFormat& format = m_paragraphFormats[size_t(paragraph.format)];
    ParagraphStyle style;
    switch (format.alignment) {
    case Alignment::Natural:
        break;
    case Alignment::Left:
        style.setAlignment(TextAlignment::Left);
        break;
    case Alignment::Right:
        style.setAlignment(TextAlignment::Right);
        break;
    case Alignment::Center:
        style.setAlignment(TextAlignment::Center);
        break;
    case Alignment::Justified:
        style.setAlignment(TextAlignment::Justified);
        break;
    }
    if (format.direction >= 0)
        style.setBaseWritingDirection(
            format.direction == 1 ? WritingDirection::RightToLeft : WritingDirection::LeftToRight);
    style.setHeadIndent(twipsToPoints(format.leftIndent));
    // The first line's indent is relative in RTF and absolute here: "\li720\fi-360" gives 36
    // points for the paragraph and 18 for its first line.
    style.setFirstLineHeadIndent(twipsToPoints(format.leftIndent + format.firstIndent));
    // A tail indent above 0 is measured from the leading margin, one below 0 from the trailing
    // margin. "\ri720" therefore becomes -36.
    style.setTailIndent(
        format.positiveTailIndent > 0 ? twipsToPoints(format.positiveTailIndent) : -twipsToPoints(format.rightIndent));
    style.setParagraphSpacingBefore(twipsToPoints(format.spaceBefore));
    style.setParagraphSpacing(twipsToPoints(format.spaceAfter));
    // With "\slmult1" the spacing is a multiple in 240ths of a line: "\sl360" is 1.5, and 240 is
    // single spacing, which is left unset. Without it, a positive value is a least height and a
    // negative one an exact height, so "\sl-240" sets both limits to 12 points.
    if (format.lineMultiple == 1 && format.lineSpacing != 0) {
        const double multiple = std::abs(format.lineSpacing) / 240.0;
        if (multiple != 1.0)
            style.setLineHeightMultiple(multiple);
    } else if (format.lineSpacing > 0) {
        style.setMinimumLineHeight(twipsToPoints(format.lineSpacing));
    } else if (format.lineSpacing < 0) {
        style.setMinimumLineHeight(twipsToPoints(-format.lineSpacing));
        style.setMaximumLineHeight(twipsToPoints(-format.lineSpacing));
    }
    // These come after "\sl" because they are the more exact statement: a minimum or maximum given
    // by its own word replaces the one derived above.
    if (format.minimumLineHeight >= 0)
        style.setMinimumLineHeight(twipsToPoints(format.minimumLineHeight));
    if (format.maximumLineHeight > 0)
        style.setMaximumLineHeight(twipsToPoints(format.maximumLineHeight));
    style.setLineSpacing(twipsToPoints(format.leading));
    style.setDefaultTabInterval(twipsToPoints(format.defaultTab));
    style.setHyphenationFactor(float(format.hyphenation) / 100.0f);
    style.setHeaderLevel(format.headerLevel);
    QList<TextTab> tabs;
    tabs.reserve(format.tabs.size());
    for (const TabSpec& tab : format.tabs) {
        const double location = twipsToPoints(tab.position);
        switch (tab.type) {
        case Word::tqc:
            tabs.append(TextTab(TextAlignment::Center, location));
            break;
        case Word::tqr:
            tabs.append(TextTab(TextAlignment::Right, location));
            break;
        case Word::tqdec:
            if (tab.terminator != 0) {
                // A decimal tab with a given character is written as a right tab that ends its
                // column at that character; without one the decimal type is used.
                tabs.append(TextTab(TextAlignment::Right, location,
                    {{TabColumnTerminatorsAttributeName, QString(QChar(tab.terminator))}}));
            } else {
                tabs.append(TextTab(TextTab::Type::Decimal, location));
            }
            break;
        default:
            tabs.append(TextTab(TextAlignment::Left, location));
            break;
        }
    }
    style.setTabStops(tabs);
    const auto [listNumber, listLevel] = listOf(format);
    if (listNumber > 0 && listLevelKind(listNumber, listLevel) == ListLevelKind::Numbered) {
        QList<std::shared_ptr<TextList>> lists;
        // A paragraph at level 2 is in three lists, levels 0, 1 and 2, outermost first, so the
        // loop takes the enclosing levels along.
        for (int32_t level = 0; level <= listLevel; ++level) {
            std::shared_ptr<TextList> list = textList(listNumber, level);
            if (list)
                lists.append(list);
        }
        style.setTextLists(lists);
    }
    if (!paragraph.blocks.empty()) {
        QList<std::shared_ptr<TextBlock>> blocks;
        // Slots that no table filled are passed over; the rest keep their order from the outermost
        // table to the innermost.
        for (const std::shared_ptr<TextBlock>& block : paragraph.blocks) {
            if (block)
                blocks.append(block);
        }
        style.setTextBlocks(blocks);
    }
    return QVariant::fromValue(style);
}

// Turns one recorded format into attributes. Settings at their defaults add nothing, so plain text
// has little more than its font. The paragraph style and attachments are added later by assemble.
Attributes Parser::characterAttributes(const CharacterFormat& format)
{
    Attributes attributes;
    const auto entry = m_fonts.find(format.font < 0 ? m_defaultFont : format.font);
    const QString name = entry != m_fonts.end() ? entry->second.name : QString();
    attributes.insert(FontAttributeName,
        QVariant::fromValue(rtfFont(name, format.fontSize / 2.0, format.bold, format.italic,
            format.smallCaps     ? QFont::SmallCaps
                : format.allCaps ? QFont::AllUppercase
                                 : QFont::MixedCase)));
    const QColor foreground
        = format.foreground > 0 || (m_colors.size() > 0 && m_colors[0].isValid()) ? color(format.foreground) : QColor();
    if (foreground.isValid())
        attributes.insert(ForegroundColorAttributeName, foreground);
    // "\highlight" comes before "\chcbpat", and that before "\cb". Index 0 means no background, so
    // a 0 in one lets the next one count.
    const int32_t background = format.highlight > 0 ? format.highlight
        : format.shading > 0                        ? format.shading
                                                    : format.background;
    if (background > 0 && color(background).isValid())
        attributes.insert(BackgroundColorAttributeName, color(background));
    // The caller's attributes for notes are inserted after the font and colours and before
    // underline and the rest; the order matters where both sides give the same attribute.
    if (format.note == 1 && m_options.footnoteAttributes)
        attributes.insert(*m_options.footnoteAttributes);
    else if (format.note == 2 && m_options.annotationAttributes)
        attributes.insert(*m_options.annotationAttributes);
    if (format.underline != 0) {
        attributes.insert(UnderlineStyleAttributeName, format.underline);
        if (color(format.underlineColor).isValid() && format.underlineColor > 0)
            attributes.insert(UnderlineColorAttributeName, color(format.underlineColor));
    }
    if (format.strikethrough != 0) {
        attributes.insert(StrikethroughStyleAttributeName, format.strikethrough);
        if (color(format.strikethroughColor).isValid() && format.strikethroughColor > 0)
            attributes.insert(StrikethroughColorAttributeName, color(format.strikethroughColor));
    }
    if (format.superscript != 0)
        attributes.insert(SuperscriptAttributeName, format.superscript);
    if (format.baselineOffset != 0)
        attributes.insert(BaselineOffsetAttributeName, format.baselineOffset / 2.0);
    if (format.hasKern)
        attributes.insert(KernAttributeName, twipsToPoints(format.kernTwips));
    if (format.shadow) {
        Shadow shadow;
        shadow.setOffset(QSizeF(twipsToPoints(format.shadowX), twipsToPoints(format.shadowY)));
        shadow.setBlurRadius(twipsToPoints(format.shadowBlur));
        if (color(format.shadowColor).isValid() && format.shadowColor > 0) {
            QColor shadowColor = color(format.shadowColor);
            // The opacity runs from 0 to 255 and is applied to a shadow with a colour of its own;
            // -1 leaves that colour as it is.
            if (format.shadowOpacity >= 0)
                shadowColor.setAlpha(std::clamp(format.shadowOpacity, 0, 255));
            shadow.setColor(shadowColor);
        }
        attributes.insert(ShadowAttributeName, QVariant::fromValue(shadow));
    }
    if (format.strokeWidth != 0 || format.outline) {
        // An outline without a width of its own is the platform's hollow outline of 3 percent.
        const double width = format.strokeWidth != 0 ? format.strokeWidth / 100.0 : 3.0;
        attributes.insert(StrokeWidthAttributeName, width);
    }
    if (format.strokeColor > 0 && color(format.strokeColor).isValid())
        attributes.insert(StrokeColorAttributeName, color(format.strokeColor));
    if (format.obliqueness != 0)
        attributes.insert(ObliquenessAttributeName, format.obliqueness / 1000.0);
    if (format.expansion != 0)
        attributes.insert(ExpansionAttributeName, format.expansion / 1000.0);
    if (format.link >= 0 && size_t(format.link) < m_links.size())
        attributes.insert(LinkAttributeName, m_links[size_t(format.link)]);
    return attributes;
}

// Texts read one after another (the thousands of a project's items, on several threads) mostly carry the
// same few sets of attributes: a read takes an equal set an earlier read made rather than holding its own.
Attributes sharedWithEarlierReads(const Attributes& attributes)
{
    struct Recent {
        std::mutex lock;
        std::vector<Attributes> sets;
    };
    // Never destroyed: the sets hold fonts, which must not go after the application.
    static Recent* const recent = new Recent;
    constexpr size_t kept = 32;
    // Worked out before the lock is taken, to keep the time under it short. The stored sets are
    // compared by hash first, and by content when the hashes agree.
    const size_t hash = attributes.hash();
    const std::lock_guard<std::mutex> guard(recent->lock);
    for (const Attributes& known : recent->sets) {
        if (known.hash() == hash && known == attributes)
            return known;
    }
    // At 32 sets the one added first makes room, however often it was used. The search goes
    // through the whole list, so the limit also bounds the time each call holds the lock.
    if (recent->sets.size() >= kept)
        recent->sets.erase(recent->sets.begin());
    recent->sets.push_back(attributes);
    return attributes;
}

// Cuts the text into pieces that lie in one run and one paragraph, then sets the attributes of
// each piece. When no table cell was merged away, the text is used as it was read; otherwise it is
// put together anew without the deleted paragraphs.
AttributedString Parser::assemble()
{
    // Characters of merged table cells are left out.
    bool anyDeleted = false;
    for (const ParagraphRecord& paragraph : m_paragraphs)
        anyDeleted = anyDeleted || paragraph.deleted;

    // Attributes are made when a piece first needs them, so formats that stand in no remaining
    // text cost nothing.
    std::vector<Attributes> characterAttributesByFormat(m_formats.size());
    std::vector<bool> made(m_formats.size(), false);
    QString text;
    struct Piece {
        qsizetype start;
        int32_t format;
        int32_t attachment;
        int32_t paragraph;
    };
    std::vector<Piece> pieces;
    pieces.reserve(m_runs.size() + m_paragraphs.size());
    size_t run = 0;
    for (size_t paragraphIndex = 0; paragraphIndex < m_paragraphs.size(); ++paragraphIndex) {
        const ParagraphRecord& paragraph = m_paragraphs[paragraphIndex];
        // Moves to the last run that starts at or before the paragraph. Runs and paragraphs are
        // both in order, so this index goes only forward and the text is walked once.
        while (run + 1 < m_runs.size() && m_runs[run + 1].start <= paragraph.start)
            ++run;
        if (paragraph.deleted || paragraph.end <= paragraph.start)
            continue;
        size_t current = run;
        qsizetype position = paragraph.start;
        while (position < paragraph.end && current < m_runs.size()) {
            // A paragraph from 0 to 10 with runs starting at 0 and 4 gives the pieces 0 to 4 and 4
            // to 10. A run that starts where the next one does is empty and gives none.
            const qsizetype runEnd
                = current + 1 < m_runs.size() ? std::min(m_runs[current + 1].start, paragraph.end) : paragraph.end;
            if (runEnd > position) {
                // With deleted paragraphs the piece starts at the present end of the new text, so
                // it has to be recorded before its characters are appended.
                pieces.push_back({anyDeleted ? text.size() : position, m_runs[current].format,
                    m_runs[current].attachment, int32_t(paragraphIndex)});
                if (anyDeleted)
                    text.append(QStringView(m_text).mid(position, runEnd - position));
                position = runEnd;
            }
            if (position < paragraph.end)
                ++current;
        }
    }
    if (!anyDeleted)
        text = m_text;

    MutableAttributedString result(text);
    QVariant style;
    int32_t styleParagraph = -1;
    std::map<std::pair<int32_t, quintptr>, Attributes> combined;
    std::vector<QVariant> styles;
    for (size_t index = 0; index < pieces.size(); ++index) {
        const Piece& piece = pieces[index];
        const qsizetype end = index + 1 < pieces.size() ? pieces[index + 1].start : text.size();
        if (end <= piece.start)
            continue;
        if (piece.paragraph != styleParagraph) {
            const ParagraphRecord& paragraph = m_paragraphs[size_t(piece.paragraph)];
            // Neighbouring paragraphs with the same settings and the same table cells share one
            // style value, which saves building it again and lets their attribute sets be found by
            // its address.
            const bool sameAsLast = styleParagraph >= 0
                && m_paragraphs[size_t(styleParagraph)].format == paragraph.format
                && m_paragraphs[size_t(styleParagraph)].blocks == paragraph.blocks;
            if (!sameAsLast) {
                style = paragraphStyleFor(paragraph);
                // Held to the end: the combined sets are known by the style's address, and a set shared with
                // an earlier read does not hold it.
                styles.push_back(style);
            }
            styleParagraph = piece.paragraph;
        }
        if (!made[size_t(piece.format)]) {
            characterAttributesByFormat[size_t(piece.format)] = characterAttributes(m_formats[size_t(piece.format)]);
            made[size_t(piece.format)] = true;
        }
        Attributes attributes;
        const auto key = std::make_pair(piece.format, quintptr(style.constData()));
        const auto known = combined.find(key);
        if (known != combined.end() && piece.attachment < 0) {
            attributes = known->second;
        } else {
            // A copy is changed here; the set stored for the format stays free of paragraph styles
            // and attachments, because other paragraphs use it too.
            attributes = characterAttributesByFormat[size_t(piece.format)];
            attributes.insert(ParagraphStyleAttributeName, style);
            if (piece.attachment < 0) {
                // Lists and table cells are objects of this text alone: those paragraphs keep their own.
                const ParagraphStyle paragraphStyle = style.value<ParagraphStyle>();
                if (paragraphStyle.textLists().isEmpty() && paragraphStyle.textBlocks().isEmpty())
                    attributes = sharedWithEarlierReads(attributes);
                combined.emplace(key, attributes);
            } else
                attributes.insert(AttachmentAttributeName, identityValue(m_attachments[size_t(piece.attachment)]));
        }
        result.setAttributes(attributes, Range(piece.start, end - piece.start));
    }
    return result;
}

// Runs the whole reading: the token loop, then the things still open at the end of the input, then
// the attributes. Damaged input does not make it fail; groups that were not closed are simply left
// as they are.
AttributedString Parser::parse(QVariantMap* documentAttributes)
{
    m_groups.reserve(64);
    // This state belongs to the document's own group and must be there before the first token, as
    // state() reads the top of the stack.
    m_groups.push_back(GroupState());
    bool started = false;
    while (!m_finished) {
        const RtfToken token = m_tokenizer.next();
        if (m_documentGroupClosed && token.type != RtfToken::Type::End) {
            // Text and stray closing braces after the document's group are kept back: they are read only when
            // RTF follows them (a writer that closed the group early), not as trailing bytes of a whole file.
            if (token.type == RtfToken::Type::Text) {
                m_textAfterDocumentGroup.push_back(token.text);
                continue;
            }
            if (token.type == RtfToken::Type::GroupEnd)
                continue;
            m_documentGroupClosed = false;
            // The kept texts are read before the token that brought the reading back, so the order
            // of the input is kept. exchange empties the list, so what is left in it at the end
            // was not read.
            for (const std::string_view text : std::exchange(m_textAfterDocumentGroup, {}))
                textBytes(text);
        }
        switch (token.type) {
        case RtfToken::Type::End:
            m_finished = true;
            break;
        case RtfToken::Type::GroupStart:
            if (!started) {
                // The document's own group: its state is the one already there.
                started = true;
                break;
            }
            pushGroup();
            break;
        case RtfToken::Type::GroupEnd:
            popGroup();
            break;
        case RtfToken::Type::ControlWord:
            controlWord(token);
            break;
        case RtfToken::Type::ControlSymbol:
            controlSymbol(token.symbol);
            break;
        case RtfToken::Type::HexByte:
            hexByte(token.byte);
            break;
        case RtfToken::Type::Text:
            textBytes(token.text);
            break;
        }
    }
    // The order matters: pending bytes may take the place of an attachment's character, both
    // belong to the last paragraph, and that paragraph must be recorded before the tables that
    // hold it are finished.
    flushBytes();
    if (m_pendingAttachment.active)
        insertPendingAttachment();
    // The last paragraph has no break of its own.
    if (m_text.size() > m_paragraphStart || m_paragraphs.empty())
        endParagraph(Word::Unknown);
    endTablesDeeperThan(0);

    if (documentAttributes) {
        // One given side is enough; the other takes its default. 12240 by 15840 twips are 612 by
        // 792 points, the US Letter size.
        if (m_paperWidth > 0 || m_paperHeight > 0) {
            m_documentAttributes.insert(PaperSizeDocumentAttribute,
                QSizeF(twipsToPoints(m_paperWidth > 0 ? m_paperWidth : 12240),
                    twipsToPoints(m_paperHeight > 0 ? m_paperHeight : 15840)));
        }
        if (m_viewWidth > 0 && m_viewHeight > 0)
            m_documentAttributes.insert(
                ViewSizeDocumentAttribute, QSizeF(twipsToPoints(m_viewWidth), twipsToPoints(m_viewHeight)));
        // Text after the document's group that no more RTF followed was not read: the caller says so.
        const bool textLeft
            = std::any_of(m_textAfterDocumentGroup.begin(), m_textAfterDocumentGroup.end(), [](std::string_view text) {
                  // Spaces, line breaks and other control characters do not count as text. The
                  // cast makes bytes from 0x80 up larger than a space instead of negative.
                  return std::any_of(
                      text.begin(), text.end(), [](char byte) { return static_cast<unsigned char>(byte) > ' '; });
              });
        if (textLeft)
            m_documentAttributes.insert(TextLeftUnreadDocumentAttribute, true);
        m_documentAttributes.insert(DocumentTypeDocumentAttribute,
            m_options.documentType.isEmpty() ? RTFTextDocumentType : m_options.documentType);
        *documentAttributes = m_documentAttributes;
    }
    return assemble();
}

} // namespace rtfreader

// Checks the start of the data, after blanks and line breaks, and not the structure behind it.
// Empty data gives false.
bool RtfReader::looksLikeRTF(const QByteArray& data)
{
    qsizetype start = 0;
    while (start < data.size()
        && (data.at(start) == ' ' || data.at(start) == '\t' || data.at(start) == '\r' || data.at(start) == '\n'))
        ++start;
    return QByteArrayView(data).sliced(start).startsWith("{\\rtf");
}

std::optional<AttributedString> RtfReader::read(const QByteArray& data, QVariantMap* documentAttributes, Error* error)
{
    // The temporary options live until this statement ends, which covers the whole parse; the
    // parser holds just a reference to them.
    return read(data, Options(), documentAttributes, error);
}

std::optional<AttributedString> RtfReader::read(
    const QByteArray& data, const Options& options, QVariantMap* documentAttributes, Error* error)
{
    if (!looksLikeRTF(data)) {
        setError(error,
            Error(CocoaErrorDomain, FileReadCorruptFileError,
                {{LocalizedDescriptionKey, QStringLiteral("The data is not in RTF format.")}}));
        return std::nullopt;
    }
    // The parser reads the bytes in place: a view into data, which outlives it (a copy made here would
    // be gone before the first token).
    const qsizetype start = data.indexOf('{');
    // looksLikeRTF has found a brace after nothing but white space, so start is a valid position
    // and the parser's first token opens the document's group.
    rtfreader::Parser parser(QByteArrayView(data).sliced(start), options);
    return parser.parse(documentAttributes);
}

std::optional<AttributedString> RtfReader::readRTFD(
    const FileWrapper& package, QVariantMap* documentAttributes, Error* error)
{
    if (!package.isDirectory()) {
        setError(error,
            Error(CocoaErrorDomain, FileReadCorruptFileError,
                {{LocalizedDescriptionKey, QStringLiteral("The RTFD package is not a folder.")}}));
        return std::nullopt;
    }
    Options options;
    options.documentType = RTFDTextDocumentType;
    std::shared_ptr<FileWrapper> rtf;
    for (auto child = package.fileWrappers().begin(); child != package.fileWrappers().end(); ++child) {
        // The text file's name is compared without regard to case, and the file is not offered as
        // an attachment.
        if (child.key().compare(u"TXT.rtf", Qt::CaseInsensitive) == 0) {
            rtf = child.value();
            continue;
        }
        // The text gets files of its own, named as the package names them.
        const std::shared_ptr<FileWrapper>& file = child.value();
        // Regular files and links get new wrappers, while a folder is passed on as the object it
        // is. The names used here are those that the attachment names in the text are looked up
        // by.
        if (file && file->isRegularFile())
            options.attachmentFiles.insert(
                child.key(), FileWrapper::regularFile(file->regularFileContents(), child.key()));
        else if (file && file->isSymbolicLink())
            options.attachmentFiles.insert(
                child.key(), FileWrapper::symbolicLink(file->symbolicLinkDestinationURL(), child.key()));
        else if (file)
            options.attachmentFiles.insert(child.key(), file);
    }
    // Checked after the loop, since the entries may come in any order. A folder or link under the
    // text's name does not count as text.
    if (!rtf || !rtf->isRegularFile()) {
        setError(error,
            Error(CocoaErrorDomain, FileReadCorruptFileError,
                {{LocalizedDescriptionKey, QStringLiteral("The RTFD package holds no text.")}}));
        return std::nullopt;
    }
    return read(rtf->regularFileContents(), options, documentAttributes, error);
}

} // namespace platform
