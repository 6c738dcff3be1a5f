#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QStringList>

// What a Save As killed on the way leaves beside the place it saved to: the hidden copy made before it takes
// the place (".<name>.<owner>.plm-copy") and the project that stood there, set aside until the copy is saved
// into (".<name>.<owner>.plm-old"). Both names carry the process that made them, so that a later run tells a
// killed run's leftovers from those of a run still going (in this process or another). While a Save As runs,
// a record in the application's support folder names its place, so that the next start finds the leftovers
// of a run killed there.
//
// Clearing removes the copies of ended runs; a set-aside project goes too, unless its place is empty (the run
// was killed between setting it aside and putting the copy there): then it is put back in its place. Nothing
// else is touched.
class PLM_EXPORT PLMSaveAsLeftovers {
public:
    // The record of a Save As to targetPath, kept from here until the run ends. It stays after that while a
    // leftover of this run is still there, for the next start to clear.
    explicit PLMSaveAsLeftovers(const QString& targetPath);
    ~PLMSaveAsLeftovers();
    PLMSaveAsLeftovers(const PLMSaveAsLeftovers&) = delete;
    PLMSaveAsLeftovers& operator=(const PLMSaveAsLeftovers&) = delete;

    // A free path beside targetPath for this process's copy of a package about to take its place.
    static QString copyPathBeside(const QString& targetPath);
    // A free path beside targetPath for what stands there while the copy takes its place.
    static QString asidePathBeside(const QString& targetPath);

    // Clears the leftovers of ended runs in the folder of targetPath, and those of the package's own name
    // that an older version left without an owner. Answers the names removed or put back.
    static QStringList clearLeftoversBeside(const QString& targetPath);
    // At start: clears the places of the records whose runs have ended, and removes those records.
    static QStringList clearLeftoversOfEndedRuns();
    // The folder of the records.
    static QString recordsFolderPath();
    // Writes a record of this run, named from the prefix, that names the folder; its path, or empty when
    // none could be written.
    static QString writeRecord(const QString& prefix, const QString& folder);

    // Removes the project set aside at asidePath on a thread of its own, at a low priority, so that the Save
    // As ends once the copy in its place is whole. This run's record stays until the removal ends: a run
    // killed on the way leaves a set-aside project the next start removes.
    void removeAsideAfterwards(const QString& asidePath);
    // Waits for the removals under way to end (at quit, before the program ends). A removal held for a test
    // is let go first.
    static void waitForRemovals();
    // Whether a removal is under way.
    static bool isRemoving();
    // For tests: removals wait before they start while held.
    static void setRemovalsHeld(bool held);

private:
    static void removeRecordUnlessLeftoversRemain(const QString& recordPath, const QString& folder);
    static QStringList clearLeftoversInFolder(const QString& folder, const QString& unownedName);

    QString m_recordPath;
    QString m_folder;
};
