// Remove in Select City: which entry the dialog's title names, the question it asks, and
// the emptied entry it hands back.
#pragma once

#include <QString>
#include <QStringView>

namespace zentavo {

class Program;

// The entry number a Select City title names: the value of its 25th character (a digit),
// 0 when there is none.
int EntryNumberFromTitle(QStringView title);

// The question Remove asks: "This will remove  '5 Paris', is that what you want?".
QString RemoveQuestion(QStringView title);

// Empties an entry as Remove does and hands 0 back as the selected line.
void RemoveEntry(Program& program, int entry);

} // namespace zentavo
