// Fetching newer zone tables from the download site: the menu's check, the automatic check
// of every fifth start, CheckForUpdates and DownloadFile. Downloaded tables are tried by a
// scratch program in a folder of their own first and replace the live ones only when they
// load cleanly, so a bad download never leaves the program with broken tables.
#pragma once

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QNetworkReply;

namespace zentavo {

class Program;

// What the user sees of one download: a progress dialog per file with a Cancel button.
class DownloadProgress {
public:
    virtual ~DownloadProgress() = default;
    // A download starts; cancel ends it at once.
    virtual void Begin(const QString& url, std::function<void()> cancel) = 0;
    // Bytes so far and in all (-1 when the server did not say).
    virtual void Advance(qint64 received, qint64 total) = 0;
    virtual void End() = 0;
};

enum class DownloadResult { Ok, NoAnswer, Failed, Cancelled, Aborted };

// Copies TIMEZONE.INF and CITY.INF into the WorldMap folder (made when missing), replacing
// earlier copies. False, with the message shown, when a copy cannot be made.
bool BackupTables(Program& program);

// Loads the tables of a folder in a scratch program. Empty when they load without any
// message and hold zones and cities; otherwise the reason they cannot be used.
QString CheckDownloadedTables(const Program& program, const QString& folder);

class UpdateCheck : public QObject {
    Q_OBJECT
public:
    explicit UpdateCheck(Program& program, QObject* parent = nullptr);

    // The menu's "D&ownload Time Zone Changes".
    void MenuDownload();
    // The start tick's check, every fifth start.
    void AutomaticCheck();
    // Reads server.inf and acts on it; the manual or automatic way by manualUpdateCheck.
    void CheckForUpdates();
    // Fetches a file of the site's folder into localPath, no larger than maxBytes.
    DownloadResult DownloadFile(const QString& name, const QString& localPath, qint64 maxBytes);

    // Ends a running check at once; nothing is replaced afterwards.
    void Abort();

    DownloadProgress* progress = nullptr;
    // Shows the table changes window and returns when it is closed.
    std::function<void()> showChanges;

private:
    bool Stopped() const;
    bool FetchNewTables(const QString& version);
    bool ReplaceTables(const QString& folder);
    void Run(const std::function<void()>& steps);

    Program& program_;
    QNetworkAccessManager network_;
    QPointer<QNetworkReply> reply_;
    QEventLoop* loop_ = nullptr;
    bool aborted_ = false;
};

} // namespace zentavo
