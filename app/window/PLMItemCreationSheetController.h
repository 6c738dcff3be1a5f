#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <functional>
#include <vector>

class PLMBinderController;
class PLMProjectPort;
class PLMMainWindowController;
class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// What the sheets that create an item have in common: the destination pop-up (every item outside the
// trash in binder order, indented by level, leaves left out while the containers-only switch is on), its
// switch kept in a user default, the title field, the OK (tag 1) and Cancel (tag 0) buttons, the last group
// used kept in the project's UI state, and the binder notifications of the project that rebuild the pop-up.
// The sheet is a window of its own, modal for the window it was begun on.
class PLM_EXPORT PLMItemCreationSheetController : public platform::WindowController {
public:
    ~PLMItemCreationSheetController() override;

    void setDocument(platform::Document* document) override;
    PLMProjectPort* mainDocument() const;
    PLMMainWindowController* mainWindowController() const;
    PLMBinderController* binderController() const;

    bool showsContainersOnly() const { return m_showsContainersOnly; }
    // Stores the switch, rebuilds the pop-up and selects the group selected before.
    void setShowsContainersOnly(bool containersOnly);
    virtual void updateInterface();
    // The group of the UUID (missing: the research root; a leaf while containers-only: its parent).
    void selectDestinationGroupWithUniqueID(const QString& uuid);
    // The selected group, or the research root.
    PLMBinderDocumentPointer selectedDestinationGroup() const;

    QComboBox* destinationPopUp() const { return m_destinationPopUp; }
    QLineEdit* titleTextField() const { return m_titleTextField; }
    QCheckBox* containersOnlyCheckBox() const { return m_containersOnlyCheckBox; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QDialog* sheet() const { return m_dialog; }
    bool isSheetShowing() const;
    // The action of the two buttons: OK refuses an empty title field (subclasses say more), then the sheet
    // ends with the button's tag.
    void closeSheet(QObject* sender);
    void endSheetWithReturnCode(qint64 returnCode);

protected:
    PLMItemCreationSheetController(const QString& containersOnlyKey, const QString& destinationStateKey);
    std::unique_ptr<QWidget> makeWindow() override;
    // Puts the pane of the title, destination and switch into the sheet (by default above the buttons).
    virtual void placeNewDocumentPane(QVBoxLayout& layout, QWidget* pane);
    virtual QString sheetTitle() const = 0;
    // Whether OK may end the sheet (the subclass shows its alert when not).
    virtual bool canEndSheetWithOK() = 0;
    virtual void sheetDidEnd(qint64 returnCode) = 0;
    // Items about to be deleted: the subclass ends the sheet when its item is among them.
    virtual void binderDocumentsWillBeDeleted(const PLMBinderDocumentList& items) { }
    // Shows the sheet on the window (a window of its own above it), the completion running with the code.
    void beginSheetOnWindow(QWidget* window);
    QString destinationStateKey() const { return m_destinationStateKey; }
    // The group stored in the UI state (restored into the pop-up) and the one to store.
    void selectStoredDestinationGroup();
    void storeDestinationGroup(const PLMBinderDocumentPointer& group);

private:
    void observeProject();

    QString m_containersOnlyKey;
    QString m_destinationStateKey;
    bool m_showsContainersOnly = true;
    QPointer<QDialog> m_dialog;
    QPointer<QComboBox> m_destinationPopUp;
    QPointer<QLineEdit> m_titleTextField;
    QPointer<QCheckBox> m_containersOnlyCheckBox;
    QPointer<QPushButton> m_okButton;
    QPointer<QPushButton> m_cancelButton;
    bool m_showing = false;
    std::vector<platform::ObserverToken> m_observers;
};

// The title a selection proposes: tabs and newlines as spaces, at most 100 characters then "...".
PLM_EXPORT QString PLMProposedTitleFromText(const QString& text);
