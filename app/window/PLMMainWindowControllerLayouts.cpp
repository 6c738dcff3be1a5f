// Window layouts: the arrangement of a project window captured as a dictionary (the content of a ".plmlayout"
// file) and applied again.

#include "app/document/PLMEditorUIStates.h"
#include "app/document/PLMTextEditorSettingsManager.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/texteditor/PLMHeaderTextField.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMLayoutSettings.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMWindowLayoutState.h"
#include "framework/controls/PLMSplitView.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"

#include "app/metadata/PLMProjectDisplayOptions.h"
#include <QWidget>

namespace plmwindowlayouts {

using namespace PLMLayoutKeys;

QVariantList stringList(const QStringList& strings)
{
    QVariantList list;
    for (const QString& text : strings)
        list.append(text);
    return list;
}

QStringList strings(const QVariant& value)
{
    QStringList list;
    for (const QVariant& item : value.toList())
        list.append(item.toString());
    return list;
}

bool rulerVisible(const PLMDocumentViewController& editor)
{
    const PLMEditorUIStates* states = editor.editorStates();
    return states && states->textEditorSettingsManager().isRulerVisible();
}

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

bool PLMMainWindowController::isLoadingLayout() const
{
    using namespace plmwindowlayouts;
    return m_layoutState && m_layoutState->isLoadingLayout;
}

std::optional<QVariantMap> PLMMainWindowController::nonFullScreenLayout() const
{
    using namespace plmwindowlayouts;
    return m_layoutState ? m_layoutState->nonFullScreenLayout : std::nullopt;
}

void PLMMainWindowController::setCopyholderFrameHooks(CopyholderFrames frames, CopyholderRestore restore)
{
    using namespace plmwindowlayouts;
    m_layoutState->copyholderFrames = std::move(frames);
    m_layoutState->copyholderRestore = std::move(restore);
}

namespace plmwindowlayouts {

QStringList copyholderFramesOf(const PLMWindowLayoutState& state, const PLMDocumentViewController& editor)
{
    if (state.copyholderFrames)
        return state.copyholderFrames(editor);
    return editor.dockedQuickRefSplitViewFrameStrings();
}

void restoreCopyholderFrames(
    const PLMWindowLayoutState& state, PLMDocumentViewController& editor, const QStringList& frames)
{
    if (state.copyholderRestore) {
        if (!frames.isEmpty())
            state.copyholderRestore(editor, frames);
        return;
    }
    // A layout that shows a copyholder docks one (for the pane's selection) when the pane has none.
    editor.restoreQuickRefSplitViewFramesWithStrings(
        frames.isEmpty() ? std::nullopt : std::optional<QStringList>(frames));
}

} // namespace plmwindowlayouts

QVariantMap PLMMainWindowController::currentViewLayout() const
{
    using namespace plmwindowlayouts;
    QVariantMap layout;
    if (!isWindowLoaded())
        return layout;
    const bool binderShown = isBinderVisible();
    layout.insert(BinderVisible, binderShown);
    if (binderShown) {
        layout.insert(BinderMode, qint64(binderSelectionMode()));
        const bool collectionsShown = m_collectionsController && !m_collectionsController->isTabListViewCollapsed();
        layout.insert(CollectionsVisible, collectionsShown);
        if (collectionsShown && m_collectionsController->splitView())
            layout.insert(
                CollectionsSplitFrames, stringList(m_collectionsController->splitView()->subviewFrameStrings()));
    }
    layout.insert(FormatBarVisible, showsFormatBar());
    const quint64 splitType = documentSplitType();
    layout.insert(EditorSplitType, qint64(splitType));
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
        if (isMain || splitType != 0) {
            const bool copyholder = editor.hasDockedQuickReference();
            layout.insert(prefix + CopyholderVisible, copyholder);
            const QStringList frames = copyholder ? copyholderFramesOf(*m_layoutState, editor) : QStringList();
            if (!frames.isEmpty())
                layout.insert(prefix + CopyholderSplitFrames, stringList(frames));
        }
    };
    addEditor(MainEditor, *mainDocumentViewController(), true);
    addEditor(SecondaryEditor, *supportingDocumentViewController(), false);
    layout.insert(InspectorVisible, isInspectorVisible());
    return layout;
}

void PLMMainWindowController::loadViewLayout(const QVariantMap& viewLayout)
{
    using namespace plmwindowlayouts;
    if (!isWindowLoaded())
        return;
    const QVariantMap layout = PLMLayoutSettings::sanitizedViewLayout(viewLayout);
    const bool binderShown = layout.value(BinderVisible).toBool();
    if (binderShown != isBinderVisible())
        mainSplitController()->setBinderVisible_allowWindowResize(binderShown, false);
    if (binderShown) {
        setBinderSelectionMode(layout.value(BinderMode).toULongLong());
        if (m_collectionsController) {
            m_collectionsController->setTabListViewCollapsed(!layout.value(CollectionsVisible).toBool());
            if (!m_collectionsController->isTabListViewCollapsed() && layout.contains(CollectionsSplitFrames)
                && m_collectionsController->splitView())
                m_collectionsController->splitView()->restoreSubviewFramesWithStrings(
                    strings(layout.value(CollectionsSplitFrames)));
        }
    }
    setShowsFormatBar(layout.value(FormatBarVisible).toBool());
    const quint64 splitType = layout.value(EditorSplitType).toULongLong();
    setDocumentSplitType(splitType);

    const auto applyBars = [&](const QString& prefix, PLMDocumentViewController& editor) {
        setRulerVisible(editor, layout.value(prefix + RulerVisible).toBool());
        if (editor.isHeaderVisible() != layout.value(prefix + HeaderVisible).toBool())
            editor.toggleHeaderView();
        if (editor.isFooterVisible() != layout.value(prefix + FooterVisible).toBool())
            editor.toggleFooterView();
    };
    applyBars(MainEditor, *mainDocumentViewController());
    mainDocumentViewController()->setLockedInPlace(layout.value(MainEditor + LockedInPlace).toBool());
    mainDocumentViewController()->setSelectionAffectsMode(
        layout.value(MainEditor + SelectionAffectsMode).toULongLong());
    if (layout.value(MainEditor + CopyholderVisible).toBool())
        restoreCopyholderFrames(
            *m_layoutState, *mainDocumentViewController(), strings(layout.value(MainEditor + CopyholderSplitFrames)));

    applyBars(SecondaryEditor, *supportingDocumentViewController());
    if (splitType != 0) {
        supportingDocumentViewController()->setLockedInPlace(layout.value(SecondaryEditor + LockedInPlace).toBool());
        if (layout.value(SecondaryEditor + CopyholderVisible).toBool())
            restoreCopyholderFrames(*m_layoutState, *supportingDocumentViewController(),
                strings(layout.value(SecondaryEditor + CopyholderSplitFrames)));
    } else {
        supportingDocumentViewController()->setLockedInPlace(false);
    }
    supportingDocumentViewController()->setSelectionAffectsMode(
        layout.value(SecondaryEditor + SelectionAffectsMode).toULongLong());

    const bool inspectorShown = layout.value(InspectorVisible).toBool();
    if (inspectorShown != isInspectorVisible())
        mainSplitController()->setInspectorVisible_allowWindowResize(inspectorShown, false);
}

QVariantMap PLMMainWindowController::corkboardSettingsOfEditor(const PLMDocumentViewController& editor) const
{
    using namespace plmwindowlayouts;
    const QVariantMap geometry
        = m_layoutState ? m_layoutState->corkboardGeometry.value(editor.autosaveName()) : QVariantMap();
    const PLMGroupViewController* corkboard = editor.corkboardController();
    // A corkboard that keeps its own settings answers them whole.
    if (const QVariantMap own = corkboard ? corkboard->corkboardSettings() : QVariantMap(); !own.isEmpty())
        return own;
    const PLMEditorUIStates* states = editor.editorStates();
    const PLMProjectPort* document = mainDocument();
    QVariantMap settings;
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

void PLMMainWindowController::loadCorkboardSettings_forEditor(
    const QVariantMap& given, PLMDocumentViewController& editor)
{
    using namespace plmwindowlayouts;
    const QVariantMap settings = PLMLayoutSettings::sanitizedCorkboardSettings(given);
    PLMGroupViewController* corkboard = editor.corkboardController();
    if (corkboard && !corkboard->corkboardSettings().isEmpty()) {
        corkboard->loadCorkboardSettings(settings);
        return;
    }
    PLMEditorUIStates* states = editor.editorStates();
    QVariantMap& geometry = m_layoutState->corkboardGeometry[editor.autosaveName()];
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
    if (PLMProjectPort* document = mainDocument(); document && settings.contains(CorkboardShowCardNumbers)
        && PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().showCardNumbersInCorkboards()
            != settings.value(CorkboardShowCardNumbers).toBool())
        PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().setShowCardNumbersInCorkboards(
            settings.value(CorkboardShowCardNumbers).toBool());
    if (settings.contains(CorkboardArrangeByLabel)
        && editor.arrangesCorkboardByLabel() != settings.value(CorkboardArrangeByLabel).toBool())
        editor.setArrangesCorkboardByLabel(settings.value(CorkboardArrangeByLabel).toBool());
}

QVariantMap
PLMMainWindowController::currentLayoutSettingsIncludingCorkboardAndOutlinerSettings_andMetaDataAppearanceOptions(
    bool includeCorkboardAndOutliner, bool includeMetaDataAppearance) const
{
    using namespace plmwindowlayouts;
    QVariantMap layout;
    if (!isWindowLoaded())
        return layout;
    auto* self = const_cast<PLMMainWindowController*>(this);
    layout.insert(Layout, currentViewLayout());
    layout.insert(ToolbarVisible, m_toolbar ? m_toolbar->isVisible() : true);
    QVariantMap frames;
    const QVariantMap info = mainSplitController()->frameInfo();
    for (auto entry = info.cbegin(); entry != info.cend(); ++entry)
        frames.insert(entry.key(), stringList(entry.value().toStringList()));
    layout.insert(ViewFrames, frames);
    layout.insert(WindowFrame, self->stringWithSavedFrame());
    layout.insert(FullScreen, qint64(windowIsFullScreen() ? 1 : 0));
    layout.insert(MainEditorViewMode, qint64(mainDocumentViewController()->editorViewMode()));
    layout.insert(SupportingEditorViewMode, qint64(supportingDocumentViewController()->editorViewMode()));
    layout.insert(RestoreOutlinerAndCorkboardOptions, includeCorkboardAndOutliner);
    layout.insert(MainEditorCorkboardSettings, corkboardSettingsOfEditor(*mainDocumentViewController()));
    layout.insert(SupportingEditorCorkboardSettings, corkboardSettingsOfEditor(*supportingDocumentViewController()));
    const auto sectionsMode = [](const PLMDocumentViewController& editor) {
        return qint64(editor.corkboardController() ? editor.corkboardController()->multipleSectionsMode() : 0);
    };
    layout.insert(MainEditorCorkboardMultipleSectionsMode, sectionsMode(*mainDocumentViewController()));
    layout.insert(SupportingEditorCorkboardMultipleSectionsMode, sectionsMode(*supportingDocumentViewController()));
    layout.insert(MainEditorOutlinerSettings, mainDocumentViewController()->currentOutlinerSettings());
    layout.insert(SupportingEditorOutlinerSettings, supportingDocumentViewController()->currentOutlinerSettings());
    layout.insert(RestoreMetaDataAppearanceOptions, includeMetaDataAppearance);
    const PLMProjectPort* document = mainDocument();
    layout.insert(MetaDataAppearanceOptions,
        document ? PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().metaDataAppearanceOptions()
                 : QVariantMap());
    // As a file reads back: the property list's own types.
    const std::optional<QVariant> canonical = platform::canonicalPropertyList(layout, true);
    return canonical ? canonical->toMap() : layout;
}

void PLMMainWindowController::loadLayout_optionKeyHeld(const QVariantMap& given, bool optionHeld)
{
    using namespace plmwindowlayouts;
    if (!isWindowLoaded() || !m_layoutState)
        return;
    PLMWindowLayoutState& state = *m_layoutState;
    const QVariantMap layout = PLMLayoutSettings::sanitizedLayoutSettings(given);
    state.isLoadingLayout = true;
    const bool fullScreen = state.windowIsFullScreen;
    bool wish = false;
    bool leaveFullScreen = false;
    if (!optionHeld && !state.isEnteringFullScreenMode && !state.isExitingFullScreenMode) {
        wish = layout.value(FullScreen).toBool();
        if (wish && !fullScreen) {
            state.nonFullScreenLayout
                = currentLayoutSettingsIncludingCorkboardAndOutlinerSettings_andMetaDataAppearanceOptions(false, false);
            state.isEnteringFullScreenWithLayout = true;
        } else if (!wish) {
            state.nonFullScreenLayout.reset();
            if (fullScreen) {
                // Applied now, and again (with its window frame) once the window has left full screen.
                state.nonFullScreenLayout = layout;
                leaveFullScreen = true;
            }
        }
    }
    if (wish || state.isLoadingDefaultFullScreenLayout)
        state.layoutHidesToolbarInFullScreen = !layout.value(ToolbarVisible).toBool();
    else if (m_toolbar)
        m_toolbar->setVisible(layout.value(ToolbarVisible).toBool());

    loadViewLayout(layout.value(Layout).toMap());

    bool enterFullScreen = false;
    if (!fullScreen && !wish) {
        if (!state.isLoadingDefaultFullScreenLayout && layout.contains(WindowFrame))
            setFrameFromString(layout.value(WindowFrame).toString());
    } else if (wish && !fullScreen && !state.isLoadingDefaultFullScreenLayout) {
        enterFullScreen = true;
    }
    mainSplitController()->restoreFramesWithInfo(layout.value(ViewFrames).toMap());
    mainSplitController()->saveAllFrameInfo();
    mainDocumentViewController()->setEditorAndGroupsViewMode(unsigned(layout.value(MainEditorViewMode).toULongLong()));
    supportingDocumentViewController()->setEditorAndGroupsViewMode(
        unsigned(layout.value(SupportingEditorViewMode).toULongLong()));

    if (layout.value(RestoreOutlinerAndCorkboardOptions).toBool()) {
        const auto corkboard = [&](const QString& key) {
            return layout.contains(key) ? layout.value(key).toMap() : layout.value(CorkboardSettings).toMap();
        };
        loadCorkboardSettings_forEditor(corkboard(MainEditorCorkboardSettings), *mainDocumentViewController());
        loadCorkboardSettings_forEditor(
            corkboard(SupportingEditorCorkboardSettings), *supportingDocumentViewController());
        for (const auto& [key, editor] :
            {std::pair {MainEditorCorkboardMultipleSectionsMode, mainDocumentViewController()},
                std::pair {SupportingEditorCorkboardMultipleSectionsMode, supportingDocumentViewController()}}) {
            if (PLMGroupViewController* board = editor->corkboardController(); board && layout.contains(key))
                board->setMultipleSectionsMode(unsigned(layout.value(key).toULongLong()));
        }
        if (layout.contains(MainEditorOutlinerSettings))
            mainDocumentViewController()->loadOutlinerSettings(layout.value(MainEditorOutlinerSettings).toMap());
        if (layout.contains(SupportingEditorOutlinerSettings))
            supportingDocumentViewController()->loadOutlinerSettings(
                layout.value(SupportingEditorOutlinerSettings).toMap());
    }
    if (layout.value(RestoreMetaDataAppearanceOptions).toBool()) {
        if (PLMProjectPort* document = mainDocument())
            PLMProjectDisplayOptionsPort::of(document)->projectDisplayOptions().loadMetaDataAppearanceOptions(
                layout.value(MetaDataAppearanceOptions).toMap());
    }
    window()->update();
    state.isLoadingLayout = false;
    if (enterFullScreen || leaveFullScreen)
        toggleFullScreen();
}

bool PLMMainWindowController::loadLayoutFileAtPath(const QString& path)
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

void PLMMainWindowController::loadSelectedLayout(QObject* sender)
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

std::optional<QByteArray> PLMMainWindowController::currentScreenshotTIFFData() const
{
    using namespace plmwindowlayouts;
    return isWindowLoaded() ? PLMLayoutSettings::screenshotTIFFOfWindow(window()) : std::nullopt;
}
