// A place under the user's own name for it: the label, a dash, the place ("Mum — Japan,
// Tokyo"), as the rows, the reports and the meeting grid write it.
#pragma once

#include <QString>
#include <QStringView>

namespace zentavo {

// Between a row's own name and its place: "Mum — Australia, Sydney (GMT+10) ®".
inline const QString kLabelSeparator = QStringLiteral(" \u2014 ");

// A name with the user's label before it ("Mum — Japan, Tokyo"); the name alone without one.
inline QString LabelledName(const QString& label, QStringView name) {
    if (label.isEmpty())
        return name.toString();
    QString text;
    text.reserve(label.size() + kLabelSeparator.size() + name.size());
    return text.append(label).append(kLabelSeparator).append(name);
}

} // namespace zentavo
