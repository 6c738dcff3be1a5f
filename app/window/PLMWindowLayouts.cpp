// A project window's layouts: its arrangement captured as a dictionary (the content of a ".plmlayout" file) and
// applied again, the seven built-in layouts, and the window's layout commands.

#include "framework/foundation/JXCommandIds.h"
#include "app/window/PLMWindowLayouts.h"
#include "app/commands/PLMWindowCommandIds.h"

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/document/PLMTextEditorSettingsManager.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMProjectBookmarkListPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/ports/PLMWindowPort.h"
#include "app/texteditor/PLMHeaderTextField.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMLayoutSettings.h"
#include "app/window/PLMMainSplitController.h"
#include "app/window/PLMWindowEditors.h"
#include "app/window/PLMWindowFormatBar.h"
#include "app/window/PLMWindowFullScreen.h"
#include "app/window/PLMWindowSidebars.h"
#include "app/window/PLMWindowToolbar.h"
#include "framework/controls/PLMSplitView.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/tables/JXToolbar.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <QHash>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <functional>

namespace plmwindowlayouts {

// Finds the layouts object of a window from its controller's address. The pointers are not owned:
// the constructor enters them and the destructor takes them out, so of() does not return a
// destroyed object. The map is created on first use, independent of the order of static
// initialisation.
QHash<const platform::WindowController*, PLMWindowLayouts*>& layoutsOfWindows()
{
    static QHash<const platform::WindowController*, PLMWindowLayouts*> layouts;
    return layouts;
}

bool optionKeyIsHeld()
{
    return platform::Application::currentModifierFlags() & platform::ModifierFlag::Option;
}

} // namespace plmwindowlayouts

// Keeps references to all the collaborators, which therefore have to outlive this object. It
// registers itself under the window's address; a second object for the same window would replace
// the entry of the first.
PLMWindowLayouts::PLMWindowLayouts(platform::WindowController& window, PLMWindowPort& project,
    PLMEditorPaneWindowPort& panes, PLMWindowEditors& editors, PLMWindowSidebars& sidebars,
    PLMWindowFormatBar& formatBar, PLMWindowToolbar& toolbar, PLMWindowFullScreen& fullScreen, Hooks hooks)
    : m_window(window)
    , m_project(project)
    , m_panes(panes)
    , m_editors(editors)
    , m_sidebars(sidebars)
    , m_formatBar(formatBar)
    , m_toolbar(toolbar)
    , m_fullScreen(fullScreen)
    , m_hooks(std::move(hooks))
{
    plmwindowlayouts::layoutsOfWindows().insert(&m_window, this);
}

PLMWindowLayouts::~PLMWindowLayouts()
{
    plmwindowlayouts::layoutsOfWindows().remove(&m_window);
}

// Gives null both for a null controller and for a window without a layouts object, so callers have
// to test the result.
PLMWindowLayouts* PLMWindowLayouts::of(const platform::WindowController* controller)
{
    return controller ? plmwindowlayouts::layoutsOfWindows().value(controller) : nullptr;
}

// The Option key is sampled at the moment of the call. Holding it applies the layout without
// entering or leaving full screen.
void PLMWindowLayouts::loadLayout(const QVariantMap& layout)
{
    loadLayout_optionKeyHeld(layout, plmwindowlayouts::optionKeyIsHeld());
}

namespace plmwindowlayouts {

using namespace PLMLayoutKeys;

// Turns the strings into a list of variants, the form in which layouts hold frames; strings() is
// its inverse.
QVariantList stringList(const QStringList& strings)
{
    QVariantList list;
    for (const QString& text : strings)
        list.append(text);
    return list;
}

// A value that is absent or not a list gives an empty list, which the callers read as "no frames
// recorded".
QStringList strings(const QVariant& value)
{
    QStringList list;
    for (const QVariant& item : value.toList())
        list.append(item.toString());
    return list;
}

// Reads the stored editor settings and not the text view, so it can answer while no text is on
// show. An editor without stored states counts as having no ruler.
bool rulerVisible(const PLMDocumentViewController& editor)
{
    const PLMEditorUIStates* states = editor.editorStates();
    return states && states->textEditorSettingsManager().isRulerVisible();
}

// The ruler is held in two places, the text editor on show and the stored settings. The settings
// are compared again after the first step, so they are written only if setting the text editor has
// not already brought them into line.
void setRulerVisible(PLMDocumentViewController& editor, bool visible)
{
    if (auto* text = dynamic_cast<PLMEditorPaneTextEditor*>(editor.textEditorController())) {
        if (text->controller().isRulerVisible() != visible)
            text->controller().setRulerVisible(visible);
    }
    if (PLMEditorUIStates* states = editor.editorStates(); states && rulerVisible(editor) != visible)
        states->textEditorSettingsManager().setRulerVisible(visible);
}

} // namespace plmwindowlayouts

// Optional replacements for the editor's own frame handling. Each is tested where it is used, so
// an empty function falls back to the editor.
void PLMWindowLayouts::setCopyholderFrameHooks(CopyholderFrames frames, CopyholderRestore restore)
{
    m_copyholderFrames = std::move(frames);
    m_copyholderRestore = std::move(restore);
}

QStringList PLMWindowLayouts::copyholderFramesOf(const PLMDocumentViewController& editor) const
{
    if (m_copyholderFrames)
        return m_copyholderFrames(editor);
    return editor.dockedQuickRefSplitViewFrameStrings();
}

void PLMWindowLayouts::restoreCopyholderFrames(PLMDocumentViewController& editor, const QStringList& frames) const
{
    // With a hook in place, an empty list means there is nothing to restore and the hook is not
    // called. Without one, the editor is still called and receives nullopt for the empty list.
    if (m_copyholderRestore) {
        if (!frames.isEmpty())
            m_copyholderRestore(editor, frames);
        return;
    }
    // A layout that shows a copyholder docks one (for the pane's selection) when the pane has none.
    editor.restoreQuickRefSplitViewFramesWithStrings(
        frames.isEmpty() ? std::nullopt : std::optional<QStringList>(frames));
}

// Records panes, bars and split but changes nothing; loadViewLayout reads the same keys back. A
// window that is not loaded gives an empty map.
QVariantMap PLMWindowLayouts::currentViewLayout() const
{
    using namespace plmwindowlayouts;
    QVariantMap layout;
    if (!m_window.isWindowLoaded())
        return layout;
    const bool binderShown = m_editors.splitController()->isBinderVisible();
    layout.insert(BinderVisible, binderShown);
    // The binder's mode and collections are recorded only while the binder is shown.
    // loadViewLayout looks at them under the same condition, so a layout without a binder leaves
    // them alone.
    if (binderShown) {
        layout.insert(BinderMode, qint64(m_editors.binderSelectionMode()));
        const bool collectionsShown
            = m_sidebars.collectionsController() && !m_sidebars.collectionsController()->isTabListViewCollapsed();
        layout.insert(CollectionsVisible, collectionsShown);
        if (collectionsShown && m_sidebars.collectionsController()->splitView())
            layout.insert(CollectionsSplitFrames,
                stringList(m_sidebars.collectionsController()->splitView()->subviewFrameStrings()));
    }
    layout.insert(FormatBarVisible, m_formatBar.showsFormatBar());
    const quint64 splitType = m_panes.documentSplitType();
    layout.insert(EditorSplitType, qint64(splitType));
    // Records one editor under keys formed from its prefix and the setting's name, so both editors
    // share one set of names without overwriting each other.
    const auto addEditor = [&](const QString& prefix, const PLMDocumentViewController& editor, bool isMain) {
        layout.insert(prefix + RulerVisible, rulerVisible(editor));
        layout.insert(prefix + HeaderVisible, editor.isHeaderVisible());
        layout.insert(prefix + FooterVisible, editor.isFooterVisible());
        layout.insert(prefix + LockedInPlace, editor.lockedInPlace());
        layout.insert(prefix + SelectionAffectsMode, qint64(editor.selectionAffectsMode()));
        if (!isMain) {
            layout.insert(prefix + HasMultiplePages, editor.hasMultiplePages());
            layout.insert(prefix + UsesFacingPages, editor.usesFacingPages());
        }
        // The supporting editor is not visible without a split, so its copyholder is recorded only
        // when the split type is not 0. The main editor's is recorded in either case.
        if (isMain || splitType != 0) {
            const bool copyholder = editor.hasDockedQuickReference();
            layout.insert(prefix + CopyholderVisible, copyholder);
            const QStringList frames = copyholder ? copyholderFramesOf(editor) : QStringList();
            // The frames key is left out when there are none; on loading, an absent key and an
            // empty list come to the same thing.
            if (!frames.isEmpty())
                layout.insert(prefix + CopyholderSplitFrames, stringList(frames));
        }
    };
    addEditor(MainEditor, *m_editors.mainEditor(), true);
    addEditor(SecondaryEditor, *m_editors.supportingEditor(), false);
    layout.insert(InspectorVisible, m_editors.splitController()->isInspectorVisible());
    return layout;
}

// Applies an arrangement from the outside in: binder, format bar and split first, then each
// editor, and the inspector last. Sizes are not final here, since loadLayout_optionKeyHeld
// restores the pane frames afterwards.
void PLMWindowLayouts::loadViewLayout(const QVariantMap& viewLayout)
{
    using namespace plmwindowlayouts;
    if (!m_window.isWindowLoaded())
        return;
    // Values are taken from the sanitised copy, since the map may come from a layout file that a
    // user has edited.
    const QVariantMap layout = PLMLayoutSettings::sanitizedViewLayout(viewLayout);
    const bool binderShown = layout.value(BinderVisible).toBool();
    if (binderShown != m_editors.splitController()->isBinderVisible())
        m_editors.splitController()->setBinderVisible_allowWindowResize(binderShown, false);
    if (binderShown) {
        m_editors.setBinderSelectionMode(layout.value(BinderMode).toULongLong());
        if (m_sidebars.collectionsController()) {
            // The list is opened or collapsed before its frames are restored, and the frames are
            // used only if it is then open.
            m_sidebars.collectionsController()->setTabListViewCollapsed(!layout.value(CollectionsVisible).toBool());
            if (!m_sidebars.collectionsController()->isTabListViewCollapsed() && layout.contains(CollectionsSplitFrames)
                && m_sidebars.collectionsController()->splitView())
                m_sidebars.collectionsController()->splitView()->restoreSubviewFramesWithStrings(
                    strings(layout.value(CollectionsSplitFrames)));
        }
    }
    m_formatBar.setShowsFormatBar(layout.value(FormatBarVisible).toBool());
    const quint64 splitType = layout.value(EditorSplitType).toULongLong();
    // The split is set before the editors are touched, because the supporting editor's lock and
    // copyholder below apply only to a split window.
    m_editors.setDocumentSplitType(splitType);

    const auto applyBars = [&](const QString& prefix, PLMDocumentViewController& editor) {
        setRulerVisible(editor, layout.value(prefix + RulerVisible).toBool());
        // Header and footer offer a toggle rather than a setter. Without the comparison, a header
        // that is already right would be switched to the wrong state.
        if (editor.isHeaderVisible() != layout.value(prefix + HeaderVisible).toBool())
            editor.toggleHeaderView();
        if (editor.isFooterVisible() != layout.value(prefix + FooterVisible).toBool())
            editor.toggleFooterView();
    };
    applyBars(MainEditor, *m_editors.mainEditor());
    m_editors.mainEditor()->setLockedInPlace(layout.value(MainEditor + LockedInPlace).toBool());
    m_editors.mainEditor()->setSelectionAffectsMode(layout.value(MainEditor + SelectionAffectsMode).toULongLong());
    // A layout that records a copyholder opens or restores one; a false value leaves the pane's
    // present copyholder as it is.
    if (layout.value(MainEditor + CopyholderVisible).toBool())
        restoreCopyholderFrames(*m_editors.mainEditor(), strings(layout.value(MainEditor + CopyholderSplitFrames)));

    applyBars(SecondaryEditor, *m_editors.supportingEditor());
    if (splitType != 0) {
        m_editors.supportingEditor()->setLockedInPlace(layout.value(SecondaryEditor + LockedInPlace).toBool());
        if (layout.value(SecondaryEditor + CopyholderVisible).toBool())
            restoreCopyholderFrames(
                *m_editors.supportingEditor(), strings(layout.value(SecondaryEditor + CopyholderSplitFrames)));
    } else {
        // Without a split the supporting editor is unlocked whatever the layout says, so a hidden
        // editor does not keep a lock the user cannot see.
        m_editors.supportingEditor()->setLockedInPlace(false);
    }
    m_editors.supportingEditor()->setSelectionAffectsMode(
        layout.value(SecondaryEditor + SelectionAffectsMode).toULongLong());

    const bool inspectorShown = layout.value(InspectorVisible).toBool();
    if (inspectorShown != m_editors.splitController()->isInspectorVisible())
        m_editors.splitController()->setInspectorVisible_allowWindowResize(inspectorShown, false);
}

// Assembles the settings from three places when the corkboard does not keep its own: geometry held
// by this object, the editor's stored states, and the project's display options. Each has a
// fallback, so the result is complete even for an editor without a corkboard: spacing 12, card
// width 250, height ratio 3.333.
QVariantMap PLMWindowLayouts::corkboardSettingsOfEditor(const PLMDocumentViewController& editor) const
{
    using namespace plmwindowlayouts;
    const QVariantMap geometry = m_corkboardGeometry.value(editor.autosaveName());
    const PLMGroupViewController* corkboard = editor.corkboardController();
    // A corkboard that keeps its own settings answers them whole.
    if (const QVariantMap own = corkboard ? corkboard->corkboardSettings() : QVariantMap(); !own.isEmpty())
        return own;
    const PLMEditorUIStates* states = editor.editorStates();
    const PLMProjectPort* document = m_project.mainDocument();
    QVariantMap settings;
    // Without a corkboard controller the number of cards across is given as -1, which cannot be
    // mistaken for a real count.
    settings.insert(CorkboardCardsAcross, corkboard ? corkboard->indexCardsAcross() : qint64(-1));
    settings.insert(CorkboardInterCardSpacing, geometry.value(CorkboardInterCardSpacing, 12.0).toDouble());
    settings.insert(CorkboardCardWidth, geometry.value(CorkboardCardWidth, 250.0).toDouble());
    settings.insert(CorkboardSizeCardsToFit, states ? states->corkboardSizesCardsToFit : true);
    settings.insert(CorkboardCardHeightRatio, states ? states->corkboardCardHeightRatioByFive : 3.333);
    settings.insert(CorkboardKeywordChips, corkboard ? corkboard->numberOfIndexCardKeywordColors() : qint64(3));
    settings.insert(CorkboardShowCardNumbers,
        document && PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().showCardNumbersInCorkboards());
    settings.insert(CorkboardArrangeByLabel, qint64(editor.arrangesCorkboardByLabel() ? 1 : 0));
    return settings;
}

// The reverse of corkboardSettingsOfEditor: each value goes back to the place it was read from.
// Settings that are not in the sanitised map keep their present values, so a caller may pass just
// a few, as the three-pane layout does.
void PLMWindowLayouts::loadCorkboardSettings_forEditor(const QVariantMap& given, PLMDocumentViewController& editor)
{
    using namespace plmwindowlayouts;
    const QVariantMap settings = PLMLayoutSettings::sanitizedCorkboardSettings(given);
    PLMGroupViewController* corkboard = editor.corkboardController();
    // Uses the same test as the reading side: a corkboard that reports settings of its own takes
    // the whole map, and nothing is stored here for it.
    if (corkboard && !corkboard->corkboardSettings().isEmpty()) {
        corkboard->loadCorkboardSettings(settings);
        return;
    }
    PLMEditorUIStates* states = editor.editorStates();
    // Indexing creates the entry on first use. It is keyed by the editor's autosave name, so the
    // two editors keep separate geometry as long as those names differ.
    QVariantMap& geometry = m_corkboardGeometry[editor.autosaveName()];
    for (const QString& key : {CorkboardInterCardSpacing, CorkboardCardWidth}) {
        if (settings.contains(key))
            geometry.insert(key, settings.value(key).toDouble());
    }
    if (corkboard && settings.contains(CorkboardCardsAcross))
        corkboard->setIndexCardsAcross(settings.value(CorkboardCardsAcross).toLongLong());
    if (corkboard && settings.contains(CorkboardKeywordChips))
        corkboard->setNumberOfIndexCardKeywordColors(settings.value(CorkboardKeywordChips).toLongLong());
    if (states && settings.contains(CorkboardSizeCardsToFit))
        states->corkboardSizesCardsToFit = settings.value(CorkboardSizeCardsToFit).toBool();
    if (states && settings.contains(CorkboardCardHeightRatio))
        states->corkboardCardHeightRatioByFive = settings.value(CorkboardCardHeightRatio).toDouble();
    // Card numbers belong to the project and not to the editor, so this affects more than the
    // given corkboard. The setter is called only for a real change; the same holds for arranging
    // by label below.
    if (PLMProjectPort* document = m_project.mainDocument(); document && settings.contains(CorkboardShowCardNumbers)
        && PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().showCardNumbersInCorkboards()
            != settings.value(CorkboardShowCardNumbers).toBool())
        PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().setShowCardNumbersInCorkboards(
            settings.value(CorkboardShowCardNumbers).toBool());
    if (settings.contains(CorkboardArrangeByLabel)
        && editor.arrangesCorkboardByLabel() != settings.value(CorkboardArrangeByLabel).toBool())
        editor.setArrangesCorkboardByLabel(settings.value(CorkboardArrangeByLabel).toBool());
}

// Captures everything loadLayout_optionKeyHeld can apply. The two arguments do not decide what is
// recorded: corkboard, outliner and metadata settings always go in, and the arguments are stored
// as flags that decide on loading whether those settings are used.
QVariantMap PLMWindowLayouts::currentLayoutSettingsIncludingCorkboardAndOutlinerSettings_andMetaDataAppearanceOptions(
    bool includeCorkboardAndOutliner, bool includeMetaDataAppearance) const
{
    using namespace plmwindowlayouts;
    QVariantMap layout;
    if (!m_window.isWindowLoaded())
        return layout;
    layout.insert(Layout, currentViewLayout());
    // A window without a toolbar is recorded as showing one, so loading the layout elsewhere does
    // not hide a toolbar.
    layout.insert(ToolbarVisible, m_toolbar.toolbar() ? m_toolbar.toolbar()->isVisible() : true);
    QVariantMap frames;
    // Each entry's frame strings are rewritten as a variant list, matching the form used for the
    // other frames in the layout.
    const QVariantMap info = m_editors.splitController()->frameInfo();
    for (auto entry = info.cbegin(); entry != info.cend(); ++entry)
        frames.insert(entry.key(), stringList(entry.value().toStringList()));
    layout.insert(ViewFrames, frames);
    layout.insert(WindowFrame, m_window.stringWithSavedFrame());
    layout.insert(FullScreen, qint64(m_fullScreen.windowIsFullScreen() ? 1 : 0));
    layout.insert(MainEditorViewMode, qint64(m_editors.mainEditor()->editorViewMode()));
    layout.insert(SupportingEditorViewMode, qint64(m_editors.supportingEditor()->editorViewMode()));
    layout.insert(RestoreOutlinerAndCorkboardOptions, includeCorkboardAndOutliner);
    layout.insert(MainEditorCorkboardSettings, corkboardSettingsOfEditor(*m_editors.mainEditor()));
    layout.insert(SupportingEditorCorkboardSettings, corkboardSettingsOfEditor(*m_editors.supportingEditor()));
    // An editor without a corkboard controller is recorded with mode 0.
    const auto sectionsMode = [](const PLMDocumentViewController& editor) {
        return qint64(editor.corkboardController() ? editor.corkboardController()->multipleSectionsMode() : 0);
    };
    layout.insert(MainEditorCorkboardMultipleSectionsMode, sectionsMode(*m_editors.mainEditor()));
    layout.insert(SupportingEditorCorkboardMultipleSectionsMode, sectionsMode(*m_editors.supportingEditor()));
    layout.insert(MainEditorOutlinerSettings, m_editors.mainEditor()->currentOutlinerSettings());
    layout.insert(SupportingEditorOutlinerSettings, m_editors.supportingEditor()->currentOutlinerSettings());
    layout.insert(RestoreMetaDataAppearanceOptions, includeMetaDataAppearance);
    const PLMProjectPort* document = m_project.mainDocument();
    layout.insert(MetaDataAppearanceOptions,
        document ? PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().metaDataAppearanceOptions()
                 : QVariantMap());
    // As a file reads back: the property list's own types.
    const std::optional<QVariant> canonical = platform::canonicalPropertyList(layout, true);
    // If the conversion fails, the layout is returned as built rather than lost.
    return canonical ? canonical->toMap() : layout;
}

// Applies a whole layout in a fixed order: full-screen intentions, toolbar, panes, window frame,
// pane sizes, view modes, optional settings, and last the switch into or out of full screen. The
// Option key leaves out the first and last of these.
void PLMWindowLayouts::loadLayout_optionKeyHeld(const QVariantMap& given, bool optionHeld)
{
    using namespace plmwindowlayouts;
    if (!m_window.isWindowLoaded())
        return;
    PLMWindowFullScreen& state = m_fullScreen;
    const QVariantMap layout = PLMLayoutSettings::sanitizedLayoutSettings(given);
    // Marks the whole of the work below as loading. It is cleared before the full-screen switch at
    // the end, so that switch does not run under the flag.
    m_isLoadingLayout = true;
    const bool fullScreen = state.windowIsFullScreen();
    bool wish = false;
    bool leaveFullScreen = false;
    // With the Option key held, or while the window is already changing its full-screen state,
    // "wish" stays false and nothing is scheduled: the layout is applied to the window as it
    // stands.
    if (!optionHeld && !state.isEnteringFullScreenMode() && !state.isExitingFullScreenMode()) {
        wish = layout.value(FullScreen).toBool();
        if (wish && !fullScreen) {
            // The present arrangement is captured before anything is altered, so that leaving full
            // screen can bring it back. Taken any later, it would already contain parts of the new
            // layout.
            state.setNonFullScreenLayout(
                currentLayoutSettingsIncludingCorkboardAndOutlinerSettings_andMetaDataAppearanceOptions(false, false));
            // Set ahead of the switch, so the window's default full-screen layout does not replace
            // the one being loaded.
            state.setEnteringFullScreenWithLayout(true);
        } else if (!wish) {
            // A windowed layout makes any arrangement saved for leaving full screen out of date.
            // It is dropped here, and replaced just below if the window is in full screen now.
            state.setNonFullScreenLayout(std::nullopt);
            if (fullScreen) {
                // Applied now, and again (with its window frame) once the window has left full screen.
                state.setNonFullScreenLayout(layout);
                leaveFullScreen = true;
            }
        }
    }
    // For a full-screen layout the toolbar's state is kept as a flag of the full-screen state, and
    // the toolbar itself is not touched. A layout with ToolbarVisible false sets the flag to true.
    if (wish || state.isLoadingDefaultFullScreenLayout())
        state.setLayoutHidesToolbarInFullScreen(!layout.value(ToolbarVisible).toBool());
    else if (m_toolbar.toolbar())
        m_toolbar.toolbar()->setVisible(layout.value(ToolbarVisible).toBool());

    loadViewLayout(layout.value(Layout).toMap());

    bool enterFullScreen = false;
    // The window frame is applied only when the window is out of full screen and stays out. When
    // the layout takes it out of full screen, the frame waits in the saved arrangement.
    if (!fullScreen && !wish) {
        if (!state.isLoadingDefaultFullScreenLayout() && layout.contains(WindowFrame))
            m_window.setFrameFromString(layout.value(WindowFrame).toString());
    } else if (wish && !fullScreen && !state.isLoadingDefaultFullScreenLayout()) {
        enterFullScreen = true;
    }
    // Pane sizes come after the panes have been shown or hidden and after the window frame is set,
    // because either of those would change them again. They are then saved as the current ones.
    m_editors.splitController()->restoreFramesWithInfo(layout.value(ViewFrames).toMap());
    m_editors.splitController()->saveAllFrameInfo();
    m_editors.mainEditor()->setEditorAndGroupsViewMode(unsigned(layout.value(MainEditorViewMode).toULongLong()));
    m_editors.supportingEditor()->setEditorAndGroupsViewMode(
        unsigned(layout.value(SupportingEditorViewMode).toULongLong()));

    if (layout.value(RestoreOutlinerAndCorkboardOptions).toBool()) {
        // Prefers the settings recorded for the particular editor and falls back to the
        // CorkboardSettings entry, which then serves both editors.
        const auto corkboard = [&](const QString& key) {
            return layout.contains(key) ? layout.value(key).toMap() : layout.value(CorkboardSettings).toMap();
        };
        loadCorkboardSettings_forEditor(corkboard(MainEditorCorkboardSettings), *m_editors.mainEditor());
        loadCorkboardSettings_forEditor(corkboard(SupportingEditorCorkboardSettings), *m_editors.supportingEditor());
        // Pairs each key with its editor. Editors without a corkboard, and keys the layout does
        // not contain, are passed over.
        for (const auto& [key, editor] : {std::pair {MainEditorCorkboardMultipleSectionsMode, m_editors.mainEditor()},
                 std::pair {SupportingEditorCorkboardMultipleSectionsMode, m_editors.supportingEditor()}}) {
            if (PLMGroupViewController* board = editor->corkboardController(); board && layout.contains(key))
                board->setMultipleSectionsMode(unsigned(layout.value(key).toULongLong()));
        }
        if (layout.contains(MainEditorOutlinerSettings))
            m_editors.mainEditor()->loadOutlinerSettings(layout.value(MainEditorOutlinerSettings).toMap());
        if (layout.contains(SupportingEditorOutlinerSettings))
            m_editors.supportingEditor()->loadOutlinerSettings(layout.value(SupportingEditorOutlinerSettings).toMap());
    }
    // These options belong to the project, so loading them affects more than this window. That is
    // why a layout has to ask for it through its own flag.
    if (layout.value(RestoreMetaDataAppearanceOptions).toBool()) {
        if (PLMProjectPort* document = m_project.mainDocument())
            PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().loadMetaDataAppearanceOptions(
                layout.value(MetaDataAppearanceOptions).toMap());
    }
    m_window.window()->update();
    m_isLoadingLayout = false;
    // Entering needs "wish" and leaving needs its opposite, so at most one of the two is true and
    // a single toggle serves both. It comes last because the switch uses the arrangement and flags
    // set above.
    if (enterFullScreen || leaveFullScreen)
        m_fullScreen.toggleFullScreen();
}

// False means the file could not be read or does not hold a dictionary, and the user has been
// told. True means the content was passed on; loadLayout still does nothing while the window is
// not loaded.
bool PLMWindowLayouts::loadLayoutFileAtPath(const QString& path)
{
    using namespace plmwindowlayouts;
    const std::optional<QVariant> layout = platform::readPropertyListFile(path);
    if (!layout || layout->typeId() != QMetaType::QVariantMap) {
        JXRunAlertPanel(platform::localized("Invalid layout."),
            platform::localized("The selected layout failed to load. It may be an invalid layout file."),
            platform::localized("OK"), QString(), QString(), QString());
        return false;
    }
    loadLayout(layout->toMap());
    return true;
}

// The menu item carries the layout's path as its represented object. A sender that is not a menu
// item, or one without a path, ends in a beep.
void PLMWindowLayouts::loadSelectedLayout(QObject* sender)
{
    using namespace plmwindowlayouts;
    const auto* item = qobject_cast<const platform::MenuItem*>(sender);
    const QString path = item ? item->representedObject().toString() : QString();
    if (path.isEmpty()) {
        platform::beep();
        return;
    }
    loadLayoutFileAtPath(path);
}

std::optional<QByteArray> PLMWindowLayouts::currentScreenshotTIFFData() const
{
    using namespace plmwindowlayouts;
    return m_window.isWindowLoaded() ? PLMLayoutSettings::screenshotTIFFOfWindow(m_window.window()) : std::nullopt;
}

namespace plmbuiltinlayouts {

// Holds the "Before" and "After" settings of the last built-in layout in the project's UI states.
// cacheOutlinerAndCorkboardSettingsWithBeforeSettings writes them, and
// resetDefaultsForBuildInLayoutType uses and clears them.
const QString PrevBuiltInLayoutSettingsKey = QStringLiteral("PrevBuiltInLayoutSettings");
// Serves both as the least width asked of the window for the left editor and as the width the left
// pane is then given.
constexpr int ThreePaneLeftEditorWidth = 350;

// Takes the user's preferred width if it is a positive number, without its fraction: 700.9 gives
// 700. An unset, zero or negative value gives 620.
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
    return editor.editorContentType() <= 1;
}

// Outliner settings as the user sets them: the centring column's width follows the window, so a resize since
// the layout was chosen is no change of the user's.
QVariant outlinerSettingsForComparison(const QVariantMap& settings)
{
    QVariantMap compared = settings;
    const QString widthsKey = QStringLiteral("PLMOutlinerColumnWidths");
    QVariantMap widths = compared.value(widthsKey).toMap();
    // QMap::remove returns the number of entries taken out, so the widths are put back only if
    // there was a padding entry; settings without one pass through unaltered.
    if (widths.remove(QStringLiteral("padding")) > 0)
        compared.insert(widthsKey, widths);
    const std::optional<QVariant> canonical = platform::canonicalPropertyList(compared);
    return canonical ? *canonical : QVariant(compared);
}

// A view that is not yet in a window is left alone, and so is an editor without a current view.
void focus(PLMDocumentViewController& editor)
{
    if (QWidget* view = editor.currentView(); view && view->window())
        view->setFocus(Qt::OtherFocusReason);
}

} // namespace plmbuiltinlayouts

std::vector<std::unique_ptr<platform::MenuItem>> PLMWindowLayouts::builtInLayoutsMenuItems()
{
    return PLMLayoutSettings::builtInLayoutsMenuItems();
}

void PLMWindowLayouts::loadBuiltInLayout(qint64 type)
{
    if (!m_window.isWindowLoaded())
        return;
    // Chosen before the reset, which selects the binder tab and clears the search and could
    // thereby change the selection this choice depends on.
    const PLMBinderDocumentList group = defaultGroupContentForBuiltInLayoutType(type);
    resetDefaultsForBuildInLayoutType(type);
    // The type comes from the menu item's tag. Type 1 is the three-pane layout with an outliner
    // and type 2 the same with a corkboard; a number outside 1 to 6 loads the default layout.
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
    default:
        return loadDefaultLayout();
    }
}

// Takes back what an earlier built-in layout left behind, so that each layout starts from the same
// navigation, sidebar and outliner state. It runs ahead of every built-in layout, the default one
// included.
void PLMWindowLayouts::resetDefaultsForBuildInLayoutType(qint64 type)
{
    using namespace plmbuiltinlayouts;
    m_editors.setBinderSelectionMode(0);
    m_editors.setBinderSelectionModeLoadsNonGroupsInOtherEditor(false);
    m_panes.unlockInspector();
    for (PLMDocumentViewController* editor : {m_editors.mainEditor(), m_editors.supportingEditor()}) {
        editor->setLockedInPlace(false);
        editor->setSelectionAffectsMode(0);
    }
    // Type 6 keeps open copyholders, because the dual navigation layout works with one in its
    // right editor and closes the left one itself. For other types both editors are cleared in a
    // split window, and only the current one otherwise.
    if (type != 6) {
        if ((m_panes.documentSplitType() != 0)) {
            for (PLMDocumentViewController* editor : {m_editors.mainEditor(), m_editors.supportingEditor()}) {
                if (editor->hasDockedQuickReference())
                    editor->closeDockedQuickReferencePane();
            }
        } else if (m_editors.currentEditor() && m_editors.currentEditor()->hasDockedQuickReference()) {
            m_editors.currentEditor()->closeDockedQuickReferencePane();
        }
    }
    m_sidebars.clearWindowedSearch();
    // Without a collections controller the project is asked for the binder tab directly, and there
    // is no tab list to collapse.
    if (m_sidebars.collectionsController()) {
        m_sidebars.collectionsController()->selectBinderTab();
        m_sidebars.collectionsController()->setTabListViewCollapsed(true);
    } else {
        m_project.selectBinderTabWithIdentifier(PLMBinderTabIdentifier);
    }
    m_sidebars.hideSearchViewIfNecessary();

    if (PLMProjectPort* document = m_project.mainDocument()) {
        const QVariantMap previous
            = PLMProjectUIStatesPort::of(document)->UIStateForKey(PrevBuiltInLayoutSettingsKey).toMap();
        if (!previous.isEmpty()) {
            const QVariantMap before = previous.value(QStringLiteral("Before")).toMap();
            const QVariantMap after = previous.value(QStringLiteral("After")).toMap();
            for (auto entry = after.cbegin(); entry != after.cend(); ++entry) {
                // The snapshot names the editors "main" and "supporting"; a name other than "main"
                // is taken as the supporting editor.
                PLMDocumentViewController& editor
                    = entry.key() == QLatin1String("main") ? *m_editors.mainEditor() : *m_editors.supportingEditor();
                const QVariantMap afterSettings = entry.value().toMap();
                const QVariantMap beforeSettings = before.value(entry.key()).toMap();
                // Options the user changed since are left alone.
                const QVariantMap outliner = afterSettings.value(QStringLiteral("Outliner")).toMap();
                // Settings equal to "After" show that the user has not touched them, so "Before"
                // is restored. Outliner and corkboard are judged apart: if the user has changed
                // the columns but not the cards, the cards go back and the columns stay.
                if (platform::propertyListsEqual(outlinerSettingsForComparison(editor.currentOutlinerSettings()),
                        outlinerSettingsForComparison(outliner)))
                    editor.loadOutlinerSettings(beforeSettings.value(QStringLiteral("Outliner")).toMap());
                const QVariantMap corkboard = afterSettings.value(QStringLiteral("Corkboard")).toMap();
                // "After" was stored in canonical form, so the present settings are converted too;
                // otherwise a mere difference of number types could look like a change by the
                // user.
                if (platform::propertyListsEqual(
                        *platform::canonicalPropertyList(corkboardSettingsOfEditor(editor)), corkboard))
                    loadCorkboardSettings_forEditor(beforeSettings.value(QStringLiteral("Corkboard")).toMap(), editor);
            }
            // The snapshot is used once. Left in place, it could be restored again over settings
            // made after this reset.
            PLMProjectUIStatesPort::of(document)->setUIElementState_forKey(QVariant(), PrevBuiltInLayoutSettingsKey);
        }
    }
    for (PLMDocumentViewController* editor : {m_editors.mainEditor(), m_editors.supportingEditor()}) {
        if (editor->outlinerUsesFixedHeightRows())
            editor->toggleOutlinerUsesFixedHeightRows();
    }
}

// Picks what a group view shows when nothing better is open. A selection of several items, or one
// item that is not a leaf or has children, is used as it is. One childless leaf is not a group, so
// a folder is chosen: the draft, or for type 6 the one found below.
PLMBinderDocumentList PLMWindowLayouts::defaultGroupContentForBuiltInLayoutType(qint64 type) const
{
    const PLMBinderDocumentList selection = m_project.currentSelection();
    if (selection.size() > 1
        || (selection.size() == 1 && (!selection.first()->isLeaf() || selection.first()->childCount() > 0)))
        return selection;
    const PLMBinderController* binder = m_project.binderController();
    if (!binder)
        return {};
    const PLMBinderDocumentPointer draft = binder->draftFolder();
    const PLMBinderDocumentPointer research = binder->researchFolder();
    const auto hasChildren = [](const PLMBinderDocumentPointer& item) { return item && item->childCount() > 0; };
    PLMBinderDocumentPointer chosen = draft;
    if (type == 6) {
        const PLMProjectPort* document = m_project.mainDocument();
        const PLMBinderDocumentPointer bookmarks
            = document ? PLMProjectBookmarkListPort::of(document)->bookmarksDefaultFolder() : nullptr;
        // Dual navigation takes the first of research, bookmarks and draft that has children. If
        // all are empty it settles for research, which may itself be null and then gives an empty
        // list.
        if (hasChildren(research))
            chosen = research;
        else if (hasChildren(bookmarks))
            chosen = bookmarks;
        else if (hasChildren(draft))
            chosen = draft;
        else
            chosen = research;
    }
    return chosen ? PLMBinderDocumentList {chosen} : PLMBinderDocumentList {};
}

PLMBinderDocumentList PLMWindowLayouts::existingSingleDocOrMultipleTextsForLoadingInBuiltInLayoutEditorWithViewMode(
    unsigned* viewMode) const
{
    // The current editor is asked before the other one, and the first in view mode 0 or 1 wins.
    // Its list is returned even when empty, so callers test the list and not the mode. The modes
    // above 1 are the group views.
    for (const PLMDocumentViewController* editor :
        {m_editors.currentEditor(), m_editors.unfocussedDocumentViewController()}) {
        if (editor && editor->editorViewMode() <= 1) {
            if (viewMode)
                *viewMode = editor->editorViewMode();
            return editor->binderDocuments();
        }
    }
    // Without such an editor the caller still receives a defined mode.
    if (viewMode)
        *viewMode = 0;
    return {};
}

PLMBinderDocumentList PLMWindowLayouts::existingGroupDocumentsForLoadingInBuiltInLayoutWithPreferredViewMode(
    unsigned mode) const
{
    const PLMDocumentViewController* editors[]
        = {m_editors.currentEditor(), m_editors.unfocussedDocumentViewController()};
    // The preferred mode is looked for in both editors before the other group mode is tried. With
    // mode 3, an outliner (3) in the unfocussed editor beats a corkboard (2) in the current one.
    for (const unsigned wanted : {mode, mode == 3 ? 2u : 3u}) {
        for (const PLMDocumentViewController* editor : editors) {
            if (editor && editor->editorViewMode() == wanted)
                return editor->binderDocuments();
        }
    }
    return {};
}

// Finds something to write in. The draft is searched first, then the rest of the project; null
// means there is no draft folder or no suitable item.
PLMBinderDocumentPointer PLMWindowLayouts::defaultSingleDocumentToLoadInBuiltInLayoutEditor() const
{
    const PLMProjectPort* document = m_project.mainDocument();
    const PLMBinderController* binder = m_project.binderController();
    if (!document || !binder || !binder->draftFolder())
        return nullptr;
    const PLMBinderDocumentList draftItems = binder->draftFolder()->binderDescendants();
    for (const PLMBinderDocumentPointer& item : draftItems) {
        // In the draft a folder qualifies only if it has text of its own, so an empty chapter
        // folder is skipped in favour of the document inside it.
        if (!item->treatAsFolder() || PLMItemTextQueriesPort::of(document)->binderDocumentHasText(item))
            return item;
    }
    for (const PLMBinderDocumentPointer& item : PLMProjectItemsPort::of(document)->allBinderDocuments()) {
        // The draft's items were all turned down above and need no second look; the draft folder
        // itself is not offered either.
        if (draftItems.contains(item) || item == binder->draftFolder())
            continue;
        if (item->isLeaf() || PLMItemTextQueriesPort::of(document)->binderDocumentHasText(item))
            return item;
    }
    return nullptr;
}

// Widens the window when its editors are narrower than asked, and never makes it narrower on a
// screen that has room. Split type 2 puts the editors side by side, so both widths count; for
// other types only the left one does.
void PLMWindowLayouts::adjustWindowWidthForMinLeftEditorWidth_minRightEditorWidth(int left, int right)
{
    const quint64 splitType = m_panes.documentSplitType();
    platform::SplitView* editors = m_editors.splitController()->documentSplitView();
    // Measures the panes as they are now, so the caller has to set the split before calling this.
    if (splitType == 2) {
        const QList<int> sizes = editors->sizes();
        if (sizes.size() >= 2 && sizes.at(0) >= left && sizes.at(1) >= right)
            return;
    } else if (m_editors.currentEditor() && m_editors.currentEditor()->view()
        && m_editors.currentEditor()->view()->width() >= left) {
        return;
    }
    // Adds up the editors and the sidebars on show, with their dividers. Widths of 350 and 620
    // need 970, plus the binder and inspector if they are visible.
    int needed = left + (splitType == 2 ? right : 0);
    if (m_editors.splitController()->isBinderVisible())
        needed += m_sidebars.binderSearchHolderView()->width()
            + m_editors.splitController()->binderSplitView()->dividerThickness();
    if (m_editors.splitController()->isInspectorVisible())
        needed
            += m_hooks.inspectorPane()->width() + m_editors.splitController()->inspectorSplitView()->dividerThickness();
    QWidget* projectWindow = m_window.window();
    QRect frame = projectWindow->geometry();
    // The window is wide enough as a whole and merely divided unfavourably. Dividing it is left to
    // the caller, which sets the pane sizes next.
    if (frame.width() >= needed)
        return;
    const QScreen* screen = projectWindow->screen();
    const QRect visible = screen ? screen->availableGeometry() : QRect();
    // If the wider frame would pass the right edge of the screen, the window takes the full
    // available width instead. On a screen from 0 to 1440, a window at 500 that needs 1000 would
    // end at 1500, so it moves to 0 and becomes 1440 wide.
    if (visible.isValid() && frame.x() + needed > visible.x() + visible.width())
        frame = QRect(visible.x(), frame.y(), visible.width(), frame.height());
    else
        frame.setWidth(needed);
    projectWindow->setGeometry(frame);
    // Lays the window out at once. Otherwise Qt would do it later, and the caller would divide the
    // split view by its old width.
    if (QLayout* layout = projectWindow->layout())
        layout->activate();
}

// Snapshot of both editors under the names that resetDefaultsForBuildInLayoutType looks for. It is
// made canonical so that it can be compared after being stored with the project.
QVariantMap PLMWindowLayouts::currentCorkboardAndOutlinerSettingsForBuiltInLayoutCache() const
{
    QVariantMap snapshot;
    for (const auto& [name, editor] : {std::pair {QStringLiteral("main"), m_editors.mainEditor()},
             std::pair {QStringLiteral("supporting"), m_editors.supportingEditor()}})
        snapshot.insert(name,
            QVariantMap {{QStringLiteral("Outliner"), editor->currentOutlinerSettings()},
                {QStringLiteral("Corkboard"), corkboardSettingsOfEditor(*editor)}});
    const std::optional<QVariant> canonical = platform::canonicalPropertyList(snapshot);
    return canonical ? canonical->toMap() : snapshot;
}

// Takes the "After" settings at the time of the call, so it has to come after the layout has made
// its changes, while the given map must have been captured ahead of them. Called too early, it
// would make the layout's own changes look like the user's.
void PLMWindowLayouts::cacheOutlinerAndCorkboardSettingsWithBeforeSettings(const QVariantMap& before)
{
    if (PLMProjectPort* document = m_project.mainDocument())
        PLMProjectUIStatesPort::of(document)->setUIElementState_forKey(
            QVariantMap {{QStringLiteral("Before"), before},
                {QStringLiteral("After"), currentCorkboardAndOutlinerSettingsForBuiltInLayoutCache()}},
            plmbuiltinlayouts::PrevBuiltInLayoutSettingsKey);
}

void PLMWindowLayouts::loadDefaultLayout()
{
    // The open texts are noted before the split is closed, since they may be in the editor that is
    // about to disappear. They are then loaded into the one that remains.
    unsigned mode = 0;
    const PLMBinderDocumentList texts
        = existingSingleDocOrMultipleTextsForLoadingInBuiltInLayoutEditorWithViewMode(&mode);
    m_editors.splitController()->setBinderVisible_allowWindowResize(true, true);
    m_editors.splitController()->setInspectorVisible_allowWindowResize(true, true);
    m_editors.setDocumentSplitType(0);
    if (!texts.isEmpty()) {
        m_editors.currentEditor()->setBinderDocuments(texts);
        m_editors.currentEditor()->setEditorViewMode(mode);
    }
    plmbuiltinlayouts::focus(*m_editors.currentEditor());
}

void PLMWindowLayouts::loadEditorOnlyLayout()
{
    unsigned mode = 0;
    const PLMBinderDocumentList texts
        = existingSingleDocOrMultipleTextsForLoadingInBuiltInLayoutEditorWithViewMode(&mode);
    m_editors.splitController()->setBinderVisible_allowWindowResize(false, true);
    m_editors.splitController()->setInspectorVisible_allowWindowResize(false, true);
    m_editors.setDocumentSplitType(0);
    if (!texts.isEmpty()) {
        m_editors.currentEditor()->setBinderDocuments(texts);
        m_editors.currentEditor()->setEditorViewMode(mode);
    } else {
        // With no text open in either editor, the remaining one is still taken out of a group
        // view.
        m_editors.currentEditor()->setEditorViewMode(1);
    }
    plmbuiltinlayouts::focus(*m_editors.currentEditor());
}

void PLMWindowLayouts::loadCorkboardOnlyLayoutWithDefaultGroupContent(const PLMBinderDocumentList& group)
{
    // Also noted before the split closes, with corkboards preferred over outliners, so a group
    // open in the other editor is carried over.
    PLMBinderDocumentList shown = existingGroupDocumentsForLoadingInBuiltInLayoutWithPreferredViewMode(2);
    m_editors.splitController()->setBinderVisible_allowWindowResize(false, true);
    m_editors.splitController()->setInspectorVisible_allowWindowResize(false, true);
    m_editors.setDocumentSplitType(0);
    m_editors.currentEditor()->setEditorViewMode(2);
    // The default group is a last resort: no group was open, the corkboard is empty, and the
    // editor shows nothing or one leaf. Several texts open together are therefore not replaced.
    if (shown.isEmpty() && m_editors.currentEditor()->corkboardContents().isEmpty() && !group.isEmpty()
        && plmbuiltinlayouts::showsNothingOrSingleLeaf(*m_editors.currentEditor()))
        shown = group;
    if (!shown.isEmpty()) {
        m_editors.currentEditor()->setBinderDocuments(shown);
        m_editors.currentEditor()->setEditorViewMode(2);
    }
    plmbuiltinlayouts::focus(*m_editors.currentEditor());
}

void PLMWindowLayouts::loadCenteredOutlineLayoutWithDefaultGroupContent(const PLMBinderDocumentList& group)
{
    // Captured before anything is changed, and stored at the end together with the resulting
    // settings, so the next built-in layout can undo the column changes made here.
    const QVariantMap before = currentCorkboardAndOutlinerSettingsForBuiltInLayoutCache();
    PLMBinderDocumentList shown = existingGroupDocumentsForLoadingInBuiltInLayoutWithPreferredViewMode(3);
    m_editors.splitController()->setBinderVisible_allowWindowResize(true, true);
    m_editors.setDocumentSplitType(0);
    m_editors.currentEditor()->setEditorViewMode(3);
    // The same last resort as in the corkboard layout, judged by the outliner's contents.
    if (shown.isEmpty() && m_editors.currentEditor()->outlinerContents().isEmpty() && !group.isEmpty()
        && plmbuiltinlayouts::showsNothingOrSingleLeaf(*m_editors.currentEditor()))
        shown = group;
    if (!shown.isEmpty()) {
        m_editors.currentEditor()->setBinderDocuments(shown);
        m_editors.currentEditor()->setEditorViewMode(3);
    }
    m_editors.currentEditor()->showCenteredTitleAndSynopsisColumnOnly();
    // Fixed-height rows can only be toggled, so the present state is tested first.
    if (m_editors.currentEditor()->outlinerUsesFixedHeightRows())
        m_editors.currentEditor()->toggleOutlinerUsesFixedHeightRows();
    cacheOutlinerAndCorkboardSettingsWithBeforeSettings(before);
    plmbuiltinlayouts::focus(*m_editors.currentEditor());
}

// Sets up the binder, a group view on the left and text on the right. What is open is collected
// first, then the window is arranged, then the editors are filled, and finally the left view's
// settings are made and remembered for a later reset.
void PLMWindowLayouts::loadThreePaneLayoutWithCorkboard_defaultGroupContent(
    bool corkboard, const PLMBinderDocumentList& group)
{
    using namespace plmbuiltinlayouts;
    const unsigned groupMode = corkboard ? 2 : 3;
    const QVariantMap before = currentCorkboardAndOutlinerSettingsForBuiltInLayoutCache();
    unsigned textMode = 0;
    const PLMBinderDocumentList texts
        = existingSingleDocOrMultipleTextsForLoadingInBuiltInLayoutEditorWithViewMode(&textMode);
    // Outliners are preferred here for both variants; the group found is shown in groupMode
    // whichever view it came from.
    const PLMBinderDocumentList groups = existingGroupDocumentsForLoadingInBuiltInLayoutWithPreferredViewMode(3);
    m_editors.splitController()->setBinderVisible_allowWindowResize(true, true);
    m_editors.setDocumentSplitType(2);
    m_editors.splitController()->setInspectorVisible_allowWindowResize(false, false);
    // The window is widened before the left pane gets its width. In the other order, the widening
    // would distribute new space and change the pane again.
    adjustWindowWidthForMinLeftEditorWidth_minRightEditorWidth(ThreePaneLeftEditorWidth, desiredEditorWidth());
    m_editors.splitController()->setThickness_ofSubviewAtIndex_inSplitView(
        ThreePaneLeftEditorWidth, 0, *m_editors.splitController()->documentSplitView());
    // Left and right are resolved after the split is set up, and may be either the main or the
    // supporting editor. Which of them was current does not matter from here on.
    PLMDocumentViewController* left = m_editors.topOrLeftDocumentViewController();
    PLMDocumentViewController* right = m_editors.bottomOrRightDocumentViewController();

    m_editors.currentEditor()->setEditorViewMode(groupMode);
    // A group that was already open goes to the left. Failing that, the default group is used if
    // the outliner is empty and the left editor shows nothing or one leaf; otherwise the left
    // editor keeps its content.
    if (!groups.isEmpty()) {
        left->setBinderDocuments(groups);
        left->setEditorViewMode(groupMode);
    } else if (m_editors.currentEditor()->outlinerContents().isEmpty() && !group.isEmpty()
        && showsNothingOrSingleLeaf(*left)) {
        left->setBinderDocuments(group);
        left->setEditorViewMode(groupMode);
    }
    right->resetEditorGroupsViewMode(1);
    if (!texts.isEmpty()) {
        right->setBinderDocuments(texts);
        right->setEditorViewMode(textMode);
    } else {
        // No text was open, so the right editor keeps its documents and is just taken out of a
        // group view.
        right->setEditorViewMode(1);
    }
    // These two binder settings and the left editor's selection mode divide the clicks between the
    // panes: groups load on the left, other items on the right. They stay in force until
    // resetDefaultsForBuildInLayoutType sets them back.
    m_editors.setBinderSelectionMode(4);
    m_editors.setBinderSelectionModeLoadsNonGroupsInOtherEditor(true);
    left->setSelectionAffectsMode(1);

    left->showOnlyColumnsWithIdentifiers({QStringLiteral("title")});
    // The toggle is used only if synopses are not yet shown with the titles; the row height below
    // is treated the same way, but in favour of fixed rows.
    if (!left->outlinerShowsSynopsesWithTitles())
        left->toggleOutlinerShowsTitlesOnly();
    if (!left->outlinerUsesFixedHeightRows())
        left->toggleOutlinerUsesFixedHeightRows();
    // One card across, sized to fit, makes a single column in the narrow left pane. This is done
    // for the outliner variant too, so switching that pane to a corkboard gives the same column.
    loadCorkboardSettings_forEditor(
        {{PLMLayoutKeys::CorkboardCardsAcross, qint64(1)}, {PLMLayoutKeys::CorkboardSizeCardsToFit, true},
            {PLMLayoutKeys::CorkboardInterCardSpacing, 12.0}},
        *left);
    focus(*right);
    m_editors.setCurrentDocumentViewController(right);
    // Has to follow all the changes to the left editor above, since it records the present
    // settings as the layout's own.
    cacheOutlinerAndCorkboardSettingsWithBeforeSettings(before);
    showTip("Three-Pane Tips",
        "In this layout, groups will load in the left editor and other items will open on the right.\n\nUse "
        "Navigate > Clear All Navigation Options or load the \"Default\" layout to return navigation to normal "
        "after you have finished using this layout.",
        QStringLiteral("PLMSuppressThreePaneLayoutTip"));
}

// Sets up text on the left and an outliner on the right with a copyholder showing the outliner's
// selected document. The outline is settled first, since the copyholder takes its document from
// it.
void PLMWindowLayouts::loadDualNavigationLayoutWithDefaultGroupContent(const PLMBinderDocumentList& group)
{
    using namespace plmbuiltinlayouts;
    unsigned textMode = 0;
    const PLMBinderDocumentList texts
        = existingSingleDocOrMultipleTextsForLoadingInBuiltInLayoutEditorWithViewMode(&textMode);
    m_editors.splitController()->setBinderVisible_allowWindowResize(true, true);
    m_editors.setDocumentSplitType(2);
    m_editors.splitController()->setInspectorVisible_allowWindowResize(false, false);
    // Both editors ask for the full desired width, 620 each by default, and the split is then
    // divided evenly.
    adjustWindowWidthForMinLeftEditorWidth_minRightEditorWidth(desiredEditorWidth(), desiredEditorWidth());
    m_editors.splitController()->resizePanesOfSplitViewEvenly(*m_editors.splitController()->documentSplitView());
    PLMDocumentViewController* left = m_editors.topOrLeftDocumentViewController();
    PLMDocumentViewController* right = m_editors.bottomOrRightDocumentViewController();
    // The reset keeps copyholders for this layout, so one on the left is closed here; only the
    // right editor needs it.
    if (left->hasDockedQuickReference())
        left->closeDockedQuickReferencePane();
    right->setEditorViewMode(3);
    if (right->outlinerContents().isEmpty()) {
        const unsigned leftMode = left->editorViewMode();
        // The left editor's group moves to the right outliner if it is showing one, in outline or
        // corkboard view. This has to happen before the left editor is given text below. The
        // default group is used only if there is none.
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
        // A copyholder that already shows an item of this outline is kept. Otherwise the first
        // item is opened in it, so the outliner and the copyholder match from the start.
        if (!held || !outline.contains(held))
            right->openDockedQuickReferenceBinderDocument(outline.first());
        // Asked again, because opening may not have produced a document. The outliner's selection
        // then follows what the copyholder really shows; a negative row means the item is not
        // visible in it.
        if (const PLMBinderDocumentPointer shown = right->dockedQuickReferenceBinderDocument()) {
            if (PLMGroupViewController* outliner = right->outlinerController()) {
                const qsizetype row = outliner->rowForItem(shown);
                if (row >= 0)
                    outliner->selectRows({row});
            }
        }
    }
    right->setSelectionAffectsMode(2);
    if (!texts.isEmpty()) {
        left->setBinderDocuments(texts);
        left->setEditorViewMode(textMode);
    } else if (left->editorContentType() == 0 || left->editorViewMode() >= 2) {
        // Reached when no text was open and the left editor is empty or in a group view. If the
        // project offers no suitable document, the left editor stays as it is.
        if (const PLMBinderDocumentPointer item = defaultSingleDocumentToLoadInBuiltInLayoutEditor()) {
            left->setBinderDocuments({item});
            left->setEditorViewMode(0);
        }
    }
    focus(*left);
    m_editors.setCurrentDocumentViewController(left);
    // The tip shown below tells the user to drop folders on this header bar, so it has to be
    // visible.
    if (!right->isHeaderVisible())
        right->toggleHeaderView();
    m_editors.setBinderSelectionMode(1);
    showTip("Dual Navigation Tips",
        "\u2022 Use the binder to load documents in the left editor.\n\u2022 Use the outliner on the right to load "
        "documents below it.\n\u2022 To change the folder viewed in the outliner, drag a folder from the binder "
        "and drop it onto the outliner's header bar.\n\nUse Navigate > Clear All Navigation Options or load the "
        "\"Default\" layout to return navigation to normal after you have finished using this layout.",
        QStringLiteral("PLMSuppressDualNavigationTip"));
}

// --- Commands ----------------------------------------------------------------------------------------------------

namespace plmbuiltinlayouts {

// What a layout command acts on.
struct LayoutCommandTarget {
    // The members are references, so a target is built for a single call on the stack and must not
    // be kept by a command.
    PLMWindowLayouts& layouts;
    platform::WindowController& window;
    PLMWindowFullScreen& fullScreen;
    const std::function<void()>& showLayoutsPanel;
};

// Takes the menu item state without using it, so that it can be passed directly as a validation
// function.
bool windowIsLoaded(LayoutCommandTarget& target, platform::MenuItemState&)
{
    return target.window.isWindowLoaded();
}

} // namespace plmbuiltinlayouts

// The registered functions capture this object, so the registry must not call them once it is
// destroyed.
void PLMWindowLayouts::registerCommands(platform::CommandRegistry& registry)
{
    using plmbuiltinlayouts::windowIsLoaded;
    using Window = plmbuiltinlayouts::LayoutCommandTarget;
    using Item = platform::MenuItemState;
    // Each command: what it does, and whether its menu item is available (titling the item where it toggles).
    const auto add = [this, &registry](const platform::CommandId& id, std::function<void(Window&, QObject*)> perform,
                         std::function<bool(Window&, Item&)> validate) {
        // Wraps the two functions in the form the registry expects. They are captured by value
        // because they outlive this call, and the target is built anew each time.
        registry.add(
            id,
            [this, perform](QObject* sender) {
                Window target {*this, m_window, m_fullScreen, m_hooks.showLayoutsPanel};
                perform(target, sender);
            },
            [this, validate](Item& item) {
                Window target {*this, m_window, m_fullScreen, m_hooks.showLayoutsPanel};
                return validate(target, item);
            });
    };
    add(
        jxcommand::toggleFullScreen, [](Window& w, QObject*) { w.fullScreen.toggleFullScreen(); },
        [](Window& w, Item& item) {
            // The title is set during validation, so the menu names the action that fits the
            // window's present state.
            item.title
                = platform::localized(w.fullScreen.windowIsFullScreen() ? "Exit Full Screen" : "Enter Full Screen");
            return w.window.isWindowLoaded();
        });
    // The menu item's tag is the layout type that loadBuiltInLayout switches on.
    add(
        plmcommand::loadBuiltInLayout,
        [](Window& w, QObject* sender) { w.layouts.loadBuiltInLayout(platform::senderTag(sender)); }, windowIsLoaded);
    add(
        plmcommand::loadSelectedLayout, [](Window& w, QObject* sender) { w.layouts.loadSelectedLayout(sender); },
        [](Window& w, Item& item) {
            // An item without a path is disabled here; loadSelectedLayout still tests for it,
            // since a command can be sent from elsewhere.
            return w.window.isWindowLoaded() && !item.representedObject.toString().isEmpty();
        });
    // Available at all times, because the panel does not depend on the window being loaded.
    add(
        plmcommand::orderFrontManageLayoutsPanel, [](Window& w, QObject*) { w.showLayoutsPanel(); },
        [](Window&, Item&) { return true; });
}
