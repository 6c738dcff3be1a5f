#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/Image.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/NotificationCenter.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <Qt>
#include <optional>

class JXCorkboardView;
class QMimeData;
class QMenu;
class QObject;

// What a corkboard view asks about its cards. Every method is optional: the default answers nullopt (or
// false for the ones without a result), which the view takes as "not answered" and replaces by its
// fallback; an answered nil (an empty optional inside, a null image, an invalid colour) differs from that.
// The view asks again on every draw and query and keeps no answer. Card indexes are flat over all sections.
class JX_EXPORT JXCorkboardViewDataSource {
public:
    virtual ~JXCorkboardViewDataSource() = default;

    // Counts. The view takes the data source as sectioned only when it answers both section methods.
    virtual std::optional<qsizetype> numberOfCardsInCorkboardView(JXCorkboardView&) { return std::nullopt; }
    virtual std::optional<qsizetype> numberOfSectionsInCorkboardView(JXCorkboardView&) { return std::nullopt; }
    virtual std::optional<qsizetype> corkboardView_numberOfCardsInSectionAtIndex(JXCorkboardView&, qsizetype)
    {
        return std::nullopt;
    }

    // Card content; an inner nullopt is an answered nil.
    virtual std::optional<std::optional<QString>> corkboardView_titleForCardAtIndex(JXCorkboardView&, qsizetype)
    {
        return std::nullopt;
    }
    virtual std::optional<std::optional<QString>> corkboardView_textForCardAtIndex(JXCorkboardView&, qsizetype)
    {
        return std::nullopt;
    }
    virtual std::optional<QString> corkboardView_placeholderTextForCardAtIndex(JXCorkboardView&, qsizetype)
    {
        return std::nullopt;
    }
    virtual std::optional<QString> corkboardView_stampStringForCardAtIndex(JXCorkboardView&, qsizetype)
    {
        return std::nullopt;
    }
    virtual std::optional<platform::Image> corkboardView_iconForCardAtIndex(JXCorkboardView&, qsizetype)
    {
        return std::nullopt;
    }
    // fast: the view draws quickly (while scrolling); a cheaper image will do.
    virtual std::optional<platform::Image> corkboardView_imageForCardAtIndex_forFastDrawing(
        JXCorkboardView&, qsizetype, bool)
    {
        return std::nullopt;
    }
    virtual std::optional<bool> corkboardView_cardAtIndexIsImage(JXCorkboardView&, qsizetype) { return std::nullopt; }
    // Scaling code: 0 or 2 fit inside, 4 fill the width, 5 fill the height, others stretch.
    virtual std::optional<int> corkboardView_imageScalingForCardAtIndex(JXCorkboardView&, qsizetype)
    {
        return std::nullopt;
    }
    // Alignment code: 1 top or left, 2 bottom or right, others centred.
    virtual std::optional<int> corkboardView_imageAlignmentForCardAtIndex(JXCorkboardView&, qsizetype)
    {
        return std::nullopt;
    }
    virtual std::optional<QColor> corkboardView_labelColorForCardAtIndex(JXCorkboardView&, qsizetype)
    {
        return std::nullopt;
    }
    virtual std::optional<QColor> corkboardView_backgroundColorForCardAtIndex(JXCorkboardView&, qsizetype)
    {
        return std::nullopt;
    }
    virtual std::optional<bool> corkboardView_cardAtIndexIsStack(JXCorkboardView&, qsizetype) { return std::nullopt; }

    // A name of the card that stays with it while cards come and go before it (the item's identifier); an
    // edit follows its card by it, and an edit whose card is gone is dropped. nullopt: cards go by index.
    virtual std::optional<QString> corkboardView_identifierForCardAtIndex(JXCorkboardView&, qsizetype)
    {
        return std::nullopt;
    }

    // Edits; false: not answered (the edit is discarded).
    virtual bool corkboardView_setTitle_forCardAtIndex(JXCorkboardView&, const QString&, qsizetype) { return false; }
    virtual bool corkboardView_setText_forCardAtIndex(JXCorkboardView&, const QString&, qsizetype) { return false; }

    // Dragging cards out and dropping onto the board; the dragging data stands for the dragging info.
    // Whether the data source writes dragged cards (answers corkboardView_writeCardsWithIndexes_toPasteboard):
    // without it presses on cards select (a sweep, or a marquee in freeform) instead of dragging.
    virtual bool corkboardViewCanDragCards(JXCorkboardView&) { return false; }
    virtual std::optional<bool> corkboardView_writeCardsWithIndexes_toPasteboard(
        JXCorkboardView&, const platform::IndexSet&, QMimeData&)
    {
        return std::nullopt;
    }
    virtual std::optional<QMimeData*> corkboardView_pasteboardWriterForCardAtIndex(JXCorkboardView&, qsizetype)
    {
        return std::nullopt;
    }
    virtual std::optional<Qt::DropActions>
    corkboardView_validateDrop_proposedCardIndex_proposedDropOperation_actualCardIndex_sectionIndex_threadIndex(
        JXCorkboardView&, const QMimeData&, qsizetype, int, qsizetype, qsizetype, qsizetype)
    {
        return std::nullopt;
    }
    virtual std::optional<bool> corkboardView_acceptDrop_atCardIndex_sectionIndex_threadIndex_dropOperation(
        JXCorkboardView&, const QMimeData&, qsizetype, qsizetype, qsizetype, int)
    {
        return std::nullopt;
    }
    virtual bool corkboardView_draggingSession_willBeginAtPoint_forCardIndexes(
        JXCorkboardView&, QObject*, QPointF, const platform::IndexSet&)
    {
        return false;
    }
    virtual bool corkboardView_updateDraggingItemsForDrag(JXCorkboardView&, const QMimeData&) { return false; }
    virtual bool corkboardView_draggingSession_endedAtPoint_operation(
        JXCorkboardView&, QObject*, QPointF, Qt::DropAction)
    {
        return false;
    }

    // Freeform: positions in units of the card width, and the drawing order back to front.
    virtual std::optional<QPointF> corkboardView_coordinateOfCardAtIndex(JXCorkboardView&, qsizetype)
    {
        return std::nullopt;
    }
    virtual std::optional<QList<qsizetype>> freeformDrawingOrderForCorkboardView(JXCorkboardView&)
    {
        return std::nullopt;
    }
    virtual std::optional<bool> corkboardView_shouldUseNarrowDropZoneForFreeformDrop(JXCorkboardView&, const QMimeData&)
    {
        return std::nullopt;
    }
    virtual std::optional<Qt::DropActions> corkboardView_validateFreeformDrop(JXCorkboardView&, const QMimeData&)
    {
        return std::nullopt;
    }
    virtual std::optional<bool> corkboardView_acceptFreeformDrop_atCoordinate_draggedCardIndex(
        JXCorkboardView&, const QMimeData&, QPointF, qsizetype)
    {
        return std::nullopt;
    }
    virtual std::optional<qsizetype> corkboardView_relativeDragIndexForCardAtIndex(JXCorkboardView&, qsizetype)
    {
        return std::nullopt;
    }

    // Label threads.
    virtual std::optional<qsizetype> numberOfThreadsInCorkboardView(JXCorkboardView&) { return std::nullopt; }
    virtual std::optional<qsizetype> corkboardView_threadForCardAtIndex(JXCorkboardView&, qsizetype)
    {
        return std::nullopt;
    }
    virtual std::optional<bool> corkboardViewAllowsThreadChangeDropsOnly(JXCorkboardView&) { return std::nullopt; }
    virtual bool corkboardView_setThread_forCardsAtIndexes(JXCorkboardView&, qsizetype, const platform::IndexSet&)
    {
        return false;
    }
    // An invalid colour is an answered nil (a hollow thread).
    virtual std::optional<QColor> corkboardView_colorForThreadAtIndex(JXCorkboardView&, qsizetype)
    {
        return std::nullopt;
    }
    virtual std::optional<QString> corkboardView_nameOfThreadAtIndex(JXCorkboardView&, qsizetype)
    {
        return std::nullopt;
    }
};

// What a corkboard view leaves to its owner: events it cannot decide and the extras of cards. Every method
// is optional in the same way as the data source's.
class JX_EXPORT JXCorkboardViewDelegate {
public:
    virtual ~JXCorkboardViewDelegate() = default;

    // Observes JXCorkboardViewSelectionDidChangeNotification of its view when it answers it (says so in
    // answersCorkboardViewSelectionDidChange).
    virtual bool answersCorkboardViewSelectionDidChange() const { return false; }
    virtual void corkboardViewSelectionDidChange(const platform::Notification&) { }
    virtual bool corkboardView_synopsisTextDidChange(JXCorkboardView&, const QString&) { return false; }
    virtual bool corkboardViewDidReceiveDoubleClickOnBackground_nextCardIndex_threadIndex(
        JXCorkboardView&, qsizetype, qsizetype)
    {
        return false;
    }
    virtual std::optional<QString> corkboardView_toolTipForCardAtIndex(JXCorkboardView&, qsizetype)
    {
        return std::nullopt;
    }
    virtual std::optional<QString> corkboardView_toolTipForLabelAtIndex(JXCorkboardView&, qsizetype)
    {
        return std::nullopt;
    }
    // Chips show only when both chip methods are answered; an invalid colour leaves a chip undrawn.
    virtual std::optional<qsizetype> corkboardView_numberOfColorChipsForCardAtIndex(JXCorkboardView&, qsizetype)
    {
        return std::nullopt;
    }
    virtual std::optional<QColor> corkboardView_colorForColorChipAtIndex_forCardAtIndex(
        JXCorkboardView&, qsizetype, qsizetype)
    {
        return std::nullopt;
    }
    virtual std::optional<QString> corkboardView_toolTipForColorChipAtIndex_forCardAtIndex(
        JXCorkboardView&, qsizetype, qsizetype)
    {
        return std::nullopt;
    }
    virtual std::optional<QString> emptyMessageForCorkboardView(JXCorkboardView&) { return std::nullopt; }
    virtual std::optional<QMenu*> corkboardView_menuForCardsAtIndexes(JXCorkboardView&, const platform::IndexSet&)
    {
        return std::nullopt;
    }
    virtual bool corkboardViewDidReceiveDeleteKeyEvent_modifierFlags(JXCorkboardView&, Qt::KeyboardModifiers)
    {
        return false;
    }
    virtual bool corkboardViewDidReceiveReturnKeyEvent_modifierFlags(JXCorkboardView&, Qt::KeyboardModifiers)
    {
        return false;
    }
    virtual bool corkboardViewDidReceiveSpaceKeyEvent_modifierFlags(JXCorkboardView&, Qt::KeyboardModifiers)
    {
        return false;
    }
    virtual std::optional<bool> corkboardView_quickLookForCardIndexes(
        JXCorkboardView&, const std::optional<platform::IndexSet>&)
    {
        return std::nullopt;
    }
    virtual std::optional<QStringList> corkboardView_completions_forPartialWord(
        JXCorkboardView&, const QStringList&, const QString&)
    {
        return std::nullopt;
    }
};
