#include "app/inspector/PLMInspectorKeywordsAndMetaData.h"

#include "platform/foundation/Localized.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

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

QLabel* sectionTitle(const char* title, QWidget* parent)
{
    auto* label = new QLabel(platform::localized(title), parent);
    QFont font = label->font();
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    return label;
}

} // namespace inspectorkeywords

PLMInspectorKeywordsAndMetaData::PLMInspectorKeywordsAndMetaData()
{
    m_customMetaData.setAllowsMetaDataCreationWhenEmpty(true);
}

PLMInspectorKeywordsAndMetaData::~PLMInspectorKeywordsAndMetaData()
{
    m_keywords.setKeywordsTableView(nullptr);
}

QWidget* PLMInspectorKeywordsAndMetaData::makeView()
{
    using namespace inspectorkeywords;
    auto* view = new QWidget();
    view->setObjectName(QStringLiteral("keywordsAndCustomMetaData"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(2);

    layout->addWidget(sectionTitle("Custom Metadata", view));
    QWidget* custom = m_customMetaData.view();
    custom->setMinimumHeight(60);
    layout->addWidget(custom, 1);
    custom->setMaximumHeight(220);

    auto* header = new QHBoxLayout();
    header->addWidget(sectionTitle("Keywords", view));
    header->addStretch(1);
    QToolButton* add = barButton("addKeywordButton", QStringLiteral("+"), "Add Keyword", view);
    QToolButton* pick = barButton("addKeywordFromMenuButton", QStringLiteral("▾"), "Add a Project Keyword", view);
    QToolButton* remove = barButton("removeKeywordButton", QStringLiteral("−"), "Remove Keywords", view);
    QToolButton* panel = barButton("showKeywordsPanelButton", QStringLiteral("⚙"), "Show Project Keywords", view);
    header->addWidget(add);
    header->addWidget(pick);
    header->addWidget(remove);
    header->addWidget(panel);
    layout->addLayout(header);

    m_keywordsTable = new JXTableView(view);
    m_keywordsTable->setObjectName(QStringLiteral("keywordsTable"));
    m_keywordsTable->setMinimumHeight(80);
    m_keywords.setKeywordsTableView(m_keywordsTable);
    layout->addWidget(m_keywordsTable, 2);
    pick->setMenu(m_keywords.keywordsMenu());
    pick->setPopupMode(QToolButton::InstantPopup);
    QObject::connect(add, &QToolButton::clicked, add, [this] { m_keywords.addNewKeyword(); });
    QObject::connect(remove, &QToolButton::clicked, remove, [this] { m_keywords.removeSelectedKeywords(); });
    QObject::connect(panel, &QToolButton::clicked, panel, [this] { m_keywords.showKeywordsHUD(); });
    return view;
}

void PLMInspectorKeywordsAndMetaData::setMainDocument(PLMProjectKeywordsServices* document)
{
    m_keywords.setMainDocument(document);
    m_customMetaData.setMainDocument(document);
}

void PLMInspectorKeywordsAndMetaData::setBinderDocument(const PLMBinderDocumentPointer& item)
{
    m_customMetaData.endEditing();
    m_customMetaData.setBinderDocument(item);
    m_keywords.setBinderDocument(item);
}
