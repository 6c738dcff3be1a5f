#include "app/window/PLMOutsideApplications.h"

#include "app/document/PLMMainDocument.h"
#include "app/shell/PLMAppDelegate.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Workspace.h"

PLMOutsideApplications::~PLMOutsideApplications() = default;

PLMOutsideApplicationsStandIn::PLMOutsideApplicationsStandIn(PLMMainDocument* document)
    : m_document(document)
{
}

bool PLMOutsideApplicationsStandIn::openBinderDocumentInExternalEditor_appPath(
    const PLMBinderDocumentPointer& item, const QString& applicationPath)
{
    Q_UNUSED(applicationPath);
    const QString path = item && m_document ? m_document->filePathForBinderDocument(item) : QString();
    return !path.isEmpty() && platform::Workspace::openURL(QUrl::fromLocalFile(path));
}

void PLMOutsideApplicationsStandIn::chooseExternalEditorForBinderDocument(const PLMBinderDocumentPointer& item)
{
    Q_UNUSED(item);
    platform::beep();
}

void PLMOutsideApplicationsStandIn::showPreviewOfFileURL_title(const QUrl& url, const QString& title)
{
    if (!url.isLocalFile()) {
        platform::beep();
        return;
    }
    // The application's preview panel shows the file; without the application the desktop opens it.
    if (PLMAppDelegate* delegate = PLMAppDelegate::shared()) {
        delegate->showQuickLookPanelWithURL_title(url, title);
        return;
    }
    if (!platform::Workspace::openURL(url))
        platform::beep();
}
