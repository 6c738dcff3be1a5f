#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXToolbarItemImages.h"
#include "platform/appkit/Toolbar.h"

#include <QString>

// Posted on the default centre with the toolbar as object.
inline const QString JXToolbarDidChangeDisplayModeNotification
    = QStringLiteral("JXToolbarDidChangeDisplayModeNotification");
using JXToolbarItemImages::JXToolbarWillChangeSizeModeNotification;
inline const QString JXToolbarDidChangeSizeModeNotification = QStringLiteral("JXToolbarDidChangeSizeModeNotification");
inline const QString JXToolbarDidShowOrHideNotification = QStringLiteral("JXToolbarDidShowOrHideNotification");

// The framework's toolbar: it announces changes of its display mode, size mode and visibility, can hold its
// size mode fixed, centres one optional item while a user default says so, and adds two switches of user
// defaults to its context menu (centring that item, monochrome icons). Main thread.
class JX_EXPORT JXToolbar : public platform::Toolbar {
public:
    explicit JXToolbar(const QString& identifier);
    ~JXToolbar() override;

    bool allowsSizeMode() const { return m_allowsSizeMode; }
    // Switching size changes off keeps the current mode as the fixed one.
    void setAllowsSizeMode(bool allows);
    SizeMode fixedSizeMode() const { return m_fixedSizeMode; }
    void setFixedSizeMode(SizeMode mode) { m_fixedSizeMode = mode; }

    QString optionalCenteredItemIdentifier() const { return m_centeredIdentifier; }
    void setOptionalCenteredItemIdentifier(const QString& identifier);
    QString optionalCenteredItemPreferenceName() const { return m_centeredPreference; }
    // The boolean user default that switches the centring; the toolbar follows its changes.
    void setOptionalCenteredItemPreferenceName(const QString& name);
    QString monochromeToolbarPreferenceName() const { return m_monochromePreference; }
    void setMonochromeToolbarPreferenceName(const QString& name) { m_monochromePreference = name; }

    SizeMode sizeMode() const override;
    void setSizeMode(SizeMode mode) override;
    void setDisplayMode(DisplayMode mode) override;
    void setVisible(bool visible) override;
    bool allowsSizeModeChange() const override { return m_allowsSizeMode; }
    std::unique_ptr<QMenu> contextMenu() override;

    // Centres the optional item when both its properties are set and the default is on; else none.
    void jxUpdateCenteredItemIdentifier();
    // Flip the user defaults through the shared defaults controller.
    void jxToggleCenteredItemPreference();
    void jxToggleMonochromePreference();

private:
    bool m_allowsSizeMode = true;
    SizeMode m_fixedSizeMode = SizeMode::Default;
    QString m_centeredIdentifier;
    QString m_centeredPreference;
    QString m_monochromePreference;
};
