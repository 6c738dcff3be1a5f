/*
 * Joins two controllers, one for keywords and one for custom metadata, behind a single object that
 * the metadata pane can fill and retarget. The make methods build the widgets and wire them to the
 * controllers; setMainDocument and setBinderDocument then pass each change on to both, so the two
 * lists stay on the same item.
 */
#include "app/inspector/PLMInspectorKeywordsAndMetaData.h"

#include "platform/foundation/Localized.h"

#include <QMenu>
#include <QToolButton>

namespace inspectorkeywords {

QToolButton* barButton(const char* name, const QString& text, const char* tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(platform::localized(tip));
    button->setAutoRaise(true);
    return button;
}

} // namespace inspectorkeywords

PLMInspectorKeywordsAndMetaData::PLMInspectorKeywordsAndMetaData()
{
    m_customMetaData.setAllowsMetaDataCreationWhenEmpty(true);
}

PLMInspectorKeywordsAndMetaData::~PLMInspectorKeywordsAndMetaData()
{
    // The table belongs to the view that took it and may outlive this object, so the controller is
    // parted from it first.
    m_keywords.setKeywordsTableView(nullptr);
}

QWidget* PLMInspectorKeywordsAndMetaData::makeCustomMetaDataView()
{
    QWidget* custom = m_customMetaData.view();
    custom->setMinimumHeight(40);
    return custom;
}

JXTableView* PLMInspectorKeywordsAndMetaData::makeKeywordsTableView()
{
    m_keywordsTable = new JXTableView();
    m_keywordsTable->setObjectName(QStringLiteral("keywordsTable"));
    m_keywordsTable->setMinimumHeight(40);
    m_keywords.setKeywordsTableView(m_keywordsTable);
    return m_keywordsTable;
}

QList<QToolButton*> PLMInspectorKeywordsAndMetaData::makeKeywordControls(QWidget* parent)
{
    using namespace inspectorkeywords;
    QToolButton* add = barButton("addKeywordButton", QStringLiteral("+"), "Add Keyword", parent);
    QToolButton* pick = barButton("addKeywordFromMenuButton", QStringLiteral("▾"), "Add a Project Keyword", parent);
    QToolButton* remove = barButton("removeKeywordButton", QStringLiteral("−"), "Remove Keywords", parent);
    QToolButton* panel = barButton("showKeywordsPanelButton", QStringLiteral("⚙"), "Show Project Keywords", parent);
    // The menu stays the keywords controller's own, as setMenu does not take ownership.
    pick->setMenu(m_keywords.keywordsMenu());
    pick->setPopupMode(QToolButton::InstantPopup);
    // Each button is its own connection context, so the connection ends with the button; the
    // captured this has to live as long as the buttons can be clicked.
    QObject::connect(add, &QToolButton::clicked, add, [this] { m_keywords.addNewKeyword(); });
    QObject::connect(remove, &QToolButton::clicked, remove, [this] { m_keywords.removeSelectedKeywords(); });
    QObject::connect(panel, &QToolButton::clicked, panel, [this] { m_keywords.showKeywordsHUD(); });
    return {add, pick, remove, panel};
}

void PLMInspectorKeywordsAndMetaData::setMainDocument(PLMProjectKeywordsPort* document)
{
    m_keywords.setMainDocument(document);
    m_customMetaData.setMainDocument(document);
}

void PLMInspectorKeywordsAndMetaData::setBinderDocument(const PLMBinderDocumentPointer& item)
{
    // Ended before the item changes, while the controller still holds the item that the edit was
    // made on.
    m_customMetaData.endEditing();
    m_customMetaData.setBinderDocument(item);
    m_keywords.setBinderDocument(item);
}
