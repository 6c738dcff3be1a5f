#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

class PLMMainDocument;
namespace platform {
class TextView;
}

// Posted by the inspector when it is locked or unlocked (object: the project document's notification object),
// synchronously from setLocked.
inline const QString PLMInspectorDidChangeLockedStateNotification
    = QStringLiteral("PLMInspectorDidChangeLockedStateNotification");

// The inspector beside the editors, as the project window asks it: the item it shows and whether it is
// locked to one editor.
class PLM_EXPORT PLMInspectorServices {
public:
    virtual ~PLMInspectorServices();

    virtual QWidget* view() const = 0;
    virtual bool isLocked() const = 0;
    // A change posts PLMInspectorDidChangeLockedStateNotification.
    virtual void setLocked(bool locked) = 0;
    virtual PLMBinderDocumentPointer binderDocument() const = 0;
    virtual void setBinderDocument(const PLMBinderDocumentPointer& item) = 0;

    // The pane shown (0 notes, 1 bookmarks, 2 metadata, 3 snapshots, 4 comments); showing the pane a command's
    // tag names (-1 the synopsis with the notes, -2 the keywords with the metadata).
    virtual qint64 inspectorViewMode() const { return 0; }
    virtual void changeInspectorViewMode(qint64 tag) { Q_UNUSED(tag); }
    // The views the pane commands give the focus to; null while not shown.
    virtual QWidget* synopsisViewIfAvailable() const { return nullptr; }
    virtual QWidget* keywordsViewIfAvailable() const { return nullptr; }
    virtual QWidget* viewForFirstResponderInCurrentView() const { return nullptr; }
    virtual bool isCustomMetaDataCollapsed() const { return false; }
    virtual void toggleCustomMetaDataCollapsed() { }
    // The snapshots pane's text view; null without one.
    virtual platform::TextView* snapshotTextView() const { return nullptr; }
    // The link commands for the inspector's own texts (its notes), when the editor's text has no focus.
    // Without a text of its own the inspector beeps.
    virtual void createPlumenerLink();
    virtual void updatePlumenerLinksToUseTargetTitles();
};

// The inspector's place until the inspector itself comes: the shown item's title, while locked a lock, and
// the name of the pane chosen, which takes the focus for every pane.
class PLM_EXPORT PLMInspectorStandIn : public PLMInspectorServices {
public:
    explicit PLMInspectorStandIn(PLMMainDocument* document);
    ~PLMInspectorStandIn() override;

    QWidget* view() const override { return m_view; }
    bool isLocked() const override { return m_locked; }
    void setLocked(bool locked) override;
    PLMBinderDocumentPointer binderDocument() const override { return m_item; }
    void setBinderDocument(const PLMBinderDocumentPointer& item) override;
    // What it shows: the title line, and the lock line ("Locked" or empty).
    QString titleText() const;
    QString lockText() const;
    qint64 inspectorViewMode() const override { return m_mode; }
    void changeInspectorViewMode(qint64 tag) override;
    QWidget* synopsisViewIfAvailable() const override { return m_mode == 0 ? m_pane.data() : nullptr; }
    QWidget* keywordsViewIfAvailable() const override { return m_mode == 2 ? m_pane.data() : nullptr; }
    QWidget* viewForFirstResponderInCurrentView() const override { return m_pane; }
    bool isCustomMetaDataCollapsed() const override { return m_customMetaDataCollapsed; }
    void toggleCustomMetaDataCollapsed() override { m_customMetaDataCollapsed = !m_customMetaDataCollapsed; }
    QString paneText() const;
    // How many items it was handed (a new item each time).
    int itemsShown() const { return m_itemsShown; }

private:
    PLMMainDocument* m_document;
    QPointer<QWidget> m_view;
    QPointer<QLabel> m_title;
    QPointer<QLabel> m_lock;
    QPointer<QLabel> m_pane;
    PLMBinderDocumentPointer m_item;
    bool m_locked = false;
    qint64 m_mode = 0;
    bool m_customMetaDataCollapsed = true;
    int m_itemsShown = 0;
};
