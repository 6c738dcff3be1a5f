/*
 * Reduces window layouts read from property lists to entries of the expected type and range, and
 * offers the helpers around them: the layouts folder, a window thumbnail, the default full-screen
 * layout and the menu of built-in layouts. Small predicates judge one value each, and tables tie
 * them to keys. filtered applies a table to one map, and sanitizedLayoutSettings then runs the
 * nested maps through tables of their own. Bad entries are dropped and not replaced by defaults,
 * so readers must cope with missing keys.
 */
#include "app/window/PLMLayoutSettings.h"
#include "app/commands/PLMWindowCommandIds.h"

#include "framework/foundation/JXFileManagerExtensions.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/TIFFEncoder.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <QBuffer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QWidget>
#include <cmath>

namespace plmlayoutsettingschecks {

using namespace PLMLayoutKeys;

// Compares the stored type instead of asking whether the value converts: the string "3", the
// boolean true and the real 3.0 all fail.
bool isInteger(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
        return true;
    default:
        return false;
    }
}

bool isNumber(const QVariant& value)
{
    if (isInteger(value))
        return true;
    // Infinity and NaN are refused here, so the range comparisons built on this function see
    // finite values.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return std::isfinite(value.toDouble());
    return false;
}

bool isBool(const QVariant& value)
{
    return value.typeId() == QMetaType::Bool;
}

// A boolean, or the integers 0 and 1 that some writers use for one.
bool isFlag(const QVariant& value)
{
    // The value itself is kept as it came: a 1 stays an integer and is not turned into true, so
    // readers have to convert it.
    return isBool(value) || (isInteger(value) && (value.toLongLong() == 0 || value.toLongLong() == 1));
}

bool isIntegerIn(const QVariant& value, qint64 low, qint64 high)
{
    // Both bounds are included. A real number fails even when it is whole, because its type is
    // tested first.
    return isInteger(value) && value.toLongLong() >= low && value.toLongLong() <= high;
}

bool isString(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

bool isMap(const QVariant& value)
{
    return value.typeId() == QMetaType::QVariantMap;
}

bool isFrameList(const QVariant& value)
{
    // Either list type is accepted, since a list of nothing but strings may be held as a
    // QStringList.
    if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList)
        return false;
    const QVariantList frames = value.toList();
    // An empty list fails, so a frame list that passes has at least one frame.
    if (frames.isEmpty())
        return false;
    for (const QVariant& frame : frames) {
        // One unreadable frame rejects the whole list, not just that frame.
        if (!isString(frame) || !PLMLayoutSettings::isReadableFrameString(frame.toString()))
            return false;
    }
    return true;
}

// Keeps the entries the checks pass, and entries no check names.
using Check = bool (*)(const QVariant&);
QVariantMap filtered(const QVariantMap& map, const QHash<QString, Check>& checks)
{
    QVariantMap result;
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
        // A key missing from the table is kept unseen. A new setting therefore survives without an
        // entry here, but its value then goes unchecked.
        const auto check = checks.constFind(entry.key());
        if (check == checks.cend() || (*check)(entry.value()))
            result.insert(entry.key(), entry.value());
    }
    return result;
}

// Passes 0, 1 and 2. Anything else, the real 1.0 included, removes the entry and leaves the choice
// to the reader.
bool isSplitType(const QVariant& value)
{
    return isIntegerIn(value, 0, 2);
}
bool isViewMode(const QVariant& value)
{
    return isIntegerIn(value, 0, 3);
}
bool isBinderMode(const QVariant& value)
{
    return isIntegerIn(value, 0, 5);
}
bool isSelectionAffectsMode(const QVariant& value)
{
    return isIntegerIn(value, 0, 2);
}
bool isSectionsMode(const QVariant& value)
{
    return isIntegerIn(value, 0, 2);
}
bool isCardsAcross(const QVariant& value)
{
    // -1 is let through besides 1 to 100, while 0 and the other negatives fail. Code using the
    // count must handle -1 before it calculates with it.
    return isIntegerIn(value, 1, 100) || (isInteger(value) && value.toLongLong() == -1);
}
bool isNonNegativeNumber(const QVariant& value)
{
    // Zero passes, so a reader that divides by such a value has to guard against it.
    return isNumber(value) && value.toDouble() >= 0;
}
bool isKeywordChips(const QVariant& value)
{
    return isIntegerIn(value, 0, 100);
}
bool isWindowFrame(const QVariant& value)
{
    // The two null arguments drop the parsed parts; just the verdict on the string is wanted.
    return isString(value) && platform::WindowController::parseFrameString(value.toString(), nullptr, nullptr);
}
bool isData(const QVariant& value)
{
    return value.typeId() == QMetaType::QByteArray;
}
bool isColumnOrder(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList)
        return false;
    // An empty order passes, unlike an empty frame list. The identifiers are tested for being
    // strings, not for naming a known column.
    for (const QVariant& identifier : value.toList()) {
        if (!isString(identifier))
            return false;
    }
    return true;
}
bool isColumnWidths(const QVariant& value)
{
    if (!isMap(value))
        return false;
    // The map stands or falls as one: a single negative or non-numeric width removes all widths.
    // The column names in the keys are not looked at.
    for (const QVariant& width : value.toMap()) {
        if (!isNonNegativeNumber(width))
            return false;
    }
    return true;
}
bool isAppearanceOptions(const QVariant& value)
{
    if (!isMap(value))
        return false;
    // As with the column widths, one value that is no flag discards all the options together.
    for (const QVariant& option : value.toMap()) {
        if (!isFlag(option))
            return false;
    }
    return true;
}

} // namespace plmlayoutsettingschecks

namespace PLMLayoutSettings {

using namespace plmlayoutsettingschecks;

bool isReadableFrameString(const QString& text)
{
    // Matches an optional sign, digits with or without a fraction, a bare fraction such as .5, and
    // an exponent. So 1e3 is one number and not two.
    static const QRegularExpression number(QStringLiteral("-?(\\d+(\\.\\d*)?|\\.\\d+)([eE][-+]?\\d+)?"));
    int count = 0;
    for (auto match = number.globalMatch(text); match.hasNext(); match.next())
        ++count;
    // Braces and commas do not matter, just the count of numbers: {{0, 0}, {640, 480}} has four
    // and passes, {640, 480} has two and fails. More than four pass as well.
    return count >= 4;
}

QVariantMap sanitizedCorkboardSettings(const QVariantMap& settings)
{
    // Built on the first call and shared by later ones. The table is never changed, so calls
    // cannot influence each other.
    static const QHash<QString, Check> checks {{CorkboardCardsAcross, isCardsAcross},
        {CorkboardInterCardSpacing, isNonNegativeNumber}, {CorkboardCardWidth, isNonNegativeNumber},
        {CorkboardSizeCardsToFit, isFlag}, {CorkboardCardHeightRatio, isNonNegativeNumber},
        {CorkboardKeywordChips, isKeywordChips}, {CorkboardShowCardNumbers, isFlag}, {CorkboardArrangeByLabel, isFlag}};
    return filtered(settings, checks);
}

QVariantMap sanitizedOutlinerSettings(const QVariantMap& settings)
{
    static const QHash<QString, Check> checks {{OutlinerColumnWidths, isColumnWidths},
        {OutlinerColumnOrder, isColumnOrder}, {OutlinerShowsTitlesOnly, isFlag}, {OutlinerHidesIcons, isFlag},
        {OutlinerShowsNumbers, isFlag}, {OutlinerShowsKeywordsAsChips, isFlag}, {OutlinerUsesFixedHeightRows, isFlag}};
    return filtered(settings, checks);
}

QVariantMap sanitizedViewLayout(const QVariantMap& viewLayout)
{
    // Built by a lambda because the editor keys are composed: each of the two prefixes is joined
    // with seven flags, a mode and a frame list, which gives 18 entries beside the seven plain
    // ones.
    static const QHash<QString, Check> checks = [] {
        QHash<QString, Check> made {{BinderVisible, isFlag}, {BinderMode, isBinderMode}, {CollectionsVisible, isFlag},
            {CollectionsSplitFrames, isFrameList}, {FormatBarVisible, isFlag}, {EditorSplitType, isSplitType},
            {InspectorVisible, isFlag}};
        for (const QString& editor : {MainEditor, SecondaryEditor}) {
            for (const QString& flag : {RulerVisible, HeaderVisible, FooterVisible, LockedInPlace, CopyholderVisible,
                     HasMultiplePages, UsesFacingPages})
                made.insert(editor + flag, isFlag);
            made.insert(editor + SelectionAffectsMode, isSelectionAffectsMode);
            made.insert(editor + CopyholderSplitFrames, isFrameList);
        }
        return made;
    }();
    return filtered(viewLayout, checks);
}

QVariantMap sanitizedLayoutSettings(const QVariantMap& layout)
{
    static const QHash<QString, Check> checks {{Layout, isMap}, {ToolbarVisible, isFlag}, {ViewFrames, isMap},
        {WindowFrame, isWindowFrame}, {FullScreen, isFlag}, {MainEditorViewMode, isViewMode},
        {SupportingEditorViewMode, isViewMode}, {RestoreOutlinerAndCorkboardOptions, isFlag},
        {MainEditorCorkboardSettings, isMap}, {SupportingEditorCorkboardSettings, isMap}, {CorkboardSettings, isMap},
        {MainEditorCorkboardMultipleSectionsMode, isSectionsMode},
        {SupportingEditorCorkboardMultipleSectionsMode, isSectionsMode}, {MainEditorOutlinerSettings, isMap},
        {SupportingEditorOutlinerSettings, isMap}, {RestoreMetaDataAppearanceOptions, isFlag},
        {MetaDataAppearanceOptions, isAppearanceOptions}, {Title, isString}, {ScreenshotData, isData}};
    // The first pass guarantees that the nested values still present are maps, so the toMap()
    // calls below do not turn something else into an empty map.
    QVariantMap result = filtered(layout, checks);
    // The test for the key matters: without it a layout lacking this part would gain an empty map.
    if (result.contains(Layout))
        result.insert(Layout, sanitizedViewLayout(result.value(Layout).toMap()));
    for (const QString& key : {MainEditorCorkboardSettings, SupportingEditorCorkboardSettings, CorkboardSettings}) {
        if (result.contains(key))
            result.insert(key, sanitizedCorkboardSettings(result.value(key).toMap()));
    }
    for (const QString& key : {MainEditorOutlinerSettings, SupportingEditorOutlinerSettings}) {
        if (result.contains(key))
            result.insert(key, sanitizedOutlinerSettings(result.value(key).toMap()));
    }
    // Stricter than the rest: the map is built anew from three known keys, so unknown ones are
    // lost here, whereas filtered keeps them.
    if (result.contains(ViewFrames)) {
        QVariantMap frames;
        const QVariantMap given = result.value(ViewFrames).toMap();
        for (const QString& key : {QStringLiteral("PLMEditorFrames"), QStringLiteral("PLMInspectorFrame"),
                 QStringLiteral("PLMBinderFrame")}) {
            // A missing key gives an invalid value, which is no frame list, so it is skipped
            // without a test of its own.
            if (isFrameList(given.value(key)))
                frames.insert(key, given.value(key));
        }
        // Replaces the map even when no frame list passed; the entry is then present but empty.
        result.insert(ViewFrames, frames);
    }
    return result;
}

QString layoutsFolderCreatingIfNecessary(bool create)
{
    return JXFileManagerExtensions::processesApplicationSupportSubfolderWithName_createIfNecessary(
        QStringLiteral("Layouts"), create);
}

std::optional<QByteArray> screenshotTIFFOfWindow(QWidget* window)
{
    if (!window)
        return std::nullopt;
    const QPixmap picture = window->grab();
    // A window without a usable size gives no picture, and the scaling below is not reached.
    if (picture.width() < 2 || picture.height() < 1)
        return std::nullopt;
    // Fits the picture into a 300 by 300 box and keeps its proportions: 1500 by 900 becomes 300 by
    // 180. Smaller pictures are enlarged, so 150 by 100 becomes 300 by 200.
    const QImage scaled = picture.toImage()
                              .scaled(300, 300, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32);
    QByteArray data = platform::encodeTIFF({platform::TIFFPage {scaled, 72}});
    // A failed encoding is reported as no screenshot, so a caller who gets a value has bytes in
    // it.
    if (data.isEmpty())
        return std::nullopt;
    return data;
}

std::optional<QVariantMap> defaultFullScreenLayout()
{
    const QString path = platform::UserDefaults::standard().stringForKey(PLMDefaultFullScreenLayout);
    // No path set, a file since moved, an unreadable list and a top level that is no dictionary
    // all end in the same empty result, so the caller needs one fallback.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return std::nullopt;
    const std::optional<QVariant> layout = platform::readPropertyListFile(path);
    if (!layout || layout->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    // The file's content goes through the same checks as other layouts. If little of it passes,
    // the result is still engaged, perhaps with an empty map, so callers should look up keys with
    // care.
    return sanitizedLayoutSettings(layout->toMap());
}

} // namespace PLMLayoutSettings

std::vector<std::unique_ptr<platform::MenuItem>> PLMLayoutSettings::builtInLayoutsMenuItems()
{
    // The first string is both the title and the key for its translation, the second the name of
    // an image. The two Three-Pane layouts share one image.
    static const std::pair<const char*, const char*> layouts[] = {{"Default", "LayoutDefaultTemplate"},
        {"Three-Pane (Outline)", "LayoutThreePaneTemplate"}, {"Three-Pane (Corkboard)", "LayoutThreePaneTemplate"},
        {"Editor Only", "LayoutEditorTemplate"}, {"Corkboard Only", "LayoutCorkboardTemplate"},
        {"Centered Outline", "LayoutCenteredOutlineTemplate"}, {"Dual Navigation", "LayoutDualNavigationTemplate"}};
    std::vector<std::unique_ptr<platform::MenuItem>> items;
    qint64 tag = 0;
    for (const auto& [title, image] : layouts) {
        auto item = std::make_unique<platform::MenuItem>(platform::localized(title), plmcommand::loadBuiltInLayout);
        // All the items send the same command, so the tag tells them apart. It is the position in
        // the table, from 0 for Default to 6 for Dual Navigation, and reordering the rows changes
        // what each number means.
        item->setTag(tag++);
        const platform::Image picture = platform::Image::imageNamed(QString::fromLatin1(image));
        // An image that cannot be found leaves an item with its title alone; the layout stays
        // available.
        if (!picture.isNull())
            item->setImage(picture);
        items.push_back(std::move(item));
    }
    return items;
}
