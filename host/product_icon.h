#pragma once
// The product's icon on the window frame and in the taskbar: the same file
// that the Windows program carries as its icon resource.

#include <QIcon>

// Every size that the file holds. Null without Qt's reader of icon files;
// Windows then still shows the program's resource icon.
QIcon ProductIcon();
