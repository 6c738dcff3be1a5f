#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/Responder.h"

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class JXFontPanelAccessoryViewController;

namespace platform {
class UserDefaultsController;
}

// The clipboard type of a copied font: a property list {"PostScriptName", "Family", "Size"}.
inline const QString JXPasteboardTypeFontChoosing = QStringLiteral("com.quorvane.plmappkit.pasteboard.fontchoosing");

// Told when the font panel's accessory chose one of the interface's system fonts.
class JX_EXPORT JXFontPanelAccessoryDelegate {
public:
    virtual ~JXFontPanelAccessoryDelegate();
    virtual void fontPanelAccessoryViewController_didChooseSystemFont(
        JXFontPanelAccessoryViewController& accessory, const QFont& font)
        = 0;
};

// The font panel's accessory that offers the system font: regular, semibold or bold.
class JX_EXPORT JXFontPanelAccessoryViewController : public QObject {
    Q_OBJECT
public:
    JXFontPanelAccessoryViewController();
    ~JXFontPanelAccessoryViewController() override;

    QWidget* view() const { return m_view.get(); }
    QComboBox* popUpButton() const { return m_popUp; }
    JXFontPanelAccessoryDelegate* delegate() const { return m_delegate; }
    void setDelegate(JXFontPanelAccessoryDelegate* delegate) { m_delegate = delegate; }
    bool isSettingSystemFont() const { return m_settingSystemFont; }
    // The pop-up's choice (tag 1 semibold, 2 bold, others regular) at the panel font's size.
    void changeSystemFont();

private:
    std::unique_ptr<QWidget> m_view;
    QComboBox* m_popUp = nullptr;
    JXFontPanelAccessoryDelegate* m_delegate = nullptr;
    bool m_settingSystemFont = false;
};

// A box that shows a font as its display name and whole point size, drawn in that font, with a font icon at
// the right. A click opens the font panel on the font; the panel's changes come back (typography keeps only
// small capitals) and go through the "font" binding to the setting it is bound to. The control copies and
// pastes fonts through a clipboard type of its own.
class JX_EXPORT JXFontChoosingView : public QWidget, public platform::Responder, public JXFontPanelAccessoryDelegate {
    Q_OBJECT
public:
    // A binding: the observed object's key path ("values.Key" of a defaults controller) and optional value
    // transformers. A transformer without a reverse cannot carry the control's changes back.
    struct Binding {
        platform::UserDefaultsController* observedObject = nullptr;
        QString observedKeyPath;
        std::function<QVariant(const QVariant&)> transformer;
        std::function<QVariant(const QVariant&)> reverseTransformer;
    };

    explicit JXFontChoosingView(QWidget* parent = nullptr);
    ~JXFontChoosingView() override;

    QFont font() const { return m_font; }
    // An empty font stands for the user's font.
    void setFont(const std::optional<QFont>& font);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool showsSystemFonts() const { return m_showsSystemFonts; }
    void setShowsSystemFonts(bool shows) { m_showsSystemFonts = shows; }
    bool isHighlighted() const { return m_highlighted; }
    bool isControllingFontPanel() const { return m_controllingFontPanel; }
    JXFontPanelAccessoryViewController* accessoryController() const { return m_accessory.get(); }

    // "Family 12": what the box shows.
    QString displayText() const;

    // Bindings: "font" reads the bound value now and carries every change back.
    void bind(const QString& binding, const Binding& info);
    void unbind(const QString& binding);
    std::optional<Binding> infoForBinding(const QString& binding) const;
    void propagateValue_forBinding(const QVariant& value, const QString& binding);
    // A font as a property list, and back (nothing when it names no font).
    static QVariantMap propertyListForFont(const QFont& font);
    static std::optional<QFont> fontFromPropertyList(const QVariant& value);

    // The font panel's callbacks and the click.
    void openOrCloseFontPanel();
    void changeFont();
    void changeAttributes(const std::function<QFont(const QFont&)>& conversion);
    void fontPanelAccessoryViewController_didChooseSystemFont(
        JXFontPanelAccessoryViewController& accessory, const QFont& font) override;
    static unsigned validModesForFontPanel() { return 7; }
    static QFont fontWithSupportedTypographyFromFont(const QFont& font);

    void copy();
    void paste();

    // Copy, paste (when the clipboard holds a font box's font) and the font panel's "changeFont".
    void registerCommands();

    // Draws the box into the painter's device at the view's size (the paint event does the same).
    void drawInto(QPainter& painter);

Q_SIGNALS:
    // The user chose a font (through the font panel, a paste or the accessory), after the "font" binding
    // carried it; owners that keep the font elsewhere than in the defaults take it from here.
    void fontChosen(const QFont& font);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void pushFontThroughBinding();
    void tellFontPanel();

    QFont m_font;
    bool m_enabled = true;
    bool m_showsSystemFonts = false;
    bool m_highlighted = false;
    bool m_controllingFontPanel = false;
    bool m_didTriggerValueChange = false;
    std::unique_ptr<JXFontPanelAccessoryViewController> m_accessory;
    QHash<QString, Binding> m_bindings;
};
