// The folder tells the library: logic never reaches into the windows, and the windows'
// folder holds widgets only.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Collects every .h and .cpp path under folder, subfolders included.
QStringList SourcesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

// MultilineOption makes ^ match at each line start, so only include lines beginning in the first
// column count.
TEST(Layout, OnlyWindowsAndProgramsIncludeWindowHeaders) {
    const QString src = QStringLiteral(ZENTAVO_SOURCE "/src");
    const QRegularExpression uiInclude(QStringLiteral("^#include \"ui/"),
                                       QRegularExpression::MultilineOption);
    const QRegularExpression widgetsInclude(
        QStringLiteral("^#include <(QWidget|QDialog|QMainWindow|QApplication|QLabel|QPushButton|"
                       "QMessageBox|QLineEdit|QComboBox|QListWidget)>"),
        QRegularExpression::MultilineOption);
    QStringList offenders;
    const QStringList files = SourcesUnder(src);
    // Guards against a wrong source path that would make an empty scan pass.
    ASSERT_GT(files.size(), 20);
    for (const QString& path : files) {
        // The path relative to src, used both for skipping ui/ and app/ and for the report.
        const QString relative = path.mid(src.size() + 1);
        if (relative.startsWith(QLatin1String("ui/")) || relative.startsWith(QLatin1String("app/")))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        if (text.contains(uiInclude) || text.contains(widgetsInclude))
            offenders.append(relative);
    }
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QLatin1Char(' ')).toStdString();
}

} // namespace
