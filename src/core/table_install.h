// New tables going live, whether downloaded or refreshed from this computer's zone database:
// the new files wait in a scratch folder beside the live ones, a scratch program loads them
// there first, and only then are they moved over the live files and loaded again. Favorites
// and the nine rows find their places again by name, and the place search starts afresh.
#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace zentavo {

class Program;

// The prefix of the scratch folders new tables are tried in.
inline constexpr char kScratchFolderPrefix[] = "update-";

// A scratch folder for new tables, removed with the object. It holds a lock while it lives,
// so a later start can tell the folder of a copy that was killed from one still in use.
class TableScratch {
public:
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    friend std::unique_ptr<TableScratch> MakeTableScratch(const QString& folder);
    explicit TableScratch(const QString& pattern);
    QTemporaryDir dir_;
    QLockFile lock_; // destroyed first, before the folder goes
};

// A new scratch folder in folder (the program's, so that moving a file from it over a live
// table is one rename); null when none can be made.
std::unique_ptr<TableScratch> MakeTableScratch(const QString& folder);

// Removes the scratch folders in folder that no running program holds: those a killed
// update or refresh left behind.
void RemoveLeftoverScratchFolders(const QString& folder);

// One file to move over another (which may not exist yet).
struct FileMove {
    QString from, to;
};

// Moves each file over its target, all or none. A target that existed keeps a second name in
// keepFolder (on the targets' file system) until every move is done, so a move that fails
// puts every earlier target back, removes the ones that were new, and removes the folders
// made for them (folders lists them, made before the first move). False with *error (the path
// and the system's reason) when anything was left as it was.
bool MoveFilesAllOrNone(const std::vector<FileMove>& moves, const QStringList& folders,
                        const QString& keepFolder, QString* error);

// Loads the tables of folder in a scratch program that has the program's settings, rows and
// flags; a table file folder lacks is taken from the program's folder. Empty when the tables
// hold zones and cities and load without any message; otherwise the reason, naming the file
// (never the scratch folder, which is gone by the time anyone reads it).
QString TrialLoadTables(const Program& program, const QString& folder);

enum class InstallResult {
    Installed,
    Refused,  // the tables did not pass the trial load
    NotMoved, // they could not be moved over the live ones
};

// Puts the files of folder named in files (TIMEZONE.INF, CITY.INF, zone-sources.tsv) in place
// of the live ones, all or none, once they pass TrialLoadTables. Then version becomes
// TimezonetableVersion, the tables are loaded again, and the rows and the search follow them.
// Otherwise *error says why, and the live files and the program are as they were.
InstallResult InstallTables(Program& program, const QString& folder, const QStringList& files,
                            const QString& version, QString* error);

} // namespace zentavo
