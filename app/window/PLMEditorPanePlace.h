#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMMainWindowServices.h"
#include "platform/appkit/ViewController.h"

#include <QString>

class PLMMainWindowController;
class QLabel;

// The place of an editor pane in the project window: a header bar with the shown items' titles over an
// empty content area. It takes the items the window gives it and answers what the window asks of a pane,
// until the real editor pane fills the place.
class PLM_EXPORT PLMEditorPanePlace : public platform::ViewController, public PLMEditorPaneServices {
public:
    explicit PLMEditorPanePlace(PLMMainWindowController& windowController);
    ~PLMEditorPanePlace() override;

    QString autosaveName() const { return m_autosaveName; }
    void setAutosaveName(const QString& name) { m_autosaveName = name; }

    // The items shown, in order.
    const PLMBinderDocumentList& binderDocuments() const { return m_items; }
    void setBinderDocuments_fromSearchTable(const PLMBinderDocumentList& items, bool fromSearchTable);
    void setBinderDocuments(const PLMBinderDocumentList& items) override;
    PLMBinderDocumentPointer currentBinderDocument() const override;
    PLMBinderDocumentPointer inspectedBinderDocument() const { return currentBinderDocument(); }
    PLMBinderDocumentPointer binderDocumentForWindowTitle() const { return currentBinderDocument(); }
    // How many item sets the pane was given.
    int loadCount() const { return m_loadCount; }

    bool lockedInPlace() const { return m_lockedInPlace; }
    void setLockedInPlace(bool locked) { m_lockedInPlace = locked; }
    // 0 single document, 1 joined text, 2 corkboard, 3 outliner.
    quint64 editorViewMode() const { return m_viewMode; }
    void setEditorViewMode(quint64 mode) { m_viewMode = mode; }
    quint64 selectionAffectsMode() const { return 0; }
    PLMBinderDocumentList binderDocumentsAvailableForEditPlumenings() const;
    PLMBinderDocumentList selectedItems() const { return {}; }
    void goToBinderDocumentWithUniqueID(const QString& uuid);
    void selectItems_avoidCreatingEmptySelection(const PLMBinderDocumentList& items, bool avoidEmpty);
    // The last item a locked pane was moved to or selected (what it did instead of loading).
    QString lastGoneToUUID() const { return m_lastGoneTo; }
    void restoreSelectedBinderDocuments() { }
    bool isReloadingDocuments() const { return false; }

    // The view that takes the focus in the pane.
    QWidget* currentView();
    void makeCurrentViewFirstResponder() override;

    // Header bar: whether it marks the pane the sidebar drives.
    void setHeaderViewIndicatesFocus(bool indicates);
    void setHeaderViewFocused(bool focused);
    void setHeaderViewDocumentViewControllerIsCurrent(bool current) { m_isCurrent = current; }
    bool headerViewIndicatesFocus() const { return m_indicatesFocus; }
    bool isHeaderViewFocused() const { return m_headerFocused; }

protected:
    std::unique_ptr<QWidget> makeView() override;

private:
    void updateHeader();

    PLMMainWindowController& m_windowController;
    QString m_autosaveName;
    PLMBinderDocumentList m_items;
    int m_loadCount = 0;
    bool m_lockedInPlace = false;
    quint64 m_viewMode = 0;
    QString m_lastGoneTo;
    bool m_indicatesFocus = false;
    bool m_headerFocused = false;
    bool m_isCurrent = false;
    QLabel* m_header = nullptr;
    QWidget* m_content = nullptr;
};
