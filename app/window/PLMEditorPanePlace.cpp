/*
 * Holds the documents given to one editor pane and shows their titles in a header above a plain
 * content area. Loading documents or changing a focus flag goes through updateHeader, which does
 * nothing until makeView has created the label; makeView then calls it to catch up.
 */
#include "PLMEditorPanePlace.h"

#include "PLMMainWindowController.h"

#include "app/document/PLMMainDocument.h"

#include <QLabel>
#include <QVBoxLayout>

// The controller is kept by reference and must outlive the pane.
PLMEditorPanePlace::PLMEditorPanePlace(PLMMainWindowController& windowController)
    : m_windowController(windowController)
{
}

PLMEditorPanePlace::~PLMEditorPanePlace() = default;

std::unique_ptr<QWidget> PLMEditorPanePlace::makeView()
{
    auto view = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(view.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Header and content are children of the returned widget and are deleted with it.
    m_header = new QLabel(view.get());
    m_header->setObjectName(QStringLiteral("headerView"));
    m_header->setFixedHeight(30);
    m_header->setContentsMargins(8, 0, 8, 0);
    m_header->setAutoFillBackground(true);
    layout->addWidget(m_header);
    m_content = new QWidget(view.get());
    m_content->setObjectName(QStringLiteral("mainTabView"));
    m_content->setFocusPolicy(Qt::StrongFocus);
    m_content->setAutoFillBackground(true);
    QPalette palette = m_content->palette();
    // The content is filled with the Window role, so that role takes the Base colour used behind
    // text.
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    m_content->setPalette(palette);
    layout->addWidget(m_content, 1);
    updateHeader();
    return view;
}

void PLMEditorPanePlace::setBinderDocuments_fromSearchTable(const PLMBinderDocumentList& items, bool)
{
    // The lock holds in view mode 0 only. A refused load changes neither the items nor the load
    // count.
    if (m_lockedInPlace && m_viewMode == 0)
        return;
    m_items = items;
    ++m_loadCount;
    updateHeader();
}

void PLMEditorPanePlace::setBinderDocuments(const PLMBinderDocumentList& items)
{
    setBinderDocuments_fromSearchTable(items, false);
}

PLMBinderDocumentPointer PLMEditorPanePlace::currentBinderDocument() const
{
    // Null for an empty pane and for several documents alike.
    return m_items.size() == 1 ? m_items.first() : nullptr;
}

PLMBinderDocumentList PLMEditorPanePlace::binderDocumentsAvailableForEditPlumenings() const
{
    return m_viewMode == 1 ? m_items : PLMBinderDocumentList();
}

void PLMEditorPanePlace::goToBinderDocumentWithUniqueID(const QString& uuid)
{
    // Only records the identifier; the loaded items stay as they are.
    m_lastGoneTo = uuid;
}

void PLMEditorPanePlace::selectItems_avoidCreatingEmptySelection(const PLMBinderDocumentList& items, bool)
{
    // An empty list keeps the previous identifier.
    if (!items.isEmpty())
        m_lastGoneTo = items.first()->uniqueID();
}

QWidget* PLMEditorPanePlace::currentView()
{
    // Called for its effect, so that m_content is set before it is returned.
    view();
    return m_content;
}

void PLMEditorPanePlace::makeCurrentViewFirstResponder()
{
    if (QWidget* focus = currentView())
        focus->setFocus(Qt::OtherFocusReason);
}

void PLMEditorPanePlace::setHeaderViewIndicatesFocus(bool indicates)
{
    m_indicatesFocus = indicates;
    updateHeader();
}

void PLMEditorPanePlace::setHeaderViewFocused(bool focused)
{
    m_headerFocused = focused;
    updateHeader();
}

void PLMEditorPanePlace::updateHeader()
{
    if (!m_header)
        return;
    QStringList titles;
    PLMMainDocument* document = m_windowController.mainDocument();
    // Items are dereferenced, so the list must hold no null pointers. Titles "A" and "B" give "A,
    // B".
    for (const PLMBinderDocumentPointer& item : m_items)
        titles << (document ? document->displayTitleForBinderDocument(*item) : item->title());
    m_header->setText(titles.isEmpty() ? QStringLiteral("No Selection") : titles.join(QStringLiteral(", ")));
    QPalette palette = m_header->palette();
    // The blue tint needs both flags; either one alone leaves the header grey.
    palette.setColor(
        QPalette::Window, m_indicatesFocus && m_headerFocused ? QColor(0xc8, 0xd8, 0xf0) : QColor(0xe8, 0xe8, 0xe8));
    m_header->setPalette(palette);
}
