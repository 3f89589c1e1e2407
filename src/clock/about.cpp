/*
 * Builds the version text from three compile-time numbers and the About message. The message
 * compares that text with the version the settings recorded and joins its paragraphs with carriage
 * returns.
 */
#include "clock/about.h"

#include "core/program.h"

#ifndef ZENTAVO_VERSION_MAJOR
// These defaults apply only when the build does not define the major number; all three are then
// defined together.
#define ZENTAVO_VERSION_MAJOR 1
#define ZENTAVO_VERSION_MINOR 8
#define ZENTAVO_VERSION_PATCH 0
#endif

namespace zentavo {

QString VersionText() {
    QString v = QString::number(ZENTAVO_VERSION_MAJOR) + QLatin1Char('.') +
                QString::number(ZENTAVO_VERSION_MINOR);
    // A zero revision is left out: 1, 8, 0 gives "1.8", and 1, 8, 2 gives "1.8.2".
    if (ZENTAVO_VERSION_PATCH != 0)
        v += QLatin1Char('.') + QString::number(ZENTAVO_VERSION_PATCH);
    return v;
}

QString AboutText(const Program& program) {
    QString version = VersionText();
    // On a mismatch both versions are shown, as in "1.8 (but INI file shows it is version 1.7)".
    if (version != program.settings.programVersion)
        version += QStringLiteral(" (but INI file shows it is version ") +
                   program.settings.programVersion + QLatin1Char(')');
    return QStringLiteral("This is version ") + version + QStringLiteral(" of Zentavo.") +
           QLatin1Char('\r') +
           QStringLiteral("Zentavo is free software by the Zentavo developers, under the GNU "
                          "General Public License, version 3 or later (GPL-3.0-or-later). Its "
                          "data keep their own licences: the IANA time-zone database and Natural "
                          "Earth (public domain), GeoNames (geonames.org, CC BY 4.0) and "
                          "flag-icons (MIT).") +
           QLatin1Char('\r') +
           QStringLiteral("Comments and questions are welcome through the project's issue "
                          "tracker.");
}

} // namespace zentavo
