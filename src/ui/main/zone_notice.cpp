/*
 * Shows a non-modal notice when CompareWindowsZone finds that entry 1 does not match the
 * computer's zone. Tick limits the per-tick calls to one check per clock minute. LookIfZoneChanged
 * compares a key built from the system zone's id, bias and daylight start month with the key of
 * the last look, and calls Look only when it differs. The notice deletes itself when closed, and
 * the QPointer box_ then becomes null.
 */
#include "ui/main/zone_notice.h"

#include "clock/entries.h"
#include "core/program.h"
#include "core/tables.h"
#include "ui/main/frm_time_zone.h"
#include "ui/msgbox/positioned_msg_box.h"
#include "wincheck/windows_check.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace zentavo {

ZoneNotice::ZoneNotice(Program& program, FrmTimeZone& window)
    : QObject(&window), program_(program), window_(window) {}

void ZoneNotice::Tick() {
    // The clock's minute count since the epoch; a new minute triggers one check.
    const qint64 minute = std::chrono::floor<std::chrono::minutes>(program_.clock->Now().utc)
                              .time_since_epoch()
                              .count();
    if (minute == lastMinute_)
        return;
    lastMinute_ = minute;
    LookIfZoneChanged();
}

QMessageBox* ZoneNotice::Box() const {
    return box_;
}

QString ZoneNotice::ZoneKey() const {
    const std::optional<SystemZoneValues> v =
        program_.systemZone->ValuesAt(program_.clock->Now().utc);
    if (!v)
        return {};
    // A zone id Z with bias 60 and daylight starting in month 3 gives "Z|60|3". A missing id
    // becomes empty and a missing bias or month becomes 0. No values at all gives an empty key.
    return v->zoneId.value_or(QString()) + QLatin1Char('|') + QString::number(v->bias.value_or(0)) +
           QLatin1Char('|') + QString::number(v->daylightStart ? v->daylightStart->month : 0);
}

void ZoneNotice::LookIfZoneChanged() {
    if (ZoneKey() != lastZone_)
        Look();
}

void ZoneNotice::Look() {
    // The key is stored before the comparison, so after Keep the same zone is not looked at again.
    lastZone_ = ZoneKey();
    const std::optional<WindowsZoneVerdict> verdict = CompareWindowsZone(program_);
    // With no verdict, or a match, any open notice is closed and nothing new is shown.
    if (!verdict || verdict->matches) {
        if (box_)
            box_->close();
        return;
    }
    // The older notice is closed first, so at most one is open.
    if (box_)
        box_->close();
    auto* box = new QMessageBox(&window_);
    box_ = box;
    box->setObjectName(QStringLiteral("zoneNotice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->setWindowTitle(kProgramTitle);
    box->setIcon(QMessageBox::Information);
    box->setText(ZoneNoticeText(program_, *verdict));
    const int line =
        verdict->suggestion ? FindLineByName(program_.lineTable, *verdict->suggestion) : 0;
    QPushButton* change =
        line != 0 ? box->addButton(QStringLiteral("&Change Entry 1"), QMessageBox::AcceptRole)
                  : box->addButton(QStringLiteral("&Select City..."), QMessageBox::AcceptRole);
    change->setObjectName(QStringLiteral("cmdChange"));
    QPushButton* keep = box->addButton(QStringLiteral("&Keep"), QMessageBox::RejectRole);
    keep->setObjectName(QStringLiteral("cmdKeep"));
    box->setDefaultButton(keep);
    box->setEscapeButton(keep);
    connect(change, &QPushButton::clicked, this, [this, line] {
        if (line == 0) {
            // Deferred through the event loop, so the replace dialog opens after the click has
            // been handled and the box has closed.
            QTimer::singleShot(0, &window_, [this] { window_.EntryReplace(1); });
            return;
        }
        // With a known line, it is applied to entry 1 directly and the rows are redrawn.
        program_.selectedLine = line;
        ApplySelectedLine(program_, 1);
        window_.RefreshEntries();
    });
    box->show();
}

} // namespace zentavo
