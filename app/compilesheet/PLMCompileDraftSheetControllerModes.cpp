// The compile window's three modes: the basic view, the format editor and the section layouts chooser share
// the window, each at its own remembered size.
#include "PLMCompileDraftSheetController.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/controls/PLMCompileSheetEditors.h"
#include "platform/appkit/WindowController.h"

#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

namespace compilesheetmodes {

struct Limits {
    QSize minimum;
    QSize maximum; // empty: none
    // The size of a first showing, before any size is remembered; empty: the minimum.
    QSize firstShowing;
};

Limits limitsForMode(PLMCompileDraftSheetController::Mode mode)
{
    using Mode = PLMCompileDraftSheetController::Mode;
    switch (mode) {
    case Mode::Basic:
        // At its minimum the three panes are at their narrowest and the layout boxes and the contents list
        // are cut; a first showing has room for a whole layout box and a page of contents rows.
        return {QSize(825, 450), QSize(1500, 1000), QSize(1100, 680)};
    case Mode::FormatEditor:
        return {QSize(675, 550), QSize(), QSize()};
    case Mode::LayoutsChooser:
        return {QSize(860, 475), QSize(), QSize()};
    }
    return {};
}

} // namespace compilesheetmodes

QSize PLMCompileDraftSheetController::targetSizeForMode(Mode mode, QSize remembered)
{
    const compilesheetmodes::Limits limits = compilesheetmodes::limitsForMode(mode);
    QSize size = (remembered.isEmpty() ? limits.firstShowing : remembered).expandedTo(limits.minimum);
    if (!limits.maximum.isEmpty())
        size = size.boundedTo(limits.maximum);
    return size;
}

QWidget* PLMCompileDraftSheetController::shownModeView() const
{
    if (!m_contentView)
        return nullptr;
    QLayout* layout = m_contentView->layout();
    return layout && layout->count() > 0 ? layout->itemAt(0)->widget() : nullptr;
}

bool PLMCompileDraftSheetController::modeViewIsShown(QWidget* view) const
{
    return view && view->parentWidget() == m_contentView && m_contentView;
}

void PLMCompileDraftSheetController::removeModeView(QWidget* view, QSize& rememberedSize)
{
    if (!view || !view->parentWidget())
        return;
    // The window is the content here (the decorations belong to the window manager): no title bar to take off.
    rememberedSize = window()->size();
    if (m_contentView && m_contentView->layout())
        m_contentView->layout()->removeWidget(view);
    view->hide();
    view->setParent(nullptr);
}

void PLMCompileDraftSheetController::insertModeView(QWidget* view, Mode mode)
{
    QWidget* shown = window();
    if (!view || !shown || !m_contentView)
        return;
    const compilesheetmodes::Limits limits = compilesheetmodes::limitsForMode(mode);
    const QSize remembered = mode == Mode::Basic
        ? m_lastBasicWindowSize
        : (mode == Mode::FormatEditor ? m_lastExpandedWindowSize : m_lastLayoutsChooserSize);
    // Lift the limits first so that the window may take the new size, keeping its horizontal centre and top.
    shown->setMinimumSize(0, 0);
    shown->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (!modeViewIsShown(view)) {
        view->setParent(m_contentView);
        m_contentView->layout()->addWidget(view);
        view->show();
    }
    // At least what the mode's controls need, so that no column is cut off, and never more than the screen
    // shows of the window.
    QSize least = limits.minimum;
    QSize wanted = targetSizeForMode(mode, remembered);
    // What the mode's controls need, inside the view that scrolls them where the screen has less room.
    if (QLayout* layout = m_contentView->layout()) {
        layout->activate();
        least = least.expandedTo(layout->totalMinimumSize());
        // A first showing gives the controls the room they ask for.
        if (remembered.isEmpty())
            wanted = wanted.expandedTo(layout->totalSizeHint());
    }
    const QRect visible = platform::WindowController::visibleContentAreaForWindow(shown);
    if (!visible.isEmpty()) {
        least = least.boundedTo(visible.size());
        wanted = wanted.boundedTo(visible.size());
    }
    const QSize target = wanted.expandedTo(least);
    shown->setGeometry(m_windowPlacement.geometryForSize(shown->geometry(), target, visible));
    shown->setMinimumSize(least);
    if (!limits.maximum.isEmpty())
        shown->setMaximumSize(limits.maximum.expandedTo(least));
    QWidget* firstResponder = mode == Mode::Basic
        ? static_cast<QWidget*>(m_formatsTableView)
        : (mode == Mode::FormatEditor ? (m_formatEditor ? m_formatEditor->defaultFirstResponder() : nullptr)
                                      : m_layoutsChooser->defaultFirstResponder());
    if (mode == Mode::Basic && m_compileButton) {
        // Made again inside the window, so that the window knows it for its default (setting it unchanged
        // tells nobody).
        m_compileButton->setDefault(false);
        m_compileButton->setDefault(true);
    }
    if (firstResponder)
        firstResponder->setFocus();
}

void PLMCompileDraftSheetController::removeBasicViewIfNecessary()
{
    removeModeView(m_basicCompileView, m_lastBasicWindowSize);
}

void PLMCompileDraftSheetController::removeFormatEditorIfNecessary()
{
    if (m_formatEditor)
        removeModeView(m_formatEditor->view(), m_lastExpandedWindowSize);
}

void PLMCompileDraftSheetController::removeSectionLayoutsChooserIfNecessary()
{
    if (m_layoutsChooser)
        removeModeView(m_layoutsChooser->view(), m_lastLayoutsChooserSize);
}

void PLMCompileDraftSheetController::reinsertBasicViewIfNecessaryWithAnimation()
{
    insertModeView(m_basicCompileView, Mode::Basic);
}

void PLMCompileDraftSheetController::insertFormatEditorIfNecessaryWithAnimation()
{
    if (m_formatEditor)
        insertModeView(m_formatEditor->view(), Mode::FormatEditor);
}

void PLMCompileDraftSheetController::insertSectionLayoutsChooserIfNecessaryWithAnimation()
{
    if (m_layoutsChooser)
        insertModeView(m_layoutsChooser->view(), Mode::LayoutsChooser);
}

void PLMCompileDraftSheetController::setShowsFormatEditor_animate(bool show, bool)
{
    if (!window() || (show && !m_formatEditor))
        return;
    m_showingFormatEditor = show;
    if (show ? modeViewIsShown(m_formatEditor->view()) : modeViewIsShown(m_basicCompileView))
        return;
    if (show) {
        if (m_showingLayoutsChooser)
            removeSectionLayoutsChooserIfNecessary();
        else
            removeBasicViewIfNecessary();
        insertFormatEditorIfNecessaryWithAnimation();
    } else {
        removeFormatEditorIfNecessary();
        if (m_showingLayoutsChooser) {
            if (!m_formatCompileOptions.value(PLMCompileFormatSectionLayouts).toList().isEmpty()) {
                updateSectionLayoutsChooserWithCurrentCompileSettings();
                insertSectionLayoutsChooserIfNecessaryWithAnimation();
                m_layoutsChooser->didReopenAfterClosingFormatEditor();
            } else {
                m_layoutsChooser->formatEditorDidRemoveAllSectionLayouts();
                m_showingLayoutsChooser = false;
                reinsertBasicViewIfNecessaryWithAnimation();
            }
        } else {
            reinsertBasicViewIfNecessaryWithAnimation();
            // The layout boxes come with the layout previews; until then there is nothing to scroll to.
            editedSectionLayoutIdentifier.clear();
        }
        // The editor reported its save (if any) before it left.
        m_duplicatedFormatIdentifier.clear();
        m_editedFormatIdentifier.clear();
    }
}

void PLMCompileDraftSheetController::setShowsSectionLayoutsChooser(bool show)
{
    if (!window() || !m_layoutsChooser)
        return;
    m_showingLayoutsChooser = show;
    if (show ? modeViewIsShown(m_layoutsChooser->view()) : modeViewIsShown(m_basicCompileView))
        return;
    if (show) {
        removeBasicViewIfNecessary();
        insertSectionLayoutsChooserIfNecessaryWithAnimation();
    } else {
        removeSectionLayoutsChooserIfNecessary();
        reinsertBasicViewIfNecessaryWithAnimation();
    }
}

void PLMCompileDraftSheetController::showLayoutsChooser()
{
    updateSectionLayoutsChooserWithCurrentCompileSettings();
    setShowsSectionLayoutsChooser(true);
}

void PLMCompileDraftSheetController::updateSectionLayoutsChooserWithCurrentCompileSettings()
{
    if (!m_layoutsChooser)
        return;
    m_layoutsChooser->setFormatName(m_formatCompileOptions.value(PLMCompileFormatName).toString());
    std::optional<QFont> separatorsFont;
    if (m_formatCompileOptions.value(PLMCompileFormatOverrideSeparatorsFont).toBool()
        && PLMCompileDraftHelper::canOverrideSeparatorFontForFileType(m_selectedCompileFileType))
        separatorsFont = m_formatCompileOptions.value(PLMCompileFormatSeparatorsFont).value<QFont>();
    m_layoutsChooser->setSeparatorsFont(separatorsFont);
    m_layoutsChooser->updateWithSectionLayoutsMap(m_currentFormatSettings
            ? m_currentFormatSettings->value(PLMFormatSettingsSectionLayoutsMap).toList()
            : QVariantList());
}
