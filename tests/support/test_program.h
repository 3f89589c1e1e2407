// Test doubles for the program's services and a program in its own temporary folder.
#pragma once

#include "core/program.h"
#include "core/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <ostream>

// Readable failure output for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(QStringView s, std::ostream* os) {
    PrintTo(s.toString(), os);
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{';
    for (const QString& s : l) {
        PrintTo(s, os);
        *os << ' ';
    }
    *os << '}';
}

namespace zentavo::test {

// Records every message and the window that owned it; answers questions from a script (No
// when the script is empty).
class RecordingMessages : public Messages {
public:
    void Inform(const QString& text) override {
        informed.append(text);
        owners.append(owner);
    }
    // OK/Cancel questions are recorded apart, answered from the same script (true for OK).
    bool Ask(const QString& text, Buttons buttons = Buttons::YesNo) override {
        (buttons == Buttons::OkCancel ? okCancelAsked : asked).append(text);
        owners.append(owner);
        return NextAnswer();
    }
    bool NextAnswer() {
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    QStringList informed;
    QStringList asked;
    QStringList okCancelAsked;
    std::deque<bool> answers;
    QList<QObject*> owners; // the owner of each message and question, in order
};

class FixedClock : public Clock {
public:
    ClockReading Now() const override { return reading; }
    void Set(LocalTime local, GmtTime utc) { reading = ClockReading{local, utc}; }
    ClockReading reading{};
};

class FakeSystemZone : public SystemZone {
public:
    std::optional<bool> DaylightSavingNow() const override { return dst; }
    std::optional<SystemZoneValues> ValuesAt(GmtTime) const override { return values; }
    std::optional<bool> dst;                // no answer unless set
    std::optional<SystemZoneValues> values; // likewise
};

// A Program whose folder is a fresh temporary directory.
struct TestProgram {
    TestProgram() : program(dir.path(), messages, clock, zone) {}

    // Writes a file of the program folder as Windows-1252 lines with CR LF.
    void Write(const QString& name, const QStringList& lines) {
        WriteLines(program.PathOf(name), lines);
    }
    // Copies a file (or every file of a folder) from the fixtures into the program folder.
    void CopyFixture(const QString& relative, const QString& as = {}) {
        const QString from = QStringLiteral(ZENTAVO_FIXTURES "/") + relative;
        QFile::copy(from, program.PathOf(as.isEmpty() ? QFileInfo(relative).fileName() : as));
    }
    QStringList Read(const QString& name) const {
        return ReadLines(program.PathOf(name)).value_or(QStringList{});
    }

    QTemporaryDir dir;
    RecordingMessages messages;
    FixedClock clock;
    FakeSystemZone zone;
    Program program;
};

// A zone line in the table's fixed columns.
inline QString ZoneLine(const QString& offset, const QString& start, const QString& end,
                        const QString& code, const QString& name) {
    return offset.leftJustified(7, QLatin1Char(' ')) + start.leftJustified(25, QLatin1Char(' ')) +
           QLatin1Char(' ') + end.leftJustified(25, QLatin1Char(' ')) + QLatin1Char(' ') +
           code.leftJustified(3, QLatin1Char(' ')) + QLatin1Char(' ') + name;
}

} // namespace zentavo::test
