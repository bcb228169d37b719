#pragma once

#include <QQuickImageProvider>

// Serves application icons to QML as "image://appicon/" + encodeURIComponent(icon),
// where icon is a desktop entry's Icon value: a theme icon name, or an absolute
// path to an image file.
// When neither resolves it gives a transparent 1x1 pixmap, not a null one: Qt
// prints a warning for every null answer. A view tells the two apart by the
// Image's implicit size (1) and then shows its placeholder.
// A pixmap provider, so icon themes are only ever read on the GUI thread.
class AppIconProvider : public QQuickImageProvider {
public:
    AppIconProvider();
    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;
};
