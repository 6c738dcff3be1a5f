#include "app/window/PLMQuickReferencePanels.h"

#include "app/document/PLMMainDocument.h"
#include "platform/foundation/Localized.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

PLMQuickReferencePanels::~PLMQuickReferencePanels() = default;

PLMQuickReferencePanelStandIn::PLMQuickReferencePanelStandIn(PLMMainDocument* document)
    : m_document(document)
{
}

PLMQuickReferencePanelStandIn::~PLMQuickReferencePanelStandIn()
{
    for (const QPointer<QWidget>& panel : std::as_const(m_panels))
        delete panel.data();
}

QWidget* PLMQuickReferencePanelStandIn::panelForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    return item ? m_panels.value(item->uniqueID()).data() : nullptr;
}

int PLMQuickReferencePanelStandIn::numberOfPanels() const
{
    int count = 0;
    for (const QPointer<QWidget>& panel : m_panels)
        count += panel ? 1 : 0;
    return count;
}

QList<QWidget*> PLMQuickReferencePanelStandIn::openPanels() const
{
    QList<QWidget*> panels;
    for (const QString& uuid : m_openingOrder) {
        if (QWidget* panel = m_panels.value(uuid).data(); panel && !panel->isHidden())
            panels.append(panel);
    }
    return panels;
}

void PLMQuickReferencePanelStandIn::showQuickReferencePanelForBinderDocument(const PLMBinderDocumentPointer& item)
{
    if (!item || PLMBinderDocument::isRootTypeCode(item->type()))
        return;
    QPointer<QWidget>& panel = m_panels[item->uniqueID()];
    if (!panel) {
        m_openingOrder.removeAll(item->uniqueID());
        m_openingOrder.append(item->uniqueID());
        panel = new QWidget(m_parentWindow, Qt::Tool);
        panel->setAttribute(Qt::WA_DeleteOnClose);
        panel->setObjectName(QStringLiteral("quickReferencePanel"));
        auto* layout = new QVBoxLayout(panel);
        auto* text = new QPlainTextEdit(panel);
        text->setObjectName(QStringLiteral("quickReferenceText"));
        text->setReadOnly(true);
        if (m_document && item->isTextType())
            text->setPlainText(m_document->textStringForBinderDocument(item));
        else if (m_document)
            text->setPlainText(m_document->filePathForBinderDocument(item));
        layout->addWidget(text);
        panel->resize(360, 420);
    }
    const QString title = m_document ? m_document->displayTitleForBinderDocument(*item) : item->title();
    panel->setWindowTitle(platform::localized("Quick Reference") + QStringLiteral(": ") + title);
    panel->show();
    panel->raise();
}
