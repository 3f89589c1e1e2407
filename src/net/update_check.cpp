#include "net/update_check.h"

#include "clock/shell.h"
#include "core/program.h"
#include "core/tables.h"
#include "net/download_site.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>

namespace zentavo {

namespace {

const QString kZoneFile = QStringLiteral("TIMEZONE.INF");
const QString kCityFile = QStringLiteral("CITY.INF");

// Keeps what a scratch program would have shown.
class CollectingMessages : public Messages {
public:
    void Inform(const QString& text) override { texts.append(text); }
    bool Ask(const QString& text) override {
        texts.append(text);
        return false;
    }
    QStringList texts;
};

bool CopyOver(const QString& from, const QString& to) {
    QFile::remove(to);
    return QFile::copy(from, to);
}

QString Limit(qint64 bytes) {
    return bytes >= 1024 * 1024 ? QStringLiteral("%1 MB").arg(bytes / (1024 * 1024))
                                : QStringLiteral("%1 KB").arg(bytes / 1024);
}

} // namespace

bool BackupTables(Program& program) {
    const bool ok = QDir(program.folder).mkpath(kBackupFolder) &&
                    CopyOver(program.PathOf(kZoneFile), program.PathOf(kZoneBackup)) &&
                    CopyOver(program.PathOf(kCityFile), program.PathOf(kCityBackup));
    if (!ok)
        program.messages->Inform(QStringLiteral("The tables could not be copied into the folder ") +
                                 program.PathOf(kBackupFolder) +
                                 QStringLiteral(", so no update check was made."));
    return ok;
}

QString CheckDownloadedTables(const Program& program, const QString& folder) {
    CollectingMessages collected;
    Program scratch(folder, collected, *program.clock, *program.systemZone);
    scratch.settings = program.settings;
    scratch.noDstDate = program.noDstDate;
    scratch.tablesReadOnly = true; // a sorting error is a reason to refuse, not to mend
    const bool loaded = LoadTables(scratch);
    if (!collected.texts.isEmpty())
        return collected.texts.first();
    if (!loaded)
        return QStringLiteral("The tables could not be loaded.");
    if (scratch.lineTable.ZoneCount() == 0)
        return QStringLiteral("TIMEZONE.INF holds no zones.");
    const LineTable& t = scratch.lineTable;
    for (int i = 1; i <= t.CityCount(); ++i)
        if (t[i].isCity)
            return {};
    return QStringLiteral("CITY.INF holds no cities.");
}

UpdateCheck::UpdateCheck(Program& program, QObject* parent) : QObject(parent), program_(program) {
    network_.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

bool UpdateCheck::Stopped() const {
    return aborted_ || program_.shuttingDown;
}

void UpdateCheck::Abort() {
    aborted_ = true;
    if (reply_)
        reply_->abort();
    if (loop_)
        loop_->quit();
}

void UpdateCheck::Run(const std::function<void()>& steps) {
    if (program_.updateCheckRunning)
        return;
    program_.updateCheckRunning = true;
    aborted_ = false;
    program_.internetFound = false; // "connected" means the site answered this check
    if (program_.downloadSite.isEmpty())
        program_.downloadSite = DownloadSite();
    if (program_.newServer.isEmpty())
        program_.newServer = program_.downloadSite;
    steps();
    program_.updateCheckRunning = false;
}

void UpdateCheck::MenuDownload() {
    Run([this] {
        if (!BackupTables(program_))
            return;
        // An answer of an earlier check must never be taken for this one's.
        QFile::remove(program_.PathOf(kServerFile));
        DownloadFile(kServerFile, program_.PathOf(kServerFile), kMaxServerInfoBytes);
        if (Stopped())
            return;
        if (program_.internetFound) {
            program_.manualUpdateCheck = true;
            CheckForUpdates();
            program_.manualUpdateCheck = false;
        } else {
            program_.messages->Inform(QStringLiteral("No internet connection detected"));
        }
    });
}

void UpdateCheck::AutomaticCheck() {
    Run([this] {
        if (!BackupTables(program_))
            return;
        QFile::remove(program_.PathOf(kServerFile));
        DownloadFile(kServerFile, program_.PathOf(kServerFile), kMaxServerInfoBytes);
        if (Stopped())
            return;
        if (program_.internetFound) {
            program_.manualUpdateCheck = false;
            CheckForUpdates();
        }
    });
}

void UpdateCheck::CheckForUpdates() {
    const QString path = program_.PathOf(kServerFile);
    if (!QFileInfo::exists(path) || Stopped())
        return;
    QString error;
    const auto info = ReadServerInfo(path, &error);
    if (!info) {
        program_.messages->Inform(error);
        return;
    }
    // A moved site is followed only to an address that is safe to fetch from.
    if (!info->newServer.isEmpty() && UsableSiteAddress(QUrl(info->newServer)))
        program_.newServer = info->newServer;
    else
        program_.newServer = SiteFolder(program_.downloadSite).toString();

    Settings& s = program_.settings;
    if (!info->programVersion.isEmpty() && info->programVersion != s.programVersion)
        program_.messages->Inform(QStringLiteral("There is a new version of this program (Zentavo "
                                                 "ver. ") +
                                  info->programVersion +
                                  QStringLiteral("). Please contact your distributor for a new "
                                                 "version.\rYou could also try ") +
                                  program_.downloadSite);
    if (Stopped())
        return;

    const QString version = info->tableVersion;
    bool fetched = false;
    if (program_.manualUpdateCheck) {
        if (version.isEmpty())
            return;
        if (!UsableTableVersion(version)) {
            program_.messages->Inform(
                QStringLiteral("The download site names a table version that cannot be used: ") +
                version.left(40));
            return;
        }
        if (version == s.timezonetableVersion &&
            !program_.messages->Ask(QStringLiteral("Your version of the Time Zone Table (ver. ") +
                                    version +
                                    QStringLiteral(") is the same as the file on the server. Are "
                                                   "you sure you want to download it now?")))
            return;
        fetched = FetchNewTables(version);
    } else {
        if (version.isEmpty() || version == s.timezonetableVersion || !UsableTableVersion(version))
            return;
        if (!program_.messages->AskOkCancel(
                QStringLiteral("There is a new version of the Time Zone Table (ver. ") + version +
                QStringLiteral(").\rDo you want to download it now?")))
            return;
        fetched = FetchNewTables(version);
    }
    if (fetched && !Stopped() && showChanges)
        showChanges();
}

bool UpdateCheck::FetchNewTables(const QString& version) {
    QTemporaryDir scratch(program_.PathOf(QStringLiteral("update-XXXXXX")));
    if (!scratch.isValid()) {
        program_.messages->Inform(QStringLiteral("No folder for the downloaded tables could be "
                                                 "made in ") +
                                  program_.folder);
        return false;
    }
    const QString zone = scratch.filePath(kZoneFile);
    const QString city = scratch.filePath(kCityFile);
    if (DownloadFile(QStringLiteral("timezone.inf"), zone, kMaxTableBytes) != DownloadResult::Ok ||
        DownloadFile(QStringLiteral("city.inf"), city, kMaxTableBytes) != DownloadResult::Ok ||
        Stopped())
        return false;
    if (const QString reason = CheckDownloadedTables(program_, scratch.path()); !reason.isEmpty()) {
        program_.messages->Inform(
            QStringLiteral("The downloaded tables were not used; the tables in use stay.\r") +
            reason);
        return false;
    }
    if (Stopped() || !ReplaceTables(scratch.path()))
        return false;

    program_.settings.timezonetableVersion = version;
    LoadTables(program_); // loaded cleanly in the scratch program a moment ago
    program_.cityListStale = true;
    for (FavoriteItem& f : program_.settings.favoriteList)
        f.line = FindLineByName(program_.lineTable, f.name);
    if (program_.refreshEntries)
        program_.refreshEntries();

    const QString changes = version + QStringLiteral(".txt");
    DownloadFile(changes, program_.PathOf(changes), kMaxChangesBytes);
    return true;
}

bool UpdateCheck::ReplaceTables(const QString& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    const auto path = [](const QString& p) { return fs::path(p.toStdString()); };
    // rename() replaces the live file in one step: there is never a moment without a table.
    fs::rename(path(folder + QLatin1Char('/') + kZoneFile), path(program_.PathOf(kZoneFile)),
               error);
    if (!error) {
        fs::rename(path(folder + QLatin1Char('/') + kCityFile), path(program_.PathOf(kCityFile)),
                   error);
        if (error) // the pair must match: the zone table goes back to the one in use
            CopyOver(program_.PathOf(kZoneBackup), program_.PathOf(kZoneFile));
    }
    if (error)
        program_.messages->Inform(QStringLiteral("The downloaded tables could not replace the "
                                                 "tables in use (") +
                                  QString::fromStdString(error.message()) +
                                  QStringLiteral("); the tables in use stay."));
    return !error;
}

DownloadResult UpdateCheck::DownloadFile(const QString& name, const QString& localPath,
                                         qint64 maxBytes) {
    if (Stopped())
        return DownloadResult::Aborted;
    const QUrl url = SiteFolder(program_.newServer).resolved(QUrl(name));
    const QString address = url.toString();
    Messages& messages = *program_.messages;
    if (!UsableSiteAddress(url)) {
        messages.Inform(QStringLiteral("Files are fetched only over HTTPS; ") + address +
                        QStringLiteral(" was not downloaded."));
        return DownloadResult::Failed;
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = network_.get(request);
    reply_ = reply;
    QByteArray data;
    bool answered = false, tooLarge = false, stalled = false, cancelled = false;
    QTimer stall;
    stall.setSingleShot(true);
    QEventLoop loop;
    const auto checkSize = [&](qint64 size) {
        if (size > maxBytes && !tooLarge) {
            tooLarge = true;
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            checkSize(length.toLongLong());
    });
    connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        stall.start(program_.downloadStallMs);
        data += reply->read(maxBytes + 1 - data.size());
        checkSize(data.size());
    });
    connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        stall.start(program_.downloadStallMs);
        if (progress)
            progress->Advance(received, total);
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(&stall, &QTimer::timeout, &loop, [&] {
        stalled = true;
        reply->abort();
    });
    if (progress)
        progress->Begin(address, [&cancelled, reply] {
            cancelled = true;
            reply->abort();
        });
    stall.start(program_.downloadStallMs);
    loop_ = &loop;
    if (!reply->isFinished())
        loop.exec();
    loop_ = nullptr;
    if (progress)
        progress->End();
    if (!reply->isFinished()) {
        // The event loop was ended from outside: the program is closing.
        aborted_ = true;
        reply->abort();
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answered = answered || status != 0;
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    reply->deleteLater();
    reply_ = nullptr;

    if (answered)
        program_.internetFound = true;
    if (Stopped())
        return DownloadResult::Aborted;
    if (cancelled)
        return DownloadResult::Cancelled;
    const QString failed =
        QStringLiteral("The download of ") + address + QStringLiteral(" failed: ");
    if (stalled) {
        messages.Inform(QStringLiteral("The download of ") + address +
                        QStringLiteral(" was stopped: no data came for %1 seconds.")
                            .arg(program_.downloadStallMs / 1000.0, 0, 'g', 3));
        return DownloadResult::Failed;
    }
    if (tooLarge) {
        messages.Inform(failed + QStringLiteral("the file is larger than ") + Limit(maxBytes) +
                        QLatin1Char('.'));
        return DownloadResult::Failed;
    }
    if (!answered) {
        // Nothing answered at all: as without a connection, silent until the site has
        // answered once in this check.
        if (!program_.internetFound)
            return DownloadResult::NoAnswer;
        messages.Inform(failed + errorText);
        return DownloadResult::Failed;
    }
    if (status != 200) {
        messages.Inform(failed + QStringLiteral("the site answered ") + QString::number(status) +
                        (reason.isEmpty() ? QString() : QLatin1Char(' ') + reason) +
                        QLatin1Char('.'));
        return DownloadResult::Failed;
    }
    if (error != QNetworkReply::NoError) {
        messages.Inform(failed + errorText);
        return DownloadResult::Failed;
    }
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        messages.Inform(failed + localPath + QStringLiteral(" could not be written."));
        return DownloadResult::Failed;
    }
    messages.Inform(QStringLiteral("Download successful!"));
    messages.Inform(QStringLiteral("Trying to find local file : ") + localPath);
    return QFileInfo::exists(localPath) ? DownloadResult::Ok : DownloadResult::Failed;
}

} // namespace zentavo

// The meta-object code lives with the class, so the program links it only with the class.
#include "moc_update_check.cpp"
