// The settings operations of the main window: where the data directory is,
// and how the settings map is created, loaded and saved.

#include "core/Platform.h"
#include "shell/MainWindow.h"
#include "storage/ConfigFile.h"
#include "storage/SettingsKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void MainWindow::setUpSettings()
{
    datadir = QDir::currentPath().replace(QLatin1Char('\\'), QLatin1Char('/')) + QStringLiteral("/data");
    // A directory that cannot be made is no reason not to start: the settings
    // then live in memory for this run.
    if (!QFileInfo::exists(datadir))
        QDir().mkpath(datadir);
    flashcardsdir = Platform::defaultDirectory(Platform::current());
    if (!QFileInfo::exists(flashcardsdir))
        QDir().mkpath(flashcardsdir);
    configfile = datadir + QStringLiteral("/config.dat");
    if (!QFileInfo(configfile).isFile())
        CreateInitialConfigFile();
    else
        LoadConfig();
}

void MainWindow::SaveConfig()
{
    const Result<void> saved = ConfigFile::save(configfile, config);
    if (!saved)
        configfileProblem = saved.reason();
}

void MainWindow::LoadConfig()
{
    Result<SettingsMap> loaded = ConfigFile::load(configfile);
    if (loaded) {
        config = std::move(loaded.value());
        return;
    }
    configfileProblem = loaded.reason();
    // Keep what the user had beside the file instead of overwriting it at the
    // next save; a fresh map goes on in its place.
    const QString kept = configfile + QStringLiteral(".bad");
    QFile::remove(kept);
    QFile::rename(configfile, kept);
    resetConfigToInitial();
}

void MainWindow::CreateInitialConfigFile()
{
    resetConfigToInitial();
    SaveConfig();
}

void MainWindow::resetConfigToInitial()
{
    config = SettingsMap();
    config.set(QStringLiteral("datadir"), datadir);
    SetflashcardsdirToDefault();
    SetdocxfilesdirToDefault();
}

void MainWindow::SetflashcardsdirToDefault()
{
    config.set(SettingsKeys::flashcardsdir(), flashcardsdir);
}

void MainWindow::SetdocxfilesdirToDefault()
{
    config.set(SettingsKeys::docxfilesdir(), flashcardsdir);
}
