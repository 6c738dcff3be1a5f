#pragma once

#include "platform/PlatformExport.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace platform {

class TextList;
class TextView;

// The list panel ("Other..." of the list pop-ups): a marker style, text before and after it, whether the
// enclosing item's marker comes first, and the first number. "OK" makes the selected paragraphs of the
// view it was opened for items of such a list, as one undo step "Change List Style". One shared panel.
class PLM_PLATFORM_EXPORT TextListPanel : public QDialog {
    Q_OBJECT
public:
    static TextListPanel& shared();
    static void orderFrontForTextView(TextView* textView);

    TextView* textView() const { return m_textView; }
    // The placeholders offered, in the panel's order ("disc" ... "lower-roman").
    static QStringList markerStyles();
    void setFields(
        const QString& markerStyle, const QString& prefix, const QString& suffix, bool prepends, int startNumber);
    // The list the fields describe.
    std::shared_ptr<TextList> textList() const;
    // Applies the list to the view's selected paragraphs; false when there is no view or nothing changed.
    bool apply();

private:
    TextListPanel();

    QPointer<TextView> m_textView;
    QComboBox* m_style = nullptr;
    QLineEdit* m_prefix = nullptr;
    QLineEdit* m_suffix = nullptr;
    QCheckBox* m_prepends = nullptr;
    QSpinBox* m_start = nullptr;
};

} // namespace platform
