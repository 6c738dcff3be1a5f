#pragma once

#include "app/PlumenerExport.h"
#include "app/compileformateditor/PLMCompileFormatEditorPane.h"

#include <QFont>
#include <QList>
#include <QString>
#include <functional>
#include <utility>

class JXFontChoosingView;
class PLMCompileFormatPaneHost;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;
class QWidget;

// An option pane whose controls edit the format's options directly. Each control is named after the key it
// edits, so that the pane's code and its tests find it by the key.
class PLM_EXPORT PLMCompileFormatOptionsPane : public PLMCompileFormatEditorPane {
public:
    PLMCompileFormatOptionsPane(PLMCompileFormatPaneHost& editor, QString identifier);
    ~PLMCompileFormatOptionsPane() override;

    QString identifier() const override { return m_identifier; }
    // The control that edits the key (once the view is made).
    QWidget* control(const QString& key) const;

protected:
    QCheckBox* addCheckBox(QFormLayout& form, const QString& key, const QString& title);
    QLineEdit* addLineEdit(QFormLayout& form, const QString& key, const QString& label);
    QSpinBox* addSpinBox(QFormLayout& form, const QString& key, const QString& label, int minimum, int maximum,
        const QString& suffix = {});
    // A font chooser of the key (several may share one key); with an enabling key it is enabled only while that
    // flag is on. A format without the key shows the fallback.
    JXFontChoosingView* addFontChooser(QFormLayout& form, const QString& key, const QString& label,
        const QString& enablingKey = {}, const QFont& fallback = QFont());
    QComboBox* addPopUp(
        QFormLayout& form, const QString& key, const QString& label, const QList<std::pair<qint64, QString>>& items);
    // A plain-text view for a text option; with invisibles, tabs and line ends show.
    QPlainTextEdit* addTextView(QWidget& parent, const QString& key, bool showsInvisibles, bool fixedPitch);
    QToolButton* helpButton(QWidget& parent, const QString& name, std::function<void()> action);
    // Shows the shared help popover under the name, against the pane's button of that name.
    void showHelp(const QString& name, const QString& text);
    // Refreshes a text view from the options (after a change made elsewhere).
    void refreshTextView(const QString& key);

    PLMCompileFormatPaneHost& m_editor;
    QWidget* m_root = nullptr;

private:
    QString m_identifier;
};
