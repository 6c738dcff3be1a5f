// The live statistics of a text editor: the footer field, target notifications, the statistics popover and
// the field's tool tip.
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/textview/PLMTextView.h"
#include "framework/controls/JXPopoverTextField.h"
#include "framework/controls/PLMUserNotificationCenter.h"
#include "framework/foundation/JXAttributedStringAttributeUtilities.h"
#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXTextStorageProtocols.h"
#include "framework/text/JXWordCounting.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAlignment.h"
#include "platform/text/TextBoundaries.h"
#include "platform/text/TextStorage.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <limits>

using platform::Range;

namespace plmtexteditorstatistics {

// The target of the delayed notification posts: one for the whole program, as the posts are the class's.
const char postTarget = 0;
// Together with the address of postTarget and the posted map, this names a delayed post, so that
// an equal pending one can be found and cancelled. The value of postTarget is not read.
const QString postAction = QStringLiteral("postUserNotification");

// The pause in typing after which the footer is refreshed, and the longest it waits while typing goes on.
constexpr int statisticsPauseMilliseconds = 250;
constexpr qint64 statisticsLongestWaitMilliseconds = 1000;

// Takes the family from the application's font but fixes the size at 11 points, so plain and bold
// parts of the footer match in height whatever size the application uses.
QFont systemFont(bool bold)
{
    QFont font = QApplication::font();
    font.setPointSizeF(11);
    font.setBold(bold);
    return font;
}

qint64 wordCountOfStorage(const platform::TextStorage& storage)
{
    // The cast goes sideways, from the storage's base to a separate interface. A storage that
    // counts words itself answers directly; for any other the whole string is scanned, with
    // hyphenated words counted as one.
    if (const auto* counting = dynamic_cast<const JXWordCountingTextStorageMethods*>(&storage))
        return counting->wordCount();
    return JXWordCounting::wordCountForRange(storage.string(), Range(0, storage.length()), false);
}

// The range must lie within the storage. The footer checks this before calling, since the text may
// have changed under a selection.
qint64 wordCountOfStorageRange(const platform::TextStorage& storage, Range range)
{
    if (const auto* counting = dynamic_cast<const JXWordCountingTextStorageMethods*>(&storage))
        return counting->wordCountForRange(range);
    return JXWordCounting::wordCountForRange(storage.string(), range, false);
}

bool countsHyphenatedWordsSeparately(const platform::TextStorage& storage)
{
    const auto* counting = dynamic_cast<const JXWordCountingTextStorageMethods*>(&storage);
    // A storage without the counting interface answers false, the same rule the two functions
    // above use when they count for themselves.
    return counting && counting->countsHyphenatedWordsSeparately();
}

// Joined text counts the items' own characters, not its titles and separators.
qint64 characterCountOfStorage(const platform::TextStorage& storage)
{
    if (const auto* aggregate = dynamic_cast<const JXAggregateTextStorage*>(&storage))
        return aggregate->componentsCharacterCount();
    return storage.length();
}

bool isBlank(const QString& text, Range range)
{
    // An empty range is blank, as the loop does not run. The range must lie inside the text,
    // because at() does not allow an index past the end.
    for (qsizetype index = range.location; index < range.max(); ++index) {
        if (!text.at(index).isSpace())
            return false;
    }
    return true;
}

// Sentences of the whole text. Blank pieces are no sentences: the line feeds put before each note would
// otherwise count as sentences of their own.
qint64 sentenceCount(const QString& text)
{
    qint64 count = 0;
    platform::enumerateSubstrings(
        text, Range(0, text.size()), platform::TextUnit::Sentences, [&](Range sentence, Range, bool&) {
            if (!isBlank(text, sentence))
                ++count;
        });
    return count;
}

qint64 saturatingSum(qint64 a, qint64 b)
{
    // Only a positive b can push the sum past the maximum, so only that is tested, and by
    // subtraction, because the addition itself would overflow. With a at the maximum minus 7 and b
    // at 100, the result is the maximum. A negative b is not guarded; the one caller passes none.
    if (b > 0 && a > std::numeric_limits<qint64>::max() - b)
        return std::numeric_limits<qint64>::max();
    return a + b;
}

} // namespace plmtexteditorstatistics

// --- Set-up

void PLMTextEditorController::setUpStatistics()
{
    // Created without a parent. Until someone places it, the editor is responsible for deleting
    // it, which setStatisticsTextField does.
    auto* field = new JXPopoverTextField();
    field->setObjectName(QStringLiteral("statisticsTextField"));
    field->setAccessibleName(platform::localized("Text Statistics"));
    field->setAlignment(Qt::AlignCenter);
    setStatisticsTextField(field);
    // Both observers listen to every sender, as the shown storage and the field can be replaced
    // during the editor's life. The handlers compare the sender with the current one instead.
    m_observers.push_back(platform::observe(JXTextStorageStatisticsDidChangeNotification, nullptr,
        [this](const platform::Notification& notification) { textStatisticsDidChange(notification); }));
    m_observers.push_back(platform::observe(JXPopoverTextFieldWillShowPopoverNotification, nullptr,
        [this](const platform::Notification& notification) { statisticsPopoverWillShow(notification); }));
    // The three switches follow the preferences whenever they are set.
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const auto bind = [&](const QString& key, bool& value, void (PLMTextEditorController::*setter)(bool)) {
        // The stored value goes straight into the member, not through the setter, which would
        // refresh the footer once for each switch. One refresh follows after the three calls. A
        // key not yet stored leaves the member's default in place.
        if (defaults.hasKey(key))
            value = defaults.boolForKey(key);
        defaults.addObserver(key, this, [this, setter](const QString& changed) {
            (this->*setter)(platform::UserDefaults::standard().boolForKey(changed));
        });
    };
    bind(PLMShowLiveWordCount, m_showsLiveWordCount, &PLMTextEditorController::setShowsLiveWordCount);
    bind(PLMShowLiveCharacterCount, m_showsLiveCharacterCount, &PLMTextEditorController::setShowsLiveCharacterCount);
    bind(PLMShowLivePageCount, m_showsLivePageCount, &PLMTextEditorController::setShowsLivePageCount);
    updateStatisticsTextField();
}

void PLMTextEditorController::tearDownStatistics()
{
    // The timer goes first, because its timeout calls back into this editor.
    m_statisticsRefreshTimer.reset();
    m_statisticsPendingSince = -1;
    platform::UserDefaults::standard().removeObservers(this);
    // Done before the popover view is deleted below: the field has to let go of its bubble view
    // while that view still exists.
    setStatisticsTextField(nullptr);
    // A popover view never shown has no parent yet.
    if (m_popover.view && !m_popover.view->parent())
        delete m_popover.view.data();
}

void PLMTextEditorController::setStatisticsTextField(JXPopoverTextField* field)
{
    // More than a shortcut: if an unplaced field were set a second time, the code below would
    // delete it and then store the pointer to it.
    if (m_statisticsTextField == field)
        return;
    if (m_statisticsTextField) {
        // The supplier captures this editor. A field that was placed elsewhere can outlive it and
        // must not be left with a call into it.
        m_statisticsTextField->setToolTipSupplier({});
        // Frees the popover view, which the editor keeps and gives to the next field.
        m_statisticsTextField->setBubbleView(nullptr);
        // A field the editor made and nobody placed goes with it.
        if (!m_statisticsTextField->parent())
            delete m_statisticsTextField.data();
    }
    m_statisticsTextField = field;
    if (!field)
        return;
    // Builds the popover view if there is none yet, so giving the editor a field is enough to have
    // the popover ready.
    field->setBubbleView(statisticsPopoverView());
    field->setToolTipSupplier([this](JXToolTipTextField& asked) { return toolTipForTextField(&asked); });
}

QWidget* PLMTextEditorController::statisticsPopoverView()
{
    // One view serves the fields one after another; later calls return the view already built.
    if (!m_popover.view)
        buildStatisticsPopoverView();
    return m_popover.view;
}

void PLMTextEditorController::buildStatisticsPopoverView()
{
    auto* view = new QWidget();
    view->setObjectName(QStringLiteral("statisticsPopoverView"));
    auto* grid = new QGridLayout(view);
    grid->setContentsMargins(14, 12, 14, 12);
    grid->setHorizontalSpacing(12);
    int row = 0;
    // Adds one line of title and value and returns the value's label. The row is captured by
    // reference, so the order of the calls below is the order on screen.
    const auto addFigure = [&](const char* label, const char* name) {
        auto* title = new QLabel(platform::localized(label), view);
        title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* value = new QLabel(view);
        value->setObjectName(QString::fromLatin1(name));
        value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(title, row, 0);
        grid->addWidget(value, row, 1);
        ++row;
        return value;
    };
    m_popover.words = addFigure("Words:", "popoverWordsTextField");
    m_popover.characters = addFigure("Characters:", "popoverCharactersTextField");
    m_popover.charactersNoSpaces = addFigure("Characters (no spaces):", "popoverCharactersNoSpacesTextField");
    m_popover.paragraphs = addFigure("Paragraphs:", "popoverParagraphsTextField");
    m_popover.sentences = addFigure("Sentences:", "popoverSentencesTextField");
    m_popover.averageParagraphLength = addFigure("Average paragraph length:", "popoverAvgParaLenTextField");
    m_popover.averageSentenceLength = addFigure("Average sentence length:", "popoverAvgSentenceLenTextField");
    m_popover.readingTime = addFigure("Reading time:", "popoverReadingTimeTextField");
    const auto addSwitch = [&](const char* label, const char* name) {
        auto* box = new QCheckBox(platform::localized(label), view);
        box->setObjectName(QString::fromLatin1(name));
        // A switch takes one row across both columns.
        grid->addWidget(box, row++, 0, 1, 2);
        // The clicked signal is used because setChecked does not send it. When the popover opens
        // and the boxes are set from the preferences, nothing is written back.
        QObject::connect(box, &QCheckBox::clicked, view, [this] { updatePopoverStatistics(); });
        return box;
    };
    m_popover.includeFootnotes = addSwitch("Include footnotes", "popoverIncludeFootnotesButton");
    m_popover.includeAnnotations = addSwitch("Include annotations", "popoverIncludeAnnotationsButton");
    view->adjustSize();
    // Stored last, once the labels and switches exist: a set view tells the other methods that
    // they may use them.
    m_popover.view = view;
}

platform::TextStorage* PLMTextEditorController::shownTextStorage() const
{
    // Null while there is no layout manager. Callers treat that as no text and show zeros or do
    // nothing.
    return m_layoutManager ? m_layoutManager->textStorage() : nullptr;
}

// --- Switches

void PLMTextEditorController::setShowsLiveWordCount(bool shows)
{
    // Also called by the preference observers, so a change made in one place reaches each editor
    // that has set up its statistics.
    m_showsLiveWordCount = shows;
    updateStatisticsTextField();
}

void PLMTextEditorController::setShowsLiveCharacterCount(bool shows)
{
    m_showsLiveCharacterCount = shows;
    updateStatisticsTextField();
}

void PLMTextEditorController::setShowsLivePageCount(bool shows)
{
    // The script prompt keeps no page position that is no longer shown.
    if (m_showsLivePageCount && !shows && m_textMode == 1 && m_hasMultiplePages && m_scriptPromptSuffixTarget)
        m_scriptPromptSuffixTarget->setPromptSuffix(QString());
    // Assigned after the test above, which needs the old value. The suffix has to be removed
    // there, because updateStatisticsTextField only writes a suffix while pages are shown and does
    // not clear one.
    m_showsLivePageCount = shows;
    updateStatisticsTextField();
}

void PLMTextEditorController::setCentersStatistics(bool centers)
{
    m_centersStatistics = centers;
    updateStatisticsTextField();
}

platform::NumberFormatter& PLMTextEditorController::statisticsNumberFormatter()
{
    // One formatter, made at first use and shared by the editors, the popover and the
    // notifications. Changing its settings for one figure would change the rest.
    static platform::NumberFormatter formatter(platform::NumberFormatter::Style::Decimal);
    return formatter;
}

// --- The footer

platform::AttributedString PLMTextEditorController::statisticsFooterText() const
{
    return m_statisticsTextField ? m_statisticsTextField->attributedStringValue() : platform::AttributedString();
}

// Rebuilds the footer from scratch in four steps: totals and target, selection counts, the text
// with its bold ranges noted, then the attributes. It can return early with all switches off or in
// script mode, but the delegate is told on each way out, even when there is no field to write to.
void PLMTextEditorController::updateStatisticsTextField()
{
    using namespace plmtexteditorstatistics;
    // This refresh covers any edit still waiting for one.
    if (m_statisticsRefreshTimer)
        m_statisticsRefreshTimer->stop();
    // A value of -1 means that no edit is waiting; a time of 0 or more is when the first waiting
    // edit came.
    m_statisticsPendingSince = -1;
    const bool composition = m_interfaceType == PLMTextEditorInterfaceType::Composition;
    const QColor labelColor
        = composition ? QColor::fromRgbF(0.9, 0.9, 0.9, 1.0) : JXColorPlmAppKitAdditions::plumenerLabelColor();
    const bool hidesMarkup = m_mainDocument && PLMProjectDisplayPort::of(m_mainDocument)->hidesMarkup();
    const auto tellDelegate = [this] {
        if (m_textDelegate)
            m_textDelegate->statisticsWereUpdatedInTextEditorController(*this);
    };
    // With all three switches off nothing is counted. The field is still written, so that old
    // figures disappear and the note about hidden markup can stand alone.
    if (!m_showsLiveWordCount && !m_showsLiveCharacterCount && !m_showsLivePageCount) {
        if (m_statisticsTextField)
            m_statisticsTextField->setAttributedStringValue(
                platform::AttributedString(hidesMarkup ? platform::localized("[Markup Hidden]") : QString(),
                    {{platform::ForegroundColorAttributeName, labelColor}}));
        tellDelegate();
        return;
    }

    // Totals from the running counts of the storage.
    const platform::TextStorage* storage = shownTextStorage();
    // A figure that is not shown is not counted and stays 0, which spares a scan of the text in
    // storages that keep no count.
    const qint64 words = m_showsLiveWordCount && storage ? wordCountOfStorage(*storage) : 0;
    const qint64 characters = m_showsLiveCharacterCount && storage ? characterCountOfStorage(*storage) : 0;
    qint64 target = 0;
    quint64 targetType = 0;
    quint64 minimum = 0;
    if (m_textDelegate) {
        // No answer counts as 0, and 0 means there is no target or no minimum. For the type, 0
        // stands for words and 1 for characters.
        target = m_textDelegate->statisticsTargetCountForTextEditorController(*this).value_or(0);
        targetType = m_textDelegate->statisticsTargetCountTypeForTextEditController(*this).value_or(0);
        minimum = m_textDelegate->statisticsTargetMinimumForTextEditorController(*this).value_or(0);
    }

    // Selection counts: only the selected ranges are counted.
    qint64 selectedWords = 0;
    qint64 selectedCharacters = 0;
    const ZRTTextView* view = firstTextView();
    const QList<Range> selection = view ? view->selectedRanges() : QList<Range>();
    // A mere insertion point is an empty first range and is turned away here, so typing without a
    // selection costs no counting of ranges.
    if (storage && (m_showsLiveWordCount || m_showsLiveCharacterCount) && !selection.isEmpty()
        && selection.first().length > 0 && selection.first().max() <= storage->length()) {
        for (const Range& range : selection) {
            // The text changed under the selection: no selection counts rather than reading outside it.
            if (range.max() > storage->length()) {
                selectedWords = 0;
                selectedCharacters = 0;
                break;
            }
            if (m_showsLiveWordCount)
                selectedWords += wordCountOfStorageRange(*storage, range);
            if (m_showsLiveCharacterCount)
                selectedCharacters += range.length;
        }
    }
    // Judged by what was counted, not by the ranges. If only words are shown and only spaces are
    // selected, the count is 0 and the footer goes on showing the totals.
    const bool hasSelection = selectedWords > 0 || selectedCharacters > 0;

    // The provider is an optional function and is tested here, since both uses below call it
    // without a further check.
    const bool showsPages = m_showsLivePageCount && m_hasMultiplePages && m_currentPageStringProvider;
    if (m_textMode == 1) {
        // Script mode leaves the footer alone; the page position goes into the script prompt.
        if (showsPages && m_scriptPromptSuffixTarget)
            m_scriptPromptSuffixTarget->setPromptSuffix(m_currentPageStringProvider());
        tellDelegate();
        return;
    }

    platform::NumberFormatter& formatter = statisticsNumberFormatter();
    // The target is compared with the total, so it is left out while a selection is shown, and
    // also when the figure it belongs to is switched off.
    const bool targetShown = !hasSelection && target > 0
        && ((targetType == 0 && m_showsLiveWordCount) || (targetType == 1 && m_showsLiveCharacterCount));
    const QString targetSuffix = targetShown ? QStringLiteral("/") + formatter.stringFromNumber(target) : QString();
    // The count is raised to at least 0 before it becomes unsigned; a negative one would turn huge
    // and pass any minimum.
    const bool underMinimum
        = targetShown && minimum > 0 && quint64(std::max<qint64>(0, targetType == 0 ? words : characters)) < minimum;

    QString text;
    // Positions are collected while the text grows and become attributes only once it is complete.
    // Text may therefore only be added at the end, or the ranges would be wrong.
    QList<Range> boldRanges;
    Range pageRange = Range::notFound();
    QString trailingNote;
    if (showsPages) {
        const QString page = m_currentPageStringProvider();
        if (!page.isEmpty()) {
            pageRange = Range(0, page.size());
            text = page;
        }
    }
    // Appends one figure with its unit. For 450 words, a target of 1000 and a minimum of 500, the
    // figure is below the minimum and the result is "(450)/1,000 words" with English number
    // grouping. The same figure without a minimum gives "450/1,000 words".
    const auto appendPart
        = [&](qint64 figure, const char* singular, const char* plural, bool isTargetType, bool saysSelection) {
              const bool wrapped = isTargetType && underMinimum;
              const QString number = formatter.stringFromNumber(figure);
              if (!text.isEmpty())
                  text += QStringLiteral("    ");
              if (saysSelection)
                  text += platform::localized("Selection: ");
              // Noted before the number is added. The extra 1 skips the opening parenthesis, so
              // only the digits turn bold: in "(450)" the range starts at 1 and is 3 long.
              const qsizetype numberStart = text.size() + (wrapped ? 1 : 0);
              text += wrapped ? QStringLiteral("(") + number + QStringLiteral(")") : number;
              boldRanges.append(Range(numberStart, number.size()));
              // The suffix is empty when no target is shown, so it can be added without another
              // test.
              if (isTargetType)
                  text += targetSuffix;
              // Only 1 takes the singular; 0 takes the plural.
              text += QLatin1Char(' ') + platform::localized(figure == 1 ? singular : plural);
          };
    if (m_showsLiveWordCount) {
        appendPart(hasSelection ? selectedWords : words, "word", "words", targetType == 0, hasSelection);
        // The total follows only when a single figure is shown. With 12 of 300 words selected and
        // characters off, the footer reads "Selection: 12 words (of 300)". With characters on as
        // well, it reads "Selection: 12 words    60 chars", without totals.
        if (hasSelection && !m_showsLiveCharacterCount)
            trailingNote = platform::localized(" (of %1)").arg(formatter.stringFromNumber(words));
    }
    if (m_showsLiveCharacterCount) {
        // The word "Selection" introduces the first figure only, so the characters carry it just
        // when words are not shown.
        appendPart(hasSelection ? selectedCharacters : characters, "char", "chars", targetType == 1,
            hasSelection && !m_showsLiveWordCount);
        if (hasSelection && !m_showsLiveWordCount)
            trailingNote = platform::localized(" (of %1)").arg(formatter.stringFromNumber(characters));
    }
    text += trailingNote;

    platform::MutableAttributedString footer(text, {{platform::ForegroundColorAttributeName, labelColor}});
    const Range whole(0, text.size());
    if (pageRange.location != Range::NotFound)
        footer.addAttribute(platform::FontAttributeName, systemFont(false), pageRange);
    for (const Range& range : std::as_const(boldRanges))
        footer.addAttribute(platform::FontAttributeName, systemFont(true), range);
    // The tint tells selection counts from totals. It covers the text as it stands here, before
    // the markup note is added.
    if (hasSelection && whole.length > 0) {
        QColor accent = platform::controlAccentColor();
        accent.setAlphaF(0.2);
        footer.addAttribute(platform::BackgroundColorAttributeName, accent, whole);
    }
    platform::ParagraphStyle style;
    style.setLineBreakMode(platform::LineBreakMode::TruncatingTail);
    style.setAlignment(m_centersStatistics ? platform::TextAlignment::Center : platform::TextAlignment::Natural);
    if (whole.length > 0)
        footer.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), whole);
    if (hidesMarkup) {
        const QString markup = QLatin1Char(' ') + platform::localized("[Markup Hidden]");
        // Taken before the append, as the footer's present length is where the note will start.
        const Range markupRange(footer.length(), markup.size());
        footer.append(platform::AttributedString(markup,
            {{platform::ForegroundColorAttributeName, labelColor},
                {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}}));
        // Keeps the selection's tint off the note, which says nothing about the selection.
        footer.removeAttribute(platform::BackgroundColorAttributeName, markupRange);
    }
    if (m_statisticsTextField)
        m_statisticsTextField->setAttributedStringValue(footer);
    tellDelegate();
}

// --- Refresh after edits

void PLMTextEditorController::scheduleStatisticsRefresh()
{
    using namespace plmtexteditorstatistics;
    if (!m_statisticsRefreshTimer) {
        // Made at the first edit, so an editor whose text is never changed has no timer. The timer
        // is owned here and its connection ends with it.
        m_statisticsRefreshTimer = std::make_unique<QTimer>();
        m_statisticsRefreshTimer->setSingleShot(true);
        QObject::connect(m_statisticsRefreshTimer.get(), &QTimer::timeout, [this] { finishPendingStatistics(); });
    }
    // With an edit every 100 ms from 0 on, the timer restarts up to the edit at 900. At 1000 the
    // wait has reached its limit, so the timer is left running and fires at 1150. The delay from
    // the first edit thus stays below 1250 ms.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Only the first edit of a series sets the time; later ones must not, or the longest wait
    // would never be reached.
    if (m_statisticsPendingSince < 0)
        m_statisticsPendingSince = now;
    // Each edit pushes the refresh back until typing pauses, but not beyond the longest wait.
    if (!m_statisticsRefreshTimer->isActive() || now - m_statisticsPendingSince < statisticsLongestWaitMilliseconds)
        m_statisticsRefreshTimer->start(statisticsPauseMilliseconds);
}

bool PLMTextEditorController::hasPendingStatistics() const
{
    return m_statisticsPendingSince >= 0;
}

void PLMTextEditorController::finishPendingStatistics()
{
    // Serves the timer and any caller that needs current figures at once. With nothing waiting it
    // does nothing, so repeated calls are cheap.
    if (m_statisticsPendingSince >= 0)
        updateStatisticsTextField();
}

// --- Target notifications

void PLMTextEditorController::textStatisticsDidChange(const platform::Notification& notification)
{
    using namespace plmtexteditorstatistics;
    // The path from an edit to a notification: check that the edit is in this text, schedule the
    // footer, ask the delegate whether and for what target to notify, then compare the counts
    // before and after.
    const platform::TextStorage* storage = shownTextStorage();
    // The dynamic_cast to void gives the address of the complete object. Without it, a pointer to
    // one base of the storage could differ from the sender's address although both mean the same
    // object.
    if (!storage || notification.object != dynamic_cast<const void*>(storage))
        return;
    scheduleStatisticsRefresh();
    // The footer follows every change to the text, but targets are announced only by the editor
    // that has the keyboard focus. Another editor showing the same storage stays quiet.
    if (!m_textDelegate || !textViewHasFirstResponder())
        return;
    const std::optional<bool> shows = m_textDelegate->showUserTargetNotificationsForTextInTextEditorController(*this);
    if (!shows || !*shows)
        return;
    const std::optional<qint64> target = m_textDelegate->statisticsTargetCountForTextEditorController(*this);
    // A target of 0 is no target; without this test the comparisons further on would run against
    // 0.
    if (!target || *target == 0)
        return;
    const quint64 type = m_textDelegate->statisticsTargetCountTypeForTextEditController(*this).value_or(0);
    const quint64 allowance
        = m_textDelegate->statisticsTargetOverrunAllowanceForTextEditorController(*this).value_or(0);
    const quint64 minimum = m_textDelegate->statisticsTargetMinimumForTextEditorController(*this).value_or(0);
    const bool words = type == 0;
    const qint64 count = words ? wordCountOfStorage(*storage) : characterCountOfStorage(*storage);
    // The signed difference made by the edit, negative for a deletion. If the key is missing it
    // reads as 0, the count before equals the count now, and no crossing is found.
    const qint64 change = notification.userInfo
                              .value(words ? JXTextStorageChangedWordsCountKey : JXTextStorageChangedCharactersCountKey)
                              .toLongLong();
    const QVariantMap post = targetNotificationForCount_change_target_type_allowance_minimum(
        count, change, *target, type, allowance, minimum);
    // An empty map says that the edit crossed no limit, which is so for most typing.
    if (post.isEmpty())
        return;
    // The same crossing announced again in this pass replaces the pending post.
    platform::cancelPreviousPerformRequests(&postTarget, postAction, post);
    // A delay of 0 runs the post when control returns to the event loop, after the edit is
    // finished. The function captures only its own copy of the map, so it still works if the
    // editor is gone by then.
    platform::performAfterDelay(&postTarget, postAction, post, 0, [post] { postUserNotification(post); });
}

// Finds the limit, if any, that lies between the count before the edit and the count now. The
// tests run in a fixed order and the first match wins, so one edit yields at most one message.
QVariantMap PLMTextEditorController::targetNotificationForCount_change_target_type_allowance_minimum(
    qint64 count, qint64 change, qint64 target, quint64 type, quint64 allowance, quint64 minimum)
{
    using namespace plmtexteditorstatistics;
    // Signed throughout: a change larger than the count must not make the count before the edit huge.
    const qint64 now = std::max<qint64>(0, count);
    // With a count of 5 and a change of 20, the difference of -15 becomes 0.
    const qint64 before = std::max<qint64>(0, count - change);
    // The largest count still within the target. A target of 1000 with an allowance of 100 gives
    // 1100; with no allowance it equals the target. The allowance is capped before its conversion
    // to signed, and the sum stops at the largest value.
    const qint64 maximum
        = saturatingSum(target, qint64(std::min<quint64>(allowance, std::numeric_limits<qint64>::max())));
    const qint64 least = qint64(std::min<quint64>(minimum, std::numeric_limits<qint64>::max()));
    const char* title = nullptr;
    const char* description = nullptr;
    const char* shortDescription = nullptr;
    qint64 value = 0;
    // Reaching the target exactly counts as achieved. A large paste from 990 to 1200, with a
    // maximum of 1100, crosses both limits but reports only this one, as it is tested first.
    if (before < target && target <= now) {
        title = "Document target achieved.";
        description = "The target of %1 %2 has been achieved.";
        shortDescription = "The document target has been achieved.";
        value = target;
    } else if (now < target && target <= before) {
        title = "Under document target.";
        description = "You are now back under the target of %1 %2.";
        shortDescription = "You are now back under the document target.";
        value = target;
    } else if (before <= maximum && maximum < now) {
        // The maximum itself is still allowed. With a target of 1000 and no allowance, going from
        // 999 to 1000 achieves the target, and only 1001 exceeds it.
        title = "Document target exceeded.";
        description = "You are now over the maximum target of %1 %2.";
        shortDescription = "The document target has been exceeded.";
        value = maximum;
    } else if (now <= maximum && maximum < before) {
        // The way back across the maximum. Falling from 1200 to 990 is caught earlier as being
        // under the target; this branch needs a count that stays at or above it, such as 1050.
        title = "Document target achieved.";
        description = "You are now back under the maximum target of %1 %2.";
        shortDescription = "You are now back within the document target range.";
        value = maximum;
    } else if (least > 0 && before < least && least <= now) {
        // A minimum of 0 means there is none. With a minimum of 500 and a target of 1000, going
        // from 480 to 520 ends here, while 480 to 1000 was already reported as the target.
        title = "Minimum document target achieved.";
        description = "The minimum target of %1 %2 has been achieved.";
        shortDescription = "The minimum document target has been achieved.";
        value = least;
    } else if (least > 0 && now < least && least <= before) {
        title = "Under minimum document target.";
        description = "You are now back under the minimum target of %1 %2.";
        shortDescription = "You are now back under the minimum document target.";
        value = least;
    } else {
        return {};
    }
    // Any type other than 0 is worded as characters, in step with textStatisticsDidChange, which
    // counts characters for it.
    const QString unit = platform::localized(type == 0 ? "words" : "characters");
    // postUserNotification reads these three keys back, so their spelling must agree in both
    // places. The map also serves to recognize an equal pending post.
    return {{QStringLiteral("Title"), platform::localized(title)},
        {QStringLiteral("Description"),
            platform::localized(description).arg(statisticsNumberFormatter().stringFromNumber(value), unit)},
        {QStringLiteral("ShortDescription"), platform::localized(shortDescription)}};
}

void PLMTextEditorController::postUserNotification(const QVariantMap& notification)
{
    // Each kind of crossing, also one back under a limit, goes out under this same notification
    // name; title and descriptions tell them apart.
    PLMUserNotificationCenter::defaultUserNotificationCenter()
        .postUserNotificationWithTitle_description_shortDescription_notificationName_useSound_showWhenActive(
            notification.value(QStringLiteral("Title")).toString(),
            notification.value(QStringLiteral("Description")).toString(),
            notification.value(QStringLiteral("ShortDescription")).toString(),
            QStringLiteral("Document Target Achieved"), true, true);
}

// --- Statistics of the text

PLMTextStatistics PLMTextEditorController::popoverAndToolTipStatisticsForToolTipsOnly(bool toolTipsOnly) const
{
    const platform::TextStorage* storage = shownTextStorage();
    // Without a text the default statistics are returned.
    if (!storage)
        return {};
    const ZRTTextView* view = firstTextView();
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The switches are read from the preferences on each call, so the popover and the tool tip
    // agree. Without a view the selection is empty, and the whole text is counted.
    return statisticsForText_selectedRanges_includeFootnotes_includeComments_toolTipsOnly(*storage,
        view ? view->selectedRanges() : QList<Range>(), defaults.boolForKey(PLMStatisticsPopoverIncludesFootnotes),
        defaults.boolForKey(PLMStatisticsPopoverIncludesComments), toolTipsOnly);
}

// Counts in three steps: first the selection or the whole text, then the linked notes that are
// wanted are added, then the inline notes that are not wanted are taken off. Totals are signed
// until the end, as the last step may take them below 0.
PLMTextStatistics
PLMTextEditorController::statisticsForText_selectedRanges_includeFootnotes_includeComments_toolTipsOnly(
    const platform::TextStorage& text, const QList<Range>& selectedRanges, bool includeFootnotes, bool includeComments,
    bool toolTipsOnly)
{
    using namespace plmtexteditorstatistics;
    // The selection, its ranges joined by line feeds that are not counted as characters.
    std::unique_ptr<JXTextStorage> selection;
    // Points to the text given or to the joined copy of the selection. The steps below read only
    // from it, so notes outside a selection do not count.
    const platform::TextStorage* source = &text;
    qint64 characters = 0;
    qint64 words = 0;
    if (!selectedRanges.isEmpty() && selectedRanges.first().length > 0) {
        platform::MutableAttributedString joined;
        bool first = true;
        for (const Range& selected : selectedRanges) {
            // A selection may be older than the text. Ranges that start beyond the end are
            // skipped, and the others are cut to what exists.
            if (selected.location > text.length())
                continue;
            const Range range = platform::intersectionRange(selected, Range(0, text.length()));
            // Keeps the last word of one range from running into the first word of the next. The
            // line feed goes only between pieces that were kept, not before the first.
            if (!first)
                joined.append(platform::AttributedString(QStringLiteral("\n")));
            first = false;
            joined.append(text.attributedSubstring(range));
            // Added up from the ranges and not from the joined length: ranges of 5 and 7
            // characters give 12, although the joined text has 13.
            characters += range.length;
        }
        const bool separately = countsHyphenatedWordsSeparately(text);
        // The joined copy is counted by the text's own rule for hyphenated words, so a selection
        // of everything is treated like the whole text. The copy is told the same rule below.
        words = JXWordCounting::wordCountForRange(joined.string(), Range(0, joined.length()), separately);
        selection = std::make_unique<JXTextStorage>(joined, words);
        selection->setCountsHyphenatedWordsSeparately(separately);
        source = selection.get();
    } else {
        characters = text.length();
        words = wordCountOfStorage(text);
    }
    const QString& string = source->string();
    // Needs no correction for the joining line feeds, since whitespace is left out anyway.
    qint64 charactersNoSpaces = JXStringUtilities::lengthWithoutWhitespace(string);
    qint64 paragraphs = 0;
    qint64 sentences = 0;
    // The tool tip shows neither paragraphs nor sentences, so it skips these two passes over the
    // text.
    if (!toolTipsOnly) {
        paragraphs = JXStringAdditions::paragraphCount(string);
        sentences = sentenceCount(string);
    }

    // Linked comments and footnotes, as the switches say.
    if (const auto* commented = dynamic_cast<const JXCommentedTextStorageMethods*>(source)) {
        for (const JXCommentRef& comment : commented->comments()) {
            if (!comment || comment->string().isEmpty())
                continue;
            // Footnotes follow one switch and all other comments the other. With footnotes on and
            // comments off, a footnote is counted and a comment is skipped.
            if (!(includeFootnotes && comment->isFootnote()) && !(includeComments && !comment->isFootnote()))
                continue;
            const QString note = comment->string();
            characters += note.size();
            charactersNoSpaces += JXStringUtilities::lengthWithoutWhitespace(note);
            words += JXWordCounting::wordCountForRange(note, Range(0, note.size()), false);
            if (!toolTipsOnly) {
                paragraphs += JXStringAdditions::paragraphCount(note);
                sentences += sentenceCount(note);
            }
        }
    }

    // Inline notes left out by the switches come off everything but the paragraphs.
    QString excluded;
    const Range whole(0, source->length());
    // Goes through the text run by run and takes each run that carries the named attribute off the
    // characters at once. Its text is gathered, so that words and sentences can be counted
    // together at the end.
    const auto exclude = [&](const QString& name) {
        Range first;
        // A first search ends the work early when the attribute does not occur in the text at all.
        if (!JXAttributedStringAttributeUtilities::firstAttribute_inRange_effectiveRange(*source, name, whole, &first)
                 .isValid()
            || first.location == Range::NotFound)
            return;
        qsizetype index = first.location;
        while (index < whole.max()) {
            Range run;
            const QVariant value = source->attribute(name, index, &run, Range(index, whole.max() - index));
            // An empty run would leave the index where it is and the loop would not end.
            if (run.length <= 0)
                break;
            if (value.isValid() && !value.isNull()) {
                characters -= run.length;
                // The line feed keeps the words of neighbouring runs apart. It is not part of the
                // run and so is not taken off the characters: a run of 20 characters lowers them
                // by exactly 20.
                excluded += QLatin1Char('\n') + string.mid(run.location, run.length);
            }
            index = run.max();
        }
    };
    // Both calls must come before the test of the gathered text, which holds the notes of both
    // kinds.
    if (!includeFootnotes)
        exclude(JXFootnoteAttributeName);
    if (!includeComments)
        exclude(JXAnnotationAttributeName);
    if (!excluded.isEmpty()) {
        words -= JXWordCounting::wordCountForRange(excluded, Range(0, excluded.size()), false);
        charactersNoSpaces -= JXStringUtilities::lengthWithoutWhitespace(excluded);
        if (!toolTipsOnly)
            sentences -= sentenceCount(excluded);
    }

    // Counts taken off may exceed what was counted (the switches overlap); none goes below 0.
    PLMTextStatistics statistics;
    statistics.words = quint64(std::max<qint64>(0, words));
    statistics.characters = quint64(std::max<qint64>(0, characters));
    statistics.charactersNoSpaces = quint64(std::max<qint64>(0, charactersNoSpaces));
    // For the tool tip, the paragraphs, sentences, averages and reading time keep their default
    // values and must not be shown.
    if (toolTipsOnly)
        return statistics;
    statistics.paragraphs = quint64(std::max<qint64>(0, paragraphs));
    statistics.sentences = quint64(std::max<qint64>(0, sentences));
    const double wordCount = double(statistics.words);
    // Whole words, with the fraction cut off: 100 words in 3 paragraphs give 33. The tests for 0
    // keep the division from giving infinity, which cannot be converted to an integer.
    statistics.averageParagraphLength
        = statistics.words == 0 || statistics.paragraphs == 0 ? 0 : quint64(wordCount / double(statistics.paragraphs));
    statistics.averageSentenceLength
        = statistics.words == 0 || statistics.sentences == 0 ? 0 : quint64(wordCount / double(statistics.sentences));
    // In seconds, at 250 words a minute: 500 words give 120.
    statistics.readingTime = wordCount / 250.0 * 60.0;
    return statistics;
}

QString PLMTextEditorController::readingTimeString(double seconds)
{
    // Fractions of a second are dropped and negative values become 0. For 3725 seconds the parts
    // are 1 hour, 2 minutes and 5 seconds, shown as 01:02:05.
    const qint64 total = qint64(std::max(0.0, seconds));
    const qint64 hours = total / 3600;
    const qint64 minutes = (total / 60) % 60;
    qint64 rest = total % 60;
    // The shortest time shown is 00:00:01, also for an empty text. Two digits are a minimum width,
    // so 100 hours or more simply take more room.
    if (hours == 0 && minutes == 0 && rest == 0)
        rest = 1;
    return QStringLiteral("%1:%2:%3")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(rest, 2, 10, QLatin1Char('0'));
}

// --- The popover

void PLMTextEditorController::updatePopoverStatisticsTextFields()
{
    // The labels exist only once the view has been built, so an earlier call has nothing to fill.
    if (!m_popover.view)
        return;
    const PLMTextStatistics statistics = popoverAndToolTipStatisticsForToolTipsOnly(false);
    platform::NumberFormatter& formatter = statisticsNumberFormatter();
    const auto show = [&](QLabel* field, quint64 value) {
        // The formatter takes a signed number, so a larger unsigned value is capped instead of
        // turning negative.
        if (field)
            field->setText(formatter.stringFromNumber(qint64(std::min<quint64>(value, quint64(INT64_MAX)))));
    };
    show(m_popover.words, statistics.words);
    show(m_popover.characters, statistics.characters);
    show(m_popover.charactersNoSpaces, statistics.charactersNoSpaces);
    show(m_popover.paragraphs, statistics.paragraphs);
    show(m_popover.sentences, statistics.sentences);
    show(m_popover.averageParagraphLength, statistics.averageParagraphLength);
    show(m_popover.averageSentenceLength, statistics.averageSentenceLength);
    if (m_popover.readingTime)
        m_popover.readingTime->setText(readingTimeString(statistics.readingTime));
}

void PLMTextEditorController::updatePopoverStatistics()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The switches are stored before the figures are refreshed, because the count reads the
    // preferences and not the boxes. The other order would show the figures of the previous
    // setting.
    if (m_popover.includeFootnotes)
        defaults.setBool(PLMStatisticsPopoverIncludesFootnotes, m_popover.includeFootnotes->isChecked());
    if (m_popover.includeAnnotations)
        defaults.setBool(PLMStatisticsPopoverIncludesComments, m_popover.includeAnnotations->isChecked());
    updatePopoverStatisticsTextFields();
}

void PLMTextEditorController::statisticsPopoverWillShow(const platform::Notification& notification)
{
    // The notification comes from every popover field in the program; only this editor's own is
    // answered. The pointer is converted to QObject first, so that the address compared is that of
    // the QObject part.
    if (!m_statisticsTextField
        || notification.object != static_cast<const void*>(static_cast<QObject*>(m_statisticsTextField.data())))
        return;
    // Makes sure that the two boxes exist, as they are used below without a test.
    statisticsPopoverView();
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The preferences may have been changed through another editor's popover since this one was
    // last open, so the boxes are set again each time before the figures.
    m_popover.includeFootnotes->setChecked(defaults.boolForKey(PLMStatisticsPopoverIncludesFootnotes));
    m_popover.includeAnnotations->setChecked(defaults.boolForKey(PLMStatisticsPopoverIncludesComments));
    updatePopoverStatisticsTextFields();
}

bool PLMTextEditorController::isShowingStatisticsPopover() const
{
    return m_statisticsTextField && m_statisticsTextField->isShowingBubbleWindow();
}

void PLMTextEditorController::resetStatisticsTextFieldToolTips()
{
    // The field asks for its tip each time one is due: nothing is kept to reset.
}

// --- Tool tip

QString PLMTextEditorController::toolTipForTextField(const QWidget* field) const
{
    // A null or foreign field gets an empty tip. The first test also covers an editor without a
    // field, where both pointers would be null and equal.
    if (!field || field != m_statisticsTextField.data())
        return QString();
    const PLMTextStatistics statistics = popoverAndToolTipStatisticsForToolTipsOnly(true);
    platform::NumberFormatter& formatter = statisticsNumberFormatter();
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const bool footnotes = defaults.boolForKey(PLMStatisticsPopoverIncludesFootnotes);
    const bool comments = defaults.boolForKey(PLMStatisticsPopoverIncludesComments);
    // Says which notes are in the figures, from the same two preferences the count has just used.
    // With only footnotes on, the second text is chosen.
    const char* header = footnotes && comments ? "Statistics (including all comments and footnotes):"
        : footnotes                            ? "Statistics (including footnotes, excluding annotations):"
        : comments                             ? "Statistics (including all annotations, excluding footnotes):"
                                               : "Statistics (excluding annotations and footnotes):";
    // All eight values go into a single call, which replaces the places in one pass. In chained
    // calls, a translated text containing a percent sign and a digit could be taken for a later
    // place.
    return QStringLiteral("%1\n    %2: %3\n    %4: %5\n    %6: %7\n        %8")
        .arg(platform::localized(header), platform::localized("Words"),
            formatter.stringFromNumber(qint64(statistics.words)), platform::localized("Characters"),
            formatter.stringFromNumber(qint64(statistics.characters)), platform::localized("Characters (no spaces)"),
            formatter.stringFromNumber(qint64(statistics.charactersNoSpaces)),
            platform::localized("(Click for options.)"));
}
