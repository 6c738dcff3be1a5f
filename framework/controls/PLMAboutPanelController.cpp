#include "PLMAboutPanelController.h"

#include "framework/foundation/JXApplicationAdditions.h"
#include "platform/appkit/ScrollView.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/ResourceBundle.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"
#include "platform/text/io/RtfReader.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace plmaboutpanel {

// The panel's layout, on the background picture.
constexpr QSize panelSize(560, 340);
constexpr QRect creditsFrame(290, 60, 246, 220);
constexpr QRect versionFrame(28, 248, 240, 20);
constexpr QRect copyrightFrame(28, 272, 240, 34);
constexpr double cornerRadius = 14;

// The label belongs to the parent widget, so callers keep only a plain or guarded pointer.
QLabel* makeLine(QWidget* parent, const QRect& frame, const QColor& color, double pointSize)
{
    auto* field = new QLabel(parent);
    field->setGeometry(frame);
    // Plain text keeps characters such as < or & in the bundle's strings from being read as
    // markup.
    field->setTextFormat(Qt::PlainText);
    field->setWordWrap(true);
    QFont font = field->font();
    font.setPointSizeF(pointSize);
    field->setFont(font);
    QPalette palette = field->palette();
    palette.setColor(QPalette::WindowText, color);
    field->setPalette(palette);
    return field;
}

} // namespace plmaboutpanel

// --- PLMAboutView

PLMAboutView::PLMAboutView(QWidget* parent)
    : QWidget(parent)
    , m_bgImage(platform::Image::imageNamed(QStringLiteral("AboutBox")))
{
}

void PLMAboutView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Source mode replaces the pixels, so the transparent fill really clears them; in the usual
    // SourceOver mode a transparent fill would change nothing. The mode is set back before the
    // picture is drawn, so that its transparent parts blend.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!m_bgImage.isNull())
        m_bgImage.draw(painter, QRectF(QPointF(0, 0), m_bgImage.size()));
}

// --- PLMDismissingAboutPanel

PLMDismissingAboutPanel::PLMDismissingAboutPanel(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("aboutPanel"));
    setAttribute(Qt::WA_TranslucentBackground);
}

PLMDismissingAboutPanel::~PLMDismissingAboutPanel()
{
    // A panel destroyed while visible no longer reaches its own hideEvent, as the derived part is
    // gone by the time QWidget hides it, so the filter is removed here too. Removing a filter that
    // is not installed does nothing.
    qApp->removeEventFilter(this);
}

platform::TextView* PLMDismissingAboutPanel::textView() const
{
    return static_cast<platform::TextView*>(m_textView.data());
}

void PLMDismissingAboutPanel::setTextView(platform::TextView* textView)
{
    m_textView = textView;
}

// The credits area is the scroll view around the text view, or the text view itself when nothing
// encloses it. With the controller's layout, a press at (300, 100) lies in the credits and answers
// false; one at (40, 255) lies on the version line, so its text is copied and the panel closes;
// one at (40, 40) only closes it.
bool PLMDismissingAboutPanel::handleLeftMouseDownAt(QPoint location)
{
    QWidget* credits = m_textView ? platform::enclosingScrollArea(m_textView) : nullptr;
    if (!credits && m_textView)
        credits = m_textView;
    // The scroll view's rectangle is mapped into the panel's coordinates, the ones the location is
    // given in, so this holds however deeply the view is nested.
    if (credits && QRect(credits->mapTo(this, QPoint(0, 0)), credits->size()).contains(location))
        return false;
    if (m_versionTextField && m_versionTextField->geometry().contains(location)) {
        auto data = std::make_unique<QMimeData>();
        data->setText(m_versionTextField->text());
        // The clipboard takes ownership of the data, hence the release.
        QGuiApplication::clipboard()->setMimeData(data.release());
    }
    close();
    return true;
}

bool PLMDismissingAboutPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Every press in the panel, whichever of its views it lands on, passes here first.
    if (event->type() == QEvent::MouseButtonPress) {
        // The filter sits on the whole application, so presses for other windows and for objects
        // that are not widgets come by as well; the cast and the window check let those go on
        // untouched. The position is taken from the global one because the event's local position
        // is relative to the watched child. Answering true swallows the press, so the view beneath
        // never gets it.
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (widget && widget->window() == this && mouse->button() == Qt::LeftButton)
            return handleLeftMouseDownAt(mapFromGlobal(mouse->globalPosition().toPoint()));
    }
    return QWidget::eventFilter(watched, event);
}

void PLMDismissingAboutPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Another window or program taking over closes the panel.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        close();
}

void PLMDismissingAboutPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The filter is installed only while the panel is shown, so a hidden panel, which the
    // controller keeps for the next time, does not look at the application's events.
    qApp->installEventFilter(this);
}

void PLMDismissingAboutPanel::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}

// --- PLMAboutPanelController

PLMAboutPanelController::PLMAboutPanelController() = default;
PLMAboutPanelController::~PLMAboutPanelController() = default;

platform::TextView* PLMAboutPanelController::textView() const
{
    return static_cast<platform::TextView*>(m_textView.data());
}

QString PLMAboutPanelController::versionStringForInfoDictionary(const QVariantMap& info)
{
    // With short version 3.2 and build 3201 the untranslated result is "Version 3.2 (3201)";
    // without a build it is "Version 3.2". A missing short version leaves the place of %1 empty.
    QString version
        = platform::localized("Version %1").arg(info.value(QStringLiteral("CFBundleShortVersionString")).toString());
    const QString build = info.value(QStringLiteral("CFBundleVersion")).toString();
    if (!build.isEmpty())
        version += platform::localized(" (%1)").arg(build);
    return version;
}

platform::AttributedString PLMAboutPanelController::creditsFromResource()
{
    const QString path
        = platform::ResourceBundle::mainBundle().pathForResource(QStringLiteral("Credits"), QStringLiteral("rtf"));
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    // Credits that cannot be parsed end like a missing or unreadable file: as an empty text, not
    // as an error.
    return platform::RtfReader::read(file.readAll()).value_or(platform::AttributedString());
}

std::unique_ptr<QWidget> PLMAboutPanelController::makeWindow()
{
    namespace about = plmaboutpanel;
    // The labels and the background are children of the panel and go with it. The controller holds
    // them through guarded pointers, which turn null once the panel is destroyed.
    auto panel = std::make_unique<PLMDismissingAboutPanel>();
    panel->resize(about::panelSize);
    panel->setWindowTitle(platform::localized("About"));
    // Rounded corners also where no compositor draws translucent windows.
    QPainterPath outline;
    outline.addRoundedRect(QRectF(QPoint(0, 0), about::panelSize), about::cornerRadius, about::cornerRadius);
    panel->setMask(QRegion(outline.toFillPolygon().toPolygon()));
    // Created before the other children, so it lies beneath them in the stacking order.
    auto* background = new PLMAboutView(panel.get());
    background->setObjectName(QStringLiteral("aboutView"));
    background->setGeometry(QRect(QPoint(0, 0), about::panelSize));

    auto* scrollView = new platform::ScrollView(panel.get());
    scrollView->setObjectName(QStringLiteral("creditsScrollView"));
    scrollView->setGeometry(about::creditsFrame);
    scrollView->setHasVerticalScroller(true);
    scrollView->setAutohidesScrollers(true);
    auto* textView = new platform::TextView();
    textView->setObjectName(QStringLiteral("creditsTextView"));
    textView->setEditable(false);
    textView->setVerticallyResizable(true);
    textView->setHorizontallyResizable(false);
    scrollView->setDocumentView(textView);
    // As wide as the scroll view leaves room for beside its bar; as tall as the credits.
    textView->resize(int(about::creditsFrame.width() - scrollView->scrollerWidth() - 2), 10);

    m_versionField = about::makeLine(panel.get(), about::versionFrame, QColor::fromRgbF(0.91f, 0.31f, 0.36f, 1.0f), 12);
    m_versionField->setObjectName(QStringLiteral("versionField"));
    m_copyrightField
        = about::makeLine(panel.get(), about::copyrightFrame, QColor::fromRgbF(0.18f, 0.06f, 0.02f, 1.0f), 10);
    m_copyrightField->setObjectName(QStringLiteral("copyrightField"));
    m_textView = textView;
    panel->setTextView(textView);
    panel->setVersionTextField(m_versionField);
    m_panel = panel.get();
    return panel;
}

void PLMAboutPanelController::windowDidLoad()
{
    platform::WindowController::windowDidLoad();
    QWidget* panel = window();
    // Subtracting the centre of the panel's own rectangle turns the screen's centre into the
    // panel's top left corner. Without a primary screen the panel keeps its position.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        panel->move(screen->availableGeometry().center() - panel->rect().center());

    platform::TextView* textView = this->textView();
    auto* scrollView = static_cast<platform::ScrollView*>(platform::enclosingScrollArea(textView));
    textView->setDrawsBackground(false);
    if (scrollView)
        scrollView->setDrawsBackground(false);

    platform::AttributedString credits = creditsFromResource();
    // The delegate is given the resource's credits and may build on them. No value keeps them,
    // while an empty text counts as a replacement and leaves the credits blank. It must be set
    // before the window loads to be asked at all.
    if (m_delegate) {
        if (std::optional<platform::AttributedString> replaced
            = m_delegate->aboutPanelController_attributedStringForCredits(*this, credits))
            credits = *replaced;
    }
    platform::TextStorage& storage = *textView->textStorage();
    storage.replaceCharacters(platform::Range(0, 0), credits);
    // The whole text is laid out before sizeToFit, so the view takes its height from all of the
    // credits and not from a part. Scrolling to the start comes last, once the size is settled.
    textView->layoutManager()->ensureLayoutForCharacterRange(platform::Range(0, storage.length()));
    textView->sizeToFit();
    textView->scrollRangeToVisible(platform::Range(0, 0));
    textView->setInsertionPointColor(textView->backgroundColor());

    const QVariantMap info = m_info.value_or(JXBundle::mainBundle().infoDictionary);
    m_versionField->setText(versionStringForInfoDictionary(info));
    m_copyrightField->setText(info.value(QStringLiteral("NSHumanReadableCopyright")).toString());
}
