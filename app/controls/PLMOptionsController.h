#pragma once

#include "app/PlumenerExport.h"
#include "app/compileformats/PLMOptionsRecord.h"

#include <QFont>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class JXFontChoosingView;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace platform {
class UndoManager;
}

// Controls bound to the record an options controller holds, by key paths "selection.<key>". A control shows
// the record's value and follows it; the user's edit is committed to the record (check boxes, pop-ups and
// spin boxes at once, text fields when editing ends) and recorded on the controller's undo manager, if any.
// Without content the controls are disabled and show the no-selection placeholder.
class PLM_EXPORT PLMOptionsController {
public:
    explicit PLMOptionsController(platform::UndoManager* undoManager = nullptr);
    ~PLMOptionsController();
    PLMOptionsController(const PLMOptionsController&) = delete;
    PLMOptionsController& operator=(const PLMOptionsController&) = delete;

    const PLMOptionsRecordPointer& content() const { return m_content; }
    // Every bound control shows the new record's values.
    void setContent(PLMOptionsRecordPointer content);

    struct Placeholders {
        QString noSelection;
        QString nullValue;
    };

    // Text fields show an empty or missing text as the null placeholder.
    void bindLineEdit(QLineEdit* field, const QString& keyPath, const Placeholders& placeholders = {});
    // Token fields: a list of texts shown joined by the separator and split at it on commit (blanks trimmed,
    // empty tokens dropped).
    void bindTokenField(QLineEdit* field, const QString& keyPath, QChar separator = QLatin1Char(';'));
    void bindCheckBox(QCheckBox* box, const QString& keyPath);
    // Pop-ups bound by tag: the item whose data is the value's number is selected (none when no item has it).
    void bindPopUpByTag(QComboBox* popUp, const QString& keyPath);
    void bindSpinBox(QSpinBox* box, const QString& keyPath);
    // A fraction (0.5) shown and edited as a whole percentage (50).
    void bindPercentSpinBox(QSpinBox* box, const QString& keyPath);
    void bindDoubleSpinBox(QDoubleSpinBox* box, const QString& keyPath);
    // A font chooser shows the stored font (none stored: the fallback, else the user's font) and stores the
    // font the user chooses.
    void bindFontChooser(JXFontChoosingView* chooser, const QString& keyPath, const QFont& fallback = QFont());
    // Removes the control's bindings.
    void unbind(QWidget* control);

    // Writes the control's shown value into the record (what ending an edit does).
    void commitEditing(QWidget* control);
    // Shows the record's values again in every bound control.
    void refresh();

private:
    struct Binding;
    Binding& add(int kind, QWidget* control, const QString& keyPath);
    void refresh(Binding& binding);
    void commit(Binding& binding);
    void setValueUndoably(const QString& key, const QVariant& value);

    platform::UndoManager* m_undoManager = nullptr;
    PLMOptionsRecordPointer m_content;
    QMetaObject::Connection m_contentConnection;
    std::vector<std::unique_ptr<Binding>> m_bindings;
};
