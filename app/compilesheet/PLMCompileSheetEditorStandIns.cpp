#include "PLMCompileSheetEditorStandIns.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compilesheet/PLMCompileDraftSheetController.h"
#include "platform/foundation/Localized.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace compilesheetstandins {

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

PLMCompileFormatEditorStandIn::PLMCompileFormatEditorStandIn()
{
    m_view = compilesheetstandins::makePage(QStringLiteral("formatEditorView"), m_label, m_cancelButton);
    QObject::connect(m_cancelButton, &QPushButton::clicked, m_view.get(), [this] {
        if (m_controller)
            m_controller->setShowsFormatEditor_animate(false, true);
    });
}

PLMCompileFormatEditorStandIn::~PLMCompileFormatEditorStandIn()
{
    // The window may hold the view while it shows: let it go with whichever goes first.
    if (m_view && m_view->parent())
        m_view.release()->deleteLater();
}

void PLMCompileFormatEditorStandIn::setCompileDraftSheetController(PLMCompileDraftSheetController* controller)
{
    m_controller = controller;
}

QWidget* PLMCompileFormatEditorStandIn::view()
{
    return m_view.get();
}

QWidget* PLMCompileFormatEditorStandIn::defaultFirstResponder()
{
    return m_cancelButton;
}

void PLMCompileFormatEditorStandIn::
    setFormatCompileOptions_fileType_locationType_originalPath_baseFormatIdentifier_editedLayoutIdentifier(
        const QVariantMap& formatOptions, quint64 type, qint64 location, const QString& path,
        const QString& baseIdentifier, const QString& layoutIdentifier)
{
    options = formatOptions;
    fileType = type;
    locationType = location;
    originalPath = path;
    baseFormatIdentifier = baseIdentifier;
    editedLayoutIdentifier = layoutIdentifier;
    if (m_label)
        m_label->setText(platform::localized("The format \"%1\" cannot be edited in this version.")
                             .arg(options.value(PLMCompileFormatName).toString()));
}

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
