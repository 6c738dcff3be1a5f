/*
 * Starts from a fixed list of extensions and adds the ones the settings name, keeping the list
 * free of duplicates.
 */
#include "PLMFolderSyncFileTypes.h"

namespace PLMFolderSyncFileTypes {

QStringList acceptableFileTypesForExtensionSettings(const QVariantMap& settings)
{
    QStringList types {QStringLiteral("rtf"), QStringLiteral("RTF"), QStringLiteral("fdx"), QStringLiteral("FDX"),
        QStringLiteral("txt"), QStringLiteral("TXT"), QStringLiteral("md"), QStringLiteral("MD"),
        QStringLiteral("fountain"), QStringLiteral("FOUNTAIN"), QStringLiteral("spmd"), QStringLiteral("SPMD")};
    const auto add = [&types](const QString& extension) {
        // An extension "Text" adds "text" and "TEXT"; one without letters, such as "123", has
        // equal forms and is added once.
        for (const QString& form : {extension.toLower(), extension.toUpper()}) {
            if (!form.isEmpty() && !types.contains(form))
                types.append(form);
        }
    };
    const QString draft = settings.value(QStringLiteral("draftPlainTextExtension")).toString();
    if (settings.contains(QStringLiteral("draftPlainTextExtension")))
        add(draft);
    if (settings.contains(QStringLiteral("otherPlainTextExtension"))) {
        const QString other = settings.value(QStringLiteral("otherPlainTextExtension")).toString();
        // Without a draft setting, draft is empty, so an empty other extension counts as equal and
        // is skipped too.
        if (other.compare(draft, Qt::CaseInsensitive) != 0)
            add(other);
    }
    return types;
}

} // namespace PLMFolderSyncFileTypes
