#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <QVariantMap>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Notifications an undo manager posts on the default center, with the manager as object.
inline const QString UndoManagerCheckpointNotification = QStringLiteral("NSUndoManagerCheckpointNotification");
inline const QString UndoManagerDidOpenUndoGroupNotification
    = QStringLiteral("NSUndoManagerDidOpenUndoGroupNotification");
inline const QString UndoManagerWillCloseUndoGroupNotification
    = QStringLiteral("NSUndoManagerWillCloseUndoGroupNotification");
inline const QString UndoManagerDidCloseUndoGroupNotification
    = QStringLiteral("NSUndoManagerDidCloseUndoGroupNotification");
inline const QString UndoManagerWillUndoChangeNotification = QStringLiteral("NSUndoManagerWillUndoChangeNotification");
inline const QString UndoManagerDidUndoChangeNotification = QStringLiteral("NSUndoManagerDidUndoChangeNotification");
inline const QString UndoManagerWillRedoChangeNotification = QStringLiteral("NSUndoManagerWillRedoChangeNotification");
inline const QString UndoManagerDidRedoChangeNotification = QStringLiteral("NSUndoManagerDidRedoChangeNotification");
// In the user info of DidCloseUndoGroup: true when the group closed at the top level and went onto a stack
// (it held calls), so that observers such as documents can count steps without counting empty groups.
inline const QString UndoManagerGroupWasRecordedKey = QStringLiteral("PLMUndoManagerGroupWasRecorded");

// Undo by recorded inverse calls. Every registration records, in the open group, the call that reverses a
// change. Undoing a group runs its calls last to first; whatever they register meanwhile becomes the redo
// group, and redoing works the same way back. Groups nest; with grouping by event (the default) the first
// registration or group outside any group opens a group that closes by itself on the next pass of the event
// loop, so everything one event does is one step.
//
// Misuse that the platform would raise on (undo inside an unclosed nested group, an unmatched end of a
// group or of disabled registration, undo while undoing) is reported with a warning and ignored, because
// undo runs from the event loop, which exceptions must not cross.
class PLM_PLATFORM_EXPORT UndoManager {
public:
    UndoManager();
    ~UndoManager();
    UndoManager(const UndoManager&) = delete;
    UndoManager& operator=(const UndoManager&) = delete;

    // Records the inverse of a change made to target. Ignored while registration is disabled. Outside undo
    // and redo it empties the redo stack.
    void registerUndo(const void* target, std::function<void()> inverse);

    void beginUndoGrouping();
    void endUndoGrouping();
    // Number of open groups (the group of the current event counts).
    int groupingLevel() const { return int(m_open.size()); }
    bool groupsByEvent() const { return m_groupsByEvent; }
    void setGroupsByEvent(bool groupsByEvent) { m_groupsByEvent = groupsByEvent; }

    // Closes a single open group (such as the current event's), then undoes the top group.
    void undo();
    void redo();
    // Undoes the last closed group: the last one nested in the innermost open group, or the top of the
    // undo stack when no group holds anything.
    void undoNestedGroup();

    bool canUndo() const;
    bool canRedo() const { return !m_redoStack.empty(); }
    bool isUndoing() const { return m_undoing; }
    bool isRedoing() const { return m_redoing; }
    // Closed top-level groups on each stack.
    int undoCount() const { return int(m_undoStack.size()); }
    int redoCount() const { return int(m_redoStack.size()); }

    // Names the group being recorded (the outermost open group, else the top of the undo stack). Ignored
    // while undoing or redoing: the redo keeps the name the change had, and redoing gives it back.
    void setActionName(const QString& name);
    QString undoActionName() const;
    QString redoActionName() const;
    QString undoMenuItemTitle() const { return undoMenuTitleForUndoActionName(undoActionName()); }
    QString redoMenuItemTitle() const { return redoMenuTitleForUndoActionName(redoActionName()); }
    // "Undo Typing", or "Undo" for an unnamed action; likewise for redo.
    static QString undoMenuTitleForUndoActionName(const QString& name);
    static QString redoMenuTitleForUndoActionName(const QString& name);

    // Most top-level groups kept on each stack; 0 keeps all. The oldest go first.
    int levelsOfUndo() const { return m_levelsOfUndo; }
    void setLevelsOfUndo(int levels);

    // Counted: registration is enabled again after as many enables as disables.
    void disableUndoRegistration() { ++m_disabledCount; }
    void enableUndoRegistration();
    bool isUndoRegistrationEnabled() const { return m_disabledCount == 0; }

    // Empties both stacks and the open groups (which stay open), and enables registration again.
    void removeAllActions();
    // Drops the target's registrations everywhere, and the groups left empty. A group being undone or
    // redone skips the target's remaining calls, so a target may remove itself as it goes away.
    void removeAllActions(const void* target);

private:
    struct Group;
    struct Action {
        const void* target = nullptr;
        std::function<void()> call;
        std::unique_ptr<Group> nested; // set for a closed nested group
        bool removed = false;
    };
    enum class Stack { Undo, Redo };
    struct OpenState {
        std::vector<std::unique_ptr<Group>> open;
        Stack destination = Stack::Undo;
        bool eventGroupOpen = false;
    };

    void openGroup();
    void closeGroup();
    void openEventGroup();
    void closeEventGroupAtPassEnd();
    void scheduleEventGroupClose();
    void resumePendingEventGroupClose();
    void perform(std::unique_ptr<Group> group, Stack destination);
    void runReversed(Group& group);
    void pushClosed(std::unique_ptr<Group> group, Stack stack);
    void trim(std::deque<std::unique_ptr<Group>>& stack) const;
    void post(const QString& name, const QVariantMap& userInfo = {});

    std::deque<std::unique_ptr<Group>> m_undoStack;
    std::deque<std::unique_ptr<Group>> m_redoStack;
    // The open groups, outermost first, and where the outermost goes when it closes.
    std::vector<std::unique_ptr<Group>> m_open;
    Stack m_destination = Stack::Undo;
    bool m_eventGroupOpen = false;
    bool m_eventClosePending = false;
    Group* m_performing = nullptr;
    bool m_groupsByEvent = true;
    bool m_undoing = false;
    bool m_redoing = false;
    int m_levelsOfUndo = 0;
    int m_disabledCount = 0;
    // Its address names this manager's delayed close of the event group.
    char m_eventCloseTag = 0;
};

// Opens a group on the manager (when there is one) for the scope's life.
class PLM_PLATFORM_EXPORT UndoGroupScope {
public:
    explicit UndoGroupScope(UndoManager* manager)
        : m_manager(manager)
    {
        if (m_manager)
            m_manager->beginUndoGrouping();
    }
    ~UndoGroupScope()
    {
        if (m_manager)
            m_manager->endUndoGrouping();
    }
    UndoGroupScope(const UndoGroupScope&) = delete;
    UndoGroupScope& operator=(const UndoGroupScope&) = delete;

private:
    UndoManager* m_manager;
};

} // namespace platform
