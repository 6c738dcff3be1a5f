/*
 * Sets up the board widget, keeps its settings, puts questions about cards, sections and threads
 * to the data source, and answers reloads, scrolling and frame changes. A setter stores its value
 * first, then refreshes what is derived from it, and then asks for a new layout through reloadData
 * or for a repaint. reloadData runs tile, moves the open editors onto the edited card and posts a
 * notification; the scrolling and single-card methods read the rectangles of the last layout. Two
 * flags shared by reloadData and frameDidChange keep a layout from setting off an endless chain of
 * layouts. A table of names offers the same setters to callers that hold only a string.
 */
#include "framework/corkboard/JXCorkboardView.h"
#include "framework/corkboard/JXCorkboardViewEditorDelegate.h"

#include "framework/corkboard/JXCardTitleEditor.h"
#include "framework/corkboard/JXCorkboardPattern.h"
#include "framework/corkboard/JXLinedTextView.h"
#include "framework/foundation/JXFontAdditions.h"
#include "platform/appkit/ScrollView.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextContainer.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <cmath>

namespace {

// Halves away from zero, as every rounding of the board.
double roundHalfAway(double value)
{
    // std::round ignores the current floating-point rounding mode, so 2.5 gives 3 and -2.5 gives
    // -3 everywhere.
    return std::round(value);
}

platform::Attributes fontOnlyAttributes(const QString& name, double size)
{
    platform::Attributes attributes;
    attributes.insert(platform::FontAttributeName, JXFontAdditions::nonNilFontWithName_size(name, size));
    return attributes;
}

} // namespace

JXCorkboardView::JXCorkboardView(QWidget* parent)
    : QWidget(parent)
{
    setUpCorkboardView();
}

// The order matters: observations end before the state their callbacks use is taken apart, and the
// editors go before the delegate and data source pointers are cleared. Delegate and data source
// are only forgotten here, not deleted; they belong to someone else.
JXCorkboardView::~JXCorkboardView()
{
    m_observations.clear();
    dropAccessibilityElements();
    // The editors may be children of the view: they go first, while the view still exists.
    m_indexCardTitleEditor.reset();
    m_indexCardTextScrollView.reset();
    m_delegateObservation.reset();
    m_delegate = nullptr;
    m_dataSource = nullptr;
    // These arrays are plain structures with a count and a pointer, so they are emptied by hand,
    // matching the JXInit calls in setUpCorkboardView.
    JXEmptyRectArray(&m_cardRects);
    JXEmptyRectArray(&m_sectionRects);
    JXEmptyRectArray(&m_threadRects);
    JXEmptyFloatArray(&m_columnModeRowOrigins);
}

// The first group of settings is written straight to the fields, which avoids a reload for each of
// them. The setters called afterwards also work out dependent values, such as the title height,
// the baseline offset and the average background colour, so replacing those calls with plain
// assignments would leave these values unset.
void JXCorkboardView::setUpCorkboardView()
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::StrongFocus);
    // frameDidChange handles the view's own resizing too, so the view has to post its frame
    // changes.
    platform::setPostsFrameChangedNotifications(this, true);
    // The arrays must be initialised before the setters below run, because those call reloadData,
    // which lays out the cards.
    JXInitRectArray(&m_cardRects);
    JXInitRectArray(&m_sectionRects);
    JXInitRectArray(&m_threadRects);
    JXInitFloatArray(&m_columnModeRowOrigins);

    m_corkboardArrangement = Grid;
    m_cardsAcross = 3;
    m_multipleSectionsMode = OneGrid;
    m_showsGhostCardDragIndicatorsInThreadedView = true;
    m_usesTwoLineTitles = false;
    m_titlesShrinkToFit = false;
    m_minTitleFontSize = 10.0;
    m_interCardSpacing = 30.0;
    m_sizesCardsToFitWidth = true;
    m_fixedSizeCardWidth = 300.0;
    m_indexCardHeightRatio = 0.6;
    m_hasDropShadows = true;
    m_drawsLines = false;
    m_drawsTitleDivider = true;
    m_drawsTextOnLine = true;
    m_insetsLines = true;
    m_gridSize = QSizeF(20, 20);
    m_snapsToGrid = false;
    m_gridOpacity = 0.5;
    m_autoCalculatesCardsAcross = false;
    // Has to be negative before the attribute setters below run: they call endEditing, which takes
    // 0 or more as an edit in progress.
    m_editedCardIndex = -1;
    m_clickedSection = NotFound;
    // These three hold zero only until the title and text attribute setters below recalculate
    // them.
    m_titleHeight = 0;
    m_lineHeight = 0;
    m_baselineOffset = 0;
    setShadowIntensity(0.2);

    setBackgroundColor(JXCorkboardPattern::brush());
    setCardColor(Qt::white);
    setRedAndBlueIndexCardTheme();
    setTextTitleAttributes(fontOnlyAttributes(QStringLiteral("Courier"), 14));
    setImageTitleAttributes(fontOnlyAttributes(QStringLiteral("Chalkboard"), 12));
    setTextAttributes(fontOnlyAttributes(QStringLiteral("Courier"), 12));
    setStampFont(
        platform::FontManager::convertFontToHaveTrait(platform::FontManager::userFont(16), platform::BoldFontMask));
    setStampColor(QColor::fromRgbF(0.65f, 0.25f, 0.25f, 0.3f));

    m_indexCardUndoManager = std::make_unique<platform::UndoManager>();
    installAccessibility();

    // Every scroll step starts this single-shot timer again, so it fires 100 ms after the last
    // step: steps at 0, 60 and 120 ms give one timeout at 220 ms.
    m_redisplayTimer = std::make_unique<QTimer>();
    m_redisplayTimer->setSingleShot(true);
    m_redisplayTimer->setInterval(100);
    QObject::connect(m_redisplayTimer.get(), &QTimer::timeout, this, [this] { redisplayAfterDelay(); });

    // No sender is named here, so frame changes of other views arrive as well; frameDidChange
    // compares the sender and drops those that don't concern the board.
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    m_observations.emplace_back(center,
        center.addObserver(this, platform::ViewFrameDidChangeNotification, nullptr,
            [this](const platform::Notification& notification) { frameDidChange(notification); }));
}

// --- Data source and delegate

void JXCorkboardView::setDataSource(JXCorkboardViewDataSource* dataSource)
{
    // The pointer is borrowed and must stay valid until it is replaced or the view is gone. Null
    // is accepted: the queries below then answer with 0 cards in 1 section.
    m_dataSource = dataSource;
    reloadData();
}

void JXCorkboardView::setDelegate(JXCorkboardViewDelegate* delegate)
{
    // The old observation captured the old delegate's pointer, so it has to end before the
    // delegate changes.
    m_delegateObservation.reset();
    m_delegate = delegate;
    if (!delegate)
        return;
    // The delegate is asked only once, here, whether it wants selection changes; a later change of
    // its answer takes effect at the next setDelegate. The observation names this view as sender,
    // so selections in other boards don't reach the delegate.
    if (delegate->answersCorkboardViewSelectionDidChange()) {
        platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
        m_delegateObservation = platform::ObserverToken(center,
            center.addObserver(JXCorkboardViewSelectionDidChangeNotification, this,
                [delegate](const platform::Notification& notification) {
                    // The captured pointer is used without a check, so a delegate must be taken
                    // off the view with setDelegate before it is destroyed.
                    delegate->corkboardViewSelectionDidChange(notification);
                }));
    }
    reloadData();
}

// --- Settings

void JXCorkboardView::setCorkboardArrangement(int arrangement)
{
    m_corkboardArrangement = arrangement;
    reloadData();
}

void JXCorkboardView::setMultipleSectionsMode(int mode)
{
    m_multipleSectionsMode = mode;
    reloadData();
}

void JXCorkboardView::setCardsAcross(qsizetype across)
{
    // Zero is ignored and leaves the earlier setting in place. A negative number is stored as it
    // is and switches the automatic count on; a positive one switches it off again, so 4 means
    // exactly four and no automatic count.
    if (across == 0)
        return;
    m_cardsAcross = across;
    m_autoCalculatesCardsAcross = across < 0;
    reloadData();
}

void JXCorkboardView::setInterCardSpacing(double spacing)
{
    m_interCardSpacing = spacing;
    // Shadow images are one spacing larger than their card.
    m_shadowCache.clear();
    reloadData();
}

void JXCorkboardView::setSizesCardsToFitWidth(bool sizes)
{
    m_sizesCardsToFitWidth = sizes;
    reloadData();
}

void JXCorkboardView::setFixedSizeCardWidth(double width)
{
    // Widths are kept as whole points: 300.5 becomes 301 and 299.4 becomes 299.
    m_fixedSizeCardWidth = roundHalfAway(width);
    reloadData();
}

void JXCorkboardView::setIndexCardHeightRatio(double ratio)
{
    m_indexCardHeightRatio = ratio;
    reloadData();
}

void JXCorkboardView::setImagesUseIndexCardProportions(bool uses)
{
    m_imagesUseIndexCardProportions = uses;
    reloadData();
}

void JXCorkboardView::setThreadedViewUsesColumns(bool uses)
{
    m_threadedViewUsesColumns = uses;
    reloadData();
}

void JXCorkboardView::setUsesCompactThreadedView(bool uses)
{
    m_usesCompactThreadedView = uses;
    reloadData();
}

void JXCorkboardView::setAllowsFreeformCardResizing(bool allows)
{
    m_allowsFreeformCardResizing = allows;
    reloadData();
}

void JXCorkboardView::setUsesTwoLineTitles(bool uses)
{
    m_usesTwoLineTitles = uses;
    reloadData();
}

void JXCorkboardView::setTitlesShrinkToFit(bool shrinks)
{
    m_titlesShrinkToFit = shrinks;
    reloadData();
}

void JXCorkboardView::setMinTitleFontSize(double size)
{
    m_minTitleFontSize = size;
    reloadData();
}

void JXCorkboardView::setShowsPlaceholderText(bool shows)
{
    m_showsPlaceholderText = shows;
    redisplay();
}

void JXCorkboardView::setUsesRoundedStyle(bool uses)
{
    // The field is set first because the padding is computed from it. The running edit ends before
    // the padding changes, so the text isn't laid out anew under the user's insertion point.
    m_usesRoundedStyle = uses;
    endEditing();
    updateEditorLineFragmentPadding();
    reloadData();
}

void JXCorkboardView::setHasDropShadows(bool has)
{
    m_hasDropShadows = has;
    recreateCardShadowImagesForFastDraw();
    redisplay();
}

void JXCorkboardView::setShadowIntensity(double intensity)
{
    m_shadowIntensity = intensity;
    // Cached shadow images were made with the old intensity, so they are dropped before new ones
    // are created.
    m_shadowCache.clear();
    recreateCardShadowImagesForFastDraw();
    redisplay();
}

void JXCorkboardView::setShowsLabels(bool shows)
{
    m_showsLabels = shows;
    redisplay();
}

void JXCorkboardView::setDrawsLines(bool draws)
{
    m_drawsLines = draws;
    // An existing editor has to be told directly. If there is none yet, createEditorsIfNecessary
    // hands it the stored value when it is made, and the same goes for the line colour and for
    // text standing on the line.
    if (JXLinedTextView* editor = indexCardTextEditor())
        editor->setDrawsLines(draws);
    redisplay();
}

void JXCorkboardView::setDrawsTitleDivider(bool draws)
{
    m_drawsTitleDivider = draws;
    redisplay();
}

void JXCorkboardView::setDrawsTextOnLine(bool onLine)
{
    m_drawsTextOnLine = onLine;
    // The offset depends on the flag just stored, so it is worked out again before the repaint.
    recalculateBaselineOffset();
    if (JXLinedTextView* editor = indexCardTextEditor())
        editor->setDrawsTextOnLine(onLine);
    redisplay();
}

void JXCorkboardView::setInsetsLines(bool insets)
{
    m_insetsLines = insets;
    endEditing();
    updateEditorLineFragmentPadding();
    redisplay();
}

void JXCorkboardView::setShowsCardNumbers(bool shows)
{
    m_showsCardNumbers = shows;
    redisplay();
}

void JXCorkboardView::setCardNumbersRestartAtSections(bool restart)
{
    m_cardNumbersRestartAtSections = restart;
    redisplay();
}

void JXCorkboardView::setCardsUseRightToLeftDirection(bool rightToLeft)
{
    m_cardsUseRightToLeftDirection = rightToLeft;
    reloadData();
}

void JXCorkboardView::setBackgroundColor(const QBrush& color)
{
    // A brush without a style is ignored, so the board keeps its earlier background and average
    // colour.
    if (color.style() == Qt::NoBrush)
        return;
    m_backgroundColor = color;
    // A texture counts by its average colour where a plain colour is needed (borders, contrast).
    const QImage& texture = color.textureImage();
    // Smooth scaling to a single pixel mixes the whole texture into one colour. A texture brush
    // whose image is null counts as black, since there is no pixel to read.
    m_backgroundAverageColor = color.style() != Qt::TexturePattern ? color.color()
        : texture.isNull()                                         ? QColor(Qt::black)
                           : texture.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
    redisplay();
}

void JXCorkboardView::setCardColor(const QColor& color)
{
    m_cardColor = color;
    m_shadowCache.clear();
    // The editor covers the card being edited, so it takes that card's own colour, which
    // colorForCardAtIndex works out and which need not be the board's general one.
    if (JXLinedTextView* editor = indexCardTextEditor(); editor && m_editedCardIndex >= 0)
        editor->setBackgroundColor(colorForCardAtIndex(m_editedCardIndex));
    redisplay();
}

void JXCorkboardView::setDividerColor(const QColor& color)
{
    m_dividerColor = color;
    redisplay();
}

void JXCorkboardView::setLineColor(const QColor& color)
{
    m_lineColor = color;
    if (JXLinedTextView* editor = indexCardTextEditor())
        editor->setLineColor(color);
    redisplay();
}

void JXCorkboardView::setTextTitleAttributes(const platform::Attributes& attributes)
{
    // The edit ends while the old attributes are still in place, so its text reaches the data
    // source before anything is measured again. The title height follows the new attributes and
    // must be current when reloadData lays the cards out.
    endEditing();
    m_textTitleAttributes = attributes;
    recalculateTitleHeight();
    reloadData();
}

void JXCorkboardView::setImageTitleAttributes(const platform::Attributes& attributes)
{
    endEditing();
    m_imageTitleAttributes = attributes;
    recalculateTitleHeight();
    reloadData();
}

void JXCorkboardView::setTextAttributes(const platform::Attributes& attributes)
{
    endEditing();
    m_textAttributes = attributes;
    // Both values come from the new text attributes and have to be ready before the reload, which
    // also resizes an open text editor.
    recalculateLineHeight();
    recalculateBaselineOffset();
    reloadData();
}

void JXCorkboardView::setStampFont(const QFont& font)
{
    m_stampFont = font;
    reloadData();
}

void JXCorkboardView::setStampColor(const QColor& color)
{
    m_stampColor = color;
    reloadData();
}

void JXCorkboardView::setGridSize(QSizeF size)
{
    m_gridSize = size;
    // The grid shows only while freeform cards snap to it; otherwise the new size just waits in
    // its field.
    if (m_snapsToGrid && m_corkboardArrangement == Freeform)
        redisplay();
}

void JXCorkboardView::setSnapsToGrid(bool snaps)
{
    m_snapsToGrid = snaps;
    if (snaps && m_corkboardArrangement == Freeform)
        redisplay();
}

void JXCorkboardView::setGridOpacity(double opacity)
{
    m_gridOpacity = opacity;
    if (m_snapsToGrid && m_corkboardArrangement == Freeform)
        redisplay();
}

void JXCorkboardView::setTextChecking(int which, bool enabled)
{
    // The index is used as given, so it must lie within m_textChecking.
    m_textChecking[which] = enabled;
    applyTextCheckingToEditor();
}

void JXCorkboardView::applyTextCheckingToEditor()
{
    // Without an editor nothing is lost: the switches stay in m_textChecking, and
    // createEditorsIfNecessary calls this method once the editor exists.
    JXLinedTextView* editor = indexCardTextEditor();
    if (!editor)
        return;
    editor->setContinuousSpellCheckingEnabled(m_textChecking[0]);
    editor->setAutomaticQuoteSubstitutionEnabled(m_textChecking[2]);
    editor->setAutomaticSpellingCorrectionEnabled(m_textChecking[3]);
    editor->setAutomaticDashSubstitutionEnabled(m_textChecking[6]);
}

void JXCorkboardView::endEditing()
{
    // Taking the focus from the editor ends the edit, which hands its text to the data source.
    if (m_editedCardIndex >= 0)
        endEditingFromKeyboard();
}

JXLinedTextView* JXCorkboardView::indexCardTextEditor() const
{
    // Gives null before the editor has been created, so callers test the result each time.
    return qobject_cast<JXLinedTextView*>(m_indexCardTextEditor.data());
}

// Creates each editor the first time it is needed and leaves an existing one alone, so it can be
// called before every edit. The two are tested separately; a missing title editor is made even
// when the text editor is already there.
void JXCorkboardView::createEditorsIfNecessary()
{
    if (!m_indexCardTextEditor) {
        m_indexCardTextScrollView = std::make_unique<platform::ScrollView>();
        // Only a starting size: reloadData gives the scroll view the text rectangle of the edited
        // card once it is a child of the board.
        m_indexCardTextScrollView->resize(100, 100);
        m_indexCardTextScrollView->setFrameShape(QFrame::NoFrame);
        m_indexCardTextScrollView->setHasHorizontalScroller(false);
        m_indexCardTextScrollView->setHasVerticalScroller(true);
        m_indexCardTextScrollView->setAutohidesScrollers(true);
        auto* editor = new JXLinedTextView;
        editor->resize(m_indexCardTextScrollView->contentView()->size());
        editor->setDrawsLinesOverImage(true);
        editor->setRichText(false);
        editor->setImportsGraphics(false);
        editor->setAllowsUndo(true);
        editor->setDrawsLines(m_drawsLines);
        editor->setDrawsTextOnLine(m_drawsTextOnLine);
        editor->setLineColor(m_lineColor);
        m_indexCardTextScrollView->setDocumentView(editor);
        // A freeform card grows with the text typed into it (frameDidChange).
        platform::setPostsFrameChangedNotifications(editor, true);
        // Must be set before the two calls below, since both find the editor through
        // indexCardTextEditor and would return without doing anything.
        m_indexCardTextEditor = editor;
        applyTextCheckingToEditor();
        updateEditorLineFragmentPadding();
    }
    if (!m_indexCardTitleEditor) {
        m_indexCardTitleEditor = std::make_unique<JXCardTitleEditor>();
        m_indexCardTitleEditor->resize(50, 20);
        m_indexCardTitleEditor->setAttribute(Qt::WA_MacShowFocusRect, false);
        // Completions of the title go through the delegate, which may replace the proposed words.
        m_indexCardTitleEditor->setCompletionSource([this](const QStringList& words, const QString& partial) {
            // The delegate is looked up at each completion, not captured, so one set after the
            // editor was created is used as well. If it gives no answer, the proposed words stay;
            // an empty list is an answer and shows nothing.
            if (!m_delegate)
                return words;
            return m_delegate->corkboardView_completions_forPartialWord(*this, words, partial).value_or(words);
        });
    }
}

void JXCorkboardView::updateEditorLineFragmentPadding()
{
    JXLinedTextView* editor = indexCardTextEditor();
    if (!editor || !editor->textContainer())
        return;
    // Either the rounded style or inset lines is enough for the narrow padding of 2 points; only
    // with both off does the text start 6 points in.
    editor->textContainer()->setLineFragmentPadding(m_usesRoundedStyle || m_insetsLines ? 2.0 : 6.0);
}

void JXCorkboardView::setRedAndBlueIndexCardTheme()
{
    // Going through the setters matters for the line colour, which an open text editor must
    // receive too.
    setDividerColor(QColor::fromRgbF(0.949f, 0.502f, 0.459f, 1.0f));
    setLineColor(QColor::fromRgbF(0.561f, 0.773f, 0.894f, 1.0f));
}

void JXCorkboardView::setBlueAndBlackIndexCardTheme()
{
    setDividerColor(QColor::fromRgbF(0.541f, 0.659f, 0.9f, 1.0f));
    setLineColor(QColor::fromRgbF(0.8f, 0.8f, 0.8f, 1.0f));
}

// --- Settings by name

namespace {

// One named setting with the types of its accessors hidden, so that settings of different types
// fit in one table. set returns false for a value of the wrong type and then leaves the view
// untouched.
struct Setting {
    std::function<bool(JXCorkboardView&, const QVariant&)> set;
    std::function<QVariant(const JXCorkboardView&)> get;
};

// This looks at the type, not the content: a string counts as convertible to int, and one that
// holds no number arrives as 0. An invalid variant is refused.
template <typename T> bool convertible(const QVariant& value)
{
    return value.isValid() && value.canConvert<T>();
}

// The lambdas capture member pointers and receive the view as an argument, so one table entry
// serves every board.
template <typename T> Setting makeSetting(void (JXCorkboardView::*setter)(T), T (JXCorkboardView::*getter)() const)
{
    return {[setter](JXCorkboardView& view, const QVariant& value) {
                if (!convertible<T>(value))
                    return false;
                (view.*setter)(value.value<T>());
                return true;
            },
        [getter](const JXCorkboardView& view) { return QVariant::fromValue((view.*getter)()); }};
}

Setting colorSetting(void (JXCorkboardView::*setter)(const QColor&), QColor (JXCorkboardView::*getter)() const)
{
    return {[setter](JXCorkboardView& view, const QVariant& value) {
                // The type must match exactly. A QVariant could turn a string into a colour by
                // itself, but such a value is refused here.
                if (value.metaType() != QMetaType::fromType<QColor>())
                    return false;
                (view.*setter)(value.value<QColor>());
                return true;
            },
        [getter](const JXCorkboardView& view) { return QVariant::fromValue((view.*getter)()); }};
}

Setting attributesSetting(void (JXCorkboardView::*setter)(const platform::Attributes&),
    const platform::Attributes& (JXCorkboardView::*getter)() const)
{
    return {[setter](JXCorkboardView& view, const QVariant& value) {
                // Attributes can come in their own type or as a plain map of names to values,
                // which is wrapped first. No other type is tried, even if it could be converted.
                if (value.metaType() == QMetaType::fromType<platform::Attributes>())
                    (view.*setter)(value.value<platform::Attributes>());
                else if (value.metaType() == QMetaType::fromType<QVariantMap>())
                    (view.*setter)(platform::Attributes(value.toMap()));
                else
                    return false;
                return true;
            },
        [getter](const JXCorkboardView& view) { return QVariant::fromValue((view.*getter)()); }};
}

// The table is built at the first call and shared by all boards from then on. Its strings are what
// callers pass to setValueForKey and valueForKey, so renaming an entry breaks those callers
// without a compiler error, and a new setting can be reached by name only after it is added here.
const QHash<QString, Setting>& settingsByName()
{
    using V = JXCorkboardView;
    static const QHash<QString, Setting> settings {
        {QStringLiteral("corkboardArrangement"),
            makeSetting<int>(&V::setCorkboardArrangement, &V::corkboardArrangement)},
        {QStringLiteral("multipleSectionsMode"),
            makeSetting<int>(&V::setMultipleSectionsMode, &V::multipleSectionsMode)},
        {QStringLiteral("cardsAcross"), makeSetting<qsizetype>(&V::setCardsAcross, &V::cardsAcross)},
        {QStringLiteral("autoCalculatesCardsAcross"),
            makeSetting<bool>(&V::setAutoCalculatesCardsAcross, &V::autoCalculatesCardsAcross)},
        {QStringLiteral("interCardSpacing"), makeSetting<double>(&V::setInterCardSpacing, &V::interCardSpacing)},
        {QStringLiteral("sizesCardsToFitWidth"),
            makeSetting<bool>(&V::setSizesCardsToFitWidth, &V::sizesCardsToFitWidth)},
        {QStringLiteral("fixedSizeCardWidth"), makeSetting<double>(&V::setFixedSizeCardWidth, &V::fixedSizeCardWidth)},
        {QStringLiteral("indexCardHeightRatio"),
            makeSetting<double>(&V::setIndexCardHeightRatio, &V::indexCardHeightRatio)},
        {QStringLiteral("imagesUseIndexCardProportions"),
            makeSetting<bool>(&V::setImagesUseIndexCardProportions, &V::imagesUseIndexCardProportions)},
        {QStringLiteral("threadedViewUsesColumns"),
            makeSetting<bool>(&V::setThreadedViewUsesColumns, &V::threadedViewUsesColumns)},
        {QStringLiteral("usesCompactThreadedView"),
            makeSetting<bool>(&V::setUsesCompactThreadedView, &V::usesCompactThreadedView)},
        {QStringLiteral("showsGhostCardDragIndicatorsInThreadedView"),
            makeSetting<bool>(
                &V::setShowsGhostCardDragIndicatorsInThreadedView, &V::showsGhostCardDragIndicatorsInThreadedView)},
        {QStringLiteral("allowsFreeformCardResizing"),
            makeSetting<bool>(&V::setAllowsFreeformCardResizing, &V::allowsFreeformCardResizing)},
        {QStringLiteral("usesTwoLineTitles"), makeSetting<bool>(&V::setUsesTwoLineTitles, &V::usesTwoLineTitles)},
        {QStringLiteral("titlesShrinkToFit"), makeSetting<bool>(&V::setTitlesShrinkToFit, &V::titlesShrinkToFit)},
        {QStringLiteral("minTitleFontSize"), makeSetting<double>(&V::setMinTitleFontSize, &V::minTitleFontSize)},
        {QStringLiteral("showsPlaceholderText"),
            makeSetting<bool>(&V::setShowsPlaceholderText, &V::showsPlaceholderText)},
        {QStringLiteral("usesRoundedStyle"), makeSetting<bool>(&V::setUsesRoundedStyle, &V::usesRoundedStyle)},
        {QStringLiteral("hasDropShadows"), makeSetting<bool>(&V::setHasDropShadows, &V::hasDropShadows)},
        {QStringLiteral("shadowIntensity"), makeSetting<double>(&V::setShadowIntensity, &V::shadowIntensity)},
        {QStringLiteral("showsLabels"), makeSetting<bool>(&V::setShowsLabels, &V::showsLabels)},
        {QStringLiteral("drawsLines"), makeSetting<bool>(&V::setDrawsLines, &V::drawsLines)},
        {QStringLiteral("drawsTitleDivider"), makeSetting<bool>(&V::setDrawsTitleDivider, &V::drawsTitleDivider)},
        {QStringLiteral("drawsTextOnLine"), makeSetting<bool>(&V::setDrawsTextOnLine, &V::drawsTextOnLine)},
        {QStringLiteral("insetsLines"), makeSetting<bool>(&V::setInsetsLines, &V::insetsLines)},
        {QStringLiteral("showsCardNumbers"), makeSetting<bool>(&V::setShowsCardNumbers, &V::showsCardNumbers)},
        {QStringLiteral("cardNumbersRestartAtSections"),
            makeSetting<bool>(&V::setCardNumbersRestartAtSections, &V::cardNumbersRestartAtSections)},
        {QStringLiteral("cardsUseRightToLeftDirection"),
            makeSetting<bool>(&V::setCardsUseRightToLeftDirection, &V::cardsUseRightToLeftDirection)},
        {QStringLiteral("returnEndsEditing"), makeSetting<bool>(&V::setReturnEndsEditing, &V::returnEndsEditing)},
        {QStringLiteral("drawsBlankCardsAsGhosts"),
            makeSetting<bool>(&V::setDrawsBlankCardsAsGhosts, &V::drawsBlankCardsAsGhosts)},
        {QStringLiteral("backgroundColor"),
            {[](V& view, const QVariant& value) {
                 // A brush is taken as it is, texture included, while a colour is wrapped in a
                 // solid brush. Reading the setting back gives a brush in both cases.
                 if (value.metaType() == QMetaType::fromType<QBrush>())
                     view.setBackgroundColor(value.value<QBrush>());
                 else if (value.metaType() == QMetaType::fromType<QColor>())
                     view.setBackgroundColor(QBrush(value.value<QColor>()));
                 else
                     return false;
                 return true;
             },
                [](const V& view) { return QVariant::fromValue(view.backgroundColor()); }}},
        {QStringLiteral("cardColor"), colorSetting(&V::setCardColor, &V::cardColor)},
        {QStringLiteral("dividerColor"), colorSetting(&V::setDividerColor, &V::dividerColor)},
        {QStringLiteral("lineColor"), colorSetting(&V::setLineColor, &V::lineColor)},
        {QStringLiteral("stampColor"), colorSetting(&V::setStampColor, &V::stampColor)},
        {QStringLiteral("textTitleAttributes"), attributesSetting(&V::setTextTitleAttributes, &V::textTitleAttributes)},
        {QStringLiteral("imageTitleAttributes"),
            attributesSetting(&V::setImageTitleAttributes, &V::imageTitleAttributes)},
        {QStringLiteral("textAttributes"), attributesSetting(&V::setTextAttributes, &V::textAttributes)},
        {QStringLiteral("stampFont"),
            {[](V& view, const QVariant& value) {
                 // Only a real QFont is accepted; a font description in a string is refused.
                 if (value.metaType() != QMetaType::fromType<QFont>())
                     return false;
                 view.setStampFont(value.value<QFont>());
                 return true;
             },
                [](const V& view) { return QVariant::fromValue(view.stampFont()); }}},
        {QStringLiteral("gridSize"), makeSetting<QSizeF>(&V::setGridSize, &V::gridSize)},
        {QStringLiteral("snapsToGrid"), makeSetting<bool>(&V::setSnapsToGrid, &V::snapsToGrid)},
        {QStringLiteral("gridOpacity"), makeSetting<double>(&V::setGridOpacity, &V::gridOpacity)},
        {QStringLiteral("continuousSpellCheckingEnabled"),
            makeSetting<bool>(&V::setContinuousSpellCheckingEnabled, &V::isContinuousSpellCheckingEnabled)},
        {QStringLiteral("grammarCheckingEnabled"),
            makeSetting<bool>(&V::setGrammarCheckingEnabled, &V::isGrammarCheckingEnabled)},
        {QStringLiteral("automaticQuoteSubstitutionEnabled"),
            makeSetting<bool>(&V::setAutomaticQuoteSubstitutionEnabled, &V::isAutomaticQuoteSubstitutionEnabled)},
        {QStringLiteral("automaticSpellingCorrectionEnabled"),
            makeSetting<bool>(&V::setAutomaticSpellingCorrectionEnabled, &V::isAutomaticSpellingCorrectionEnabled)},
        {QStringLiteral("automaticDataDetectionEnabled"),
            makeSetting<bool>(&V::setAutomaticDataDetectionEnabled, &V::isAutomaticDataDetectionEnabled)},
        {QStringLiteral("automaticTextReplacementEnabled"),
            makeSetting<bool>(&V::setAutomaticTextReplacementEnabled, &V::isAutomaticTextReplacementEnabled)},
        {QStringLiteral("automaticDashSubstitutionEnabled"),
            makeSetting<bool>(&V::setAutomaticDashSubstitutionEnabled, &V::isAutomaticDashSubstitutionEnabled)},
    };
    return settings;
}

} // namespace

bool JXCorkboardView::setValueForKey(const QString& key, const QVariant& value)
{
    const auto found = settingsByName().constFind(key);
    // True means that the name is known and the value's type fitted. The setter may still ignore
    // the value, as setCardsAcross does with 0.
    return found != settingsByName().constEnd() && found->set(*this, value);
}

QVariant JXCorkboardView::valueForKey(const QString& key) const
{
    const auto found = settingsByName().constFind(key);
    // An unknown name gives an invalid variant, which the caller can tell from a stored value with
    // isValid.
    return found == settingsByName().constEnd() ? QVariant() : found->get(*this);
}

// --- Queries over the data source

qsizetype JXCorkboardView::numberOfCards() const
{
    if (!m_dataSource)
        return 0;
    // The data source's methods take a view that is not const, hence the cast in this and the
    // following queries.
    auto* self = const_cast<JXCorkboardView*>(this);
    const std::optional<qsizetype> sections = m_dataSource->numberOfSectionsInCorkboardView(*self);
    // Counting by section needs both a number of sections and an answer for section 0; if either
    // is missing, the source's overall count is used. Once counting by section, a section without
    // an answer adds 0, so answers of 4, none and 2 make 6.
    if (sections && m_dataSource->corkboardView_numberOfCardsInSectionAtIndex(*self, 0).has_value()) {
        qsizetype total = 0;
        for (qsizetype i = 0; i < *sections; ++i)
            total += m_dataSource->corkboardView_numberOfCardsInSectionAtIndex(*self, i).value_or(0);
        return total;
    }
    return std::max<qsizetype>(0, m_dataSource->numberOfCardsInCorkboardView(*self).value_or(0));
}

qsizetype JXCorkboardView::numberOfSections() const
{
    if (!m_dataSource)
        return 1;
    // No data source, or one that doesn't answer, means one section, so callers need no special
    // case for a board without sections.
    return m_dataSource->numberOfSectionsInCorkboardView(*const_cast<JXCorkboardView*>(this)).value_or(1);
}

qsizetype JXCorkboardView::numberOfCardsInSection(qsizetype section) const
{
    if (!m_dataSource)
        return 0;
    return m_dataSource->corkboardView_numberOfCardsInSectionAtIndex(*const_cast<JXCorkboardView*>(this), section)
        .value_or(0);
}

// Returns the section a card lies in and writes the index of that section's first card to offset,
// which may be null. With sections of 4, 3 and 5 cards, index 5 gives section 1 and offset 4, so
// it is the card at position 1 there.
qsizetype JXCorkboardView::sectionIndexForCardIndex_cardOffset(qsizetype index, qsizetype* offset) const
{
    const auto answer = [offset](qsizetype section, qsizetype first) {
        if (offset)
            *offset = first;
        return section;
    };
    const qsizetype sections = numberOfSections();
    // With a single section the answer is 0 and 0 for any index, even one out of range, because
    // the range check comes after this.
    if (sections == 1)
        return answer(0, 0);
    const qsizetype count = numberOfCards();
    // An index equal to the count is allowed: it names the place after the last card.
    if (index < 0 || index > count)
        return answer(NotFound, NotFound);
    auto* self = const_cast<JXCorkboardView*>(this);
    const bool sectioned = m_dataSource && m_dataSource->numberOfSectionsInCorkboardView(*self)
        && m_dataSource->corkboardView_numberOfCardsInSectionAtIndex(*self, 0);
    if (sectioned) {
        // The place after the last card belongs to the last section, so the loop then stops short
        // of it and the return below answers. With 4, 3 and 5 cards, index 12 gives section 2 and
        // offset 7.
        const qsizetype walked = index == count ? sections - 1 : sections;
        if (walked < 1)
            return answer(0, 0);
        qsizetype total = 0;
        for (qsizetype section = 0; section < walked; ++section) {
            const qsizetype cards = numberOfCardsInSection(section);
            // An empty section can't satisfy this and is passed over: with 4, 0 and 3 cards, index
            // 4 gives section 2 and offset 4.
            if (total + cards > index)
                return answer(section, total);
            total += cards;
        }
        return answer(walked, total);
    }
    if (m_dataSource && m_dataSource->numberOfCardsInCorkboardView(*self))
        return answer(0, 0);
    return answer(NotFound, NotFound);
}

bool JXCorkboardView::isImageCardAtIndex(qsizetype index) const
{
    if (!m_dataSource)
        return false;
    auto* self = const_cast<JXCorkboardView*>(this);
    // The direct answer comes first because it spares fetching the image. Only without one is the
    // image itself requested, and a null image doesn't make an image card.
    if (const std::optional<bool> image = m_dataSource->corkboardView_cardAtIndexIsImage(*self, index))
        return *image;
    const std::optional<platform::Image> image
        = m_dataSource->corkboardView_imageForCardAtIndex_forFastDrawing(*self, index, m_useFastDrawing);
    return image && !image->isNull();
}

qsizetype JXCorkboardView::numberOfThreads() const
{
    return m_dataSource ? m_dataSource->numberOfThreadsInCorkboardView(*const_cast<JXCorkboardView*>(this)).value_or(0)
                        : 0;
}

qsizetype JXCorkboardView::threadForCardAtIndex(qsizetype index) const
{
    // -1 stands for a card without a thread, as well as for a missing data source.
    return m_dataSource
        ? m_dataSource->corkboardView_threadForCardAtIndex(*const_cast<JXCorkboardView*>(this), index).value_or(-1)
        : -1;
}

QList<qsizetype> JXCorkboardView::cardIndexesInDrawingOrder() const
{
    const qsizetype count = numberOfCards();
    if (m_corkboardArrangement == Freeform && count > 0 && m_dataSource) {
        const std::optional<QList<qsizetype>> order
            = m_dataSource->freeformDrawingOrderForCorkboardView(*const_cast<JXCorkboardView*>(this));
        // A stale order (of another count) could name cards that no longer exist.
        if (order && order->size() == count)
            return *order;
    }
    QList<qsizetype> indexes;
    indexes.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        indexes.append(i);
    return indexes;
}

bool JXCorkboardView::hasColumns() const
{
    if (m_corkboardArrangement == LabelThreads)
        return m_threadedViewUsesColumns;
    // A single card across counts as columns whatever the sections mode is.
    return (isDisplayingMultipleSections() && m_multipleSectionsMode == SectionColumns) || m_cardsAcross == 1;
}

// --- Selection

// --- Reload and scrolling

void JXCorkboardView::reloadData()
{
    const qsizetype count = numberOfCards();
    for (qsizetype index : m_selectedCardIndexes) {
        // One selected index beyond the new count is enough to ask for an empty selection. The
        // loop has to end right there, since that call is meant to change the very collection
        // being walked.
        if (index >= count) {
            selectCardIndexes_byExtendingSelection_bringToFront({}, false, false);
            break;
        }
    }
    // The layout comes before everything below, because the editors' frames and the observers of
    // the notification depend on the new rectangles.
    tile();
    update();
    followEditedCardAfterReload();
    // Only editors that are children of the board are moved; one that sits elsewhere or has no
    // parent keeps its geometry.
    if (m_editedCardIndex >= 0) {
        if (m_indexCardTextScrollView && m_indexCardTextScrollView->parentWidget() == this) {
            const QRectF frame = textEditorRectForCardAtIndex(m_editedCardIndex);
            m_indexCardTextScrollView->setGeometry(frame.toRect());
            if (JXLinedTextView* editor = indexCardTextEditor()) {
                // The minimum keeps the editor as wide as its card's text area, and at least
                // minimumTextHeight tall, when it then shrinks or grows to its text.
                editor->setMinSize(QSizeF(frame.width(), minimumTextHeight()));
                editor->sizeToFit();
            }
        }
        if (m_indexCardTitleEditor && m_indexCardTitleEditor->parentWidget() == this)
            m_indexCardTitleEditor->setGeometry(titleEditorFrameForCardAtIndex(m_editedCardIndex).toRect());
    }
    platform::NotificationCenter::defaultCenter().post(JXCorkboardViewDidReloadNotification, this);
    // The enclosing viewport changed size during tile, for instance because a scroll bar appeared,
    // so the layout runs once more for the new size. m_reloadingForOwnFrame stops the inner call
    // from doing the same, which limits this to two layouts. Observers get the reload notification
    // from both.
    if (m_clipChangedWhileTiling && !m_reloadingForOwnFrame) {
        m_clipChangedWhileTiling = false;
        m_reloadingForOwnFrame = true;
        reloadData();
        m_reloadingForOwnFrame = false;
        m_clipChangedWhileTiling = false;
    }
}

void JXCorkboardView::reloadCardAtIndex(qsizetype index)
{
    // The index is checked against the last layout and against the data source, since the source
    // may have gained or lost cards since then. toAlignedRect rounds outwards, so edges at 10.4
    // and 50.2 repaint from 10 to 51 and no partly covered pixel is left over.
    if (index >= 0 && index < qsizetype(m_cardRects.count) && index < numberOfCards())
        update(m_cardRects.array[index].toAlignedRect());
}

void JXCorkboardView::scrollCardAtIndexToVisible(qsizetype index)
{
    if (index < 0 || index >= numberOfCards() || index >= qsizetype(m_cardRects.count))
        return;
    const double s = m_interCardSpacing;
    // The spacing on each side brings the card's surroundings into view too: with a spacing of 30,
    // a card of 300 by 180 at 30, 30 asks for 360 by 240 at 0, 0.
    const QRectF rect = m_cardRects.array[index].adjusted(-s, -s, s, s);
    if (platform::ScrollView* scrollView = platform::enclosingScrollView(this))
        scrollView->scrollRectToVisible(this, rect);
}

void JXCorkboardView::scrollToSection(qsizetype section)
{
    platform::ScrollView* scrollView = platform::enclosingScrollView(this);
    if (!scrollView)
        return;
    // Section 0, a board with one section and a section beyond the last layout's rectangles all
    // scroll to the top left corner. From right to left, a section ending at x 900 in a visible
    // width of 600 scrolls to x 300.
    QPointF point(0, 0);
    if (section != 0 && section < qsizetype(m_sectionRects.count) && numberOfSections() != 1) {
        const QRectF rect = m_sectionRects.array[section];
        point = rect.topLeft();
        // From the right, the section's right edge comes to the visible area's right edge.
        if (m_cardsUseRightToLeftDirection)
            point.setX(rect.right() - scrollView->contentSize().width());
    }
    scrollView->scrollClipViewToPoint(*scrollView->contentView(), point);
}

void JXCorkboardView::frameDidChange(const platform::Notification& notification)
{
    // The frame tiling itself sets reloads nothing: a scroll bar that comes and goes with it cannot make the
    // layout swing back and forth.
    QAbstractScrollArea* area = platform::enclosingScrollArea(this);
    // The notification comes from within the layout, so reloading here would start another one
    // inside it. The flag is left for reloadData to act on after it has finished, and it isn't set
    // again during that extra layout.
    if (m_settingTiledFrame) {
        // A scroll bar that came or went with the new frame gets one more layout, after this one.
        if (area && notification.object == static_cast<const void*>(area->viewport()) && !m_reloadingForOwnFrame)
            m_clipChangedWhileTiling = true;
        return;
    }
    const bool own = notification.object == static_cast<const void*>(this);
    const bool clip = area && notification.object == static_cast<const void*>(area->viewport());
    // Typing into a freeform card makes its editor grow, and the card must follow. This counts
    // only while the editor is in the board and freeform cards may be resized.
    const bool growingEditor = m_indexCardTextEditor
        && notification.object == static_cast<const void*>(m_indexCardTextEditor.data()) && m_indexCardTextScrollView
        && m_indexCardTextScrollView->parentWidget() == this && m_corkboardArrangement == Freeform
        && m_allowsFreeformCardResizing;
    if (own || clip || growingEditor)
        reloadData();
    if (clip || own)
        observeEnclosingClipView();
}

void JXCorkboardView::observeEnclosingClipView()
{
    auto* clip = qobject_cast<platform::ClipView*>(parentWidget());
    // Without this test each frame change would drop the connection and make it again.
    if (clip == m_observedClipView)
        return;
    // The old clip view may live on after the board has moved to another parent, and its scrolling
    // must no longer reach the board.
    QObject::disconnect(m_clipViewConnection);
    m_observedClipView = clip;
    if (clip)
        m_clipViewConnection
            = QObject::connect(clip, &platform::ClipView::boundsDidChange, this, [this] { clipViewBoundsDidChange(); });
}

bool JXCorkboardView::event(QEvent* event)
{
    // Qt sends this once the new parent is in place, so parentWidget already gives the new clip
    // view, or none.
    if (event->type() == QEvent::ParentChange)
        observeEnclosingClipView();
    // The selection is drawn differently in the key window.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        update();
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = toolTipAtPoint(help->pos());
        // Hiding clears a tip left from the previous position. Ignoring the event lets Qt offer it
        // to the parent widget.
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        return true;
    }
    return QWidget::event(event);
}

void JXCorkboardView::clipViewBoundsDidChange()
{
    // The flag also goes to the data source with image requests, so it may answer with something
    // quicker to draw while scrolling lasts.
    m_useFastDrawing = true;
    m_redisplayTimer->start();
}

void JXCorkboardView::redisplayAfterDelay()
{
    // Cleared before the update, so that the repaint it leads to draws at full quality.
    m_useFastDrawing = false;
    update();
}

void JXCorkboardView::setMarqueeSelectionBounds(QRectF rect)
{
    m_marqueeSelectionBounds = rect;
    update();
}

void JXCorkboardView::setDragBarRect(QRectF rect)
{
    m_dragBarRect = rect;
    update();
}

void JXCorkboardView::setGhostCardRect(QRectF rect)
{
    m_ghostCardRect = rect;
    update();
}

void JXCorkboardView::setDropTarget(qsizetype index, int operation, qsizetype thread)
{
    // Only records the target, without asking for a repaint; setDragBarRect and setGhostCardRect
    // ask for their own.
    m_dropTargetIndex = index;
    m_dropOperation = operation;
    m_dropThreadIndex = thread;
}

void JXCorkboardView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The event's rectangle encloses everything that needs painting, so drawRect can limit its
    // work to it.
    drawRect(painter, QRectF(event->rect()));
}
