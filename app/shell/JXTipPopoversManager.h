#pragma once

#include "app/PlumenerExport.h"
#include "platform/appkit/Popover.h"
#include "platform/text/AttributedString.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <optional>

class JXTipPopoversManager;

// One tip of a tour: the view it points at and its text (plain or attributed, not empty).
struct PLM_EXPORT JXTip {
    QPointer<QWidget> view;
    QString text;
    std::optional<platform::AttributedString> attributedText;
    // Names the tip to the delegate.
    QVariant identifier;
    // The edge of the view's rectangle at which the popover opens (MinY, the top, when absent).
    std::optional<platform::RectEdge> edge;
    // Point at the middle of the view instead of its whole visible rectangle.
    bool centersPointer = false;
};

class PLM_EXPORT JXTipPopoversManagerDelegate {
public:
    virtual ~JXTipPopoversManagerDelegate();
    // A further veto on a tip (nothing: no opinion).
    virtual std::optional<bool> tipPopoversManager_canShowTipForView_identifier(
        JXTipPopoversManager& manager, QWidget* view, const QVariant& identifier);
    // The rectangle of the view the popover points at (nothing: the default).
    virtual std::optional<QRectF> tipPopoversManager_sourceRectForView_identifier_defaultSourceRect(
        JXTipPopoversManager& manager, QWidget* view, const QVariant& identifier, const QRectF& defaultRect);
};

// Walks a tour of tips, one small dark popover at a time with Previous and Next buttons, skipping tips whose
// view cannot be seen; clicked away before the end, it asks whether to dismiss the remaining tips.
class PLM_EXPORT JXTipPopoversManager : public QObject, public platform::PopoverDelegate {
    Q_OBJECT
public:
    static constexpr qsizetype NotFound = -1;
    // The widest a tip's text is laid out.
    static constexpr double MaximumTextWidth = 214;

    explicit JXTipPopoversManager(QObject* parent = nullptr);
    ~JXTipPopoversManager() override;

    const QList<JXTip>& tips() const { return m_tips; }
    void setTips(const QList<JXTip>& tips) { m_tips = tips; }
    JXTipPopoversManagerDelegate* delegate() const { return m_delegate; }
    void setDelegate(JXTipPopoversManagerDelegate* delegate) { m_delegate = delegate; }
    bool confirmsDismissal() const { return m_confirmsDismissal; }
    void setConfirmsDismissal(bool confirms) { m_confirmsDismissal = confirms; }
    // The confirmation's question ("Do you want to dismiss the tips?" when empty).
    QString tipsDismissalMessage() const { return m_tipsDismissalMessage; }
    void setTipsDismissalMessage(const QString& message) { m_tipsDismissalMessage = message; }
    // Where the confirmation points (the current tip's view when none).
    QWidget* dismissalView() const { return m_dismissalView; }
    void setDismissalView(QWidget* view) { m_dismissalView = view; }
    qsizetype currentTipIndex() const { return m_currentTipIndex; }
    void setCurrentTipIndex(qsizetype index) { m_currentTipIndex = index; }
    bool isInNavigation() const { return m_inNavigation; }
    bool isShowingConfirmation() const { return m_showingConfirmation; }
    // The popover made last (shown or closed), null before the first.
    platform::Popover* popover() const { return m_popover; }

    void showFirstTip();
    bool canShowTips() const;
    void showNextTip();
    void showPreviousTip();
    bool canShowNextButton() const;
    bool canShowPreviousButton() const;
    qsizetype indexOfNextTipFromIndex(qsizetype index) const;
    qsizetype indexOfPreviousTipFromIndex(qsizetype index) const;
    bool canShowTipAtIndex(qsizetype index) const;
    void showTipAtIndex(qsizetype index);
    void showConfirmationPopover();
    void continueShowingTips();
    void dismissPopover();

    void popoverDidClose(platform::Popover& popover) override;

    static QString defaultTipsDismissalMessage();

private:
    // Shows the tip found by a search, or beeps when the search found none.
    void showFoundTip(qsizetype index);
    platform::AttributedString tipText(const JXTip& tip) const;
    QRectF sourceRectForTip(const JXTip& tip) const;
    void replacePopover(platform::Popover* popover);
    void closeShownPopoverForNavigation();

    bool m_confirmsDismissal = false;
    bool m_inNavigation = false;
    bool m_showingConfirmation = false;
    QList<JXTip> m_tips;
    JXTipPopoversManagerDelegate* m_delegate = nullptr;
    QString m_tipsDismissalMessage;
    QPointer<QWidget> m_dismissalView;
    qsizetype m_currentTipIndex = 0;
    // Owned; an earlier one is deleted once it has finished closing.
    QPointer<platform::Popover> m_popover;
};
