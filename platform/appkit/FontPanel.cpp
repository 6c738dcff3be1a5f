// The font panel: collections, families, faces and sizes, sending the user's change along the responder
// chain.

#include "FontPanel.h"

#include "platform/appkit/Responder.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace platform {

namespace fontpanel {

// Kept apart from shared() so that sharedPanelExists can look for the panel without making it.
std::unique_ptr<FontPanel>& sharedInstance()
{
    static std::unique_ptr<FontPanel> panel;
    return panel;
}

// The panel's window: tells the panel before it closes.
class FontPanelWindow : public QDialog {
public:
    explicit FontPanelWindow(FontPanel& panel)
        : QDialog(nullptr, Qt::Tool)
        , m_panel(panel)
    {
    }

protected:
    // The notification goes out before the base class handles the event, so observers run while
    // the window still exists and its fields can be read.
    void closeEvent(QCloseEvent* event) override
    {
        NotificationCenter::defaultCenter().post(FontPanelWillCloseNotification, &m_panel);
        QDialog::closeEvent(event);
    }

private:
    // The panel owns this window, so the reference stays valid for the window's life.
    FontPanel& m_panel;
};

const QList<double>& standardSizes()
{
    static const QList<double> sizes {9, 10, 11, 12, 13, 14, 18, 24, 36, 48, 64, 72, 96, 144, 288};
    return sizes;
}

} // namespace fontpanel

FontPanel& FontPanel::shared()
{
    std::unique_ptr<FontPanel>& panel = fontpanel::sharedInstance();
    if (!panel) {
        panel.reset(new FontPanel());
        // Goes with the application, as its windows do.
        if (qApp)
            QObject::connect(qApp, &QObject::destroyed, [] { fontpanel::sharedInstance().reset(); });
    }
    return *panel;
}

bool FontPanel::sharedPanelExists()
{
    return fontpanel::sharedInstance() != nullptr;
}

FontPanel::FontPanel()
    : m_font(FontManager::userFont())
{
    // The panel is a window of its own: like a panel of the system, it works on the window behind it.
    if (qApp) {
        // A null widget means that focus left the program, and the widget remembered before is
        // kept. Widgets inside the panel are skipped, or a click in a list would make the panel
        // its own target.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && (!m_window || now->window() != m_window.get()))
                m_lastFocusElsewhere = now;
        });
        // The signal tells only of later changes, so the present focus is read once here.
        if (QWidget* focus = QApplication::focusWidget())
            m_lastFocusElsewhere = focus;
    }
}

// The accessory view belongs to its caller. It is detached before m_window is destroyed, because a
// Qt parent deletes its children.
FontPanel::~FontPanel()
{
    if (m_accessory && m_accessory->parentWidget() == m_window.get())
        m_accessory->setParent(nullptr);
}

void FontPanel::makeWindow()
{
    if (m_window)
        return;
    m_window = std::make_unique<fontpanel::FontPanelWindow>(*this);
    m_window->setWindowTitle(localized("Fonts"));
    auto* layout = new QVBoxLayout(m_window.get());
    auto* lists = new QHBoxLayout();
    layout->addLayout(lists);
    m_collections = new QListWidget(m_window.get());
    m_collections->addItems({localized("All Fonts"), localized("Fixed Width")});
    m_families = new QListWidget(m_window.get());
    m_faces = new QListWidget(m_window.get());
    auto* sizeColumn = new QVBoxLayout();
    m_size = new QDoubleSpinBox(m_window.get());
    m_size->setRange(1, 1000);
    m_size->setDecimals(1);
    m_sizes = new QListWidget(m_window.get());
    for (double size : fontpanel::standardSizes())
        m_sizes->addItem(QString::number(size));
    sizeColumn->addWidget(m_size);
    sizeColumn->addWidget(m_sizes);
    lists->addWidget(m_collections, 2);
    lists->addWidget(m_families, 4);
    lists->addWidget(m_faces, 3);
    lists->addLayout(sizeColumn, 1);
    m_accessorySlot = new QVBoxLayout();
    layout->addLayout(m_accessorySlot);
    // Selected before the signals are connected, so building the window does not run
    // chooseCollection.
    m_collections->setCurrentRow(0);

    // m_filling marks changes made by code. Without the test in these handlers, refilling a list
    // would look like a user's choice and send changeFont.
    connect(m_collections, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling)
            chooseCollection(row);
    });
    connect(m_families, &QListWidget::currentTextChanged, this, [this](const QString& family) {
        if (!m_filling && !family.isEmpty())
            chooseFamily(family);
    });
    // The row is -1 while the list has no current item. The item's data holds the PostScript name
    // stored by fillFaces.
    connect(m_faces, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling && row >= 0)
            chooseFace(m_faces->item(row)->data(Qt::UserRole).toString());
    });
    connect(m_sizes, &QListWidget::currentTextChanged, this, [this](const QString& size) {
        if (!m_filling && !size.isEmpty())
            chooseSize(size.toDouble());
    });
    // Comes on Return or when the box loses focus, so typing 14 does not first apply size 1.
    connect(m_size, &QDoubleSpinBox::editingFinished, this, [this] {
        if (!m_filling)
            chooseSize(m_size->value());
    });
    fillFamilies();
    // Applies the modes that were set before the window existed.
    setModes(m_modes);
    m_window->resize(560, 320);
}

// Row 1 is the "Fixed Width" collection. A family is judged by one sample font and left out if it
// yields none. Before the window is made, all families are returned.
QStringList FontPanel::shownFamilies() const
{
    QStringList families = FontManager::availableFontFamilies();
    if (m_collections && m_collections->currentRow() == 1) {
        families.removeIf([](const QString& family) {
            const std::optional<QFont> font = FontManager::fontWithFamily(family, 0, 5, 12);
            return !font || !FontManager::isFixedPitch(*font);
        });
    }
    return families;
}

void FontPanel::fillFamilies()
{
    if (!m_families)
        return;
    m_filling = true;
    m_families->clear();
    m_families->addItems(shownFamilies());
    // The match ignores case. If the chosen collection lacks the font's family, no family is
    // marked, yet fillFaces still lists the faces of m_font.
    const QList<QListWidgetItem*> found = m_families->findItems(FontManager::familyName(m_font), Qt::MatchFixedString);
    if (!found.isEmpty())
        m_families->setCurrentItem(found.first());
    m_filling = false;
    // fillFaces sets and clears the same plain flag, so it runs after the guarded part; called
    // inside, it would end the guard early.
    fillFaces();
}

void FontPanel::fillFaces()
{
    if (!m_faces)
        return;
    m_filling = true;
    m_faces->clear();
    const QString postScript = FontManager::postScriptName(m_font);
    for (const FontFace& face : FontManager::availableMembersOfFontFamily(FontManager::familyName(m_font))) {
        auto* item = new QListWidgetItem(face.faceName, m_faces);
        item->setData(Qt::UserRole, face.postScriptName);
        if (face.postScriptName == postScript)
            m_faces->setCurrentItem(item);
    }
    m_size->setValue(m_font.pointSizeF());
    m_filling = false;
}

// Forgets the user's last change, after which convertFont returns fonts as they are. A receiver of
// changeFont must therefore convert its fonts before it calls this.
void FontPanel::setPanelFont(const QFont& font, bool multiple)
{
    m_font = font;
    m_change = Change::None;
    if (m_window) {
        fillFamilies();
        if (multiple) {
            // Clears the marks but not the current item, so the handlers, which listen to the
            // current item, do not run.
            m_faces->clearSelection();
            m_sizes->clearSelection();
        }
    }
}

// Each font keeps what the user did not change: after a choice of 24, a 12 point bold and an 18
// point italic font both become 24 point, bold and italic as before. A face name that gives no
// font leaves the font unchanged.
QFont FontPanel::convertFont(const QFont& font) const
{
    switch (m_change) {
    case Change::Family:
        return FontManager::convertFontToFamily(font, m_changedFamily);
    case Change::Face:
        return FontManager::fontWithName(m_changedFace, font.pointSizeF()).value_or(font);
    case Change::Size:
        return FontManager::convertFontToSize(font, m_changedSize);
    case Change::None:
        break;
    }
    return font;
}

// The change is recorded before it is sent, because the receiver calls back into convertFont
// during sendChangeFont. fillFaces reads m_font, so it must follow the conversion.
void FontPanel::chooseFamily(const QString& family)
{
    m_change = Change::Family;
    m_changedFamily = family;
    m_font = FontManager::convertFontToFamily(m_font, family);
    fillFaces();
    sendChangeFont();
}

void FontPanel::chooseFace(const QString& postScriptName)
{
    m_change = Change::Face;
    m_changedFace = postScriptName;
    m_font = FontManager::fontWithName(postScriptName, m_font.pointSizeF()).value_or(m_font);
    sendChangeFont();
}

void FontPanel::chooseSize(double size)
{
    // Written this way round to reject NaN too, which a test for size <= 0 would let through.
    if (!(size > 0))
        return;
    m_change = Change::Size;
    m_changedSize = size;
    m_font = FontManager::convertFontToSize(m_font, size);
    // The box holds one decimal between 1 and 1000: a size of 12.34 shows as 12.3, while
    // m_changedSize keeps 12.34.
    if (m_size && m_size->value() != size) {
        m_filling = true;
        m_size->setValue(size);
        m_filling = false;
    }
    sendChangeFont();
}

// Called by code, this moves the list's row under the guard, so the handler does not call it
// again. Only the lists change; no font change is sent.
void FontPanel::chooseCollection(int index)
{
    if (m_collections && m_collections->currentRow() != index) {
        m_filling = true;
        m_collections->setCurrentRow(index);
        m_filling = false;
    }
    fillFamilies();
}

QWidget* FontPanel::changeTarget() const
{
    QWidget* first = ResponderChain::firstResponderWidget();
    if (first && (!m_window || first->window() != m_window.get()))
        return first;
    QWidget* last = m_lastFocusElsewhere.data();
    // A deleted widget reads as null here and a hidden one is passed over; the first responder,
    // possibly null, is then the fallback.
    return last && last->isVisible() ? last : first;
}

// Only the first responder that answers gets the command. The text view fallback looks at the
// target itself, not at its parents, and a null target does nothing.
void FontPanel::sendChangeFont()
{
    const CommandId& action = command::changeFont;
    QWidget* target = changeTarget();
    for (Responder* responder : ResponderChain::chainFrom(target)) {
        if (responder->answersCommand(action)) {
            responder->runCommand(action, this);
            return;
        }
    }
    // A text view converts the fonts of its selection itself.
    if (auto* textView = qobject_cast<TextView*>(target))
        textView->changeFont([this](const QFont& font) { return convertFont(font); });
}

bool FontPanel::isVisible() const
{
    return m_window && m_window->isVisible();
}

void FontPanel::orderFront()
{
    makeWindow();
    // Families are read anew at each showing.
    fillFamilies();
    m_window->show();
    m_window->raise();
}

void FontPanel::close()
{
    if (m_window && m_window->isVisible())
        m_window->close();
}

void FontPanel::setAccessoryView(QWidget* view)
{
    if (view == m_accessory)
        return;
    makeWindow();
    // A view that its owner has since moved to another parent is left alone. Otherwise it is
    // hidden and detached, so that it does not remain a child that the window would delete.
    if (m_accessory && m_accessory->parentWidget() == m_window.get()) {
        m_accessorySlot->removeWidget(m_accessory);
        m_accessory->hide();
        m_accessory->setParent(nullptr);
    }
    m_accessory = view;
    if (view) {
        m_accessorySlot->addWidget(view);
        view->show();
    }
}

// May come before the window exists; makeWindow then applies the stored value. With only
// FontPanelFaceModeMask, faces show beside the families, while sizes and collections are hidden.
void FontPanel::setModes(unsigned modes)
{
    m_modes = modes;
    if (!m_window)
        return;
    m_faces->setVisible(modes & FontPanelFaceModeMask);
    m_size->setVisible(modes & FontPanelSizeModeMask);
    m_sizes->setVisible(modes & FontPanelSizeModeMask);
    m_collections->setVisible(modes & FontPanelCollectionModeMask);
}

} // namespace platform
