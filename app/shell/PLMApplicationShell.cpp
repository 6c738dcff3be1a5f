/*
 * Builds the application's objects in a fixed order, connects the delegate to the application, and
 * then passes launch() on to the delegate in three steps. The two awakeFromNib() calls come after
 * setDelegate(), so the application already has its delegate when they run.
 */
#include "app/shell/PLMApplicationShell.h"

#include "app/compile/PLMEBookGenerator.h"
#include "app/shell/PLMAppDelegate.h"
#include "app/shell/PLMApplication.h"
#include "app/shell/PLMDocumentController.h"
#include "platform/appkit/Document.h"

PLMApplicationShell::PLMApplicationShell()
    : PLMApplicationShell(Options {})
{
}

PLMApplicationShell::PLMApplicationShell(Options options)
{
    PLMAppDelegate::initialize();
    PLMEBookGenerator::installPandocCoverWriter();
    m_documentController = std::make_unique<PLMDocumentController>();
    m_application = std::make_unique<PLMApplication>();
    m_delegate = std::make_unique<PLMAppDelegate>();
    m_application->setDelegate(m_delegate.get());
    m_delegate->awakeFromNib();
    m_application->awakeFromNib();
    if (options.projectWindows)
        m_delegate->installProjectWindowMaker();
}

PLMApplicationShell::~PLMApplicationShell()
{
    // These two settings are static and would otherwise outlast this shell and reach the next one
    // made in the same process.
    PLMAppDelegate::removeProjectWindowMaker();
    PLMAppDelegate::setOpenedAtLaunch(false);
    // Projects still open close their windows while they are whole (a window's views use their project),
    // before the menus the windows show go away.
    const std::vector<std::shared_ptr<platform::Document>> open = m_documentController->documents();
    // The list is a copy of shared pointers, so closing a document neither disturbs the loop nor
    // frees the document too early.
    for (const std::shared_ptr<platform::Document>& document : open)
        document->close();
    m_documentController.reset();
    m_delegate.reset();
    m_application.reset();
}

void PLMApplicationShell::launch(const QStringList& arguments)
{
    m_delegate->applicationWillFinishLaunching();
    m_delegate->openArguments(arguments);
    m_delegate->applicationDidFinishLaunching();
}
