#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/WindowController.h"
#include "platform/text/AttributedString.h"

#include <QLabel>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>

namespace platform {
class ScrollView;
class TextView;
} // namespace platform

class PLMAboutPanelController;

// May give the credits shown in place of the credits resource.
class JX_EXPORT PLMAboutPanelControllerDelegate {
public:
    virtual ~PLMAboutPanelControllerDelegate() = default;
    virtual std::optional<platform::AttributedString> aboutPanelController_attributedStringForCredits(
        PLMAboutPanelController& controller, const platform::AttributedString& credits)
    {
        return std::nullopt;
    }
};

// The about panel's background: the application's picture "AboutBox" at its own size over a transparent
// window.
class JX_EXPORT PLMAboutView : public QWidget {
    Q_OBJECT
public:
    explicit PLMAboutView(QWidget* parent = nullptr);
    const platform::Image& bgImage() const { return m_bgImage; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    platform::Image m_bgImage;
};

// A frameless panel that closes on a left click anywhere outside the credits; a click on the version line
// first copies it to the clipboard. Clicks into the credits scroll them and select text as usual.
class JX_EXPORT PLMDismissingAboutPanel : public QWidget {
    Q_OBJECT
public:
    explicit PLMDismissingAboutPanel(QWidget* parent = nullptr);
    ~PLMDismissingAboutPanel() override;

    platform::TextView* textView() const;
    void setTextView(platform::TextView* textView);
    QLabel* versionTextField() const { return m_versionTextField; }
    void setVersionTextField(QLabel* field) { m_versionTextField = field; }

    // What a left press at the point (in the panel's coordinates) does: false when it lies in the credits
    // (the press goes on as usual), else the version copied when it lies on it, and the panel closed.
    bool handleLeftMouseDownAt(QPoint location);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPointer<QWidget> m_textView;
    QPointer<QLabel> m_versionTextField;
};

// The about panel: the background picture, the scrolling credits (the application's resource "Credits.rtf"),
// the version and the copyright line. The panel closes when it stops being the active window. One controller lives
// for the application's run and shows the same panel each time.
class JX_EXPORT PLMAboutPanelController : public platform::WindowController {
public:
    PLMAboutPanelController();
    ~PLMAboutPanelController() override;

    PLMAboutPanelControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(PLMAboutPanelControllerDelegate* delegate) { m_delegate = delegate; }
    // The application's information the panel shows (the main bundle's unless set before the panel loads).
    void setInfoDictionary(const QVariantMap& info) { m_info = info; }

    platform::TextView* textView() const;
    QLabel* versionField() const { return m_versionField; }
    QLabel* copyrightField() const { return m_copyrightField; }
    PLMDismissingAboutPanel* panel() const { return m_panel; }

    // "Version %1", with " (%2)" for the build version when the information has one.
    static QString versionStringForInfoDictionary(const QVariantMap& info);
    // The credits resource, empty when the application has none.
    static platform::AttributedString creditsFromResource();

protected:
    std::unique_ptr<QWidget> makeWindow() override;
    void windowDidLoad() override;

private:
    PLMAboutPanelControllerDelegate* m_delegate = nullptr;
    std::optional<QVariantMap> m_info;
    QPointer<PLMDismissingAboutPanel> m_panel;
    QPointer<QWidget> m_textView;
    QPointer<QLabel> m_versionField;
    QPointer<QLabel> m_copyrightField;
};
