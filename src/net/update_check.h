// Fetching newer zone tables from the download site: the menu's check, the automatic check
// of every fifth start, and the mirror of `ztv update`. A check is a chain of downloads driven
// by the replies' own signals: each call starts it and returns at once, Finished tells the
// end, and Abort ends it wherever it is. Every download must arrive whole (its length known
// and met, and the size and SHA-256 server.inf gives for it); downloaded tables are tried by a
// scratch program in a folder of their own first and replace the live ones only when they load
// cleanly, so a bad or cut-off download never leaves the program with broken tables.
#pragma once

#include "core/table_install.h"
#include "net/download_site.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class QNetworkReply;

namespace zentavo {

class Program;

// What the user sees of one download: a progress box per file with a Cancel button.
class DownloadProgress {
public:
    virtual ~DownloadProgress() = default;
    // A download starts; cancel ends it at once.
    virtual void Begin(const QString& url, std::function<void()> cancel) = 0;
    // Bytes so far and in all (-1 when the server did not say).
    virtual void Advance(qint64 received, qint64 total) = 0;
    // The download ended, however it ended.
    virtual void End() = 0;
};

enum class DownloadResult { Ok, NoAnswer, Failed, Cancelled, Aborted };

// How a whole check ended.
enum class CheckOutcome {
    Running,
    Updated,      // new tables taken (or, for a mirror, written)
    NothingNewer, // the site has no other tables, or the user did not want them
    Failed,       // a network, site or table failure; the message was shown
    Cancelled,    // the user pressed Cancel, or Abort was called
};

// Copies TIMEZONE.INF and CITY.INF into the WorldMap folder (made when missing), replacing
// earlier copies. False, with the message shown, when a copy cannot be made.
bool BackupTables(Program& program);

class UpdateCheck : public QObject {
    Q_OBJECT
public:
    explicit UpdateCheck(Program& program, QObject* parent = nullptr);
    ~UpdateCheck() override;

    // The menu's "D&ownload Time Zone Changes". False when a check is already running.
    bool MenuDownload();
    // The start tick's check, every fifth start.
    bool AutomaticCheck();
    // `ztv update`: the same check against the program's tables, but the accepted tables and
    // changes text go into outFolder (TIMEZONE.INF, CITY.INF, changes/VERSION.txt) and
    // nothing of the program's folder changes. Tables of version have count as not newer.
    bool MirrorInto(const QString& outFolder, const QString& have);

    bool Running() const { return running_; }
    CheckOutcome Outcome() const { return outcome_; }
    // The table version the site offered (empty before server.inf was read).
    const QString& Version() const { return version_; }
    // The files MirrorInto wrote, as paths.
    const QStringList& Written() const { return written_; }

    // Ends a running check at once; nothing is replaced afterwards.
    void Abort();

    // Every download ends after this long, whatever arrives meanwhile (a trickle of bytes
    // keeps the stall limit from ever ending it).
    int limitMs = 10 * 60 * 1000;
    DownloadProgress* progress = nullptr;
    // Shows the table changes window; called once new tables are in use.
    std::function<void()> showChanges;
    // The window whose boxes the check's messages are (the one that started it).
    QObject* owner = nullptr;
    // "Download successful!" and "Trying to find local file" after each file, as the
    // program shows them; the command line leaves them out.
    bool reportEachFile = true;

Q_SIGNALS:
    void Finished();

private:
    enum class Mode { Menu, Automatic, Mirror };
    struct Transfer;
    using Next = std::function<void(DownloadResult)>;

    bool Start(Mode mode);
    bool Stopped() const;
    void ServerInfoArrived(DownloadResult result);
    void CheckForUpdates();
    void FetchNewTables(const QString& version);
    void TablesArrived();
    void TakeNewTables();
    void WriteMirror(DownloadResult changesResult);
    void Finish(CheckOutcome outcome);
    static CheckOutcome OutcomeOf(DownloadResult result);

    // Fetches a file of the site's folder into localPath, no larger than maxBytes; next
    // gets the result once the reply has ended.
    void Download(const QString& name, const QString& localPath, qint64 maxBytes, Next next);
    void TransferEnded();
    DownloadResult Judge(Transfer& t);

    Program& program_;
    QNetworkAccessManager network_;
    std::unique_ptr<Transfer> transfer_;
    QTimer stall_, total_;
    std::unique_ptr<TableScratch> scratch_;
    std::optional<ServerInfo> info_;
    Mode mode_ = Mode::Menu;
    QString site_, version_, outFolder_, have_;
    QStringList written_;
    CheckOutcome outcome_ = CheckOutcome::Running;
    bool running_ = false;
    bool aborted_ = false;
};

} // namespace zentavo
