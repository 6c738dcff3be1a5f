/*
 * Builds a plain main window whose centred label puts the project's display name above its local
 * path.
 */
#include "app/shell/PLMProjectPlaceholderWindowController.h"

#include "app/document/PLMMainDocument.h"

#include <QLabel>
#include <QMainWindow>

PLMProjectPlaceholderWindowController::PLMProjectPlaceholderWindowController(PLMMainDocument& project)
    : m_project(project)
{
}

std::unique_ptr<QWidget> PLMProjectPlaceholderWindowController::makeWindow()
{
    auto window = std::make_unique<QMainWindow>();
    auto* label = new QLabel(QStringLiteral("%1\n%2").arg(m_project.displayName(), m_project.fileURL().toLocalFile()));
    label->setAlignment(Qt::AlignCenter);
    // The window takes ownership of the label, so nothing here deletes it.
    window->setCentralWidget(label);
    window->resize(1024, 720);
    return window;
}
