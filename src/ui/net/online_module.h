// The program keeps the windows that need the network or a printer (the update check and
// downloads, time synchronisation, map printing) in a module it loads on first use, so a
// start maps neither Qt's network nor its printing library. The module hands the program
// this table; ztv and the tests link the same routines directly.
#pragma once

class QAction;
class QWidget;

namespace zentavo {

class FrmMap;
class Program;

struct OnlineEntries {
    // Raised whenever the table changes shape: a module of another build is not used.
    static constexpr int kVersion = 1;
    int version = kVersion;
    void (*runMenuDownload)(QWidget*, Program&, QAction*) = nullptr;
    void (*runAutomaticDownload)(QWidget*, Program&) = nullptr;
    void (*abortUpdateCheck)(QWidget*) = nullptr;
    void (*showTimeSync)(QWidget*, Program&) = nullptr;
    void (*askAndPrintMap)(FrmMap&, Program&) = nullptr;
};

// The module's file name, and the one symbol the program looks up in it.
inline constexpr char kOnlineModuleFile[] = "zentavo-online.so";
inline constexpr char kOnlineEntriesSymbol[] = "zentavo_online_entries";

} // namespace zentavo

extern "C" const zentavo::OnlineEntries* zentavo_online_entries();
