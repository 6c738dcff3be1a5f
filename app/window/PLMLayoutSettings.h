#pragma once

#include "app/PlumenerExport.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class MenuItem;
} // namespace platform

class QWidget;

// Keys of a window layout: the layout settings dictionary a ".plmlayout" file holds, and the view layout
// inside it under "PLMLayout".
namespace PLMLayoutKeys {
inline const QString Layout = QStringLiteral("PLMLayout");
inline const QString ToolbarVisible = QStringLiteral("PLMToolbarVisible");
inline const QString ViewFrames = QStringLiteral("PLMViewFrames");
inline const QString WindowFrame = QStringLiteral("PLMWindowFrame");
inline const QString FullScreen = QStringLiteral("PLMFullScreen");
inline const QString MainEditorViewMode = QStringLiteral("PLMMainEditorViewMode");
inline const QString SupportingEditorViewMode = QStringLiteral("PLMSupportingEditorViewMode");
inline const QString RestoreOutlinerAndCorkboardOptions = QStringLiteral("PLMRestoreOutlinerAndCorkboardOptions");
inline const QString MainEditorCorkboardSettings = QStringLiteral("PLMMainEditorCorkboardSettings");
inline const QString SupportingEditorCorkboardSettings = QStringLiteral("PLMSupportingEditorCorkboardSettings");
inline const QString MainEditorCorkboardMultipleSectionsMode
    = QStringLiteral("PLMMainEditorCorkboardMultipleSectionsMode");
inline const QString SupportingEditorCorkboardMultipleSectionsMode
    = QStringLiteral("PLMSupportingEditorCorkboardMultipleSectionsMode");
inline const QString MainEditorOutlinerSettings = QStringLiteral("PLMMainEditorOutlinerSettings");
inline const QString SupportingEditorOutlinerSettings = QStringLiteral("PLMSupportingEditorOutlinerSettings");
inline const QString RestoreMetaDataAppearanceOptions = QStringLiteral("PLMRestoreMetaDataAppearanceOptions");
inline const QString MetaDataAppearanceOptions = QStringLiteral("PLMMetaDataAppearanceOptions");
// Older files: the corkboard settings of both editors.
inline const QString CorkboardSettings = QStringLiteral("PLMCorkboardSettings");
// Saved files only.
inline const QString Title = QStringLiteral("PLMTitle");
inline const QString ScreenshotData = QStringLiteral("PLMScreenshotData");
// In memory only (the layouts panel): the file's name with extension.
inline const QString Filename = QStringLiteral("PLMFilename");

// The view layout.
inline const QString BinderVisible = QStringLiteral("PLMBinderVisible");
inline const QString BinderMode = QStringLiteral("PLMBinderMode");
inline const QString CollectionsVisible = QStringLiteral("PLMCollectionsVisible");
inline const QString CollectionsSplitFrames = QStringLiteral("PLMCollectionsSplitFrames");
inline const QString FormatBarVisible = QStringLiteral("PLMFormatBarVisible");
inline const QString EditorSplitType = QStringLiteral("PLMEditorSplitType");
inline const QString InspectorVisible = QStringLiteral("PLMInspectorVisible");
// Prefixes of the per-editor view layout keys ("PLMMainEditorRulerVisible", "PLMSecondaryEditorRulerVisible").
inline const QString MainEditor = QStringLiteral("PLMMainEditor");
inline const QString SecondaryEditor = QStringLiteral("PLMSecondaryEditor");
inline const QString RulerVisible = QStringLiteral("RulerVisible");
inline const QString HeaderVisible = QStringLiteral("HeaderVisible");
inline const QString FooterVisible = QStringLiteral("FooterVisible");
inline const QString LockedInPlace = QStringLiteral("LockedInPlace");
inline const QString SelectionAffectsMode = QStringLiteral("SelectionAffectsMode");
inline const QString CopyholderVisible = QStringLiteral("CopyholderVisible");
inline const QString CopyholderSplitFrames = QStringLiteral("CopyholderSplitFrames");
inline const QString HasMultiplePages = QStringLiteral("HasMultiplePages");
inline const QString UsesFacingPages = QStringLiteral("UsesFacingPages");

// Corkboard settings.
inline const QString CorkboardCardsAcross = QStringLiteral("PLMCorkboardCardsAcross");
inline const QString CorkboardInterCardSpacing = QStringLiteral("PLMCorkboardInterCardSpacing");
inline const QString CorkboardCardWidth = QStringLiteral("PLMCorkboardCardWidth");
inline const QString CorkboardSizeCardsToFit = QStringLiteral("PLMCorkboardSizeCardsToFit");
inline const QString CorkboardCardHeightRatio = QStringLiteral("PLMCorkboardCardHeightRatio");
inline const QString CorkboardKeywordChips = QStringLiteral("PLMCorkboardKeywordChips");
inline const QString CorkboardShowCardNumbers = QStringLiteral("PLMCorkboardShowCardNumbers");
inline const QString CorkboardArrangeByLabel = QStringLiteral("PLMCorkboardArrangeByLabel");

// Outliner settings.
inline const QString OutlinerColumnWidths = QStringLiteral("PLMOutlinerColumnWidths");
inline const QString OutlinerColumnOrder = QStringLiteral("PLMOutlinerColumnOrder");
inline const QString OutlinerShowsTitlesOnly = QStringLiteral("PLMOutlinerShowsTitlesOnly");
inline const QString OutlinerHidesIcons = QStringLiteral("PLMOutlinerHidesIcons");
inline const QString OutlinerShowsNumbers = QStringLiteral("PLMOutlinerShowsNumbers");
inline const QString OutlinerShowsKeywordsAsChips = QStringLiteral("PLMOutlinerShowsKeywordsAsChips");
inline const QString OutlinerUsesFixedHeightRows = QStringLiteral("PLMOutlinerUsesFixedHeightRows");
} // namespace PLMLayoutKeys

// Reading window layouts, which come from files anyone may hand the program: every value is checked for its
// type and range, and a value that fails counts as missing (read as false or 0).
// The user default naming the layout file applied as a window enters full screen.
inline const QString PLMDefaultFullScreenLayout = QStringLiteral("PLMDefaultFullScreenLayout");

namespace PLMLayoutSettings {

// The layout with only the values that pass (unknown keys are kept as they are, so that a file saved by a
// later version loses nothing when it is written again).
PLM_EXPORT QVariantMap sanitizedLayoutSettings(const QVariantMap& layout);
PLM_EXPORT QVariantMap sanitizedViewLayout(const QVariantMap& viewLayout);
PLM_EXPORT QVariantMap sanitizedCorkboardSettings(const QVariantMap& settings);
PLM_EXPORT QVariantMap sanitizedOutlinerSettings(const QVariantMap& settings);

// A pane frame string "x y w h" (with an optional collapsed flag) that reads back as numbers.
PLM_EXPORT bool isReadableFrameString(const QString& text);

// The folder of the saved layouts, created (with the folders above it) when asked.
PLM_EXPORT QString layoutsFolderCreatingIfNecessary(bool create);
inline const QString LayoutFileExtension = QStringLiteral("plmlayout");

// The layout of the file the user default PLMDefaultFullScreenLayout names (checked), applied as a window
// enters full screen, when the file exists and reads as one.
PLM_EXPORT std::optional<QVariantMap> defaultFullScreenLayout();

// TIFF data of the window's picture scaled so that its longest side is 300 pixels; none when the window
// cannot be drawn (less than 2 pixels wide).
PLM_EXPORT std::optional<QByteArray> screenshotTIFFOfWindow(QWidget* window);

// The built-in layouts' menu items: "Default", "Three-Pane (Outline)", "Three-Pane (Corkboard)", "Editor Only",
// "Corkboard Only", "Centered Outline", "Dual Navigation", tags 0 to 6, action "loadBuiltInLayout".
PLM_EXPORT std::vector<std::unique_ptr<platform::MenuItem>> builtInLayoutsMenuItems();

} // namespace PLMLayoutSettings
