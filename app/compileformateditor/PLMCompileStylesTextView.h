#pragma once

#include "app/PlumenerExport.h"
#include "framework/text/JXAttributeEditingTextViews.h"

#include <QPointer>

class JXStylesManager;

// The sample of a compile style: only its formatting changes. While its paragraph formatting is off (a
// character style) the ruler, ruler pasting and the paragraph commands are off too; while its character
// formatting is off (a paragraph style) the colour commands are.
class PLM_EXPORT PLMCompileStylesTextView : public JXAttributesChangingTextView {
    Q_OBJECT
public:
    explicit PLMCompileStylesTextView(QWidget* parent = nullptr);
    ~PLMCompileStylesTextView() override;

    JXStylesManager* stylesManager() const { return m_stylesManager; }
    void setStylesManager(JXStylesManager* manager) { m_stylesManager = manager; }

private:
    // The ruler, and the paragraph or colour commands the style's formatting leaves out, are off.
    void registerCommands();

    JXStylesManager* m_stylesManager = nullptr;
};
