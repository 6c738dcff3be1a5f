// Items dragged in from another project: new identities; labels, statuses, keywords and section types by name;
// styles translated in the copied styles files; links pointed at copied siblings; snapshots; and the copied
// text read by LibreOffice as the original.

#include "DocumentTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMIndexFileWriter.h"
#include "app/document/PLMProjectItemsCopier.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "app/projectfiles/PLMDefaultLabelAndStatusLists.h"
#include "framework/corkboard/PLMKeyword.h"
#include "framework/styles/JXStyle.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/DragOperation.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "support/ExternalTool.h"

#include <QColor>
#include <QMimeData>

namespace projectitemscopiertest {

JXStyleRef style(const QString& uuid, const QString& name, qint64 type)
{
    auto made = JXStyle::create();
    made->setUUID(uuid);
    made->setName(name);
    made->setType(type);
    made->setValue(JXStyleAttributesKey, QVariantMap {});
    return made;
}

QVariantMap label(const QString& name, qint64 tag, const QColor& colour = QColor())
{
    QVariantMap entry {{PLMLabelName, name}, {PLMLabelTag, tag}};
    if (colour.isValid())
        entry.insert(PLMLabelColor, colour);
    return entry;
}

QVariantMap moodField(const QList<std::pair<int, QString>>& options)
{
    QVariantList list;
    for (const auto& [id, name] : options)
        list.append(QVariantMap {
            {PLMCustomMetaDataListItemIDKey, QString::number(id)}, {PLMCustomMetaDataListItemNameKey, name}});
    return {{PLMCustomMetaDataIdentifierKey, u"mood"_qs}, {PLMCustomMetaDataTitleKey, u"Mood"_qs},
        {PLMCustomMetaDataTypeKey, qint64(2)}, {PLMCustomMetaDataListOptionsKey, list}};
}

QByteArray link(const PLMBinderDocumentPointer& item)
{
    return QByteArray("plumlnk://").append(item->uniqueID().toLatin1());
}

} // namespace projectitemscopiertest

using namespace projectitemscopiertest;

class ProjectItemsCopier : public OpenedProjectTest {
protected:
    void SetUp() override
    {
        OpenedProjectTest::SetUp();
        other = std::make_unique<documenttest::SmallProject>(pathFor(QStringLiteral("Other.plum")));
        source = open(other->builder.path);
        ASSERT_TRUE(source);
        source->makeWindowControllers();

        // The other project's lists: "Red" (the target has "red"), "Violet" (unknown, coloured) and "Grey"
        // (unknown, no colour); "Polished" status; section types "Heading" and "Scene"; a keyword.
        source->setLabelList(
            {label(u"Red"_qs, 0, Qt::red), label(u"Violet"_qs, 1, QColor(128, 0, 128)), label(u"Grey"_qs, 2)});
        source->setStatusList({QVariantMap {{PLMStatusName, u"Polished"_qs}, {PLMStatusTag, qint64(0)}}});
        source->setSectionTypes({QVariantMap {{u"Name"_qs, u"Heading"_qs}, {u"Identifier"_qs, u"SRC-HEADING"_qs}},
            QVariantMap {{u"Name"_qs, u"Scene"_qs}, {u"Identifier"_qs, u"SRC-SCENE"_qs}}});
        auto storm = PLMKeyword::create();
        storm->setTitle(u"Storm"_qs);
        storm->setColor(Qt::blue);
        storm->setKeywordID(7);
        PLMProjectModelsPort::of(*source).projectContents().keywords = {storm};
        document->setLabelList({label(u"red"_qs, 0, Qt::darkRed)});
        PLMProjectModelsPort::of(*source).projectContents().customMetaDataList
            = {moodField({{4, u"Calm"_qs}, {5, u"Angry"_qs}})};
        PLMProjectModelsPort::of(*document).projectContents().customMetaDataList = {moodField({{0, u"Calm"_qs}})};

        chapter = source->binderDocumentForUniqueID(other->chapter->uniqueID());
        scene = source->binderDocumentForUniqueID(other->scene->uniqueID());
        sibling = source->binderDocumentForUniqueID(other->untitled->uniqueID());
        outside = source->binderDocumentForUniqueID(other->notes->uniqueID());
        ASSERT_TRUE(chapter && scene && sibling && outside);
        chapter->setSectionType(u"SRC-HEADING"_qs);
        scene->setSectionType(u"SRC-SCENE"_qs);
        scene->setLabel(0);
        scene->setStatus(0);
        scene->setCustomMetaData({{u"mood"_qs, u"5"_qs}});
        scene->setKeywords({QVariantMap {{PLMKeywordIDKey, qint64(7)}}});
        sibling->setLabel(1);
        chapter->setLabel(1);
        outside->setLabel(2);

        // "It was a dark and stormy night.": "dark" links to the sibling, "stormy" to an item left behind.
        const auto storage = source->mainTextStorageForBinderDocument(scene);
        storage->addAttribute(platform::LinkAttributeName,
            JXURLAdditions::plumenerLinkURLFromUniqueID(sibling->uniqueID()), platform::Range {9, 4});
        storage->addAttribute(platform::LinkAttributeName,
            JXURLAdditions::plumenerLinkURLFromUniqueID(outside->uniqueID()), platform::Range {18, 6});
        source->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, true);
        ASSERT_TRUE(source->saveDocument(nullptr));

        // Styles: "Heading" a paragraph style in both, "Emphasis" a character style here and a paragraph
        // style in the target, "Caption" unknown to the target.
        documenttest::writeBytes(QDir(other->builder.path).filePath(u"Files/styles.xml"_qs),
            JXStylesManager::XMLDataFromStyles({style(u"SRC-STYLE-H"_qs, u"Heading"_qs, 2),
                style(u"SRC-STYLE-E"_qs, u"Emphasis"_qs, JXStyleType::Character),
                style(u"SRC-STYLE-C"_qs, u"Caption"_qs, 2)}));
        document->stylesManager().setStyles(
            {style(u"TGT-STYLE-H"_qs, u"Heading"_qs, 2), style(u"TGT-STYLE-E"_qs, u"Emphasis"_qs, 2)});
        documenttest::writeBytes(sourceFile(scene, u"content.styles"_qs),
            "<Styles><Style ID=\"SRC-STYLE-H\"/><Style ID=\"SRC-STYLE-E\"/><Style ID=\"SRC-STYLE-C\"/></Styles>");
        documenttest::writeBytes(
            QDir(other->builder.path).filePath(u"Snapshots/"_qs + scene->uniqueID() + u".snapshots/one.rtf"_qs),
            "{\\rtf1 old}");
    }

    QString sourceFile(const PLMBinderDocumentPointer& item, const QString& name) const
    {
        return QDir(other->builder.path).filePath(u"Files/Data/"_qs + item->uniqueID() + u'/' + name);
    }
    QString targetFile(const PLMBinderDocumentPointer& item, const QString& name) const
    {
        return QDir(document->documentContainerPathForBinderDocument(item)).filePath(name);
    }
    // A drag of the items out of the other project's window into the target's Research folder.
    PLMBinderDocumentList dragIn(const PLMBinderDocumentList& items)
    {
        QVariantList copies;
        for (const auto& item : items)
            copies.append(item->copyItem()->pasteboardPropertyListForType(PLMPasteboardTypeBinderItem));
        QMimeData data;
        data.setData(PLMPasteboardTypeBinderItem,
            platform::writeBinaryPropertyList(
                QVariantMap {{u"DraggedItems"_qs, copies}, {u"BasePath"_qs, other->builder.path}}));
        platform::DraggingInfo info;
        info.data = &data;
        PLMBinderDocumentList made;
        EXPECT_TRUE(PLMBinderController::of(document->binderController())
                        ->acceptBinderItemsDrop(info, document->binderController()->researchFolder(), -1, -1, &made));
        return made;
    }

    std::unique_ptr<documenttest::SmallProject> other;
    std::shared_ptr<PLMMainDocument> source;
    PLMBinderDocumentPointer chapter, scene, sibling, outside;
};

TEST_F(ProjectItemsCopier, MetadataIsTranslatedByNameAndFilesArriveWithLinksToTheCopies)
{
    const qint64 violetTag = document->nextUsableLabelTag();
    const qsizetype labels = document->labelList().size();
    const PLMBinderDocumentList made = dragIn({chapter, outside});
    ASSERT_EQ(made.size(), 2);
    const auto chapterCopy = made.at(0);
    const auto outsideCopy = made.at(1);
    ASSERT_EQ(chapterCopy->childCount(), 2);
    const auto sceneCopy = chapterCopy->binderChildren().at(0);
    const auto siblingCopy = chapterCopy->binderChildren().at(1);
    for (const auto& [copy, original] : {std::pair {chapterCopy, chapter}, std::pair {sceneCopy, scene},
             std::pair {siblingCopy, sibling}, std::pair {outsideCopy, outside}}) {
        EXPECT_NE(copy->uniqueID(), original->uniqueID());
        EXPECT_EQ(document->binderDocumentForUniqueID(copy->uniqueID()), copy);
    }

    // Labels: "Red" is the target's "red"; "Violet" is added once for both items; "Grey" has no colour.
    EXPECT_EQ(sceneCopy->label(), 0);
    EXPECT_EQ(chapterCopy->label(), violetTag);
    EXPECT_EQ(siblingCopy->label(), violetTag);
    EXPECT_EQ(outsideCopy->label(), -1);
    ASSERT_EQ(document->labelList().size(), labels + 1);
    EXPECT_EQ(document->labelNameForTag(violetTag), u"Violet"_qs);
    EXPECT_EQ(document->labelColorForTag(violetTag), QColor(128, 0, 128));
    // The unknown status is added; keywords are matched or made by title.
    EXPECT_EQ(document->statusNameForTag(sceneCopy->status()), u"Polished"_qs);
    ASSERT_EQ(sceneCopy->keywords().size(), 1);
    const auto keyword = PLMKeyword::keywordWithID_inKeywordsArray(
        sceneCopy->keywords().first().toMap().value(PLMKeywordIDKey).toLongLong(),
        PLMProjectModelsPort::of(*document).projectContents().keywords);
    ASSERT_TRUE(keyword);
    EXPECT_EQ(keyword->title(), u"Storm"_qs);
    EXPECT_EQ(keyword->color(), QColor(Qt::blue));
    // Custom metadata: the list choice "Angry" is added to the target's field and chosen.
    const QVariantList options
        = document->customMetaDataList().value(0).toMap().value(PLMCustomMetaDataListOptionsKey).toList();
    ASSERT_EQ(options.size(), 2);
    EXPECT_EQ(options.last().toMap().value(PLMCustomMetaDataListItemNameKey), u"Angry"_qs);
    EXPECT_EQ(
        sceneCopy->customMetaData().value(u"mood"_qs), options.last().toMap().value(PLMCustomMetaDataListItemIDKey));
    // Section types by name: "Heading" exists in the target, "Scene" does not.
    EXPECT_EQ(document->sectionTypeNameForIdentifier(chapterCopy->sectionType()), u"Heading"_qs);
    EXPECT_TRUE(sceneCopy->sectionType().isEmpty());

    // Styles: the paragraph "Heading" takes the target's UUID, the others keep theirs.
    const QByteArray styles = documenttest::readBytes(targetFile(sceneCopy, u"content.styles"_qs));
    EXPECT_TRUE(styles.contains("TGT-STYLE-H")) << styles.toStdString();
    EXPECT_TRUE(styles.contains("SRC-STYLE-E"));
    EXPECT_TRUE(styles.contains("SRC-STYLE-C"));

    // Links: to the copied sibling re-pointed, to the item left behind (not copied with the chapter) kept.
    const QByteArray original = documenttest::readBytes(sourceFile(scene, u"content.rtf"_qs));
    ASSERT_TRUE(original.contains(link(sibling))) << original.toStdString();
    const QByteArray text = documenttest::readBytes(targetFile(sceneCopy, u"content.rtf"_qs));
    EXPECT_TRUE(text.contains(link(siblingCopy))) << text.toStdString();
    EXPECT_FALSE(text.contains(sibling->uniqueID().toLatin1()));
    EXPECT_TRUE(text.contains(link(outsideCopy))) << "the item copied in the same drag is re-pointed too";
    EXPECT_TRUE(QFileInfo::exists(document->pathOfSnapshotsArchiveForBinderDocument(*sceneCopy) + u"/one.rtf"_qs));
    EXPECT_EQ(document->textStringForBinderDocument(sceneCopy), u"It was a dark and stormy night."_qs);
    EXPECT_FALSE(document->undoManager()->canUndo());

    // A single item's links stay as they were.
    const PLMBinderDocumentList single = dragIn({scene});
    ASSERT_EQ(single.size(), 1);
    const QByteArray alone = documenttest::readBytes(targetFile(single.first(), u"content.rtf"_qs));
    EXPECT_TRUE(alone.contains(link(sibling)));
    EXPECT_EQ(document->labelList().size(), labels + 1) << "Violet is known by name now";

    // LibreOffice reads the copied text as the original.
    REQUIRE_TOOL("soffice");
    const auto plain = [&](const QString& rtf, const QString& name) {
        const QString folder = pathFor(name);
        QDir().mkpath(folder);
        const testtools::ToolResult result
            = testtools::convertWithLibreOffice(rtf, u"txt:Text (encoded):UTF8"_qs, folder);
        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        return documenttest::readBytes(QDir(folder).filePath(u"content.txt"_qs));
    };
    const QByteArray sourceText = plain(sourceFile(scene, u"content.rtf"_qs), u"from"_qs);
    EXPECT_TRUE(sourceText.contains("stormy night")) << sourceText.toStdString();
    EXPECT_EQ(plain(targetFile(sceneCopy, u"content.rtf"_qs), u"to"_qs), sourceText);
}

TEST_F(ProjectItemsCopier, StylesAndLinksTextRewrites)
{
    // Only the first occurrence of a source UUID is a style's; kinds must agree.
    const QString from = writeFile(u"from.styles"_qs, "A-UUID A-UUID B-UUID");
    const QString to = pathFor(u"to.styles"_qs);
    ASSERT_TRUE(PLMProjectItemsCopier::copyAndUpdateStylesFileFrom_to_oldStylesUUIDMap_currentStylesTitleMap(from, to,
        {{u"A-UUID"_qs, {{u"Name"_qs, u"A"_qs}, {u"isParaStyle"_qs, true}}},
            {u"B-UUID"_qs, {{u"Name"_qs, u"B"_qs}, {u"isParaStyle"_qs, false}}}},
        {{u"A"_qs, {{u"UUID"_qs, u"NEW-A"_qs}, {u"isParaStyle"_qs, true}}},
            {u"B"_qs, {{u"UUID"_qs, u"NEW-B"_qs}, {u"isParaStyle"_qs, true}}}}));
    EXPECT_EQ(documenttest::readBytes(to), "NEW-A A-UUID B-UUID");
    // Bytes that are not UTF-8 are copied as they are.
    const QString binary = writeFile(u"binary.styles"_qs, QByteArray("\xff\xfe A-UUID", 9));
    ASSERT_TRUE(PLMProjectItemsCopier::copyAndUpdateStylesFileFrom_to_oldStylesUUIDMap_currentStylesTitleMap(binary,
        pathFor(u"binary.copy"_qs), {{u"A-UUID"_qs, {{u"Name"_qs, u"A"_qs}}}}, {{u"A"_qs, {{u"UUID"_qs, u"X"_qs}}}}));
    EXPECT_EQ(documenttest::readBytes(pathFor(u"binary.copy"_qs)), QByteArray("\xff\xfe A-UUID", 9));

    // Link fields found without regard to case; other fields and unknown UUIDs untouched.
    const QByteArray rtf = "{\\field{\\*\\FLDINST{HYPERLINK \"plumlnk://OLD\"}}{\\fldrslt a}} "
                           "{\\field{\\*\\fldinst{HYPERLINK \"plumlnk://KEEP\"}}{\\fldrslt b}} "
                           "{\\field{\\*\\fldinst{HYPERLINK \"https://OLD\"}}{\\fldrslt c}}";
    qsizetype replaced = 0;
    const QByteArray updated
        = PLMProjectItemsCopier::rtfWithUpdatedPlumenerLinks(rtf, {{u"OLD"_qs, u"NEW"_qs}}, &replaced);
    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(updated.contains("\"plumlnk://NEW\"}"));
    EXPECT_TRUE(updated.contains("\"plumlnk://KEEP\"}"));
    EXPECT_TRUE(updated.contains("\"https://OLD\"}"));
}

TEST_F(ProjectItemsCopier, AnUnreadableIndexLeavesTheCopiesWithoutMetadata)
{
    // Without the other project's lists nothing can be translated: no label, status, keywords or type.
    // The other project's last save is written on the writer's thread: it must not land over the damage.
    const QString index = PLMProjectSavingPort::firstExistingPlumXMLFileForProjectPath(other->builder.path);
    PLMIndexFileWriter::finishWritesToPath(index);
    documenttest::writeBytes(index, "<not xml");
    const qsizetype labels = document->labelList().size();
    const PLMBinderDocumentList made = dragIn({scene});
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.first()->label(), -1);
    EXPECT_EQ(made.first()->status(), -1);
    EXPECT_TRUE(made.first()->keywords().isEmpty());
    EXPECT_TRUE(made.first()->sectionType().isEmpty());
    EXPECT_EQ(document->textStringForBinderDocument(made.first()), u"It was a dark and stormy night."_qs);
    EXPECT_EQ(document->labelList().size(), labels);
}
