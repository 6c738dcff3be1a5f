#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

class PLMMainDocument;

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
};

// The inspector's place until the inspector itself comes: the shown item's title and, while locked, a lock.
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
    // How many items it was handed (a new item each time).
    int itemsShown() const { return m_itemsShown; }

private:
    PLMMainDocument* m_document;
    QPointer<QWidget> m_view;
    QPointer<QLabel> m_title;
    QPointer<QLabel> m_lock;
    PLMBinderDocumentPointer m_item;
    bool m_locked = false;
    int m_itemsShown = 0;
};
