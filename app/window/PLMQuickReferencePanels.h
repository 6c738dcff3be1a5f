#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class PLMMainDocument;

// The floating quick reference panels of a project: one panel per item, opened or brought forward.
class PLM_EXPORT PLMQuickReferencePanels {
public:
    virtual ~PLMQuickReferencePanels();

    virtual void showQuickReferencePanelForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    // The panels open now, in the order they were first opened (the Window menu lists them).
    virtual QList<QWidget*> openPanels() const { return {}; }
};

// Until the panels with their own editors come: a small floating window per item that shows its title and,
// read-only, its text (or for a file, where the file is), in front of the project window.
class PLM_EXPORT PLMQuickReferencePanelStandIn : public PLMQuickReferencePanels {
public:
    explicit PLMQuickReferencePanelStandIn(PLMMainDocument* document);
    ~PLMQuickReferencePanelStandIn() override;

    // The parent window the panels float over (they close with it).
    void setParentWindow(QWidget* window) { m_parentWindow = window; }
    void showQuickReferencePanelForBinderDocument(const PLMBinderDocumentPointer& item) override;
    // The open panel of the item, or null.
    QWidget* panelForBinderDocument(const PLMBinderDocumentPointer& item) const;
    int numberOfPanels() const;
    QList<QWidget*> openPanels() const override;

private:
    PLMMainDocument* m_document;
    QPointer<QWidget> m_parentWindow;
    QHash<QString, QPointer<QWidget>> m_panels;
    QStringList m_openingOrder;
};
