/*
 * These tests pin down how the label and status model edits its lists and how those edits reach
 * the items of a project. Each test builds a fresh project around a fake document, drives the
 * model, then checks the lists, the items' tags, the posted notifications and the document's undo
 * stack and change flag. The tag -1 stands for "no label" or "no status" throughout, and most
 * look-ups fall back to it. The last two tests turn to drawing: label tints over a background and
 * the round colour chips, in a light and a dark view.
 */
#include "MetadataTestSupport.h"

#include "app/metadata/PLMApplicationImages.h"
#include "app/metadata/PLMLabelAndStatusModel.h"

#include "platform/appkit/NamedColorCatalog.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/ScopedDefault.h"

#include <QWidget>

namespace labelstest {

// An invalid colour leaves the colour key out of the entry altogether, so label(1, "Clear",
// QColor()) and label(1, "Clear") build the same map.
QVariantMap label(qint64 tag, const QString& name, const QColor& color = QColor())
{
    QVariantMap entry {{PLMLabelTag, tag}, {PLMLabelName, name}};
    if (color.isValid())
        entry.insert(PLMLabelColor, color);
    return entry;
}

QVariantMap status(qint64 tag, const QString& name)
{
    return {{PLMStatusTag, tag}, {PLMStatusName, name}};
}

// Keeps the order of the list, so comparing the result checks positions as well as values. An
// entry without the key reads as 0, which is also a real tag.
QList<qint64> tagsOf(const QVariantList& entries, const QString& key)
{
    QList<qint64> tags;
    for (const QVariant& entry : entries)
        tags.append(entry.toMap().value(key).toLongLong());
    return tags;
}

using ::ScopedDefault;

// The view is built on the first call and shared by later ones; callers borrow the pointer and
// must not delete it. Its near-black window colour is what sets it apart from lightView().
QWidget* darkView()
{
    static const std::unique_ptr<QWidget> view = viewWithWindowColour(QColor(30, 30, 30));
    return view.get();
}

QWidget* lightView()
{
    static const std::unique_ptr<QWidget> view = viewWithWindowColour(QColor(240, 240, 240));
    return view.get();
}

} // namespace labelstest

struct LabelsProject {
    // Starts from the default lists: tags -1 and 0 to 5, with the no-label entry at index 0. The
    // three items begin with neither label nor status, which the undo checks rely on when they
    // expect -1.
    LabelsProject()
    {
        model.setUpLabelAndStatusListsForNewProject();
        scene = document.add(document.draft, QStringLiteral("Scene"));
        note = document.add(document.research, QStringLiteral("Note"));
        idea = document.add(document.research, QStringLiteral("Idea"));
    }
    FakeMetadataDocument document;
    // Declared after the document because it is constructed from it; members are built in this
    // order and destroyed in reverse.
    PLMLabelAndStatusModel model {document};
    PLMBinderDocumentPointer scene, note, idea;
};

TEST(LabelAndStatusLists, ReplacingAList)
{
    // The tags are the expected ones in list order, and next is the tag the model would hand out
    // afterwards.
    struct Case {
        const char* label;
        QString title;
        QVariantList labels;
        QList<qint64> tags;
        QString firstName;
        qint64 next;
    };
    // The next tag is one above the largest, but never below 1: a list holding only -1 gives 1,
    // and so does one whose largest tag is 0. With duplicates 2, 2, 5 the second 2 becomes 6, so
    // the next is 7.
    const Case cases[] = {
        {"an empty list keeps only the no-label entry", QString(), {}, {-1}, "No Label", 1},
        {"named after the field's own title", QStringLiteral("Tag"), {}, {-1}, "No Tag", 1},
        {"duplicates take new tags after the largest, the first keeps its own", QString(),
            {labelstest::label(2, "A", Qt::red), labelstest::label(2, "B", Qt::green),
                labelstest::label(5, "C", Qt::blue)},
            {-1, 2, 6, 5}, "No Label", 7},
        {"two no-label entries both stay, wherever they are", QString(),
            {labelstest::label(0, "A", Qt::red), labelstest::label(-1, "None"), labelstest::label(-1, "Nothing")},
            {0, -1, -1}, "A", 1},
        {"the default list", QString(), PLMDefaultLabelList(), {-1, 0, 1, 2, 3, 4, 5}, "No Label", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LabelsProject p;
        // The title has to be in place before the list is replaced, because the no-label entry
        // added to an empty list takes its name from it. It also comes before the recorder, so
        // that the count covers the replacement alone.
        p.model.setLabelTitle(c.title);
        PostRecorder posts(PLMLabelAndStatusSettingsDidChangeNotification, &p.document);
        p.model.setLabelList(c.labels);
        EXPECT_EQ(labelstest::tagsOf(p.model.labelList(), PLMLabelTag), c.tags);
        EXPECT_EQ(p.model.labelList().first().toMap().value(PLMLabelName).toString(), c.firstName);
        EXPECT_EQ(p.model.nextUsableLabelTag(), c.next);
        // One replacement is one post, even when the model had to add an entry or renumber a
        // duplicate.
        EXPECT_EQ(posts.count(), 1);
    }

    // The status list's own entry keeps its fixed name whatever the field is called.
    LabelsProject p;
    p.model.setStatusTitle(QStringLiteral("Stage"));
    EXPECT_EQ(p.model.statusTitle(), QStringLiteral("Stage"));
    // This list has no entry for -1, so the name checked next comes from the one the model adds
    // itself.
    p.model.setStatusList({labelstest::status(3, "Drafted")});
    EXPECT_EQ(p.model.statusNameForTag(-1), QStringLiteral("No Status"));
    p.model.setStatusTitle(QString());
    EXPECT_EQ(p.model.statusTitle(), QStringLiteral("Status"));
}

TEST(LabelAndStatusLists, DeletedTagsLeaveEveryItem)
{
    LabelsProject p;
    p.scene->setLabel(3);
    p.note->setLabel(2);
    p.idea->setStatus(4);
    // An empty step gives the undo stack something to lose; without it the later check that the
    // history was cleared would pass on a stack that was empty all along.
    p.document.undo.registerUndo(&p, [] {});

    // Replacing without removing anything leaves items and undo history alone.
    p.model.setLabelList(PLMDefaultLabelList());
    EXPECT_TRUE(p.document.undo.canUndo());
    EXPECT_FALSE(p.document.hasChanges);

    QVariantList labels = PLMDefaultLabelList();
    // With the no-label entry at index 0, tag n sits at index n + 1.
    labels.removeAt(4); // tag 3
    const QDateTime before = p.scene->modifiedDate();
    p.model.setLabelList(labels);
    EXPECT_EQ(p.scene->label(), -1);
    EXPECT_EQ(p.note->label(), 2);
    // Losing a deleted label does not count as an edit of the item, so its modification date must
    // stay as it was.
    EXPECT_EQ(p.scene->modifiedDate(), before);
    EXPECT_TRUE(p.document.hasChanges);
    // A step kept from before the deletion could put the removed tag back on an item.
    EXPECT_FALSE(p.document.undo.canUndo());

    p.model.setStatusList({labelstest::status(0, "To Do")});
    EXPECT_EQ(p.idea->status(), -1);
    // A tag handed out again never lands on an item that had the deleted entry.
    EXPECT_EQ(p.model.nextUsableLabelTag(), 6);
}

TEST(LabelAndStatusLists, LookUps)
{
    LabelsProject p;
    // A list whose no-label entry is not the first: an unknown tag still shows as "no label".
    p.model.setLabelList({labelstest::label(0, "Red", Qt::red), labelstest::label(1, "Blue", Qt::blue),
        labelstest::label(-1, "No Label")});
    struct Case {
        qint64 tag;
        qsizetype index;
        QString name;
        QColor color;
    };
    // Tag 9 is not in the list, so it resolves to index 2, where the no-label entry stands here,
    // and not to index 0.
    const Case cases[] = {
        {0, 0, "Red", Qt::red},
        {1, 1, "Blue", Qt::blue},
        {-1, 2, "No Label", QColor()},
        {9, 2, "No Label", QColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(p.model.labelIndexForTag(c.tag), c.index);
        EXPECT_EQ(p.model.labelNameForTag(c.tag), c.name);
        EXPECT_EQ(p.model.labelColorForTag(c.tag), c.color);
        EXPECT_EQ(p.model.labelForTag(c.tag).value(PLMLabelName).toString(), c.name);
    }
    EXPECT_EQ(p.model.labelTagForIndex(1), 1);
    // Index 3 is one past the end of this three-entry list. Out-of-range indexes on either side
    // give the no-label tag.
    EXPECT_EQ(p.model.labelTagForIndex(3), -1);
    EXPECT_EQ(p.model.labelTagForIndex(-1), -1);
    EXPECT_TRUE(p.model.labelTagIsValid(1));
    // Validity is the way to tell an unknown tag from a real "no label", since the look-ups above
    // answer the same for 9 and -1.
    EXPECT_FALSE(p.model.labelTagIsValid(9));

    // Name look-ups ignore case; nothing found is the platform's not-found marker, not -1.
    EXPECT_EQ(p.model.tagForLabelName(QStringLiteral("red")), 0);
    EXPECT_EQ(p.model.tagForLabelName(QString()), PLMLabelAndStatusModel::NotFound);
    EXPECT_EQ(p.model.tagForLabelName(QStringLiteral("Green")), PLMLabelAndStatusModel::NotFound);
    EXPECT_EQ(p.model.colorForLabelWithTitle_caseSensitive(QStringLiteral("BLUE"), false), QColor(Qt::blue));
    EXPECT_FALSE(p.model.colorForLabelWithTitle_caseSensitive(QStringLiteral("BLUE"), true).isValid());

    // Another project's tags map by name.
    const QVariantList other {labelstest::label(7, "blue", Qt::cyan), labelstest::label(8, "Mauve", Qt::magenta),
        QVariantMap {{PLMLabelTag, 9}}};
    // Tag 7 is "blue" in the other list, and that name matches "Blue" here regardless of case,
    // giving tag 1. The differing colour, cyan against blue, plays no part.
    EXPECT_EQ(p.model.labelTagMatchingExternalProjectLabelTag_externalLabelList(7, other), 1);
    EXPECT_EQ(
        p.model.labelTagMatchingExternalProjectLabelTag_externalLabelList(8, other), PLMLabelAndStatusModel::NotFound);
    // Entry 9 exists in the other list but has no name to match by.
    EXPECT_EQ(
        p.model.labelTagMatchingExternalProjectLabelTag_externalLabelList(9, other), PLMLabelAndStatusModel::NotFound);
    EXPECT_EQ(
        p.model.labelTagMatchingExternalProjectLabelTag_externalLabelList(7, {}), PLMLabelAndStatusModel::NotFound);

    // Statuses: an unknown tag shows as no status too; names missing or null read as empty.
    p.model.setStatusList(
        {labelstest::status(0, "To Do"), QVariantMap {{PLMStatusTag, 1}, {PLMStatusName, QVariant()}}});
    EXPECT_EQ(p.model.statusNameForTag(5), QStringLiteral("No Status"));
    // The list was given without a -1 entry, so the added one stands first, at index 0.
    EXPECT_EQ(p.model.statusIndexForTag(5), 0);
    EXPECT_EQ(p.model.statusNameForTag(1), QString());
    // An empty list also answers 0, so the index alone does not prove that there is an entry to
    // read.
    EXPECT_EQ(PLMLabelAndStatusModel::statusIndexForTag_inStatusList(4, {}), 0);
}

TEST(LabelAndStatusLists, AddingEntriesAndColours)
{
    LabelsProject p;
    p.model.addLabelsToLabelList({labelstest::label(0, "Teal", QColor(0, 128, 128)), labelstest::label(0, "Colourless"),
        QVariantMap {{PLMLabelColor, QColor(Qt::black)}}, labelstest::label(3, "Plum", QColor(142, 69, 133))});
    // Incoming tags are ignored: Teal becomes 6 and Plum 7, following the default list's largest,
    // 5. The entry without a colour and the one without a name are dropped and use up no tag.
    EXPECT_EQ(labelstest::tagsOf(p.model.labelList(), PLMLabelTag), (QList<qint64> {-1, 0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(p.model.labelNameForTag(7), QStringLiteral("Plum"));

    p.model.addStatusNamesToStatusList({QStringLiteral("Shelved"), QStringLiteral("Sent")});
    // Shelved takes 6 and Sent 7; the look-up ignores case.
    EXPECT_EQ(p.model.tagForStatusName(QStringLiteral("sent")), 7);

    PostRecorder posts(PLMLabelAndStatusSettingsDidChangeNotification, &p.document);
    p.model.setLabelColor_forTag(QColor(Qt::yellow), 6);
    EXPECT_EQ(p.model.labelColorForTag(6), QColor(Qt::yellow));
    EXPECT_EQ(p.model.labelNameForTag(6), QStringLiteral("Teal"));
    p.model.setLabelColor_forTag(QColor(), 6);
    EXPECT_EQ(p.model.labelColorForTag(6), QColor(Qt::yellow));
    // The invalid colour neither changed the entry nor posted, so the single post belongs to the
    // yellow one.
    EXPECT_EQ(posts.count(), 1);
}

TEST(LabelAndStatusLists, AssignmentsAreUndoSteps)
{
    struct Case {
        const char* label;
        int kind; // 0 labels, 1 statuses, 2 created dates
        int items; // scene, note, idea in that order
        bool withRoot;
        const char* actionName;
    };
    const Case cases[] = {
        {"one label for three items", 0, 3, false, "Change Labels"},
        {"one label for one item", 0, 1, false, "Change Label"},
        {"statuses keep their own plural", 1, 2, false, "Change Status Settings"},
        {"a status", 1, 1, false, "Change Status"},
        {"created dates", 2, 3, false, "Change Created Dates"},
        {"the root is skipped but announced", 0, 1, true, "Change Labels"},
    };
    const QDateTime when(QDate(2020, 2, 29), QTime(12, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LabelsProject p;
        PLMBinderDocumentList items {p.scene, p.note, p.idea};
        items = items.mid(0, c.items);
        // The root goes in front of the items, so two identifiers are passed though just one item
        // can change. The action name is still plural, because it follows the number passed.
        if (c.withRoot)
            items.prepend(p.document.draft);
        const QStringList uuids = PLMBinderController::uniqueIDsForBinderDocuments(items);
        const QDateTime created = p.scene->createdDate();
        PostRecorder posts(c.kind == 2 ? PLMBinderDocumentsMetaDataDidChangeNotification
                                       : PLMBinderDocumentsLabelOrStatusDidChangeNotification,
            &p.document);
        PostRecorder modified(PLMBinderDocumentModifiedDateDidChangeNotification, nullptr);
        // A single value with several identifiers is applied to all of them.
        if (c.kind == 0)
            p.model.setLabels_forBinderDocumentsWithUniqueIDs({4}, uuids);
        else if (c.kind == 1)
            p.model.setStatusItems_forBinderDocumentsWithUniqueIDs({4}, uuids);
        else
            p.model.setCreatedDates_forBinderDocumentsWithUniqueIDs({when}, uuids);
        const auto value = [&](const PLMBinderDocumentPointer& item) {
            return c.kind == 0 ? QVariant(item->label())
                : c.kind == 1  ? QVariant(item->status())
                               : QVariant(item->createdDate());
        };
        const QVariant expected = c.kind == 2 ? QVariant(when) : QVariant(qint64(4));
        QStringList titles;
        for (const auto& item : items) {
            titles.append(item->title());
            if (PLMBinderDocument::isRootTypeCode(item->type()))
                EXPECT_NE(value(item), expected);
            else
                EXPECT_EQ(value(item), expected);
        }
        EXPECT_EQ(posts.count(), 1);
        // The one post lists the items in the order they were passed, including a root that was
        // left unchanged.
        EXPECT_EQ(posts.changedTitles(), titles);
        // Labels and statuses touch the modification date; created dates leave it.
        EXPECT_EQ(modified.count(), c.kind == 2 ? 0 : c.items);
        EXPECT_TRUE(p.document.hasChanges);
        EXPECT_EQ(p.document.undo.undoCount(), 1);
        EXPECT_EQ(p.document.undo.undoActionName(), QString::fromUtf8(c.actionName));

        p.document.undo.undo();
        EXPECT_EQ(c.kind == 2 ? QVariant(p.scene->createdDate()) : value(p.scene),
            c.kind == 2 ? QVariant(created) : QVariant(qint64(-1)));
        EXPECT_EQ(p.document.undo.redoActionName(), QString::fromUtf8(c.actionName));
        p.document.undo.redo();
        EXPECT_EQ(value(p.scene), expected);
    }

    // Assigning what an item already has changes nothing and posts nothing, but is still an undo step.
    LabelsProject p;
    p.scene->setLabel(2);
    PostRecorder posts(PLMBinderDocumentsLabelOrStatusDidChangeNotification, &p.document);
    // Scene already has label 2, and no item answers to the second identifier, which is passed
    // over along with its value 3.
    p.model.setLabels_forBinderDocumentsWithUniqueIDs({2, 3}, {p.scene->uniqueID(), QStringLiteral("GONE")});
    EXPECT_EQ(posts.count(), 0);
    EXPECT_FALSE(p.document.hasChanges);
    EXPECT_EQ(p.document.undo.undoCount(), 1);
    // Each item takes its own value when as many are given; tags are not checked against the list.
    p.model.setLabels_forBinderDocumentsWithUniqueIDs({40, 41}, {p.scene->uniqueID(), p.note->uniqueID()});
    EXPECT_EQ(p.scene->label(), 40);
    EXPECT_EQ(p.note->label(), 41);
    p.model.setLabels_forBinderDocumentsWithUniqueIDs({}, {p.scene->uniqueID()});
    // An empty list of values registers no step: the count stays at the two made by the calls
    // before it.
    EXPECT_EQ(p.document.undo.undoCount(), 2);
}

TEST(LabelAndStatusLists, TintsInBothAppearances)
{
    LabelsProject p;
    p.model.setLabelList(
        {labelstest::label(0, "Red", QColor::fromRgbF(1, 0, 0)), labelstest::label(1, "Clear", QColor())});
    p.scene->setLabel(0);
    p.note->setLabel(1);
    const QColor background(10, 20, 30);
    // An invalid darkShare means the preference is left unset and the model's own default applies.
    struct Case {
        const char* label;
        QWidget* view;
        QVariant darkShare;
        QColor expected;
    };
    // The default share is one half: red over white gives 1, 0.5, 0.5 and over black 0.5, 0, 0. A
    // dark share of 0.25 leaves a quarter of the red. The background passed in does not enter the
    // blend.
    const Case cases[] = {
        {"light: blended into white", labelstest::lightView(), QVariant(), QColor::fromRgbF(1, 0.5, 0.5)},
        {"dark: blended into black", labelstest::darkView(), QVariant(), QColor::fromRgbF(0.5, 0, 0)},
        {"dark with its own share", labelstest::darkView(), QVariant(0.25), QColor::fromRgbF(0.25, 0, 0)},
        {"the light share is not the dark one", labelstest::lightView(), QVariant(0.25), QColor::fromRgbF(1, 0.5, 0.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Lives for one iteration, so a share set for one case does not carry over into the next.
        std::optional<labelstest::ScopedDefault> share;
        if (c.darkShare.isValid())
            share.emplace(QStringLiteral("PLMLabelTintOpacityDark"), c.darkShare);
        const QColor tint = p.model.tintedLabelColorForBinderDocument_backgroundColor_view_allowNil(
            p.scene.get(), background, c.view, true);
        // The tolerance leaves room for rounding to 8 bits a channel: 0.5 becomes 128/255, about
        // 0.00196 away.
        EXPECT_NEAR(tint.redF(), c.expected.redF(), 0.002);
        EXPECT_NEAR(tint.greenF(), c.expected.greenF(), 0.002);
        EXPECT_NEAR(tint.blueF(), c.expected.blueF(), 0.002);
    }
    // No label: nothing when allowed, else the background; a label without colour or an unknown tag: the
    // background.
    EXPECT_FALSE(
        p.model.tintedLabelColorForBinderDocument_backgroundColor_view_allowNil(p.idea.get(), background, nullptr, true)
            .isValid());
    EXPECT_EQ(
        p.model.tintedLabelColorForBinderDocument_backgroundColor_view_allowNil(nullptr, background, nullptr, false),
        background);
    EXPECT_EQ(p.model.tintedLabelColorForBinderDocument_backgroundColor_view_allowNil(
                  p.note.get(), background, nullptr, true),
        background);
    // Tag 12 is not in the list. Unlike an item with no label, it yields the background even
    // though an empty result is allowed.
    p.idea->setLabel(12);
    EXPECT_EQ(p.model.tintedLabelColorForBinderDocument_backgroundColor_view_allowNil(
                  p.idea.get(), background, nullptr, true),
        background);

    // The background of the preference of each kind, per appearance.
    labelstest::ScopedDefault cards(QStringLiteral("PLMIndexCardsBackgroundColorLight"), QStringLiteral("0 0 1 1"));
    labelstest::ScopedDefault rows(QStringLiteral("PLMOutlinerBackgroundColor"), QStringLiteral("0 1 0 1"));
    // The item's tag is still unknown, so no tint is mixed in and the preference's colour comes
    // back as it is. The two strings hold red, green, blue and alpha in that order.
    EXPECT_EQ(p.model.tintedLabelColorForBinderDocument_backgroundColorType_view(
                  p.idea.get(), PLMLabelAndStatusModel::IndexCardBackground, labelstest::lightView()),
        QColor::fromRgbF(0, 0, 1));
    EXPECT_EQ(p.model.tintedLabelColorForBinderDocument_backgroundColorType_view(
                  p.idea.get(), PLMLabelAndStatusModel::OutlinerBackground, labelstest::darkView()),
        QColor::fromRgbF(0, 1, 0));
}

TEST(LabelAndStatusLists, ColourChips)
{
    LabelsProject p;
    // The no-label entry, or one without colour, shows the "no-label" image.
    const platform::Image none = p.model.iconForLabelAtIndex(0);
    const platform::Image noLabel = PLMApplicationImages::imageNamed(QStringLiteral("no-label"));
    // Should the image fail to load, two null images could compare equal and the checks below
    // would prove nothing.
    ASSERT_FALSE(noLabel.isNull());
    EXPECT_TRUE(none == noLabel);
    EXPECT_TRUE(PLMLabelAndStatusModel::iconForLabel(labelstest::label(4, "Clear")) == noLabel);

    const QColor red(230, 20, 20);
    const QVariantMap entry = labelstest::label(0, "Red", red);
    // Rasterised at the size asked for, so one point is one pixel and the coordinates below can be
    // read as points.
    const auto pixels = [&](QWidget* view) {
        return PLMLabelAndStatusModel::iconForLabel_imageSize_borderSize_stroke_view(
            entry, QSizeF(16, 16), QSizeF(2, 2), true, view)
            .rasterised(QSize(16, 16));
    };
    const QImage light = pixels(labelstest::lightView());
    const QImage dark = pixels(labelstest::darkView());
    // A 12-point circle in the middle: its centre is the label colour, the corners stay clear.
    EXPECT_EQ(QColor(light.pixel(8, 8)).rgb(), red.rgb());
    EXPECT_EQ(qAlpha(light.pixel(0, 0)), 0);
    // Column 1 lies in the 2-point border left of the circle, which begins at column 2, where the
    // outline is compared next.
    EXPECT_EQ(qAlpha(light.pixel(1, 8)), 0);
    // The outline darkens the circle's edge in the light appearance only.
    EXPECT_LT(qRed(light.pixel(2, 8)), qRed(dark.pixel(2, 8)));
    EXPECT_EQ(QColor(dark.pixel(8, 8)).rgb(), red.rgb());

    const platform::Image blank = PLMLabelAndStatusModel::blankLabelImage();
    EXPECT_EQ(blank.size(), QSizeF(16, 16));
    EXPECT_EQ(blank, PLMLabelAndStatusModel::blankLabelImage());
    EXPECT_EQ(qAlpha(blank.rasterised(QSize(16, 16)).pixel(8, 8)), 0);
}
