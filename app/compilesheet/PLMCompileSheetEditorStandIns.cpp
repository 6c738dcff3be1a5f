/*
 * Builds a plain page with a centred label and a Cancel button, and runs the chooser on it. Calls
 * that set the format name change the label, while the section layouts map is only stored. Cancel
 * goes back through the controller, so it does nothing until one has been set.
 */
#include "PLMCompileSheetEditorStandIns.h"

#include "app/compilesheet/PLMCompileDraftSheetController.h"
#include "platform/foundation/Localized.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace compilesheetstandins {

// Both pointers are set through the references; the page is the widgets' parent, so they become
// null once it is deleted.
std::unique_ptr<QWidget> makePage(const QString& name, QPointer<QLabel>& label, QPointer<QPushButton>& cancel)
{
    auto page = std::make_unique<QWidget>();
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page.get());
    label = new QLabel(page.get());
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 1);
    cancel = new QPushButton(platform::localized("Cancel"), page.get());
    layout->addWidget(cancel, 0, Qt::AlignRight);
    return page;
}

} // namespace compilesheetstandins

PLMCompileSectionsLayoutChooserStandIn::PLMCompileSectionsLayoutChooserStandIn()
{
    m_view = compilesheetstandins::makePage(QStringLiteral("sectionLayoutsChooserView"), m_label, m_cancelButton);
    QObject::connect(m_cancelButton, &QPushButton::clicked, m_view.get(), [this] {
        if (m_controller)
            m_controller->setShowsSectionLayoutsChooser(false);
    });
}

PLMCompileSectionsLayoutChooserStandIn::~PLMCompileSectionsLayoutChooserStandIn()
{
    // A page that sits in a parent is left to the event loop to delete; without one, the
    // unique_ptr deletes it here. The page must still exist at this point, because m_view does not
    // notice a deletion by the parent.
    if (m_view && m_view->parent())
        m_view.release()->deleteLater();
}

void PLMCompileSectionsLayoutChooserStandIn::setCompileDraftSheetController(PLMCompileDraftSheetController* controller)
{
    m_controller = controller;
}

QWidget* PLMCompileSectionsLayoutChooserStandIn::view()
{
    return m_view.get();
}

QWidget* PLMCompileSectionsLayoutChooserStandIn::defaultFirstResponder()
{
    return m_cancelButton;
}

void PLMCompileSectionsLayoutChooserStandIn::setFormatName(const QString& name)
{
    formatName = name;
    if (m_label)
        m_label->setText(platform::localized("Section layouts of \"%1\"").arg(name));
}

void PLMCompileSectionsLayoutChooserStandIn::updateWithSectionLayoutsMap(const QVariantList& map)
{
    sectionLayoutsMap = map;
}
