/*
 * Tests how the section types model finds an item's type and how it changes the type list, the
 * level lists and the items. SectionTypesProject supplies a fake document, a model on it and a
 * small draft; tests change lists or items, then ask the model by item, by identifier or by pop-up
 * row. List changes are announced once, after an event loop pass, so tests that count those posts
 * drain the loop first, while assignments to items are announced at once. Tests fetch identifiers
 * by position: in a new project 0 is Heading, 1 Sub-Heading and 2 Section.
 */
#include "MetadataTestSupport.h"

#include "app/metadata/PLMSectionTypesModel.h"

#include <QRegularExpression>
#include <functional>

// A new project's section types over a small draft:
//   Draft / Part (folder) / Chapter (folder) / Scene (text)
//   Draft / Group (text with a child) / Child (text)
//   Draft / Loose (text)
struct SectionTypesProject {
    SectionTypesProject()
    {
        model.setUpSectionTypesForNewProject();
        part = document.add(document.draft, QStringLiteral("Part"), PLMBinderDocument::FolderType);
        chapter = document.add(part, QStringLiteral("Chapter"), PLMBinderDocument::FolderType);
        scene = document.add(chapter, QStringLiteral("Scene"));
        group = document.add(document.draft, QStringLiteral("Group"));
        child = document.add(group, QStringLiteral("Child"));
        loose = document.add(document.draft, QStringLiteral("Loose"));
    }
    QString id(int index) const
    {
        // Reads the list as it is at the call, so the answer changes once the list is replaced.
        // The index must lie inside the list.
        return model.sectionTypes().at(index).toMap().value(PLMSectionTypeIdentifierKey).toString();
    }
    QString nameOf(const PLMBinderDocumentPointer& item) const { return model.sectionTypeNameForBinderDocument(*item); }
    // Adds a type to the list and answers its identifier.
    QString addType(const QString& name)
    {
        // The list is replaced whole with the new entry last, so the earlier positions keep their
        // meaning. The identifier follows from the name, as ID-Interlude for Interlude, so adding
        // one name twice would give two entries with one identifier.
        QVariantList types = model.sectionTypes();
        const QString identifier = QStringLiteral("ID-") + name;
        types.append(QVariantMap {{PLMSectionTypeNameKey, name}, {PLMSectionTypeIdentifierKey, identifier}});
        model.setSectionTypes(types);
        return identifier;
    }

    // Declared before the model, whose initialiser uses it.
    FakeMetadataDocument document;
    PLMSectionTypesModel model {document};
    PLMBinderDocumentPointer part, chapter, scene, group, child, loose;
};

TEST(SectionTypes, EffectiveTypeOfAnItem)
{
    struct Case {
        const char* label;
        std::function<void(SectionTypesProject&)> setUp;
        // Item title -> expected name of its effective type ("" for none in the list, "<id>" to compare ids).
        std::vector<std::pair<const char*, QString>> expected;
    };
    // Together the cases fix the order of the search: the item's own type, then the default of the
    // nearest ancestor that has one, then the level list for the item's kind and depth, then the
    // first type of the list.
    const Case cases[] = {
        {"a new project: folders are headings, texts of every kind and depth sections", [](SectionTypesProject&) {},
            {{"Draft", "Heading"}, {"Part", "Heading"}, {"Chapter", "Heading"}, {"Scene", "Section"},
                {"Group", "Section"}, {"Child", "Section"}, {"Loose", "Section"}}},
        {"own type wins over everything",
            [](SectionTypesProject& p) {
                // Chapter's default alone would make Scene a Heading; Scene's own type,
                // Sub-Heading, comes first.
                p.chapter->setDefaultSubdocumentSectionType(p.id(0));
                p.scene->setSectionType(p.id(1));
            },
            {{"Scene", "Sub-Heading"}}},
        {"the nearest ancestor's default applies below it, not to itself, even when the list lacks it",
            [](SectionTypesProject& p) {
                // Chapter takes Interlude from Part, and Scene takes Sub-Heading from Chapter,
                // which is nearer. Child gets no name: Group's default is not in the list, and the
                // search ends there instead of going on to the level lists.
                p.part->setDefaultSubdocumentSectionType(p.addType(QStringLiteral("Interlude")));
                p.chapter->setDefaultSubdocumentSectionType(p.id(1));
                p.group->setDefaultSubdocumentSectionType(QStringLiteral("GONE"));
            },
            {{"Part", "Heading"}, {"Chapter", "Interlude"}, {"Scene", "Sub-Heading"}, {"Child", ""}}},
        {"level lists by depth, the last entry for every deeper level",
            [](SectionTypesProject& p) {
                // Depth counts from the draft at 0. Draft takes the first folder entry and Part,
                // at 1, the second; Chapter, at 2, is past the end and takes the second as well.
                // Scene, at 3, is past the three text entries and gets the last one, Sub-Heading.
                p.model.setFolderLevelTypes({p.id(1), p.id(2)});
                p.model.setTextLevelTypes({p.id(0), p.id(0), p.id(1)});
            },
            {{"Draft", "Sub-Heading"}, {"Part", "Section"}, {"Chapter", "Section"}, {"Loose", "Heading"},
                {"Scene", "Sub-Heading"}}},
        {"a file group follows the list of texts with children",
            [](SectionTypesProject& p) {
                // Group, at depth 1, takes the second entry; Child has no children of its own and
                // still follows the text list.
                p.model.setTextContainerLevelTypes({p.id(0), p.id(1)});
            },
            {{"Group", "Sub-Heading"}, {"Child", "Section"}}},
        {"an empty level list falls back to the first type of the list",
            [](SectionTypesProject& p) {
                // The list of texts with children is not emptied, so Group still finds Section
                // there.
                p.model.setFolderLevelTypes({});
                p.model.setTextLevelTypes({});
            },
            {{"Part", "Heading"}, {"Scene", "Heading"}, {"Group", "Section"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Built anew for each case, so that types set by one case do not reach the next.
        SectionTypesProject p;
        c.setUp(p);
        for (const auto& [title, name] : c.expected) {
            SCOPED_TRACE(title);
            const auto item = p.document.binder.firstBinderDocumentWithTitle(QString::fromUtf8(title));
            // Fatal when the title is not found, because nameOf dereferences the pointer.
            ASSERT_TRUE(item);
            EXPECT_EQ(p.nameOf(item), name.isEmpty() ? QString() : name);
        }
    }
}

TEST(SectionTypes, LookingUpAnUnknownOwnTypeLeavesTheItemAlone)
{
    SectionTypesProject p;
    // An own type that the list lacks is passed over, so Scene gets Section from its level list
    // while the stored identifier stays. An ancestor's unlisted default, tried on Chapter below,
    // is not passed over.
    p.scene->setSectionType(QStringLiteral("DELETED-TYPE"));
    EXPECT_EQ(p.nameOf(p.scene), QStringLiteral("Section"));
    EXPECT_EQ(p.model.sectionTypeIdentifierForBinderDocument(*p.scene), p.id(2));
    EXPECT_EQ(p.scene->sectionType(), QStringLiteral("DELETED-TYPE"));
    EXPECT_TRUE(p.model.sectionTypeInfoForBinderDocument(*p.scene).contains(PLMSectionTypeNameKey));

    // The look-up answers no entry for an identifier the list lacks, and the empty identifier without types.
    p.part->setDefaultSubdocumentSectionType(QStringLiteral("ELSEWHERE"));
    EXPECT_TRUE(p.model.sectionTypeInfoForBinderDocument(*p.chapter).isEmpty());
    FakeMetadataDocument bare;
    PLMSectionTypesModel empty(bare);
    const QString none = empty.sectionTypeIdentifierForBinderDocument(*bare.draft);
    // isEmpty() is true for a null string as well, so the second check is what shows that the
    // answer is empty but not null.
    EXPECT_TRUE(none.isEmpty() && !none.isNull());
    // The types set straight on the items above do not mark the document as changed, so a change
    // here would come from a look-up.
    EXPECT_FALSE(p.document.hasChanges);
}

TEST(SectionTypes, ReplacingTheList)
{
    SectionTypesProject p;
    const QStringList folders = p.model.folderLevelTypes();
    const QString oldFirst = p.id(0);
    // An empty list is not kept: the three standard types return, the first with a new identifier.
    // The level lists stay as they were and still name the old identifiers.
    p.model.setSectionTypes({});
    ASSERT_EQ(p.model.sectionTypes().size(), 3);
    EXPECT_NE(p.id(0), oldFirst);
    EXPECT_EQ(p.model.sectionTypeNameForIdentifier(p.id(1)), QStringLiteral("Sub-Heading"));
    EXPECT_EQ(p.model.folderLevelTypes(), folders);

    // The later of two entries with one identifier is the one looked up; both stay listed.
    p.model.setSectionTypes({QVariantMap {{PLMSectionTypeNameKey, QStringLiteral("First")},
                                 {PLMSectionTypeIdentifierKey, QStringLiteral("X")}},
        QVariantMap {
            {PLMSectionTypeNameKey, QStringLiteral("Second")}, {PLMSectionTypeIdentifierKey, QStringLiteral("X")}}});
    EXPECT_EQ(p.model.sectionTypes().size(), 2);
    EXPECT_EQ(p.model.sectionTypeNameForIdentifier(QStringLiteral("X")), QStringLiteral("Second"));

    // Deleting a type clears it from the items that named it, once the binder is in place.
    p.scene->setSectionType(QStringLiteral("X"));
    // Y is in neither the old list nor the new one and X is in both, so Loose is cleared and Scene
    // keeps its type.
    p.loose->setSectionType(QStringLiteral("Y"));
    // A step that does nothing, registered so that canUndo() is true beforehand and the check
    // below shows that the stack was emptied.
    p.document.undo.registerUndo(&p, [] {});
    p.model.setSectionTypes({QVariantMap {
        {PLMSectionTypeNameKey, QStringLiteral("Only")}, {PLMSectionTypeIdentifierKey, QStringLiteral("X")}}});
    EXPECT_EQ(p.scene->sectionType(), QStringLiteral("X"));
    EXPECT_TRUE(p.loose->sectionType().isNull());
    EXPECT_TRUE(p.document.hasChanges);
    EXPECT_FALSE(p.document.undo.canUndo());
}

TEST(SectionTypes, OneNotificationAfterThePassForAnyNumberOfChanges)
{
    SectionTypesProject p;
    // Delivers what building the project may have left pending, so that the recorder does not
    // count it.
    runOneEventLoopPass();
    PostRecorder posts(PLMSectionTypesDidChangeNotification, &p.document);
    p.model.setSectionTypes({});
    p.model.setFolderLevelTypes({p.id(0)});
    p.model.setTextContainerLevelTypes({p.id(1)});
    p.model.setTextLevelTypes({p.id(2)});
    EXPECT_EQ(posts.count(), 0);
    runOneEventLoopPass();
    EXPECT_EQ(posts.count(), 1);
    EXPECT_TRUE(posts.posts.first().userInfo.isEmpty());
}

TEST(SectionTypes, PlaceholderRepairOnOpening)
{
    struct Case {
        const char* label;
        bool attachBinder;
        bool onlyRoots;
        QStringList folderLevels;
        QStringList containerLevels;
        bool placeholderUsed;
    };
    // One exact AS-IS in a level list starts the repair of that list, and the other spellings in
    // it then go too: the first case turns AS-IS, as-is, H into the N/A identifier twice, followed
    // by Heading's. Items need no exact spelling, as the folder's as-IS shows.
    const Case cases[] = {
        {"items and the folder list", true, false, {"AS-IS", "as-is", "H"}, {"as-is"}, true},
        {"a list holding only other spellings is left alone, items still repaired", true, false, {"H"}, {"As-Is"},
            true},
        {"before the binder is attached only the lists are repaired", false, false, {"AS-IS"}, {}, true},
        {"a binder of the three roots is not examined", true, true, {"H"}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FakeMetadataDocument document;
        PLMSectionTypesModel model(document);
        PLMBinderDocumentPointer scene;
        if (!c.onlyRoots) {
            auto folder = document.add(document.draft, QStringLiteral("Folder"), PLMBinderDocument::FolderType);
            folder->setDefaultSubdocumentSectionType(QStringLiteral("as-IS"));
            scene = document.add(folder, QStringLiteral("Scene"));
            scene->setSectionType(QStringLiteral("AS-IS"));
        } else {
            // Here scene stays null and the draft itself carries the identifier, which must still
            // be there at the end.
            document.draft->setDefaultSubdocumentSectionType(QStringLiteral("AS-IS"));
        }
        // Reading happens before the document has a window, so the binder is not reachable yet.
        document.hasBinder = false;
        // Were the binder reachable while the list is set below, Scene's unlisted type would be
        // cleared before the repair could see it. This pass delivers earlier posts, so that the
        // recorder starts from none.
        runOneEventLoopPass();

        // What reading gives: the list, then the level lists; then, with everything in place, the repair.
        PostRecorder posts(PLMSectionTypesDidChangeNotification, &document);
        model.setSectionTypes(PLMSectionTypesModel::defaultSectionTypes());
        const QString heading = model.sectionTypes().first().toMap().value(PLMSectionTypeIdentifierKey).toString();
        // H in a case stands for Heading's identifier, which is read from the list once that is
        // set. The anchored pattern matches whole entries only, and the list is taken by value, so
        // the case itself is not altered.
        const auto withHeading = [&](QStringList levels) {
            levels.replaceInStrings(QRegularExpression(QStringLiteral("^H$")), heading);
            return levels;
        };
        model.setFolderLevelTypes(withHeading(c.folderLevels));
        model.setTextContainerLevelTypes(c.containerLevels);
        // Something for the repair to discard: it empties the undo stack, while a call that finds
        // nothing to repair leaves this step in place.
        document.undo.registerUndo(&document, [] {});
        document.hasBinder = c.attachBinder;
        EXPECT_EQ(model.fixSectionTypesIfNecessary(), c.placeholderUsed);

        if (c.placeholderUsed) {
            // The repair puts the N/A type last in the list, and its identifier replaces the old
            // spellings.
            const QVariantMap last = model.sectionTypes().last().toMap();
            EXPECT_EQ(last.value(PLMSectionTypeNameKey).toString(), QStringLiteral("N/A"));
            const QString asIs = last.value(PLMSectionTypeIdentifierKey).toString();
            EXPECT_EQ(model.sectionTypeNameForIdentifier(asIs), QStringLiteral("N/A"));
            if (scene) {
                EXPECT_EQ(scene->sectionType(), c.attachBinder ? asIs : QStringLiteral("AS-IS"));
                EXPECT_EQ(scene->binderParent()->defaultSubdocumentSectionType(),
                    c.attachBinder ? asIs : QStringLiteral("as-IS"));
            }
            QStringList expectedFolders = withHeading(c.folderLevels);
            // contains() minds the case and the replacement does not, which mirrors the rule for
            // level lists: without an exact AS-IS the list is expected back unchanged.
            if (c.folderLevels.contains(QStringLiteral("AS-IS")))
                expectedFolders.replaceInStrings(
                    QRegularExpression(QStringLiteral("^as-is$"), QRegularExpression::CaseInsensitiveOption), asIs);
            EXPECT_EQ(model.folderLevelTypes(), expectedFolders);
            EXPECT_EQ(model.textContainerLevelTypes(), c.containerLevels);
            EXPECT_TRUE(document.hasChanges);
            EXPECT_FALSE(document.undo.canUndo());
        } else {
            EXPECT_EQ(document.draft->defaultSubdocumentSectionType(), QStringLiteral("AS-IS"));
            EXPECT_FALSE(document.hasChanges);
            EXPECT_TRUE(document.undo.canUndo());
        }
        // The posts of the setters and of the repair fold into one. In the case with only the
        // roots, the setters alone account for it.
        EXPECT_EQ(posts.count(), 0);
        runOneEventLoopPass();
        EXPECT_EQ(posts.count(), 1);
    }
}

TEST(SectionTypes, PopUpRows)
{
    SectionTypesProject p;
    p.addType(QStringLiteral("Fourth"));
    ASSERT_EQ(p.model.sectionTypes().size(), 4);
    struct Row {
        qsizetype index;
        QString own;
        QString forDescendants;
    };
    // With four types, the item's own types take rows 3 to 6 and the types for its descendants
    // rows 10 to 13, so row 6 is the fourth type and row 10 the first again. The other rows tried,
    // the negative one included, give an empty string in both look-ups.
    const Row rows[] = {{0, "", ""}, {1, "", ""}, {2, "", ""}, {3, p.id(0), ""}, {6, p.id(3), ""}, {7, "", ""},
        {9, "", ""}, {10, "", p.id(0)}, {13, "", p.id(3)}, {14, "", ""}, {-5, "", ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(p.model.sectionTypeForPullDownIndex(row.index), row.own);
        EXPECT_FALSE(p.model.sectionTypeForPullDownIndex(row.index).isNull());
        EXPECT_EQ(p.model.subdocumentSectionTypeForPullDownIndex(row.index), row.forDescendants);
    }
    // The way back leads to the first block: the third type is at 3 + 2 = 5. A null identifier
    // gives row 1, and one that the list lacks gives -1.
    EXPECT_EQ(p.model.sectionTypePullDownIndexForIdentifier(p.id(2)), 5);
    EXPECT_EQ(p.model.sectionTypePullDownIndexForIdentifier(QString()), 1);
    EXPECT_EQ(p.model.sectionTypePullDownIndexForIdentifier(QStringLiteral("nowhere")), -1);
}

TEST(SectionTypes, AssignmentsAreUndoSteps)
{
    SectionTypesProject p;
    const QString sub = p.id(1);
    struct Case {
        const char* label;
        bool defaults;
        QStringList types;
        // Pointers to members, because the project of a case is built later, in the loop;
        // q.*member then picks the item from it.
        std::vector<PLMBinderDocumentPointer SectionTypesProject::*> items;
        const char* actionName;
        // Titles the notification carries; empty when nothing changed.
        QStringList announced;
    };
    // For defaults, the titles are not merged: Part brings Part, Chapter and Scene, then Chapter
    // brings Chapter and Scene again.
    const Case cases[] = {
        {"one type for three items", false, {sub},
            {&SectionTypesProject::scene, &SectionTypesProject::loose, &SectionTypesProject::child},
            "Change Section Types", {"Scene", "Loose", "Child"}},
        {"one item", false, {sub}, {&SectionTypesProject::scene}, "Change Section Type", {"Scene"}},
        {"defaults announce each item with its subtree", true, {sub},
            {&SectionTypesProject::part, &SectionTypesProject::chapter}, "Change Default Section Types",
            {"Part", "Chapter", "Scene", "Chapter", "Scene"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SectionTypesProject q;
        QStringList uuids;
        for (auto member : c.items)
            uuids.append((q.*member)->uniqueID());
        PostRecorder posts(PLMBinderDocumentsSectionTypesDidChangeNotification, &q.document);
        if (c.defaults)
            q.model.setDefaultSubdocumentSectionTypes_forBinderDocumentsWithUniqueIDs({q.id(1)}, uuids);
        else
            q.model.setSectionTypes_forBinderDocumentsWithUniqueIDs({q.id(1)}, uuids);
        // One call is one step, whether it names one item or three, so a single undo below must
        // clear all of them.
        EXPECT_EQ(q.document.undo.undoCount(), 1);
        EXPECT_EQ(q.document.undo.undoActionName(), QString::fromUtf8(c.actionName));
        EXPECT_EQ(posts.changedTitles(), c.announced);
        for (auto member : c.items) {
            const auto& item = q.*member;
            EXPECT_EQ(c.defaults ? item->defaultSubdocumentSectionType() : item->sectionType(), q.id(1));
        }
        EXPECT_TRUE(q.document.hasChanges);
        q.document.undo.undo();
        for (auto member : c.items) {
            const auto& item = q.*member;
            EXPECT_TRUE((c.defaults ? item->defaultSubdocumentSectionType() : item->sectionType()).isEmpty());
        }
        EXPECT_EQ(q.document.undo.redoActionName(), QString::fromUtf8(c.actionName));
        q.document.undo.redo();
        EXPECT_EQ(
            (c.defaults ? (q.*c.items.front())->defaultSubdocumentSectionType() : (q.*c.items.front())->sectionType()),
            q.id(1));
    }

    // The draft root takes no own type but the step is still recorded; an identical assignment changes
    // nothing and announces nothing; an empty identifier clears.
    PostRecorder posts(PLMBinderDocumentsSectionTypesDidChangeNotification, &p.document);
    p.model.setSectionTypes_forBinderDocumentsWithUniqueIDs({sub}, {p.document.draft->uniqueID()});
    EXPECT_TRUE(p.document.draft->sectionType().isNull());
    EXPECT_EQ(p.document.undo.undoActionName(), QStringLiteral("Change Section Type"));
    EXPECT_EQ(posts.count(), 0);
    EXPECT_FALSE(p.document.hasChanges);
    p.model.setDefaultSubdocumentSectionTypes_forBinderDocumentsWithUniqueIDs({sub}, {p.document.draft->uniqueID()});
    EXPECT_EQ(p.document.draft->defaultSubdocumentSectionType(), sub);
    p.model.setSectionTypes_forBinderDocumentsWithUniqueIDs({sub}, {p.scene->uniqueID()});
    // Drops the post of the assignment just made, so that the count for the identical one starts
    // at zero.
    posts.posts.clear();
    p.model.setSectionTypes_forBinderDocumentsWithUniqueIDs({sub}, {p.scene->uniqueID()});
    EXPECT_EQ(posts.count(), 0);
    // GONE matches no item and is passed over, while Scene in the same call is still cleared and
    // announced.
    p.model.setSectionTypes_forBinderDocumentsWithUniqueIDs({QString()}, {p.scene->uniqueID(), QStringLiteral("GONE")});
    EXPECT_TRUE(p.scene->sectionType().isNull());
    EXPECT_EQ(posts.changedTitles(), QStringList {QStringLiteral("Scene")});
    // Without a type in the list no step is recorded, unlike the call on the draft root above,
    // which changed nothing but still left one.
    const int steps = p.document.undo.undoCount();
    p.model.setSectionTypes_forBinderDocumentsWithUniqueIDs({}, {p.scene->uniqueID()});
    EXPECT_EQ(p.document.undo.undoCount(), steps);
}
