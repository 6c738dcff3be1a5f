// The Appearance pane's tables: its categories, their tabs and colour rows, and the colour actions.
#include "app/preferencespanel/PLMAppearancePane.h"

#include "app/preferences/PLMPreferences.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"

#include <QBuffer>
#include <QDebug>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QListWidget>
#include <algorithm>

namespace plmappearancepane {

// Supplies the Appearance pane's data and carries out its colour and background actions. Static
// tables give the categories, their tabs and colour rows, filtered by the current appearance; the
// selection in the category and colour tables then picks one row, whose key the colour actions
// write. Writes go through the shared UserDefaultsController, and the shown colour or corkboard
// controls are refreshed afterwards. A stored colour value is either an encoded colour or PNG
// bytes used as a texture, told apart by the PNG signature.
const QString PaneLightEditorsKey = QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode");
const QByteArray PngSignature("\x89PNG\r\n\x1a\n", 8);

// Decides whether a row is listed, and under which key. DarkOnly and FullScreenInspectorDark can
// drop a row; PlumeningsLight and LightKey keep it but may write to the light variant of its key.
enum class Condition { Always, DarkOnly, PlumeningsLight, FullScreenInspectorDark, LightKey };

// One line of the colour table. The type is the category's number, the name is localized only when
// rows are built, and image is passed on to the ColorRow.
struct RowSpec {
    int type;
    const char* name;
    const char* key;
    bool image;
    Condition condition;
};

// Rows appear in this order within their category. Types 0, 3 and 15 have no entry, so colorRows
// returns an empty list for them; the corkboard's background colours are named in backgroundKeys
// instead. Type 16 repeats keys of types 5 and 8, told apart only by LightKey.
const RowSpec rowSpecs[] = {
    {1, "Binder Background", "PLMBinderBackgroundColor", false, Condition::Always},
    {1, "Search Results Background", "PLMSearchResultsBackgroundColor", false, Condition::Always},
    {2, "Background", "PLMOutlinerBackgroundColor", false, Condition::Always},
    {2, "Grid", "PLMOutlinerGridColor", false, Condition::Always},
    {2, "Group Titles", "PLMOutlinerGroupTitleTextColor", false, Condition::Always},
    {2, "Synopses", "PLMOutlinerSynopsisTextColor", false, Condition::Always},
    {4, "Index Card Background", "PLMIndexCardsBackgroundColor", false, Condition::Always},
    {5, "Editor", "PLMTextBackgroundColor", true, Condition::Always},
    {5, "Text", "PLMDarkModeTextColor", false, Condition::DarkOnly},
    {5, "Fixed Width Background", "PLMFixedWidthBackgroundColor", true, Condition::Always},
    {5, "Media Background", "PLMMediaBackgroundColor", false, Condition::Always},
    {5, "Comments Area", "PLMCommentPaneBackgroundColor", false, Condition::Always},
    {5, "Text Selection", "PLMTextSelectionColor", false, Condition::Always},
    {5, "Current Line Highlight", "PLMCurrentLineHighlightColor", false, Condition::Always},
    {6, "Plumening Titles Text", "PLMPlumeningTitlesForegroundColor", false, Condition::PlumeningsLight},
    {6, "Plumening Titles Background", "PLMPlumeningTitlesBackgroundColor", false, Condition::PlumeningsLight},
    {7, "Background", "PLMPageBackgroundColor", true, Condition::Always},
    {8, "Insertion Point", "PLMInsertionPointColor", false, Condition::Always},
    {8, "Invisible Characters", "PLMInvisibleCharactersColor", false, Condition::Always},
    {8, "Inspector Footnotes", "PLMFootnoteCommentsBackgroundColor", false, Condition::Always},
    {8, "Links", "PLMTextLinkColor", false, Condition::Always},
    {8, "Search Results Highlights", "PLMSearchHighlightColor", false, Condition::Always},
    {8, "Search Results Underline", "PLMSearchUnderlineColor", false, Condition::Always},
    {9, "Rich Text", "PLMDarkModeInspectorTextColor", false, Condition::DarkOnly},
    {9, "Notes Background", "PLMNotesBackgroundColor", false, Condition::Always},
    {9, "Bookmarks Preview", "PLMBookmarksPreviewTextBackgroundColor", false, Condition::Always},
    {10, "Text Background", "PLMSnapshotBackgroundColor", false, Condition::Always},
    {10, "Deleted Text", "PLMSnapshotComparisonOldTextColor", false, Condition::Always},
    {10, "New Text", "PLMSnapshotComparisonNewTextColor", false, Condition::Always},
    {11, "Editor", "PLMQuickReferencePaperColor", true, Condition::Always},
    {11, "Page Background", "PLMQuickReferencePageBackgroundColor", false, Condition::Always},
    {11, "Media Background", "PLMQuickReferenceMediaBackgroundColor", false, Condition::Always},
    {11, "Notes Background", "PLMQuickReferenceNotesBackgroundColor", false, Condition::Always},
    {11, "Comments Area", "PLMQuickReferenceCommentsBackgroundColor", false, Condition::Always},
    {11, "Current Line Highlight", "PLMQuickReferenceCurrentLineHighlightColor", false, Condition::Always},
    {12, "Text", "PLMDarkModeScratchpadTextColor", false, Condition::DarkOnly},
    {12, "Scratchpad Notes Background", "PLMScratchpadTextBackgroundColor", false, Condition::Always},
    {13, "Start Color", "PLMTargetProgressStartColor", false, Condition::Always},
    {13, "End Color", "PLMTargetProgressEndColor", false, Condition::Always},
    {13, "Midway Color", "PLMTargetProgressMidwayColor", false, Condition::Always},
    {13, "Overflow Color", "PLMTargetProgressOverflowColor", false, Condition::Always},
    {14, "Editor", "PLMFullScreenPaperColor", true, Condition::Always},
    {14, "Text", "PLMFullScreenTextColor", false, Condition::Always},
    {14, "Plumening Titles Text", "PLMFullScreenPlumeningTitlesForegroundColor", false, Condition::Always},
    {14, "Plumening Titles Background", "PLMFullScreenPlumeningTitlesBackgroundColor", false, Condition::Always},
    {14, "Screen Background", "PLMFullScreenBackgroundColor", true, Condition::Always},
    {14, "Synopsis Background", "PLMFullScreenSynopsisBackgroundColor", false, Condition::Always},
    {14, "Inspector Rich Text", "PLMFullScreenInspectorTextColor", false, Condition::FullScreenInspectorDark},
    {14, "Notes Background", "PLMFullScreenNotesBackgroundColor", false, Condition::Always},
    {14, "Bookmarks Preview", "PLMFullScreenBookmarksPreviewTextBackgroundColor", false, Condition::Always},
    {14, "Comments Area", "PLMFullScreenCommentsBackgroundColor", false, Condition::Always},
    {14, "Insertion Point", "PLMFullScreenInsertionPointColor", false, Condition::Always},
    {14, "Text Selection", "PLMFullScreenSelectionColor", false, Condition::Always},
    {14, "Current Line Highlight", "PLMFullScreenCurrentLineHighlightColor", false, Condition::Always},
    {16, "Editor Background", "PLMTextBackgroundColor", true, Condition::LightKey},
    {16, "Text Selection", "PLMTextSelectionColor", false, Condition::LightKey},
    {16, "Insertion Point", "PLMInsertionPointColor", false, Condition::LightKey},
    {16, "Invisible Characters", "PLMInvisibleCharactersColor", false, Condition::LightKey},
    {16, "Links", "PLMTextLinkColor", false, Condition::LightKey},
    {16, "Inspector Footnotes", "PLMFootnoteCommentsBackgroundColor", false, Condition::LightKey},
    {16, "Current Line Highlight", "PLMCurrentLineHighlightColor", false, Condition::LightKey},
    {16, "Search Results Highlights", "PLMSearchHighlightColor", false, Condition::LightKey},
    {16, "Search Results Underline", "PLMSearchUnderlineColor", false, Condition::LightKey},
};

// Indexed by category type, so the order must match the category numbers: entry 14 is "Composition
// Mode", the type of the rows whose keys start with PLMFullScreen, and entry 15 is "Full Screen".
const char* const categoryTitles[PLMAppearancePane::CategoryCount] = {"General Interface", "Binder", "Outliner",
    "Corkboard", "Index Cards", "Main Editor", "Plumenings", "Page View", "Textual Marks", "Inspector & Notes",
    "Snapshots", "Quick Reference", "Scratchpad", "Targets", "Composition Mode", "Full Screen", "Light Editors"};

bool keyContainsAny(const QString& key, std::initializer_list<const char*> parts)
{
    return std::any_of(
        parts.begin(), parts.end(), [&key](const char* part) { return key.contains(QLatin1String(part)); });
}

} // namespace plmappearancepane

using namespace plmappearancepane;

const QString PLMAppearancePane::OptionsTab = QStringLiteral("OPTIONS");
const QString PLMAppearancePane::FontsTab = QStringLiteral("FONTS");
const QString PLMAppearancePane::ColorsTab = QStringLiteral("COLORS");

// Indexed by corkboard arrangement: 0 is the plain corkboard, 1 the freeform one and 2 the label
// view. Within an entry the order is type, image path, image bookmark and colour, matching the
// fields of BackgroundKeys.
const std::array<PLMAppearancePane::BackgroundKeys, 3>& PLMAppearancePane::backgroundKeys()
{
    static const std::array<BackgroundKeys, 3> keys {{
        {QStringLiteral("PLMCorkboardBackgroundType"), QStringLiteral("PLMCorkboardBackgroundImagePath"),
            QStringLiteral("PLMCorkboardBackgroundImageURLBookmarkData"),
            QStringLiteral("PLMCorkboardBackgroundColor")},
        {QStringLiteral("PLMCorkboardFreeformBackgroundType"),
            QStringLiteral("PLMCorkboardFreeformBackgroundImagePath"),
            QStringLiteral("PLMCorkboardFreeformBackgroundImageURLBookmarkData"),
            QStringLiteral("PLMCorkboardFreeformBackgroundColor")},
        {QStringLiteral("PLMCorkboardLabelViewBackgroundType"),
            QStringLiteral("PLMCorkboardLabelViewBackgroundImagePath"),
            QStringLiteral("PLMCorkboardLabelViewBackgroundImageURLBookmarkData"),
            QStringLiteral("PLMCorkboardLabelViewBackgroundColor")},
    }};
    return keys;
}

// The table row is not the category type, because the middle part is sorted by localized title. In
// English, row 2 is Composition Mode, type 14; selectedCategoryType translates back through the
// stored type.
QList<PLMAppearancePane::CategoryEntry> PLMAppearancePane::categoryList(bool dark, bool lightEditors)
{
    QList<CategoryEntry> sorted;
    // General Interface and Light Editors stay out of the sort so that they can be pinned to the
    // top and the bottom.
    for (int type = Binder; type <= FullScreen; ++type)
        sorted.append({platform::localized(categoryTitles[type]), type});
    std::sort(sorted.begin(), sorted.end(), [](const CategoryEntry& a, const CategoryEntry& b) {
        return a.title.compare(b.title, Qt::CaseInsensitive) < 0;
    });
    sorted.prepend({platform::localized(categoryTitles[GeneralInterface]), GeneralInterface});
    // The light editor colours matter only when the interface is dark and the editors are kept
    // light, so the category is missing otherwise.
    if (dark && lightEditors)
        sorted.append({platform::localized(categoryTitles[LightEditors]), LightEditors});
    return sorted;
}

QList<PLMAppearancePane::ColorRow> PLMAppearancePane::colorRows(
    int type, bool dark, bool lightEditors, bool fullScreenInspectorDark)
{
    QList<ColorRow> rows;
    for (const RowSpec& spec : rowSpecs) {
        if (spec.type != type)
            continue;
        QString key = QString::fromLatin1(spec.key);
        // In this switch, continue drops the row by going on with the next spec, while break keeps
        // it and goes on to the append. For type 5 that makes seven rows in dark mode and six in
        // light mode, where "Text" is left out.
        switch (spec.condition) {
        case Condition::Always:
            break;
        case Condition::DarkOnly:
            if (!dark)
                continue;
            break;
        case Condition::PlumeningsLight:
            // With light editors in dark mode the plumening titles are edited under their light
            // key; in the other cases the row keeps the plain key.
            if (dark && lightEditors)
                key = PLMLightAppearanceKey(key);
            break;
        case Condition::FullScreenInspectorDark:
            if (!fullScreenInspectorDark)
                continue;
            break;
        case Condition::LightKey:
            // The key is switched whatever the flags say; it is categoryList that hides this
            // category when it does not apply.
            key = PLMLightAppearanceKey(key);
            break;
        }
        rows.append({platform::localized(spec.name), key, spec.image});
    }
    return rows;
}

// Types not named here get options and colours but no fonts, so a new category falls into that
// group unless it is added above.
QStringList PLMAppearancePane::tabsForCategory(int type)
{
    switch (type) {
    case GeneralInterface:
    case FullScreen:
        return {OptionsTab};
    case Binder:
    case Outliner:
    case Corkboard:
    case IndexCards:
    case MainEditor:
    case Plumenings:
        return {OptionsTab, FontsTab, ColorsTab};
    case Snapshots:
    case Scratchpad:
    case LightEditors:
        return {ColorsTab};
    default:
        return {OptionsTab, ColorsTab};
    }
}

// Files an option under a category by looking for words in its key. The tests run from top to
// bottom and the first match wins, so their order is part of the result: PLMTextLinkColor contains
// both "Link" and "Text" and goes to Textual Marks because that test comes before the Main
// Editor's. Matching is case-sensitive, and a key without any known word falls to General
// Interface.
int PLMAppearancePane::categoryForOptionKey(const QString& key)
{
    // Tested first, since these keys often contain a later word too:
    // PLMFullScreenNotesBackgroundColor would otherwise be filed under Inspector & Notes. When a
    // key contains both words, "Composition" decides.
    if (keyContainsAny(key, {"FullScreen", "Composition"}))
        return key.contains(QLatin1String("Composition")) ? CompositionMode : FullScreen;
    if (keyContainsAny(key, {"Binder"}))
        return Binder;
    if (keyContainsAny(key, {"Outliner"}))
        return Outliner;
    if (keyContainsAny(key, {"IndexCard", "Photograph", "Stamp"}))
        return IndexCards;
    if (keyContainsAny(key, {"Corkboard"}))
        return Corkboard;
    if (keyContainsAny(key, {"Plumening"}))
        return Plumenings;
    if (keyContainsAny(key, {"PageView", "Page"}))
        return PageView;
    if (keyContainsAny(key, {"Invisible", "Link", "Highlight", "InsertionPoint", "Underline"}))
        return TextualMarks;
    if (keyContainsAny(key, {"Inspector", "Notes", "Bookmark", "Comment", "Footnote"}))
        return InspectorAndNotes;
    if (keyContainsAny(key, {"QuickReference", "QuickRef"}))
        return QuickReference;
    if (keyContainsAny(key, {"Target"}))
        return Targets;
    if (keyContainsAny(key, {"Editor", "Text", "Ruler", "Typewriter", "Zoom", "LineNumber"}))
        return MainEditor;
    return GeneralInterface;
}

// Only categories with a Fonts tab are returned, and anything unrecognised goes to the Main
// Editor. The words are not the same as for options: here it is "IndexCards" and "Plumenings" in
// the plural.
int PLMAppearancePane::categoryForFontKey(const QString& key)
{
    if (key.contains(QLatin1String("Binder")))
        return Binder;
    if (key.contains(QLatin1String("Outliner")))
        return Outliner;
    if (keyContainsAny(key, {"IndexCards", "Photographs", "Stamp"}))
        return IndexCards;
    if (key.contains(QLatin1String("Plumenings")))
        return Plumenings;
    return MainEditor;
}

// Both checks are needed: a byte array alone does not prove an image, as an encoded colour could
// be stored as bytes as well.
bool PLMAppearancePane::isImageColorValue(const QVariant& value)
{
    return value.typeId() == QMetaType::QByteArray && value.toByteArray().startsWith(PngSignature);
}

std::optional<QBrush> PLMAppearancePane::brushForColorValue(const QVariant& value)
{
    if (isImageColorValue(value)) {
        QImage image;
        if (image.loadFromData(value.toByteArray(), "PNG"))
            return QBrush(image);
        // Bytes that carry the signature but do not decode give no brush; they are not tried as a
        // colour.
        return std::nullopt;
    }
    const QColor color = platform::UserDefaults::decodeColor(value);
    if (!color.isValid())
        return std::nullopt;
    return QBrush(color);
}

const QList<PLMAppearancePane::ColorRow>& PLMAppearancePane::colorRowsOfSelectedCategory() const
{
    // The clamp keeps the index inside the per-category cache. The result refers to that cache, so
    // it must not be held while the rows are rebuilt.
    return m_colorRows[size_t(std::clamp(selectedCategoryType(), 0, CategoryCount - 1))];
}

int PLMAppearancePane::selectedCategoryType() const
{
    const int row = m_categoryTable ? m_categoryTable->currentRow() : -1;
    // No table yet, no current row, or a row beyond the list after it got shorter all count as
    // General Interface.
    if (row < 0 || row >= m_categories.size())
        return GeneralInterface;
    return m_categories[row].type;
}

// Returns a copy of the row, so a caller can go on using the key after a write has refreshed the
// tables. Empty means that no colour is selected, and the actions below then change nothing.
std::optional<PLMAppearancePane::ColorRow> PLMAppearancePane::selectedColorRow() const
{
    const QList<ColorRow>& rows = colorRowsOfSelectedCategory();
    const int row = m_colorsTable ? m_colorsTable->currentRow() : -1;
    if (row < 0 || row >= rows.size())
        return std::nullopt;
    return rows[row];
}

void PLMAppearancePane::changePreferenceColor(const QColor& color)
{
    const std::optional<ColorRow> row = selectedColorRow();
    if (!row || !color.isValid())
        return;
    m_wellColor = color;
    // The row's key already reflects the appearance choices made in colorRows, so no suffix is
    // worked out here.
    platform::UserDefaultsController::shared().setValue(row->key, platform::UserDefaults::encodeColor(color));
    showPreferenceColorForRow(m_colorsTable ? m_colorsTable->currentRow() : -1);
}

void PLMAppearancePane::useDefaultColor()
{
    const std::optional<ColorRow> row = selectedColorRow();
    if (!row)
        return;
    const QString& key = row->key;
    QString target = key;
    const bool appearanceSpecific = PLMPreferences::preferenceNameRequiresAppearanceSpecificSuffix(key);
    if (appearanceSpecific) {
        const bool dark = PLMPreferences::isDarkAppearance();
        const bool editorName = PLMPreferences::editorAppearanceSpecificColorPreferenceNames().contains(key);
        const bool lightEditors = platform::UserDefaults::standard().boolForKey(PaneLightEditorsKey);
        // The dark default is used only in dark mode, and not for an editor colour while the
        // editors are kept light. So in dark mode with light editors, a key on the editor list
        // gets the light default and any other appearance-specific key the dark one; in light mode
        // both get the light one.
        target = dark && !(lightEditors && editorName) ? PLMDarkAppearanceKey(key) : PLMLightAppearanceKey(key);
    }
    // The pane's colour defaults take precedence over the registered ones, which only fill in for
    // keys missing there.
    QVariant value = PLMPreferences::defaultColors().value(target);
    if (!value.isValid())
        value = platform::UserDefaults::standard().registrationDomain().value(target);
    if (!value.isValid()) {
        qWarning().noquote() << "No default colour for" << target;
        // Leaves before anything is written, so a key without a default keeps its current colour.
        return;
    }
    m_wellColor = platform::UserDefaults::decodeColor(value);
    platform::UserDefaultsController& controller = platform::UserDefaultsController::shared();
    controller.setValue(target, value);
    // An appearance-specific colour is stored twice, under the suffixed key and under the plain
    // one the row uses. Writing only the first would leave the plain key with the old colour.
    if (target != key)
        controller.setValue(key, value);
    showPreferenceColorForRow(m_colorsTable ? m_colorsTable->currentRow() : -1);
}

PLMAppearancePane::ImageResult PLMAppearancePane::useImageFileAsColor(const QString& path)
{
    const std::optional<ColorRow> row = selectedColorRow();
    if (!row)
        return ImageResult::NoRow;
    const QFileInfo info(path);
    // The size is checked before decoding, so a huge file is turned down without being read. A
    // file of exactly the limit passes. A missing file has size 0 and passes too, but then fails
    // to read and ends as Unreadable.
    if (info.size() > MaximumTextureFileSize) {
        JXRunAlertPanel(
            platform::localized("The image file \"%1\" is too large to use as a texture.").arg(info.fileName()),
            platform::localized("Texture files need to have a small file size so that they can be drawn quickly and "
                                "efficiently without taking up too much memory. Please choose an image file that is "
                                "less than a megabye in size."),
            {}, {}, {}, {});
        return ImageResult::TooLarge;
    }
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return ImageResult::Unreadable;
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // Whatever format was chosen, the image is stored as PNG, because isImageColorValue recognises
    // only that signature; the original bytes of a JPEG would not be taken for an image. The
    // preference keeps the picture itself and not the path, so the file may be moved or deleted
    // later.
    if (!image.save(&buffer, "PNG"))
        return ImageResult::Unreadable;
    platform::UserDefaultsController::shared().setValue(row->key, data);
    showPreferenceColorForRow(m_colorsTable ? m_colorsTable->currentRow() : -1);
    return ImageResult::Used;
}

void PLMAppearancePane::chooseCustomColorFromImage()
{
    if (!m_imageChooser)
        return;
    // An empty answer means the panel was cancelled, and the colour stays as it is. The result of
    // useImageFileAsColor is not passed on.
    if (const std::optional<QString> path = m_imageChooser())
        useImageFileAsColor(*path);
}

// Tag 2 stands for a custom image and asks for a file; other tags are stored as the background
// type as they are.
void PLMAppearancePane::chooseCorkboardBackground(int arrangement, int tag)
{
    if (arrangement < 0 || arrangement > 2)
        return;
    const BackgroundKeys& keys = backgroundKeys()[size_t(arrangement)];
    platform::UserDefaultsController& controller = platform::UserDefaultsController::shared();
    if (tag == 2) {
        // A cancelled panel leaves the background as it was, even a custom image already in use.
        const std::optional<QString> path = m_imageChooser ? m_imageChooser() : std::nullopt;
        if (path) {
            // The path is stored before the type, so the type does not say custom image while the
            // path is still missing.
            controller.setValue(keys.imagePath, *path);
            controller.setValue(keys.type, 2);
        }
    } else {
        // Here the type changes first, for the same reason: the path and bookmark are cleared only
        // once the type no longer points to them.
        controller.setValue(keys.type, tag);
        controller.setValue(keys.imagePath, QVariant());
        controller.setValue(keys.imageBookmark, QVariant());
    }
    // Runs after a cancelled panel as well, since the control may already show the choice that was
    // not carried out.
    updateCorkboardControls();
}
