/*
 * Writes a small novel to disk, opens it as a document and gives each test a compile engine set to
 * a known format. NovelProject fills the builder and writes the package at the end of its
 * constructor; SetUp then opens that path, so the opened document has objects of its own, reached
 * from the fixture's through item(). useFormat replaces the format and the layout map together,
 * and both must go under FormatID to belong to each other. The functions at the end run outside
 * tools to check text written as RTF.
 */
#pragma once

// A project for the compile engine tests: two chapters of three scenes (one scene empty), a title page as
// front matter and an afterword as back matter outside the draft, section types for chapters, scenes and the
// matter, labels, a status, custom metadata and a collection; the project is written as the program stores
// it and opened headless.

#include "tests/app/document/DocumentTestSupport.h"

#include "app/binder/PLMCollection.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "framework/styles/JXStyle.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/io/RtfWriter.h"
#include "support/ExternalTool.h"

namespace compiletest {

// A project style of the type (paragraph, character or both) with the identifier, name and attributes.
inline JXStyleRef projectStyle(
    const QString& id, const QString& name, qint64 type, const platform::Attributes& attributes = {})
{
    // The caller chooses the identifier, so text attributes and expectations in a test can name
    // the style by a fixed string.
    JXStyleRef style = JXStyle::create();
    style->setUUID(id);
    style->setName(name);
    style->setType(type);
    style->setAttributes(attributes);
    return style;
}

// The identifiers tie separate parts together: the section types stand on the items, in the
// project's list of types and in the map given to useFormat, and the field identifiers on the
// items and in the list of fields. A string that differs in one place breaks the link.
inline const QString ChapterType = QStringLiteral("TYPE-CHAPTER");
inline const QString SceneType = QStringLiteral("TYPE-SCENE");
inline const QString MatterType = QStringLiteral("TYPE-MATTER");
inline const QString FormatID = QStringLiteral("TEST-FORMAT");
inline const QString DoneField = QStringLiteral("FIELD-DONE");
inline const QString StageField = QStringLiteral("FIELD-STAGE");

struct NovelProject {
    explicit NovelProject(const QString& packagePath)
        : builder(packagePath)
    {
        using documenttest::ProjectBuilder;
        chapterOne = builder.add(builder.draft, PLMBinderDocument::FolderType, QStringLiteral("Chapter One"));
        // The order of these calls fixes the indices used below and in the tests: 0 Arrival, 1
        // Pause, 2 Visitor, 3 Storm, 4 Night, 5 Dawn. A new scene should go at the end, or the
        // labels, status and metadata land on other scenes.
        scenes << builder.add(chapterOne, PLMBinderDocument::TextType, QStringLiteral("Arrival"),
            QStringLiteral("Alice walked in.\n\nShe sat down."), QStringLiteral("Check the door."),
            QStringLiteral("Alice comes."));
        // Added with a title and no text; this is the empty scene.
        scenes << builder.add(chapterOne, PLMBinderDocument::TextType, QStringLiteral("Pause"));
        scenes << builder.add(
            chapterOne, PLMBinderDocument::TextType, QStringLiteral("Visitor"), QStringLiteral("Bob arrived."));
        chapterTwo = builder.add(builder.draft, PLMBinderDocument::FolderType, QStringLiteral("Chapter Two"));
        scenes << builder.add(
            chapterTwo, PLMBinderDocument::TextType, QStringLiteral("Storm"), QStringLiteral("Rain fell."));
        scenes << builder.add(
            chapterTwo, PLMBinderDocument::TextType, QStringLiteral("Night"), QStringLiteral("Night came."));
        scenes << builder.add(
            chapterTwo, PLMBinderDocument::TextType, QStringLiteral("Dawn"), QStringLiteral("The end."));
        frontMatter = builder.add(builder.research, PLMBinderDocument::FolderType, QStringLiteral("Front Matter"));
        titlePage = builder.add(frontMatter, PLMBinderDocument::TextType, QStringLiteral("Title Page"),
            QStringLiteral("A STORY\nby A. Writer"));
        // Has the same title as the second chapter of the draft, so a list of titles cannot tell
        // the two folders apart; their unique IDs can.
        frontSubfolder = builder.add(frontMatter, PLMBinderDocument::FolderType, QStringLiteral("Chapter Two"));
        builder.add(
            frontSubfolder, PLMBinderDocument::TextType, QStringLiteral("Part Title"), QStringLiteral("PART TWO"));
        backMatter = builder.add(builder.research, PLMBinderDocument::TextType, QStringLiteral("Afterword"),
            QStringLiteral("Thanks for reading."));
        trashed
            = builder.add(builder.trash, PLMBinderDocument::TextType, QStringLiteral("Cut"), QStringLiteral("Gone."));

        for (const PLMBinderDocumentPointer& folder : {chapterOne, chapterTwo})
            folder->setSectionType(ChapterType);
        for (const PLMBinderDocumentPointer& scene : std::as_const(scenes))
            scene->setSectionType(SceneType);
        // Of the items outside the draft just the title page gets a section type here; the
        // afterword, the folders and the part title are left as the builder made them.
        titlePage->setSectionType(MatterType);
        // The label is on one scene of each chapter, Arrival and Storm, so a selection by label
        // has to reach across chapters.
        scenes.at(0)->setLabel(1);
        scenes.at(3)->setLabel(1);
        scenes.at(2)->setStatus(2);
        // Night is the one scene not included in the export, with included scenes on both sides of
        // it.
        scenes.at(4)->setIncludeInExport(false);
        scenes.at(0)->setString_forCustomMetaDataKey(QStringLiteral("Yes"), DoneField);
        // Storm holds "1", the ID of the one list option, "Draft", defined below. Dawn holds
        // "12a", which is the ID of no option, and so covers a stored value that cannot be looked
        // up.
        scenes.at(3)->setString_forCustomMetaDataKey(QStringLiteral("1"), StageField);
        scenes.at(5)->setString_forCustomMetaDataKey(QStringLiteral("12a"), StageField);

        builder.contents.sectionTypes = {QVariantMap {{QStringLiteral("Name"), QStringLiteral("Chapter")},
                                             {QStringLiteral("Identifier"), ChapterType}},
            QVariantMap {{QStringLiteral("Name"), QStringLiteral("Scene")}, {QStringLiteral("Identifier"), SceneType}},
            QVariantMap {
                {QStringLiteral("Name"), QStringLiteral("Matter")}, {QStringLiteral("Identifier"), MatterType}}};
        builder.contents.customMetaDataList
            = {QVariantMap {{PLMCustomMetaDataIdentifierKey, DoneField},
                   {PLMCustomMetaDataTitleKey, QStringLiteral("Done")}, {PLMCustomMetaDataTypeKey, qint64(1)},
                   {PLMCustomMetaDataDefaultCheckboxStateKey, false}},
                QVariantMap {{PLMCustomMetaDataIdentifierKey, StageField},
                    {PLMCustomMetaDataTitleKey, QStringLiteral("Stage")}, {PLMCustomMetaDataTypeKey, qint64(2)},
                    {PLMCustomMetaDataListOptionsKey,
                        QVariantList {QVariantMap {{PLMCustomMetaDataListItemIDKey, qint64(1)},
                            {PLMCustomMetaDataListItemNameKey, QStringLiteral("Draft")}}}}}};
        auto collection = PLMCollection::initRegularCollection();
        collection->setTitle(QStringLiteral("Favourites"));
        // The order is not the binder's: Storm comes before Arrival, and an item from the trash is
        // last. Tests can tell from it whether the collection's own order is followed and what
        // becomes of the trashed item.
        collection->setBinderDocumentUUIDs(
            QStringList {scenes.at(3)->uniqueID(), scenes.at(0)->uniqueID(), trashed->uniqueID()});
        collectionID = collection->uniqueIdentifier();
        builder.contents.collections = {collection};
        // Has to stay last: what is set on the items or the contents after this is not in the
        // package that SetUp opens.
        builder.write();
    }

    documenttest::ProjectBuilder builder;
    PLMBinderDocumentPointer chapterOne;
    PLMBinderDocumentPointer chapterTwo;
    PLMBinderDocumentList scenes;
    PLMBinderDocumentPointer frontMatter;
    PLMBinderDocumentPointer titlePage;
    PLMBinderDocumentPointer frontSubfolder;
    PLMBinderDocumentPointer backMatter;
    PLMBinderDocumentPointer trashed;
    QString collectionID;
};

inline QVariantMap sectionLayout(
    const QString& identifier, bool titles, bool text, qint64 before, qint64 between, const QString& customBetween = {})
{
    // Keys not given here keep the blank layout's values, and the identifier doubles as the name.
    QVariantMap layout = PLMCompileDraftHelper::blankSectionLayout();
    layout.insert(PLMSectionLayoutIdentifier, identifier);
    layout.insert(PLMSectionLayoutName, identifier);
    layout.insert(PLMIncludeTitles, titles);
    layout.insert(PLMIncludeText, text);
    // The blank layout has this on; it is turned off so that the separator types passed in apply
    // and not the format's default ones.
    layout.insert(PLMSeparatorUseDefaultSettings, false);
    layout.insert(PLMSeparatorBeforeSectionType, before);
    layout.insert(PLMSeparatorBetweenSectionsType, between);
    layout.insert(PLMSeparatorBetweenSectionsCustomString, customBetween);
    return layout;
}

// A project opened headless with a compile engine of the document, set to a test format whose layouts map the
// fixture's section types.
class CompileEngineTest : public ProjectDocumentTest {
protected:
    // The order matters: the package is written when NovelProject is constructed and has to exist
    // before it is opened, and the engine is taken from the opened document. If opening fails, the
    // assertion leaves SetUp early and engine is still null.
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        project = std::make_unique<NovelProject>(pathFor(QStringLiteral("Novel.plum")));
        document = open(project->builder.path);
        ASSERT_TRUE(document);
        document->makeWindowControllers();
        engine = &document->compileDraftHelper();
        // The hook reads the member when it is called, so a test may fill selection at any time
        // after SetUp.
        engine->hooks().currentSelection = [this](PLMCompileDraftHelper&) { return selection; };
        QVariantMap options
            = PLMCompileDraftHelper::defaultProjectCompileOptionsWithProjectTitle(QStringLiteral("Novel"));
        engine->setProjectCompileOptions(options);
        // Starts with no layouts and an empty map; a test that needs them calls useFormat again
        // with its own.
        useFormat({}, {});
    }

    // The test format with the layouts, and the project's map from section types to layout identifiers.
    void useFormat(const QVariantList& layouts, const QVariantMap& typeToLayout, const QVariantMap& extraSettings = {})
    {
        // Built on the Default options, so everything but the identifier and the layouts has its
        // default value. Each call begins from there again and keeps nothing of an earlier format.
        QVariantMap format = PLMCompileDraftHelper::defaultCompileFormatOptions();
        format.insert(PLMCompileFormatIdentifier, FormatID);
        format.insert(PLMCompileFormatSectionLayouts, layouts);
        engine->setFormatCompileOptions(format);
        QVariantList map;
        for (auto it = typeToLayout.cbegin(); it != typeToLayout.cend(); ++it)
            map.append(QVariantMap {{PLMSectionLayoutsMapSectionTypeIdentifier, it.key()},
                {PLMSectionLayoutsMapSectionLayoutIdentifier, it.value()}});
        QVariantMap settings = extraSettings;
        // Inserted after the additional settings were copied, so the map made from typeToLayout
        // wins over one passed in under the same key.
        settings.insert(PLMFormatSettingsSectionLayoutsMap, map);
        engine->setFormatSettings(QVariantMap {{FormatID, settings}});
    }

    void setProjectOption(const QString& key, const QVariant& value)
    {
        // Takes the current options, changes one and sets them all again, so options set earlier
        // in the test are kept.
        QVariantMap options = engine->projectCompileOptions();
        options.insert(key, value);
        engine->setProjectCompileOptions(options);
    }

    void setGroup(const QString& identifier, bool isCollection)
    {
        // The identifier is the unique ID of a binder item, or the collection's with isCollection
        // true, as in setGroup(project->collectionID, true).
        setProjectOption(PLMCompileProjectGroupIdentifierInfo,
            QVariantMap {{PLMCompileGroupIdentifierKey, identifier}, {PLMCompileGroupIsCollectionKey, isCollection}});
    }

    PLMBinderDocumentPointer item(const PLMBinderDocumentPointer& fixtureItem) const
    {
        // The fixture's pointers belong to the builder. A test that wants to change an item the
        // engine sees, or compare pointers with its results, has to go through here; the unique ID
        // is what both sides share.
        return document->binderDocumentForUniqueID(fixtureItem->uniqueID());
    }

    // A research item of the type holding the bytes as its file, with the extension.
    PLMBinderDocumentPointer addMediaItem(
        const QString& title, qint64 type, const QString& extension, const QByteArray& bytes)
    {
        // The type and extension are set and the item is added to the opened document before its
        // path is asked for, so the path can depend on all of them. The returned pointer is the
        // document's own and needs no item().
        const PLMBinderDocumentPointer media = PLMBinderDocument::initLeaf();
        media->setType(type);
        media->setTitle(title);
        media->setPathExtension(extension);
        item(project->builder.research)->addChild(media);
        const QString path = document->filePathForBinderDocument(media);
        // The item is new and its folder may not exist yet; the file could not be written without
        // it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        documenttest::writeBytes(path, bytes);
        return media;
    }

    QStringList titles(const PLMBinderDocumentList& items) const
    {
        QStringList list;
        for (const PLMBinderDocumentPointer& entry : items)
            list << entry->title();
        return list;
    }

    // Held by pointer because the package path is known only in SetUp. Declared before the
    // document, so it is destroyed after it.
    std::unique_ptr<NovelProject> project;
    std::shared_ptr<PLMMainDocument> document;
    // Not owned: it points into the document and is valid only as long as that is.
    PLMCompileDraftHelper* engine = nullptr;
    PLMBinderDocumentList selection;
};

// The text written as RTF (name.rtf) into the folder, opened by LibreOffice and saved there as an OpenDocument
// text: contentPath names the document's content.xml, unpacked beside it.
inline void openedByLibreOffice(
    const platform::AttributedString& text, const QString& folder, const QString& name, QString* contentPath)
{
    // Returns nothing because the ASSERT macros need a void function; the result goes out through
    // contentPath, which is set only when both tools have succeeded. A failed assertion ends just
    // this function, so the caller has to check for it before using the path.
    const QString rtf = QDir(folder).filePath(name + QStringLiteral(".rtf"));
    documenttest::writeBytes(rtf, platform::RtfWriter::write(text));
    const testtools::ToolResult conversion = testtools::convertWithLibreOffice(rtf, QStringLiteral("odt"), folder);
    ASSERT_EQ(conversion.exitCode, 0) << conversion.standardError.toStdString();
    // With -p unzip prints the one entry to standard output and creates no file. It is written
    // below under the fixed name content.xml, so a second text in the same folder replaces the
    // first one's content.
    const testtools::ToolResult content = testtools::runTool(QStringLiteral("unzip"),
        {QStringLiteral("-p"), QDir(folder).filePath(name + QStringLiteral(".odt")), QStringLiteral("content.xml")});
    ASSERT_EQ(content.exitCode, 0);
    *contentPath = QDir(folder).filePath(QStringLiteral("content.xml"));
    documenttest::writeBytes(*contentPath, content.standardOutput);
}

// What the XPath expression finds in the XML file, as xmllint prints it (trimmed).
inline QString xpathIn(const QString& file, const QString& expression)
{
    // Only standard output is read, so an expression that finds nothing gives an empty string, and
    // a test should compare with a definite value. Trimming removes the line end that xmllint
    // adds.
    const testtools::ToolResult result
        = testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), expression, file});
    return QString::fromUtf8(result.standardOutput).trimmed();
}

} // namespace compiletest
