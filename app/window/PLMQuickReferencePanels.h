#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class PLMProjectPort;

// The floating quick reference panels of a project: one panel per item, opened or brought forward.
class PLM_EXPORT PLMQuickReferencePanels {
public:
    virtual ~PLMQuickReferencePanels();

    virtual void showQuickReferencePanelForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    // The panels open now, in the order they were first opened (the Window menu lists them).
    virtual QList<QWidget*> openPanels() const { return {}; }
};
