#pragma once
// The pictures of the navigation toolbar, drawn as simple line icons so they
// stay sharp at any scale.

#include <QIcon>
#include <QString>

// The picture by its key in the image list ("help", "print", "first" ...);
// a null icon for a key without a picture.
QIcon toolbarIcon(const QString &picture);
// The icon of the main window.
QIcon applicationIcon();
