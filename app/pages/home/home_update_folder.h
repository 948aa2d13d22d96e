#pragma once
// The folder the update's installer is downloaded into. On Windows it is
// in the user's own temporary folder. Elsewhere the temporary folder is
// shared by every user (/tmp), and a folder made there first by another
// user would be theirs, and the installer in it too: there the installer
// goes to a folder of the cache folder, for the user alone.

#include <QString>

namespace home_update_folder {

// Where the installer folder is made: the temporary folder on Windows, the
// cache folder elsewhere. Empty when the platform has none.
QString defaultBase();

// Makes `folder` when it is missing and tells whether the installer may go
// into it. Outside Windows it must be a folder (not a link to one) owned
// by the user, and it is left open to the user alone (mode 0700).
bool prepare(const QString& folder);

}
