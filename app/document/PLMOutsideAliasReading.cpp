#include "app/document/PLMOutsideAliasReading.h"

#include "framework/conversion/JXAttributedStringAdditions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/Localized.h"

#include <QFileInfo>
#include <algorithm>

QString PLMOutsideAliasReading::outsideTargetOfContentPath(const QString& contentPath, const QString& projectPath)
{
    const QString canonical = QFileInfo(contentPath).canonicalFilePath();
    if (canonical.isEmpty() || JXAttributedStringAdditions::isPathInsideProjectPackage(canonical, projectPath))
        return QString();
    return canonical;
}

bool PLMOutsideAliasReading::mayReadFiles(const QStringList& targets)
{
    QStringList unanswered;
    for (const QString& target : targets) {
        if (!m_answers.contains(target) && !unanswered.contains(target))
            unanswered.append(target);
    }
    if (!unanswered.isEmpty()) {
        const bool agreed = JXRunAlertPanel(platform::localized("Read files from outside the project?"),
                                platform::localized("These items' files are links to files outside the project's "
                                                    "package:")
                                    + u'\n' + unanswered.join(u'\n'),
                                platform::localized("Read"), platform::localized("Don't Read"), QString(), QString())
            == platform::AlertFirstButtonReturn;
        for (const QString& target : std::as_const(unanswered))
            m_answers.insert(target, agreed);
    }
    return std::all_of(
        targets.cbegin(), targets.cend(), [&](const QString& target) { return m_answers.value(target); });
}
