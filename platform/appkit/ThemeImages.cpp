#include "platform/appkit/ThemeImages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPalette>
#include <QSet>
#include <QThread>

namespace platform::ThemeImages {

namespace {

// Every image name the program's windows ask for by name and the desktop icon that stands for it. Names
// already drawn by the program itself (the binder's document kinds, labels, the compile sheet's pictures)
// are not here: their own code answers them.
const QList<Entry>& table()
{
    static const QList<Entry> rows = {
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
    };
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

QImage iconPixels(const Entry& entry, int pixels)
{
    const QString artwork = artworkPathForIconName(entry.iconName);
    QImage picture = artwork.isEmpty() ? QIcon::fromTheme(entry.iconName).pixmap(QSize(pixels, pixels), 1.0).toImage()
                                       : recoloured(QIcon(artwork).pixmap(QSize(pixels, pixels), 1.0).toImage());
    if (picture.isNull() || entry.emblemName.isEmpty())
        return picture;
    picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int side = std::max(1, pixels * 9 / 16);
    const QImage emblem = iconNamed(entry.emblemName).pixmap(QSize(side, side), 1.0).toImage();
    QPainter painter(&picture);
    // A ring of clear pixels keeps the emblem apart from the picture under it.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const QRect corner(pixels - side, pixels - side, side, side);
    painter.drawRoundedRect(corner.adjusted(-1, -1, 1, 1), 2, 2);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(corner, emblem);
    return picture;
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
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
            applyAppearance();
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
    const QSizeF points(16, 16);
    Image image(points);
    for (const int pixels : {16, 22, 32, 48, 64}) {
        const QImage picture = iconPixels(*entry, pixels);
        if (picture.isNull())
            return {};
        image.addRepresentation(ImageRep::bitmap(picture, points));
    }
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
