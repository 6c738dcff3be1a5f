#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"

#include <QString>
#include <QUrl>

class PLMProjectPort;

// Handing an item's file to another program, as the project window and its editors ask it: opening it in the
// program chosen for it (or the given one), letting the user choose that program, and previewing a file.
class PLM_EXPORT PLMOutsideApplications {
public:
    virtual ~PLMOutsideApplications();

    // True when a program was started.
    virtual bool openBinderDocumentInExternalEditor_appPath(
        const PLMBinderDocumentPointer& item, const QString& applicationPath)
        = 0;
    // Whether the user can choose the program for an item here.
    virtual bool canChooseExternalEditor() const = 0;
    virtual void chooseExternalEditorForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual void showPreviewOfFileURL_title(const QUrl& url, const QString& title) = 0;
};
