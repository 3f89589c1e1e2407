#include "app/online_loader.h"

#include "app/online_interface.h"
#include "core/program.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

#include <sys/stat.h>
#include <unistd.h>

namespace zentavo {

namespace {

// Who owns the file or folder, and who may change it; empty when only the user or root can.
QString TrustRefusal(const QString& path, uid_t user) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return path + QStringLiteral(" cannot be read.");
    if (info.st_uid != 0 && info.st_uid != user)
        return path + QStringLiteral(" belongs neither to you nor to root.");
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return path + QStringLiteral(" can be changed by other users.");
    return {};
}

} // namespace

QStringList OnlinePluginCandidates() {
    const QString dir = QCoreApplication::applicationDirPath();
    return {dir + QLatin1Char('/') + QLatin1String(kOnlinePluginFile),
            dir + QStringLiteral("/../" ZENTAVO_MODULE_DIR "/") + QLatin1String(kOnlinePluginFile)};
}

QString PluginFileRefusal(const QString& path, uid_t user) {
    const QFileInfo file(path);
    if (!file.isFile())
        return path + QStringLiteral(" is not a file.");
    QString why = TrustRefusal(path, user);
    // Whoever may change the folder may put another file in the plugin's place.
    if (why.isEmpty())
        why = TrustRefusal(file.absolutePath(), user);
    return why;
}

OnlinePluginLoader::OnlinePluginLoader(QStringList candidates)
    : candidates_(std::move(candidates)) {}

OnlineWindows* OnlinePluginLoader::Loaded(Program& program) {
    if (loaded_)
        return loaded_;
    QString why;
    for (const QString& candidate : candidates_) {
        if (!QFileInfo::exists(candidate))
            continue;
        // The file itself, not a link to it, is what is checked and loaded.
        const QString path = QFileInfo(candidate).canonicalFilePath();
        why = PluginFileRefusal(path, ::getuid());
        if (!why.isEmpty())
            continue;
        QPluginLoader plugin(path);
        // Read from the file without loading it: nothing of a plugin of another build runs.
        const QJsonObject metaData = plugin.metaData();
        if (metaData.isEmpty()) {
            why = plugin.errorString();
            continue;
        }
        if (metaData.value(QLatin1String("IID")).toString() != QLatin1String(ZENTAVO_ONLINE_IID)) {
            why = path + QStringLiteral(" belongs to another build of Zentavo.");
            continue;
        }
        if (auto* windows = qobject_cast<OnlineWindows*>(plugin.instance())) {
            loaded_ = windows;
            return loaded_;
        }
        why = plugin.errorString();
    }
    if (why.isEmpty())
        why = QLatin1String(kOnlinePluginFile) + QStringLiteral(" was not found.");
    program.messages->Inform(
        QStringLiteral("Downloads, time synchronization and printing are not available:\r") + why);
    return nullptr;
}

void OnlinePluginLoader::RunMenuDownload(QWidget* mainWindow, Program& program, QAction* menuItem) {
    if (OnlineWindows* windows = Loaded(program))
        windows->RunMenuDownload(mainWindow, program, menuItem);
}

void OnlinePluginLoader::RunAutomaticDownload(QWidget* mainWindow, Program& program) {
    if (OnlineWindows* windows = Loaded(program))
        windows->RunAutomaticDownload(mainWindow, program);
}

void OnlinePluginLoader::AbortUpdateCheck(QWidget* mainWindow) {
    // Nothing runs in a plugin that was never loaded.
    if (loaded_)
        loaded_->AbortUpdateCheck(mainWindow);
}

void OnlinePluginLoader::ShowTimeSync(QWidget* mainWindow, Program& program) {
    if (OnlineWindows* windows = Loaded(program))
        windows->ShowTimeSync(mainWindow, program);
}

void OnlinePluginLoader::AskAndPrintMap(FrmMap& window, Program& program) {
    if (OnlineWindows* windows = Loaded(program))
        windows->AskAndPrintMap(window, program);
}

} // namespace zentavo
