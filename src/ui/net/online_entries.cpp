// The module's one exported routine (built into the module only).
#include "ui/map/map_printing.h"
#include "ui/net/net_windows.h"
#include "ui/net/online_module.h"

// C linkage and default visibility let the loader find this symbol by its plain name.
extern "C" __attribute__((visibility("default"))) const zentavo::OnlineEntries*
zentavo_online_entries() {
    // Built once on the first call; the returned pointer stays valid for the life of the process.
    static const zentavo::OnlineEntries entries{
        .version = zentavo::OnlineEntries::kVersion,
        .runMenuDownload = &zentavo::RunMenuDownload,
        .runAutomaticDownload = &zentavo::RunAutomaticDownload,
        .abortUpdateCheck = &zentavo::AbortUpdateCheck,
        .showTimeSync = &zentavo::ShowTimeSync,
        .askAndPrintMap = &zentavo::AskAndPrintMap,
    };
    return &entries;
}
