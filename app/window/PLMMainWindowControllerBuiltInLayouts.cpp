// The seven built-in layouts of the project window, and the window's layout commands.

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMProjectBookmarkListPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMLayoutSettings.h"
#include "app/window/PLMLayoutsPanelController.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMWindowLayoutState.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <QHash>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <functional>

namespace plmbuiltinlayouts {

// Under this project UI state key sit two snapshots of outliner and corkboard settings, "Before"
// and "After" a layout was applied. resetDefaultsForBuildInLayoutType compares and then clears
// them when the next built-in layout is chosen.
const QString PrevBuiltInLayoutSettingsKey = QStringLiteral("PrevBuiltInLayoutSettings");
// Serves both as the minimum left width when the window is widened and as the thickness then given
// to the left pane, so the two steps agree.
constexpr int ThreePaneLeftEditorWidth = 350;

// Reads the preferred text width in whole pixels. A missing, non-numeric, zero or negative
// preference gives 620, while 700.9 is truncated to 700.
int desiredEditorWidth()
{
    const QVariant width = platform::UserDefaults::standard().objectForKey(QStringLiteral("PLMDesiredEditorWidth"));
    return width.isValid() && width.toDouble() > 0 ? int(width.toDouble()) : 620;
}

void showTip(const char* title, const char* text, const QString& suppressionKey)
{
    JXRunAlertPanel(platform::localized(title), platform::localized(text), platform::localized("OK"), QString(),
        QString(), suppressionKey);
}

// One item without children that is a leaf: what Corkboard Only and the three-pane layouts replace.
bool showsNothingOrSingleLeaf(const PLMDocumentViewController& editor)
{
    // Content types 0 and 1 both pass. Callers pair this with a check that the group view is
    // empty, so an editor already showing several items or a container keeps its content.
    return editor.editorContentType() <= 1;
}

// Outliner settings as the user sets them: the centring column's width follows the window, so a resize since
// the layout was chosen is no change of the user's.
QVariant outlinerSettingsForComparison(const QVariantMap& settings)
{
    // Edits a copy, so the caller's map keeps its padding entry. Widths {title: 200, padding: 90}
    // and {title: 200, padding: 140} both reduce to {title: 200} and compare equal.
    QVariantMap compared = settings;
    const QString widthsKey = QStringLiteral("PLMOutlinerColumnWidths");
    QVariantMap widths = compared.value(widthsKey).toMap();
    // The widths go back in only if something was removed. Inserting them regardless would add an
    // empty widths map to settings that had none, and the comparison would then see a difference.
    if (widths.remove(QStringLiteral("padding")) > 0)
        compared.insert(widthsKey, widths);
    // Both sides pass through the same canonical form, so a stored value and a live one can be
    // compared. If the conversion yields nothing, the plain map is used.
    const std::optional<QVariant> canonical = platform::canonicalPropertyList(compared);
    return canonical ? *canonical : QVariant(compared);
}

void focus(PLMDocumentViewController& editor)
{
    // A view that is missing or not yet placed in a window is skipped, so layouts can call this
    // without checking first.
    if (QWidget* view = editor.currentView(); view && view->window())
        view->setFocus(Qt::OtherFocusReason);
}

} // namespace plmbuiltinlayouts

// The position in this table becomes the item's tag, and loadBuiltInLayout switches on that tag.
// "Editor Only" is fourth, gets tag 3 and reaches loadEditorOnlyLayout, so reordering or inserting
// rows means changing that switch and the type checks against 6 as well.
std::vector<std::unique_ptr<platform::MenuItem>> PLMMainWindowController::builtInLayoutsMenuItems()
{
    static const std::pair<const char*, const char*> layouts[] = {{"Default", "LayoutDefaultTemplate"},
        {"Three-Pane (Outline)", "LayoutThreePaneTemplate"}, {"Three-Pane (Corkboard)", "LayoutThreePaneTemplate"},
        {"Editor Only", "LayoutEditorTemplate"}, {"Corkboard Only", "LayoutCorkboardTemplate"},
        {"Centered Outline", "LayoutCenteredOutlineTemplate"}, {"Dual Navigation", "LayoutDualNavigationTemplate"}};
    std::vector<std::unique_ptr<platform::MenuItem>> items;
    qint64 tag = 0;
    for (const auto& [title, image] : layouts) {
        auto item
            = std::make_unique<platform::MenuItem>(platform::localized(title), QStringLiteral("loadBuiltInLayout"));
        item->setTag(tag++);
        const platform::Image picture = platform::Image::imageNamed(QString::fromLatin1(image));
        // An image that can't be found leaves the item with its title alone.
        if (!picture.isNull())
            item->setImage(picture);
        items.push_back(std::move(item));
    }
    return items;
}

// Applies a layout in three steps: choose a fallback group, undo what an earlier layout left
// behind, then run the loader for the type. The type is the menu item's tag.
void PLMMainWindowController::loadBuiltInLayout(qint64 type)
{
    if (!isWindowLoaded())
        return;
    // Taken before the reset, because the reset clears the search and switches the binder tab,
    // either of which may change the selection this reads.
    const PLMBinderDocumentList group = defaultGroupContentForBuiltInLayoutType(type);
    resetDefaultsForBuildInLayoutType(type);
    switch (type) {
    case 1:
        return loadThreePaneLayoutWithCorkboard_defaultGroupContent(false, group);
    case 2:
        return loadThreePaneLayoutWithCorkboard_defaultGroupContent(true, group);
    case 3:
        return loadEditorOnlyLayout();
    case 4:
        return loadCorkboardOnlyLayoutWithDefaultGroupContent(group);
    case 5:
        return loadCenteredOutlineLayoutWithDefaultGroupContent(group);
    case 6:
        return loadDualNavigationLayoutWithDefaultGroupContent(group);
    // Type 0 lands here, and so does any value outside 1 to 6, so an unexpected tag gives the
    // default layout.
    default:
        return loadDefaultLayout();
    }
}

// Brings navigation, search, tabs and editor options back to a neutral state, so each loader
// starts from the same point. It also puts back the view settings saved by the last layout that
// cached them. Since this runs before the loader, the loader's own "Before" snapshot holds the
// restored settings and not those of the previous layout.
void PLMMainWindowController::resetDefaultsForBuildInLayoutType(qint64 type)
{
    using namespace plmbuiltinlayouts;
    setBinderSelectionMode(0);
    setBinderSelectionModeLoadsNonGroupsInOtherEditor(false);
    unlockInspector();
    for (PLMDocumentViewController* editor : {mainDocumentViewController(), supportingDocumentViewController()}) {
        editor->setLockedInPlace(false);
        editor->setSelectionAffectsMode(0);
    }
    // Dual Navigation (type 6) uses a docked quick reference pane in its right editor, so an open
    // one is kept for it. The other layouts close them, in both editors when split and otherwise
    // in the current one.
    if (type != 6) {
        if (documentViewControllerIsSplit()) {
            for (PLMDocumentViewController* editor :
                {mainDocumentViewController(), supportingDocumentViewController()}) {
                if (editor->hasDockedQuickReference())
                    editor->closeDockedQuickReferencePane();
            }
        } else if (currentEditor() && currentEditor()->hasDockedQuickReference()) {
            currentEditor()->closeDockedQuickReferencePane();
        }
    }
    if (m_searchViewField && !m_searchViewField->text().isEmpty()) {
        m_searchViewField->clear();
        // Emptying the field in code is followed by an explicit search run, so the results match
        // the now empty text.
        runSearchOfWindowedField();
    }
    if (m_collectionsController) {
        m_collectionsController->selectBinderTab();
        m_collectionsController->setTabListViewCollapsed(true);
    } else {
        selectBinderTabWithIdentifier(PLMBinderTabIdentifier);
    }
    hideSearchViewIfNecessary();

    if (PLMProjectPort* document = mainDocument()) {
        const QVariantMap previous
            = PLMProjectUIStatesPort::of(document)->UIStateForKey(PrevBuiltInLayoutSettingsKey).toMap();
        // An empty map means no layout has cached settings since the last reset, so there is
        // nothing to restore.
        if (!previous.isEmpty()) {
            const QVariantMap before = previous.value(QStringLiteral("Before")).toMap();
            const QVariantMap after = previous.value(QStringLiteral("After")).toMap();
            // The keys are those written by
            // currentCorkboardAndOutlinerSettingsForBuiltInLayoutCache: "main" and "supporting".
            // Whatever isn't "main" is taken as the supporting editor.
            for (auto entry = after.cbegin(); entry != after.cend(); ++entry) {
                PLMDocumentViewController& editor = entry.key() == QLatin1String("main")
                    ? *mainDocumentViewController()
                    : *supportingDocumentViewController();
                const QVariantMap afterSettings = entry.value().toMap();
                const QVariantMap beforeSettings = before.value(entry.key()).toMap();
                // Options the user changed since are left alone.
                const QVariantMap outliner = afterSettings.value(QStringLiteral("Outliner")).toMap();
                // The old settings return only while the editor still looks as the layout left it.
                // If the layout set one column and the user then added another, the comparison
                // fails and the user's columns stay. Outliner and corkboard are judged separately,
                // so a change to one doesn't stop the other from being restored.
                if (platform::propertyListsEqual(outlinerSettingsForComparison(editor.currentOutlinerSettings()),
                        outlinerSettingsForComparison(outliner)))
                    editor.loadOutlinerSettings(beforeSettings.value(QStringLiteral("Outliner")).toMap());
                const QVariantMap corkboard = afterSettings.value(QStringLiteral("Corkboard")).toMap();
                if (platform::propertyListsEqual(
                        *platform::canonicalPropertyList(corkboardSettingsOfEditor(editor)), corkboard))
                    loadCorkboardSettings_forEditor(beforeSettings.value(QStringLiteral("Corkboard")).toMap(), editor);
            }
            // Storing an invalid variant drops the snapshots. Without this, a later reset could
            // restore the same old settings a second time.
            PLMProjectUIStatesPort::of(document)->setUIElementState_forKey(QVariant(), PrevBuiltInLayoutSettingsKey);
        }
    }
    // Both calls are toggles, so the state is tested first and the effect is to switch fixed
    // height rows off. It follows the restore so that it has the last word over the settings just
    // loaded.
    for (PLMDocumentViewController* editor : {mainDocumentViewController(), supportingDocumentViewController()}) {
        if (editor->outlinerUsesFixedHeightRows())
            editor->toggleOutlinerUsesFixedHeightRows();
    }
}

// Picks the group a layout falls back on when neither editor offers one. A selection of several
// items, or of one item that is a container or has children, is used as it stands. A single
// childless leaf isn't a group, so the choice passes on to the project's own folders.
PLMBinderDocumentList PLMMainWindowController::defaultGroupContentForBuiltInLayoutType(qint64 type) const
{
    const PLMBinderDocumentList selection = currentSelection();
    if (selection.size() > 1
        || (selection.size() == 1 && (!selection.first()->isLeaf() || selection.first()->childCount() > 0)))
        return selection;
    const PLMBinderController* binder = binderController();
    if (!binder)
        return {};
    const PLMBinderDocumentPointer draft = binder->draftFolder();
    const PLMBinderDocumentPointer research = binder->researchFolder();
    // Accepts a null pointer, so a folder the project lacks simply counts as having no children.
    const auto hasChildren = [](const PLMBinderDocumentPointer& item) { return item && item->childCount() > 0; };
    PLMBinderDocumentPointer chosen = draft;
    // Dual Navigation prefers the first folder that has something to list: research, then
    // bookmarks, then draft. If research is empty and bookmarks holds 3 items, bookmarks is
    // chosen. If all are empty it settles on research. The other layouts take the draft folder,
    // empty or not.
    if (type == 6) {
        const PLMProjectPort* document = mainDocument();
        const PLMBinderDocumentPointer bookmarks
            = document ? PLMProjectBookmarkListPort::of(document)->bookmarksDefaultFolder() : nullptr;
        if (hasChildren(research))
            chosen = research;
        else if (hasChildren(bookmarks))
            chosen = bookmarks;
        else if (hasChildren(draft))
            chosen = draft;
        else
            chosen = research;
    }
    // A missing folder becomes an empty list, not a list holding a null pointer, so callers need
    // only test isEmpty().
    return chosen ? PLMBinderDocumentList {chosen} : PLMBinderDocumentList {};
}

// Finds text already on screen that a layout should keep, trying the current editor before the
// unfocussed one. View modes 0 and 1 qualify; 2 and 3 are the corkboard and outliner modes handled
// by the group lookup below. The viewMode pointer may be null. Callers must test the returned list
// before relying on the mode, as the mode is written even when there is nothing to load.
PLMBinderDocumentList
PLMMainWindowController::existingSingleDocOrMultipleTextsForLoadingInBuiltInLayoutEditorWithViewMode(
    unsigned* viewMode) const
{
    for (const PLMDocumentViewController* editor : {currentEditor(), unfocussedDocumentViewController()}) {
        if (editor && editor->editorViewMode() <= 1) {
            if (viewMode)
                *viewMode = editor->editorViewMode();
            return editor->binderDocuments();
        }
    }
    if (viewMode)
        *viewMode = 0;
    return {};
}

PLMBinderDocumentList PLMMainWindowController::existingGroupDocumentsForLoadingInBuiltInLayoutWithPreferredViewMode(
    unsigned mode) const
{
    const PLMDocumentViewController* editors[] = {currentEditor(), unfocussedDocumentViewController()};
    // The mode is the outer loop, so a match in the preferred mode wins over focus. With mode 2, a
    // current editor in mode 3 and the other in mode 2, the other editor's documents are returned.
    // Only if neither is in mode 2 does the second pass look for mode 3.
    for (const unsigned wanted : {mode, mode == 3 ? 2u : 3u}) {
        for (const PLMDocumentViewController* editor : editors) {
            if (editor && editor->editorViewMode() == wanted)
                return editor->binderDocuments();
        }
    }
    return {};
}

// Finds one document worth opening when no text is on screen, searching the draft folder's
// descendants first and then the rest of the project. Returns null if nothing fits or if the
// project, binder or draft folder is missing, and the caller then leaves its editor as it is.
PLMBinderDocumentPointer PLMMainWindowController::defaultSingleDocumentToLoadInBuiltInLayoutEditor() const
{
    const PLMProjectPort* document = mainDocument();
    const PLMBinderController* binder = binderController();
    if (!document || !binder || !binder->draftFolder())
        return nullptr;
    const PLMBinderDocumentList draftItems = binder->draftFolder()->binderDescendants();
    for (const PLMBinderDocumentPointer& item : draftItems) {
        // Folders are passed over unless they have text of their own, since an empty folder would
        // give the editor nothing to show.
        if (!item->treatAsFolder() || PLMItemTextQueriesPort::of(document)->binderDocumentHasText(item))
            return item;
    }
    for (const PLMBinderDocumentPointer& item : PLMProjectItemsPort::of(document)->allBinderDocuments()) {
        // Draft items were already tried in the first loop, so they are skipped, as is the draft
        // folder itself.
        if (draftItems.contains(item) || item == binder->draftFolder())
            continue;
        if (item->isLeaf() || PLMItemTextQueriesPort::of(document)->binderDocumentHasText(item))
            return item;
    }
    return nullptr;
}

// Widens the window when its editors are narrower than a layout needs, and doesn't narrow it. Call
// it after the split type and the binder and inspector visibility are set, because the sum counts
// what is visible at that moment.
void PLMMainWindowController::adjustWindowWidthForMinLeftEditorWidth_minRightEditorWidth(int left, int right)
{
    const quint64 splitType = documentSplitType();
    platform::SplitView* editors = mainSplitController()->documentSplitView();
    // Type 2 is the side-by-side split, where both panes must meet their minimum. For other types
    // only the left value counts, measured against the current editor.
    if (splitType == 2) {
        const QList<int> sizes = editors->sizes();
        if (sizes.size() >= 2 && sizes.at(0) >= left && sizes.at(1) >= right)
            return;
    } else if (currentEditor() && currentEditor()->view() && currentEditor()->view()->width() >= left) {
        return;
    }
    // With minimums of 350 and 620, a binder 200 wide and a divider of 1, the window needs 350 +
    // 620 + 200 + 1 = 1171.
    int needed = left + (splitType == 2 ? right : 0);
    if (isBinderVisible())
        needed += m_binderSearchHolderView->width() + mainSplitController()->binderSplitView()->dividerThickness();
    if (isInspectorVisible())
        needed += m_inspectorView->width() + mainSplitController()->inspectorSplitView()->dividerThickness();
    QWidget* projectWindow = window();
    QRect frame = projectWindow->geometry();
    if (frame.width() >= needed)
        return;
    const QScreen* screen = projectWindow->screen();
    const QRect visible = screen ? screen->availableGeometry() : QRect();
    // If growing to the right would pass the screen edge, the window takes the full available
    // width instead. On a screen from 0 to 1440, a window at x 400 needing 1171 would end at 1571,
    // so it becomes x 0, width 1440. On a narrow screen this can still be less than needed.
    if (visible.isValid() && frame.x() + needed > visible.x() + visible.width())
        frame = QRect(visible.x(), frame.y(), visible.width(), frame.height());
    else
        frame.setWidth(needed);
    projectWindow->setGeometry(frame);
    // Activating the layout applies the new size to the child widgets now, before the caller
    // divides the space between the panes.
    if (QLayout* layout = projectWindow->layout())
        layout->activate();
}

// Captures both editors, even when only one is showing, under the keys the reset uses to find them
// again. The result is made canonical so that it can be stored and later compared; the raw map is
// the fallback.
QVariantMap PLMMainWindowController::currentCorkboardAndOutlinerSettingsForBuiltInLayoutCache() const
{
    QVariantMap snapshot;
    for (const auto& [name, editor] : {std::pair {QStringLiteral("main"), mainDocumentViewController()},
             std::pair {QStringLiteral("supporting"), supportingDocumentViewController()}})
        snapshot.insert(name,
            QVariantMap {{QStringLiteral("Outliner"), editor->currentOutlinerSettings()},
                {QStringLiteral("Corkboard"), corkboardSettingsOfEditor(*editor)}});
    const std::optional<QVariant> canonical = platform::canonicalPropertyList(snapshot);
    return canonical ? canonical->toMap() : snapshot;
}

// The "After" half is read from the editors during this call, so call it once the layout has made
// all its setting changes. A change made later would look like the user's own and block the
// restore. The "Before" half must have been captured before the first change.
void PLMMainWindowController::cacheOutlinerAndCorkboardSettingsWithBeforeSettings(const QVariantMap& before)
{
    if (PLMProjectPort* document = mainDocument())
        PLMProjectUIStatesPort::of(document)->setUIElementState_forKey(
            QVariantMap {{QStringLiteral("Before"), before},
                {QStringLiteral("After"), currentCorkboardAndOutlinerSettingsForBuiltInLayoutCache()}},
            plmbuiltinlayouts::PrevBuiltInLayoutSettingsKey);
}

void PLMMainWindowController::loadDefaultLayout()
{
    unsigned mode = 0;
    // Collected before the split is closed, since the text worth keeping may be in the editor that
    // is about to go.
    const PLMBinderDocumentList texts
        = existingSingleDocOrMultipleTextsForLoadingInBuiltInLayoutEditorWithViewMode(&mode);
    mainSplitController()->setBinderVisible_allowWindowResize(true, true);
    mainSplitController()->setInspectorVisible_allowWindowResize(true, true);
    setDocumentSplitType(0);
    if (!texts.isEmpty()) {
        currentEditor()->setBinderDocuments(texts);
        // The mode follows the documents, so the mode the text was found in is the one that stands
        // after loading.
        currentEditor()->setEditorViewMode(mode);
    }
    plmbuiltinlayouts::focus(*currentEditor());
}

void PLMMainWindowController::loadEditorOnlyLayout()
{
    unsigned mode = 0;
    const PLMBinderDocumentList texts
        = existingSingleDocOrMultipleTextsForLoadingInBuiltInLayoutEditorWithViewMode(&mode);
    mainSplitController()->setBinderVisible_allowWindowResize(false, true);
    mainSplitController()->setInspectorVisible_allowWindowResize(false, true);
    setDocumentSplitType(0);
    if (!texts.isEmpty()) {
        currentEditor()->setBinderDocuments(texts);
        currentEditor()->setEditorViewMode(mode);
    } else {
        // With no text found, the editor keeps its documents but leaves any corkboard or outliner
        // for view mode 1.
        currentEditor()->setEditorViewMode(1);
    }
    plmbuiltinlayouts::focus(*currentEditor());
}

void PLMMainWindowController::loadCorkboardOnlyLayoutWithDefaultGroupContent(const PLMBinderDocumentList& group)
{
    // Looked up while both editors are still there. It prefers an open corkboard but will take
    // over an outliner's documents as well.
    PLMBinderDocumentList shown = existingGroupDocumentsForLoadingInBuiltInLayoutWithPreferredViewMode(2);
    mainSplitController()->setBinderVisible_allowWindowResize(false, true);
    mainSplitController()->setInspectorVisible_allowWindowResize(false, true);
    setDocumentSplitType(0);
    // Switching to the corkboard first lets the next test see what this editor's own content gives
    // there. The fallback group is used only when that is empty and the editor holds nothing or a
    // single leaf.
    currentEditor()->setEditorViewMode(2);
    if (shown.isEmpty() && currentEditor()->corkboardContents().isEmpty() && !group.isEmpty()
        && plmbuiltinlayouts::showsNothingOrSingleLeaf(*currentEditor()))
        shown = group;
    if (!shown.isEmpty()) {
        currentEditor()->setBinderDocuments(shown);
        currentEditor()->setEditorViewMode(2);
    }
    plmbuiltinlayouts::focus(*currentEditor());
}

void PLMMainWindowController::loadCenteredOutlineLayoutWithDefaultGroupContent(const PLMBinderDocumentList& group)
{
    // Must come before the column change below, or the user's own columns would be missing from
    // the snapshot and couldn't be restored.
    const QVariantMap before = currentCorkboardAndOutlinerSettingsForBuiltInLayoutCache();
    PLMBinderDocumentList shown = existingGroupDocumentsForLoadingInBuiltInLayoutWithPreferredViewMode(3);
    mainSplitController()->setBinderVisible_allowWindowResize(true, true);
    setDocumentSplitType(0);
    // Set before the contents are tested, so that outlinerContents() is asked of an editor already
    // in outliner mode.
    currentEditor()->setEditorViewMode(3);
    if (shown.isEmpty() && currentEditor()->outlinerContents().isEmpty() && !group.isEmpty()
        && plmbuiltinlayouts::showsNothingOrSingleLeaf(*currentEditor()))
        shown = group;
    if (!shown.isEmpty()) {
        currentEditor()->setBinderDocuments(shown);
        currentEditor()->setEditorViewMode(3);
    }
    currentEditor()->showCenteredTitleAndSynopsisColumnOnly();
    if (currentEditor()->outlinerUsesFixedHeightRows())
        currentEditor()->toggleOutlinerUsesFixedHeightRows();
    // Saved after the columns and row heights are final, so the "After" half matches what the
    // reset will later find.
    cacheOutlinerAndCorkboardSettingsWithBeforeSettings(before);
    plmbuiltinlayouts::focus(*currentEditor());
}

// Builds a group view on the left and text on the right, with the binder as third pane. Both
// variants share this code and differ in groupMode. The work runs in order: snapshot settings and
// find documents, arrange the panes, fill the editors, set up navigation, adjust the left view,
// then cache the settings.
void PLMMainWindowController::loadThreePaneLayoutWithCorkboard_defaultGroupContent(
    bool corkboard, const PLMBinderDocumentList& group)
{
    using namespace plmbuiltinlayouts;
    const unsigned groupMode = corkboard ? 2 : 3;
    const QVariantMap before = currentCorkboardAndOutlinerSettingsForBuiltInLayoutCache();
    unsigned textMode = 0;
    // Texts and groups are both looked up before the panes change, because the loads below replace
    // what the editors hold.
    const PLMBinderDocumentList texts
        = existingSingleDocOrMultipleTextsForLoadingInBuiltInLayoutEditorWithViewMode(&textMode);
    const PLMBinderDocumentList groups = existingGroupDocumentsForLoadingInBuiltInLayoutWithPreferredViewMode(3);
    mainSplitController()->setBinderVisible_allowWindowResize(true, true);
    setDocumentSplitType(2);
    // The inspector is hidden before the width is worked out, so its width isn't added to the sum.
    // The binder was shown earlier for the opposite reason.
    mainSplitController()->setInspectorVisible_allowWindowResize(false, false);
    adjustWindowWidthForMinLeftEditorWidth_minRightEditorWidth(ThreePaneLeftEditorWidth, desiredEditorWidth());
    // Runs after any widening, so the left pane gets its 350 and the added width goes to the text
    // on the right.
    mainSplitController()->setThickness_ofSubviewAtIndex_inSplitView(
        ThreePaneLeftEditorWidth, 0, *mainSplitController()->documentSplitView());
    PLMDocumentViewController* left = topOrLeftDocumentViewController();
    PLMDocumentViewController* right = bottomOrRightDocumentViewController();

    currentEditor()->setEditorViewMode(groupMode);
    if (!groups.isEmpty()) {
        left->setBinderDocuments(groups);
        left->setEditorViewMode(groupMode);
    } else if (currentEditor()->outlinerContents().isEmpty() && !group.isEmpty() && showsNothingOrSingleLeaf(*left)) {
        left->setBinderDocuments(group);
        left->setEditorViewMode(groupMode);
    }
    right->resetEditorGroupsViewMode(1);
    if (!texts.isEmpty()) {
        right->setBinderDocuments(texts);
        right->setEditorViewMode(textMode);
    } else {
        right->setEditorViewMode(1);
    }
    // Together with the flag on the next line, this sends groups chosen in the binder to the left
    // editor and other items to the right. The reset returns both to 0 and false when another
    // built-in layout is loaded.
    setBinderSelectionMode(4);
    setBinderSelectionModeLoadsNonGroupsInOtherEditor(true);
    left->setSelectionAffectsMode(1);

    left->showOnlyColumnsWithIdentifiers({QStringLiteral("title")});
    if (!left->outlinerShowsSynopsesWithTitles())
        left->toggleOutlinerShowsTitlesOnly();
    // The call is a toggle, so it is guarded. Unguarded, it would switch fixed height rows off if
    // they were already on.
    if (!left->outlinerUsesFixedHeightRows())
        left->toggleOutlinerUsesFixedHeightRows();
    // Applied in the outline variant too, so the left editor is ready with one column of cards if
    // the user switches it to the corkboard.
    loadCorkboardSettings_forEditor(
        {{PLMLayoutKeys::CorkboardCardsAcross, qint64(1)}, {PLMLayoutKeys::CorkboardSizeCardsToFit, true},
            {PLMLayoutKeys::CorkboardInterCardSpacing, 12.0}},
        *left);
    focus(*right);
    // The right editor is made current last, because the steps above still use the current editor
    // from before the layout.
    setCurrentDocumentViewController(right);
    cacheOutlinerAndCorkboardSettingsWithBeforeSettings(before);
    showTip("Three-Pane Tips",
        "In this layout, groups will load in the left editor and other items will open on the right.\n\nUse "
        "Navigate > Clear All Navigation Options or load the \"Default\" layout to return navigation to normal "
        "after you have finished using this layout.",
        QStringLiteral("PLMSuppressThreePaneLayoutTip"));
}

// Places text on the left and, on the right, an outliner with a docked pane that shows the item
// chosen in it. The right side is filled first because it may borrow the group now open on the
// left, which the text load would replace. Unlike the three-pane layouts, this one saves no
// settings snapshot.
void PLMMainWindowController::loadDualNavigationLayoutWithDefaultGroupContent(const PLMBinderDocumentList& group)
{
    using namespace plmbuiltinlayouts;
    unsigned textMode = 0;
    const PLMBinderDocumentList texts
        = existingSingleDocOrMultipleTextsForLoadingInBuiltInLayoutEditorWithViewMode(&textMode);
    mainSplitController()->setBinderVisible_allowWindowResize(true, true);
    setDocumentSplitType(2);
    mainSplitController()->setInspectorVisible_allowWindowResize(false, false);
    // Both editors hold text here, the right one in its docked pane, so each asks for the full
    // text width: 620 + 620 = 1240 plus the binder by default.
    adjustWindowWidthForMinLeftEditorWidth_minRightEditorWidth(desiredEditorWidth(), desiredEditorWidth());
    mainSplitController()->resizePanesOfSplitViewEvenly(*mainSplitController()->documentSplitView());
    PLMDocumentViewController* left = topOrLeftDocumentViewController();
    PLMDocumentViewController* right = bottomOrRightDocumentViewController();
    // The reset left docked panes open for this layout, so one on the left has to be closed here.
    if (left->hasDockedQuickReference())
        left->closeDockedQuickReferencePane();
    right->setEditorViewMode(3);
    // An outliner that already lists something is kept. Otherwise it takes over the left editor's
    // group if that is visibly showing one, and failing that the fallback group.
    if (right->outlinerContents().isEmpty()) {
        const unsigned leftMode = left->editorViewMode();
        if ((leftMode == 3 && !left->outlinerContents().isEmpty())
            || (leftMode == 2 && !left->corkboardContents().isEmpty())) {
            right->setBinderDocuments(left->binderDocuments());
            right->setEditorViewMode(3);
        } else if (!group.isEmpty()) {
            right->setBinderDocuments(group);
            right->setEditorViewMode(3);
        }
    }
    const PLMBinderDocumentList outline = right->outlinerContents();
    if (!outline.isEmpty()) {
        const PLMBinderDocumentPointer held = right->dockedQuickReferenceBinderDocument();
        // A docked document that belongs to the outline stays open. One from elsewhere, or none,
        // is replaced by the first row's item.
        if (!held || !outline.contains(held))
            right->openDockedQuickReferenceBinderDocument(outline.first());
        // Asked again because the docked document may have just changed. The matching row is then
        // selected so that outliner and docked pane agree; a negative row means the item isn't
        // listed, and the selection is left alone.
        if (const PLMBinderDocumentPointer shown = right->dockedQuickReferenceBinderDocument()) {
            if (PLMGroupViewController* outliner = right->outlinerController()) {
                const qsizetype row = outliner->rowForItem(shown);
                if (row >= 0)
                    outliner->selectRows({row});
            }
        }
    }
    // Switched on after the row is selected, so that selection happens while the mode is still the
    // 0 set by the reset.
    right->setSelectionAffectsMode(2);
    if (!texts.isEmpty()) {
        left->setBinderDocuments(texts);
        left->setEditorViewMode(textMode);
    } else if (left->editorContentType() == 0 || left->editorViewMode() >= 2) {
        if (const PLMBinderDocumentPointer item = defaultSingleDocumentToLoadInBuiltInLayoutEditor()) {
            left->setBinderDocuments({item});
            left->setEditorViewMode(0);
        }
    }
    focus(*left);
    setCurrentDocumentViewController(left);
    if (!right->isHeaderVisible())
        right->toggleHeaderView();
    setBinderSelectionMode(1);
    showTip("Dual Navigation Tips",
        "\u2022 Use the binder to load documents in the left editor.\n\u2022 Use the outliner on the right to load "
        "documents below it.\n\u2022 To change the folder viewed in the outliner, drag a folder from the binder "
        "and drop it onto the outliner's header bar.\n\nUse Navigate > Clear All Navigation Options or load the "
        "\"Default\" layout to return navigation to normal after you have finished using this layout.",
        QStringLiteral("PLMSuppressDualNavigationTip"));
}

void PLMMainWindowController::orderFrontManageLayoutsPanel()
{
    // An installed hook takes over showing the panel; the shared panel controller is used when the
    // hook is empty.
    if (const auto& show = PLMApplicationPort::panelHooks().showLayouts)
        show();
    else
        PLMLayoutsPanelController::shared().showWindow();
}

// --- Commands ----------------------------------------------------------------------------------------------------

namespace plmbuiltinlayouts {

// A layout command: what it does, and whether its menu item is available (titling the item where it toggles).
struct LayoutCommand {
    // Receives the sender because some commands read their argument from it: the tag for built-in
    // layouts, the sender itself for saved ones.
    std::function<void(PLMMainWindowController&, QObject*)> perform;
    // Gets the item by reference so that it can change the title as well as answer whether the
    // command is available.
    std::function<bool(PLMMainWindowController&, platform::MenuItemState&)> validate;
};

bool windowIsLoaded(PLMMainWindowController& window, platform::MenuItemState&)
{
    return window.isWindowLoaded();
}

// Maps action names to commands and is built once, on first use. The lookup, perform and validate
// methods below all read it, so adding a command takes one entry here.
const QHash<QString, LayoutCommand>& layoutCommands()
{
    using Window = PLMMainWindowController;
    using Item = platform::MenuItemState;
    static const QHash<QString, LayoutCommand> commands {
        {QStringLiteral("toggleFullScreen"),
            {[](Window& w, QObject*) { w.toggleFullScreen(); },
                [](Window& w, Item& item) {
                    // The title is set before availability is returned, so it is right for the
                    // window's state even on a disabled item.
                    item.title = platform::localized(w.windowIsFullScreen() ? "Exit Full Screen" : "Enter Full Screen");
                    return w.isWindowLoaded();
                }}},
        {QStringLiteral("loadBuiltInLayout"),
            {[](Window& w, QObject* sender) { w.loadBuiltInLayout(platform::senderTag(sender)); }, windowIsLoaded}},
        {QStringLiteral("loadSelectedLayout"),
            {[](Window& w, QObject* sender) { w.loadSelectedLayout(sender); },
                [](Window& w, Item& item) {
                    // The represented object must hold a non-empty string, so an item that names
                    // no layout is unavailable.
                    return w.isWindowLoaded() && !item.representedObject.toString().isEmpty();
                }}},
        // The panel manages the layouts of every window, so it opens without one.
        {QStringLiteral("orderFrontManageLayoutsPanel"),
            {[](Window& w, QObject*) { w.orderFrontManageLayoutsPanel(); }, [](Window&, Item&) { return true; }}},
    };
    return commands;
}

} // namespace plmbuiltinlayouts

bool PLMMainWindowController::isLayoutCommand(const QString& action)
{
    return plmbuiltinlayouts::layoutCommands().contains(action);
}

// An action that isn't in the table is ignored, so isLayoutCommand is what tells a caller whether
// anything will happen.
void PLMMainWindowController::performLayoutCommand(const QString& action, QObject* sender)
{
    const auto& commands = plmbuiltinlayouts::layoutCommands();
    if (const auto command = commands.constFind(action); command != commands.cend())
        command->perform(*this, sender);
}

bool PLMMainWindowController::validateLayoutCommand(const QString& action, platform::MenuItemState& item)
{
    const auto& commands = plmbuiltinlayouts::layoutCommands();
    const auto command = commands.constFind(action);
    // An unknown action isn't refused outright; it is available whenever the window is loaded.
    return command != commands.cend() ? command->validate(*this, item) : isWindowLoaded();
}
