#pragma once

#include "app/PlumenerExport.h"

#include <QPointer>
#include <QString>
#include <memory>

class PLMCompileOptionsPane;
class QWidget;

namespace platform {
class Popover;
}

// A help text of the compile window shown in a popover under the button that asked for it. The popover is
// made on first use and kept; it closes when the user clicks elsewhere.
class PLM_EXPORT PLMCompileHelpPopover {
public:
    PLMCompileHelpPopover(QString viewName, QString text);
    ~PLMCompileHelpPopover();

    // Shows the popover pointing at the sender, below it where the screen has room.
    void showRelativeToSender(QWidget* sender);
    platform::Popover* popover() const { return m_popover.get(); }
    QWidget* contentView() const { return m_contentView; }
    // A small round button with a question mark that shows the popover.
    QWidget* makeHelpButton(QWidget* parent, const QString& name);

private:
    QString m_viewName;
    QString m_text;
    QPointer<QWidget> m_contentView;
    std::unique_ptr<platform::Popover> m_popover;
};

// The options tab's two help popovers: on reducing the size of PDF files and on links back into the project.
class PLM_EXPORT PLMCompileOptionsHelp {
public:
    PLMCompileOptionsHelp();
    ~PLMCompileOptionsHelp();

    // Puts a help button into the options pane's PDF group and its back-links group.
    void installHelpButtons(PLMCompileOptionsPane& pane);
    void showPDFReduceFileSizePopover(QWidget* sender) { m_pdfReduceFileSize.showRelativeToSender(sender); }
    void showBackLinksHelpPopover(QWidget* sender) { m_backLinks.showRelativeToSender(sender); }
    PLMCompileHelpPopover& pdfReduceFileSizePopover() { return m_pdfReduceFileSize; }
    PLMCompileHelpPopover& backLinksHelpPopover() { return m_backLinks; }

private:
    PLMCompileHelpPopover m_pdfReduceFileSize;
    PLMCompileHelpPopover m_backLinks;
};
