/*
 * Records inverse calls in nested groups and runs them backwards to undo or redo a change.
 * registerUndo and beginUndoGrouping fill the groups in m_open; when the outermost one closes,
 * closeGroup puts it on the stack that m_destination names. perform takes a group from a stack or
 * from an open group, runs it with m_undoing or m_redoing set, and collects what the calls
 * register as the group for the opposite stack. By default a delayed call closes the event's
 * group, and it is postponed while inner groups are open or an undo or redo runs.
 */
#include "platform/foundation/UndoManager.h"

#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"

#include <QtDebug>
#include <algorithm>

namespace platform {

// A tree node: each entry of actions holds either a call or a closed nested group, in the order
// they were recorded.
struct UndoManager::Group {
    QString actionName;
    std::vector<Action> actions;

    // Counts entries, not runnable calls, so a group whose calls are merely marked removed is not
    // empty.
    bool isEmpty() const { return actions.empty(); }

    // Drops the target's calls and the nested groups they leave empty.
    void removeTarget(const void* target)
    {
        // Nested entries carry a null target, so they are tested first. With calls of A and B in a
        // nested group, removing A keeps the group with B's call; with A's calls alone, the entry
        // goes too.
        std::erase_if(actions, [target](Action& action) {
            if (action.nested) {
                action.nested->removeTarget(target);
                return action.nested->isEmpty();
            }
            return action.target == target;
        });
    }

    // For the group being run: its calls are not erased under the running loop, only skipped.
    void markTargetRemoved(const void* target)
    {
        for (Action& action : actions) {
            if (action.nested)
                action.nested->markTargetRemoved(target);
            else if (action.target == target)
                action.removed = true;
        }
    }
};

UndoManager::UndoManager() = default;

UndoManager::~UndoManager()
{
    // The delayed close captures this, so it must not outlive the manager.
    cancelPreviousPerformRequests(&m_eventCloseTag);
}

void UndoManager::post(const QString& name, const QVariantMap& userInfo)
{
    NotificationCenter::defaultCenter().post(name, this, userInfo);
}

void UndoManager::openGroup()
{
    if (!m_undoing && !m_redoing)
        post(UndoManagerCheckpointNotification);
    // Only the outermost group chooses a stack; inner groups end up as entries of their parent.
    if (m_open.empty())
        m_destination = m_undoing ? Stack::Redo : Stack::Undo;
    m_open.push_back(std::make_unique<Group>());
    post(UndoManagerDidOpenUndoGroupNotification);
}

// Needs at least one open group, since it takes m_open.back() unchecked; callers make sure of
// that.
void UndoManager::closeGroup()
{
    // Observers of these may still register into the closing group.
    if (!m_undoing && !m_redoing)
        post(UndoManagerCheckpointNotification);
    post(UndoManagerWillCloseUndoGroupNotification);

    std::unique_ptr<Group> group = std::move(m_open.back());
    m_open.pop_back();
    bool recorded = false;
    // An outermost group without entries is discarded, so an event that registered nothing leaves
    // no empty undo step. For it, as for a nested group, recorded stays false.
    if (m_open.empty()) {
        m_eventGroupOpen = false;
        if (!group->isEmpty()) {
            pushClosed(std::move(group), m_destination);
            recorded = true;
        }
    } else if (!group->isEmpty()) {
        // The closed group takes its place after the calls its parent already holds, which keeps
        // reverse order right across levels.
        m_open.back()->actions.push_back(Action {nullptr, {}, std::move(group)});
    }
    post(UndoManagerDidCloseUndoGroupNotification, {{UndoManagerGroupWasRecordedKey, recorded}});
}

void UndoManager::pushClosed(std::unique_ptr<Group> group, Stack stack)
{
    auto& target = stack == Stack::Undo ? m_undoStack : m_redoStack;
    target.push_back(std::move(group));
    trim(target);
}

void UndoManager::trim(std::deque<std::unique_ptr<Group>>& stack) const
{
    if (m_levelsOfUndo <= 0)
        return;
    // The newest group is at the back, so the front goes first: with a limit of 3, pushing a
    // fourth group drops the oldest. The check above also keeps a negative limit from turning into
    // a huge size_t.
    while (stack.size() > size_t(m_levelsOfUndo))
        stack.pop_front();
}

void UndoManager::openEventGroup()
{
    openGroup();
    m_eventGroupOpen = true;
    scheduleEventGroupClose();
}

void UndoManager::scheduleEventGroupClose()
{
    m_eventClosePending = false;
    performCoalesced(&m_eventCloseTag, QStringLiteral("closeEventGroup"), [this] { closeEventGroupAtPassEnd(); });
}

void UndoManager::closeEventGroupAtPassEnd()
{
    // During undo or redo, perform has set m_eventGroupOpen aside and cleared it, so a false flag
    // means "already closed" only outside them.
    if (!m_eventGroupOpen && !m_undoing && !m_redoing)
        return; // already closed, by undo or an unmatched end
    if (m_undoing || m_redoing || m_open.size() != 1) {
        // A nested event loop ran while a nested group was open, or during undo: close the event's
        // group once its inner groups have closed.
        m_eventClosePending = true;
        return;
    }
    closeGroup();
}

// Called whenever an inner group or an undo or redo ends, as either may be what held up the close.
// It schedules a new close instead of closing here, so the caller's remaining registrations still
// join the event's group.
void UndoManager::resumePendingEventGroupClose()
{
    if (m_eventClosePending && m_eventGroupOpen && m_open.size() == 1 && !m_undoing && !m_redoing)
        scheduleEventGroupClose();
}

void UndoManager::registerUndo(const void* target, std::function<void()> inverse)
{
    // An empty std::function is refused here because calling it during undo would throw.
    if (m_disabledCount > 0 || !inverse)
        return;
    // A new change makes the undone ones impossible to reapply in order. Calls registered by a
    // running undo or redo are exempt, or redoing one step would lose the steps after it.
    if (!m_undoing && !m_redoing)
        m_redoStack.clear();
    if (m_open.empty()) {
        if (m_groupsByEvent) {
            openEventGroup();
        } else {
            // Without an open group each registration is a step of its own.
            openGroup();
            m_open.back()->actions.push_back(Action {target, std::move(inverse), nullptr});
            closeGroup();
            return;
        }
    }
    // The target is only compared by address in the removal methods, never dereferenced.
    m_open.back()->actions.push_back(Action {target, std::move(inverse), nullptr});
}

void UndoManager::beginUndoGrouping()
{
    // The first explicit group of an event therefore brings groupingLevel to 2: the event's group
    // and its own.
    if (m_open.empty() && m_groupsByEvent && !m_undoing && !m_redoing)
        openEventGroup(); // explicit groups of one event nest in the event's group
    openGroup();
}

void UndoManager::endUndoGrouping()
{
    if (m_open.empty()) {
        qWarning("UndoManager::endUndoGrouping without an open group");
        return;
    }
    // That last group belongs to perform, which closes it itself once the calls have run.
    if ((m_undoing || m_redoing) && m_open.size() == 1) {
        qWarning("UndoManager::endUndoGrouping would close the group of the running undo or redo");
        return;
    }
    closeGroup();
    resumePendingEventGroupClose();
}

void UndoManager::undo()
{
    if (m_undoing || m_redoing) {
        qWarning("UndoManager::undo while undoing or redoing");
        return;
    }
    if (m_open.size() > 1) {
        qWarning("UndoManager::undo with %d nested groups open", int(m_open.size()));
        return;
    }
    // Closing puts a group with entries on top of the undo stack, so it is the one undone; an
    // empty one vanishes and the step before it is undone.
    if (m_open.size() == 1)
        endUndoGrouping();
    undoNestedGroup();
}

void UndoManager::undoNestedGroup()
{
    if (m_undoing || m_redoing) {
        qWarning("UndoManager::undoNestedGroup while undoing or redoing");
        return;
    }
    Group* innermost = m_open.empty() ? nullptr : m_open.back().get();
    const bool nested = innermost && !innermost->isEmpty();
    // The last entry must be a closed group. Undoing a group that lies beneath a later plain call
    // would reverse changes out of order.
    if (nested && !innermost->actions.back().nested) {
        qWarning("UndoManager::undoNestedGroup with calls registered since the last group closed");
        return;
    }
    // Falling back to the undo stack from here would skip whatever the outer open groups hold.
    if (!nested && m_open.size() > 1) {
        qWarning("UndoManager::undoNestedGroup in an empty nested group");
        return;
    }
    if (!nested && m_undoStack.empty())
        return;

    post(UndoManagerCheckpointNotification);
    post(UndoManagerWillUndoChangeNotification);
    std::unique_ptr<Group> group;
    if (nested) {
        group = std::move(innermost->actions.back().nested);
        innermost->actions.pop_back();
    } else {
        group = std::move(m_undoStack.back());
        m_undoStack.pop_back();
    }
    // The group has left its container by now and perform owns it, so clearing the stacks from
    // within a call does not destroy it.
    perform(std::move(group), Stack::Redo);
    post(UndoManagerDidUndoChangeNotification);
}

void UndoManager::redo()
{
    if (m_undoing || m_redoing) {
        qWarning("UndoManager::redo while undoing or redoing");
        return;
    }
    if (m_open.size() > 1) {
        qWarning("UndoManager::redo with %d nested groups open", int(m_open.size()));
        return;
    }
    // Registering into that open group has already emptied the redo stack, so redo then finds
    // nothing unless a nested undo has refilled it since.
    if (m_open.size() == 1)
        endUndoGrouping();
    if (m_redoStack.empty())
        return;

    post(UndoManagerCheckpointNotification);
    post(UndoManagerWillRedoChangeNotification);
    std::unique_ptr<Group> group = std::move(m_redoStack.back());
    m_redoStack.pop_back();
    perform(std::move(group), Stack::Undo);
    post(UndoManagerDidRedoChangeNotification);
}

void UndoManager::perform(std::unique_ptr<Group> group, Stack destination)
{
    // What the calls register goes into a fresh group bound for the other stack; groups the caller had open
    // (undoing a nested group) wait aside.
    OpenState saved {std::move(m_open), m_destination, m_eventGroupOpen};
    m_open.clear();
    m_eventGroupOpen = false;
    (destination == Stack::Redo ? m_undoing : m_redoing) = true;
    // Opened with the flag already set, which suppresses the checkpoint notification.
    openGroup();
    m_destination = destination;
    m_open.front()->actionName = group->actionName;
    // The running group is on no stack, so this pointer is how removeAllActions for a target
    // reaches it.
    m_performing = group.get();

    // Runs after success and failure alike. The group closes while the flags are still set, so
    // that closing posts no checkpoint; the caller's groups come back only afterwards, and a
    // postponed event close is looked at last, when it can see them.
    const auto finish = [&] {
        m_performing = nullptr;
        m_open.resize(1); // inner groups a failing call left open are dropped
        closeGroup();
        m_undoing = m_redoing = false;
        m_open = std::move(saved.open);
        m_destination = saved.destination;
        m_eventGroupOpen = saved.eventGroupOpen;
        resumePendingEventGroupClose();
    };
    try {
        runReversed(*group);
    } catch (...) {
        finish();
        // Inverses registered before the failure stay recorded on the other stack; calls not yet
        // run are lost with the group.
        throw;
    }
    finish();
}

// Entries A, [B, C], D run as D, C, B, A. The removed mark is read just before each call, so a
// call can still cancel those due after it.
void UndoManager::runReversed(Group& group)
{
    // By index: a call may mark later calls of this group removed, never erase them.
    for (size_t i = group.actions.size(); i-- > 0;) {
        Action& action = group.actions[i];
        if (action.removed)
            continue;
        if (action.nested)
            runReversed(*action.nested);
        else
            action.call();
    }
}

bool UndoManager::canUndo() const
{
    if (!m_undoStack.empty())
        return true;
    if (m_undoing || m_redoing || m_destination != Stack::Undo)
        return false;
    // Looks at each level, because calls in an inner open group are not entries of the outer one
    // until it closes.
    return std::any_of(m_open.begin(), m_open.end(), [](const auto& group) { return !group->isEmpty(); });
}

void UndoManager::setActionName(const QString& name)
{
    if (m_undoing || m_redoing)
        return;
    if (!m_open.empty())
        m_open.front()->actionName = name;
    else if (!m_undoStack.empty())
        m_undoStack.back()->actionName = name;
}

QString UndoManager::undoActionName() const
{
    // undo would close this group and reverse it first, so its name is shown ahead of the stack's.
    if (!m_open.empty() && !m_undoing && !m_redoing && !m_open.front()->isEmpty())
        return m_open.front()->actionName;
    return m_undoStack.empty() ? QString() : m_undoStack.back()->actionName;
}

QString UndoManager::redoActionName() const
{
    return m_redoStack.empty() ? QString() : m_redoStack.back()->actionName;
}

QString UndoManager::undoMenuTitleForUndoActionName(const QString& name)
{
    return name.isEmpty() ? localized("Undo") : localized("Undo %1").arg(name);
}

QString UndoManager::redoMenuTitleForUndoActionName(const QString& name)
{
    return name.isEmpty() ? localized("Redo") : localized("Redo %1").arg(name);
}

void UndoManager::setLevelsOfUndo(int levels)
{
    // A negative limit becomes 0, which keeps all groups; a lower limit takes effect on both
    // stacks at once.
    m_levelsOfUndo = std::max(levels, 0);
    trim(m_undoStack);
    trim(m_redoStack);
}

void UndoManager::enableUndoRegistration()
{
    // Keeps the count from going below zero, where isUndoRegistrationEnabled would report false
    // although registerUndo still records.
    if (m_disabledCount == 0) {
        qWarning("UndoManager::enableUndoRegistration without a matching disable");
        return;
    }
    --m_disabledCount;
}

void UndoManager::removeAllActions()
{
    m_undoStack.clear();
    m_redoStack.clear();
    // Only the contents go; the groups remain so that pending endUndoGrouping calls still find
    // their match.
    for (auto& group : m_open)
        group->actions.clear();
    m_disabledCount = 0;
}

void UndoManager::removeAllActions(const void* target)
{
    const auto fromStack = [target](std::deque<std::unique_ptr<Group>>& stack) {
        for (auto& group : stack)
            group->removeTarget(target);
        std::erase_if(stack, [](const auto& group) { return group->isEmpty(); });
    };
    fromStack(m_undoStack);
    fromStack(m_redoStack);
    for (auto& group : m_open)
        group->removeTarget(target);
    // Marked, not erased: runReversed is indexing into these entries, and the std::function now
    // executing may be one of them.
    if (m_performing)
        m_performing->markTargetRemoved(target);
}

} // namespace platform
