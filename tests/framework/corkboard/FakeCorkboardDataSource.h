/*
 * Plays data source and delegate for a corkboard under test: the test fills public fields, the
 * view's callbacks read them back at the moment of asking, and edits, drags, drops and completion
 * requests are recorded for later checks. An empty optional returned from a callback means "not
 * answered", which differs from an answer that is zero, false or an empty string. The view
 * argument is ignored except during drop validation, so two views sharing one object would share
 * its answers and records. Tests detach the object from the view before it is destroyed.
 */
#pragma once

#include "framework/corkboard/JXCorkboardView.h"

#include <QHash>
#include <QList>
#include <QMimeData>
#include <QSet>
#include <QStringList>

// A data source and delegate that answers what it is given: sections (or a flat count), image cards,
// threads, freeform coordinates, titles and texts, chips. Unset parts are not answered.
class FakeCorkboardDataSource : public JXCorkboardViewDataSource, public JXCorkboardViewDelegate {
public:
    // Independent of sections: if both are set, both questions are answered and nothing here
    // reconciles the two.
    std::optional<qsizetype> flatCount;
    std::optional<QList<qsizetype>> sections;
    // False gives a source that reports how many sections there are but leaves the cards in each
    // unanswered.
    bool answersPerSectionCount = true;
    QSet<qsizetype> imageCards;
    bool answersIsImage = true;
    // Thread number by card index. Setting it is also what turns threadCount into an answer.
    std::optional<QList<qsizetype>> threads;
    // Not derived from threads: for the list {0, 1, 0} the test has to set 2 here itself.
    qsizetype threadCount = 0;
    QHash<qsizetype, QColor> threadColors;
    // A switch of its own, because a thread missing from threadColors is still answered, with an
    // invalid colour.
    bool answersThreadColors = false;
    std::optional<QList<QPointF>> coordinates;
    std::optional<QList<qsizetype>> drawingOrder;
    // While this is empty, titles are not answered for any card; one entry makes every other card
    // an explicit "no title".
    QHash<qsizetype, QString> titles;
    QHash<qsizetype, QString> texts;
    // Texts need this switch because an empty hash is an answer too: no card has a text.
    bool answersTexts = true;
    QHash<qsizetype, QString> stamps;
    QHash<qsizetype, QColor> labels;
    QHash<qsizetype, QColor> cardColors;
    QSet<qsizetype> stacks;
    QHash<qsizetype, platform::Image> icons;
    QHash<qsizetype, platform::Image> images;
    QHash<qsizetype, int> scalings;
    QHash<qsizetype, int> alignments;
    // One count and one colour list serve all cards; the card index is not looked at.
    std::optional<qsizetype> chipCount;
    QList<QColor> chipColors;
    std::optional<QString> emptyMessage;
    bool selectionObserver = false;
    int selectionChanges = 0;
    // Identifiers name the cards (an edit follows them); edits received, as (index, string).
    QStringList identifiers;
    QList<std::pair<qsizetype, QString>> titleEdits;
    QList<std::pair<qsizetype, QString>> textEdits;
    bool answersReturn = false;
    int returnKeys = 0;
    // Dragging: whether cards can be dragged, and what writing them answers; the drags asked for.
    bool canDrag = false;
    // False is passed on as an explicit refusal, not as an unanswered question.
    bool writesCards = false;
    QList<platform::IndexSet> writtenDrags;
    // Drop validation: the allowed actions (nullopt: not answered); what the view proposed last. An accepted
    // drop takes the proposal as it is (operation 1 onto the card under the pointer).
    std::optional<Qt::DropActions> validDrop;
    // The -2 start values let a test tell a -1 handed over by the view from a validation that
    // never took place.
    struct Proposal {
        qsizetype index = -2;
        int operation = -1;
        qsizetype actual = -2;
        qsizetype section = -2;
        qsizetype thread = -2;
    } proposal;
    std::optional<QPointF> freeformDropCoordinate;
    std::optional<bool> narrowFreeformZones;
    // Operation 0 inserts at index, 1 drops onto the card.
    struct Drop {
        qsizetype index = -1;
        qsizetype section = -1;
        qsizetype thread = -1;
        int operation = 0;
    };
    // Stays empty until a card drop arrives; freeform drops are kept in freeformDropCoordinate
    // instead.
    std::optional<Drop> acceptedDrop;
    int endedDrags = 0;
    // Title and text completions: the answer (nullopt: not answered) and the requests, as (proposed, partial).
    std::optional<QStringList> completions;
    // Each request is kept, also when completions is unset and the view gets no answer.
    QList<std::pair<QStringList, QString>> completionRequests;
    std::optional<QString> cardToolTip;
    std::optional<QString> labelToolTip;

    std::optional<qsizetype> numberOfCardsInCorkboardView(JXCorkboardView&) override { return flatCount; }
    std::optional<qsizetype> numberOfSectionsInCorkboardView(JXCorkboardView&) override
    {
        return sections ? std::optional<qsizetype>(sections->size()) : std::nullopt;
    }
    // A section outside the list is answered as holding no cards. With sections {6, 6, 6}, section
    // 2 gives 6 and section 3 gives 0.
    std::optional<qsizetype> corkboardView_numberOfCardsInSectionAtIndex(JXCorkboardView&, qsizetype section) override
    {
        if (!sections || !answersPerSectionCount)
            return std::nullopt;
        return section >= 0 && section < sections->size() ? sections->at(section) : 0;
    }
    std::optional<bool> corkboardView_cardAtIndexIsImage(JXCorkboardView&, qsizetype index) override
    {
        return answersIsImage ? std::optional<bool>(imageCards.contains(index)) : std::nullopt;
    }
    // Once one picture is set, a card without one is answered with a default-constructed image.
    // The fast-drawing flag is ignored, so both qualities get the same picture.
    std::optional<platform::Image> corkboardView_imageForCardAtIndex_forFastDrawing(
        JXCorkboardView&, qsizetype index, bool) override
    {
        if (images.isEmpty())
            return std::nullopt;
        return images.value(index);
    }
    std::optional<int> corkboardView_imageScalingForCardAtIndex(JXCorkboardView&, qsizetype index) override
    {
        return scalings.contains(index) ? std::optional<int>(scalings.value(index)) : std::nullopt;
    }
    std::optional<int> corkboardView_imageAlignmentForCardAtIndex(JXCorkboardView&, qsizetype index) override
    {
        return alignments.contains(index) ? std::optional<int>(alignments.value(index)) : std::nullopt;
    }
    std::optional<qsizetype> numberOfThreadsInCorkboardView(JXCorkboardView&) override
    {
        return threads ? std::optional<qsizetype>(threadCount) : std::nullopt;
    }
    // Cards past the end of the list fall into thread 0, so a short list still places every card.
    std::optional<qsizetype> corkboardView_threadForCardAtIndex(JXCorkboardView&, qsizetype index) override
    {
        if (!threads)
            return std::nullopt;
        return index >= 0 && index < threads->size() ? threads->at(index) : 0;
    }
    std::optional<QColor> corkboardView_colorForThreadAtIndex(JXCorkboardView&, qsizetype thread) override
    {
        return answersThreadColors ? std::optional<QColor>(threadColors.value(thread)) : std::nullopt;
    }
    // A card past the end of the list is answered with (0, 0), not left unanswered.
    std::optional<QPointF> corkboardView_coordinateOfCardAtIndex(JXCorkboardView&, qsizetype index) override
    {
        if (!coordinates)
            return std::nullopt;
        return index >= 0 && index < coordinates->size() ? coordinates->at(index) : QPointF();
    }
    std::optional<QList<qsizetype>> freeformDrawingOrderForCorkboardView(JXCorkboardView&) override
    {
        return drawingOrder;
    }
    // The outer optional says whether the question is answered, the inner one whether the card has
    // a title. The conditional below has type optional<QString>, so even its empty case is wrapped
    // in a filled outer optional: with a title for card 0 alone, card 1 reports "answered, no
    // title".
    std::optional<std::optional<QString>> corkboardView_titleForCardAtIndex(JXCorkboardView&, qsizetype index) override
    {
        if (titles.isEmpty())
            return std::nullopt;
        return titles.contains(index) ? std::optional<QString>(titles.value(index)) : std::nullopt;
    }
    // Works like the titles, with answersTexts as the switch. An empty string stored for a card
    // counts as a text; a card with no entry has none.
    std::optional<std::optional<QString>> corkboardView_textForCardAtIndex(JXCorkboardView&, qsizetype index) override
    {
        if (!answersTexts)
            return std::nullopt;
        return texts.contains(index) ? std::optional<QString>(texts.value(index)) : std::nullopt;
    }
    std::optional<QString> corkboardView_stampStringForCardAtIndex(JXCorkboardView&, qsizetype index) override
    {
        return stamps.contains(index) ? std::optional<QString>(stamps.value(index)) : std::nullopt;
    }
    std::optional<QColor> corkboardView_labelColorForCardAtIndex(JXCorkboardView&, qsizetype index) override
    {
        return labels.contains(index) ? std::optional<QColor>(labels.value(index)) : std::nullopt;
    }
    std::optional<QColor> corkboardView_backgroundColorForCardAtIndex(JXCorkboardView&, qsizetype index) override
    {
        return cardColors.contains(index) ? std::optional<QColor>(cardColors.value(index)) : std::nullopt;
    }
    // With stacks = {1}, card 0 is answered false; with no stacks at all, the question is not
    // answered.
    std::optional<bool> corkboardView_cardAtIndexIsStack(JXCorkboardView&, qsizetype index) override
    {
        return stacks.isEmpty() ? std::nullopt : std::optional<bool>(stacks.contains(index));
    }
    std::optional<platform::Image> corkboardView_iconForCardAtIndex(JXCorkboardView&, qsizetype index) override
    {
        if (icons.isEmpty())
            return std::nullopt;
        return icons.value(index);
    }

    // An index past the end gets a null string, which is still an answer.
    std::optional<QString> corkboardView_identifierForCardAtIndex(JXCorkboardView&, qsizetype index) override
    {
        if (identifiers.isEmpty())
            return std::nullopt;
        return index >= 0 && index < identifiers.size() ? identifiers.at(index) : QString();
    }
    // Stores the edit as well as recording it, so the next title request returns the new string. A
    // first edit on an empty hash also switches the titles of all cards to answered.
    bool corkboardView_setTitle_forCardAtIndex(JXCorkboardView&, const QString& title, qsizetype index) override
    {
        titleEdits.append({index, title});
        titles.insert(index, title);
        return true;
    }
    bool corkboardView_setText_forCardAtIndex(JXCorkboardView&, const QString& text, qsizetype index) override
    {
        textEdits.append({index, text});
        texts.insert(index, text);
        return true;
    }
    bool corkboardViewCanDragCards(JXCorkboardView&) override { return canDrag; }
    // Recorded before the decision, so a refused drag shows up in writtenDrags too. The data
    // receives its text only when writing is allowed.
    std::optional<bool> corkboardView_writeCardsWithIndexes_toPasteboard(
        JXCorkboardView&, const platform::IndexSet& indexes, QMimeData& data) override
    {
        writtenDrags.append(indexes);
        if (writesCards)
            data.setText(QStringLiteral("cards"));
        return writesCards;
    }
    // Records the proposal, then confirms it on the view before returning the allowed actions.
    // With index 5 and actual card 4, operation 0 sets the target (5, 0) and operation 1 sets (4,
    // 1). When validDrop is unset or IgnoreAction, the view's target is left alone.
    std::optional<Qt::DropActions>
    corkboardView_validateDrop_proposedCardIndex_proposedDropOperation_actualCardIndex_sectionIndex_threadIndex(
        JXCorkboardView& view, const QMimeData&, qsizetype index, int operation, qsizetype actual, qsizetype section,
        qsizetype thread) override
    {
        proposal = {index, operation, actual, section, thread};
        if (validDrop && *validDrop != Qt::IgnoreAction)
            view.setDropCardIndex_dropOperation(operation == 1 ? actual : index, operation);
        return validDrop;
    }
    // Takes every freeform drop but leaves coordinates as they were, so the fake's cards do not
    // move.
    std::optional<bool> corkboardView_acceptFreeformDrop_atCoordinate_draggedCardIndex(
        JXCorkboardView&, const QMimeData&, QPointF coordinate, qsizetype) override
    {
        freeformDropCoordinate = coordinate;
        return true;
    }
    // Only notes the drop: titles, texts and counts keep their order, and a later drop overwrites
    // the record.
    std::optional<bool> corkboardView_acceptDrop_atCardIndex_sectionIndex_threadIndex_dropOperation(JXCorkboardView&,
        const QMimeData&, qsizetype index, qsizetype section, qsizetype thread, int operation) override
    {
        acceptedDrop = Drop {index, section, thread, operation};
        return true;
    }
    bool corkboardView_draggingSession_endedAtPoint_operation(
        JXCorkboardView&, QObject*, QPointF, Qt::DropAction) override
    {
        ++endedDrags;
        return true;
    }
    std::optional<bool> corkboardView_shouldUseNarrowDropZoneForFreeformDrop(
        JXCorkboardView&, const QMimeData&) override
    {
        return narrowFreeformZones;
    }
    // Shares validDrop with the card drop validation, but leaves proposal unchanged.
    std::optional<Qt::DropActions> corkboardView_validateFreeformDrop(JXCorkboardView&, const QMimeData&) override
    {
        return validDrop;
    }
    // Counts the key only when it claims to handle it, so returnKeys stays 0 while answersReturn
    // is false.
    bool corkboardViewDidReceiveReturnKeyEvent_modifierFlags(JXCorkboardView&, Qt::KeyboardModifiers) override
    {
        if (answersReturn)
            ++returnKeys;
        return answersReturn;
    }
    std::optional<QString> corkboardView_toolTipForCardAtIndex(JXCorkboardView&, qsizetype) override
    {
        return cardToolTip;
    }
    std::optional<QString> corkboardView_toolTipForLabelAtIndex(JXCorkboardView&, qsizetype) override
    {
        return labelToolTip;
    }

    // Only reports whether the notification is wanted; the counter below goes up for any call that
    // arrives, whatever this says.
    bool answersCorkboardViewSelectionDidChange() const override { return selectionObserver; }
    void corkboardViewSelectionDidChange(const platform::Notification&) override { ++selectionChanges; }
    std::optional<qsizetype> corkboardView_numberOfColorChipsForCardAtIndex(JXCorkboardView&, qsizetype) override
    {
        return chipCount;
    }
    // Unanswered without a chip count. With a count of 3 and two colours, the third chip gets an
    // invalid colour.
    std::optional<QColor> corkboardView_colorForColorChipAtIndex_forCardAtIndex(
        JXCorkboardView&, qsizetype chip, qsizetype) override
    {
        if (!chipCount)
            return std::nullopt;
        return chip < chipColors.size() ? chipColors.at(chip) : QColor();
    }
    std::optional<QString> emptyMessageForCorkboardView(JXCorkboardView&) override { return emptyMessage; }
    std::optional<QStringList> corkboardView_completions_forPartialWord(
        JXCorkboardView&, const QStringList& proposed, const QString& partial) override
    {
        completionRequests.append({proposed, partial});
        return completions;
    }
};
