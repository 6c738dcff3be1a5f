// The font chooser: its box, the font panel round trip, the "font" binding and copying and pasting fonts.

#include "JXFontChoosingView.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/desktop/JXViewAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/FontPanel.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/text/FontManager.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDebug>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

JXFontPanelAccessoryDelegate::~JXFontPanelAccessoryDelegate() = default;

// --- The system-font accessory
// -----------------------------------------------------------------------------------------

JXFontPanelAccessoryViewController::JXFontPanelAccessoryViewController()
    : m_view(std::make_unique<QWidget>())
{
    m_view->setObjectName(QStringLiteral("FontPanelAccessory"));
    auto* layout = new QHBoxLayout(m_view.get());
    layout->addWidget(new QLabel(platform::localized("System Font:"), m_view.get()));
    // The layout and its widgets are children of m_view, so m_popUp is a borrowed pointer that
    // lives exactly as long as the view.
    m_popUp = new QComboBox(m_view.get());
    layout->addWidget(m_popUp);
    layout->addStretch();
    // Tag -1 matches neither 1 nor 2 in changeSystemFont, so picking this entry gives the regular
    // system font, just as tag 0 does.
    m_popUp->addItem(platform::localized("Choose..."), qint64(-1));
    const double size = platform::FontManager::systemFont().pointSizeF();
    const std::pair<const char*, qint64> weights[3] = {{"Regular", 0}, {"Semibold", 1}, {"Bold", 2}};
    for (const auto& [title, tag] : weights) {
        m_popUp->addItem(platform::localized(QString::fromLatin1(title)), tag);
        QFont font = platform::FontManager::systemFont(size);
        font.setWeight(tag == 1 ? QFont::DemiBold : tag == 2 ? QFont::Bold : QFont::Normal);
        // The item was appended just above, so count() - 1 is its index; the font role shows each
        // title in the weight it stands for.
        m_popUp->setItemData(m_popUp->count() - 1, font, Qt::FontRole);
    }
    // QComboBox emits activated for a user's pick, even of the entry already current, and not for
    // changes made by code.
    connect(m_popUp, &QComboBox::activated, this, [this] { changeSystemFont(); });
}

JXFontPanelAccessoryViewController::~JXFontPanelAccessoryViewController()
{
    // The panel is shared and may be showing this view, so it has to let go before m_view is
    // destroyed after this body. Asking sharedPanelExists first avoids calling shared() during
    // teardown when there is no panel.
    if (platform::FontPanel::sharedPanelExists() && platform::FontPanel::shared().accessoryView() == m_view.get())
        platform::FontPanel::shared().setAccessoryView(nullptr);
}

void JXFontPanelAccessoryViewController::changeSystemFont()
{
    // While this flag is set, JXFontChoosingView::changeFont returns at once. A font change
    // reported during setPanelFont is therefore not converted a second time over the system font
    // being chosen; the delegate call below carries that font instead.
    m_settingSystemFont = true;
    platform::FontPanel& panel = platform::FontPanel::shared();
    const double size = panel.panelFont().pointSizeF();
    const qint64 tag = m_popUp->currentData().toLongLong();
    QFont font = tag == 2 ? platform::FontManager::boldSystemFont(size) : platform::FontManager::systemFont(size);
    // Semibold starts from the regular system font and only has its weight raised. With the panel
    // at 14 points, tag 1 gives the system font at 14 points in DemiBold, while tag 2 takes the
    // font manager's own bold font.
    if (tag == 1)
        font.setWeight(QFont::DemiBold);
    panel.setPanelFont(font, false);
    if (m_delegate)
        m_delegate->fontPanelAccessoryViewController_didChooseSystemFont(*this, font);
    m_settingSystemFont = false;
}

// --- The chooser
// -------------------------------------------------------------------------------------------------------

JXFontChoosingView::JXFontChoosingView(QWidget* parent)
    : QWidget(parent)
    , m_font(platform::FontManager::userFont())
{
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_Hover);
    // Several boxes can share the one panel, so on closing, this box removes the accessory only
    // when the one on show is its own.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, platform::FontPanelWillCloseNotification, nullptr, [this](const platform::Notification&) {
            if (m_accessory && platform::FontPanel::shared().accessoryView() == m_accessory->view())
                platform::FontPanel::shared().setAccessoryView(nullptr);
        });
    registerCommands();
}

JXFontChoosingView::~JXFontChoosingView()
{
    // The observer's lambda captures this, so it must be gone before the members are. The
    // accessory outlives this body by a moment and loses its delegate first; its own destructor
    // then takes its view out of the panel.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (m_accessory)
        m_accessory->setDelegate(nullptr);
}

void JXFontChoosingView::setFont(const std::optional<QFont>& font)
{
    // Sets and redraws only: it neither writes the binding nor emits fontChosen. Paths that stand
    // for a user's choice call pushFontThroughBinding afterwards.
    m_font = font ? *font : platform::FontManager::userFont();
    // During a push, the write to the bound object may come back here; the redraw is left to
    // pushFontThroughBinding, which updates once at its end.
    if (!m_didTriggerValueChange)
        update();
}

void JXFontChoosingView::setEnabled(bool enabled)
{
    // This is the box's own flag, and QWidget's enabled state is not touched. Mouse events
    // therefore still arrive, and the handlers test m_enabled themselves.
    m_enabled = enabled;
    setFocusPolicy(enabled ? Qt::ClickFocus : Qt::NoFocus);
    // Giving up focus also runs focusOutEvent, which ends this box's hold on the font panel.
    if (!enabled && hasFocus())
        clearFocus();
    update();
}

QString JXFontChoosingView::displayText() const
{
    QString name = platform::FontManager::familyName(m_font);
    const QString face = platform::FontManager::faceName(m_font);
    static const QStringList plainFaces {QStringLiteral("Regular"), QStringLiteral("Roman"), QStringLiteral("Book"),
        QStringLiteral("Normal"), QStringLiteral("Medium")};
    // Faces that add nothing to the family name are left out, in any letter case. A bold Helvetica
    // at 12.5 points reads "Helvetica Bold 12", a regular one "Helvetica 12".
    if (!face.isEmpty() && !plainFaces.contains(face, Qt::CaseInsensitive))
        name += u' ' + face;
    // The cast cuts the fraction off instead of rounding, so 12.9 shows as 12; m_font keeps the
    // exact size.
    return QStringLiteral("%1 %2").arg(name).arg(qint64(m_font.pointSizeF()));
}

// --- Binding
// -----------------------------------------------------------------------------------------------------------

QVariantMap JXFontChoosingView::propertyListForFont(const QFont& font)
{
    // The PostScript name identifies the exact face. The family is stored beside it as the
    // fallback fontFromPropertyList uses when that face cannot be found.
    return {{QStringLiteral("PostScriptName"), platform::FontManager::postScriptName(font)},
        {QStringLiteral("Family"), platform::FontManager::familyName(font)},
        {QStringLiteral("Size"), font.pointSizeF()}};
}

std::optional<QFont> JXFontChoosingView::fontFromPropertyList(const QVariant& value)
{
    if (value.metaType().id() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = value.toMap();
    const double size = map.value(QStringLiteral("Size")).toDouble();
    const QString postScript = map.value(QStringLiteral("PostScriptName")).toString();
    // A missing or non-numeric size converts to 0 and is refused here; writing the test as !(size
    // > 0) refuses NaN as well.
    if (postScript.isEmpty() || !(size > 0))
        return std::nullopt;
    std::optional<QFont> font = platform::FontManager::fontWithName(postScript, size);
    // The fallback asks for the family name alone at the stored size, so the particular face is
    // not part of that request.
    if (!font && map.contains(QStringLiteral("Family")))
        font = platform::FontManager::fontWithName(map.value(QStringLiteral("Family")).toString(), size);
    return font;
}

void JXFontChoosingView::bind(const QString& binding, const Binding& info)
{
    // Every binding is remembered, replacing an earlier one of the same name, but only "font" has
    // its value read below.
    m_bindings.insert(binding, info);
    if (binding != QLatin1String("font") || !info.observedObject)
        return;
    const QString key = platform::UserDefaultsController::keyForKeyPath(info.observedKeyPath);
    if (key.isEmpty())
        return;
    QVariant value = info.observedObject->value(key);
    if (info.transformer)
        value = info.transformer(value);
    // The exact type is tested because canConvert also accepts a string, which must not be parsed
    // as a font. A value that is neither a QFont nor a usable property list leaves the current
    // font as it was. Only setFont is called, so reading the bound value does not write it back.
    if (value.canConvert<QFont>() && value.metaType().id() == QMetaType::QFont)
        setFont(value.value<QFont>());
    else if (const std::optional<QFont> font = fontFromPropertyList(value))
        setFont(*font);
}

void JXFontChoosingView::unbind(const QString& binding)
{
    m_bindings.remove(binding);
}

std::optional<JXFontChoosingView::Binding> JXFontChoosingView::infoForBinding(const QString& binding) const
{
    const auto found = m_bindings.constFind(binding);
    if (found == m_bindings.constEnd())
        return std::nullopt;
    // Answers a copy, so a caller can go on using the binding even if a call it makes leads to
    // bind or unbind.
    return *found;
}

void JXFontChoosingView::propagateValue_forBinding(const QVariant& value, const QString& binding)
{
    // Debug builds stop on an empty name; where asserts are compiled out, the test below returns
    // quietly.
    Q_ASSERT_X(!binding.isEmpty(), "propagateValue_forBinding", "binding != nil");
    if (binding.isEmpty())
        return;
    const std::optional<Binding> info = infoForBinding(binding);
    if (!info)
        return;
    static const char* operation = "JXFontChoosingView::propagateValue_forBinding";
    // A font is stored as its property list, the form bind can read back; values of other types
    // pass unchanged.
    QVariant transformed
        = value.metaType().id() == QMetaType::QFont ? QVariant(propertyListForFont(value.value<QFont>())) : value;
    if (info->transformer || info->reverseTransformer) {
        // The reverse transformer is handed the original value, a QFont when called from
        // pushFontThroughBinding, and not the property list made above. Its result replaces that
        // list, so it must already be in the form to be stored.
        if (info->reverseTransformer)
            transformed = info->reverseTransformer(value);
        else
            qWarning().noquote() << QStringLiteral(
                "WARNING: binding \"%1\" has value transformer, but it doesn't allow reverse transformations in %2")
                                        .arg(binding, QString::fromLatin1(operation));
    }
    // Unlike an unknown binding, which returns silently, a binding without an object or a usable
    // key is logged, and nothing is written.
    if (!info->observedObject) {
        qWarning().noquote()
            << QStringLiteral("ERROR: NSObservedObjectKey was nil for binding \"%1\" in %2").arg(binding, operation);
        return;
    }
    const QString key = platform::UserDefaultsController::keyForKeyPath(info->observedKeyPath);
    if (info->observedKeyPath.isEmpty() || key.isEmpty()) {
        qWarning().noquote()
            << QStringLiteral("ERROR: NSObservedKeyPathKey was nil for binding \"%1\" in %2").arg(binding, operation);
        return;
    }
    info->observedObject->setValue(key, transformed);
}

void JXFontChoosingView::pushFontThroughBinding()
{
    // Expects m_font to hold the new font already. The flag covers just the write, and is cleared
    // before the redraw and the signal so that a setFont made by a fontChosen listener redraws
    // normally.
    m_didTriggerValueChange = true;
    if (infoForBinding(QStringLiteral("font")))
        propagateValue_forBinding(m_font, QStringLiteral("font"));
    m_didTriggerValueChange = false;
    update();
    // Emitted with or without a "font" binding, and after the write, so listeners on a bound box
    // find the setting already passed on.
    Q_EMIT fontChosen(m_font);
}

// --- The font panel
// ----------------------------------------------------------------------------------------------------

void JXFontChoosingView::tellFontPanel()
{
    platform::FontPanel::shared().setPanelFont(m_font, false);
}

void JXFontChoosingView::openOrCloseFontPanel()
{
    if (!m_enabled)
        return;
    platform::FontPanel* panel = platform::FontPanel::sharedPanelExists() ? &platform::FontPanel::shared() : nullptr;
    // A click closes the panel only when this box is the one steering it. If the panel is open for
    // something else, the click falls through and points it at this box's font.
    if (panel && panel->isVisible() && m_controllingFontPanel) {
        if (m_accessory && panel->accessoryView() == m_accessory->view())
            panel->setAccessoryView(nullptr);
        panel->close();
        return;
    }
    // Focus moves first: another box that had it gets focusOutEvent and drops its hold on the
    // panel before this one takes over.
    setFocus(Qt::MouseFocusReason);
    platform::FontPanel& shared = platform::FontPanel::shared();
    tellFontPanel();
    shared.setModes(validModesForFontPanel());
    if (m_showsSystemFonts) {
        // The accessory is built the first time it is needed and then kept, so its delegate is set
        // just once.
        if (!m_accessory) {
            m_accessory = std::make_unique<JXFontPanelAccessoryViewController>();
            m_accessory->setDelegate(this);
        }
        shared.setAccessoryView(m_accessory->view());
    } else if (shared.accessoryView()) {
        // The panel may still carry an accessory set by another user of it, which does not belong
        // to a box that shows no system fonts.
        shared.setAccessoryView(nullptr);
    }
    shared.orderFront();
    // Set last, so that a focus loss while the panel is coming forward does not leave the box
    // without its hold.
    m_controllingFontPanel = true;
}

void JXFontChoosingView::changeFont()
{
    // The accessory is putting a system font into the panel; its delegate call delivers that font,
    // so this change is ignored.
    if (m_accessory && m_accessory->isSettingSystemFont())
        return;
    const platform::FontPanel& panel = platform::FontPanel::shared();
    const QFont converted = panel.convertFont(m_font);
    // The system font at the same size goes through the same conversion for comparison. If both
    // results land in one family, the converted current font is taken, with what it kept of
    // m_font; if the families differ, the converted system font is taken.
    const QFont system = panel.convertFont(platform::FontManager::systemFont(m_font.pointSizeF()));
    const bool sameFamily = platform::FontManager::familyName(converted) == platform::FontManager::familyName(system);
    setFont(sameFamily ? converted : system);
    pushFontThroughBinding();
}

void JXFontChoosingView::changeAttributes(const std::function<QFont(const QFont&)>& conversion)
{
    if (!conversion)
        return;
    // The conversion works on the current font, and its result is reduced to the supported
    // typography before it is shown, bound or announced.
    setFont(fontWithSupportedTypographyFromFont(conversion(m_font)));
    pushFontThroughBinding();
}

void JXFontChoosingView::fontPanelAccessoryViewController_didChooseSystemFont(
    JXFontPanelAccessoryViewController& accessory, const QFont& font)
{
    // Only this box's own accessory may change its font. The font arrives at the panel's size, so
    // the box takes over that size too.
    if (&accessory != m_accessory.get())
        return;
    setFont(font);
    pushFontThroughBinding();
}

QFont JXFontChoosingView::fontWithSupportedTypographyFromFont(const QFont& font)
{
    // Of the typographic features Qt's fonts carry only small capitals; the others
    // (shaping, letter case changes, kerning, spacing) go.
    QFont kept(font.families().isEmpty() ? QStringList {font.family()} : font.families());
    // The font is built afresh and not copied, so whatever is not carried over below returns to
    // Qt's default.
    kept.setPointSizeF(font.pointSizeF());
    kept.setWeight(font.weight());
    kept.setItalic(font.italic());
    // Has to follow setItalic, which knows only italic or normal: an oblique font would otherwise
    // come out as italic.
    kept.setStyle(font.style());
    kept.setStretch(font.stretch());
    // Set only when present, since a style name takes part in font matching ahead of weight and
    // style.
    if (!font.styleName().isEmpty())
        kept.setStyleName(font.styleName());
    const QFont::Capitalization capitalization = font.capitalization();
    // Other capitalizations are dropped: an all-uppercase font comes back in mixed case, a
    // small-caps one unchanged.
    if (capitalization == QFont::SmallCaps)
        kept.setCapitalization(capitalization);
    kept.setUnderline(font.underline());
    kept.setStrikeOut(font.strikeOut());
    return kept;
}

// --- Copy and paste
// ----------------------------------------------------------------------------------------------------

void JXFontChoosingView::copy()
{
    const QByteArray data = platform::writeBinaryPropertyList(propertyListForFont(m_font));
    // When the font cannot be written, the clipboard keeps what it had.
    if (data.isEmpty()) {
        platform::beep();
        return;
    }
    auto* mime = new QMimeData();
    mime->setData(JXPasteboardTypeFontChoosing, data);
    // The clipboard takes ownership of mime, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
}

void JXFontChoosingView::paste()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    std::optional<QFont> font;
    // Only the font box's own type is read; fonts or text copied elsewhere leave font empty and
    // end in the beep, with the current font kept.
    if (mime && mime->hasFormat(JXPasteboardTypeFontChoosing)) {
        if (const std::optional<QVariant> value = platform::readPropertyList(mime->data(JXPasteboardTypeFontChoosing)))
            font = fontFromPropertyList(*value);
    }
    if (!font) {
        platform::beep();
        return;
    }
    setFont(*font);
    pushFontThroughBinding();
    // An open panel would go on showing the old font, and a later change there would start from
    // it. The test for an existing panel comes first, so pasting does not bring one into being.
    if (platform::FontPanel::sharedPanelExists() && platform::FontPanel::shared().isVisible())
        tellFontPanel();
}

void JXFontChoosingView::registerCommands()
{
    commands().add(platform::command::copy, [this] { copy(); });
    commands().add(
        platform::command::paste, [this] { paste(); },
        [](platform::MenuItemState&) {
            // Looks only at the format, without decoding the data, so an enabled paste can still
            // beep on contents that name no usable font.
            const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
            return mime && mime->hasFormat(JXPasteboardTypeFontChoosing);
        });
    commands().add(platform::command::changeFont, [this] { changeFont(); });
}

// --- Events and drawing
// ------------------------------------------------------------------------------------------------

void JXFontChoosingView::mouseReleaseEvent(QMouseEvent* event)
{
    // Acts on release inside the box, so pressing and then dragging off it cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openOrCloseFontPanel();
}

void JXFontChoosingView::enterEvent(QEnterEvent*)
{
    if (!m_enabled)
        return;
    m_highlighted = true;
    update();
}

void JXFontChoosingView::leaveEvent(QEvent*)
{
    if (!m_enabled)
        return;
    m_highlighted = false;
    update();
}

void JXFontChoosingView::focusOutEvent(QFocusEvent* event)
{
    // From here on the panel no longer counts as this box's, even if it stays open. The next click
    // on the box therefore aims the panel at its font again and does not close it.
    m_controllingFontPanel = false;
    QWidget::focusOutEvent(event);
}

void JXFontChoosingView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawInto(painter);
}

void JXFontChoosingView::drawInto(QPainter& painter)
{
    const QRectF bounds(0, 0, width(), height());
    const bool dark = JXViewAdditions::usesDarkMode(this);
    QColor background;
    QColor frame;
    double veil = 0;
    if (dark) {
        background = platform::controlBackgroundColor(palette());
        if (m_highlighted)
            background = JXColorAdditions::blendedColor(background, 0.05, Qt::white);
        frame = platform::tertiaryLabelColor(palette());
        // The veil is the grey level of the wash that dims a disabled box: black over dark
        // colours, white over light ones.
        veil = 0.0;
    } else {
        background = m_highlighted ? QColor::fromRgbF(0.941f, 0.941f, 0.941f) : QColor(Qt::white);
        frame = JXColorAdditions::blendedColor(background, 0.5, Qt::black);
        veil = 1.0;
    }
    // The frame is not stroked: the whole box is filled with its colour, and the background then
    // covers all but a one-pixel rim.
    painter.fillRect(bounds, frame);
    const QRectF inner = bounds.adjusted(1, 1, -1, -1);
    painter.fillRect(inner, background);

    const QSize iconSize(16, 16);
    const QIcon icon = QIcon::fromTheme(QStringLiteral("preferences-desktop-font"));
    // In a 200 by 24 box, inner spans 1 to 199 across and 1 to 23 down, so the icon lands at x =
    // 199 - 16 - 5 = 178 and y = 1 + (22 - 16) / 2 = 4.
    const QPointF iconOrigin(std::round(inner.right() - iconSize.width() - 5.0),
        std::round(inner.y() + (inner.height() - iconSize.height()) / 2.0));
    if (!icon.isNull())
        icon.paint(&painter, QRect(iconOrigin.toPoint(), iconSize));

    // The icon's room is taken off both sides, which keeps the text centred on the whole box. In
    // the 200-pixel box the text area runs from 24 to 176, ending 2 pixels short of the icon.
    const QRectF textArea = inner.adjusted(iconSize.width() + 7.0, 0, -(iconSize.width() + 7.0), 0);
    painter.setFont(m_font);
    painter.setPen(platform::textColor());
    const QFontMetricsF metrics(m_font);
    const QString text = metrics.elidedText(displayText(), Qt::ElideRight, textArea.width());
    // Even elided text can be wider than a very narrow area. Capping its width here, and x below,
    // keeps it from starting left of the area. A text 100 wide in an area of 152 from 24 starts at
    // 24 + 26 = 50.
    const double textWidth = std::min(metrics.horizontalAdvance(text), textArea.width());
    const double x = std::max(textArea.x(), textArea.x() + (textArea.width() - textWidth) / 2.0);
    const double y = textArea.y() + (textArea.height() - metrics.height()) / 2.0;
    painter.drawText(QRectF(x, y, textWidth + 1, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, text);

    // Drawn last and at half opacity, so frame, icon and text are all dimmed together.
    if (!m_enabled)
        painter.fillRect(bounds, QColor::fromRgbF(float(veil), float(veil), float(veil), 0.5f));
}
