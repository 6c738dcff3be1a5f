#pragma once

#include "app/PlumenerExport.h"

#include <QPointer>
#include <functional>
#include <optional>

class QCheckBox;
class QDialog;
class QDoubleSpinBox;
class QWidget;

namespace platform {
class PrintInfo;
} // namespace platform

// The small sheet a table of contents asks for before it goes into the text: the indent of its entries
// and the position of the page-number tab, which may follow the page width. The sheet ("ToCSheet") is a
// window-modal dialog on the text view's window; its fields edit the four values, and closing it always
// runs the completion (there is no cancel). Values are points; below 0 means never set.
class PLM_EXPORT PLMToCSheetController {
public:
    // The right margin when no page settings are known.
    static constexpr double DefaultRightMarginWithoutPrintInfo = 451;
    static constexpr double DefaultIndent = 36;

    PLMToCSheetController();
    ~PLMToCSheetController();
    PLMToCSheetController(const PLMToCSheetController&) = delete;
    PLMToCSheetController& operator=(const PLMToCSheetController&) = delete;

    double tocIndent() const { return m_tocIndent; }
    void setTocIndent(double indent);
    double tocRightMargin() const { return m_tocRightMargin; }
    void setTocRightMargin(double margin);
    // 1: the right margin follows the page width.
    double tocUsesPageWidthForRightMargin() const { return m_tocUsesPageWidthForRightMargin; }
    void setTocUsesPageWidthForRightMargin(double uses);
    double defaultRightMargin() const { return m_defaultRightMargin; }
    void setDefaultRightMargin(double margin) { m_defaultRightMargin = margin; }

    // Fills the defaults from the page (the paper's width less its margins, rounded down) and shows the
    // sheet on the text view's window; the completion runs once it has ended, after the field being edited
    // gave up its value. False (nothing shown, no completion) when the window already shows a sheet.
    bool beginSheetWithTextView_printInfo_completionHandler(
        QWidget* textView, const std::optional<platform::PrintInfo>& printInfo, std::function<void()> completion);
    // Indent 36, the right margin following the page width, the default right margin.
    void resetToDefaults();
    void closeSheet();

    // The sheet's window (made on first use).
    QDialog* window();

private:
    void loadWindow();
    void showValues();
    void commitEditedValues();
    void sheetDidEnd();

    double m_tocIndent = -1;
    double m_tocRightMargin = -1;
    double m_tocUsesPageWidthForRightMargin = 1;
    double m_defaultRightMargin = DefaultRightMarginWithoutPrintInfo;
    QPointer<QDialog> m_window;
    QPointer<QDoubleSpinBox> m_indentField;
    QPointer<QDoubleSpinBox> m_rightMarginField;
    QPointer<QCheckBox> m_pageWidthCheckBox;
    std::function<void()> m_completion;
    bool m_showingValues = false;
};
