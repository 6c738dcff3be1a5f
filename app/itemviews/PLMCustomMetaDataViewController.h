#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMProjectKeywordsPort.h"
#include "platform/appkit/ViewController.h"
#include "platform/foundation/NotificationCenter.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <vector>

class PLMProjectKeywordsPort;
class QPlainTextEdit;
class QVBoxLayout;

// The inspector's custom metadata rows: one per field the project defines, in the project's order, each
// showing and editing the inspected item's value (text, wrapping text, checkbox, list or date). Every change
// goes through the project's undoable setter. A project without fields shows one row: the set-up button
// (in the project window's inspector) or a message. Main thread only.
class PLM_EXPORT PLMCustomMetaDataViewController : public platform::ViewController {
public:
    PLMCustomMetaDataViewController();
    ~PLMCustomMetaDataViewController() override;

    PLMProjectKeywordsPort* mainDocument() const { return m_document; }
    void setMainDocument(PLMProjectKeywordsPort* document);
    PLMBinderDocumentPointer binderDocument() const { return m_item; }
    void setBinderDocument(const PLMBinderDocumentPointer& item);
    bool allowsMetaDataCreationWhenEmpty() const { return m_allowsCreation; }
    void setAllowsMetaDataCreationWhenEmpty(bool allows);
    // Commits an edit in progress.
    void endEditing();
    void showCustomMetaDataSettings();

    // The rows as built: the number of fields, or 1 without any.
    int numberOfRows() const;
    // 47 points; 32 for a checkbox; a wrapping text grows with its text.
    double heightOfRow(int row) const;
    QWidget* rowView(int row) const;
    void reloadData();
    // Every row measured again (after the pane's width changed).
    void recalculateRowHeights();

    // The cell actions: store the row's new value.
    void changeMetaDataText(int row, const QString& text);
    void changeMetaDataCheckboxState(int row, bool checked);
    void selectMetaDataPopUpItem(int row, qint64 tag);
    // An empty text removes the value; text that reads as no date is refused and the shown date stays.
    void changeMetaDataDate(int row, const QString& text);

protected:
    std::unique_ptr<QWidget> makeView() override;

private:
    QVariantMap fieldAtRow(int row) const;
    QWidget* makeRow(int row);
    void storeValue(int row, const QVariant& value);
    void updateWrappingRowHeight(int row, QPlainTextEdit& editor);
    void metaDataDidChange(const platform::Notification& note);

    PLMProjectKeywordsPort* m_document = nullptr;
    PLMBinderDocumentPointer m_item;
    bool m_allowsCreation = false;
    bool m_editingMetaDataValue = false;
    QVariantList m_fields;
    QPointer<QWidget> m_rowsWidget;
    QPointer<QVBoxLayout> m_rowsLayout;
    QList<QPointer<QWidget>> m_rows;
    mutable QHash<int, double> m_rowHeights;
    QPointer<QObject> m_widthWatcher;
    QMetaObject::Connection m_activationConnection;
    std::vector<platform::ObserverToken> m_observers;
};
