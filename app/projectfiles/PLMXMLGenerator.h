#pragma once

#include "app/PlumenerExport.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

// Named here only; the code that reads or fills the strings includes their header.
struct PLMSearchIndexStrings;
using PLMSearchIndexStringsTable = QHash<QString, PLMSearchIndexStrings>;

class JXComment;
class JXTextStorage;
struct PLMProjectPreferences;
namespace platform {
class AttributedString;
class XMLElement;
} // namespace platform

// One snapshot of an item's main text. Its date, in whole seconds, is its identity within the item's folder.
struct PLM_EXPORT PLMSnapshot {
    QDateTime date;
    // Null when the snapshot has none (the reader supplies "Untitled Snapshot").
    QString title;
    // Null while the text is not loaded (a lazily read record); loading it stores it here.
    std::shared_ptr<JXTextStorage> text;
    // The RTF file found for the date (set by the reader only).
    QString filename;
    // The styles string of the RTF codec, handed back to it when reading.
    QString styleIDs;
    // The comments written beside the text in the folder's index; nothing when the record has none.
    std::optional<JXCommentsInfo> comments;
};
using PLMSnapshotList = QList<PLMSnapshot>;

// The search strings of one snapshot.
struct PLMSnapshotSearchStrings {
    QString title;
    QString text;
    QString comments;

    bool isEmpty() const { return title.isEmpty() && text.isEmpty() && comments.isEmpty(); }
    bool operator==(const PLMSnapshotSearchStrings&) const = default;
};
// The search strings of an item's snapshots by snapshot date.
using PLMSnapshotSearchStringsTable = QMap<QDateTime, PLMSnapshotSearchStrings>;

// The key of a document link's value in older texts: the target's older integer identifier or its text.
inline const QString PLMPlumenerLinkKey = QStringLiteral("PlumenerLink");
// Link schemes of the package RTF: a linked item by identifier, a comment anchor by comment ID.
inline const QString PLMPlumenerLinkURLPrefix = QStringLiteral("plumlnk://");

// A free note of the whole project, as older projects kept them in "Files/ProjectNotes".
struct PLM_EXPORT PLMProjectNote {
    // A note without identifier is not written.
    std::optional<qint64> identifier;
    // The localised "Note" when the file gives none.
    QString title;
    platform::AttributedString text;
    std::optional<platform::Range> selection;
    // When the note's RTF was last written; none until then.
    QDateTime savedDate;
    // The mobile edition's list says only whether a note has text; its notes carry that in place of text
    // and selection.
    std::optional<bool> hasText;
};

// Reader and writer of the package's side XML files. It keeps no state; everything is reached through the
// one shared instance. Snapshot folders ("Snapshots/<UUID>.snapshots"): "index.xml" lists the snapshots in
// the order they were taken, each snapshot's text is one RTF file named after its date
// ("2024-05-01-14-03-22+0200.rtf"), and "snapshot.indexes" holds their search strings.
//
// Reading never fails loudly: a missing or damaged folder, index or text reads as empty. Writing answers
// whether "index.xml" was written. A snapshot's text file is written once, when the snapshot is first saved
// with its text; files of snapshots no longer listed are removed, other files of the folder stay. The
// project's search strings ("Files/search.indexes") are a cache rebuilt from the item files, read strictly.
class PLM_EXPORT PLMXMLGenerator {
public:
    static PLMXMLGenerator& sharedInstance();

    // --- Snapshot folders ------------------------------------------------------------------------------

    // Appends the snapshot to the folder's list (true at once without one). When the folder's index cannot
    // be read, the list is first recovered from the dated text files there, so none of them is lost.
    bool saveSnapshot_toPath_projectPath(
        const std::optional<PLMSnapshot>& snapshot, const QString& folder, const QString& projectPath) const;
    // Writes the list. An empty list removes the folder's snapshot files and index, and the folder itself
    // when nothing else is left in it.
    bool saveSnapshots_toPath_projectPath(
        const PLMSnapshotList& snapshots, const QString& folder, const QString& projectPath) const;
    // The same, rewriting the text files of the snapshots of these dates from the records' texts.
    bool saveSnapshots_toPath_projectPath_recreateSnapshotTextsWithDates(const PLMSnapshotList& snapshots,
        const QString& folder, const QString& projectPath, const QList<QDateTime>& dates) const;

    PLMSnapshotList snapshotsAtPath_projectPath(const QString& folder, const QString& projectPath) const;
    PLMSnapshotList snapshotsAtPath_projectPath_loadTextLazily(
        const QString& folder, const QString& projectPath, bool lazily) const;
    // The snapshot's text, loaded from its file and kept in the record; an empty text when the file is missing
    // or unreadable.
    std::shared_ptr<JXTextStorage> textStorageForSnapshot_folderPath_projectPath_snapshotXMLElement(
        PLMSnapshot& snapshot, const QString& folder, const QString& projectPath,
        const platform::XMLElement* snapshotElement) const;

    // The text file of the date in the folder: the name for the current zone, else the first dated file of
    // the same instant (the zone may have changed since it was written). Null when there is none.
    QString existingRTFFileNameForDate_folder(const QDateTime& date, const QString& folder) const;
    static QString rtfFileNameFromDateString(const QString& dateString);
    // Null when the name is not a dated text file name.
    static QDateTime dateFromRTFFileName(const QString& fileName);
    // A date as snapshots keep it: in whole seconds, as its date text reads back.
    static QDateTime snapshotDateFromDate(const QDateTime& date);
    // A new snapshot folder is written beside its place, as ".<folder name>.<process>-<random>" (the process as
    // platform/foundation/OwnedTemporaries.h names it), and moved into place whole. The pattern of those names,
    // their process captured as "owner", for removing what a killed run left.
    static QRegularExpression newSnapshotsFolderPattern();

    // An older archived snapshot file (a keyed archive of a list of dictionaries with "Date", "Title" and
    // "Text", under "Snapshots" or as its root) becomes the snapshot folder of the same name. The file is
    // replaced only once the folder is written; false when it cannot be read or written.
    bool convertPlistSnapshotsToXMLSnapshotsAtPath(const QString& path) const;

    // Copies the snapshots of the source folder whose dates the destination lacks, with their text files.
    void copySnapshotsFromFolder_toFolder(const QString& sourceFolder, const QString& destinationFolder) const;

    // --- Snapshot search index ("snapshot.indexes" in the item's snapshot folder) ----------------------------

    static QString snapshotSearchIndexesPath(const QString& uuid, const QString& projectPath);
    QByteArray XMLDataFromSnapshotIndexes_uniqueID(
        const PLMSnapshotSearchStringsTable& strings, const QString& uuid) const;
    // False when the item's snapshot folder does not exist or the file cannot be written.
    bool saveSnapshotSearchIndexes_forBinderDocumentWithUniqueID_projectPath(
        const PLMSnapshotSearchStringsTable& strings, const QString& uuid, const QString& projectPath) const;
    // Empty when there is no file or it cannot be parsed; nothing when its root is foreign.
    std::optional<PLMSnapshotSearchStringsTable> snapshotSearchIndexesForbinderDocumentWithUniqueID_projectPath(
        const QString& uuid, const QString& projectPath) const;

    // --- The project's search strings ("Files/search.indexes") ---------------------------------------------

    // Items whose five strings are all empty are left out; items are written in UUID order, so the same
    // strings always give the same bytes.
    QByteArray XMLDataFromSearchIndexes(const PLMSearchIndexStringsTable& strings) const;
    bool saveSearchIndexes_toPath(const PLMSearchIndexStringsTable& strings, const QString& path) const;
    // Nothing for a missing file, a file that is not XML (shown to the user in an alert, since the
    // project then rebuilds its strings) or a file of another root.
    std::optional<PLMSearchIndexStringsTable> searchIndexesAtPath(const QString& path) const;
    // The same without the alert, for any thread: the parser's error of a file that is not XML goes to
    // unreadable (untouched otherwise), to be shown with showUnreadableSearchIndexesAlert.
    std::optional<PLMSearchIndexStringsTable> readSearchIndexesAtPath(
        const QString& path, std::optional<platform::Error>* unreadable) const;
    static void showUnreadableSearchIndexesAlert(const platform::Error& error);
    // The item's `Document` element; null when all five strings are empty.
    platform::XMLElement XMLElementForDocumentSearchStrings_docIDString(
        const PLMSearchIndexStrings& strings, const QString& uuid) const;
    // The strings of a `Document` element (every missing child as ""), and its `ID` through uuid; nothing
    // when the element is not a `Document`.
    std::optional<PLMSearchIndexStrings> documentSearchStringsForXMLElement_docIDString(
        const platform::XMLElement& element, QString* uuid) const;

    // --- Favourites ("Settings/favorites.xml") ------------------------------------------------------------

    // Lists by name ("MoveTo", "Append"; a name is an XML element name), each with "Recent" and "Popular"
    // arrays of entries ("BinderUUID", "Date", and for popular entries the count "Used"). Lists without
    // entries are left out.
    QByteArray XMLDataFromFavorites(const QVariantMap& favorites) const;
    bool saveFavoritesInfo_toPath(const QVariantMap& favorites, const QString& path) const;
    // Nothing for a missing or unparsable file or a foreign root; entries without their values are dropped.
    std::optional<QVariantMap> favoritesInfoAtPath(const QString& path) const;

    // --- Project preferences ("Settings/projectpreferences.xml") ----------------------------------------

    bool saveProjectPreferences_toPath(const PLMProjectPreferences& preferences, const QString& path) const;
    // Empty when nothing can be read. Also reads the previous format's file.
    PLMProjectPreferences projectPreferencesAtPath(const QString& path) const;
    // The previous format's file (text attributes as hexadecimal data, the font by name and size).
    bool saveLegacyProjectPreferences_toPath(const PLMProjectPreferences& preferences, const QString& path) const;

    // --- Older links files and project notes (read when an older project is updated) ----------------------

    // The "Links" element of the document links ("PlumenerLink" values) of both texts and the linked
    // comments of the main text; null when there are none.
    platform::XMLElement legacyXMLElementForPlumenerLinksAndCommentsInMainText_notesText(
        const platform::AttributedString* mainText, const platform::AttributedString* notesText) const;
    // Puts the links of the element (and, for a main text, its comments) into the text.
    void restorePlumenerLinksAndCommentsFromLegacyXMLElement_inText_isNotesText(
        const platform::XMLElement& element, platform::MutableAttributedString& text, bool isNotesText) const;
    // One link: null for a value that is no "PlumenerLink" record of a number or a text.
    platform::XMLElement XMLElementForPlumenerLink_range(const QVariant& link, platform::Range range) const;
    // The link value of a "LinkID" element and its range; nothing (range: not found, 0) when it does not read.
    std::optional<QVariantMap> plumenerLinkForXMLElement_effectiveRange(
        const platform::XMLElement& element, platform::Range* range) const;
    platform::XMLElement XMLElementForComment_text_range(const JXComment& comment, platform::Range range) const;
    std::shared_ptr<JXComment> commentForXMLElement_effectiveRange_mainText_didSaveUniqueID(
        const platform::XMLElement& element, platform::Range* range, bool* didSaveUniqueID) const;
    // Every "plumlnk://" link of the text becomes a "PlumenerLink" record of the identifier after it.
    void convertPlumenerLinkURLsToDictionariesForText(platform::MutableAttributedString& text) const;
    // The XML form of a property-list links file; nothing when it holds nothing or cannot be read.
    std::optional<QByteArray> XMLLinksDataFromPlistLinkFileAtPath(const QString& path) const;

    // The project notes folder ("Files/ProjectNotes"): "index.xml" and one RTF file per note with text.
    // Writing saves the texts of the unsaved notes (and stamps their dates), removes RTF files of notes
    // without text or no longer listed, and answers whether "index.xml" was written.
    bool saveProjectNotes_toPath_unsavedNoteIDs(
        QList<PLMProjectNote>& notes, const QString& folder, const QSet<qint64>& unsavedNoteIDs) const;
    // Empty when nothing can be read.
    QList<PLMProjectNote> projectNotesAtPath(const QString& folder) const;
    platform::XMLElement projectNotesElementFromProjectNotes(const QList<PLMProjectNote>& notes) const;
    QByteArray XMLDataFromProjectNotes(const QList<PLMProjectNote>& notes) const;
    platform::XMLElement XMLElementForProjectNoteInfo(const PLMProjectNote& note) const;
    // The note of a "Note" element with its text from the folder; nothing without an "ID". Without a folder
    // the element is read as the mobile edition writes it: whether the note has text, no text.
    std::optional<PLMProjectNote> projectNoteInfoForXMLElement_folderPath(
        const platform::XMLElement& element, const QString& folder) const;

    // The mobile edition's list of project notes: a "HasText" attribute in place of each note's links.
    platform::XMLElement XMLElementForProjectNoteInfo_forMobileDevices(const PLMProjectNote& note, bool mobile) const;
    platform::XMLElement projectNotesElementFromProjectNotes_forMobileDevices(
        const QList<PLMProjectNote>& notes, bool mobile) const;
    platform::XMLElement mobileProjectNotesElementFromProjectNotes(const QList<PLMProjectNote>& notes) const;
    QList<PLMProjectNote> mobileProjectNotesWithoutTextFromProjectNotesXMLElement(
        const platform::XMLElement& element) const;
    // The identifiers of the notes listed under the first "ProjectNotes" child of a project index root.
    QList<qint64> mobileProjectNoteIDsFromPlumenerXMLElement(const platform::XMLElement& root) const;

private:
    PLMXMLGenerator() = default;
    QByteArray XMLDataFromProjectPreferences(const PLMProjectPreferences& preferences, bool legacy) const;
    bool writeSnapshots(const PLMSnapshotList& snapshots, const QString& folder, const QString& projectPath) const;
    bool writeSnapshotsIndex(const PLMSnapshotList& snapshots, const QString& folder, const QString& projectPath) const;
    bool writeNewSnapshotsFolder(
        const PLMSnapshotList& snapshots, const QString& folder, const QString& projectPath) const;
};
