#pragma once

#include "platform/PlatformExport.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QDialog;
class QDoubleSpinBox;
class QListWidget;
class QVBoxLayout;
class QWidget;

namespace platform {

// Posted (object: the panel) when the font panel is about to close.
inline const QString FontPanelWillCloseNotification = QStringLiteral("NSWindowWillCloseNotification.FontPanel");

// The parts of the font panel a responder may ask for, with the platform's mode bits.
enum FontPanelModeMask : unsigned {
    FontPanelFaceModeMask = 1u << 0,
    FontPanelSizeModeMask = 1u << 1,
    FontPanelCollectionModeMask = 1u << 2,
    FontPanelStandardModesMask = 0xFFFFu,
};

// The program's one font panel, a modeless window of font collections, families, faces and sizes with a slot
// for an accessory view. It shows the font it is given (setPanelFont); a change the user makes in it is
// sent as the command "changeFont" along the responder chain (sender: the panel), and the receiver converts
// each of its fonts with convertFont, which applies only the part the user changed (family, face or size).
// A text view without a "changeFont" command of its own converts the fonts of its selection. Made on first
// use; main thread only.
class PLM_PLATFORM_EXPORT FontPanel : public QObject {
    Q_OBJECT
public:
    static FontPanel& shared();
    static bool sharedPanelExists();
    ~FontPanel() override;

    // The font shown; multiple: the selection holds several fonts (no face or size is marked).
    QFont panelFont() const { return m_font; }
    void setPanelFont(const QFont& font, bool multiple);
    // The font with the user's last change applied.
    QFont convertFont(const QFont& font) const;

    bool isVisible() const;
    void orderFront();
    void close();
    QDialog* window() const { return m_window.get(); }

    // The accessory view shown under the lists (the panel does not own it; nullptr removes it).
    QWidget* accessoryView() const { return m_accessory; }
    void setAccessoryView(QWidget* view);

    // The parts shown (FontPanelModeMask bits): faces, sizes, collections; families always show.
    unsigned modes() const { return m_modes; }
    void setModes(unsigned modes);

    // What the user does in the panel, also for code that drives it.
    void chooseFamily(const QString& family);
    void chooseFace(const QString& postScriptName);
    void chooseSize(double size);
    void chooseCollection(int index);

    // The families the lists show now (of the chosen collection).
    QStringList shownFamilies() const;

private:
    enum class Change { None, Family, Face, Size };

    FontPanel();
    void makeWindow();
    void fillFamilies();
    void fillFaces();
    void sendChangeFont();
    // Where a change goes: the first responder, or, while the panel itself is the active window (the user
    // clicks in it), the widget that had the focus in another window last.
    QWidget* changeTarget() const;

    std::unique_ptr<QDialog> m_window;
    QListWidget* m_collections = nullptr;
    QListWidget* m_families = nullptr;
    QListWidget* m_faces = nullptr;
    QDoubleSpinBox* m_size = nullptr;
    QListWidget* m_sizes = nullptr;
    QVBoxLayout* m_accessorySlot = nullptr;
    QPointer<QWidget> m_accessory;
    QPointer<QWidget> m_lastFocusElsewhere;
    QFont m_font;
    unsigned m_modes = FontPanelStandardModesMask;
    Change m_change = Change::None;
    QString m_changedFamily;
    QString m_changedFace;
    double m_changedSize = 0;
    bool m_filling = false;
};

} // namespace platform
