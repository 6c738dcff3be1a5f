#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/Range.h"

#include <QList>
#include <QPointer>
#include <memory>
#include <vector>

class QAbstractButton;
class QLabel;
class QProgressBar;
class QSlider;
class QStackedWidget;
class QString;

namespace platform {
class AttributedString;
class LayoutManager;
class TextView;
} // namespace platform

// The user default of the fade amount.
inline const QString JXLinguisticFocusFadeKey = QStringLiteral("LinguisticFocusFade");

// The linguistic focus panel, one for the application: it keeps one kind of word (or the dialogue) of the
// focused text view at full strength and fades the rest towards the view's background, counts what it found,
// remembers the chosen focus per layout manager and removes every fading when it closes. It follows the key
// window and the text view focused in it. The layout managers are held weakly: a manager that went with its
// view drops out of the table and is never called again.
class JX_EXPORT JXLinguisticFocusController : public platform::WindowController {
public:
    // The focus types, also the tags of the panel's buttons.
    enum FocusType : qint64 {
        None = 0,
        DirectSpeech,
        Nouns,
        Pronouns,
        Verbs,
        Adjectives,
        Adverbs,
        Prepositions,
        Conjunctions,
    };

    static JXLinguisticFocusController& sharedInstance();
    JXLinguisticFocusController();
    ~JXLinguisticFocusController() override;

    // Shows the panel for the window the user came from and recomputes its focus when a type is chosen.
    void showWindow() override;
    void orderFrontLinguisticFocusPanel() { showWindow(); }
    // Forgets the followed window, removes every fading and closes the panel.
    void close() override;

    void changeFocus(qint64 type);
    void reload();
    void setFade(double fade);
    double fade() const { return m_fade; }

    platform::TextView* currentTextView();
    void reloadFocusInCurrentTextView();
    void clearAll();
    // Follows the focused view: the buttons show its layout manager's focus.
    void windowDidUpdate();

    qint64 selectedFocusType() const { return m_selectedFocusType; }
    bool isEnabled() const { return m_enabled; }
    // The count line ("12 nouns"); empty when hidden.
    QString countText() const;
    // The focus applied to the layout manager (0 when none).
    qint64 focusTypeForLayoutManager(const platform::LayoutManager* layoutManager) const;
    // The button of a focus type.
    QAbstractButton* buttonForFocusType(qint64 type);

    // The ranges a focus type marks in a text (types 2 to 8 only in a language the tagger knows).
    static QList<platform::Range> rangesForFocusType_inText(qint64 type, const platform::AttributedString& text);
    // The count line for a number of findings of a type.
    static QString countStringForCount_focusType(qsizetype count, qint64 type);
    // Fades all but the ranges on any layout manager (the editors' own keeps the focus too); type 0 or no
    // ranges removes the fading.
    static void setLinguisticFocusRanges_type_fade(
        platform::LayoutManager& layoutManager, const QList<platform::Range>& ranges, qint64 type, double fade);

protected:
    std::unique_ptr<QWidget> makeWindow() override;
    void windowDidLoad() override;
    void windowWillClose() override;

private:
    std::shared_ptr<platform::LayoutManager> sharedLayoutManager(platform::TextView& view) const;
    void dropDeadEntries();
    void updateButtons();
    void applicationFocusChanged();

    std::vector<std::pair<std::weak_ptr<platform::LayoutManager>, qint64>> m_layoutManagersTable;
    bool m_enabled = false;
    bool m_reloading = false;
    qint64 m_selectedFocusType = None;
    double m_fade = 0.7;
    QPointer<QWidget> m_keyWindow;
    QStackedWidget* m_tabView = nullptr;
    QLabel* m_countTextField = nullptr;
    QProgressBar* m_progressIndicator = nullptr;
    QSlider* m_fadeSlider = nullptr;
    QList<QAbstractButton*> m_buttons;
    QMetaObject::Connection m_focusConnection;
};
