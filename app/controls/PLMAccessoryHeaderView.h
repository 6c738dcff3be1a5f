#pragma once

#include "app/PlumenerExport.h"
#include "framework/controls/JXAccessoryBarView.h"

// The header bar of a sidebar section (above the project search field, above the collections list): either
// in the regular look, the fill and divider of an editor's header bar, or in the accessory bar's own look.
// The project window switches it as the format bar shows or hides.
class PLM_EXPORT PLMAccessoryHeaderView : public JXAccessoryBarView {
    Q_OBJECT
public:
    explicit PLMAccessoryHeaderView(QWidget* parent = nullptr);
    ~PLMAccessoryHeaderView() override;

    bool isRegularHeaderBar() const { return m_regularHeaderBar; }
    void setRegularHeaderBar(bool regular);

protected:
    void changeEvent(QEvent* event) override;

private:
    void takeEditorHeaderColors();

    bool m_regularHeaderBar = false;
};
