#pragma once

#include "app/PlumenerExport.h"
#include "app/metadata/PLMProjectSettingsPane.h"
#include "app/ports/PLMAutoCompleteListPort.h"
#include "platform/appkit/TableView.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QVariantList>
#include <QWidget>

#include <memory>
#include <vector>

// Drag and clipboard forms of auto-complete entries: one entry per dragged row, and an array of copied ones,
// each a property list.
inline const QString PLMAutoCompleteListDragType = QStringLiteral("com.plumener.autocompletelist.paste-board");
inline const QString PLMAutoCompleteListCopyType = QStringLiteral("com.plumener.autocompletelist.copy-paste");

// The Auto-Complete pane of the project settings sheet: the project's completion words, each with the scope
// it is offered in (-1 general text, -2 text and scripts, 0... a script element). It edits a working copy that
// the sheet's OK hands to the project; adding a word through addWord_scope stores it at once.
class PLM_EXPORT PLMAutoCompleteController : public PLMProjectSettingsPane,
                                             public platform::TableViewDataSource,
                                             public platform::TableViewDelegate {
public:
    PLMAutoCompleteController();
    ~PLMAutoCompleteController() override;
    // Lets the project settings sheet show this pane.
    static void install();

    // For tests and projects read without a document of their own.
    void setServices(std::unique_ptr<PLMAutoCompleteListPort> services);

    // PLMProjectSettingsPane
    QWidget* paneView() override;
    void setProjectDocument(PLMProjectPort* document) override;
    void synchronizeWithMainDocument() override { updateContent(); }
    void saveToMainDocument() override { saveAutoCompleteList(); }
    QWidget* defaultFirstResponder() override;

    void updateContent();
    void saveAutoCompleteList();
    void addWord_scope(const QString& word, qint64 scope);
    void insertNewWord();
    void removeSelectedEntries();
    bool canCopySelection() const;
    void copySelection();
    bool canPaste() const;
    void paste();

    // The scope choices as (tag, title), in pop-up order.
    const QList<std::pair<qint64, QString>>& scopeChoices() const { return m_scopeChoices; }
    QString titleForScope(qint64 scope) const;
    const QVariantList& content() const { return m_content; }
    platform::TableView* tableView() const { return m_tableView; }
    // Puts the entry's scope (a pop-up choice).
    void setScopeAtRow(int row, qint64 scope);

private:
    void buildView();
    void updateScopePopUps();
    void selectRows(int first, int count);
    QVariantMap entryAt(int row) const;

    // platform::TableViewDataSource
    int numberOfRows(platform::TableView& view) override;
    QVariant objectValue(platform::TableView& view, const platform::TableColumn* column, int row) override;
    void setObjectValue(
        platform::TableView& view, const QVariant& value, const platform::TableColumn* column, int row) override;
    bool writeRows(platform::TableView& view, const platform::IndexSet& rows, QMimeData& data) override;
    quint64 validateDrop(platform::TableView& view, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation) override;
    bool acceptDrop(platform::TableView& view, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation) override;
    // platform::TableViewDelegate
    bool shouldEditTableColumn(platform::TableView& view, const platform::TableColumn* column, int row) override;
    bool keyDown(platform::TableView& view, const platform::Event& event) override;

    std::unique_ptr<PLMAutoCompleteListPort> m_services;
    QVariantList m_content;
    QList<std::pair<qint64, QString>> m_scopeChoices;
    QPointer<QWidget> m_view;
    QPointer<platform::TableView> m_tableView;
    std::vector<platform::ObserverToken> m_observers;
};
