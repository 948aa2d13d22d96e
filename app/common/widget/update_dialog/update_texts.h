#pragma once
// The texts and names the update flow derives from the service's version
// text and the download's progress.

#include <QChar>
#include <QString>

namespace update_texts {
// The version as the service writes it, without its "Ver：" prefix.
QString plainVersion(const QString& serviceVersion);
// The dialog's tag: "Ver：" replaced by "V".
QString versionTag(const QString& serviceVersion);
// The whole number of percent, the fraction dropped.
int percent(double progress);
// The client's version: the product version cut before its first "+".
QString clientVersion(const QString& productVersion);
// The temporary-files folder + "/updateVersion", with every "/" then
// replaced by `separator`. The service's installer is a Windows program,
// whose paths use "\"; elsewhere a "\" would not separate folders, so the
// platform's own separator is the default.
QString installerDir(const QString& tempFolder, QChar separator);
QString installerDir(const QString& tempFolder);
// "manager" + the version + ".exe", keeping only letters, digits, ".", "-"
// and "_" of the version, so that no version text can name a file outside
// the installer folder.
QString installerName(const QString& serviceVersion);
// Only https, or plain http to a loopback host (the local service double),
// may deliver code that the client runs.
bool isAcceptedInstallerUrl(const QString& url);
}
