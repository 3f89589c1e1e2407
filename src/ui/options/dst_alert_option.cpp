/*
 * Builds a labelled spin box for the alert days and appends it, in its own row, to the layout it
 * is given. The range starts at 0, which shows as "Off" through the special value text. Every
 * change is written straight into the program's settings.
 */
#include "ui/options/dst_alert_option.h"

#include "core/program.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace zentavo {

QSpinBox* AddDstAlertDaysControl(QBoxLayout* layout, Program& program) {
    auto* box = new QSpinBox;
    box->setObjectName(QStringLiteral("txtDstAlertDays"));
    box->setRange(0, Settings::kMaxDstAlertDays);
    box->setSpecialValueText(QStringLiteral("Off"));
    // The value is set before the connect, so loading it does not write back into the settings.
    box->setValue(program.settings.dstAlertDays);
    auto* label =
        new QLabel(QStringLiteral("Warn of daylight-saving changes this many &days ahead:"));
    label->setObjectName(QStringLiteral("lblDstAlertDays"));
    label->setBuddy(box);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(box);
    row->addStretch();
    layout->addLayout(row);
    // The box is the connection's context, so the link ends when the box is destroyed. The
    // program, captured by reference, must outlive the box.
    QObject::connect(box, &QSpinBox::valueChanged, box,
                     [&program](int days) { program.settings.dstAlertDays = days; });
    return box;
}

} // namespace zentavo
