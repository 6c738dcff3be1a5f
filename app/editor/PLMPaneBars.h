#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class JXProgressBar;
class PLMEditorSubviewOwner;
class PLMHeaderView;
class PLMPanePlumenings;
class PLMPaneTextEditor;
class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QToolButton;
class QWidget;
namespace platform {
struct Notification;
}

// An editor pane's header and footer bars: whether each shows, the calls passed on to the header bar, the
// footer's compile check box, and the target bar with the writing target of what the pane shows (the combined
// target of the joined items, or of the first item; in characters when more of them count characters).
class PLM_EXPORT PLMPaneBars {
public:
    static constexpr int FooterHeight = 26;

    // What the bars reach of their pane beyond the pane's own interface.
    struct Hooks {
        std::function<QWidget*()> footerView;
    };

    PLMPaneBars(PLMEditorSubviewOwner& pane, PLMPanePlumenings& plumenings, Hooks hooks);

    // The footer's target bar, target button and compile check box, added to the footer's layout.
    void makeFooterControls(QWidget& footer, QBoxLayout& layout);

    // --- Showing and hiding the bars
    bool isHeaderVisible() const { return m_isHeaderVisible; }
    bool isFooterVisible() const { return m_isFooterVisible; }
    void toggleHeaderView();
    void toggleFooterView();
    double currentCombinedHeaderAndFooterViewHeight() const;
    bool textWillRequireVerticalScrollerForHeight(double height) const;

    // --- Header pass-through
    void setHeaderViewButton(QAbstractButton* button);
    QAbstractButton* headerViewButton() const;
    QString headerViewTitle() const;
    void editHeaderViewTitle();
    void setHeaderViewFocused(bool focused);
    void setHeaderViewDocumentViewControllerIsCurrent(bool current);
    void setHeaderViewIndicatesFocus(bool indicates);

    // --- Compile check box: it follows the current item; its action sets the item's inclusion.
    QCheckBox* includeInCompileButton() const;
    void updateFooterViewMetaDataWithCurrentDocumentSettings();
    void toggleIncludeInCompile();

    // --- Targets (hidden with no target and in corkboard and outliner, where the target button shows instead)
    JXProgressBar* targetProgressBar() const;
    QToolButton* targetButton() const { return m_targetButton; }
    quint64 targetCount() const { return m_targetCount; }
    quint64 targetOverrunAllowance() const { return m_targetOverrunAllowance; }
    quint64 targetMinimum() const { return m_targetMinimum; }
    qint64 targetCountType() const { return m_targetCountType; }
    // The unit of the first shown item, set as the pane takes new items.
    void setTargetCountType(qint64 type) { m_targetCountType = type; }
    bool showUserNotifications() const { return m_showUserNotifications; }
    void updateTargetCount();
    void updateTargetButtonHiddenState();
    void binderDocumentTargetsDidChange(const platform::Notification& notification);

private:
    PLMBinderDocumentList binderDocumentsCountedForTarget() const;
    quint64 currentCountInTargetUnit(const PLMBinderDocumentList& items) const;

    PLMEditorSubviewOwner& m_pane;
    PLMPanePlumenings& m_plumenings;
    Hooks m_hooks;
    // Footer controls (owned by the footer view once made).
    QPointer<QCheckBox> m_includeInCompileButton;
    QPointer<JXProgressBar> m_targetProgressBar;
    QPointer<QToolButton> m_targetButton;
    qint64 m_targetCountType = 0;
    quint64 m_targetCount = 0;
    quint64 m_targetOverrunAllowance = 0;
    quint64 m_targetMinimum = 0;
    bool m_showUserNotifications = false;
    bool m_isHeaderVisible = true;
    bool m_isFooterVisible = true;
};
