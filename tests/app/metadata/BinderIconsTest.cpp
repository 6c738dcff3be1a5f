/*
 * Checks which picture a binder item gets and how that picture is then altered, from the recipe
 * (image name, base picture, tint, overlay and fade flags) to the finished 16-point image.
 * IconsProject builds a small fake project whose document, labels and options feed one icon maker.
 * Tests change that state and ask for a recipe again, so an answer reflects the state at the time
 * of the call. Pixels are looked at only where the drawing itself matters; elsewhere recipe fields
 * are compared. The later tests cover custom icon files in a project's icon folder, icons for
 * bookmark URLs, and the text attributes of cell titles and placeholders.
 */
#include "MetadataTestSupport.h"
#include "support/TemporaryFolder.h"

#include "app/binder/PLMCollection.h"
#include "app/metadata/PLMApplicationImages.h"
#include "app/metadata/PLMBinderIcons.h"
#include "app/metadata/PLMIconManagerSheetController.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMProjectDisplayOptions.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"

#include <QDir>
#include <QFile>
#include <functional>

// A project made of a fake document and the real label, option and icon classes, so the tests can
// set exactly the state that an icon depends on.
struct IconsProject {
    // The body runs after all members are built, so the icon maker already refers to the label
    // model whose list is replaced here. The tint tests rely on these two tags: 0 has a colour
    // that tints, 1 is white, and any other number, such as 9, matches no entry.
    explicit IconsProject(const QString& folder)
    {
        document.snapshotsFolder = folder;
        labels.setUpLabelAndStatusListsForNewProject();
        labels.setLabelList({QVariantMap {{PLMLabelTag, qint64(0)}, {PLMLabelName, QStringLiteral("Red")},
                                 {PLMLabelColor, QColor(Qt::red)}},
            QVariantMap {{PLMLabelTag, qint64(1)}, {PLMLabelName, QStringLiteral("White")},
                {PLMLabelColor, QColor(Qt::white)}}});
    }
    PLMBinderDocumentPointer add(const PLMBinderDocumentPointer& parent, qint64 type)
    {
        return document.add(parent, QStringLiteral("Item"), type);
    }
    // Only creates the item's snapshot folder and leaves it empty. That is enough for the item to
    // count as having snapshots and to get an "-S" name where one exists.
    void giveSnapshots(const PLMBinderDocumentPointer& item)
    {
        QDir().mkpath(document.pathOfSnapshotsArchiveForBinderDocument(*item));
    }
    // The two null arguments are the templates and trash folders. They are needed only when no
    // icon maker is passed; here the document behind `icons` says which folders those are. Nothing
    // is kept between calls, so a recipe must be asked for again after any change to the item or
    // the options.
    std::optional<PLMBinderIconRecipe> recipe(const PLMBinderDocumentPointer& item, bool overlays = true)
    {
        return PLMBinderIcons::iconRecipeForBinderDocument(item, &icons, QString(), overlays, true, nullptr, nullptr);
    }

    // The order of these members matters, as C++ initialises them in the order of declaration:
    // labels and options take the document, and the icon maker takes all three.
    FakeMetadataDocument document;
    PLMLabelAndStatusModel labels {document};
    PLMProjectDisplayOptions options {document};
    PLMBinderIcons icons {document, labels, options};
};

class BinderIconsTest : public TemporaryFolderTest { };

TEST_F(BinderIconsTest, NamesByTypeAndContent)
{
    struct Case {
        const char* label;
        // A function rather than a ready item, because a case may also fill the trash, switch an
        // option on or create folders in the project it is given.
        std::function<PLMBinderDocumentPointer(IconsProject&)> make;
        // Empty when the picture does not come from the named application images.
        const char* imageName;
    };
    using T = PLMBinderDocument::Type;
    // Names are put together from the item's kind and its content. For example, a folder with the
    // label option on, text and snapshots gives "BinderGroup" + "White" + "WithText" + "-S".
    const Case cases[] = {
        {"draft", [](IconsProject& p) { return p.document.draft; }, "BinderDraft"},
        {"research", [](IconsProject& p) { return p.document.research; }, "BinderResearch"},
        {"empty trash", [](IconsProject& p) { return p.document.trash; }, "BinderTrashEmpty"},
        {"full trash",
            [](IconsProject& p) {
                // A single child is enough to change the trash from its empty to its full picture.
                p.add(p.document.trash, T::TextType);
                return p.document.trash;
            },
            "BinderTrashFull"},
        {"folder with snapshots only has no snapshot form",
            [](IconsProject& p) {
                auto item = p.add(p.document.draft, T::FolderType);
                // Snapshots alone must not add the suffix: "BinderGroup-S" has no artwork, as the
                // end of this test confirms, so the name would lead to a null image.
                p.giveSnapshots(item);
                return item;
            },
            "BinderGroup"},
        {"folder with text and snapshots",
            [](IconsProject& p) {
                auto item = p.add(p.document.draft, T::FolderType);
                p.document.withText.insert(item->uniqueID());
                // Text takes precedence over a synopsis: with both present, the name says
                // "WithText" and not "Synopsis".
                p.document.withSynopsis.insert(item->uniqueID());
                p.giveSnapshots(item);
                return item;
            },
            "BinderGroupWithText-S"},
        {"folder with a synopsis",
            [](IconsProject& p) {
                auto item = p.add(p.document.draft, T::FolderType);
                p.document.withSynopsis.insert(item->uniqueID());
                return item;
            },
            "BinderGroupSynopsis"},
        {"folder when icons show labels",
            [](IconsProject& p) {
                // The white form follows from the option alone; this case gives the folder no
                // label.
                p.options.setShowLabelsInIcons(true);
                auto item = p.add(p.document.draft, T::FolderType);
                p.document.withText.insert(item->uniqueID());
                p.giveSnapshots(item);
                return item;
            },
            "BinderGroupWhiteWithText-S"},
        {"text with text",
            [](IconsProject& p) {
                auto item = p.add(p.document.draft, T::TextType);
                p.document.withText.insert(item->uniqueID());
                return item;
            },
            "BinderText"},
        {"empty text", [](IconsProject& p) { return p.add(p.document.draft, T::TextType); }, "BinderTextBlank"},
        {"text group with a synopsis and snapshots",
            [](IconsProject& p) {
                auto item = p.add(p.document.draft, T::TextType);
                // A text item becomes a group by having a child, not by its type. With a synopsis
                // but no text it shows as an index card, and unlike the plain folder above it does
                // have a snapshot form.
                p.add(item, T::TextType);
                p.document.withSynopsis.insert(item->uniqueID());
                p.giveSnapshots(item);
                return item;
            },
            "BinderIndexCardGroup-S"},
        {"empty script",
            [](IconsProject& p) {
                auto item = p.add(p.document.draft, T::TextType);
                // The type stays TextType; text mode 1 is what selects the script names in place
                // of the text ones.
                item->setTextMode(1);
                return item;
            },
            "BinderScriptBlank"},
        {"script with text and snapshots",
            [](IconsProject& p) {
                auto item = p.add(p.document.draft, T::TextType);
                item->setTextMode(1);
                p.document.withText.insert(item->uniqueID());
                p.giveSnapshots(item);
                return item;
            },
            "BinderScript-S"},
        {"image", [](IconsProject& p) { return p.add(p.document.research, T::ImageType); }, "BinderImage"},
        {"image with children",
            [](IconsProject& p) {
                auto item = p.add(p.document.research, T::ImageType);
                p.add(item, T::TextType);
                return item;
            },
            "BinderImageGroup"},
        {"PDF", [](IconsProject& p) { return p.add(p.document.research, T::PDFType); }, "BinderPDF"},
        {"web archive", [](IconsProject& p) { return p.add(p.document.research, T::WebArchiveType); }, "BinderWebDoc"},
        {"web archive with children",
            [](IconsProject& p) {
                auto item = p.add(p.document.research, T::WebArchiveType);
                p.add(item, T::TextType);
                return item;
            },
            "BinderWebGroup"},
        {"media holding sound only",
            [](IconsProject& p) {
                auto item = p.add(p.document.research, T::MediaType);
                // The setting is enough by itself: no file path is given for this item.
                item->mutableMediaSettings().insert(PLMMediaFileContainsSoundOnlyKey, true);
                return item;
            },
            "BinderSound"},
        {"media whose file is audio",
            [](IconsProject& p) {
                auto item = p.add(p.document.research, T::MediaType);
                // Nothing is created at this path, so the choice rests on the file name and not on
                // the file's content.
                p.document.filePaths.insert(item->uniqueID(), QStringLiteral("/nowhere/interview.mp3"));
                return item;
            },
            "BinderSound"},
        {"video with children",
            [](IconsProject& p) {
                auto item = p.add(p.document.research, T::MediaType);
                p.document.filePaths.insert(item->uniqueID(), QStringLiteral("/nowhere/clip.mp4"));
                p.add(item, T::TextType);
                return item;
            },
            "BinderMovieGroup"},
        {"search collection",
            [](IconsProject& p) {
                auto item = p.add(p.document.research, T::EditorRepresentationType);
                // An item of this type takes its icon from the collection it stands for, so a
                // saved search and a regular collection differ although the item type is the same.
                item->setRepresentedCollection(PLMCollection::initSavedSearchCollection());
                return item;
            },
            "CollectionsSearchIcon"},
        {"collection",
            [](IconsProject& p) {
                auto item = p.add(p.document.research, T::EditorRepresentationType);
                item->setRepresentedCollection(PLMCollection::initRegularCollection());
                return item;
            },
            "CollectionsIcon"},
        {"other file: its own file icon", [](IconsProject& p) { return p.add(p.document.research, T::OtherType); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new project for each case, as the cases change options and the trash, and those
        // changes would otherwise reach the cases after them.
        IconsProject p(folder());
        const PLMBinderDocumentPointer item = c.make(p);
        const auto recipe = p.recipe(item);
        ASSERT_TRUE(recipe);
        EXPECT_EQ(recipe->imageName, QString::fromUtf8(c.imageName));
        // This holds for the nameless case too: the other file has no image name but must still
        // carry a picture.
        EXPECT_FALSE(recipe->baseImage.isNull());
        // None of the cases uses an alias, a template or an item inside the trash, so a flag set
        // here would mean that the steps after the choice of picture leak into ordinary items.
        EXPECT_FALSE(recipe->templateOverlay || recipe->aliasOverlay || recipe->trashFaded);
        // The recipe only describes the icon; this goes through the drawing as well and checks the
        // size that rows are laid out for.
        const platform::Image icon = p.icons.iconForBinderDocument(item);
        EXPECT_EQ(icon.size(), QSizeF(16, 16));
    }
    // Every name the icons use has artwork: the icon theme's at several sizes, or the drawn stand-in's two.
    for (const QString& name : PLMApplicationImages::drawnImageNames()) {
        const platform::Image image = PLMApplicationImages::imageNamed(name);
        ASSERT_FALSE(image.isNull()) << qPrintable(name);
        EXPECT_GE(image.representations().size(), 2);
        const QImage pixels = image.rasterised(QSize(32, 32)).convertToFormat(QImage::Format_ARGB32);
        int painted = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x)
                painted += pixels.pixelColor(x, y).alpha() > 0 ? 1 : 0;
        }
        // Catches an image that exists but draws as good as nothing: more than 20 of the 32 × 32 =
        // 1024 pixels must have some opacity.
        EXPECT_GT(painted, 20) << qPrintable(name);
    }
    // A name without artwork gives a null image and no substitute. Web archives use "BinderWebDoc"
    // and "BinderWebGroup", so plain "BinderWeb" is not a name either.
    EXPECT_TRUE(PLMApplicationImages::imageNamed(QStringLiteral("BinderGroup-S")).isNull());
    EXPECT_TRUE(PLMApplicationImages::imageNamed(QStringLiteral("BinderWeb")).isNull());
    // A null item is the case in which there is no recipe at all, which is why the result is
    // optional.
    EXPECT_FALSE(
        PLMBinderIcons::iconRecipeForBinderDocument(nullptr, nullptr, QString(), true, true, nullptr, nullptr));
}

TEST_F(BinderIconsTest, OverlaysTintAndFading)
{
    IconsProject p(folder());
    auto templates = p.add(p.document.research, PLMBinderDocument::FolderType);
    auto model = p.add(templates, PLMBinderDocument::TextType);
    // The document knows its templates folder by unique ID. This line alone turns the ordinary
    // folder into the templates folder and its child into a template.
    p.document.templatesFolderUUID = templates->uniqueID();
    auto trashed = p.add(p.document.trash, PLMBinderDocument::TextType);
    auto movie = p.add(p.document.research, PLMBinderDocument::MediaType);
    movie->setMediaFileIsAlias(true);
    auto file = p.add(p.document.research, PLMBinderDocument::OtherType);
    // The alias flag is set on both a media item and another kind of file, to show below that the
    // flag alone does not bring the overlay.
    file->setMediaFileIsAlias(true);

    EXPECT_EQ(p.recipe(templates)->imageName, QStringLiteral("BinderTemplateFolder"));
    // The templates folder has a picture of its own, so only the items inside it are marked with
    // the overlay.
    EXPECT_FALSE(p.recipe(templates)->templateOverlay);
    EXPECT_TRUE(p.recipe(model)->templateOverlay);
    // The same item loses the mark when the caller asks for no overlays.
    EXPECT_FALSE(p.recipe(model, false)->templateOverlay);
    EXPECT_TRUE(p.recipe(trashed)->trashFaded);
    // Fading applies to what lies in the trash, not to the trash folder itself.
    EXPECT_FALSE(p.recipe(p.document.trash)->trashFaded);
    EXPECT_TRUE(p.recipe(movie)->aliasOverlay);
    EXPECT_FALSE(p.recipe(file)->aliasOverlay);

    // Label tints: only with the option, never for roots, white labels, no label or a tag no entry has.
    struct Case {
        const char* label;
        PLMBinderDocumentPointer item;
        qint64 tag;
        bool option;
        // An invalid QColor means no tint. It does not compare equal to black, so the check below
        // tells the two apart.
        QColor tint;
    };
    const Case cases[] = {
        {"red label", trashed, 0, true, Qt::red},
        {"option off", trashed, 0, false, QColor()},
        {"white label", trashed, 1, true, QColor()},
        {"no label", trashed, -1, true, QColor()},
        {"unknown tag", trashed, 9, true, QColor()},
        {"root", p.document.draft, 0, true, QColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Option and label are both set in every round because most rows share one item; nothing
        // may carry over from the row before.
        p.options.setShowLabelsInIcons(c.option);
        c.item->setLabel(c.tag);
        EXPECT_EQ(p.recipe(c.item)->tint, c.tint);
    }

    // Tinted first, then faded: the icon's opaque pixels take the colour, transparent ones stay clear, and
    // everything shows at 60 %.
    p.options.setShowLabelsInIcons(true);
    // The table left this item with tag 9, which has no colour, so the red label has to be put
    // back before the drawing is checked.
    trashed->setLabel(0);
    const auto recipe = p.recipe(trashed);
    // The untouched picture from the recipe, at the same size as the finished icon, so that the
    // same coordinates mean the same spot in both.
    const QImage base = recipe->baseImage.rasterised(QSize(16, 16)).convertToFormat(QImage::Format_ARGB32);
    const QImage icon
        = PLMBinderIcons::imageForIconRecipe(*recipe).rasterised(QSize(16, 16)).convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QColor before = base.pixelColor(x, y);
            const QColor after = icon.pixelColor(x, y);
            if (before.alpha() == 0) {
                // Guards against a tint that fills the whole square instead of only the shape.
                EXPECT_EQ(after.alpha(), 0);
            } else if (before.alpha() == 255) {
                ++opaque;
                // 60 % of 255 is 153; the 2 allows for rounding. Half-transparent edge pixels are
                // left out, since their result depends on their own opacity.
                EXPECT_NEAR(after.alpha(), 153, 2);
                // With a red tint no pixel may end up more blue than red, whatever its brightness
                // was.
                EXPECT_GE(after.red(), after.blue());
            }
        }
    }
    // Without this the loop could pass having compared no opaque pixel at all.
    EXPECT_GT(opaque, 30); // a line-art page

    // A custom icon replaces the picture; the steps after it still apply.
    trashed->setIconFilename(QStringLiteral("{★}"));
    // Braces around the text mean that the characters themselves are drawn as the icon, so no
    // image name is left in the recipe.
    const auto custom = p.recipe(trashed);
    EXPECT_TRUE(custom->imageName.isEmpty());
    EXPECT_TRUE(custom->trashFaded);
    EXPECT_EQ(custom->tint, QColor(Qt::red));
    // The cache key is the whole name as stored on the item, braces included.
    EXPECT_TRUE(p.icons.cachedCustomIcons().contains(QStringLiteral("{★}")));

    // Items of a project that is not open: no document, folders given.
    const auto closed = PLMBinderIcons::iconRecipeForBinderDocument(
        model, nullptr, QString(), true, true, templates, p.document.trash);
    // An empty text item in an open project gets "BinderTextBlank". Here nothing can tell whether
    // the item has text, and it shows as having some.
    EXPECT_EQ(closed->imageName, QStringLiteral("BinderText"));
    EXPECT_TRUE(closed->templateOverlay);
    // The item still carries its character icon, which needs no file, so an empty project path is
    // enough.
    EXPECT_FALSE(PLMBinderIcons::iconForBinderDocument_inProjectAtPath_templatesFolder_trashFolder(
        trashed, QString(), templates, p.document.trash)
                     .isNull());
}

TEST_F(BinderIconsTest, CustomIconNamesStayInsideTheIconFolders)
{
    const QString project = folder() + QStringLiteral("/Novel.plum");
    const QString icons = project + QStringLiteral("/Icons");
    QDir().mkpath(icons);
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(icons + QStringLiteral("/Leaf.png")));
    // A readable picture just outside the icon folder. When it is not returned, the cause is
    // therefore its place and not a missing or broken file.
    ASSERT_TRUE(picture.save(project + QStringLiteral("/Outside.png")));
    // The format is given explicitly because the name has no extension for Qt to choose it from.
    ASSERT_TRUE(picture.save(icons + QStringLiteral("/Star"), "PNG"));
    // A link that lies in the icon folder while its target does not.
    QFile::link(project + QStringLiteral("/Outside.png"), icons + QStringLiteral("/Link.png"));

    struct Case {
        const char* name;
        bool found;
    };
    // Joined to the folder, "../Outside.png" would reach a picture that exists, and "Link.png" is
    // a plain name whose target is outside. Checking the name is thus not enough; where the file
    // really lies counts as well.
    const Case cases[] = {{"Leaf.png", true}, {"../Outside.png", false}, {"Icons/Leaf.png", false}, {"..", false},
        {".", false}, {"Link.png", false}, {"..\\Outside.png", false}, {"Missing.png", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            !PLMIconManagerSheetController::iconFilePathInFolder(icons, QString::fromUtf8(c.name)).isEmpty(), c.found);
        // The same name goes through the full loading too, so that the path lookup and the loader
        // must agree on every row.
        auto item = PLMBinderDocument::initLeaf();
        item->setIconFilename(QString::fromUtf8(c.name));
        // A new cache each time, so that a picture can only come from this lookup.
        PLMCustomIconCache cache;
        const platform::Image image
            = PLMIconManagerSheetController::sharedIconLoader()
                  .customIconForBinderDocument_mainDocument_cachedProjectCustomIcons(*item, project, &cache);
        EXPECT_EQ(!image.isNull(), c.found);
        if (c.found) {
            EXPECT_EQ(image.size(), QSizeF(16, 16));
            EXPECT_TRUE(cache.contains(QString::fromUtf8(c.name)));
        }
    }

    // An older name with a TIFF extension finds the file without it, and the item keeps the shorter name.
    auto item = PLMBinderDocument::initLeaf();
    // No file has this name, only "Star". Asking for the icon changes the item: the name that
    // worked is written back to it.
    item->setIconFilename(QStringLiteral("Star.tiff"));
    PLMCustomIconCache cache;
    EXPECT_FALSE(PLMIconManagerSheetController::sharedIconLoader()
                     .customIconForBinderDocument_mainDocument_cachedProjectCustomIcons(*item, project, &cache)
                     .isNull());
    EXPECT_EQ(item->iconFilename(), QStringLiteral("Star"));

    QString text;
    // Only the outer braces matter; what stands between them is taken as text unchanged, dots and
    // slashes included.
    EXPECT_TRUE(PLMIconManagerSheetController::isUnicodeIconName_unicodeString(QStringLiteral("{../x}"), &text));
    EXPECT_EQ(text, QStringLiteral("../x"));
    // Without the closing brace it is not a character name. The output argument may be null when
    // only the answer is wanted.
    EXPECT_FALSE(PLMIconManagerSheetController::isUnicodeIconName_unicodeString(QStringLiteral("{x"), nullptr));
    // A name without braces gives a null image here, and the cache may be left out.
    EXPECT_TRUE(PLMIconManagerSheetController::customIconFromUnicodeIconName_cachedProjectCustomIcons(
        QStringLiteral("x"), nullptr)
                    .isNull());
}

TEST_F(BinderIconsTest, BookmarkIcons)
{
    const QString existing = folder() + QStringLiteral("/notes.txt");
    QFile file(existing);
    // An empty file is enough, since the bookmark only needs its target to exist.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case {
        QUrl url;
        bool overlay;
        const char* name; // "" for a composed or file icon
    };
    // An empty URL and a local file that is gone both count as broken. Schemes match in either
    // case. The project item link shows the named image without the overlay and a composed,
    // nameless one with it, while web links keep their named image even when the overlay is asked
    // for.
    const Case cases[] = {
        {QUrl(), true, "BookmarkBroken"},
        {QUrl::fromLocalFile(folder() + QStringLiteral("/gone.txt")), true, "BookmarkBroken"},
        {QUrl::fromLocalFile(existing), false, ""},
        {QUrl(QStringLiteral("X-PLUMENER-ITEM://project/ABC")), false, "PlumenerDocument"},
        {QUrl(QStringLiteral("x-plumener-item://project/ABC")), true, ""},
        {QUrl(QStringLiteral("HTTPS://example.org")), true, "BookmarkWebLink"},
        {QUrl(QStringLiteral("ftp://example.org/file")), false, "BookmarkWebLink"},
        {QUrl(QStringLiteral("mailto:someone@example.org")), true, "Bookmark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toString().toStdString());
        const platform::Image icon = PLMBinderIcons::bookmarkIconForURL_addAliasOverlay(c.url, c.overlay);
        ASSERT_FALSE(icon.isNull());
        // A named icon is that name's image (from the icon theme, so not registered under the name).
        if (*c.name)
            EXPECT_TRUE(icon == PLMApplicationImages::imageNamed(QString::fromUtf8(c.name))) << c.name;
        else
            EXPECT_TRUE(icon.name().isEmpty());
        EXPECT_EQ(icon.size(), QSizeF(16, 16));
    }
}

TEST_F(BinderIconsTest, CellTitlesAndPlaceholders)
{
    IconsProject p(folder());
    auto titled = p.document.add(p.document.draft, QStringLiteral("Chapter"));
    auto untitled = p.document.add(p.document.draft, QString());
    auto empty = p.document.add(p.document.draft, QString());
    // Only the second item has text to take a title from; the third has neither title nor
    // placeholder and needs the fallback name.
    p.document.placeholderTitles.insert(untitled->uniqueID(), QStringLiteral("It was a dark"));
    const QFont font = platform::FontManager::userFont(12);
    const QColor black(Qt::black);

    // Looks at the first character only, where the attributes under test begin.
    const auto attribute = [](const platform::AttributedString& text, const QString& name) {
        return text.attributesAtIndex(0, nullptr).value(name);
    };
    // Fading is asked for, but the item has a title, so its text keeps the full colour and stays
    // upright.
    const platform::AttributedString plain
        = p.icons.attributedStringForCell_fromBinderDocument_font_textColor_fadePlaceHolderText_isEditedRow(
            QStringLiteral("Chapter"), *titled, font, black, true, false);
    EXPECT_EQ(attribute(plain, platform::ForegroundColorAttributeName).value<QColor>(), black);
    EXPECT_FALSE(attribute(plain, platform::ObliquenessAttributeName).isValid());
    const platform::AttributedString faded
        = p.icons.attributedStringForCell_fromBinderDocument_font_textColor_fadePlaceHolderText_isEditedRow(
            QStringLiteral("x"), *untitled, font, black, true, false);
    EXPECT_NEAR(attribute(faded, platform::ForegroundColorAttributeName).value<QColor>().alphaF(), 0.6, 0.01);
    EXPECT_TRUE(platform::FontManager::traits(attribute(faded, platform::FontAttributeName).value<QFont>())
        & platform::ItalicFontMask);
    // While the row is being edited the text keeps its full colour, although the item is untitled
    // and fading is on.
    const platform::AttributedString edited
        = p.icons.attributedStringForCell_fromBinderDocument_font_textColor_fadePlaceHolderText_isEditedRow(
            QStringLiteral("x"), *untitled, font, black, true, true);
    EXPECT_EQ(attribute(edited, platform::ForegroundColorAttributeName).value<QColor>(), black);

    // An item with its own title gives no placeholder, so a caller must expect an empty result.
    EXPECT_FALSE(p.icons.emptyTitlePlaceholderTextForBinderDocument_font_textColor_fadeTextForPlaceholders(
        *titled, font, black, false));
    // An untitled item with no text to take a title from shows the untitled name, not an empty row.
    const auto untitledName = p.icons.emptyTitlePlaceholderTextForBinderDocument_font_textColor_fadeTextForPlaceholders(
        *empty, font, black, false);
    ASSERT_TRUE(untitledName);
    EXPECT_EQ(untitledName->string(), QStringLiteral("Untitled Document"));
    struct Case {
        QColor given;
        bool fade;
        QColor expected;
    };
    // Without fading the colour moves towards grey and stays opaque: black's red goes from 0 to
    // 0.4, white's from 1 to 0.8. With fading the colour is kept and only its opacity drops to
    // 0.6.
    const Case cases[] = {
        {black, false, QColor::fromRgbF(0.4f, 0.4f, 0.4f)},
        {Qt::white, false, QColor::fromRgbF(0.8f, 0.8f, 0.8f)},
        {Qt::blue, true, QColor::fromRgbF(0, 0, 1, 0.6f)},
    };
    for (const Case& c : cases) {
        // The font is optional; the paragraph style checked below is set without one too.
        const auto placeholder
            = p.icons.emptyTitlePlaceholderTextForBinderDocument_font_textColor_fadeTextForPlaceholders(
                *untitled, std::nullopt, c.given, c.fade);
        ASSERT_TRUE(placeholder);
        EXPECT_EQ(placeholder->string(), QStringLiteral("It was a dark"));
        const QColor color = attribute(*placeholder, platform::ForegroundColorAttributeName).value<QColor>();
        EXPECT_NEAR(color.redF(), c.expected.redF(), 0.01);
        EXPECT_NEAR(color.alphaF(), c.expected.alphaF(), 0.01);
        EXPECT_TRUE(attribute(*placeholder, platform::ParagraphStyleAttributeName).isValid());
    }
}
