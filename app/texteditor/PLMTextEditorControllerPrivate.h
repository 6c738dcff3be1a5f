/*
 * Relays what a layout manager asks or announces to an owner set from outside, and reports palette
 * changes of the application through a callback. The forwarder keeps no state beyond its two
 * targets: a question returns the owner's answer unchanged, or an empty one when no owner is set,
 * while a finished container goes to the owner first and then to the page view. The watcher works
 * on its own, as an event filter that calls its function and lets the event travel on.
 */
#pragma once

#include "app/texteditor/PLMTextEditorController.h"
#include "framework/pagelayout/JXPageLayoutView.h"

#include <QCoreApplication>
#include <QEvent>

// The layout manager's delegate: every question goes to the text editor's owner, and in page view the end of
// each container's layout also to the page view, which adds and removes pages by it.
class PLMTextEditorController::LayoutDelegateForwarder : public JXLayoutManagerDelegate {
public:
    // Not owned and not guarded: whoever destroys the owner must set this back to null first. Null
    // is a valid state in which questions get nullopt, false or nullptr.
    PLMTextEditorControllerDelegate* owner = nullptr;
    // Clears itself when the page view is destroyed, so the null test before the call is enough.
    QPointer<JXPageLayoutView> pageLayoutView;

    std::optional<double> lineSpacingAfterGlyphAtIndex(
        platform::LayoutManager& manager, qsizetype glyphIndex, QRectF proposed) override
    {
        return owner ? owner->lineSpacingAfterGlyphAtIndex(manager, glyphIndex, proposed) : std::nullopt;
    }
    std::optional<double> paragraphSpacingBeforeGlyphAtIndex(
        platform::LayoutManager& manager, qsizetype glyphIndex, QRectF proposed) override
    {
        return owner ? owner->paragraphSpacingBeforeGlyphAtIndex(manager, glyphIndex, proposed) : std::nullopt;
    }
    std::optional<double> paragraphSpacingAfterGlyphAtIndex(
        platform::LayoutManager& manager, qsizetype glyphIndex, QRectF proposed) override
    {
        return owner ? owner->paragraphSpacingAfterGlyphAtIndex(manager, glyphIndex, proposed) : std::nullopt;
    }
    bool shouldSetLineFragmentRect(platform::LayoutManager& manager, QRectF& lineFragmentRect, QRectF& usedRect,
        double& baselineOffset, platform::TextContainer& container, platform::Range glyphRange) override
    {
        return owner
            && owner->shouldSetLineFragmentRect(
                manager, lineFragmentRect, usedRect, baselineOffset, container, glyphRange);
    }
    void didCompleteLayoutForTextContainer(
        platform::LayoutManager& manager, platform::TextContainer* container, bool atEnd) override
    {
        if (owner)
            owner->didCompleteLayoutForTextContainer(manager, container, atEnd);
        if (pageLayoutView)
            pageLayoutView->layoutManager_didCompleteLayoutForTextContainer_atEnd(manager, container, atEnd);
    }
    void didInvalidateLayout(platform::LayoutManager& manager) override
    {
        if (owner)
            owner->didInvalidateLayout(manager);
    }
    std::optional<QColor> layoutManager_colorForTextComponentTitleContainingRange(
        JXLayoutManager& manager, platform::Range range) override
    {
        return owner ? owner->layoutManager_colorForTextComponentTitleContainingRange(manager, range) : std::nullopt;
    }
    std::optional<bool> shouldUseCustomTextComponentTitleColorsForLayoutManager(JXLayoutManager& manager) override
    {
        return owner ? owner->shouldUseCustomTextComponentTitleColorsForLayoutManager(manager) : std::nullopt;
    }
    JXStylesManager* stylesManagerForLayoutManager(JXLayoutManager& manager) override
    {
        return owner ? owner->stylesManagerForLayoutManager(manager) : nullptr;
    }
    std::optional<unsigned> layoutManager_drawingOptionForPlumeningsDividerAtRange_dividerType(
        JXLayoutManager& manager, platform::Range range, unsigned dividerType) override
    {
        return owner
            ? owner->layoutManager_drawingOptionForPlumeningsDividerAtRange_dividerType(manager, range, dividerType)
            : std::nullopt;
    }
};

// Hears the program's switches between light and dark (a change of the application's palette).
class PLMTextEditorController::AppearanceWatcher : public QObject {
public:
    explicit AppearanceWatcher(std::function<void()> changed)
        : m_changed(std::move(changed))
    {
        // A filter on the application object sees the events of the other objects too, which is
        // why eventFilter compares the watched object. Qt drops the filter when this watcher is
        // destroyed.
        if (QCoreApplication* application = QCoreApplication::instance())
            application->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The function is tested as well, since calling an empty std::function throws.
        if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange && m_changed)
            m_changed();
        // False lets the event go on to the application and to other filters; true would swallow
        // the palette change.
        return false;
    }

private:
    std::function<void()> m_changed;
};
