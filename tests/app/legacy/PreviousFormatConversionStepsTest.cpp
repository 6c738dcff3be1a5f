// The conversion's steps one by one, each with a table of the cases that tell them apart: bookmarks from
// references, favourites and project notes; link forms in a text; the move into per-item folders; outside
// sync file names; UI settings; section types for the previous format's flags; typed custom metadata.

#include "LegacyProjectFixtures.h"

#include "app/document/PLMTemplateXMLGenerator.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "app/projectfiles/PLMProjectListsXML.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/text/AttributeNames.h"

#include <QUrl>

namespace {

// Gives an item both identities the conversion deals with: the old binder number, set here, and
// the uniqueID() that the expected values are built from. The tests never write out an item's UUID
// themselves; they ask the item for it.
PLMBinderDocumentPointer numbered(qint64 number, qint64 type, const QString& title)
{
    PLMBinderDocumentPointer item = documenttest::ProjectBuilder::makeItem(type, title);
    item->setLegacyBinderID(number);
    return item;
}

// Draft 0 holding texts 3 and 4, research 1, trash 2.
struct NumberedBinder {
    // The number 0 is a real identifier here. A conversion that took zero for "no number" would
    // lose the draft, and one that turned a failed lookup into zero would point at it by mistake;
    // several tables below have a case for this.
    PLMBinderDocumentPointer draft = numbered(0, PLMBinderDocument::DraftFolderType, QStringLiteral("Draft"));
    PLMBinderDocumentPointer research = numbered(1, PLMBinderDocument::ResearchFolderType, QStringLiteral("Research"));
    PLMBinderDocumentPointer trash = numbered(2, PLMBinderDocument::TrashFolderType, QStringLiteral("Trash"));
    PLMBinderDocumentPointer three = numbered(3, PLMBinderDocument::TextType, QStringLiteral("Three"));
    PLMBinderDocumentPointer four = numbered(4, PLMBinderDocument::TextType, QStringLiteral("Four"));

    // The member initialisers have run by now, so the items exist before the texts are hung under
    // the draft. The two texts are reachable only through the draft, since contents() lists just
    // the three top folders.
    NumberedBinder() { draft->setBinderChildren({three, four}); }
    PLMBinderDocumentList contents() const { return {draft, research, trash}; }
    // Built anew from the tree at each call, so children must be attached before the call to be in
    // it. The result is the caller's own copy, which the outside sync test extends with more
    // numbers.
    PLMLegacyIDMap map() const { return PLMOldFileFormatConverter::identifierMapForBinderContents(contents()); }
};

// The names of the section types the project element lists, in order.
QStringList sectionTypeNames(const platform::XMLElement& root)
{
    QStringList names;
    // The optional's value_or() returns a list by value, so the loop keeps that temporary alive
    // while it runs. A project element without a list gives no names, just as one with an empty
    // list does; a test that must tell the two apart has to look at the optional itself.
    for (const QVariant& type :
        PLMProjectListsXML::sectionTypesFromPlumenerProjectXMLElement_folderTypes_containerTypes_textTypes(
            root, nullptr, nullptr, nullptr)
            .value_or(QVariantList()))
        names.append(type.toMap().value(QStringLiteral("Name")).toString());
    return names;
}

// The parameter type turns the nested braces of the case table into a QVariantMap. Inside a
// QVariantList initialiser, bare braces would leave it to overload resolution whether a map or
// another list is meant.
QVariantMap reference(const QVariantMap& fields)
{
    return fields;
}

// Whole lists are compared, so the order of the bookmarks counts as well as their content: project
// notes, then references, then favourites not yet named by one of the former.
TEST_F(LegacyProjectTest, ProjectBookmarksCombineNotesReferencesAndFavouritesOnce)
{
    const NumberedBinder binder;
    const QString note = QStringLiteral("11111111-2222-4333-8444-555555555555");
    const QString three = binder.three->uniqueID();
    const QString four = binder.four->uniqueID();
    // The form expected of a bookmark made from a favourite or a project note: both text keys are
    // present even when empty. QVariantMap equality tells an absent key from an empty string, so
    // leaving one out would fail the comparison.
    const auto internal = [](const QString& uuid, const QString& title) {
        return QVariantMap {{QStringLiteral("DocumentUUID"), uuid}, {QStringLiteral("URLString"), QString()},
            {QStringLiteral("Title"), title}};
    };
    // Serves twice: as the result of the outside reference whose Description has to become the
    // Title, and further down as a bookmark without a number that must pass through unchanged.
    const QVariantMap web {{QStringLiteral("URLString"), QStringLiteral("https://example.org/")},
        {QStringLiteral("Title"), QStringLiteral("Example")}};
    struct Case {
        const char* name;
        // An empty optional means that the project has no such list at all, which the conversion
        // must accept for references and for favourites alike.
        std::optional<QVariantList> references;
        std::optional<QList<qint64>> favorites;
        QStringList notes;
        QVariantList expected;
    };
    // In the first case item 3 is both a reference titled "Ref" and a favourite. It comes out
    // once, with the reference's title, and favourite 4 follows with an empty title. In the second
    // case item 4 is referenced as "A" and then "B", and "A" stays; as that reference had no
    // URLString, the expected bookmark has none either.
    const std::vector<Case> cases {
        {"reference and favourite of one item: the reference's",
            QVariantList {reference({{QStringLiteral("BinderID"), 3}, {QStringLiteral("Title"), QStringLiteral("Ref")},
                {QStringLiteral("URLString"), QString()}})},
            QList<qint64> {3, 4}, {}, {internal(three, QStringLiteral("Ref")), internal(four, QString())}},
        {"two references to one item: the first",
            QVariantList {reference({{QStringLiteral("BinderID"), 4}, {QStringLiteral("Title"), QStringLiteral("A")}}),
                reference({{QStringLiteral("BinderID"), 4}, {QStringLiteral("Title"), QStringLiteral("B")}})},
            std::nullopt, {},
            {QVariantMap {{QStringLiteral("DocumentUUID"), four}, {QStringLiteral("Title"), QStringLiteral("A")}}}},
        {"unknown number dropped, outside link kept, description as title",
            QVariantList {
                reference({{QStringLiteral("BinderID"), 42}, {QStringLiteral("Title"), QStringLiteral("Gone")}}),
                reference({{QStringLiteral("URLString"), QStringLiteral("https://example.org/")},
                    {QStringLiteral("Description"), QStringLiteral("Example")}})},
            std::nullopt, {}, {web}},
        {"project notes first, never twice", std::nullopt, QList<qint64> {4}, {note},
            {internal(note, QString()), internal(four, QString())}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            converter.projectBookmarksByCombiningProjectReferences_withFavoriteIDs_projectNoteUUIDs_binderContents(
                c.references, c.favorites, c.notes, binder.contents()),
            c.expected);
    }
    // The early current format's bookmarks by number.
    EXPECT_EQ(converter.projectBookmarksConvertedToUseUUIDs_IDMap(
                  {QVariantMap {{QStringLiteral("BinderID"), 3}}, QVariantMap {{QStringLiteral("BinderID"), 9}},
                      QVariantMap {{QStringLiteral("Title"), QStringLiteral("no target")}}, web},
                  binder.map()),
        (QVariantList {QVariantMap {{QStringLiteral("DocumentUUID"), three}}, web}));
}

// Each case puts one link into a fresh text, converts the text in place and reads the attribute
// back, so no case can be affected by the link of the one before it.
TEST_F(LegacyProjectTest, LinkFormsInATextBecomeUUIDLinksOrPlainText)
{
    const NumberedBinder binder;
    const QString toDraft = QStringLiteral("plumlnk://") + binder.draft->uniqueID();
    const QString toThree = QStringLiteral("plumlnk://") + binder.three->uniqueID();
    struct Case {
        const char* name;
        QVariant link;
        QVariant expected; // invalid: no link left
    };
    // "record without a number" and "record naming the draft" belong together. A missing value
    // read as an integer gives 0, which is the draft's number, so the code must check that the
    // number is there before it looks it up. The first of the two must lose its link and the
    // second must get the draft's. Number 99 is well formed but belongs to no item, and its link
    // goes too.
    const std::vector<Case> cases {
        {"record with a number", QVariantMap {{PLMPlumenerLinkKey, 3}}, toThree},
        {"record with the number as text", QVariantMap {{PLMPlumenerLinkKey, QStringLiteral("3")}}, toThree},
        {"record naming the draft", QVariantMap {{PLMPlumenerLinkKey, 0}}, toDraft},
        {"record without a number", QVariantMap {{QStringLiteral("Other"), 3}}, QVariant()},
        {"record of an unknown number", QVariantMap {{PLMPlumenerLinkKey, 99}}, QVariant()},
        {"numbered link as a URL", QUrl(QStringLiteral("plumlnk://3")), toThree},
        {"web link", QUrl(QStringLiteral("https://example.org/3")), QUrl(QStringLiteral("https://example.org/3"))},
        {"current link", toThree, toThree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JXTextStorage text(QStringLiteral("see here"));
        // The range starts at 4 and is 4 long, which covers "here" in "see here". Position 5 is
        // therefore inside the link and position 1 is before it.
        text.addAttribute(platform::LinkAttributeName, c.link, platform::Range(4, 4));
        converter.updateNumericalPlumenerLinksToUUIDsInText_linksMap(text, binder.map());
        const QVariant after = text.attribute(platform::LinkAttributeName, 5);
        // A link that should be gone is tested by the attribute being invalid, not by its text
        // being empty. Links that remain are compared as text, so it makes no difference whether
        // the storage holds a URL or a string.
        if (!c.expected.isValid())
            EXPECT_FALSE(after.isValid()) << after.toString().toStdString();
        else
            EXPECT_EQ(after.toString(), c.expected.toString());
        // The conversion may not spread a link beyond the characters that had it.
        EXPECT_FALSE(text.attribute(platform::LinkAttributeName, 1).isValid());
    }
}

// Version 20 texts: a numbered link of a known item takes its UUID, one of an unknown number keeps its URL,
// and a file that is no RTF is left as it is.
TEST_F(LegacyProjectTest, NumberedLinksOfEarlyTextsTakeUUIDs)
{
    const NumberedBinder binder;
    const QString path = pathFor(QStringLiteral("Docs/4.rtf"));
    // Two hyperlink fields in one file, one to the known number 3 and one to the unknown 99, so
    // that a single pass has to rewrite one and leave the other.
    documenttest::writeBytes(path,
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0 See {\\field{\\*\\fldinst{HYPERLINK \"plumlnk://3\"}}"
        "{\\fldrslt{three}}} and {\\field{\\*\\fldinst{HYPERLINK \"plumlnk://99\"}}{\\fldrslt{gone}}}.}");
    converter.updateNumericalPlumenerLinksToUUIDsInRTFFile_linksMap(path, binder.map());
    const QString text = QString::fromUtf8(documenttest::readBytes(path));
    // Case is ignored because the UUID stands where a URL has its host, and URL handling may turn
    // that part into lower case.
    EXPECT_TRUE(text.contains(QStringLiteral("plumlnk://") + binder.three->uniqueID(), Qt::CaseInsensitive))
        << text.toStdString();
    // Fails if the unknown number 99 were looked up with a default of 0, which would give the
    // draft's UUID.
    EXPECT_FALSE(text.contains(QStringLiteral("plumlnk://") + binder.draft->uniqueID(), Qt::CaseInsensitive));
    // Differs from the links in a text above, where a record with an unknown number loses its
    // link: here the field instruction must still be in the file with its old target.
    EXPECT_TRUE(text.contains(QStringLiteral("HYPERLINK \"plumlnk://99\""))) << text.toStdString();
    // The file itself is named after number 4, but no link in it points there, so that item's UUID
    // must not turn up.
    EXPECT_FALSE(text.contains(QStringLiteral("plumlnk://") + binder.four->uniqueID(), Qt::CaseInsensitive));

    const QString plain = pathFor(QStringLiteral("Docs/5.rtf"));
    // The content holds something that looks like a numbered link on purpose. A plain search and
    // replace over the bytes would change it, and the exact comparison below would show that.
    documenttest::writeBytes(plain, "not rtf plumlnk://3");
    converter.updateNumericalPlumenerLinksToUUIDsInRTFFile_linksMap(plain, binder.map());
    EXPECT_EQ(documenttest::readBytes(plain), "not rtf plumlnk://3");
}

// The old layout keeps all files side by side in "Files/Docs", named by number; the new one has a
// folder for each item in "Files/Data", named by UUID, with fixed file names inside. The files
// that fit no item's layout are the ones most easily lost, so the test accounts for them too.
TEST_F(LegacyProjectTest, DocsMoveIntoPerItemFoldersAndNothingIsLost)
{
    const QString package = packagePath();
    const QDir docs(QDir(package).filePath(QStringLiteral("Files/Docs")));
    const QDir data(QDir(package).filePath(QStringLiteral("Files/Data")));
    NumberedBinder binder;
    PLMBinderDocumentPointer web = numbered(5, PLMBinderDocument::WebArchiveType, QStringLiteral("Web"));
    PLMBinderDocumentPointer pdf = numbered(6, PLMBinderDocument::PDFType, QStringLiteral("PDF"));
    PLMBinderDocumentPointer media = numbered(7, PLMBinderDocument::MediaType, QStringLiteral("Media"));
    PLMBinderDocumentPointer picture = numbered(8, PLMBinderDocument::ImageType, QStringLiteral("Picture"));
    // For pictures and card images the extension comes from the item and not from the folder
    // listing: 8.png is found because the item says "png", and 4_icImage.jpg because item 4 says
    // "jpg". The media item is given no extension, which is why 7.mov cannot be matched to it.
    picture->setPathExtension(QStringLiteral("png"));
    binder.four->setIndexCardImagePathExtension(QStringLiteral("jpg"));
    // Must come before contents() is handed over, because the conversion reaches these four items
    // through the research folder.
    binder.research->setBinderChildren({web, pdf, media, picture});
    // Each file contains its own old name. Reading a file in its new place therefore tells which
    // old file it came from, and a mix-up such as notes stored as content would show.
    for (const char* name : {"3.rtf", "3.comments", "3.styles", "3_notes.rtf", "3_notes.styles", "3_synopsis.txt",
             "4.comments", "4_icImage.jpg", "5.webarchive", "6.pdf", "7.mov", "8.png", "12.rtf", "taken.txt"})
        documenttest::writeBytes(docs.filePath(QString::fromLatin1(name)), name);
    // Takes a name in the target folder before the move starts, so that "taken.txt" from "Docs"
    // meets an existing file with other content.
    documenttest::writeBytes(data.filePath(QStringLiteral("taken.txt")), "already there");

    ASSERT_TRUE(converter.convertDocsFolderToDataFolderForProjectAtPath_binderContents(package, binder.contents()));
    // Reads from an item's own folder, for example the file content.rtf in the folder named by the
    // UUID of item 3.
    const auto in = [&](const PLMBinderDocumentPointer& item, const char* name) {
        return documenttest::readBytes(data.filePath(item->uniqueID() + u'/' + QString::fromLatin1(name)));
    };
    const std::vector<std::tuple<PLMBinderDocumentPointer, const char*, QByteArray>> expected {
        {binder.three, "content.rtf", "3.rtf"}, {binder.three, "content.comments", "3.comments"},
        {binder.three, "content.styles", "3.styles"}, {binder.three, "notes.rtf", "3_notes.rtf"},
        {binder.three, "notes.styles", "3_notes.styles"}, {binder.three, "synopsis.txt", "3_synopsis.txt"},
        {binder.four, "card-image.jpg", "4_icImage.jpg"}, {web, "content.webarchive", "5.webarchive"},
        {pdf, "content.pdf", "6.pdf"}, {picture, "content.png", "8.png"}};
    for (const auto& [item, name, bytes] : expected)
        EXPECT_EQ(in(item, name), bytes) << name;
    // Comments without a text, a media file without extension and a number of no item keep their names; a
    // name already taken in "Files/Data" is kept aside.
    for (const char* name : {"4.comments", "7.mov", "12.rtf"})
        EXPECT_EQ(documenttest::readBytes(data.filePath(QString::fromLatin1(name))), name);
    // The file that was in the target first keeps its place and its bytes; the newcomer goes to
    // the folder for files not converted.
    EXPECT_EQ(documenttest::readBytes(data.filePath(QStringLiteral("taken.txt"))), "already there");
    EXPECT_EQ(documenttest::readBytes(QDir(package).filePath(QStringLiteral("Files/Docs (not converted)/taken.txt"))),
        "taken.txt");
    // The old folder has to be gone even though one of its files could not move to "Files/Data".
    EXPECT_FALSE(QFileInfo::exists(docs.path()));
}

// The old names end in "-number-" before the extension; the new ones end in an index in brackets.
// The index is not the old number: it counts the renamed files from zero, and the returned sync
// map ties it to the item's UUID.
TEST_F(LegacyProjectTest, OutsideSyncFilesAreNumberedFromZero)
{
    const QString package = packagePath();
    const QString sync = pathFor(QStringLiteral("sync"));
    NumberedBinder binder;
    binder.three->setTitle(QStringLiteral("Chapter One"));
    PLMLegacyIDMap map = binder.map();
    // Two-digit numbers are added for the same two texts, so item 3 is also known as 12 and item 4
    // as 13. This works because map() returned a separate copy.
    map.insert(12, binder.three->uniqueID());
    map.insert(13, binder.four->uniqueID());
    struct Case {
        const char* name;
        const char* renamed; // null: keeps its name
    };
    // "Chapter One-12-.rtf" gives number 12, so item 3, and index 0. In "Notes/Scene-4-13-.TXT"
    // only the last number counts: 13 leads to item 4 and index 1, while "-4" stays part of the
    // title, the subfolder is kept and the extension becomes lower case. The other four each miss
    // one condition: the closing dash, digits, a known number, or a text file's extension.
    const Case cases[] = {
        {"Chapter One-12-.rtf", "Chapter One[0].rtf"},
        {"Notes/Scene-4-13-.TXT", "Notes/Scene-4[1].txt"},
        {"Single-12.rtf", nullptr},
        {"Letters-ab-.rtf", nullptr},
        {"Unknown-99-.rtf", nullptr},
        {"Picture-13-.png", nullptr},
    };
    for (const Case& c : cases)
        documenttest::writeBytes(QDir(sync).filePath(QString::fromLatin1(c.name)), c.name);
    const QString plist = QDir(package).filePath(QStringLiteral("Settings/User/folder-sync.plist"));
    QDir().mkpath(QFileInfo(plist).absolutePath());
    // Besides the sync folder, the settings name an item by number: destination 4, which is in the
    // map and has to come out as that item's UUID.
    ASSERT_TRUE(platform::writePropertyListFile(
        QVariantMap {{QStringLiteral("folderPath"), sync}, {QStringLiteral("importDestinationID"), 4},
            {QStringLiteral("collectionIdentAutosaveName"), QStringLiteral("c")}},
        plist));

    const auto result = converter.updateFolderSyncFilesToUseUUIDsForProjectAtPath_IDMap(package, map, true);
    ASSERT_TRUE(result.syncMap);
    // The values are the indices in the brackets of the new names, so this map and the renames
    // must come from the same count.
    EXPECT_EQ(*result.syncMap, (PLMExternalSyncMap {{binder.three->uniqueID(), 0}, {binder.four->uniqueID(), 1}}));
    QList<std::pair<QString, QString>> expected;
    // Builds the expected renames in table order with full paths. The comparison is of ordered
    // lists, so the two renames must also be returned in that order.
    for (const Case& c : cases) {
        if (c.renamed)
            expected.append({QDir(sync).filePath(QString::fromLatin1(c.name)),
                QDir(sync).filePath(QString::fromLatin1(c.renamed))});
    }
    EXPECT_EQ(result.renames, expected);
    // The old property list is replaced and not kept next to the new settings file.
    EXPECT_FALSE(QFileInfo::exists(plist));
    const QString settings = QString::fromUtf8(
        documenttest::readBytes(QDir(package).filePath(QStringLiteral("Settings/User/folder-sync.settings"))));
    // The destination has been translated from number to UUID, and the check below for the old key
    // makes sure that the number did not stay behind as well.
    EXPECT_TRUE(settings.contains(binder.four->uniqueID())) << settings.toStdString();
    EXPECT_TRUE(settings.contains(QStringLiteral("collectionIdent"))) << settings.toStdString();
    EXPECT_FALSE(settings.contains(QStringLiteral("importDestinationID"))) << settings.toStdString();

    // A file that is no property list goes, and nothing is made from it.
    documenttest::writeBytes(plist, "not a property list");
    // Removes the result of the first run. Otherwise the last check would find that file and could
    // not tell whether the second run had made one.
    QFile::remove(QDir(package).filePath(QStringLiteral("Settings/User/folder-sync.settings")));
    const auto nothing = converter.updateFolderSyncFilesToUseUUIDsForProjectAtPath_IDMap(package, map, true);
    // The optional is unset, which is different from a set but empty map: there was nothing
    // readable to convert.
    EXPECT_FALSE(nothing.syncMap);
    EXPECT_FALSE(QFileInfo::exists(plist));
    EXPECT_FALSE(QFileInfo::exists(QDir(package).filePath(QStringLiteral("Settings/User/folder-sync.settings"))));
}

TEST_F(LegacyProjectTest, UISettingsNameItemsByUUID)
{
    const QString package = packagePath();
    const NumberedBinder binder;
    const QString three = binder.three->uniqueID();
    const QString path = QDir(package).filePath(QStringLiteral("Settings/ui.plist"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The history of the main editor has one entry with a known and an unknown item and one with
    // an unknown item only; the supporting editor's has just the latter kind. CurrentIndex 5 lies
    // outside even the two entries that exist.
    ASSERT_TRUE(platform::writePropertyListFile(
        QVariantMap {{QStringLiteral("binderState"), QVariantList {3, -412, -243, 77, 0}},
            {QStringLiteral("indexCardsAcross"), 4},
            {QStringLiteral("mainDocumentEditor.hiddenOutlinerColumnIdentifiers"),
                QVariantList {QStringLiteral("label")}},
            {QStringLiteral("mainDocumentEditor.navigationHistory"),
                QVariantMap {{QStringLiteral("NavigationHistoryArray"),
                                 QVariantList {QVariantMap {{QStringLiteral("BinderDocIDs"), QVariantList {3, 77}}},
                                     QVariantMap {{QStringLiteral("BinderDocIDs"), QVariantList {77}}}}},
                    {QStringLiteral("CurrentIndex"), 5}}},
            {QStringLiteral("supportingDocumentEditor.navigationHistory"),
                QVariantMap {{QStringLiteral("NavigationHistoryArray"),
                                 QVariantList {QVariantMap {{QStringLiteral("BinderDocIDs"), QVariantList {77}}}}},
                    {QStringLiteral("CurrentIndex"), 0}}}},
        path));
    converter.updateUISettingsTo3xForProjectAtPath_IDMap(package, binder.map());
    const QVariantMap settings = platform::readPropertyListFile(path).value_or(QVariant()).toMap();
    // Traced through the input 3, -412, -243, 77, 0: item 3 becomes its UUID, the two negative
    // numbers become the fixed names of the main and the supporting editor, 77 belongs to no item
    // and drops out, and 0 becomes the draft. The order of the rest stays.
    EXPECT_EQ(settings.value(QStringLiteral("binderState")).toStringList(),
        (QStringList {three, QStringLiteral("MAIN_EDITOR_UUID"), QStringLiteral("SUPPORTING_EDITOR_UUID"),
            binder.draft->uniqueID()}));
    EXPECT_FALSE(settings.contains(QStringLiteral("indexCardsAcross")));
    // One shared count in the old settings becomes a count for each editor, both starting with the
    // old value 4.
    EXPECT_EQ(settings.value(QStringLiteral("mainDocumentEditor.cardsAcross")).toLongLong(), 4);
    EXPECT_EQ(settings.value(QStringLiteral("supportingDocumentEditor.cardsAcross")).toLongLong(), 4);
    // The column for section types is added to the hidden ones, after those that were hidden
    // before.
    EXPECT_EQ(settings.value(QStringLiteral("mainDocumentEditor.hiddenOutlinerColumnIdentifiers")).toStringList(),
        (QStringList {QStringLiteral("label"), QStringLiteral("sectionType")}));
    const QVariantMap history = settings.value(QStringLiteral("mainDocumentEditor.navigationHistory")).toMap();
    // The first entry keeps item 3 and loses 77; the second would be empty and goes. With one
    // entry left, 0 is the only index that is valid, so the old 5 cannot be carried over.
    EXPECT_EQ(history.value(QStringLiteral("CurrentIndex")).toLongLong(), 0);
    const QVariantList entries = history.value(QStringLiteral("NavigationHistoryArray")).toList();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].toMap().value(QStringLiteral("BinderDocUUIDs")).toStringList(), QStringList {three});
    EXPECT_FALSE(entries[0].toMap().contains(QStringLiteral("BinderDocIDs")));
    // When no entry is left, the whole history goes, so that no empty list with an index into
    // nothing remains.
    EXPECT_FALSE(settings.contains(QStringLiteral("supportingDocumentEditor.navigationHistory")));
}

// The section types of a blank project stand for the previous format's page-break and compile-as-is flags.
TEST_F(LegacyProjectTest, SectionTypesStandForThePreviousFlags)
{
    struct Case {
        const char* name;
        bool pageBreak;
        bool asIs;
        QStringList extraTypes;
    };
    // The third case flags two different items, one with each flag, and fixes the order in which
    // the added types appear.
    const Case cases[] = {
        {"no flagged item", false, false, {}},
        {"a page break", true, false, {QStringLiteral("Section Start")}},
        {"both", true, true, {QStringLiteral("Section Start"), QStringLiteral("N/A")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString package = packagePath(QString::fromLatin1(c.name));
        QDir().mkpath(QDir(package).filePath(QStringLiteral("Settings")));
        // Made anew for each case, since the conversion writes section types into the items
        // themselves.
        NumberedBinder binder;
        binder.three->setLegacyPageBreakBefore(c.pageBreak);
        // Compile-as-is has no flag of its own here: it arrives as a section type with this text,
        // which the conversion must replace by the identifier of the "N/A" type.
        if (c.asIs)
            binder.four->setSectionType(QStringLiteral("As-Is"));
        platform::XMLElement root = platform::XMLElement::create(QStringLiteral("PlumenerProject"));
        // The element is made after the flags are set and before the conversion runs. From then on
        // the items and the XML are two copies of the same data, and both must receive the new
        // section types.
        root.addChild(PLMProjectIndex::binderXMLElementFromBinderContents(binder.contents()));
        converter.createOrUpdateSectionTypesInProjectXML_forProjectAtPath_allBinderDocuments(
            root, package, PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(binder.contents()));
        const std::optional<QVariantList> types
            = PLMProjectListsXML::sectionTypesFromPlumenerProjectXMLElement_folderTypes_containerTypes_textTypes(
                root, nullptr, nullptr, nullptr);
        // Stops the test if there is no list, because the loop below dereferences the optional.
        ASSERT_TRUE(types);
        QStringList names;
        QHash<QString, QString> identifiers;
        for (const QVariant& type : *types) {
            names.append(type.toMap().value(QStringLiteral("Name")).toString());
            // Identifiers are looked up by name here, so the checks below compare with the
            // identifier the list really has.
            identifiers.insert(names.last(), type.toMap().value(QStringLiteral("Identifier")).toString());
        }
        // The first three are the types a blank project has; those made for the flags come after
        // them.
        EXPECT_EQ(names.mid(3), c.extraTypes);
        // Needed besides the check above: mid(3) of a list with three names or fewer is empty, so
        // the first case would pass even if one of the blank project's types were missing.
        EXPECT_EQ(names.size(), 3 + c.extraTypes.size());
        const QString written = root.XMLString();
        if (c.pageBreak) {
            // The item holds the type's identifier, not its name, and the XML must show the same
            // value.
            EXPECT_EQ(binder.three->sectionType(), identifiers.value(QStringLiteral("Section Start")));
            EXPECT_TRUE(
                written.contains(QStringLiteral("<SectionType>%1</SectionType>").arg(binder.three->sectionType())));
        }
        if (c.asIs)
            EXPECT_EQ(binder.four->sectionType(), identifiers.value(QStringLiteral("N/A")));
        EXPECT_TRUE(QFileInfo::exists(QDir(package).filePath(QStringLiteral("Settings/compile.xml"))));
    }
}

// Section types the exporter kept are used as they are: a kept "Section Start" serves the page breaks, and a
// missing "N/A" is made for the compile-as-is items.
TEST_F(LegacyProjectTest, KeptSectionTypesServeTheFlagsWithoutDoubles)
{
    NumberedBinder binder;
    binder.three->setLegacyPageBreakBefore(true);
    // In lower case here and in mixed case in the test before, so the marker has to be recognised
    // regardless of case.
    binder.four->setSectionType(QStringLiteral("as-is"));
    // "Section Start" has an identifier of its own choosing, "start", which makes it visible below
    // whether the kept type is used or a new one is made.
    const QVariantList kept {QVariantMap {{QStringLiteral("Name"), QStringLiteral("Scene")},
                                 {QStringLiteral("Identifier"), QStringLiteral("scene")}},
        QVariantMap {{QStringLiteral("Name"), QStringLiteral("Section Start")},
            {QStringLiteral("Identifier"), QStringLiteral("start")}}};
    platform::XMLElement root = platform::XMLElement::create(QStringLiteral("PlumenerProject"));
    root.addChild(PLMProjectIndex::binderXMLElementFromBinderContents(binder.contents()));
    platform::XMLElement userData = platform::XMLElement::create(QStringLiteral("UserProjectData"));
    platform::XMLElement plumener3 = platform::XMLElement::create(QStringLiteral("Plumener3"));
    // The kept types sit under UserProjectData and Plumener3, not directly in the project element,
    // and that is where the conversion has to find them. All three default lists name "scene".
    plumener3.addChild(PLMProjectListsXML::sectionTypesXMLElementFromSectionTypes_folderTypes_containerTypes_textTypes(
        kept, {QStringLiteral("scene")}, {QStringLiteral("scene")}, {QStringLiteral("scene")}));
    userData.addChild(plumener3);
    root.addChild(userData);
    converter.createOrUpdateSectionTypesInProjectXML_forProjectAtPath_allBinderDocuments(
        root, packagePath(), PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(binder.contents()));
    const QStringList names = sectionTypeNames(root);
    // Three names in all: the two kept ones in their order and one new one at the end. Neither the
    // blank project's types nor a second "Section Start" may be added.
    EXPECT_EQ(names, (QStringList {QStringLiteral("Scene"), QStringLiteral("Section Start"), QStringLiteral("N/A")}));
    EXPECT_EQ(binder.three->sectionType(), QStringLiteral("start"));
    EXPECT_TRUE(root.XMLString().contains(QStringLiteral("<SectionType>start</SectionType>")));
}

// A project made from a built-in template takes that template's section types; one made from a template
// the program no longer has gets the blank project's, with the default compile settings made for them.
TEST_F(LegacyProjectTest, SectionTypesComeFromTheProjectsTemplate)
{
    // This setting is static and outlives the test, so it is reset at the end. The loop in between
    // uses EXPECT checks, which do not return early, so the reset is reached even when one of them
    // fails.
    PLMTemplateXMLGenerator::setBuiltInTemplatesFolder(
        QDir(qEnvironmentVariable("PLM_BINARY_DIR"))
            .filePath(QStringLiteral("app/Default Support Folder/ProjectTemplates")));
    const std::pair<const char*, QStringList> cases[] = {
        {"Novel (NaNoWriMo)",
            {QStringLiteral("Part"), QStringLiteral("Chapter"), QStringLiteral("Scene"),
                QStringLiteral("Character Sketch"), QStringLiteral("Setting Sketch"), QStringLiteral("Notes")}},
        {"Gone Template", {QStringLiteral("Heading"), QStringLiteral("Sub-Heading"), QStringLiteral("Section")}},
    };
    for (const auto& [title, expected] : cases) {
        SCOPED_TRACE(title);
        const QString package = packagePath(QString::fromLatin1(title));
        // The title in this file is what ties the project to a template. Both cases write it in
        // the same way; they differ in whether the templates folder has one with that title.
        documenttest::writeBytes(QDir(package).filePath(QStringLiteral("Settings/templateinfo.xml")),
            QByteArray("<?xml version=\"1.0\"?><Template><Title>") + title + "</Title></Template>");
        NumberedBinder binder;
        platform::XMLElement root = platform::XMLElement::create(QStringLiteral("PlumenerProject"));
        root.addChild(PLMProjectIndex::binderXMLElementFromBinderContents(binder.contents()));
        converter.createOrUpdateSectionTypesInProjectXML_forProjectAtPath_allBinderDocuments(
            root, package, PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(binder.contents()));
        const QStringList names = sectionTypeNames(root);
        EXPECT_EQ(names, expected);
        // Three types are the blank project's set, so this picks the case whose template was not
        // found. For the other case nothing is checked about the compile settings.
        if (expected.size() == 3)
            EXPECT_TRUE(QFileInfo::exists(QDir(package).filePath(QStringLiteral("Settings/compile.xml"))));
    }
    PLMTemplateXMLGenerator::setBuiltInTemplatesFolder({});
}

// Typed custom metadata fields the exporter kept are restored when every value fits their type.
TEST_F(LegacyProjectTest, CustomMetaDataKindsAreRestoredWhenTheValuesFit)
{
    // The extra entries are copied first and the three fixed keys are set over them. Identifier
    // and title are the same text, which keeps the tables below short.
    const auto field = [](const QString& identifier, qint64 type, const QVariantMap& more = {}) {
        QVariantMap field = more;
        field.insert(PLMCustomMetaDataIdentifierKey, identifier);
        field.insert(PLMCustomMetaDataTitleKey, identifier);
        field.insert(PLMCustomMetaDataTypeKey, type);
        return field;
    };
    const QVariantList options {QVariantMap {{PLMCustomMetaDataListItemIDKey, QStringLiteral("1")},
                                    {PLMCustomMetaDataListItemNameKey, QStringLiteral("Red")}},
        QVariantMap {{PLMCustomMetaDataListItemIDKey, QStringLiteral("2")},
            {PLMCustomMetaDataListItemNameKey, QStringLiteral("Blue")}}};
    // The kept fields with their types: 2 is a list with options, 1 a checkbox, and 3 is used for
    // the field that holds a date. "colour" and "shade" have the same options and differ only in
    // the values the items carry.
    const QVariantList kept {field(QStringLiteral("colour"), 2, {{PLMCustomMetaDataListOptionsKey, options}}),
        field(QStringLiteral("shade"), 2, {{PLMCustomMetaDataListOptionsKey, options}}),
        field(QStringLiteral("done"), 1), field(QStringLiteral("due"), 3)};
    // The same four identifiers as the previous format has them, all as type 0, plain text. The
    // identifier is what links a field here to its kept type.
    QVariantList previous;
    for (const char* name : {"colour", "shade", "done", "due"})
        previous.append(field(QString::fromLatin1(name), 0));

    NumberedBinder binder;
    // "red" in lower case still has to fit the option "Red".
    binder.three->setString_forCustomMetaDataKey(QStringLiteral("red"), QStringLiteral("colour"));
    binder.four->setString_forCustomMetaDataKey(QStringLiteral("Blue"), QStringLiteral("colour"));
    binder.three->setString_forCustomMetaDataKey(QStringLiteral("Red"), QStringLiteral("shade"));
    // No option is called "Purple". This one value keeps the whole field "shade" as text, although
    // the "Red" of the other item would fit.
    binder.four->setString_forCustomMetaDataKey(QStringLiteral("Purple"), QStringLiteral("shade"));
    binder.three->setString_forCustomMetaDataKey(QStringLiteral("Yes"), QStringLiteral("done"));
    binder.four->setString_forCustomMetaDataKey(QStringLiteral("1"), QStringLiteral("done"));
    // The other text has no value for "due". A missing value must not prevent the type from being
    // restored.
    binder.three->setString_forCustomMetaDataKey(QStringLiteral("2019-04-01"), QStringLiteral("due"));

    platform::XMLElement root = platform::XMLElement::create(QStringLiteral("PlumenerProject"));
    root.addChild(PLMProjectIndex::binderXMLElementFromBinderContents(binder.contents()));
    // The plain list goes directly into the project element and the typed one under Plumener3, so
    // the conversion has both to compare.
    root.addChild(PLMProjectListsXML::customMetaDataListXMLElementFromCustomMetaData_usesLegacyFormat(previous, true));
    platform::XMLElement userData = platform::XMLElement::create(QStringLiteral("UserProjectData"));
    platform::XMLElement plumener3 = platform::XMLElement::create(QStringLiteral("Plumener3"));
    plumener3.addChild(PLMProjectListsXML::customMetaDataListXMLElementFromCustomMetaData(kept));
    userData.addChild(plumener3);
    root.addChild(userData);

    converter.updateCustomMetaDataIfExported2xProjectXML_allBinderDocuments(
        root, PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(binder.contents()));
    const QVariantList fields
        = PLMProjectListsXML::customMetaDataListFromPlumenerProjectXMLElement(root).value_or(QVariantList());
    // Stops the test on a wrong count, because the loop below indexes four entries.
    ASSERT_EQ(fields.size(), 4);
    const std::pair<const char*, qint64> types[] = {{"colour", 2}, {"shade", 0}, {"done", 1}, {"due", 3}};
    for (qsizetype i = 0; i < 4; ++i) {
        EXPECT_EQ(
            fields[i].toMap().value(PLMCustomMetaDataIdentifierKey).toString(), QString::fromLatin1(types[i].first));
        EXPECT_EQ(fields[i].toMap().value(PLMCustomMetaDataTypeKey).toLongLong(), types[i].second) << types[i].first;
    }
    // List values become item identifiers; values of a field left as text and checkbox values stay.
    EXPECT_EQ(binder.three->stringForCustomMetaDataKey(QStringLiteral("colour")), QStringLiteral("1"));
    // "Blue" became 2, the identifier of its option, and no longer the name the user sees.
    EXPECT_EQ(binder.four->stringForCustomMetaDataKey(QStringLiteral("colour")), QStringLiteral("2"));
    // Were the values converted before the whole field had been checked, "shade" could end up with
    // identifiers in some items and text in others.
    EXPECT_EQ(binder.four->stringForCustomMetaDataKey(QStringLiteral("shade")), QStringLiteral("Purple"));
    EXPECT_EQ(binder.four->stringForCustomMetaDataKey(QStringLiteral("done")), QStringLiteral("1"));
    // The date is rewritten into another form when the type is restored. The test fixes only that
    // the old text is gone, not what the new form is.
    EXPECT_NE(binder.three->stringForCustomMetaDataKey(QStringLiteral("due")), QStringLiteral("2019-04-01"));
    const QString written = root.XMLString();
    // Shows that the XML was updated along with the items. The value 2 can come only from "Blue";
    // a search for 1 would prove nothing, since a checkbox value is also "1".
    EXPECT_TRUE(written.contains(QStringLiteral("<Value>2</Value>"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("<Value>Purple</Value>")));
}

} // namespace
