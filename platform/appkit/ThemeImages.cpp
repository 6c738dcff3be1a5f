#include "platform/appkit/ThemeImages.h"

#include "platform/appkit/DeferredIcon.h"
#include "platform/foundation/NotificationCenter.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <vector>

namespace platform::ThemeImages {

namespace {

// The binder's pictures of items, roots and overlays, the label chips, collections, bookmarks and the editors'
// split buttons. Their names vary by a few parts ("Group" an item with subitems, "-S" one with snapshots,
// "White" a folder that takes its label's tint, "WithText" / "Synopsis" what a folder holds, "-P" / "-N" a split
// button on or off), so the rows are made from them.
void appendBinderRows(QList<Entry>& rows)
{
    const QString snapshot = QStringLiteral("plumener-snapshot");
    const auto add = [&rows](const QString& name, const QString& icon, const QString& emblem = {},
                         const QString& corner = {}, bool stacked = false, bool pressed = false) {
        rows.append(Entry {name, icon, emblem, corner, stacked, pressed});
    };
    add(QStringLiteral("BinderDraft"), QStringLiteral("folder-book"));
    add(QStringLiteral("BinderResearch"), QStringLiteral("folder-library"));
    add(QStringLiteral("BinderTrashEmpty"), QStringLiteral("user-trash"));
    add(QStringLiteral("BinderTrashFull"), QStringLiteral("user-trash-full"));
    // Folders: blue, or grey under a label's tint; with text or a synopsis of their own.
    add(QStringLiteral("BinderGroup"), QStringLiteral("folder"));
    add(QStringLiteral("BinderGroupWhite"), QStringLiteral("folder-grey"));
    for (const bool white : {false, true}) {
        const QString base = white ? QStringLiteral("BinderGroupWhite") : QStringLiteral("BinderGroup");
        for (const bool withText : {true, false}) {
            const QString name = base + (withText ? QStringLiteral("WithText") : QStringLiteral("Synopsis"));
            const QString content = withText ? QStringLiteral("text-x-generic") : QStringLiteral("plumener-index-card");
            const QString icon = white ? QStringLiteral("folder-grey")
                : withText             ? QStringLiteral("folder-text")
                                       : QStringLiteral("folder-notes");
            const QString corner = white ? content : QString();
            add(name, icon, {}, corner);
            add(name + QStringLiteral("-S"), icon, snapshot, corner);
        }
    }
    // Texts by what they hold, scripts, index cards; a stack when they have subitems.
    const std::pair<const char*, const char*> texts[] = {{"BinderText", "text-x-generic"},
        {"BinderTextBlank", "plumener-page-blank"}, {"BinderScript", "plumener-script"},
        {"BinderScriptBlank", "plumener-page-blank"}, {"BinderIndexCard", "plumener-index-card"}};
    for (const auto& [text, icon] : texts) {
        for (const bool group : {false, true}) {
            const QString name = QString::fromLatin1(text) + (group ? QStringLiteral("Group") : QString());
            add(name, QString::fromLatin1(icon), {}, {}, group);
            add(name + QStringLiteral("-S"), QString::fromLatin1(icon), snapshot, {}, group);
        }
    }
    // Research files; "BinderWeb" has its group form only, the single one is "BinderWebDoc".
    const std::pair<const char*, const char*> media[]
        = {{"BinderImage", "image-x-generic"}, {"BinderPDF", "application-pdf"}, {"BinderWeb", "text-html"},
            {"BinderSound", "audio-x-generic"}, {"BinderMovie", "video-x-generic"}};
    for (const auto& [kind, icon] : media) {
        const QString base = QString::fromLatin1(kind);
        add(base == QStringLiteral("BinderWeb") ? QStringLiteral("BinderWebDoc") : base, QString::fromLatin1(icon));
        add(base + QStringLiteral("Group"), QString::fromLatin1(icon), {}, {}, true);
    }
    add(QStringLiteral("BinderTemplateFolder"), QStringLiteral("folder-templates"));
    add(QStringLiteral("BinderTemplateOverlay"), QStringLiteral("plumener-template-overlay"));
    add(QStringLiteral("BinderAliasOverlay"), QStringLiteral("plumener-alias-overlay"));
    add(QStringLiteral("CollectionsIcon"), QStringLiteral("view-group"));
    add(QStringLiteral("CollectionsSearchIcon"), QStringLiteral("view-group"), QStringLiteral("edit-find"));
    // Several items shown at once.
    add(QStringLiteral("MultiDocText"), QStringLiteral("text-x-generic"), {}, {}, true);
    add(QStringLiteral("MultiDocCorkboard"), QStringLiteral("plumener-index-card"), {}, {}, true);
    add(QStringLiteral("MultiDocOutliner"), QStringLiteral("view-list-details"));
    add(QStringLiteral("PlumenerDocument"), QStringLiteral("x-office-document"));
    add(QStringLiteral("Bookmark"), QStringLiteral("bookmarks"));
    add(QStringLiteral("BookmarkWebLink"), QStringLiteral("globe"));
    add(QStringLiteral("BookmarkBroken"), QStringLiteral("bookmarks"), QStringLiteral("emblem-unavailable"));
    // Labels: the chip takes the label's colour (a template); "no-label" is an empty ring.
    add(QStringLiteral("LabelChip"), QStringLiteral("plumener-label-chip"));
    add(QStringLiteral("no-label"), QStringLiteral("plumener-no-label"));
    // The split buttons: close the split, one editor above the other, side by side.
    const std::pair<const char*, const char*> splits[]
        = {{"None", "view-close"}, {"H", "view-split-top-bottom"}, {"V", "view-split-left-right"}};
    for (const auto& [letter, icon] : splits) {
        const QString name = QStringLiteral("split") + QString::fromLatin1(letter);
        add(name + QStringLiteral("-N"), QString::fromLatin1(icon));
        add(name + QStringLiteral("-P"), QString::fromLatin1(icon), {}, {}, false, true);
    }
}

// The project's artwork drawn in full colour (the overlays, which carry their own ground), which keeps its
// colours in the dark appearance; the rest is line art in the theme's ink, as breeze's small icons are.
bool isFullColourArtwork(const QString& iconName)
{
    static const QSet<QString> names {
        QStringLiteral("plumener-template-overlay"), QStringLiteral("plumener-alias-overlay")};
    return names.contains(iconName);
}

QList<Entry> withBinderRows(QList<Entry> rows)
{
    appendBinderRows(rows);
    return rows;
}

// Every image name the program's windows ask for by name and the desktop icon that stands for it. The
// compile sheet's pictures are drawn by their own code and are not here.
const QList<Entry>& table()
{
    static const QList<Entry> rows = withBinderRows({
        // The project window's toolbar: buttons.
        {QStringLiteral("TBBinder"), QStringLiteral("view-list-tree"), {}},
        {QStringLiteral("TBCollections"), QStringLiteral("view-group"), {}},
        {QStringLiteral("TBDelete"), QStringLiteral("user-trash"), {}},
        {QStringLiteral("TBCompile"), QStringLiteral("document-export"), {}},
        {QStringLiteral("TBExpandAll"), QStringLiteral("expand-all"), {}},
        {QStringLiteral("TBCollapseAll"), QStringLiteral("collapse-all"), {}},
        {QStringLiteral("TBFullScreen"), QStringLiteral("view-fullscreen"), {}},
        {QStringLiteral("TBProjectSettings"), QStringLiteral("configure"), {}},
        {QStringLiteral("TBFormatBar"), QStringLiteral("format-text-bold"), {}},
        {QStringLiteral("TBAnnotation"), QStringLiteral("draw-freehand"), {}},
        {QStringLiteral("TBInlineFootnote"), QStringLiteral("note"), {}},
        {QStringLiteral("TBComment"), QStringLiteral("edit-comment"), {}},
        {QStringLiteral("TBFootnoteComment"), QStringLiteral("view-pim-notes"), {}},
        {QStringLiteral("TBRulers"), QStringLiteral("measure"), {}},
        {QStringLiteral("TBTypewriter"), QStringLiteral("plumener-typewriter"), {}},
        {QStringLiteral("TBTypewriterOn"), QStringLiteral("plumener-typewriter"), {}},
        {QStringLiteral("TBWrapToPage"), QStringLiteral("view-pages-single"), {}},
        {QStringLiteral("TBWrapToEditor"), QStringLiteral("text-wrap"), {}},
        {QStringLiteral("TBScriptModeOff"), QStringLiteral("story-editor"), {}},
        {QStringLiteral("TBScriptModeOn"), QStringLiteral("story-editor"), {}},
        {QStringLiteral("TBSpelling"), QStringLiteral("tools-check-spelling"), {}},
        {QStringLiteral("TBDictionary"), QStringLiteral("documentation"), {}},
        {QStringLiteral("TBSpeech"), QStringLiteral("text-speak"), {}},
        {QStringLiteral("TBCopyStyle"), QStringLiteral("draw-brush"), {}},
        {QStringLiteral("TBPasteStyle"), QStringLiteral("edit-paste-style"), {}},
        {QStringLiteral("TBFontBigger"), QStringLiteral("format-font-size-more"), {}},
        {QStringLiteral("TBFontSmaller"), QStringLiteral("format-font-size-less"), {}},
        {QStringLiteral("TBSubscript"), QStringLiteral("format-text-subscript"), {}},
        {QStringLiteral("TBSuperscript"), QStringLiteral("format-text-superscript"), {}},
        {QStringLiteral("TBTextTable"), QStringLiteral("insert-table"), {}},
        {QStringLiteral("TBInvisibles"), QStringLiteral("plumener-invisibles"), {}},
        {QStringLiteral("TBTakeSnapshot"), QStringLiteral("camera-photo"), {}},
        {QStringLiteral("TBTakeSnapshotT"), QStringLiteral("camera-photo"), QStringLiteral("document-edit")},
        {QStringLiteral("TBStatistics"), QStringLiteral("view-statistics"), {}},
        {QStringLiteral("TBTargets"), QStringLiteral("crosshairs"), {}},
        {QStringLiteral("TBProjectReplace"), QStringLiteral("edit-find-replace"), {}},
        {QStringLiteral("TBBackupTo"), QStringLiteral("document-save-as"), {}},
        {QStringLiteral("TBBackup"), QStringLiteral("backup"), {}},
        {QStringLiteral("TBFolderSync"), QStringLiteral("folder-sync"), {}},
        {QStringLiteral("TBSync"), QStringLiteral("smartphone"), {}},
        {QStringLiteral("TBMathType"), QStringLiteral("mathmode"), {}},
        {QStringLiteral("TBFonts"), QStringLiteral("preferences-desktop-font"), {}},
        {QStringLiteral("TBColors"), QStringLiteral("color-management"), {}},
        {QStringLiteral("TBChangeColor"), QStringLiteral("color-management"), {}},
        {QStringLiteral("TBPrint"), QStringLiteral("document-print"), {}},
        {QStringLiteral("TBInspector"), QStringLiteral("documentinfo"), {}},
        // The toolbar's pull-down, popover and drag-well items.
        {QStringLiteral("TBAddNew"), QStringLiteral("document-new"), {}},
        {QStringLiteral("TBSearch"), QStringLiteral("edit-find"), {}},
        {QStringLiteral("TBFocusMode"), QStringLiteral("view-readermode"), {}},
        {QStringLiteral("TBLayouts"), QStringLiteral("view-split-left-right"), {}},
        {QStringLiteral("TBViewOptions"), QStringLiteral("view-visible"), {}},
        {QStringLiteral("TBInsert"), QStringLiteral("insert-image"), {}},
        {QStringLiteral("TBBookmarks"), QStringLiteral("bookmarks"), {}},
        {QStringLiteral("TBKeywords"), QStringLiteral("tag"), {}},
        {QStringLiteral("TBQuickReference"), QStringLiteral("view-preview"), {}},
        // The toolbar's segmented controls: moves and view modes (a locked group view mode wears a padlock).
        {QStringLiteral("TBMoveUp"), QStringLiteral("go-up"), {}},
        {QStringLiteral("TBMoveDown"), QStringLiteral("go-down"), {}},
        {QStringLiteral("TBMoveLeft"), QStringLiteral("go-previous"), {}},
        {QStringLiteral("TBMoveRight"), QStringLiteral("go-next"), {}},
        {QStringLiteral("TBDocSegment"), QStringLiteral("document-edit"), {}},
        {QStringLiteral("TBPlumeningsSegment"), QStringLiteral("view-list-text"), {}},
        {QStringLiteral("TBPlumeningsSegment-locked"), QStringLiteral("view-list-text"),
            QStringLiteral("object-locked")},
        {QStringLiteral("TBCorkboardSegment"), QStringLiteral("plumener-corkboard"), {}},
        {QStringLiteral("TBCorkboardSegment-locked"), QStringLiteral("plumener-corkboard"),
            QStringLiteral("object-locked")},
        {QStringLiteral("TBOutlinerSegment"), QStringLiteral("view-list-details"), {}},
        {QStringLiteral("TBOutlinerSegment-locked"), QStringLiteral("view-list-details"),
            QStringLiteral("object-locked")},
        // The editor's header and footer bars.
        {QStringLiteral("Header_HistoryBack"), QStringLiteral("go-previous"), {}},
        {QStringLiteral("Header_HistoryForward"), QStringLiteral("go-next"), {}},
        {QStringLiteral("Header_DocPrevious"), QStringLiteral("go-up"), {}},
        {QStringLiteral("Header_DocNext"), QStringLiteral("go-down"), {}},
        {QStringLiteral("Header_InspectorLock"), QStringLiteral("object-locked"), {}},
        {QStringLiteral("JXLocked"), QStringLiteral("object-locked"), {}},
        {QStringLiteral("Footer_OpenInOtherEditor"), QStringLiteral("view-split-left-right"), {}},
        {QStringLiteral("Footer_OpenInCopyholder"), QStringLiteral("tab-detach"), {}},
        {QStringLiteral("Footer_CBOptions"), QStringLiteral("configure"), {}},
        {QStringLiteral("Footer_GoToPage"), QStringLiteral("go-jump"), {}},
        {QStringLiteral("Footer_Target"), QStringLiteral("crosshairs"), {}},
        // The corkboard's arrangement controls in the footer.
        {QStringLiteral("TouchBarCorkboardGrid"), QStringLiteral("view-grid"), {}},
        {QStringLiteral("TouchBarCorkboardFreeform"), QStringLiteral("plumener-corkboard-freeform"), {}},
        {QStringLiteral("TouchBarCorkboardRows"), QStringLiteral("object-rows"), {}},
        {QStringLiteral("TouchBarCorkboardColumns"), QStringLiteral("object-columns"), {}},
        {QStringLiteral("TouchBarCorkboardLabels"), QStringLiteral("tag-folder"), {}},
        // The inspector's pane buttons and its comment and metadata buttons (the platform's symbol names).
        {QStringLiteral("note.text"), QStringLiteral("view-pim-notes"), {}},
        {QStringLiteral("bookmark"), QStringLiteral("bookmarks"), {}},
        {QStringLiteral("tag"), QStringLiteral("tag"), {}},
        {QStringLiteral("camera"), QStringLiteral("camera-photo"), {}},
        {QStringLiteral("text.bubble"), QStringLiteral("dialog-messages"), {}},
        {QStringLiteral("minus"), QStringLiteral("list-remove"), {}},
        {QStringLiteral("ellipsis.circle"), QStringLiteral("overflow-menu"), {}},
        {QStringLiteral("info.circle.fill"), QStringLiteral("dialog-information"), {}},
        // The format bar's style pop-up.
        {QStringLiteral("FormatBar_Styles"), QStringLiteral("draw-text"), {}},
        {QStringLiteral("FormatBar_StylesCharOnly"), QStringLiteral("format-text-color"), {}},
        {QStringLiteral("FormatBar_StylesParaOnly"), QStringLiteral("format-justify-left"), {}},
        // Window layouts (the layouts panel and the Layouts menu).
        {QStringLiteral("LayoutDefault"), QStringLiteral("view-split-left-right"), {}},
        {QStringLiteral("LayoutThreePane"), QStringLiteral("view-split-top-bottom"), {}},
        {QStringLiteral("LayoutEditor"), QStringLiteral("document-edit"), {}},
        {QStringLiteral("LayoutCorkboard"), QStringLiteral("plumener-corkboard"), {}},
        {QStringLiteral("LayoutCenteredOutline"), QStringLiteral("view-list-details"), {}},
        {QStringLiteral("LayoutDualNavigation"), QStringLiteral("swap-panels"), {}},
        {QStringLiteral("LayoutFullScreen"), QStringLiteral("view-fullscreen"), {}},
        {QStringLiteral("LayoutNormal"), QStringLiteral("window"), {}},
        // Pictures of media items without a frame to show, bookmarks and choosers.
        {QStringLiteral("movie"), QStringLiteral("video-x-generic"), {}},
        {QStringLiteral("polaroid-sound"), QStringLiteral("audio-x-generic"), {}},
        {QStringLiteral("SmallBookmark"), QStringLiteral("bookmarks"), {}},
        {QStringLiteral("TouchBarNoLabel"), QStringLiteral("edit-clear"), {}},
        {QStringLiteral("CrescentMoon"), QStringLiteral("weather-clear-night"), {}},
        {QStringLiteral("SaveAs"), QStringLiteral("document-save-as"), {}},
    });

    return rows;
}

QString baseName(const QString& name)
{
    static const QString suffix = QStringLiteral("Template");
    return name.endsWith(suffix) && name.size() > suffix.size() ? name.chopped(suffix.size()) : name;
}

// The project's artwork is drawn in one dark grey; on a dark palette it takes the palette's text colour, as
// breeze-dark's icons do.
QImage recoloured(QImage pixels)
{
    if (!isDarkAppearance())
        return pixels;
    pixels = pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&pixels);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixels.rect(), QGuiApplication::palette().color(QPalette::WindowText));
    return pixels;
}

// The project's artwork by icon name, each drawing read once: an image is made at five sizes, and a new icon of
// the file would read and check the drawing again for each (the start shows some forty of them). Names without
// artwork are kept too, as null icons. Kept to the end of the process: the icons' engine lives in a plugin,
// which may be gone by the time statics are destroyed.
const QIcon& artworkIcon(const QString& iconName)
{
    static auto* const icons = new QHash<QString, QIcon>;
    auto found = icons->find(iconName);
    if (found == icons->end()) {
        const QString artwork = artworkPathForIconName(iconName);
        found = icons->insert(iconName, artwork.isEmpty() ? QIcon() : QIcon(artwork));
    }
    return found.value();
}

double relativeLuminance(const QColor& colour)
{
    const auto channel
        = [](double value) { return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The one colour of line art (every drawn pixel within a few steps of it); invalid for a picture of several
// colours or of none.
QColor lineArtColour(const QImage& picture)
{
    const QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
    QColor found;
    for (int y = 0; y < straight.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        for (int x = 0; x < straight.width(); ++x) {
            if (qAlpha(line[x]) < 128)
                continue;
            const QColor colour = QColor::fromRgb(line[x]);
            if (!found.isValid())
                found = colour;
            else if (std::abs(colour.red() - found.red()) > 24 || std::abs(colour.green() - found.green()) > 24
                || std::abs(colour.blue() - found.blue()) > 24)
                return {};
        }
    }
    return found;
}

// Some icons of the dark theme are the light theme's own files (links to them), line art in its dark ink that
// all but vanishes on a dark palette: such an icon takes the palette's text colour, as the dark theme's own do.
QImage readableOnPalette(QImage picture)
{
    if (picture.isNull() || !isDarkAppearance())
        return picture;
    const QColor ink = lineArtColour(picture);
    if (!ink.isValid())
        return picture;
    const double inkLuminance = relativeLuminance(ink);
    const double background = relativeLuminance(QGuiApplication::palette().color(QPalette::Window));
    const double contrast = (std::max(inkLuminance, background) + 0.05) / (std::min(inkLuminance, background) + 0.05);
    return contrast < 3 ? recoloured(picture) : picture;
}

// The pixels of one icon name at a size: the project's artwork (line art in the palette's ink) or the theme's.
QImage singleIconPixels(const QString& iconName, int pixels)
{
    const QIcon& artwork = artworkIcon(iconName);
    if (artwork.isNull())
        return readableOnPalette(QIcon::fromTheme(iconName).pixmap(QSize(pixels, pixels), 1.0).toImage());
    const QImage picture = artwork.pixmap(QSize(pixels, pixels), 1.0).toImage();
    return isFullColourArtwork(iconName) ? picture : recoloured(picture);
}

// Draws an emblem into a corner of the picture, with a ring of clear pixels that keeps it apart from the
// picture under it.
bool drawEmblem(QImage& picture, const QString& emblemName, bool left)
{
    const int pixels = picture.width();
    const int side = std::max(1, pixels * 9 / 16);
    const QImage emblem = singleIconPixels(emblemName, side);
    if (emblem.isNull())
        return false;
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const QRect corner(left ? 0 : pixels - side, pixels - side, side, side);
    painter.drawRoundedRect(corner.adjusted(-1, -1, 1, 1), 2, 2);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(corner, emblem);
    return true;
}

QImage iconPixels(const Entry& entry, int pixels)
{
    QImage picture;
    if (entry.stacked) {
        // A second copy behind, up and to the right, fainter.
        const int side = pixels * 13 / 16;
        const QImage copy = singleIconPixels(entry.iconName, side);
        if (copy.isNull())
            return copy;
        picture = QImage(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setOpacity(0.6);
        painter.drawImage(QPoint(pixels - side, 0), copy);
        painter.setOpacity(1.0);
        painter.drawImage(QPoint(0, pixels - side), copy);
    } else {
        picture = singleIconPixels(entry.iconName, pixels);
        if (picture.isNull())
            return picture;
        picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    if (entry.pressed) {
        // The button is on: its picture sits on the palette's highlight.
        QImage backed(picture.size(), QImage::Format_ARGB32_Premultiplied);
        backed.fill(Qt::transparent);
        QPainter painter(&backed);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor highlight = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
            ? QGuiApplication::palette().color(QPalette::Highlight)
            : QColor(61, 174, 233);
        highlight.setAlphaF(0.3f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(highlight);
        painter.drawRoundedRect(QRectF(backed.rect()), pixels / 5.0, pixels / 5.0);
        painter.drawImage(0, 0, picture);
        painter.end();
        picture = backed;
    }
    if (!entry.emblemName.isEmpty() && !drawEmblem(picture, entry.emblemName, false))
        return {};
    if (!entry.cornerEmblemName.isEmpty() && !drawEmblem(picture, entry.cornerEmblemName, true))
        return {};
    return picture;
}

// Whether an icon name draws anything, without drawing it: the project has artwork for it or the theme an icon.
bool iconExists(const QString& iconName)
{
    return !artworkPathForIconName(iconName).isEmpty() || !QIcon::fromTheme(iconName).isNull();
}

bool entryDraws(const Entry& entry)
{
    return iconExists(entry.iconName) && (entry.emblemName.isEmpty() || iconExists(entry.emblemName))
        && (entry.cornerEmblemName.isEmpty() || iconExists(entry.cornerEmblemName));
}

// Images already made for the current theme, by name; emptied when the theme changes.
QHash<QString, Image>& cache()
{
    static QHash<QString, Image> images;
    return images;
}

bool themeExists(const QString& theme)
{
    if (theme.isEmpty() || theme == QStringLiteral("hicolor"))
        return false;
    for (const QString& folder : QIcon::themeSearchPaths())
        if (QFile::exists(folder + QLatin1Char('/') + theme + QStringLiteral("/index.theme")))
            return true;
    return false;
}

struct ThemeState {
    bool installed = false;
    // The desktop named no theme of its own: the program's breeze follows the palette.
    bool bundled = false;
};

ThemeState& themeState()
{
    static ThemeState state;
    return state;
}

struct AppearanceObserver {
    QPointer<QObject> context;
    std::function<void()> changed;
};

std::vector<AppearanceObserver>& appearanceObservers()
{
    static std::vector<AppearanceObserver> observers;
    return observers;
}

// Tells the views that show named images, once per burst of palette changes; deferred, because the palette
// change is still being handed to every widget when it arrives (and a view may rebuild its buttons).
void scheduleAppearanceChange()
{
    static bool pending = false;
    if (pending || !qApp)
        return;
    pending = true;
    QTimer::singleShot(0, qApp, [] {
        pending = false;
        std::vector<AppearanceObserver>& observers = appearanceObservers();
        std::erase_if(observers, [](const AppearanceObserver& observer) { return observer.context.isNull(); });
        // Observers added while the others run hear the next change.
        const std::vector<AppearanceObserver> current = observers;
        for (const AppearanceObserver& observer : current)
            if (!observer.context.isNull())
                observer.changed();
        NotificationCenter::defaultCenter().post(ThemeImagesDidChangeNotification);
    });
}

// A button's icon of the image at its size, sharp on screens of twice the pixels; each scale is drawn when a
// screen first asks for it.
QIcon buttonIcon(const Image& image, QSize size)
{
    return imageIconAtOneAndTwoPixelsAPoint(image, size);
}

void applyAppearance()
{
    const bool dark = isDarkAppearance();
    const QString theme = bundledThemeName(dark);
    QIcon::setFallbackThemeName(theme);
    if (themeState().bundled && QIcon::themeName() != theme)
        QIcon::setThemeName(theme);
    cache().clear();
}

// Watches the application for palette changes, which switch breeze and breeze-dark.
class PaletteWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
            applyAppearance();
            scheduleAppearanceChange();
        }
        return false;
    }
};

} // namespace

const QList<Entry>& entries()
{
    return table();
}

const Entry* entryForImageName(const QString& name)
{
    static const QHash<QString, qsizetype> index = [] {
        QHash<QString, qsizetype> rows;
        for (qsizetype row = 0; row < table().size(); ++row)
            rows.insert(table().at(row).imageName, row);
        return rows;
    }();
    const auto found = index.constFind(baseName(name));
    return found == index.cend() ? nullptr : &table().at(found.value());
}

QString artworkPathForIconName(const QString& iconName)
{
    const QString path = QStringLiteral(":/ThemeArtwork/%1.svg").arg(iconName);
    return QFile::exists(path) ? path : QString();
}

QIcon iconNamed(const QString& iconName)
{
    installIconTheme();
    const QString artwork = artworkPathForIconName(iconName);
    return artwork.isEmpty() ? QIcon::fromTheme(iconName) : QIcon(artwork);
}

Image imageNamed(const QString& name)
{
    const Entry* entry = entryForImageName(name);
    // The icon theme's loader is the GUI thread's alone; elsewhere the table answers nothing, as before it.
    if (!entry || !qApp || QThread::currentThread() != qApp->thread())
        return {};
    installIconTheme();
    const auto cached = cache().constFind(name);
    if (cached != cache().cend())
        return cached.value();
    // A name whose icons are missing gives no image. Every size is drawn when something first draws or asks
    // for it: a start makes some forty images, which its window draws only once it is shown.
    if (!entryDraws(*entry))
        return {};
    const QSizeF points(16, 16);
    Image image(points);
    const Entry row = *entry;
    image.addRepresentationsDrawnWhenNeeded({16, 22, 32, 48, 64}, points, [row](int pixels) -> std::optional<QImage> {
        if (!qApp || QThread::currentThread() != qApp->thread())
            return std::nullopt;
        return iconPixels(row, pixels);
    });
    image.setTemplate(name.endsWith(QStringLiteral("Template")));
    cache().insert(name, image);
    return image;
}

namespace {

// Look-ups may come from any thread (icons drawn while a compile runs), so the record has a lock of its own.
QSet<QString>& unresolved()
{
    static QSet<QString> names;
    return names;
}

QMutex& unresolvedLock()
{
    static QMutex lock;
    return lock;
}

} // namespace

QStringList unresolvedImageNames()
{
    const QMutexLocker locked(&unresolvedLock());
    QStringList names(unresolved().cbegin(), unresolved().cend());
    names.sort();
    return names;
}

void clearUnresolvedImageNames()
{
    const QMutexLocker locked(&unresolvedLock());
    unresolved().clear();
}

void noteUnresolvedImageName(const QString& name)
{
    const QMutexLocker locked(&unresolvedLock());
    unresolved().insert(name);
}

void installIconTheme()
{
    ThemeState& state = themeState();
    if (state.installed || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    state.installed = true;
    // Platform plugins without a desktop theme (offscreen, minimal) search no icon folders at all: the
    // desktop's data folders hold the installed themes.
    QStringList searchPaths = QIcon::themeSearchPaths();
    const QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    for (const QString& folder : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (const QString icons = folder + QStringLiteral("/icons"); !searchPaths.contains(icons))
            searchPaths.append(icons);
    QIcon::setThemeSearchPaths(searchPaths);
    state.bundled = !themeExists(QIcon::themeName());
    applyAppearance();
    qApp->installEventFilter(new PaletteWatcher(qApp));
}

void onAppearanceChange(QObject* context, std::function<void()> changed)
{
    // The palette watcher comes with the theme.
    installIconTheme();
    if (context && changed)
        appearanceObservers().push_back({context, std::move(changed)});
}

bool showImageOnButton(QAbstractButton* button, const QString& name, QSize iconSize)
{
    const Image image = Image::imageNamed(name);
    if (!button || image.isNull())
        return false;
    button->setIcon(buttonIcon(image, iconSize));
    button->setIconSize(iconSize);
    // The button follows its latest name; one observation per button.
    static const char* const key = "themeImageName";
    const bool watched = button->property(key).isValid();
    button->setProperty(key, name);
    if (!watched)
        onAppearanceChange(button, [button, iconSize] {
            if (const Image again = Image::imageNamed(button->property(key).toString()); !again.isNull())
                button->setIcon(buttonIcon(again, iconSize));
        });
    return true;
}

QString bundledThemeName(bool dark)
{
    return dark ? QStringLiteral("breeze-dark") : QStringLiteral("breeze");
}

bool isDarkAppearance()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    return QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
}

} // namespace platform::ThemeImages
