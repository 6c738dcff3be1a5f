#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/Attributes.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QToolButton;
class QWidget;
class JXColorPickerButton;
class JXStylesManager;
class JXTextFormatBar;
class JXTextFormatBarController;
class JXTextListPopUp;

namespace platform {
class Menu;
class TextView;
} // namespace platform

// Posted (object: the controller) after the bar was shown or hidden.
inline const QString JXTextFormatBarControllerDidToggleFormatBar
    = QStringLiteral("JXTextFormatBarControllerDidToggleFormatBar");
// User defaults of the bar: the last highlight colour ("r g b a") and the recent font families (at most 5).
inline const QString JXFormatBarHighlightColorKey = QStringLiteral("FBHighlightColor");
inline const QString JXFormatBarRecentFontsKey = QStringLiteral("FBRecentFonts");

// How a format bar reaches its owner; every method has a neutral default.
class JX_EXPORT JXTextFormatBarControllerDelegate {
public:
    virtual ~JXTextFormatBarControllerDelegate();
    // The text view the bar edits; nullptr: the focused text view of the bar's window.
    virtual platform::TextView* textViewForTextFormatBarController(JXTextFormatBarController& controller);
    // true: the controls stay enabled while the text view does not have the focus.
    virtual bool textFormatBarControllerCanEditUnfocussedTextView(JXTextFormatBarController& controller);
    // A styles pop-up's menu was filled and is about to open.
    virtual void textFormatBarController_willShowStylesMenu_forStylesManager(
        JXTextFormatBarController& controller, platform::Menu& menu, JXStylesManager* manager);
};

// The strip of formatting controls above a rich-text area: styles, font family, face and size, bold,
// italic, underline, alignment, line height, text and highlight colours and lists. It is shown above a
// content view (whose subviews move into a container below it), follows the attributes at its text view's
// selection and turns the controls into formatting changes of that view. Its layout fits any width: the
// named styles pop-up stretches between 100 and 200 points, then gives way to a compact one, the three
// font pop-ups to a show-fonts button, and controls that still do not fit leave the bar behind an overflow
// indicator (JXTextFormatBarControllerLayout.cpp).
class JX_EXPORT JXTextFormatBarController : public QObject, public platform::Responder {
    Q_OBJECT
public:
    // The tags of pop-up items are kept under this item data role.
    static constexpr int TagRole = Qt::UserRole + 1;

    JXTextFormatBarController();
    ~JXTextFormatBarController() override;

    // --- The bar and its controls

    JXTextFormatBar* view() const { return m_view.get(); }
    QWidget* formatBarView() const { return m_formatBarView; }
    QToolButton* stylesWithNamesPopUp() const { return m_stylesWithNamesPopUp; }
    QToolButton* stylesPopUp() const { return m_stylesPopUp; }
    QComboBox* fontListPopUp() const { return m_fontListPopUp; }
    QComboBox* typefaceListPopUp() const { return m_typefaceListPopUp; }
    QComboBox* fontSizePopUp() const { return m_fontSizePopUp; }
    QToolButton* showFontsButton() const { return m_showFontsButton; }
    QToolButton* boldButton() const { return m_boldButton; }
    QToolButton* italicButton() const { return m_italicButton; }
    QToolButton* underlineButton() const { return m_underlineButton; }
    QToolButton* leftAlignButton() const { return m_alignButtons[0]; }
    QToolButton* centerAlignButton() const { return m_alignButtons[1]; }
    QToolButton* rightAlignButton() const { return m_alignButtons[2]; }
    QToolButton* justifyAlignButton() const { return m_alignButtons[3]; }
    QLabel* lineHeightImageView() const { return m_lineHeightImageView; }
    QComboBox* lineHeightPopUp() const { return m_lineHeightPopUp; }
    QComboBox* headerLevelPopUp() const { return m_headerLevelPopUp; }
    JXColorPickerButton* foregroundColorButton() const { return m_foregroundColorButton; }
    JXColorPickerButton* backgroundColorButton() const { return m_backgroundColorButton; }
    QToolButton* listsPopUp() const { return m_listsPopUp; }
    platform::Menu* listsMenu() const { return m_listsMenu; }
    JXTextListPopUp* listsPopUpItems() const { return m_listsItems.get(); }
    QLabel* overflowIndicator() const { return m_overflowIndicator; }
    // Whether the control is in the bar now.
    bool isControlInBar(const QWidget* control) const;
    // The styles pop-up's menu (filled each time it opens).
    platform::Menu* stylesMenu(QToolButton* popUp) const;

    // --- Placing the bar

    QWidget* contentView() const { return m_contentView; }
    void setContentView(QWidget* contentView);
    bool contentViewShowsTextFormatBar() const { return m_showsBar; }
    void setContentViewShowsTextFormatBar(bool shows);
    QWidget* contentContainer() const { return m_contentContainer; }
    // A content view with a vertical box layout takes the bar at the top of its layout; any other gets a
    // container that takes its children below the bar, placed by frames. The switch is kept for owners
    // that choose it before the bar is first shown.
    bool usesAutoLayout() const { return m_usesAutoLayout; }
    void setUsesAutoLayout(bool uses) { m_usesAutoLayout = uses; }

    JXTextFormatBarControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(JXTextFormatBarControllerDelegate* delegate) { m_delegate = delegate; }

    // --- Modes

    qint64 formatBarStyle() const;
    void setFormatBarStyle(qint64 style);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool disablesParagraphControls() const { return m_disablesParagraph; }
    void setDisablesParagraphControls(bool disables);
    bool disablesCharacterControls() const { return m_disablesCharacter; }
    void setDisablesCharacterControls(bool disables);
    bool disablesFontControls() const { return m_disablesFont; }
    void setDisablesFontControls(bool disables);
    QColor currentHighlightColor() const;
    // Shows the colour on the highlight button; a valid colour is also kept under "FBHighlightColor".
    void setCurrentHighlightColor(const QColor& color);

    // --- Layout (JXTextFormatBarControllerLayout.cpp)

    struct LayoutEntry {
        QWidget* view = nullptr;
        QRectF frame;
    };
    using LayoutList = QList<LayoutEntry>;
    const LayoutList& cachedControlsExpanded() const { return m_expanded; }
    const LayoutList& cachedControlsWithCompactStyleButton() const { return m_compactStyles; }
    const LayoutList& cachedControlsAllCompact() const { return m_allCompact; }
    void buildCachedControlLists();
    void updateVisibleItems();
    double minWidthForAllControls() const;
    QRectF cachedExpandedFrameForControl(const QWidget* control) const;
    QRectF cachedCompactFrameForControl(const QWidget* control) const;
    bool usesSimplifiedLayout() const { return m_usesSimplifiedLayout; }
    void setUsesSimplifiedLayout(bool uses);
    bool showsStylesButton() const { return m_showsStylesButton; }
    void setShowsStylesButton(bool shows);
    bool showsStylesButtonOnly() const { return m_showsStylesButtonOnly; }
    void setShowsStylesButtonOnly(bool only);
    bool simplifiedLayoutShowsHeaderLevelButton() const { return m_showsHeaderLevel; }
    void setSimplifiedLayoutShowsHeaderLevelButton(bool shows);
    bool showsCompactStylesButton() const { return m_showsCompactStyles; }
    void setShowsCompactStylesButton(bool shows);
    bool showsCompactFontOptions() const { return m_showsCompactFonts; }
    void setShowsCompactFontOptions(bool shows);

    // --- Refreshing (JXTextFormatBarControllerRefresh.cpp)

    void updateControls() { updateControlsOnlyIfAttributesChanged(true); }
    void updateControlsOnlyIfAttributesChanged(bool onlyIfChanged);
    platform::TextView* firstTextView() const;
    const std::optional<platform::Attributes>& currentAttribs() const { return m_currentAttribs; }
    void updateStyleNameWithTextView_attributes(platform::TextView* textView, const platform::Attributes* attributes);
    void updateRecentFontMenuItemWithCurrentFont(const std::optional<QFont>& font);
    // Fills a styles pop-up's menu as it opens, and ticks the lists pop-up's items.
    void fillStylesMenu(QToolButton* popUp);
    void tickListsMenu();
    void updatePopUpColors();
    // The name and image the named styles pop-up shows now.
    QString shownStyleName() const;
    QString shownStyleImageName() const { return m_styleImageName; }

    // --- Actions (JXTextFormatBarControllerActions.cpp); each does nothing without a text view

    void changeFont(QObject* sender);
    void changeFontTrait(QObject* sender);
    void changeAlignment(QObject* sender);
    void changeLineSpacing(QObject* sender);
    void chooseListItem(int index);
    void chooseHeaderLevel();

private:
    void registerCommands();
    void loadInterface();
    void makeControls();
    void observeNotifications();
    void showBar();
    void hideBar();
    void placeInFrameMode();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void sendToTextView(const platform::CommandId& action, QObject* sender);
    void takeOffBar(QWidget* control);
    void putInBar(QWidget* control, const QRectF& frame);
    void setFrames(const LayoutList& list);
    void updateExpandedPositionsForCurrentWidth();
    void sortList(LayoutList& list);
    double maxXOfLast(const LayoutList& list) const;
    void setCustomItem(QComboBox& popUp, const QString& title);
    void removeCustomItem(QComboBox& popUp);
    void setControlEnabled(QWidget* control, bool enabled);

    std::unique_ptr<JXTextFormatBar> m_view;
    // Keeps the controls that are off the bar alive (never shown).
    std::unique_ptr<QWidget> m_offBar;
    QWidget* m_formatBarView = nullptr;
    QToolButton* m_stylesWithNamesPopUp = nullptr;
    QToolButton* m_stylesPopUp = nullptr;
    platform::Menu* m_namedStylesMenu = nullptr;
    platform::Menu* m_compactStylesMenu = nullptr;
    QComboBox* m_fontListPopUp = nullptr;
    QComboBox* m_typefaceListPopUp = nullptr;
    QComboBox* m_fontSizePopUp = nullptr;
    QToolButton* m_showFontsButton = nullptr;
    QToolButton* m_boldButton = nullptr;
    QToolButton* m_italicButton = nullptr;
    QToolButton* m_underlineButton = nullptr;
    QToolButton* m_alignButtons[4] = {};
    QLabel* m_lineHeightImageView = nullptr;
    QComboBox* m_lineHeightPopUp = nullptr;
    QComboBox* m_headerLevelPopUp = nullptr;
    JXColorPickerButton* m_foregroundColorButton = nullptr;
    JXColorPickerButton* m_backgroundColorButton = nullptr;
    QToolButton* m_listsPopUp = nullptr;
    platform::Menu* m_listsMenu = nullptr;
    std::unique_ptr<JXTextListPopUp> m_listsItems;
    QLabel* m_overflowIndicator = nullptr;

    QPointer<QWidget> m_contentView;
    QPointer<QWidget> m_contentContainer;
    bool m_showsBar = false;
    bool m_usesAutoLayout = false;
    bool m_barInLayout = false;
    JXTextFormatBarControllerDelegate* m_delegate = nullptr;
    bool m_enabled = true;
    bool m_disablesParagraph = false;
    bool m_disablesCharacter = false;
    bool m_disablesFont = false;
    std::optional<platform::Attributes> m_currentAttribs;
    QString m_styleImageName;

    LayoutList m_expanded;
    LayoutList m_compactStyles;
    LayoutList m_allCompact;
    bool m_usesSimplifiedLayout = false;
    bool m_showsStylesButton = true;
    bool m_showsStylesButtonOnly = false;
    bool m_showsHeaderLevel = false;
    bool m_showsCompactStyles = false;
    bool m_showsCompactFonts = false;
    double m_buttonYPos = 4.0;
    double m_popUpYPos = 0;
    bool m_updatingVisibleItems = false;
};
