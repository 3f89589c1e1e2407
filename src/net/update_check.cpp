/*
 * Checks a download site for new time zone tables, from the menu, automatically, or as a mirror
 * into an output folder. Start fetches the site's server file. CheckForUpdates reads it, follows a
 * moved site and decides by mode whether tables are wanted. FetchNewTables downloads the zone and
 * city tables into a scratch folder, and TablesArrived checks them before TakeNewTables installs
 * them or WriteMirror moves them out. Each step continues through a Next callback that Download
 * stores in the single Transfer and TransferEnded calls with Judge's verdict. Paths end in Finish,
 * which clears the running flags and emits Finished once per check.
 */
#include "net/update_check.h"

#include "clock/update_files.h"
#include "core/program.h"
#include "core/table_install.h"
#include "core/tables.h"
#include "core/text_file.h"
#include "net/table_integrity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QSslError>
#include <optional>

namespace zentavo {

namespace {

bool CopyOver(const QString& from, const QString& to) {
    // QFile::copy does not overwrite an existing file, so the old backup is removed first; a
    // removal that fails shows up as a failed copy.
    QFile::remove(to);
    return QFile::copy(from, to);
}

QString Limit(qint64 bytes) {
    // Whole units by integer division: 1572864 bytes reads "1 MB" and 524288 bytes "512 KB".
    return bytes >= 1024 * 1024 ? QStringLiteral("%1 MB").arg(bytes / (1024 * 1024))
                                : QStringLiteral("%1 KB").arg(bytes / 1024);
}

QString Seconds(int ms) {
    // Whole seconds print without decimals: 30000 ms reads "30" and 1500 ms "1.5".
    return ms % 1000 == 0 ? QString::number(ms / 1000) : QString::number(ms / 1000.0, 'g', 3);
}

// Errors that mean this computer reached no one: said as "No internet connection".
bool Offline(QNetworkReply::NetworkError e) {
    switch (e) {
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return true;
    default:
        return false;
    }
}

} // namespace

bool BackupTables(Program& program) {
    // The && chain stops at the first failure. A folder that cannot be made skips both copies, and
    // the zone table is copied before the city table.
    const bool ok = QDir(program.folder).mkpath(kBackupFolder) &&
                    CopyOver(program.PathOf(kZoneFile), program.PathOf(kZoneBackup)) &&
                    CopyOver(program.PathOf(kCityFile), program.PathOf(kCityBackup));
    if (!ok)
        program.messages->Inform(QStringLiteral("The tables could not be copied into the folder ") +
                                 program.PathOf(kBackupFolder) +
                                 QStringLiteral(", so no update check was made."));
    return ok;
}

// One download in flight.
struct UpdateCheck::Transfer {
    // The reply is released with deleteLater in TransferEnded. The flags record why it was
    // aborted, because Judge sees only the aborted reply.
    QNetworkReply* reply = nullptr;
    QString address, localPath;
    qint64 maxBytes = 0;
    // Holds at most maxBytes + 1 bytes; the extra byte is what trips the size limit.
    QByteArray data;
    QStringList sslErrors;
    bool tooLarge = false, stalled = false, overTime = false, cancelled = false;
    // Set when the headers arrived, so a stalled body can be told apart from headers that never
    // came whole.
    bool headersCame = false;
    // The continuation TransferEnded calls with Judge's result.
    Next next;
};

UpdateCheck::UpdateCheck(Program& program, QObject* parent) : QObject(parent), program_(program) {
    // Redirects are not followed, so a redirect reaches Judge as a status other than 200 and fails
    // the download.
    network_.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    stall_.setSingleShot(true);
    total_.setSingleShot(true);
    // stop marks the reason through a pointer to a Transfer flag, then aborts. With no transfer in
    // flight, a late timeout does nothing.
    const auto stop = [this](bool Transfer::*why) {
        if (!transfer_)
            return;
        (*transfer_).*why = true;
        transfer_->reply->abort();
    };
    connect(&stall_, &QTimer::timeout, this, [stop] { stop(&Transfer::stalled); });
    connect(&total_, &QTimer::timeout, this, [stop] { stop(&Transfer::overTime); });
}

UpdateCheck::~UpdateCheck() {
    // Abort ends a running transfer, so its continuation runs before the object goes.
    Abort();
}

bool UpdateCheck::Stopped() const {
    // Program shutdown counts as stopped even without Abort.
    return aborted_ || program_.shuttingDown;
}

void UpdateCheck::Abort() {
    if (!running_)
        return;
    // Set before aborting, so Judge turns the reply's end into Aborted and Download refuses any
    // further file.
    aborted_ = true;
    if (transfer_) {
        transfer_->reply->abort();
        if (transfer_) // the reply did not report its end while aborting
            TransferEnded();
    }
}

bool UpdateCheck::MenuDownload() {
    return Start(Mode::Menu);
}

bool UpdateCheck::AutomaticCheck() {
    return Start(Mode::Automatic);
}

bool UpdateCheck::MirrorInto(const QString& outFolder, const QString& have) {
    // A running check keeps its folder and version; they are not overwritten before Start would
    // refuse anyway.
    if (running_)
        return false;
    outFolder_ = outFolder;
    have_ = have;
    return Start(Mode::Mirror);
}

bool UpdateCheck::Start(Mode mode) {
    // program_.updateCheckRunning belongs to the program, so two UpdateCheck objects cannot run
    // checks at the same time.
    if (running_ || program_.updateCheckRunning)
        return false;
    running_ = true;
    program_.updateCheckRunning = true;
    mode_ = mode;
    aborted_ = false;
    outcome_ = CheckOutcome::Running;
    written_.clear();
    info_.reset();
    version_.clear();
    program_.internetFound = false; // "connected" means the site answered this check
    site_ = DownloadSite(program_);
    // With no moved site remembered, downloads start from the home site.
    if (program_.newServer.isEmpty())
        program_.newServer = site_;

    // The scope lasts until Start returns, so it covers only messages raised here. TransferEnded
    // opens its own for the steps that follow.
    std::optional<MessageOwnerScope> scope;
    if (owner)
        scope.emplace(*program_.messages, owner);
    QString serverInf;
    if (mode == Mode::Mirror) {
        // Everything is tried in a folder inside the output folder, so the files written
        // at the end are moved there in one step each, and nothing else is written.
        RemoveLeftoverScratchFolders(outFolder_); // of a mirror that was killed
        // In the other modes, scratch_ is made later, in FetchNewTables, inside the program
        // folder.
        scratch_ = MakeTableScratch(outFolder_);
        if (!scratch_) {
            program_.messages->Inform(QStringLiteral("No folder for the downloaded tables "
                                                     "could be made in ") +
                                      outFolder_);
            Finish(CheckOutcome::Failed);
            // true means the check began; its failure has already gone through Finish.
            return true;
        }
        serverInf = scratch_->filePath(kServerFile);
    } else {
        if (!BackupTables(program_)) {
            Finish(CheckOutcome::Failed);
            return true;
        }
        // An answer of an earlier check must never be taken for this one's.
        serverInf = program_.PathOf(kServerFile);
        QFile::remove(serverInf);
    }
    // The continuation runs from TransferEnded, or at once when the check is stopped or the
    // address is refused.
    Download(kServerFile, serverInf, kMaxServerInfoBytes,
             [this](DownloadResult r) { ServerInfoArrived(r); });
    return true;
}

void UpdateCheck::ServerInfoArrived(DownloadResult result) {
    if (result != DownloadResult::Ok) {
        // A moved site that fails is left: the next check starts from the home site again.
        program_.newServer.clear();
        // An automatic check without a connection stays silent; the other modes say so.
        if (result == DownloadResult::NoAnswer && mode_ != Mode::Automatic)
            program_.messages->Inform(QStringLiteral("No internet connection detected"));
        Finish(OutcomeOf(result));
        return;
    }
    CheckForUpdates();
}

void UpdateCheck::CheckForUpdates() {
    // The same path Start downloaded to for this mode.
    const QString path =
        mode_ == Mode::Mirror ? scratch_->filePath(kServerFile) : program_.PathOf(kServerFile);
    QString error;
    // When no info is read, error holds the text that is shown.
    info_ = ReadServerInfo(path, &error);
    if (!info_) {
        program_.messages->Inform(error);
        Finish(CheckOutcome::Failed);
        return;
    }
    // A moved site is followed only to an address that is safe to fetch from.
    if (!info_->newServer.isEmpty() && UsableSiteAddress(QUrl(info_->newServer)))
        program_.newServer = info_->newServer;
    else
        program_.newServer = SiteFolder(site_).toString();

    const Settings& s = program_.settings;
    // A differing program version is only reported, and the table check goes on.
    if (!info_->programVersion.isEmpty() && info_->programVersion != s.programVersion)
        program_.messages->Inform(QStringLiteral("There is a new version of this program (Zentavo "
                                                 "ver. ") +
                                  ShownText(info_->programVersion) +
                                  QStringLiteral("). Please contact your distributor for a new "
                                                 "version.\rYou could also try ") +
                                  site_);
    // An Abort or shutdown by now ends the check as Cancelled before any table is asked for.
    if (Stopped()) {
        Finish(CheckOutcome::Cancelled);
        return;
    }

    const QString version = info_->tableVersion;
    version_ = version;
    // An unusable version fails the menu and mirror checks with a message. The automatic check
    // only declines it, through usable in its condition below. An empty version passes this test
    // but is wanted by no mode.
    const bool usable = UsableTableVersion(version);
    if (!version.isEmpty() && !usable && mode_ != Mode::Automatic) {
        program_.messages->Inform(
            QStringLiteral("The download site names a table version that cannot be used: ") +
            ShownText(version));
        Finish(CheckOutcome::Failed);
        return;
    }
    bool wanted = false;
    switch (mode_) {
    case Mode::Mirror:
        // The mirror wants any version the output folder lacks, older or newer: with have_ "7" and
        // the site at "6", it still fetches.
        wanted = !version.isEmpty() && version != have_;
        if (!wanted)
            program_.messages->Inform(
                QStringLiteral("The download site has no tables other than version ") +
                ShownText(have_) + QLatin1Char('.'));
        break;
    case Mode::Menu:
        // From the menu, a different version is fetched at once, and the same version only after
        // the user confirms.
        wanted = !version.isEmpty() &&
                 (version != s.timezonetableVersion ||
                  program_.messages->Ask(
                      QStringLiteral("Your version of the Time Zone Table (ver. ") + version +
                      QStringLiteral(") is the same as the file on the server. "
                                     "Are you sure you want to download it "
                                     "now?")));
        break;
    case Mode::Automatic:
        // The automatic check asks only about a usable version that differs from the installed
        // one.
        wanted = usable && version != s.timezonetableVersion &&
                 program_.messages->Ask(
                     QStringLiteral("There is a new version of the Time Zone Table (ver. ") +
                         version + QStringLiteral(").\rDo you want to download it now?"),
                     Messages::Buttons::OkCancel);
        break;
    }
    // Stopped is tested again after the questions above.
    if (Stopped()) {
        Finish(CheckOutcome::Cancelled);
    } else if (!wanted) {
        Finish(CheckOutcome::NothingNewer);
    } else if (const QString reason = CheckTableFacts(*info_); !reason.isEmpty()) {
        // Without them a body cut anywhere, even one Qt took for whole, would count.
        program_.messages->Inform(QStringLiteral("The download site cannot be used: ") + reason);
        Finish(CheckOutcome::Failed);
    } else {
        FetchNewTables(version);
    }
}

void UpdateCheck::FetchNewTables(const QString& version) {
    version_ = version;
    // The mirror made scratch_ in Start; the other modes make it in the program folder.
    if (!scratch_) {
        scratch_ = MakeTableScratch(program_.folder);
        if (!scratch_) {
            program_.messages->Inform(QStringLiteral("No folder for the downloaded tables could "
                                                     "be made in ") +
                                      program_.folder);
            Finish(CheckOutcome::Failed);
            return;
        }
    }
    Download(kZoneOnSite, scratch_->filePath(kZoneFile), kMaxTableBytes,
             [this](DownloadResult zone) {
                 if (zone != DownloadResult::Ok) {
                     Finish(OutcomeOf(zone));
                     return;
                 }
                 // The city table is fetched only after the zone table succeeded, and either
                 // failure ends the check with its outcome.
                 Download(kCityOnSite, scratch_->filePath(kCityFile), kMaxTableBytes,
                          [this](DownloadResult city) {
                              if (city != DownloadResult::Ok)
                                  Finish(OutcomeOf(city));
                              else
                                  TablesArrived();
                          });
             });
}

void UpdateCheck::TablesArrived() {
    if (Stopped()) {
        Finish(CheckOutcome::Cancelled);
        return;
    }
    // The window's check loads the tables on the way to the live folder (InstallTables);
    // the mirror has no live folder, so it loads them here.
    QString reason = CheckDownloadedTables(program_, *info_, scratch_->path());
    if (reason.isEmpty() && mode_ == Mode::Mirror)
        reason = TrialLoadTables(program_, scratch_->path());
    if (!reason.isEmpty()) {
        program_.messages->Inform(
            QStringLiteral("The downloaded tables were not used; the tables in use stay.\r") +
            reason);
        Finish(CheckOutcome::Failed);
        return;
    }
    // The changes text is named after the table version, so version 7 gives "7.txt".
    const QString changes = version_ + QStringLiteral(".txt");
    // Only the mirror downloads the changes text before anything is written; the other modes
    // install first.
    if (mode_ == Mode::Mirror)
        Download(changes, scratch_->filePath(changes), kMaxChangesBytes,
                 [this](DownloadResult r) { WriteMirror(r); });
    else
        TakeNewTables();
}

void UpdateCheck::TakeNewTables() {
    QString error;
    // Installed goes on to the changes text. Refused and NotMoved keep the tables in use and fail
    // the check.
    switch (InstallTables(program_, scratch_->path(), {kZoneFile, kCityFile}, version_, &error)) {
    case InstallResult::Installed:
        break;
    case InstallResult::Refused:
        program_.messages->Inform(
            QStringLiteral("The downloaded tables were not used; the tables in use stay.\r") +
            error);
        Finish(CheckOutcome::Failed);
        return;
    case InstallResult::NotMoved:
        program_.messages->Inform(QStringLiteral("The downloaded tables could not replace the "
                                                 "tables in use (") +
                                  error + QStringLiteral("); the tables in use stay."));
        Finish(CheckOutcome::Failed);
        return;
    }

    // The changes text is a file of its own: without it the new tables stay all the same.
    const QString name = version_ + QStringLiteral(".txt");
    // The changes text goes where ChangesFile puts it under the program folder, and that folder is
    // made first.
    const QString path = ChangesFile(program_.folder, version_);
    QDir().mkpath(QFileInfo(path).path());
    Download(name, path, kMaxChangesBytes, [this, name, path](DownloadResult r) {
        // A changes text that fails CheckSiteFile is removed and reported. The check still ends as
        // Updated, as it does when this download fails.
        if (r == DownloadResult::Ok) {
            if (const QString reason = CheckSiteFile(*info_, name, path); !reason.isEmpty()) {
                QFile::remove(path);
                program_.messages->Inform(reason);
            }
        }
        // showChanges is skipped once the check was stopped.
        if (!Stopped() && showChanges)
            showChanges();
        Finish(CheckOutcome::Updated);
    });
}

void UpdateCheck::WriteMirror(DownloadResult changesResult) {
    // Unlike an install, the mirror fails without its changes text.
    if (changesResult != DownloadResult::Ok) {
        Finish(OutcomeOf(changesResult));
        return;
    }
    const QString changes = version_ + QStringLiteral(".txt");
    if (const QString reason = CheckSiteFile(*info_, changes, scratch_->filePath(changes));
        !reason.isEmpty()) {
        program_.messages->Inform(QStringLiteral("The downloaded tables were not used.\r") +
                                  reason);
        Finish(CheckOutcome::Failed);
        return;
    }
    const QString changesOut = ChangesFile(outFolder_, version_);
    const QDir out(outFolder_);
    // The output folder ends as it was or complete: a move that fails puts back what the
    // earlier ones replaced.
    QString error;
    // All three files sit checked in the scratch folder before any of them is moved.
    if (!MoveFilesAllOrNone({{scratch_->filePath(kZoneFile), out.filePath(kZoneFile)},
                             {scratch_->filePath(kCityFile), out.filePath(kCityFile)},
                             {scratch_->filePath(changes), changesOut}},
                            {QFileInfo(changesOut).path()}, scratch_->path(), &error)) {
        program_.messages->Inform(QStringLiteral("The downloaded tables could not be written "
                                                 "into ") +
                                  outFolder_ + QStringLiteral(" (") + error +
                                  QStringLiteral("); it was left as it was."));
        Finish(CheckOutcome::Failed);
        return;
    }
    // written_ names the mirror's files only after all three moves succeeded.
    written_ = {out.filePath(kZoneFile), out.filePath(kCityFile), changesOut};
    Finish(CheckOutcome::Updated);
}

void UpdateCheck::Finish(CheckOutcome outcome) {
    // Only the first Finish of a check acts, so a path that ends twice emits Finished once.
    if (!running_)
        return;
    stall_.stop();
    total_.stop();
    // Releasing scratch_ makes Start or FetchNewTables build a fresh one next time.
    scratch_.reset();
    running_ = false;
    program_.updateCheckRunning = false;
    outcome_ = outcome;
    Q_EMIT Finished();
}

CheckOutcome UpdateCheck::OutcomeOf(DownloadResult result) {
    switch (result) {
    case DownloadResult::Ok:
        // Callers pass only results other than Ok, since each tests for Ok first.
        return CheckOutcome::Updated;
    case DownloadResult::Cancelled:
    case DownloadResult::Aborted:
        return CheckOutcome::Cancelled;
    case DownloadResult::NoAnswer:
    case DownloadResult::Failed:
        break;
    }
    // NoAnswer and Failed both end as Failed.
    return CheckOutcome::Failed;
}

void UpdateCheck::Download(const QString& name, const QString& localPath, qint64 maxBytes,
                           Next next) {
    // A stopped check fetches nothing: next runs at once with Aborted, which OutcomeOf turns into
    // Cancelled.
    if (Stopped()) {
        next(DownloadResult::Aborted);
        return;
    }
    // Names resolve against the site folder of the current newServer, which may be a moved site
    // from the server file.
    const QUrl url = SiteFolder(program_.newServer).resolved(QUrl(name));
    const QString address = url.toString();
    // The resolved URL is tested, so a name that is itself a full address, and replaces the folder
    // when resolved, is caught as well.
    if (!UsableSiteAddress(url)) {
        program_.messages->Inform(QStringLiteral("Files are fetched only over HTTPS; ") +
                                  ShownText(address, 200) + QStringLiteral(" was not downloaded."));
        next(DownloadResult::Failed);
        return;
    }

    QNetworkRequest request(url);
    // The cache is bypassed, so each check sees the site's current files.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    // The bytes as the site keeps them: their length can be checked, and no compressed
    // body can swell to any size on the way in.
    request.setRawHeader("Accept-Encoding", "identity");
    // Replaces transfer_. The earlier transfer was moved out by TransferEnded before its
    // continuation could call Download.
    transfer_ = std::make_unique<Transfer>();
    Transfer& t = *transfer_;
    t.reply = network_.get(request);
    t.address = address;
    t.localPath = localPath;
    t.maxBytes = maxBytes;
    t.next = std::move(next);
    QNetworkReply* reply = t.reply;
    // Aborts once when a size over the limit is announced or received; the flag keeps a second
    // trigger from aborting again.
    const auto tooLarge = [this](qint64 size) {
        if (transfer_ && size > transfer_->maxBytes && !transfer_->tooLarge) {
            transfer_->tooLarge = true;
            transfer_->reply->abort();
        }
    };
    // A Content-Length over the limit aborts before any body is read.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply, tooLarge] {
        if (transfer_)
            transfer_->headersCame = true;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            tooLarge(length.toLongLong());
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, tooLarge] {
        if (!transfer_)
            return;
        // Each arrival of data restarts the stall timer, as does each progress report below.
        stall_.start(program_.downloadStallMs);
        QByteArray& data = transfer_->data;
        // Reads only up to one byte past the limit. With maxBytes 1000 and 990 held, at most 11
        // more are read, and 1001 bytes trip tooLarge.
        data += reply->read(transfer_->maxBytes + 1 - data.size());
        tooLarge(data.size());
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        stall_.start(program_.downloadStallMs);
        if (progress)
            progress->Advance(received, total);
    });
    // Errors are collected and not ignored here, so the reply fails and Judge reports them.
    connect(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) {
        if (transfer_)
            for (const QSslError& e : errors)
                transfer_->sslErrors.append(e.errorString());
    });
    connect(reply, &QNetworkReply::finished, this, &UpdateCheck::TransferEnded);
    if (progress)
        progress->Begin(address, [this] {
            if (!transfer_)
                return;
            transfer_->cancelled = true;
            transfer_->reply->abort();
        });
    stall_.start(program_.downloadStallMs);
    // limitMs bounds each file separately, since the timer restarts with every Download.
    total_.start(limitMs);
}

void UpdateCheck::TransferEnded() {
    // Abort can end the same transfer twice, once through finished and once directly; the second
    // call finds transfer_ empty.
    if (!transfer_)
        return;
    // transfer_ is emptied before next runs, so next can start the following Download.
    std::unique_ptr<Transfer> t = std::move(transfer_);
    stall_.stop();
    total_.stop();
    // Disconnecting first keeps the abort below from running TransferEnded again.
    t->reply->disconnect(this);
    if (!t->reply->isFinished())
        t->reply->abort();
    if (progress)
        progress->End();
    std::optional<MessageOwnerScope> scope;
    if (owner)
        scope.emplace(*program_.messages, owner);
    // Judge runs while the reply still exists; deleteLater removes it only after next has run.
    const DownloadResult result = Judge(*t);
    t->reply->deleteLater();
    t->next(result);
}

DownloadResult UpdateCheck::Judge(Transfer& t) {
    QNetworkReply& reply = *t.reply;
    const QVariant statusValue = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A reply counts as answered only with a non-zero HTTP status. internetFound is set even when
    // the result then becomes Aborted.
    const bool answered = statusValue.isValid() && statusValue.toInt() != 0;
    const int status = statusValue.toInt();
    if (answered)
        program_.internetFound = true;
    // Stopping outranks every other reason, then the user's cancel, then the timers and the size
    // limit. These come before the reply's own error because aborting sets one.
    if (Stopped())
        return DownloadResult::Aborted;
    if (t.cancelled)
        return DownloadResult::Cancelled;

    Messages& messages = *program_.messages;
    const QString& address = t.address;
    const QString failed =
        QStringLiteral("The download of ") + address + QStringLiteral(" failed: ");
    const QNetworkReply::NetworkError error = reply.error();
    if (t.stalled) {
        // Headers that trickle in move no progress: the stall is theirs.
        messages.Inform(QStringLiteral("The download of ") + address +
                        (t.headersCame
                             ? QStringLiteral(" was stopped: no data came for %1 seconds.")
                             : QStringLiteral(" was stopped: the headers of the site's answer "
                                              "had not come whole after %1 seconds."))
                            .arg(Seconds(program_.downloadStallMs)));
        return DownloadResult::Failed;
    }
    if (t.overTime) {
        messages.Inform(
            QStringLiteral("The download of ") + address +
            QStringLiteral(" was stopped: it took longer than %1 seconds.").arg(Seconds(limitMs)));
        return DownloadResult::Failed;
    }
    if (t.tooLarge) {
        messages.Inform(failed + QStringLiteral("the file is larger than ") + Limit(t.maxBytes) +
                        QLatin1Char('.'));
        return DownloadResult::Failed;
    }
    if (!t.sslErrors.isEmpty() || error == QNetworkReply::SslHandshakeFailedError) {
        messages.Inform(QStringLiteral("The secure connection to ") + address +
                        QStringLiteral(" failed: ") +
                        (t.sslErrors.isEmpty() ? reply.errorString() : t.sslErrors.join(u"; ")) +
                        QLatin1Char('.'));
        return DownloadResult::Failed;
    }
    if (!answered) {
        // This computer reached no one: as without a connection, silent until the site has
        // answered once in this check; the automatic check stays silent whatever kept the site
        // from answering. Anything else (a refusal, say) is said as it is.
        if (!program_.internetFound && mode_ != Mode::Mirror &&
            (Offline(error) || mode_ == Mode::Automatic))
            return DownloadResult::NoAnswer;
        // Otherwise the error is shown as Qt words it: a refusal, or any failure once the site has
        // answered in this check or while mirroring.
        messages.Inform(failed + reply.errorString());
        return DownloadResult::Failed;
    }
    // Any status but 200, a redirect included, fails with the status and the site's reason phrase.
    if (status != 200) {
        const QString reason =
            ShownText(reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
        messages.Inform(failed + QStringLiteral("the site answered ") + QString::number(status) +
                        (reason.isEmpty() ? QString() : QLatin1Char(' ') + reason) +
                        QLatin1Char('.'));
        return DownloadResult::Failed;
    }
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    // An encoding the site applied despite the identity request is refused, because the length
    // test below needs the bytes as stored.
    if (!encoding.isEmpty() && encoding != "identity") {
        messages.Inform(failed + QStringLiteral("the site sent it encoded (") +
                        ShownText(QString::fromLatin1(encoding)) +
                        QStringLiteral("), not as the file itself."));
        return DownloadResult::Failed;
    }
    // A body counts only when its end is known: its announced length met, or its last chunk
    // or HTTP/2 stream end received. One ended only by the connection closing may be cut off
    // anywhere.
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    // A Content-Length header Qt could not read as a length is refused outright rather than
    // treated as missing.
    if (reply.hasRawHeader("Content-Length") && (!length.isValid() || length.toLongLong() < 0)) {
        messages.Inform(failed + QStringLiteral("the site announced a length that is not one (") +
                        ShownText(QString::fromLatin1(reply.rawHeader("Content-Length"))) +
                        QStringLiteral(")."));
        return DownloadResult::Failed;
    }
    // Chunked transfer and HTTP/2 both mark the body's end themselves.
    const bool chunked = reply.rawHeader("Transfer-Encoding").toLower().contains("chunked") ||
                         reply.attribute(QNetworkRequest::Http2WasUsedAttribute).toBool();
    QString cutShort;
    // With 5000 bytes announced and 4000 received, the message reads "4000 of the 5000 bytes
    // announced came." A closed connection counts as a cut only when the length matched or the
    // body is chunked.
    if (length.isValid() && t.data.size() != length.toLongLong())
        cutShort = QStringLiteral("%1 of the %2 bytes announced came.")
                       .arg(t.data.size())
                       .arg(length.toLongLong());
    else if (!length.isValid() && !chunked)
        cutShort = QStringLiteral("the site gave no length, so the end of the file is not known.");
    else if (error == QNetworkReply::RemoteHostClosedError)
        cutShort = QStringLiteral("the connection closed before the end.");
    if (!cutShort.isEmpty()) {
        messages.Inform(QStringLiteral("The download of ") + address +
                        QStringLiteral(" was cut short: ") + cutShort);
        return DownloadResult::Failed;
    }
    // Other network errors come after the length tests, so a cut body is reported as cut rather
    // than by the error string.
    if (error != QNetworkReply::NoError) {
        messages.Inform(failed + reply.errorString());
        return DownloadResult::Failed;
    }
    QString reason;
    // Only a body that passed every test above is written to localPath.
    if (!WriteBytes(t.localPath, t.data, nullptr, &reason)) {
        messages.Inform(failed + t.localPath + QStringLiteral(" could not be written: ") + reason +
                        QLatin1Char('.'));
        return DownloadResult::Failed;
    }
    if (reportEachFile) {
        messages.Inform(QStringLiteral("Download successful!"));
        messages.Inform(QStringLiteral("Trying to find local file : ") + t.localPath);
    }
    // The file's presence is tested once more after writing.
    return QFileInfo::exists(t.localPath) ? DownloadResult::Ok : DownloadResult::Failed;
}

} // namespace zentavo

// The meta-object code lives with the class, so the program links it only with the class.
#include "moc_update_check.cpp"
