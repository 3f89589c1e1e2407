// Arbitrary format strings through the parser and the renderer, with both clocks.
#include "core/program.h"
#include "core/time_format.h"

#include <cstddef>
#include <cstdint>

using namespace zentavo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // fromUtf8 replaces invalid sequences, so any input bytes make a string.
    const QString format =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Settings settings;
    const FormatTokens tokens = ParseTimeFormat(format);
    // Each pass renders with the 24-hour and then the 12-hour clock. It uses a year-end instant
    // with a negative half-hour offset and year 1 with a quarter-hour one.
    for (bool ampm : {false, true}) {
        settings.useAmPm = ampm;
        (void)FormatTime(tokens, settings, MakeLocal(2026, 12, 31, 23, 59, 59), -3.5, 1);
        (void)FormatTime(tokens, settings, MakeLocal(1, 1, 1), 5.75, 0);
    }
    (void)RemoveAmPmMarker(AddAmPmMarker(format, QStringLiteral("a/p")), QStringLiteral("a/p"));
    return 0;
}
