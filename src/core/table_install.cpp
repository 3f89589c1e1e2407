/*
 * Tries new tables in a scratch program and moves them over the live files all or none.
 * MakeTableScratch makes a locked temporary folder in the program folder.
 * RemoveLeftoverScratchFolders deletes those whose lock can be taken. TrialLoadTables loads a
 * folder in a throwaway Program that only collects its messages. MoveFilesAllOrNone gives each
 * existing target a second name so that a failed rename can be undone. InstallTables runs the
 * trial, then the move, then reloads the live program.
 */
#include "core/table_install.h"

#include "core/program.h"
#include "core/tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace zentavo {

namespace {

// Name of the lock file inside each scratch folder, shared by the maker and the remover.
const QString kScratchLock = QStringLiteral(".lock");

// Keeps what the scratch program would have shown.
class CollectedMessages : public Messages {
public:
    void Inform(const QString& text) override { texts.append(text); }
    // A question is kept like a message and answered No or Cancel.
    bool Ask(const QString& text, Buttons) override {
        texts.append(text);
        return false;
    }
    QStringList texts;
};

// A load message as it reads for tables that were refused: the file by its name alone, and
// without the ending that a failed start of the program gives it.
QString RefusalText(QString text, const QString& folder) {
    // Paths lose the scratch folder so they read as bare file names, e.g. "...zones from
    // <folder>/TIMEZONE.INF" becomes "...zones from TIMEZONE.INF"; then three start-up failure
    // endings are cut or shortened.
    text.replace(folder + QLatin1Char('/'), QString());
    text.replace(QStringLiteral(", the program was terminated."), QStringLiteral("."));
    text.replace(QStringLiteral(" The program was terminated."), QString());
    text.replace(QStringLiteral("\r program was terminated."), QString());
    return text;
}

std::filesystem::path PathOf(const QString& path) {
    // QString::toStdString gives UTF-8 bytes for the path.
    return std::filesystem::path(path.toStdString());
}

QString ErrorText(const std::error_code& e) {
    return QString::fromLocal8Bit(e.message());
}

} // namespace

TableScratch::TableScratch(const QString& pattern)
    : dir_(pattern), lock_(dir_.filePath(kScratchLock)) {}

std::unique_ptr<TableScratch> MakeTableScratch(const QString& folder) {
    // QTemporaryDir replaces the trailing XXXXXX with random characters, so several scratch
    // folders can exist side by side.
    std::unique_ptr<TableScratch> scratch(new TableScratch(
        QDir(folder).filePath(QLatin1String(kScratchFolderPrefix) + QStringLiteral("XXXXXX"))));
    // Stale only when the process that holds it is gone, however long it has run.
    scratch->lock_.setStaleLockTime(0);
    // On failure the returned null drops the object, and its QTemporaryDir removes any folder it
    // already made.
    if (!scratch->dir_.isValid() || !scratch->lock_.tryLock())
        return nullptr;
    return scratch;
}

void RemoveLeftoverScratchFolders(const QString& folder) {
    // Only folders with the scratch prefix are looked at, and symbolic links are not followed.
    const QFileInfoList found = QDir(folder).entryInfoList(
        {QLatin1String(kScratchFolderPrefix) + QLatin1Char('*')}, QDir::Dirs | QDir::NoSymLinks);
    for (const QFileInfo& f : found) {
        // A lock that can be taken belongs to no running program (a folder without one was
        // left by a killed program before it could lock it, or by an older release).
        QLockFile lock(QDir(f.filePath()).filePath(kScratchLock));
        lock.setStaleLockTime(0);
        // A lock that cannot be taken belongs to a running program, so its folder stays.
        if (!lock.tryLock())
            continue;
        lock.unlock();
        QDir(f.filePath()).removeRecursively();
    }
}

QString TrialLoadTables(const Program& program, const QString& folder) {
    const QDir dir(folder);
    // A table file the scratch folder lacks is copied from the live folder, so new files for only
    // one of the two tables can still be tried.
    for (const QLatin1String name : {kZoneFile, kCityFile})
        if (!QFileInfo::exists(dir.filePath(name)) &&
            !QFile::copy(program.PathOf(name), dir.filePath(name)))
            return name + QStringLiteral(" could not be copied to try the new tables.");
    CollectedMessages collected;
    // The scratch program shares the clock and system zone, but its messages go to collected and
    // never reach the user.
    Program scratch(folder, collected, *program.clock, *program.systemZone);
    // Settings, rows, start date and flags are copied so that the trial resolves rows and links
    // flags as a live reload would.
    scratch.settings = program.settings;
    scratch.entries = program.entries;
    scratch.noDstDate = program.noDstDate;
    scratch.flagTable = program.flagTable;
    scratch.tablesReadOnly = true; // a sorting error is a reason to refuse, not to mend
    const bool loaded = LoadTables(scratch);
    // Any message refuses the tables, even when LoadTables returned true, e.g. a CITY.INF zone
    // missing from TIMEZONE.INF; all messages are joined with carriage returns.
    if (!collected.texts.isEmpty()) {
        QStringList texts;
        for (const QString& t : std::as_const(collected.texts))
            texts.append(RefusalText(t, folder));
        return texts.join(QLatin1Char('\r'));
    }
    if (!loaded)
        return QStringLiteral("The tables could not be loaded.");
    const LineTable& t = scratch.lineTable;
    if (t.ZoneCount() == 0)
        return kZoneFile + QStringLiteral(" holds no zones.");
    // The tables pass at the first line from 1 to CityCount that is a city rather than a zone
    // line.
    for (int i = 1; i <= t.CityCount(); ++i)
        if (t[i].isCity)
            return {};
    return kCityFile + QStringLiteral(" holds no cities.");
}

bool MoveFilesAllOrNone(const std::vector<FileMove>& moves, const QStringList& folders,
                        const QString& keepFolder, QString* error) {
    namespace fs = std::filesystem;
    // Sets the error text when one is wanted and always yields false, so each failure is a single
    // return.
    const auto fail = [error](const QString& path, const QString& why) {
        if (error)
            *error = path + QStringLiteral(": ") + why;
        return false;
    };
    const QDir keep(keepFolder);
    // Target i keeps its second name as .kept-i in keepFolder, e.g. .kept-0 for the first move.
    const auto kept = [&keep](size_t i) {
        return keep.filePath(QStringLiteral(".kept-%1").arg(i));
    };
    std::error_code e;
    for (size_t i = 0; i < moves.size(); ++i) {
        const QFileInfo target(moves[i].to);
        // A target that does not exist and is no dangling link needs no second name; undo removes
        // whatever is later moved there.
        if (!target.exists() && !target.isSymLink())
            continue;
        if (target.isDir() || !target.isFile())
            return fail(moves[i].to, QStringLiteral("not a file, so it cannot be replaced"));
        // A .kept-i left from an earlier run is removed first. A hard link is tried, and a copy is
        // the fallback when linking fails.
        fs::remove(PathOf(kept(i)), e);
        fs::create_hard_link(PathOf(moves[i].to), PathOf(kept(i)), e);
        if (e && !fs::copy_file(PathOf(moves[i].to), PathOf(kept(i)), e))
            return fail(moves[i].to, QStringLiteral("it could not be kept while the new file is "
                                                    "put in place (") +
                                         ErrorText(e) + QLatin1Char(')'));
    }
    QStringList made;
    // undo(moved) restores the first moved targets: a kept name is renamed back over its target,
    // and a target that had none is removed. Made folders go in reverse order, so inner folders go
    // before outer ones.
    const auto undo = [&](size_t moved) {
        std::error_code ignored;
        for (size_t i = 0; i < moved; ++i) {
            if (QFileInfo::exists(kept(i)))
                fs::rename(PathOf(kept(i)), PathOf(moves[i].to), ignored);
            else
                fs::remove(PathOf(moves[i].to), ignored);
        }
        for (auto it = made.crbegin(); it != made.crend(); ++it)
            fs::remove(PathOf(*it), ignored); // only when empty, as it was made
    };
    for (const QString& f : folders) {
        if (QFileInfo(f).isDir())
            continue;
        if (QFileInfo::exists(f) || QFileInfo(f).isSymLink()) {
            // No file has moved yet, so undo(0) only removes the folders already made.
            undo(0);
            return fail(f, QStringLiteral("a file, not a folder"));
        }
        fs::create_directory(PathOf(f), e);
        if (e) {
            undo(0);
            return fail(f, QStringLiteral("the folder could not be made (") + ErrorText(e) +
                               QLatin1Char(')'));
        }
        made.append(f);
    }
    for (size_t i = 0; i < moves.size(); ++i) {
        // Each rename replaces its target in one step; on failure the moves with lower indices are
        // put back.
        fs::rename(PathOf(moves[i].from), PathOf(moves[i].to), e);
        if (e) {
            undo(i);
            return fail(moves[i].to, ErrorText(e));
        }
    }
    // Reached only when every move succeeded. The second names are dropped and their errors
    // ignored, since the result is already true.
    for (size_t i = 0; i < moves.size(); ++i)
        fs::remove(PathOf(kept(i)), e);
    return true;
}

InstallResult InstallTables(Program& program, const QString& folder, const QStringList& files,
                            const QString& version, QString* error) {
    // The trial runs first, so refused tables leave the live files untouched.
    if (const QString reason = TrialLoadTables(program, folder); !reason.isEmpty()) {
        if (error)
            *error = reason;
        return InstallResult::Refused;
    }

    std::vector<FileMove> moves;
    for (const QString& name : files)
        moves.push_back({QDir(folder).filePath(name), program.PathOf(name)});
    // No folders need making, and the scratch folder holds the second names; it lies in the
    // program folder, beside the targets.
    if (!MoveFilesAllOrNone(moves, {}, folder, error))
        return InstallResult::NotMoved;

    // The search cache is dropped and the city list marked stale, so both are rebuilt from the new
    // lines.
    program.settings.timezonetableVersion = version;
    program.placeSearchCache.reset();
    program.cityListStale = true;
    // LoadTables finds the favorites' and the rows' places again by name.
    // A failure here is told already; the tables on disk are the new ones all the same.
    if (LoadTables(program) && program.refreshEntries)
        program.refreshEntries();
    return InstallResult::Installed;
}

} // namespace zentavo
